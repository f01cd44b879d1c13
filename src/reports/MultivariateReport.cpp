/*
 * Prints the multivariate worksheet's report from one of two sources: a snapshot of the open
 * worksheet window when the caller passes one, otherwise the stored analysis.
 * PrintUserWorksheetReport builds a UserWorksheetReport and calls its print, which runs the
 * sections in order from the heading and table through summary, equations and comments to the
 * equipment list and notes. The sections share the row count and two page numbers, by which they
 * tell whether a heading has to be repeated. A standard exception from any section ends the report
 * with a message. The snapshot comes from a provider registered beforehand, which
 * CurrentUserWorksheetView calls.
 */
#include "reports/MultivariateReport.h"

#include <QDate>
#include <QStringList>
#include <cmath>
#include <exception>

#include "core/DegreesOfFreedom.h"
#include "core/InfinityWords.h"
#include "core/ReportDegreesOfFreedom.h"
#include "core/UncertaintyTypes.h"
#include "document/DistributionNames.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/DateText.h"
#include "platform/Rtf.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "reports/EquipmentListReport.h"
#include "reports/ParetoReport.h"
#include "reports/ReportFrame.h"
#include "reports/ReportNotes.h"

namespace {

// Nine columns each, in the order of header, tableCells and windowCells. The narrow widths add up
// to 10180 and the wide ones to 13500; fittedFormat scales either set down when the page has less
// room.
const QString kNarrow = QStringLiteral("<1260|>1260|>900|>1260|^1000|^900|>1080|>1260|>1260;");
const QString kWide = QStringLiteral("<1680|>1740|>1260|>1740|^1000|^1260|>1440|>1640|>1740;");
// These two are used as they stand, without fittedFormat; their widths add up to 9900 and 13500.
const QString kCommentsPortrait = QStringLiteral("<3000|<1440|<5460;");
const QString kCommentsLandscape = QStringLiteral("<3000|<1440|<9060;");

// The format with its widths scaled down in proportion to the width between
// the margins when they add up to more: the narrow table's widths are a
// portrait page's, wider than ours between its margins.
QString fittedFormat(const QString& format, double room) {
    // chopped(1) drops the closing semicolon. Each column is then one alignment character followed
    // by its width, which is why the widths are read from mid(1).
    QStringList columns = format.chopped(1).split(QLatin1Char('|'));
    double total = 0.0;
    for (const QString& c : columns)
        total += c.mid(1).toDouble();
    if (total <= room || total <= 0.0)
        return format;
    // Rounding down keeps the new sum from exceeding the room. With widths of 10180 and a room of
    // 9360, a column of 1260 becomes floor(1260 * 9360 / 10180) = 1158.
    for (QString& c : columns)
        c = c.left(1) + QString::number(std::floor(c.mid(1).toDouble() * room / total));
    return columns.join(QLatin1Char('|')) + QLatin1Char(';');
}

// Holds an empty function until a provider is set. As a function-local static it is created on
// first use, so setting it does not depend on the order in which globals are built.
std::function<UserWorksheetWindowView()>& viewProvider() {
    static std::function<UserWorksheetWindowView()> provider;
    return provider;
}

// The tables may hold fewer rows than the grid: a missing entry reads empty.
template <class T>
T entry(const QList<T>& list, int i) {
    // QList::value returns a default-built T for an index outside the list instead of failing: 0
    // for numbers, an empty text for strings.
    return list.value(i);
}

// The table's columns after the first.
const QString kColumns = QStringLiteral(
    "|\u00B1 Error\nLimits|% Con-\nfidence|Standard\nUncertainty|Analysis\n"
    "Type|Deg.\nFreedom|Sensitivity\nCoefficient|Component\nUncertainty|"
    "Adjusted\nMean");

QString header(const Settings& settings) {
    return nameColumnHeading(QStringLiteral("Variable"), settings.UserDefinedNamesOption != 0) +
           kColumns;
}

// A blank value gives an empty text, so units never stand alone in the summary.
QString withUnits(const QString& value, const QString& units) {
    return value.trimmed().isEmpty() ? QString() : value + QLatin1Char(' ') + units;
}

// The plain text of a stored rich text, trimmed.
QString plainTrimmed(const QString& stored) {
    return rtfToPlainText(stored).trimmed();
}

// An equation or notes as the step prints them: plain text while the
// preview window renders for an export, otherwise as stored.
void printRich(const Session& session, ReportDocument& doc, const QString& stored) {
    // The plain branch ends with a line feed; the rich branch writes the trimmed text and adds
    // none.
    if (session.PreviewRendering || !isRtfText(stored))
        doc.Text(rtfToPlainText(stored).trimmed() + QLatin1Char('\n'));
    else
        doc.Text(stored.trimmed());
}

// Builds one row from the stored analysis; windowCells is its counterpart for a window snapshot,
// and both must return nine cells in the header's order. Limits and standard uncertainty are shown
// multiplied by the variable's unit factor, with its offset units. The component is worked out
// from the unscaled uncertainty and carries the nominal units of the result.
QStringList tableCells(const Analysis& analysis, const Settings& settings, int i,
                       const QStringList& types) {
    // A stored factor of 0 counts as not set; used as it is, it would turn every scaled number of
    // the row into 0.
    const double factor = entry(analysis.root.RootOffsetUnitFactor, i) != 0.0
                              ? entry(analysis.root.RootOffsetUnitFactor, i)
                              : 1.0;
    const double limits = entry(analysis.root.RootErrorLimits, i);
    const double confidence = entry(analysis.root.RootConfidence, i);
    const double u = entry(analysis.root.RootStdUncertainty, i);
    const QString units = entry(analysis.root.RootOffsetUnits, i);
    QStringList cells;
    cells << tableCellText(settings.UserDefinedNamesOption != 0
                               ? entry(analysis.notes.RootVariableDescriptions, i)
                               : entry(analysis.root.RootVariableNames, i));
    // The scaled number needs fewer or more decimals than the stored format has, so the digit
    // offset is taken off: 4 places with an offset of 3 leave 1.
    cells << (limits == 0.0
                  ? QString()
                  : formatNumber(limits * factor,
                                 DecimalFormatQuiet(DecimalPlacesOf(entry(
                                                        analysis.root.RootErrorLimitsFormat, i)) -
                                                    entry(analysis.root.RootUnitDigitOffset, i))) +
                        QLatin1Char(' ') + units);
    cells << (confidence == 0.0
                  ? QString()
                  : formatNumber(confidence, entry(analysis.root.RootConfidenceFormat, i)));
    cells << (u == 0.0
                  ? QString()
                  : formatNumber(u * factor, entry(analysis.root.RootStdUncertaintyFormat, i)) +
                        QLatin1Char(' ') + units);
    cells << types.value(i);
    cells << RootVariableDegreesOfFreedom(entry(analysis.root.RootDegreesOfFreedom, i), u);
    // Formatted first and tested afterwards, so a coefficient that rounds to zero in its own
    // format, such as 0.0004 with two decimals, leaves the cell empty instead of showing 0.00.
    const QString coefficient =
        formatNumber(entry(analysis.root.RootSensitivityCoefficient, i),
                     entry(analysis.root.RootSensitivityCoefficientFormat, i));
    cells << (TextNumber(coefficient) == 0.0 ? QString() : coefficient);
    QString component;
    if (u > 0.0) {
        // Only the size is shown: a coefficient of -2 with u = 0.5 gives a component of 1.
        const double c = std::fabs(entry(analysis.root.RootSensitivityCoefficient, i) * u);
        if (c != 0.0)
            component = formatNumber(c, ShortestFormat(c, 0.001)) + QLatin1Char(' ') +
                        analysis.records.SUParameter.NominalUnits;
    }
    cells << component;
    // The mean with its correction added. Unlike the limits and the uncertainty, a result of 0 is
    // still printed.
    cells << formatNumber(entry(analysis.root.RootMeanValue, i) +
                              entry(analysis.root.RootCorrectionFactor, i),
                          entry(analysis.root.RootMeanValueFormat, i)) +
                 QLatin1Char(' ') + entry(analysis.root.RootNominalUnits, i);
    return cells;
}

// Takes the texts over as the window holds them. The row's cells stand in the window's order, so
// 4, 3 and 2 are picked for limits, confidence and standard uncertainty, then 5 for the
// coefficient and 6 and 7 for the last two columns. Types, degrees of freedom and description are
// read from the analysis instead, so i must number the same variable in both.
QStringList windowCells(const Analysis& analysis, const Settings& settings, int i,
                        const UserWorksheetWindowView::Row& row, const QStringList& types) {
    const QString description = entry(analysis.notes.RootVariableDescriptions, i);
    QStringList cells;
    // A blank description falls back to the window's own name cell, even when the option asks for
    // descriptions.
    cells << tableCellText(!description.trimmed().isEmpty() && settings.UserDefinedNamesOption == 1
                               ? description
                               : row.cells[1]);
    cells << tableCellText(row.cells[4]) << tableCellText(row.cells[3])
          << tableCellText(row.cells[2]);
    cells << types.value(i);
    cells << RootVariableDegreesOfFreedom(entry(analysis.root.RootDegreesOfFreedom, i),
                                          entry(analysis.root.RootStdUncertainty, i));
    cells << (TextNumber(row.cells[5]) == 0.0 ? QString() : tableCellText(row.cells[5]));
    cells << tableCellText(row.cells[6]) << tableCellText(row.cells[7]);
    return cells;
}

// Holds the state of one report run. It keeps references to the document and the snapshot, so both
// must outlive it. pageNow_ is the page last looked at, and tablePage_ the page up to which
// headings are taken care of; a current page beyond it means that a continued heading is due.
// count_ is set in print before the table and is the upper end of the row loops.
class UserWorksheetReport {
public:
    UserWorksheetReport(ReportDocument& doc, const std::optional<UserWorksheetWindowView>& window,
                        int tablePage)
        : doc_(doc), window_(window), tablePage_(tablePage) {}
    bool print(const Analysis& analysis, Session& session, const Settings& settings);

private:
    bool landscape() const { return doc_.Orientation() == 1; }
    // The lowest position text may reach. The sections subtract from it the height they expect to
    // need and start a new page when the current position is already past the result.
    double bottom() const { return doc_.PageHeight() - doc_.MarginBottom(); }
    void table(const Analysis& analysis, Session& session, const Settings& settings);
    void summary(const Analysis& analysis, Session& session, const Settings& settings);
    void parameterEquation(const Analysis& analysis, Session& session, const Settings& settings);
    void coefficientEquations(const Analysis& analysis, Session& session, const Settings& settings);
    void comments(const Analysis& analysis, Session& session, const Settings& settings);

