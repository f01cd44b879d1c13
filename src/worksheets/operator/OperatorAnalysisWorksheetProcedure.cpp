// The operator bias worksheet's guidance and printing: the step column with
// its marks and commands, the information buttons, the procedure text with
// its links, the Print menu and the printed procedure.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "reports/OperatorBiasReport.h"
#include "reports/PrintPreviewWindow.h"
#include "tools/OptionsDialog.h"
#include "ui/HelpTopics.h"
#include "ui/ProcedureStepColumn.h"
#include "worksheets/operator/OperatorAnalysisWorksheet.h"
#include "worksheets/operator/OperatorProcedure.h"

namespace {

const QString kProcedureHeader = QStringLiteral("Operator Bias Uncertainty Worksheet||");
// The report's entries in the section arrays.
constexpr std::size_t kOperatorSection = 9;

// The operator bias report of what the window shows.
ReportBuilding::ReportWriter operatorReportWriter(const OperatorReportView& view) {
    // The lambda holds the view by reference, so the view must outlive the writer. Both callers
    // keep it in a local variable until the report call has returned.
    return [&view](Analysis& a, Session& s, Settings& settings, ReportDocument& d) {
        return PrintOperatorReport(a, s, settings, d, view);
    };
}

}  // namespace

// ---- the step column ----

void OperatorAnalysisWorksheet::RefreshStepCheckMarks() {
    OperatorStepEntries e;
    for (std::size_t c = 0; c < 2; ++c) {
        const OperatorColumnBoxes& b = m_.box[c];
        e.fixed[c] = b.fixed;
        e.pctResolution[c] = b.pctResolution;
        e.uncertainty[c] = b.uncertainty;
        e.confidence[c] = b.confidence;
        e.coverageFactor[c] = b.coverageFactor;
        e.degFreedom[c] = b.degFreedom;
        // OperatorSourceIncluded is read from entry 1 on, while the step entries count the columns
        // from 0: column 0 takes entry 1, column 1 takes entry 2.
        e.included[c] = p_.worksheet.OperatorSourceIncluded[c + 1] != 0;
    }
    e.correlation = p_.worksheet.OperatorCorrelation;
    const OperatorStepMarks m = OperatorStepMarksOf(e);
    for (int i = 0; i < kOperatorStepCount; ++i)
        stepColumn->setState(i, m.state[std::size_t(i)]);
    // Only steps 6 and 7 change their enabled state here, because they combine the two columns.
    // Steps 0 to 5 get a mark and nothing else.
    stepColumn->setStepEnabled(6, m.step6Enabled);
    stepColumn->setStepEnabled(7, m.step7Enabled);
    for (std::size_t c = 0; c < 2; ++c)
        chk_ComboOption[c]->setEnabled(m.includeEnabled[c]);
    CorrelationBox->setEnabled(m.correlationEnabled);
}

void OperatorAnalysisWorksheet::pnl_Step_Click(int index) {
    if (index < 0 || index >= kOperatorStepCount || !pnl_Step[std::size_t(index)]->isEnabled())
        return;
    // Steps 0 to 2 belong to column 0 and steps 3 to 5 to column 1. Step 4, for example, gives c =
    // 1, brings up tab 1 and puts the focus in ConfidenceLevelBox[1].
    const int c = index < 3 ? 0 : 1;
    // Steps 6 and 7 concern both columns, so they leave the tab where it is although c is 1 for
    // them.
    if (index < 6 && idx->currentIndex() != c) {
        idx->setCurrentIndex(c);
        // The page is drawn before the focus moves.
        ui().processEvents();
    }
    const std::size_t i = std::size_t(c);
    switch (index) {
        case 0:
        case 3:
            switch (OperatorLimitStepFocus(FixedBox[i]->text(), PctResolutionBox[i]->text(),
                                           txt_Uncertainty[i]->text())) {
                case OperatorStepFocus::PctResolutionBox:
                    PctResolutionBox[i]->setFocus();
                    break;
                case OperatorStepFocus::ConfidenceLevelBox:
                    ConfidenceLevelBox[i]->setFocus();
                    break;
                default:
                    FixedBox[i]->setFocus();
                    break;
            }
            break;
        case 1:
        case 4:
            ConfidenceLevelBox[i]->setFocus();
            break;
        case 2:
        case 5:
            txt_DegFreedom[i]->setFocus();
            break;
        case 6: {
            const auto include = OperatorIncludesFromUncertainties(txt_Uncertainty[0]->text(),
                                                                   txt_Uncertainty[1]->text());
            for (int k = 0; k < 2; ++k) {
                QCheckBox* box = chk_ComboOption[std::size_t(k)];
                // A box that already has the wanted state is skipped, so its click handler does
                // not run without a change. For the others the handler is called by hand, since
                // setChecked emits no clicked signal.
                if (box->isChecked() == include[std::size_t(k)])
                    continue;
                box->setChecked(include[std::size_t(k)]);
                chk_ComboOption_Click(k);
            }
            break;
        }
        // Only step 7 arrives here, as the index was checked against kOperatorStepCount at the
        // top.
        default:
            mnu_Correlation_Click();
            break;
    }
}

