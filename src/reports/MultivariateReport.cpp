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

const QString kNarrow = QStringLiteral("<1260|>1260|>900|>1260|^1000|^900|>1080|>1260|>1260;");
const QString kWide = QStringLiteral("<1680|>1740|>1260|>1740|^1000|^1260|>1440|>1640|>1740;");
const QString kCommentsPortrait = QStringLiteral("<3000|<1440|<5460;");
const QString kCommentsLandscape = QStringLiteral("<3000|<1440|<9060;");

std::function<UserWorksheetWindowView()>& viewProvider() {
    static std::function<UserWorksheetWindowView()> provider;
    return provider;
}

// The tables may hold fewer rows than the grid: a missing entry reads empty.
template <class T>
T entry(const QList<T>& list, int i) {
    return list.value(i);
}

QString header() {
    return QStringLiteral("\n") +
           (UserDefinedNamesOption != 0 ? QStringLiteral("Variable Description")
                                        : QStringLiteral("Variable Name")) +
           QStringLiteral(
               "|\u00B1 Error\nLimits|% Con-\nfidence|Standard\nUncertainty|Analysis\n"
               "Type|Deg.\nFreedom|Sensitivity\nCoefficient|Component\nUncertainty|"
               "Adjusted\nMean");
}

QString withUnits(const QString& value, const QString& units) {
    return value.trimmed().isEmpty() ? QString() : value + QLatin1Char(' ') + units;
}

// The plain text of a stored rich text, trimmed.
QString plainTrimmed(const QString& stored) {
    return rtfToPlainText(stored).trimmed();
}

// An equation or notes as the step prints them: plain text while the
// preview window renders for an export, otherwise as stored.
void printRich(ReportDocument& doc, const QString& stored) {
    if (PreviewRendering || !isRtfText(stored))
        doc.Text(rtfToPlainText(stored).trimmed() + QLatin1Char('\n'));
    else
        doc.Text(stored.trimmed());
}

QStringList tableCells(int i, const QStringList& types) {
    const double factor =
        entry(RootOffsetUnitFactor, i) != 0.0 ? entry(RootOffsetUnitFactor, i) : 1.0;
    const double limits = entry(RootErrorLimits, i);
    const double confidence = entry(RootConfidence, i);
    const double u = entry(RootStdUncertainty, i);
    const QString units = entry(RootOffsetUnits, i);
    QStringList cells;
    cells << tableCellText(UserDefinedNamesOption != 0 ? entry(RootVariableDescriptions, i)
                                                       : entry(RootVariableNames, i));
    cells << (limits == 0.0 ? QString()
                            : formatNumber(limits * factor,
                                           DecimalFormatQuiet(
                                               DecimalPlacesOf(entry(RootErrorLimitsFormat, i)) -
                                               entry(RootUnitDigitOffset, i))) +
                                  QLatin1Char(' ') + units);
    cells << (confidence == 0.0 ? QString()
                                : formatNumber(confidence, entry(RootConfidenceFormat, i)));
    cells << (u == 0.0 ? QString()
                       : formatNumber(u * factor, entry(RootStdUncertaintyFormat, i)) +
                             QLatin1Char(' ') + units);
    cells << types.value(i);
    cells << RootVariableDegreesOfFreedom(entry(RootDegreesOfFreedom, i), u);
    const QString coefficient = formatNumber(entry(RootSensitivityCoefficient, i),
                                             entry(RootSensitivityCoefficientFormat, i));
    cells << (TextNumber(coefficient) == 0.0 ? QString() : coefficient);
    QString component;
    if (u > 0.0) {
        const double c = std::fabs(entry(RootSensitivityCoefficient, i) * u);
        if (c != 0.0)
            component = formatNumber(c, ShortestFormat(c, 0.001)) + QLatin1Char(' ') +
                        SUParameter.NominalUnits;
    }
    cells << component;
    cells << formatNumber(entry(RootMeanValue, i) + entry(RootCorrectionFactor, i),
                          entry(RootMeanValueFormat, i)) +
                 QLatin1Char(' ') + entry(RootNominalUnits, i);
    return cells;
}