    ReportDocument& doc_;
    const std::optional<UserWorksheetWindowView>& window_;
    int tablePage_;
    int pageNow_ = 0;
    int count_ = 0;
};

// Runs the sections in a fixed order, each starting where the one before left the document. It
// returns false only for failures ahead of the table, and clears session.ErrorFlag on each of
// those paths. Exceptions are not handled here but pass to PrintUserWorksheetReport.
bool UserWorksheetReport::print(const Analysis& analysis, Session& session,
                                const Settings& settings) {
    session.CurrentReportName = QStringLiteral("User");
    ReportFrameOptions frame;
    frame.titleFontAlways = true;
    // The title and the date are written further down in this function, so the frame is told to
    // leave out its own.
    frame.titleBlock = false;
    frame.dateLine = false;
    if (!PrintReportFrame(analysis, session, settings, doc_,
                          QStringLiteral("Multivariate Uncertainty Analysis"), frame)) {
        MsgBox(QStringLiteral("Could not establish the font for the Report Title"), MsgButtons::OK,
               MsgIcon::Critical, QStringLiteral("Font Not Found"));
        session.ErrorFlag = false;
        return false;
    }
    SetReportFont(session, settings, doc_, 1);
    doc_.setLineSpacing(100);
    doc_.setCurrentY(doc_.MarginTop() * 1.05);
    doc_.Text(analysis.root.UserWorksheetLabels[1] + QStringLiteral(" Analysis\n"));
    if (!SetReportFont(session, settings, doc_, 5)) {
        session.ErrorFlag = false;
        return false;
    }
    doc_.setTextAlign(0);
    doc_.Text(formatDate(QDate::currentDate(), settings.DateFormatString) + QStringLiteral("\n\n"));

    // With a snapshot its rows are counted, otherwise the stored variables. Variables are numbered
    // from 1 to count_, so variable i is rows[i - 1] in the snapshot but entry i in the stored
    // lists.
    count_ = window_ ? int(window_->rows.size()) : analysis.root.RootVariableCount;
    if (!PrintParameterData(session, settings, doc_, 3, settings.ReportNomenclature[9],
                            analysis.records.SUParameter)) {
        session.ErrorFlag = false;
        return false;
    }
    table(analysis, session, settings);
    summary(analysis, session, settings);
    PrintSelectedParetoTable(analysis, session, settings, doc_, 12, Screen::UserErrorWorksheet,
                             kParetoMainSlot);
    if (session.ReportSectionSelected[13])
        parameterEquation(analysis, session, settings);
    if (session.ReportSectionSelected[14])
        coefficientEquations(analysis, session, settings);
    if (session.ReportSectionSelected[15])
        comments(analysis, session, settings);
    // Cleared whether or not the comments were selected, so the page breaks that follow do not
    // repeat the comments heading.
    session.RootCommentsContinued = 0;
    doc_.setLineSpacing(100);
    if (session.ReportSectionSelected[16]) {
        // With 1440 twips, one inch, or less left above the bottom margin, the list starts on a
        // new page. pageNow_ has to follow, since it is handed to the list.
        if (doc_.CurrentY() >= bottom() - 1440) {
            doc_.NewPage();
            pageNow_ = tablePage_ = doc_.CurrentPage();
        }
        PrintEquipmentList(analysis, session, settings, doc_, pageNow_);
    }
    if (session.ReportNotesSelected[12] && NotesHaveText(analysis.notes.UserWorksheetNotes)) {
        doc_.Text(QStringLiteral("\n"));
        // A new page when the position is at or below 1440 twips above the bottom margin.
        PrintReportNotes(session, settings, doc_, analysis.notes.UserWorksheetNotes,
                         int(bottom()) - 1440 - 1);
    }
    return true;
}

// Writes the first header itself and leaves later pages to ContinuedTable: checkPage runs ahead of
// each row, and the page it reports is copied to tablePage_ for the sections that come after.
// Variables that are not included are skipped but keep their number, so i still matches the types
// and the stored lists.
void UserWorksheetReport::table(const Analysis& analysis, Session& session,
                                const Settings& settings) {
    SetReportFont(session, settings, doc_, 2);
    doc_.Text(QStringLiteral("Root Variables Analysis Results:\n"));
    doc_.setTableBorder(0);
    // Inside the full report the narrow set is used, otherwise the wide one. The room is the page
    // width less both margins.
    const QString format =
        fittedFormat(session.UserWorksheetInFullReport ? kNarrow : kWide,
                     double(doc_.PageWidth()) - doc_.MarginLeft() - doc_.MarginRight());
    SetReportFont(session, settings, doc_, 6);
    doc_.setFontBold(true);
    doc_.Table(format + header(settings) + QLatin1Char(';'));
    const QStringList types =
        AssignUncertaintyTypes(analysis, session, count_, Screen::UserErrorWorksheet);
    ContinuedTable rows(doc_, format, header(settings),
                        QStringLiteral("Root Variables Analysis Results (cont.):\n"), tablePage_,
                        ContinuedTable::Kinds{6, 6, 8});
    for (int i = 1; i <= count_; ++i) {
        pageNow_ = doc_.CurrentPage();
        doc_.setLineSpacing(100);
        rows.checkPage(session, settings);
        tablePage_ = rows.lastPage();
        const bool included =
            window_ ? window_->rows[i - 1].included : entry(analysis.root.RootIncluded, i);
        if (!included)
            continue;
        const QStringList cells =
            window_ ? windowCells(analysis, settings, i, window_->rows[i - 1], types)
                    : tableCells(analysis, settings, i, types);
        SetReportFont(session, settings, doc_, 8);
        doc_.setLineSpacing(90);
        doc_.Table(format + cells.join(QLatin1Char('|')) + QLatin1Char(';'));
    }
}

// Lists the correlations that enter the total, then writes the value, uncertainty, degrees of
// freedom and category. With a snapshot the first three are the window's own texts; without one
// they are formatted from the stored analysis.
void UserWorksheetReport::summary(const Analysis& analysis, Session& session,
                                  const Settings& settings) {
    doc_.setLineSpacing(100);
    doc_.Text(QStringLiteral("\n"));
    // The total holds the correlated root variables' terms too.
    QList<CorrelatedPair> pairs;
    const RootVariableTables& root = analysis.root;
    // A variable adds to the total only when it is included and its uncertainty is not 0. A pair
    // is listed only when this holds for both of its variables.
    const auto inTotal = [&](int i) {
        const bool included =
            window_ ? window_->rows[i - 1].included : entry(root.RootIncluded, i) != 0;
        return included && entry(root.RootStdUncertainty, i) != 0.0;
    };
    for (int i = 1; i <= count_; ++i) {
        // j starts after i, so each pair is looked at once and read under (i, j) with i < j: three
        // variables give (1, 2), (1, 3) and (2, 3).
        for (int j = i + 1; j <= count_; ++j) {
            if (!inTotal(i) || !inTotal(j) || !root.UserCorrelation.contains(i, j))
                continue;
            if (const double rho = root.UserCorrelation.at(i, j); rho != 0.0)
                pairs.append(
                    {entry(root.RootVariableNames, i), entry(root.RootVariableNames, j), rho});
        }
    }
    if (!pairs.isEmpty()) {
        doc_.Text(QStringLiteral("\n"));
        PrintCorrelationCoefficients(session, settings, doc_, pairs);
    }
    SetReportFont(session, settings, doc_, 2);
    doc_.Text(QStringLiteral("\nAnalysis Summary:\n"));
    SetReportFont(session, settings, doc_, 5);
    QString value, uncertainty, dof;
    if (window_) {
        value = withUnits(window_->computedValue, window_->nominalUnits);
        uncertainty = withUnits(window_->errorSigma, window_->errorUnits);
        // The window may show infinity as a sign; the report prints the word for it, as the branch
        // for stored values does.
        dof = isInfinitySignText(window_->degreesOfFreedom) ? infinityWord(InfinityWord::Lower)
                                                            : window_->degreesOfFreedom;
    } else {
        // The report works with a local factor: a 0 stored stays 0.
        const double f = analysis.records.SUParameter.ToleranceUnitFactor != 0.0
                             ? analysis.records.SUParameter.ToleranceUnitFactor
                             : 1.0;
        value = withUnits(
            formatNumber(analysis.root.UserComputedValue, analysis.root.UserComputedValueFormat),
            analysis.records.SUParameter.NominalUnits);
        // Scaled like the limits in the table, with the decimals reduced to match: 0.01234 with a
        // factor of 1000 becomes 12.34, and with UnitsDigits 3 a format of five places is passed
        // on as one of two.
        uncertainty = withUnits(
            formatNumber(
                analysis.root.UserCombinedUncertainty * f,
                UncertaintyFormat(analysis.root.UserCombinedUncertainty * f,
                                  DecimalFormatQuiet(
                                      DecimalPlacesOf(analysis.root.UserCombinedUncertaintyFormat) -
                                      int(analysis.records.SUParameter.UnitsDigits)))),
            analysis.records.SUParameter.OffsetUnits);
        // As the worksheet shows them: the infinity word only with an uncertainty.
        if (isFiniteDegreesOfFreedom(analysis.root.UserDegreesOfFreedom))
            dof = formatNumber(analysis.root.UserDegreesOfFreedom, QStringLiteral("#,##0"));
        else if (analysis.root.UserCombinedUncertainty > 0.0)
            dof = infinityWord(InfinityWord::Lower);
    }
    // The returned list is not used. The call has to stay ahead of the text below, which reads the
    // category from the session that is passed here.
    AssignUncertaintyTypes(analysis, session, 10, Screen::MainScreen);
    doc_.Text(QStringLiteral("Computed Parameter Value:   ") + value +
              QStringLiteral("\nEstimated Uncertainty:   ") + uncertainty +
              QStringLiteral("\nDistribution:  ") +
              ErrorSourceDistributionName(analysis, session, QStringLiteral("Multivariate")) +
              QStringLiteral("\nDegrees of Freedom:   ") + dof +
              QStringLiteral("\nAnalysis Category:  Type ") + session.ComponentUncertaintyType[11] +
              QLatin1Char('\n'));
}

void UserWorksheetReport::parameterEquation(const Analysis& analysis, Session& session,
                                            const Settings& settings) {
    const QString stored = analysis.root.UserParameterEquation.trimmed();
    if (stored.isEmpty())
        return;
    // The number of characters reckoned to a line, for the height estimate only; the text itself
    // is not broken by it.
    const double n = landscape() ? 125 : 82;
    // The estimate is 175 twips a line plus 1, with 2160 more in reserve. In portrait 410
    // characters give 410 * 175 / 82 + 1 = 876, so a new page starts when less than 3036 is left.
    // The length includes the markup of a rich text, which makes the estimate larger than the
    // visible text needs.
    if (doc_.CurrentY() > bottom() - (stored.size() * 175 / n + 1) - 2160)
        doc_.NewPage();
    else
        doc_.Text(QStringLiteral("\n"));
    SetReportFont(session, settings, doc_, 2);
    doc_.Text(QStringLiteral("Parameter Value Equation:\n"));
    SetReportFont(session, settings, doc_, 5);
    printRich(session, doc_, stored);
}

// Prints the equations that have at least three characters of plain text. The first of them is
// looked up beforehand, because it decides whether the section appears at all and how much room
// the heading needs to stay together with it.
void UserWorksheetReport::coefficientEquations(const Analysis& analysis, Session& session,
                                               const Settings& settings) {
    QString first;
    for (int i = 1; i <= count_ && first.isEmpty(); ++i) {
        const QString s = plainTrimmed(entry(analysis.root.RootCoefficientEquations, i));
        if (s.size() >= 3)
            first = s;
    }
    if (first.isEmpty())
        return;
    const double n = landscape() ? 131 : 89;
    SetReportFont(session, settings, doc_, 2);
    // Here 2160 is kept in reserve, as the heading comes first; the equations in the loop below
    // keep 1440.
    if (doc_.CurrentY() >= bottom() - (first.size() * 175 / n + 1) - 2160) {
        doc_.NewPage();
        pageNow_ = tablePage_ = doc_.CurrentPage();
    }
    SetReportFont(session, settings, doc_, 2);
    doc_.Text(QStringLiteral("Sensitivity Coefficient Equations:\n\n"));
    const QString continued = QStringLiteral("Sensitivity Coefficient Equations (cont.):\n\n");
    for (int i = 1; i <= count_; ++i) {
        pageNow_ = doc_.CurrentPage();
        // The equation before may have run over to a new page by itself. tablePage_ then catches
        // up, so the continued heading is printed once for that page. For the first variable the
        // main heading has just been written, and no other is needed.
        if (pageNow_ > tablePage_) {
            tablePage_ = pageNow_;
            SetReportFont(session, settings, doc_, 2);
            if (i > 1)
                doc_.Text(continued);
        }
        const QString stored = entry(analysis.root.RootCoefficientEquations, i);
        const QString s = plainTrimmed(stored);
        // One or two characters are no equation.
        if (s.size() <= 2)
            continue;
        if (doc_.CurrentY() >= bottom() - (s.size() * 175 / n + 1) - 1440) {
            doc_.NewPage();
            // Both page numbers move with the new page; otherwise the check at the top of the loop
            // would take it for an overrun and print the continued heading again.
            pageNow_ = tablePage_ = doc_.CurrentPage();
            SetReportFont(session, settings, doc_, 2);
            doc_.Text(QStringLiteral("\n"));
            if (i > 1)
                doc_.Text(QStringLiteral("\n") + continued);
        }
        SetReportFont(session, settings, doc_, 3);
        doc_.Text(QStringLiteral("Coefficient Equation for ") +
                  entry(analysis.root.RootVariableNames, i) + QLatin1Char('\n'));
        SetReportFont(session, settings, doc_, 5);
        printRich(session, doc_, stored);
    }
}

// Writes a three-column table of the variables that have a comment. While it runs,
// session.RootCommentsContinued is -1 so that a page break repeats the heading and header row, and
// it must be back at 0 before anything else is printed.
void UserWorksheetReport::comments(const Analysis& analysis, Session& session,
                                   const Settings& settings) {
    QString first;
    for (int i = 1; i <= count_ && first.isEmpty(); ++i)
        first = entry(analysis.root.RootVariableComments, i).trimmed();
    const double n = landscape() ? 82 : 40;
    // The height of the first comment, at 175 twips a line. In portrait 100 characters give
    // (floor(100 / 40) + 1) * 175 = 525; an empty comment still counts as one line.
    const double h = (std::floor(first.size() / n) + 1) * 175;
    QString heading = QStringLiteral("\nRoot Variables Comments:\n");
    if (doc_.CurrentY() >= bottom() - h - 1440) {
        doc_.NewPage();
        pageNow_ = tablePage_ = doc_.CurrentPage();
        // The position is set directly below the top margin, so the heading for this case goes
        // without its leading line feed.
        doc_.setCurrentY(doc_.MarginTop() * 1.05);
        heading = QStringLiteral("Root Variables Comments:\n");
    }
    doc_.setLineSpacing(100);
    SetReportFont(session, settings, doc_, 2);
    doc_.Text(heading);
    doc_.setTableBorder(0);
    SetReportFont(session, settings, doc_, 4);
    const QString format = landscape() ? kCommentsLandscape : kCommentsPortrait;
    doc_.Table(format + QStringLiteral("Error Source|Variable|Comment;"));
    // From here a new page repeats the heading and the header row.
    session.RootCommentsContinued = -1;
    // Runs over the stored variables, not count_, because descriptions, names and comments are all
    // read from the stored analysis even when a window snapshot is in use.
    for (int i = 1; i <= analysis.root.RootVariableCount; ++i) {
        SetReportFont(session, settings, doc_, 5);
        const QString comment = entry(analysis.root.RootVariableComments, i);
        if (!comment.trimmed().isEmpty())
            doc_.Table(format + tableCellText(entry(analysis.notes.RootVariableDescriptions, i)) +
                       QLatin1Char('|') + tableCellText(entry(analysis.root.RootVariableNames, i)) +
                       QLatin1Char('|') + tableCellText(comment.trimmed()) + QLatin1Char(';'));
        pageNow_ = doc_.CurrentPage();
    }
    // The table is complete; a page break in the equipment list or the notes must not bring the
    // comments heading back.
    session.RootCommentsContinued = 0;
}

}  // namespace

