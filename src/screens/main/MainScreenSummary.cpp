// The summary report of the main screen and its info buttons.
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/MainScreenLogic.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/AnalysisReport.h"
#include "reports/PrintPreviewWindow.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenCommands.h"
#include "screens/main/UserLabelForm.h"
#include "ui/HelpTopics.h"

namespace {

// Builds a short report from a reduced set of sections, shows or prints it, and gathers the texts
// on the screen into a summary record. PrintSummaryReport borrows the session's report flags for
// one run: a guard holds the user's selection and gives it back on every way out, after the
// preview or print call has returned. ErrorFlag and ReportProduced carry the outcome to whoever
// called. shownSummary reads displayed texts for the most part, so its record matches the screen's
// formatting rather than raw numbers.
const QString kSummaryTitle = QStringLiteral("Uncertainty Analysis Report");
constexpr int kGrowthHelpContext = 582;
constexpr int kMeanOptionsHelpContext = 599;

// Puts the report options' own selection back however the summary ends.
class SectionFlagsGuard {
public:
    // Takes the flags as they stand now, so the guard must be made before the first flag is
    // changed. It holds the session by reference and must not outlive it.
    explicit SectionFlagsGuard(Session& session)
        : session_(session), saved_(session.ReportSectionSelected) {}
    ~SectionFlagsGuard() {
        // Covers everything PrintSummaryReport switches, which is section 1 and sections 3 to 21;
        // numbering starts at 1.
        for (int i = 1; i <= 21; ++i)
            session_.ReportSectionSelected[i] = saved_[i];
        session_.AnalysisReportHeader = false;
    }

private:
    Session& session_;
    ReportSectionFlags saved_;
};

}  // namespace

void Velmoran::PrintSummaryReport(bool preview) {
    session_.ErrorFlag = false;
    // Kept because the build runs with ReportProduced already true; a failed build or a cancelled
    // print puts this value back, so an earlier report still counts.
    const bool producedBefore = session_.ReportProduced;
    bool printed = true;
    {
        ui().setHourglass(true);
        session_.ReportKind = QStringLiteral("Analysis");
        SectionFlagsGuard guard(session_);
        session_.ReportSectionSelected[1] = true;
        // Section 2 is skipped and keeps the user's choice. With 1 off, 2 on and 5 on, the summary
        // runs with 1 and 2 on and 5 off, and the guard later brings back 1 off and 5 on.
        for (int i = 3; i <= 21; ++i)
            session_.ReportSectionSelected[i] = false;
        session_.ReportProduced = true;
        session_.AnalysisReportHeader = true;
        ReportDocument document;
        StartReportDocument(session_, settings_, document);
        // A build that fails has told the user why; nothing of it is shown.
        if (!BuildAnalysisReport(analysis_, session_, settings_, document)) {
            // This return bypasses the normal hourglass reset below, so it needs its own; the
            // guard still restores the flags as the scope ends.
            ui().setHourglass(false);
            session_.ErrorFlag = true;
            session_.ReportProduced = producedBefore;
            return;
        }
        document.EndDoc();
        ui().processEvents();
        ui().setHourglass(false);
        // A computation inside the report may leave the flag set; from here
        // on it says whether the report came out.
        session_.ErrorFlag = false;
        // The flags are the summary's while the preview window shows it.
        if (preview)
            previewReport(analysis_, session_, settings_, document, this, kSummaryTitle);
        else
            printed = printReport(document, this, kSummaryTitle);
    }
    // Only the print branch can clear printed; after a preview it is still true and ReportProduced
    // stays set.
    if (!printed) {
        // Cancelled (or the printer failed): nothing counts as printed.
        session_.ErrorFlag = true;
        session_.ReportProduced = producedBefore;
    }
    ui().processEvents();
}

void Velmoran::btnInfo_Click(int index) {
    if (index == 0)
        ShowHelpTopic(kGrowthHelpContext);
    else if (index == 1)
        ShowHelpTopic(kMeanOptionsHelpContext);
}

AnalysisSummaryRecord Velmoran::shownSummary(const Analysis& analysis) const {
    // What the screen's panels show, by the controls' names.
    const auto shown = [this](const QString& name) {
        // A control that is not found gives an empty text, so its field stays blank.
        const auto* label = findChild<const QLabel*>(name);
        return label ? label->text() : QString();
    };
    AnalysisSummaryRecord s;
    s.Manufacturer = shown(QStringLiteral("pnl_Manufacturer"));
    s.Model = shown(QStringLiteral("pnl_Model"));
    // Model "X" with option " 5 " becomes "X Opt 5"; an option of blanks adds nothing.
    const QString option = shown(QStringLiteral("pnl_Option")).trimmed();
    if (!option.isEmpty())
        s.Model += QStringLiteral(" Opt ") + option;
    s.ParameterName = shown(QStringLiteral("ParameterNameBox"));
    s.Qualifier1 = shown(QStringLiteral("pnl_Qualifier(0)"));
    s.Qualifier2 = shown(QStringLiteral("pnl_Qualifier(1)"));
    // The area, like the offset units below, comes from the stored analysis and not from a panel.
    s.MeasurementArea = analysis.records.MeasurementArea;
    s.NominalUnits = shown(QStringLiteral("SUNominalUnitsBox"));
    s.OffsetUnits = analysis.records.SUParameter.OffsetUnits;
    s.NominalValue = shown(QStringLiteral("SUNominalBox"));
    s.MeanValue = shown(QStringLiteral("ComputedMeanBox"));
    const int total = MainGrid::TotalRow;
    s.UncertaintyType = table().grid()->cellText(total, MainGrid::TypeColumn);
    s.StdUncertainty = table().grid()->cellText(total, MainGrid::StdUncertaintyColumn);
    s.ConfidenceLevel = table().grid()->cellText(total, MainGrid::ConfidenceColumn);
    s.ErrorLimits = table().grid()->cellText(total, MainGrid::LimitsColumn);
    s.DegreesOfFreedom = table().grid()->cellText(total, MainGrid::DegreesOfFreedomColumn);
    return s;
}

// The leading :: is needed, because inside the class this member's name hides the free function it
// calls.
void Velmoran::receiveParameterTemplate(const StateGroups& groups, int parameter, bool loadFailed) {
    ::receiveParameterTemplate(groups, table(), parameter, loadFailed);
}
