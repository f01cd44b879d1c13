/*
 * Writes the report on one error source, a root variable or a module parameter, from a view that
 * holds the worksheet's texts. setUserSourceContext puts the source's name and notes into such a
 * view; PrintUserSourceReport then builds session.ReportTable from it and writes the reference
 * values, the Type B or imported section, Type A, the summary and the notes. The section writers
 * share that table and the document's current position, so their order matters. Numbers stay texts
 * and are parsed mainly to decide what to print. The last view is kept for
 * LastUserSourceReportView.
 */
#include "reports/UserSourceReport.h"

#include <optional>

#include "model/Screens.h"
#include "model/State.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ReportDocumentStart.h"
#include "reports/ReportFrame.h"
#include "reports/ReportNotes.h"

namespace {

// Created on first use and empty until PrintUserSourceReport stores a view in it.
std::optional<UserSourceReportView>& lastView() {
    static std::optional<UserSourceReportView> view;
    return view;
}

// The worksheet's sign for unlimited degrees of freedom; the report replaces it with a word.
const QString kInfinity = QString(QChar(0x221E));
// Two columns, the running number and the sample value. It precedes the header and each row so
// that they line up.
const QString kSampleFormat = QStringLiteral("^770|>1440;");
// A Type A section needs this much room above the bottom margin.
constexpr int kTypeARoom = 2880;
// Compared with CurrentY: a summary that would start below this position goes to a new page.
constexpr int kSummaryPageBreak = 12500;
constexpr int kNotesPageBreak = 12000;

double value(const QString& text) {
    return ControlNumber(text);
}

// A row or column past the table's end reads as empty text. Only the upper end is checked, so
// callers must pass indexes of 0 or more.
QString cell(const ReportTextTable& t, int row, int column) {
    return row <= t.lastRow() && column <= t.lastColumn() ? t[std::size_t(row)][std::size_t(column)]
                                                          : QString();
}

// A label at x and its value at x + 2340, then the line's end.
void labelled(ReportDocument& doc, double x, const QString& label, const QString& value) {
    // Both positions are measured from x and not from the end of the label, so the values form one
    // column whatever the label's length.
    doc.setCurrentX(x);
    doc.Text(label);
    doc.setCurrentX(x + 2340);
    doc.Text(value + QLatin1Char('\n'));
}

void printImported(Session& session, const Settings& settings, ReportDocument& doc,
                   const UserSourceReportView& v) {
    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("Root Variable Uncertainty Analysis Imported from File\n"));
    SetReportFont(session, settings, doc, 5);
    doc.Text(QStringLiteral("\n"));
    // Read once, at the start of a fresh line; every label and value below is placed relative to
    // it.
    const double x0 = doc.CurrentX();
    // Entry 16 is the unit text that follows both the standard and the expanded uncertainty.
    const QString units = v.importCaption[16];
    const auto caption = [&v](int k) { return v.importCaption[std::size_t(k)].trimmed(); };
    labelled(doc, x0, QStringLiteral("File Name:"), v.analysisFile.trimmed());
    labelled(doc, x0, QStringLiteral("Standard Uncertainty:"),
             caption(4) + QLatin1Char(' ') + units);
    labelled(doc, x0, QStringLiteral("Degrees of Freedom"),
             v.importCaption[2] == kInfinity ? QStringLiteral("Infinite") : caption(2));
    labelled(doc, x0, QStringLiteral("Confidence Level:"), caption(3) + QStringLiteral(" %"));
    doc.setCurrentX(x0);
    doc.Text(QStringLiteral("Expanded Uncertainty:"));
    // The plus-minus sign stands 140 units before the value column, so the number itself still
    // lines up with the values above it.
    doc.setCurrentX(x0 + 2200);
    doc.Text(QString(QChar(0x00B1)));
    doc.setCurrentX(x0 + 2340);
    doc.Text(caption(6) + QLatin1Char(' ') + units + QLatin1Char('\n'));
    labelled(doc, x0, QStringLiteral("Error Distribution:"), caption(7));
    doc.setCurrentX(x0);
    doc.Text(QStringLiteral("Analysis Category:  Type ") + caption(17) + QStringLiteral("\n\n"));
}

