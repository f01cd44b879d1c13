/*
 * Prepares and writes the tolerance limit report of one parameter. LoadToleranceTemplate copies
 * names, units, equations and limits into session.OrdaneReport, and PrintToleranceLimitSheet
 * writes its sections from that copy. The variable rows are not part of the copy: their count and
 * cells are read from the session while printing, so the working set must still be the one the
 * copy was made from. The tolerance category decides which equations and limits appear, and
 * ActiveParameterIndex decides whose notes follow them.
 */
#include "reports/ToleranceLimitReport.h"

#include <QDate>
#include <algorithm>
#include <exception>

#include "model/OrdaneSets.h"
#include "model/RecordProcedures.h"
#include "model/State.h"
#include "platform/DateText.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ReportFrame.h"
#include "reports/ReportNotes.h"

namespace {

// Goes in front of the header and of every variable row, so that the cells line up under their
// headings. Its four entries match the four cells of a row, and the semicolon ends the format
// before the text starts.
const QString kVariablesFormat = QStringLiteral("<2160|<3600|<2160|<2880;");
const QString kVariablesHeader = QStringLiteral("Variable|Description|Value|Units;");
constexpr int kNotesPageBreak = 12000;

// Exact, case-sensitive match: any other text, an empty one included, does not count as two-sided.
bool twoSided(const QString& category) {
    return category == QLatin1String("Two-Sided");
}

// A category that matches neither this nor twoSided() is printed as a lower limit alone, because
// the report tests for "not upper" when it writes the lower one.
bool upperOnly(const QString& category) {
    return category == QLatin1String("SingleSidedUpper");
}

// Serves the first heading and both continuation headings. Font 5 is selected again after the bold
// header, for the rows that follow.
void variablesHeader(Session& session, const Settings& settings, ReportDocument& doc) {
    SetReportFont(session, settings, doc, 5);
    doc.setFontBold(true);
    doc.Table(kVariablesFormat + kVariablesHeader);
    SetReportFont(session, settings, doc, 5);
}

}  // namespace

void LoadToleranceTemplate(Analysis& analysis, Session& session, const QString& kind) {
    const bool subject = kind == QLatin1String("SU");
    // Stays set after the return: PrintToleranceLimitSheet picks the notes by this index, 0 for
    // the subject and 1 for the measuring parameter.
    session.ActiveParameterIndex = subject ? 0 : 1;
    LoadParameterOf(analysis, session, subject);
    // The working set from the parameter's own; a kind other than "SU" is the
    // measuring parameter's, as the template's callers name it.
    LoadOrdaneWorksheet(analysis, session, subject ? QStringLiteral("SU") : QStringLiteral("MTE"));
    // Both calls come before the copying below, which reads TemplateItem and TemplateParameter.
    PutTemplateUnitID(session);
    PutTemplateParameter(analysis, session);

    OrdaneReportData& r = session.OrdaneReport;
    // Kept as passed, not reduced to "SU" or "MTE"; printing compares it with "SU" again to choose
    // the title word.
    r.ParameterKind = kind;
    r.Manufacturer = session.TemplateItem.Manufacturer;
    r.ModelNumber = session.TemplateItem.ModelNumber;
    r.Option = session.TemplateItem.Option;
    r.Description = session.TemplateItem.Description;
    r.ParameterName = session.TemplateParameter.ParameterName;
    r.Qualifier1 = session.TemplateParameter.Qualifier1;
    r.Qualifier2 = session.TemplateParameter.Qualifier2;
    r.NominalUnits = session.TemplateParameter.NominalUnits;
    r.ToleranceUnits = session.TemplateParameter.OffsetUnits;
    r.MeasurementArea = analysis.records.MeasurementArea;
    // Element 1 holds the upper equation and element 2 the lower one.
    r.UpperLimitEquation = session.OrdaneLimitEquations[1];
    r.LowerLimitEquation = session.OrdaneLimitEquations[2];
    r.EquationRtf = session.OrdaneEquationRtf;

    // The subject parameter's factor and digits serve for either parameter.
    // A zero factor reads as 1 here only: the analysis keeps what it holds.
    const QString format = DecimalFormatQuiet(std::max(
        int(session.LimitDisplayDigits) - int(analysis.records.SUParameter.UnitsDigits), 0));
    const double factor = analysis.records.SUParameter.ToleranceUnitFactor == 0.0
                              ? 1.0
                              : analysis.records.SUParameter.ToleranceUnitFactor;
    // The report holds scaled limits: an offset of 0.5 with a factor of 1000 becomes 500. With a
    // stored factor of 0 it stays 0.5, where a plain product would show every limit as 0.
    r.UpperLimit = session.TemplateParameter.UpperToleranceOffset * factor;
    r.LowerLimit = session.TemplateParameter.LowerToleranceOffset * factor;
    // Both limits share one format. With 5 display digits and a UnitsDigits of 3,
    // DecimalFormatQuiet gets 2; with 2 and 3 it gets 0, as the difference is never let below
    // zero.
    r.UpperLimitFormat = format;
    r.LowerLimitFormat = format;
    r.ToleranceCategory = session.TemplateParameter.ToleranceCategory;
    // A flag, -1 for yes; printing tests it for nonzero and takes the number of rows from
    // OrdaneVariableCount.
    r.HasVariables = session.OrdaneVariableCount > 0 ? -1 : 0;
}