QStringList windowCells(int i, const UserWorksheetWindowView::Row& row, const QStringList& types) {
    const QString description = entry(RootVariableDescriptions, i);
    QStringList cells;
    cells << tableCellText(!description.trimmed().isEmpty() && UserDefinedNamesOption == 1
                               ? description
                               : row.cells[1]);
    cells << tableCellText(row.cells[4]) << tableCellText(row.cells[3])
          << tableCellText(row.cells[2]);
    cells << types.value(i);
    cells << RootVariableDegreesOfFreedom(entry(RootDegreesOfFreedom, i),
                                          entry(RootStdUncertainty, i));
    cells << (TextNumber(row.cells[5]) == 0.0 ? QString() : tableCellText(row.cells[5]));
    cells << tableCellText(row.cells[6]) << tableCellText(row.cells[7]);
    return cells;
}

class UserWorksheetReport {
public:
    UserWorksheetReport(ReportDocument& doc, const std::optional<UserWorksheetWindowView>& window,
                        int tablePage)
        : doc_(doc), window_(window), tablePage_(tablePage) {}
    bool print();

private:
    bool landscape() const { return doc_.Orientation() == 1; }
    double bottom() const { return doc_.PageHeight() - doc_.MarginBottom(); }
    void table();
    void summary();
    void parameterEquation();
    void coefficientEquations();
    void comments();

    ReportDocument& doc_;
    const std::optional<UserWorksheetWindowView>& window_;
    int tablePage_;
    int pageNow_ = 0;
    int count_ = 0;
};

bool UserWorksheetReport::print() {
    CurrentReportName = QStringLiteral("User");
    ReportFrameOptions frame;
    frame.titleFontAlways = true;
    frame.titleBlock = false;
    frame.dateLine = false;
    if (!PrintReportFrame(doc_, QStringLiteral("Multivariate Uncertainty Analysis"), frame)) {
        MsgBox(QStringLiteral("Could not establish the font for the Report Title"), MsgButtons::OK,
               MsgIcon::Critical, QStringLiteral("Font Not Found"));
        ErrorFlag = false;
        return false;
    }
    SetReportFont(doc_, 1);
    doc_.setLineSpacing(100);
    doc_.setCurrentY(doc_.MarginTop() * 1.05);
    doc_.Text(UserWorksheetLabels[1] + QStringLiteral(" Analysis\n"));
    if (!SetReportFont(doc_, 5)) {
        ErrorFlag = false;
        return false;
    }
    doc_.setTextAlign(0);
    doc_.Text(formatDate(QDate::currentDate(), DateFormatString) + QStringLiteral("\n\n"));

    count_ = window_ ? int(window_->rows.size()) : RootVariableCount;
    if (!PrintParameterData(doc_, 3, ReportNomenclature[9], SUParameter)) {
        ErrorFlag = false;
        return false;
    }
    table();
    summary();
    if (ReportParetoSelected[12]) {
        doc_.Text(QStringLiteral("\n"));
        PrintParetoTable(doc_, Screen::UserErrorWorksheet);
    }
    if (ReportSectionSelected[13])
        parameterEquation();
    if (ReportSectionSelected[14])
        coefficientEquations();
    if (ReportSectionSelected[15])
        comments();
    RootCommentsContinued = 0;
    doc_.setLineSpacing(100);
    if (ReportSectionSelected[16]) {
        if (doc_.CurrentY() >= bottom() - 1440) {
            doc_.NewPage();
            pageNow_ = tablePage_ = doc_.CurrentPage();
        }
        PrintEquipmentList(doc_, pageNow_);
    }
    if (ReportNotesSelected[12] && NotesHaveText(UserWorksheetNotes)) {
        doc_.Text(QStringLiteral("\n"));
        // A new page when the position is at or below 1440 twips above the bottom margin.
        PrintReportNotes(doc_, UserWorksheetNotes, int(bottom()) - 1440 - 1);
    }
    return true;
}

