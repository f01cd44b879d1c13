#pragma once
// The import of sampled values: which columns of the source go into which
// columns of the data entry worksheet's grid, by the worksheet's sample
// layout. Only the plan is made here; the screen copies the cells.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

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

// Why the plan cannot be carried out on these rows, before the worksheet is
// touched: "Data" and "Mixed" with a field assigned that the source does not
// have (with none assigned the worksheet is emptied), or a field to be copied that holds a text that is not one whole
// number (the row and the field named). A blank field is a missing value in
// its own row. Nothing when the import may go ahead.
std::optional<QString> sampleImportRefusal(const QString& layout, const SampleImportPlan& plan,
                                           const ImportAssignments& assignments,
                                           const ImportSourceRows& source);
// Whether a field is one number as a whole: in the user's regional form or
// in the plain form that files write ("." and an optional exponent), as
// importFieldNumber reads it.
bool isWholeNumberField(const QString& text);
// The text a sampled value goes into the worksheet as: a number that a sheet
// or table reader wrote in the plain form (plainNumbers) in the regional form
// that the worksheet reads, every digit kept; any other text as it is.
QString sampleCellText(const QString& text, bool plainNumbers);

// "  One sampled value has been imported." and the plural.
QString sampledValuesStatus(int count);
