// The user-defined worksheet's File menu (the analysis opened and saved from
// the worksheet, the database browser, its report printed and previewed, the
// report options) and the hidden button that the bias worksheet presses.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPushButton>

#include "core/NotesText.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/MultivariateReport.h"
#include "reports/PrintPreviewWindow.h"
#include "ui/EntryHelpers.h"
#include "ui/FrontWindows.h"
#include "ui/MainScreenPage.h"
#include "ui/RunCommands.h"
#include "ui/WindowHelpers.h"
#include "worksheets/multivariate/UserErrorResults.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

constexpr int kUserSection = 12;
constexpr int kParameterEquationSection = 13;
constexpr int kCoefficientEquationsSection = 14;
constexpr int kPrintStep = 7;
constexpr int kUserDefinedRow = 11;

void setElement(IntList& list, int index, int value) {
    if (list.size() <= index)
        list.resize(index + 1);
    list[index] = value;
}

int element(const IntList& list, int index) {
    return index < list.size() ? list[index] : 0;
}

// u and dof: the combined uncertainty as the worksheet shows it. The copy's
// row takes them as OK would write it, so that the category printed is the
// one of the worksheet's own result.
bool writeReport(ReportBuilding& reports, ReportDocument& doc, double u, double dof) {
    return reports.buildLandscapeReport(
        doc, [&](Analysis& a, Session& s, Settings& settings, ReportDocument& d) {
            StoreUserResultRow(a.mainTable, kUserDefinedRow, u, dof);
            return PrintUserWorksheetReport(a, s, settings, d, CurrentUserWorksheetView(s), 1);
        });
}

bool askToInclude(const QString& question) {
    return MsgBox(question, MsgButtons::YesNo, MsgIcon::Question,
                  QStringLiteral("Print Equation")) == MsgAnswer::Yes;
}

}  // namespace

void UserErrorWorksheet::buildHiddenButtons() {
    // The row headings are the rows' edit buttons: they open the row's
    // error-source worksheet.
    connect(SS->verticalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const int row = section + 1;
        SS->setFocus();
        state.CurrentRow = row;
        state.CurrentColumn = ColName;
        SS->SetActiveCell(ColName, row);
        mnu_Worksheet_Click();
    });
}

void UserErrorWorksheet::showFileCaption() {
    const QString file = p_.analysisFileName.trimmed();
    const QString title = WorksheetTitle(root_.UserWorksheetLabels[2]);
    setWindowTitle(file.isEmpty() ? title : file + QStringLiteral(" - ") + title);
}

void UserErrorWorksheet::cmdFormCaption_Click(const BiasResult& bias) {
    const QString title = WorksheetTitle(root_.UserWorksheetLabels[2]);
    if (QWidget* owner = frontWindowOwner())
        owner->setWindowTitle(title);
    // The bias worksheet was opened while this one stood in front under its
    // own name; SavedScreen keeps the screen to go back to when it closes.
    p_.currentScreen = Screen::UserErrorWorksheet;
    showFileCaption();
    stepMarksChanged();
    // The subject parameter's units, as the bias worksheet closed it.
    ComputedUnitsBox->setText(bias.nominalUnits);
    ErrorUnitsBox->setText(bias.offsetUnits);
}

void UserErrorWorksheet::stepMarksChanged() {
    RefreshStepCheckMarks();
}

UserWorksheetWindowView UserErrorWorksheet::reportView() const {
    UserWorksheetWindowView v;
    int n = 0;
    for (int c = ColName; c <= ColMean; ++c)
        n = std::max(n, LastFilledRow(SS, c));
    for (int r = 1; r <= n; ++r) {
        UserWorksheetWindowView::Row row;
        for (int c = ColName; c <= ColMean; ++c)
            row.cells[std::size_t(c)] = SS->cellText(r, c);
        row.included = grid_->isIncluded(r);
        v.rows.append(row);
    }
    v.computedValue = ComputedParamBox->text();
    v.nominalUnits = ComputedUnitsBox->text();
    v.errorSigma = ErrorSigmaBox->text();
    v.errorUnits = ErrorUnitsBox->text();
    v.degreesOfFreedom = DegreesFreedomBox->text();
    return v;
}