// The error limits made of their parts, each on its own line.
void printErrorLimits(Session& session, const Settings& settings, ReportDocument& doc,
                      const UserSourceReportView& v) {
    SetReportFont(session, settings, doc, 4);
    doc.Text(QStringLiteral("\nError Limits (Expanded Uncertainty):\n"));
    SetReportFont(session, settings, doc, 5);
    const double x4 = doc.CurrentX();
    doc.Text(QStringLiteral("Error Limits"));
    doc.setCurrentX(x4 + 1080);
    doc.Text(QStringLiteral("="));
    // Stands before the second and later parts: a plus sign when the parts add up linearly,
    // otherwise plus-minus.
    const QString sign = v.linearCombination ? QStringLiteral("+ ") : QStringLiteral("\u00B1 ");
    int parts = 0;
    int percentParts = 0;
    // Writes one part per line. The first follows the equals sign directly at 1260; later ones
    // have their sign at 1260 and their text at 1440. The count kept here also decides whether a
    // total line is needed.
    const auto part = [&](const QString& text) {
        if (parts == 0) {
            doc.setCurrentX(x4 + 1260);
        } else {
            doc.setCurrentX(x4 + 1260);
            doc.Text(sign);
            doc.setCurrentX(x4 + 1440);
        }
        doc.Text(text + QLatin1Char('\n'));
        ++parts;
    };
    if (value(v.fixed) > 0)
        part(v.fixed.trimmed() + QLatin1Char(' ') + v.offsetUnits);
    // A reference of zero or a blank percentage adds no part. A percentage of "0" still does,
    // since only blankness is tested.
    for (std::size_t k = 0; k < 4; ++k) {
        if (value(v.referenceValue[k]) == 0 || v.percent[k].trimmed().isEmpty())
            continue;
        part(v.percent[k].trimmed() +
             (v.percentOption[k] ? QStringLiteral("% ") : QStringLiteral(" ppm ")) +
             QStringLiteral("of ") + v.referenceValue[k].trimmed());
        ++percentParts;
    }
    // The total is written when it tells more than the parts. A fixed 0.5 V and 2% of 10 make two
    // parts, so errorLimit follows; 2% of 10 alone also gets it, because its amount is not yet
    // visible. A lone fixed part is its own total and is followed by a blank line only.
    if (parts >= 2 || percentParts == 1) {
        doc.setCurrentX(x4 + 1080);
        doc.Text(QStringLiteral("="));
        doc.setCurrentX(x4 + 1260);
        doc.Text(v.errorLimit.trimmed() + QStringLiteral("\n\n"));
    } else {
        doc.Text(QStringLiteral("\n"));
    }
}

void printTypeB(Session& session, const Settings& settings, ReportDocument& doc,
                const UserSourceReportView& v) {
    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("Type B Uncertainty:  \n"));
    // An uncertainty of zero or less is reported as no contribution. The limits and the standard
    // uncertainty are written only when both this value and the error limit are above zero.
    const double u = value(v.biasUncertainty);
    if (u <= 0) {
        SetReportFont(session, settings, doc, 5);
        doc.Text(QStringLiteral("No contribution from Type B.\n"));
        return;
    }
    if (value(v.errorLimit) <= 0)
        return;
    printErrorLimits(session, settings, doc, v);
    SetReportFont(session, settings, doc, 3);
    doc.Text(QStringLiteral("Type B Standard Uncertainty:\n"));
    SetReportFont(session, settings, doc, 5);
    // Both an empty text and the infinity sign print as "infinite".
    const QString dof = v.degFreedom.trimmed();
    doc.Text(QStringLiteral("Confidence Level:  ") + v.confidenceLevel +
             QStringLiteral("\nCoverage Factor:  ") + v.coverageFactor +
             QStringLiteral("\nDegrees of Freedom:  ") +
             (dof.isEmpty() || dof == kInfinity ? QStringLiteral("infinite") : dof) +
             QStringLiteral("\nStandard Uncertainty:  ") + v.biasUncertainty +
             QStringLiteral("\nDistribution:  ") + v.distribution + QLatin1Char('\n'));
}

