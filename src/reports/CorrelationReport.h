#pragma once
// The error source correlations report ("Correlations"): the correlated
// pairs of the correlation worksheet's context with their coefficients and,
// when paired data were entered for the selected pair, those data, the
// statistics of both samples and the selected coefficient.
#include <QList>
#include <QString>
#include <QStringList>
#include "model/analysis/StateGroups.h"

class ReportDocument;

// What the correlation worksheet shows, as its grid and fields give it.
struct CorrelationReportView {
    struct Pair {
        QString first, second, coefficient;  // the coefficient as formatted
    };
    QList<Pair> pairs;
    // The paired-sample grid: the headings of columns 1 and 2, and the rows
    // 1 to the last filled row of column 1 (cells as shown, empty ones too).
    QString firstSample, secondSample;
    QList<QStringList> rows;
    QString sampleSize;
    QString firstMean, secondMean, firstDeviation, secondDeviation;
    QString coefficient;
    bool compensatingBiases = false;
};

// Writes the report into a document the caller has started and keeps the
// view for the preview window's export. False when the title font could not
// be set.
bool PrintCorrelationReport(const Analysis& analysis, Session& session, const Settings& settings,
                            ReportDocument& doc, const CorrelationReportView& view);

// The view the report was last written from; empty when none was.
const CorrelationReportView* LastCorrelationReportView();