bool PrintToleranceLimitSheet(const Analysis& analysis, Session& session, const Settings& settings,
                              ReportDocument& doc) {
    const OrdaneReportData& r = session.OrdaneReport;
    session.CurrentReportName = QStringLiteral("Ordane");
    // Shared exit for a frame or font that could not be set: it clears ErrorFlag, so that the flag
    // does not outlive this report, and takes the hourglass away.
    const auto fail = [&session] {
        session.ErrorFlag = false;
        ui().setHourglass(false);
        return false;
    };
    try {
        ReportFrameOptions frame;
        frame.lineSpacing = 100;
        // Title block and date line are switched off in the frame; the date is written below
        // instead, in the user's DateFormatString.
        frame.titleBlock = false;
        frame.dateLine = false;
        const QString word = r.ParameterKind == QLatin1String("SU")
                                 ? settings.ReportNomenclature[9]
                                 : settings.ReportNomenclature[3];
        if (!PrintReportFrame(analysis, session, settings, doc,
                              word + QStringLiteral(" Tolerance Limit Definition"), frame))
            return fail();
        if (!SetReportFont(session, settings, doc, 5))
            return fail();
        doc.setTextAlign(0);
        doc.Text(formatDate(QDate::currentDate(), settings.DateFormatString) +
                 QStringLiteral("\n\n"));

        if (!SetReportFont(session, settings, doc, 3))
            return fail();
        doc.Text(QStringLiteral("Item Identification Data:\n"));
        if (!SetReportFont(session, settings, doc, 5))
            return fail();
        doc.Text(QStringLiteral("Manufacturer:  ") + r.Manufacturer + QStringLiteral("\n") +
                 QStringLiteral("Model Number:  ") + r.ModelNumber + QStringLiteral("\n") +
                 QStringLiteral("Option:  ") + r.Option + QStringLiteral("\n") +
                 QStringLiteral("Description:  ") + r.Description + QStringLiteral("\n\n"));

        SetReportFont(session, settings, doc, 3);
        doc.Text(QStringLiteral("Parameter Identification Data:\n"));
        SetReportFont(session, settings, doc, 5);
        doc.Text(QStringLiteral("Parameter Name:  ") + r.ParameterName + QStringLiteral("\n") +
                 QStringLiteral("Qualifier 1:  ") + r.Qualifier1 + QStringLiteral("\n") +
                 QStringLiteral("Qualifier 2:  ") + r.Qualifier2 + QStringLiteral("\n\n"));

        SetReportFont(session, settings, doc, 3);
        doc.Text(QStringLiteral("Measurement Units:\n"));
        SetReportFont(session, settings, doc, 5);
        doc.Text(settings.ReportNomenclature[2] + QStringLiteral(":  ") + r.MeasurementArea +
                 QStringLiteral("\nNominal Units:  ") + r.NominalUnits +
                 QStringLiteral("\nTolerance Units:  ") + r.ToleranceUnits +
                 QStringLiteral("\n\n"));

        // "Two-Sided" gives both equations and both limits, "SingleSidedUpper" the upper ones, and
        // every other category the lower ones.
        const bool both = twoSided(r.ToleranceCategory);
        const bool upper = upperOnly(r.ToleranceCategory);
        SetReportFont(session, settings, doc, 3);
        doc.Text(both ? QStringLiteral("Tolerance Limit Equations:\n")
                      : QStringLiteral("Tolerance Limit Equation:\n"));
        SetReportFont(session, settings, doc, 5);
        if (both || upper)
            doc.Text(QStringLiteral("Upper Limit Equation:  ") + r.UpperLimitEquation +
                     QStringLiteral("\n"));
        if (!upper)
            doc.Text(QStringLiteral("Lower Limit Equation:  ") + r.LowerLimitEquation +
                     QStringLiteral("\n\n"));

        SetReportFont(session, settings, doc, 3);
        doc.Text(QStringLiteral("Specification Algorithm:\n"));
        SetReportFont(session, settings, doc, 5);
        // Trimming serves the test only: the text is written as stored, and a blank one leaves the
        // heading standing alone.
        if (!r.EquationRtf.trimmed().isEmpty())
            doc.Text(r.EquationRtf);
        // Page on which the algorithm text ended. The row loop compares against it to notice that
        // a page was turned.
        int page = doc.CurrentPage();

        if (r.HasVariables) {
            SetReportFont(session, settings, doc, 3);
            doc.Text(QStringLiteral("Specification Variables:\n"));
            doc.setTableBorder(0);
            variablesHeader(session, settings, doc);
            // Variables and columns both count from 1, and the table is addressed column first. A
            // cell that is not there becomes an empty string, so each row still has four cells.
            for (int v = 1; v <= session.OrdaneVariableCount; ++v) {
                QStringList cells;
                for (int c = 1; c <= 4; ++c)
                    cells << (session.OrdaneVariableColumns.contains(c, v)
                                  ? tableCellText(session.OrdaneVariableColumns.at(c, v))
                                  : QString());
                const QString row = kVariablesFormat + cells.join(QLatin1Char('|')) +
                                    QLatin1Char(';');
                // A row that would open a page moves there first, so the
                // heading and header stand above it on that page.
                if (doc.CurrentPage() > page) {
                    // This branch handles a page already turned, for instance by the previous row;
                    // the next one handles a turn that this row would cause.
                    page = doc.CurrentPage();
                    SetReportFont(session, settings, doc, 3);
                    doc.Text(QStringLiteral("Specification Variables (cont.):\n"));
                    variablesHeader(session, settings, doc);
                }
                if (TableStartsNewPage(doc, row)) {
                    doc.NewPage();
                    // Taken after NewPage, otherwise the check at the next row would write the
                    // heading twice. If row 8 moves to page 2, page becomes 2 and row 9 finds 2 >
                    // 2 false.
                    page = doc.CurrentPage();
                    SetReportFont(session, settings, doc, 3);
                    doc.Text(QStringLiteral("Specification Variables (cont.):\n"));
                    variablesHeader(session, settings, doc);
                }
                doc.Table(row);
            }
        }

        doc.Text(QStringLiteral("\n"));
        SetReportFont(session, settings, doc, 3);
        doc.Text(QStringLiteral("\nParameter Tolerance Limits:\n"));
        SetReportFont(session, settings, doc, 5);
        // Same choice as for the equations, so a limit appears exactly when its equation did.
        if (both || upper)
            doc.Text(QStringLiteral("Upper Tolerance Limit:  ") +
                     formatNumber(r.UpperLimit, r.UpperLimitFormat) + QLatin1Char(' ') +
                     r.ToleranceUnits + QStringLiteral("\n"));
        if (!upper)
            doc.Text(QStringLiteral("Lower Tolerance Limit:  ") +
                     formatNumber(r.LowerLimit, r.LowerLimitFormat) + QLatin1Char(' ') +
                     r.ToleranceUnits + QStringLiteral("\n"));

        // Any index other than 1 falls back to 0, which keeps the access to the flags and notes
        // within the two parameters.
        const std::size_t p = session.ActiveParameterIndex == 1 ? 1 : 0;
        if (session.OrdaneIncludeNotes[p] && NotesHaveText(analysis.notes.OrdaneNotes[p]))
            PrintReportNotes(session, settings, doc, analysis.notes.OrdaneNotes[p], kNotesPageBreak,
                             QStringLiteral("\n"));
    } catch (const std::exception& e) {
        // The hourglass goes before the message box, which waits for the user. What was written up
        // to the exception stays in the document, hence the false result.
        ui().setHourglass(false);
        MsgBox(QStringLiteral("The tolerance limit report could not be finished: %1")
                   .arg(QString::fromLocal8Bit(e.what())),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Tolerance Limit Report"));
        session.ErrorFlag = false;
        return false;
    }
    return true;
}