void UserErrorWorksheet::buildFileMenu() {
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnu_File"));
    const char* captions[16] = {nullptr,
                                "&Open Analysis",
                                "&Save Analysis",
                                "Save Analysis &As...",
                                "Open &Template",
                                "Save As Te&mplate...",
                                "-",
                                "Open &Equation",
                                "Save E&quation",
                                "Sav&e Equation As...",
                                "-",
                                "&Browse Database",
                                "-",
                                "&Print",
                                "Previe&w",
                                nullptr};
    for (int i = 1; i <= 14; ++i) {
        const QString caption = QString::fromLatin1(captions[i]);
        QAction* a = caption == QLatin1String("-") ? file->addSeparator() : file->addAction(caption);
        a->setObjectName(QStringLiteral("mnu_File_Item(%1)").arg(i));
        if (!a->isSeparator())
            connect(a, &QAction::triggered, this, [this, i] { mnu_File_Click(i); });
        mnu_File[std::size_t(i)] = a;
    }
    QMenu* report = file->addMenu(QStringLiteral("&Report Options"));
    report->setObjectName(QStringLiteral("mnu_ReportOptions"));
    report->menuAction()->setObjectName(QStringLiteral("mnu_File_Item(15)"));
    mnu_File[15] = report->menuAction();
    const char* reportItems[4] = {"Report &Elements", "&Fonts", "&Nomenclature", "&Include Notes"};
    for (int i = 0; i < 4; ++i) {
        QAction* a = report->addAction(QString::fromLatin1(reportItems[i]));
        a->setObjectName(QStringLiteral("mnu_ReportOptions_Item(%1)").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnu_Report_Options_Click(i); });
        mnu_Report_Options[std::size_t(i)] = a;
    }
    mnu_Report_Options[3]->setCheckable(true);
    // Notes can be included only while there are notes.
    connect(file, &QMenu::aboutToShow, this, [this] {
        mnu_Report_Options[3]->setEnabled(IsRichTextNotEmpty(p_.notes.UserWorksheetNotes));
        mnu_Report_Options[3]->setChecked(p_.reportNotesSelected[kUserSection] != 0);
    });
}

void UserErrorWorksheet::mnu_File_Click(int index) {
    switch (index) {
        case 1:
            openAnalysisFromWorksheet();
            return;
        case 2:
        case 3:
            saveFromWorksheet(index == 3);
            return;
        case 11:
            p_.callerScreen = p_.currentScreen;
            p_.currentScreen = Screen::UserErrorWorksheet;
            ui().setHourglass(true);
            // A Select here takes the parameter the worksheet's result goes to.
            services_.databases.browseInstrumentDatabase(
                p_.asMeasuringSystem != 0 ? ParameterSide::Measuring : ParameterSide::Subject,
                this);
            ui().setHourglass(false);
            return;
        case 13:
            printFromWorksheet();
            return;
        case 14:
            previewFromWorksheet();
            return;
        default:
            // Templates and equations have no File command here: the
            // equation panels open and save their own files.
            return;
    }
}

void UserErrorWorksheet::storeWithoutClosing(const UserDefinedResult& result, bool asOk) {
    if (receivers_.onStored)
        receivers_.onStored(result, asOk);
}

void UserErrorWorksheet::openAnalysisFromWorksheet() {
    SS->endEdit();
    txt_eqn_text_LostFocus();
    const bool changedBefore = p_.analysisChanged;
    WorksheetChanged = false;
    DetectWorksheetChanges();
    // The main screen's save question must not write tables the worksheet
    // has half updated: the worksheet is stored as OK does, or put back as
    // Cancel does.
    if (WorksheetChanged) {
        const QString title = QStringLiteral("Open Analysis");
        if (CancelDisabled) {
            if (MsgBox(QStringLiteral("The changes made on this worksheet cannot be undone: they "
                                      "are stored into the analysis before another analysis "
                                      "is opened."),
                       MsgButtons::OKCancel, MsgIcon::Exclamation, title) != MsgAnswer::OK)
                return;
            storeWithoutClosing(storeAsOk(), true);
        } else {
            const MsgAnswer a = MsgBox(
                QStringLiteral("Store the changes made on this worksheet into the analysis "
                               "before another analysis is opened?\r\n\r\n"
                               "Yes stores them as OK does; No puts the worksheet back as "
                               "Cancel does."),
                MsgButtons::YesNoCancel, MsgIcon::Question, title);
            if (a == MsgAnswer::Cancel)
                return;
            if (a == MsgAnswer::Yes) {
                storeWithoutClosing(storeAsOk(), true);
            } else {
                RestoreWorksheetSnapshot();
                p_.analysisChanged = changedBefore;
            }
        }
        // The main screen's open asks; the bias worksheet is not opened.
        p_.userResultTransfer[0] = false;
    }
    WorksheetChanged = false;
    CancelDisabled = false;
    BuildToolbar();
    mnu_Cancel->setEnabled(true);
    p_.errorFlag = false;
    // The worksheet closes and is deleted while the main screen opens the
    // analysis; its menu is still running this command, so the rest runs
    // once the command has returned.
    ScreenHost* host = ScreenHost::active();
    const std::function<void()> openAnalysis = receivers_.onOpenAnalysis;
    if (!host || !openAnalysis) {
        CloseUserErrorWorksheet();
        return;
    }
    QMetaObject::invokeMethod(
        host,
        [openAnalysis] {
            CloseUserErrorWorksheet();
            ui().processEvents();
            openAnalysis();
        },
        Qt::QueuedConnection);
}