void UserWorksheetReport::table() {
    SetReportFont(doc_, 2);
    doc_.Text(QStringLiteral("Root Variables Analysis Results:\n"));
    doc_.setTableBorder(0);
    const QString format = UserWorksheetInFullReport ? kNarrow : kWide;
    SetReportFont(doc_, 6);
    doc_.setFontBold(true);
    doc_.Table(format + header() + QLatin1Char(';'));
    const QStringList types =
        AssignUncertaintyTypes(gAnalysis, gSession, count_, Screen::UserErrorWorksheet);
    ContinuedTable rows(doc_, format, header(),
                        QStringLiteral("Root Variables Analysis Results (cont.):\n"), tablePage_,
                        ContinuedTable::Kinds{6, 6, 8});
    for (int i = 1; i <= count_; ++i) {
        pageNow_ = doc_.CurrentPage();
        doc_.setLineSpacing(100);
        rows.checkPage();
        tablePage_ = rows.lastPage();
        const bool included = window_ ? window_->rows[i - 1].included : entry(RootIncluded, i);
        if (!included)
            continue;
        const QStringList cells =
            window_ ? windowCells(i, window_->rows[i - 1], types) : tableCells(i, types);
        SetReportFont(doc_, 8);
        doc_.setLineSpacing(90);
        doc_.Table(format + cells.join(QLatin1Char('|')) + QLatin1Char(';'));
    }
}

void UserWorksheetReport::summary() {
    doc_.setLineSpacing(100);
    doc_.Text(QStringLiteral("\n"));
    SetReportFont(doc_, 2);
    doc_.Text(QStringLiteral("\nAnalysis Summary:\n"));
    SetReportFont(doc_, 5);
    QString value, uncertainty, dof;
    if (window_) {
        value = withUnits(window_->computedValue, window_->nominalUnits);
        uncertainty = withUnits(window_->errorSigma, window_->errorUnits);
        dof = isInfinitySignText(window_->degreesOfFreedom) ? infinityWord(InfinityWord::Lower)
                                                            : window_->degreesOfFreedom;
    } else {
        // The report works with a local factor: a 0 stored stays 0.
        const double f =
            SUParameter.ToleranceUnitFactor != 0.0 ? SUParameter.ToleranceUnitFactor : 1.0;
        value = withUnits(formatNumber(UserComputedValue, UserComputedValueFormat),
                          SUParameter.NominalUnits);
        uncertainty = withUnits(
            formatNumber(UserCombinedUncertainty * f,
                         DecimalFormatQuiet(DecimalPlacesOf(UserCombinedUncertaintyFormat) -
                                            int(SUParameter.UnitsDigits))),
            SUParameter.OffsetUnits);
        // As the worksheet shows them: the infinity word only with an uncertainty.
        if (isFiniteDegreesOfFreedom(UserDegreesOfFreedom))
            dof = formatNumber(UserDegreesOfFreedom, QStringLiteral("#,##0"));
        else if (UserCombinedUncertainty > 0.0)
            dof = infinityWord(InfinityWord::Lower);
    }
    AssignUncertaintyTypes(gAnalysis, gSession, 10, Screen::MainScreen);
    doc_.Text(QStringLiteral("Computed Parameter Value:   ") + value +
              QStringLiteral("\nEstimated Uncertainty:   ") + uncertainty +
              QStringLiteral("\nDistribution:  ") +
              ErrorSourceDistributionName(gAnalysis, gSession, QStringLiteral("Multivariate")) +
              QStringLiteral("\nDegrees of Freedom:   ") + dof +
              QStringLiteral("\nAnalysis Category:  Type ") + ComponentUncertaintyType[11] +
              QLatin1Char('\n'));
}

void UserWorksheetReport::parameterEquation() {
    const QString stored = UserParameterEquation.trimmed();
    if (stored.isEmpty())
        return;
    const double n = landscape() ? 125 : 82;
    if (doc_.CurrentY() > bottom() - (stored.size() * 175 / n + 1) - 2160)
        doc_.NewPage();
    else
        doc_.Text(QStringLiteral("\n"));
    SetReportFont(doc_, 2);
    doc_.Text(QStringLiteral("Parameter Value Equation:\n"));
    SetReportFont(doc_, 5);
    printRich(doc_, stored);
}

