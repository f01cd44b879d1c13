#pragma once
// The preview window builds the report it shows a second time for an export:
// one table from the report kind to its writer, each writer given what the
// report was first written from (the analysis, and the module slot and the
// view of the window that printed it).
#include <QString>
#include <QStringList>
#include "model/analysis/StateGroups.h"

class ReportDocument;

// The kinds that have a writer, in the table's order.
QStringList RebuildableReportKinds();

// Writes the report of ReportKind into a document the caller has started,
// with PreviewRendering set while it writes (notes as plain text). False,
// with ErrorFlag set to -1, when the kind has no writer or nothing to build
// it from; false without ErrorFlag when the writer failed (the user has been
// told). The analysis is left as it was.
bool RebuildReport(const Analysis& analysis, Session& session, Settings& settings,
                   ReportDocument& doc);

// The page orientation an export of the kind is laid out in: landscape (1)
// for the user-defined worksheet, portrait (0) for every other.
int ExportOrientation(const QString& kind);
