#pragma once
// The import of sampled values: which columns of the source go into which
// columns of the data entry worksheet's grid, by the worksheet's sample
// layout. Only the plan is made here; the screen copies the cells.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "data/DataImportRows.h"

struct SampleColumnCopy {
    int source = 0;  // the source column, from 0
    int target = 1;  // the worksheet column, from 1
};

struct SampleImportPlan {
    QList<SampleColumnCopy> copies;
    int activeColumn = 1;    // the worksheet column made active before the recompute
    bool recompute = false;  // whether the worksheet recomputes (cmd_ssChange)
    // "Data" with both targets found: the source field imported and the one
    // left out, so that the user is told.
    QString taken, leftOut;
};

// "Data" and "Mixed": the one assigned column that stands furthest left;
// "Cells": the source columns by the position of their targets in the cross
// reference; "Means": by name, else source columns 1 to 4 by position.
SampleImportPlan planSampleImport(const QString& layout, const ImportAssignments& assignments,
                                  const QStringList& headings);

// "  One sampled value has been imported." and the plural.
QString sampledValuesStatus(int count);