void UserWorksheetReport::coefficientEquations() {
    QString first;
    for (int i = 1; i <= count_ && first.isEmpty(); ++i) {
        const QString s = plainTrimmed(entry(RootCoefficientEquations, i));
        if (s.size() >= 3)
            first = s;
    }
    if (first.isEmpty())
        return;
    const double n = landscape() ? 131 : 89;
    SetReportFont(doc_, 2);
    if (doc_.CurrentY() >= bottom() - (first.size() * 175 / n + 1) - 2160) {
        doc_.NewPage();
        pageNow_ = tablePage_ = doc_.CurrentPage();
    }
    SetReportFont(doc_, 2);
    doc_.Text(QStringLiteral("Sensitivity Coefficient Equations:\n\n"));
    const QString continued = QStringLiteral("Sensitivity Coefficient Equations (cont.):\n\n");
    for (int i = 1; i <= count_; ++i) {
        pageNow_ = doc_.CurrentPage();
        if (pageNow_ > tablePage_) {
            tablePage_ = pageNow_;
            SetReportFont(doc_, 2);
            if (i > 1)
                doc_.Text(continued);
        }
        const QString stored = entry(RootCoefficientEquations, i);
        const QString s = plainTrimmed(stored);
        // One or two characters are no equation.
        if (s.size() <= 2)
            continue;
        if (doc_.CurrentY() >= bottom() - (s.size() * 175 / n + 1) - 1440) {
            doc_.NewPage();
            pageNow_ = tablePage_ = doc_.CurrentPage();
            SetReportFont(doc_, 2);
            doc_.Text(QStringLiteral("\n"));
            if (i > 1)
                doc_.Text(QStringLiteral("\n") + continued);
        }
        SetReportFont(doc_, 3);
        doc_.Text(QStringLiteral("Coefficient Equation for ") + entry(RootVariableNames, i) +
                  QLatin1Char('\n'));
        SetReportFont(doc_, 5);
        printRich(doc_, stored);
    }
}

void UserWorksheetReport::comments() {
    QString first;
    for (int i = 1; i <= count_ && first.isEmpty(); ++i)
        first = entry(RootVariableComments, i).trimmed();
    const double n = landscape() ? 82 : 40;
    const double h = (std::floor(first.size() / n) + 1) * 175;
    QString heading = QStringLiteral("\nRoot Variables Comments:\n");
    if (doc_.CurrentY() >= bottom() - h - 1440) {
        doc_.NewPage();
        pageNow_ = tablePage_ = doc_.CurrentPage();
        doc_.setCurrentY(doc_.MarginTop() * 1.05);
        heading = QStringLiteral("Root Variables Comments:\n");
    }
    doc_.setLineSpacing(100);
    SetReportFont(doc_, 2);
    doc_.Text(heading);
    doc_.setTableBorder(0);
    SetReportFont(doc_, 4);
    const QString format = landscape() ? kCommentsLandscape : kCommentsPortrait;
    doc_.Table(format + QStringLiteral("Error Source|Variable|Comment;"));
    // From here a new page repeats the heading and the header row.
    RootCommentsContinued = -1;
    for (int i = 1; i <= RootVariableCount; ++i) {
        SetReportFont(doc_, 5);
        const QString comment = entry(RootVariableComments, i);
        if (!comment.trimmed().isEmpty())
            doc_.Table(format + tableCellText(entry(RootVariableDescriptions, i)) +
                       QLatin1Char('|') + tableCellText(entry(RootVariableNames, i)) +
                       QLatin1Char('|') + tableCellText(comment.trimmed()) + QLatin1Char(';'));
        pageNow_ = doc_.CurrentPage();
    }
    RootCommentsContinued = 0;
}

}  // namespace

void setUserWorksheetViewProvider(std::function<UserWorksheetWindowView()> provider) {
    viewProvider() = std::move(provider);
}

std::optional<UserWorksheetWindowView> CurrentUserWorksheetView() {
    if (UserFormsOpen[0] == 0 || !viewProvider())
        return std::nullopt;
    return viewProvider()();
}

bool PrintUserWorksheetReport(ReportDocument& doc,
                              const std::optional<UserWorksheetWindowView>& window, int tablePage) {
    // A failure part way is told and ends the report: a report cut short
    // must not be shown or printed as if it were whole.
    try {
        UserWorksheetReport report(doc, window, tablePage);
        return report.print();
    } catch (const std::exception& e) {
        RootCommentsContinued = 0;
        ErrorFlag = false;
        MsgBox(QStringLiteral("The multivariate analysis report could not be finished (%1). "
                              "Nothing of it is printed.")
                   .arg(QString::fromLocal8Bit(e.what())),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Report Not Finished"));
        return false;
    }
}