void OperatorAnalysisWorksheet::btn_Info_Click(int index) {
    // The test also keeps the index within the three entries of kOperatorInfoHelp.
    if (index >= 0 && index < 3)
        ShowHelpTopic(kOperatorInfoHelp[std::size_t(index)]);
}

// ---- the procedure text ----

void OperatorAnalysisWorksheet::ShowProcedureText() {
    // Emptied before the new page's links are collected, so that none of the previous page's links
    // can stay in the list.
    procedureLinks_.clear();
    txt_Procedure->setHtml(
        ProcedureHtml(OperatorProcedureMarkup(idx->currentIndex()), &procedureLinks_));
}

void OperatorAnalysisWorksheet::txt_Procedure_LinkClicked(const QString& link) {
    // The two command links are tested before the help lookup. "Correlations menu" opens the
    // correlation worksheet, while plain "Correlations" falls through to its help topic.
    if (link == kOperatorCalculatorLink) {
        const int page = idx->currentIndex();
        // The calculator button exists once per column page. With no page selected the index is -1
        // and the link does nothing.
        if (page == 0 || page == 1)
            CmdSampleSize[std::size_t(page)]->click();
    } else if (link == kOperatorCorrelationsMenuLink) {
        mnu_Correlation_Click();
    } else if (const auto context = OperatorLinkHelpContext(link)) {
        ShowHelpTopic(*context, link);
    }
}

void OperatorAnalysisWorksheet::PrintProcedure(bool preview) {
    ReportDocument doc;
    services_.reports.startReportDocument(doc);
    doc.setPageBorder(8);
    doc.setHeader(kProcedureHeader);
    doc.setHdrFontName(txt_Procedure->font().family());
    doc.setHdrFontSize(9);
    doc.setHdrFontBold(true);
    doc.StartDoc();
    // Each run carries its own weight and size, which must be set before its text is written.
    // Nothing is put between runs, so blanks and line ends have to be part of their texts.
    for (const PrintRun& run : OperatorProcedurePrintRuns()) {
        doc.setFontBold(run.bold);
        doc.setFontSize(run.size);
        doc.Text(run.text);
    }
    doc.setFontBold(false);
    doc.EndDoc();
    if (preview)
        services_.viewing.previewDocument(doc, this, kOperatorWorksheetTitle);
    else
        printReport(doc, this, kOperatorWorksheetTitle);
}

// ---- the operator bias report ----

OperatorReportView OperatorAnalysisWorksheet::reportView() {
    // The table must be filled first, because the rows below are copied out of p_.reportTable.
    FillReportTable();
    OperatorReportView v;
    // Rows and columns count from 1 as in the report table; row 0 and column 0 of the view are not
    // filled here.
    for (std::size_t r = 1; r <= 2; ++r)
        for (std::size_t c = 1; c <= 8; ++c)
            v.rows[r][c] = p_.reportTable[r][c];
    v.suUncertainty = SUUncertaintyBox->text();
    v.mteUncertainty = MTEUncertaintyBox->text();
    v.totalUncertainty = UncertaintyBox->text();
    v.correlation = CorrelationBox->text();
    return v;
}

void OperatorAnalysisWorksheet::printReportCopies() {
    const OperatorReportView view = reportView();
    services_.viewing.printReportCopies(this, kOperatorWorksheetTitle, operatorReportWriter(view));
}

void OperatorAnalysisWorksheet::previewOperatorReport() {
    // The report kind is set before the report is built and stays set even when the build fails.
    p_.reportKind = ReportKinds::Operator;
    ReportDocument doc;
    const OperatorReportView view = reportView();
    // When the report cannot be built, no preview window is opened.
    if (!services_.reports.buildReport(doc, operatorReportWriter(view)))
        return;
    services_.viewing.previewWorksheetReport(doc, this, kOperatorWorksheetTitle, kOperatorSection);
}

void OperatorAnalysisWorksheet::showReportOptions(int tab) {
    services_.navigation.showOptions(Screen::OperatorBias, tab);
}