void printTypeA(Session& session, const Settings& settings, ReportDocument& doc,
                const UserSourceReportView& v) {
    // In the order of typeACaptions() these are the expanded and the standard uncertainty; one of
    // them being nonzero is enough to print the section.
    if (value(v.typeAValue[6]) == 0 && value(v.typeAValue[3]) == 0) {
        doc.Text(QStringLiteral("No contribution from Type A.\n"));
        return;
    }
    QString lines;
    for (std::size_t k = 0; k < 9; ++k)
        lines += v.typeACaption[k] + QStringLiteral(":  ") + v.typeAValue[k] + QLatin1Char('\n');
    lines += v.meanValueCaption.trimmed() +
             (v.useMeanValue ? QStringLiteral(":  Yes") : QStringLiteral(":  No")) +
             QStringLiteral("\n\n");
    doc.Text(lines);
    SetReportFont(session, settings, doc, 3);
    doc.Text(QStringLiteral("Applicable Standard Uncertainty:\n"));
    SetReportFont(session, settings, doc, 5);
    // With the mean in use, entry 8, the uncertainty of the mean, applies; otherwise entry 3, that
    // of the single values. The degrees of freedom are the sample size in entry 2 less one, so 10
    // samples give 9.
    doc.Text(QStringLiteral("Type A Standard Uncertainty = ") +
             (v.useMeanValue ? v.typeAValue[8] : v.typeAValue[3]) +
             QStringLiteral("\nDegrees of Freedom = ") +
             plainNumberText(value(v.typeAValue[2]) - 1) + QStringLiteral("\n\n"));
    if (v.sampleValues.isEmpty())
        return;
    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("Measurement Sample:\n"));
    SetReportFont(session, settings, doc, 4);
    doc.setTableBorder(0);
    // The text in parentheses comes from row 23 of ReportTable, so PrintUserSourceReport must have
    // built the table before this runs.
    doc.Table(kSampleFormat + QStringLiteral("\nNo.|") + v.sampleHeading + QStringLiteral("\n(") +
              cell(session.ReportTable, 23, 1) + QStringLiteral(");"));
    // Set only after the header is written, so that a page turned among the rows counts as a
    // continuation. PrintUserSourceReport puts it back to 0 afterwards.
    session.TableContinued = -1;
    session.ContinuedTableHeader = QStringLiteral("Measurement Sample (cont.)\n");
    SetReportFont(session, settings, doc, 5);
    // Rows are numbered from 1, while the list counts from 0.
    for (qsizetype i = 0; i < v.sampleValues.size(); ++i)
        doc.Table(kSampleFormat + QString::number(i + 1) + QLatin1Char('|') +
                  tableCellText(v.sampleValues[i]) + QLatin1Char(';'));
    doc.Text(QStringLiteral("\n"));
}

// The first test that holds wins. With 9 degrees of freedom the answer is Student's t, whatever
// the source of the uncertainty. With 5000 or more it is Normal if Type A has a standard
// uncertainty, else the Type B distribution if that contributes, else empty. It reads
// degreesFreedom, not the degFreedom that the Type B section prints.
QString summaryDistribution(const UserSourceReportView& v) {
    const double dof = value(v.degreesFreedom);
    if (dof > 0 && dof < 5000)
        return QStringLiteral("Student's t");
    if (value(v.typeAValue[3]) > 0)
        return QStringLiteral("Normal");
    if (value(v.biasUncertainty) > 0)
        return v.distribution;
    return QString();
}

}  // namespace

// The order is fixed: printTypeA and summaryDistribution read the matching values by position,
// such as 2 for the sample size and 3 for the standard uncertainty.
const std::array<QString, 9>& typeACaptions() {
    static const std::array<QString, 9> captions{
        QStringLiteral("Mean Value"),           QStringLiteral("Mean Deviation"),
        QStringLiteral("Sample Size"),          QStringLiteral("Standard Uncertainty"),
        QStringLiteral("Confidence Level (%)"), QStringLiteral("Coverage Factor"),
        QStringLiteral("Expanded Uncertainty"), QStringLiteral("Mean Correction"),
        QStringLiteral("Std Uncertainty of the Mean")};
    return captions;
}

void setUserSourceContext(const RootVariableTables& root, const SystemChain& system,
                          const AnalysisNotes& notes, const QString& currentScreen,
                          UserSourceReportView& view, int m, int row, bool includeNotes) {
    // The screen alone decides the kind of source. For a root variable m and row are ignored and
    // CurrentRootVariable selects the entry; for every other screen m and row select it.
    view.rootVariable = currentScreen == Screen::UserErrorWorksheet;
    const int r = root.CurrentRootVariable;
    if (view.rootVariable) {
        // Names and comments are checked separately against their own list, so an index outside
        // one of them, such as -1, gives an empty text for that one only.
        view.sourceName =
            r >= 0 && r < root.RootVariableNames.size() ? root.RootVariableNames[r] : QString();
        view.notes = r >= 0 && r < root.UserVariableComments.size() ? root.UserVariableComments[r]
                                                                    : QString();
    } else {
        view.sourceName = system.rowValue(m, row, &ParameterRow::ModuleParameterName);
        view.notes =
            notes.ErrorSourceNotes.contains(m, row) ? notes.ErrorSourceNotes.at(m, row) : QString();
    }
    view.includeNotes = includeNotes;
}

// Null until a report has been started. The pointer leads to the stored view itself, so the next
// report changes what it shows.
const UserSourceReportView* LastUserSourceReportView() {
    return lastView() ? &*lastView() : nullptr;
}