void setUserWorksheetViewProvider(std::function<UserWorksheetWindowView()> provider) {
    // Replaces any earlier provider. Passing an empty function switches the snapshot off, since
    // CurrentUserWorksheetView tests for that.
    viewProvider() = std::move(provider);
}

std::optional<UserWorksheetWindowView> CurrentUserWorksheetView(const Session& session) {
    // Both tests are needed: the form can be closed while a provider is still set, and calling an
    // empty std::function would throw std::bad_function_call.
    if (session.UserFormsOpen[0] == 0 || !viewProvider())
        return std::nullopt;
    // The provider is called anew each time, so the result shows the window as of this call and
    // does not follow later edits.
    return viewProvider()();
}

bool PrintUserWorksheetReport(const Analysis& analysis, Session& session, const Settings& settings,
                              ReportDocument& doc,
                              const std::optional<UserWorksheetWindowView>& window, int tablePage) {
    // A failure part way is told and ends the report: a report cut short
    // must not be shown or printed as if it were whole.
    try {
        // Lives only for this call, which keeps its references to doc and window valid throughout.
        UserWorksheetReport report(doc, window, tablePage);
        return report.print(analysis, session, settings);
    } catch (const std::exception& e) {
        // An exception can leave the comments table half way with the continuation flag still set.
        // Without this the next report's page breaks would repeat a heading that is not theirs.
        session.RootCommentsContinued = 0;
        session.ErrorFlag = false;
        MsgBox(QStringLiteral("The multivariate analysis report could not be finished (%1). "
                              "Nothing of it is printed.")
                   .arg(QString::fromLocal8Bit(e.what())),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Report Not Finished"));
        // Pages written before the failure are still in the document, so the caller has to go by
        // the result and not by whether the document has content.
        return false;
    }
}