void UserErrorWorksheet::saveFromWorksheet(bool saveAs) {
    SS->endEdit();
    txt_eqn_text_LostFocus();
    // The file holds the result's row as OK would store it; the worksheet
    // stays open.
    storeWithoutClosing(StoreResults(), false);
    services_.navigation.saveAnalysis(saveAs);
    ui().processEvents();
    root_.RootVariableCount = grid_->filledRowCount();
    // What was just saved is what Cancel puts back and what the change
    // detection compares with.
    TakeWorksheetSnapshot(1, root_.RootVariableCount);
    if (snapshot_)
        LoadedCombinedUncertainty = snapshot_->tables.combinedUncertainty();
    LoadedParameterEquation = root_.UserParameterEquation;
    LoadedEquationText = txt_eqn_text->toPlainText();
    WorksheetChanged = false;
    ui().setHourglass(false);
    SS->setChangeMade(false);
    if (saveAs) {
        if (ScreenHost* host = ScreenHost::active()) {
            if (QWidget* page = host->currentPage())
                page->setWindowTitle(p_.analysisFileName);
        }
        if (QWidget* owner = frontWindowOwner())
            owner->setWindowTitle(p_.analysisFileName.trimmed() + QStringLiteral(" - ") +
                                  WorksheetTitle(root_.UserWorksheetLabels[2]));
    }
    showFileCaption();
}

void UserErrorWorksheet::printFromWorksheet() {
    SS->endEdit();
    txt_eqn_text_LostFocus();
    // The questions come before the printer dialog, which ends the choosing;
    // the answers count only for a print the dialog lets go ahead.
    const bool parameterEquation =
        askToInclude(QStringLiteral("Include the Parameter Value Equation?"));
    const bool coefficientEquations =
        askToInclude(QStringLiteral("Include the Sensitivity Coefficient Equations?"));
    const auto prepare = [this, parameterEquation, coefficientEquations] {
        root_.UserSigmaAtReport = ControlNumber(ErrorSigmaBox->text());
        SS->setUpdatesEnabled(false);
        setElement(p_.userStepDone, kPrintStep, -1);
        stepMarksChanged();
        SS->setUpdatesEnabled(true);
        p_.reportSectionSelected[kParameterEquationSection] = parameterEquation;
        p_.reportSectionSelected[kCoefficientEquationsSection] = coefficientEquations;
    };
    PrintReportCopies(
        this, WorksheetTitle(root_.UserWorksheetLabels[2]),
        [this](ReportDocument& doc) {
            return writeReport(services_.reports, doc, DisplayedCombinedUncertainty,
                               root_.UserDegreesOfFreedom);
        },
        prepare);
}

void UserErrorWorksheet::previewFromWorksheet() {
    SS->endEdit();
    txt_eqn_text_LostFocus();
    p_.reportKind = ReportKinds::UserWorksheet;
    ReportDocument doc;
    if (!writeReport(services_.reports, doc, DisplayedCombinedUncertainty,
                     root_.UserDegreesOfFreedom))
        return;
    services_.viewing.previewWorksheetReport(
        doc, this, WorksheetTitle(root_.UserWorksheetLabels[2]), kUserSection);
}

void UserErrorWorksheet::mnu_Report_Options_Click(int index) {
    switch (index) {
        case 0: {
            SS->endEdit();
            const QString screen = p_.currentScreen;
            p_.currentScreen = Screen::UserErrorWorksheet;
            const auto detail = p_.worksheetOpenForReport[kUserSection];
            p_.worksheetOpenForReport[kUserSection] = -1;
            const int printed = element(p_.userStepDone, kPrintStep);
            setElement(p_.userStepDone, kPrintStep, 0);
            services_.viewing.showReportOptions(this);
            p_.currentScreen = screen;
            if (QWidget* owner = frontWindowOwner())
                owner->setWindowTitle(WorksheetTitle(root_.UserWorksheetLabels[2]));
            showFileCaption();
            p_.worksheetOpenForReport[kUserSection] = detail;
            // The dialog printing the section is the print step done.
            if (element(p_.userStepDone, kPrintStep) == -1)
                root_.UserSigmaAtReport = ControlNumber(ErrorSigmaBox->text());
            else
                setElement(p_.userStepDone, kPrintStep, printed);
            stepMarksChanged();
            return;
        }
        case 1:
        case 2:
            services_.viewing.showReportFontsOrLabels(index, 1);
            return;
        case 3:
            p_.reportNotesSelected[kUserSection] = mnu_Report_Options[3]->isChecked() ? -1 : 0;
            return;
        default:
            return;
    }
}