bool PrintUserSourceReport(const Analysis& analysis, Session& session, const Settings& settings,
                           ReportDocument& doc, const QString& label, const UserSourceReportView& v,
                           int startPage) {
    Q_UNUSED(startPage);
    // Stored before anything is written, so the view is kept even when the frame fails and the
    // function returns false.
    lastView() = v;
    // Only the exact label "Module" gives the module report's name; any other label gives the user
    // source's.
    session.CurrentReportName =
        label == QLatin1String("Module") ? QStringLiteral("ModuleSS") : QStringLiteral("UserSS");
    // Must precede the sections, which take labels and values from this table by fixed row
    // numbers; t refers to the session's table and is not a copy.
    session.ReportTable = ParameterDataTable(settings, v.parameterData);
    const ReportTextTable& t = session.ReportTable;
    // A failure leaves before the continued column heading is set, so there is nothing to undo on
    // this path.
    if (!PrintReportFrame(analysis, session, settings, doc,
                          label + QStringLiteral(" Error Source Analysis")))
        return false;
    // The sample table's first column is headed as the worksheet heads it.
    setContinuedColumnHeading([heading = v.sampleHeading] { return heading; });

    SetReportFont(session, settings, doc, 2);
    doc.setFontBold(true);
    doc.Text(cell(t, 0, 1) + QStringLiteral(" Analysis\n"));
    SetReportFont(session, settings, doc, 3);
    doc.Text((v.rootVariable ? QStringLiteral("Root Variable Name:  ")
                             : QStringLiteral("Module Parameter Name:  ")) +
             v.sourceName + QStringLiteral("\n\n"));
    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("Reference Values:\n"));
    SetReportFont(session, settings, doc, 5);
    // In rows 1 and 2 column 1 holds the label and column 2 its value, printed one after the
    // other.
    doc.Text(cell(t, 1, 1) + cell(t, 1, 2) + QLatin1Char('\n') + cell(t, 2, 1) + cell(t, 2, 2) +
             QLatin1Char('\n'));
    for (std::size_t k = 0; k < 4; ++k) {
        // References with a value of zero are left out. One without a name is called by its index,
        // which starts at 0, so the entry at k = 2 reads "Reference 2".
        if (value(v.referenceValue[k]) == 0)
            continue;
        const QString name = v.referenceName[k].trimmed().isEmpty()
                                 ? QStringLiteral("Reference ") + QString::number(k)
                                 : v.referenceName[k].trimmed();
        doc.Text(name + QStringLiteral(" = ") + v.referenceValue[k].trimmed() + QLatin1Char('\n'));
    }
    doc.Text(QStringLiteral("\n"));

    // A module row never shows an imported analysis.
    const bool imported = v.rootVariable && v.useImported;
    // An imported analysis takes the place of Type B and also suppresses Type A and the summary
    // below; notes are still printed.
    if (imported)
        printImported(session, settings, doc, v);
    else
        printTypeB(session, settings, doc, v);

    SetReportFont(session, settings, doc, 5);
    doc.Text(QStringLiteral("\n"));
    // Cleared before a page may be turned here, so that the new page does not count as the
    // continuation of a table.
    session.TableContinued = 0;
    QString heading;
    // On a page 15840 high with a bottom margin of 1440 the limit is 15840 - 1440 - 2880 = 11520;
    // from there on the section moves to a new page. There the heading drops its leading line
    // break, since the position is already set just below the top margin.
    if (doc.CurrentY() >= doc.PageHeight() - doc.MarginBottom() - kTypeARoom) {
        doc.NewPage();
        doc.setCurrentY(1.05 * doc.MarginTop());
        heading = QStringLiteral("Type A Uncertainty:  \n\n");
    } else {
        heading = QStringLiteral("\nType A Uncertainty:  \n\n");
    }
    if (!imported) {
        SetReportFont(session, settings, doc, 2);
        doc.Text(heading);
        SetReportFont(session, settings, doc, 3);
        doc.Text(QStringLiteral("Summary Statistics\n"));
        SetReportFont(session, settings, doc, 5);
        printTypeA(session, settings, doc, v);
    }

    doc.Text(QStringLiteral("\n"));
    // printTypeA may have left this at -1 after its sample table; the summary and notes are not
    // part of that table.
    session.TableContinued = 0;
    if (doc.CurrentY() > kSummaryPageBreak)
        doc.NewPage();
    if (!imported) {
        SetReportFont(session, settings, doc, 2);
        doc.Text(QStringLiteral("Analysis Summary:\n"));
        SetReportFont(session, settings, doc, 5);
        // Rows 21 and 22 of the table supply label and value together; the distribution is worked
        // out here and placed between them.
        doc.Text(cell(t, 21, 1) + cell(t, 21, 2) + QStringLiteral("\nDistribution:  ") +
                 summaryDistribution(v) + QLatin1Char('\n') + cell(t, 22, 1) + cell(t, 22, 2) +
                 QStringLiteral("\nAnalysis Category:  Type ") + v.category + QLatin1Char('\n'));
    }

    if (v.includeNotes && NotesHaveText(v.notes))
        PrintReportNotes(session, settings, doc, v.notes, kNotesPageBreak, QStringLiteral("\n"));
    // Removes this report's column heading, so that a table continued in a later report does not
    // get the sample heading.
    setContinuedColumnHeading({});
    return true;
}
