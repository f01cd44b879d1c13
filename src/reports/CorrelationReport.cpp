/*
 * Prints the correlated pairs of error sources and, where paired data exist, the data and
 * statistics of the selected pair. The view handed in is stored first, so it can be read back
 * later. The report frame must then succeed before any table is written. Tables are sent as one
 * string of column format and cells, and the font kind is set before the block it applies to.
 */
#include "reports/CorrelationReport.h"

#include <optional>

#include "model/State.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ReportFrame.h"

namespace {

// Built on first use and empty until the first print.
std::optional<CorrelationReportView>& lastView() {
    static std::optional<CorrelationReportView> view;
    return view;
}

// The column part ends in a semicolon, so cells parted by bars can be appended straight to it.
const QString kPairsFormat = QStringLiteral("<2880|<2880|>1440;");
const QString kDataFormat = QStringLiteral("<2880|<2880;");

// One sample of the pair: its name in the heading kind, then its mean and
// standard uncertainty.
void printSample(Session& session, const Settings& settings, ReportDocument& doc, int headingKind,
                 const QString& sample, const QString& mean, const QString& deviation) {
    SetReportFont(session, settings, doc, headingKind);
    doc.Text(sample + QStringLiteral(" Sample:\n"));
    SetReportFont(session, settings, doc, 5);
    doc.Text(QStringLiteral("Mean Value:  ") + mean + QStringLiteral("\nStandard Uncertainty:  ") +
             deviation + QStringLiteral("\n\n"));
}

}  // namespace

const CorrelationReportView* LastCorrelationReportView() {
    // The pointer leads into the static storage, so the next print changes what it shows.
    return lastView() ? &*lastView() : nullptr;
}

bool PrintCorrelationReport(const Analysis& analysis, Session& session, const Settings& settings,
                            ReportDocument& doc, const CorrelationReportView& view) {
    // Stored before the frame is printed, so the view is kept even when the frame fails.
    lastView() = view;
    session.CurrentReportName = QStringLiteral("Correlations");
    if (!PrintReportFrame(analysis, session, settings, doc,
                          QStringLiteral("Error Source Correlations")))
        return false;
    // This report's page header is in the text font's family.
    doc.setHdrFontName(doc.kindFont(5).name);

    if (!view.pairs.isEmpty()) {
        PrintTableHeading(session, settings, doc, QStringLiteral("Correlated Error Sources:\n"));
        SetReportFont(session, settings, doc, 4);
        doc.Table(kPairsFormat + QStringLiteral("Variable 1|Variable 2|Coefficient;"));
        SetReportFont(session, settings, doc, 5);
        // Each pair goes out as a table of its own in the header's column format, while the sample
        // rows further down are gathered into one table.
        for (const CorrelationReportView::Pair& p : view.pairs)
            doc.Table(kPairsFormat + tableCellText(p.first) + QLatin1Char('|') +
                      tableCellText(p.second) + QLatin1Char('|') + tableCellText(p.coefficient) +
                      QLatin1Char(';'));
        doc.Text(QStringLiteral("\n"));
    }

    if (!view.rows.isEmpty()) {
        PrintTableHeading(session, settings, doc,
                          QStringLiteral("Correlation Data for Selected Pair:\n\n"));
        SetReportFont(session, settings, doc, 4);
        doc.Table(kDataFormat + tableCellText(view.firstSample) + QLatin1Char('|') +
                  tableCellText(view.secondSample) + QLatin1Char(';'));
        SetReportFont(session, settings, doc, 5);
        QString data = kDataFormat;
        // QStringList::value gives an empty string past the end, so a row with one cell prints an
        // empty second column.
        for (const QStringList& row : view.rows)
            data += tableCellText(row.value(0)) + QLatin1Char('|') + tableCellText(row.value(1)) +
                    QLatin1Char(';');
        doc.Table(data);
        SetReportFont(session, settings, doc, 3);
        doc.Text(QStringLiteral("\nSample Size:  ") + view.sampleSize + QStringLiteral("\n\n"));
        SetReportFont(session, settings, doc, 2);
        doc.Text(QStringLiteral("Analysis Results:\n\n"));
        printSample(session, settings, doc, 4, view.firstSample, view.firstMean,
                    view.firstDeviation);
        printSample(session, settings, doc, 3, view.secondSample, view.secondMean,
                    view.secondDeviation);
    }

    SetReportFont(session, settings, doc, 3);
    // A negative (compensating or typed) coefficient is a coefficient too.
    if (localeFreeValue(view.coefficient) != 0) {
        // A coefficient text that reads as zero leaves out this line and the one on compensating
        // biases.
        doc.Text(QStringLiteral("Selected Correlation Coefficient:  ") + view.coefficient +
                 QLatin1Char('\n'));
        SetReportFont(session, settings, doc, 5);
        doc.Text(QStringLiteral("Compensating Biases:  ") +
                 (view.compensatingBiases ? QStringLiteral("Yes") : QStringLiteral("No")) +
                 QLatin1Char('\n'));
    }
    return true;
}
