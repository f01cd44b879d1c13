// The correlation worksheet's menus and toolbar: printing and previewing the
// correlations report, the report and run options, the external programs,
// Refresh Pairs List, Help and the Edit menu's enabling and Undo.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>
#include <cmath>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/CorrelationReport.h"
#include "reports/PrintPreviewWindow.h"
#include "ui/ReportFontsAndLabels.h"
#include "ui/RunCommands.h"
#include "ui/EditMenuState.h"
#include "ui/EntryHelpers.h"
#include "ui/HelpTopics.h"
#include "ui/ToolbarEntryGroups.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/correlation/CorrelationWorksheet.h"

namespace {

// These two numbers are passed to ShowHelpTopic: this one by the Help command of the menu and
// toolbar, the next by the info button.
constexpr int kHelpCorrelations = 57;
constexpr int kHelpCorrelationInfo = 635;

// Only text counts, so a copied image leaves Paste disabled. The clipboard can return no data
// object at all, hence the null test first.
bool clipboardHasText() {
    const QMimeData* m = QApplication::clipboard()->mimeData();
    return m && m->hasText();
}

}  // namespace

// Needs the window's layout to be set already, because the menu bar is hung on layout(). An item's
// position in each table below is the index its handler receives, so inserting or reordering
// entries means changing the matching mnu_..._Click switch and the index lists in mnu_Edit_Click.
void CorrelationWorksheet::buildMenus() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));
    layout()->setMenuBar(bar);
    const QString exits[2] = {QStringLiteral("&OK"), QStringLiteral("&Cancel")};
    for (int i = 0; i < 2; ++i) {
        QAction* a = bar->addAction(exits[i]);
        a->setObjectName(QStringLiteral("mnu_Exit_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnu_Exit_Click(i); });
    }

    mnu_Print = bar->addMenu(QStringLiteral("&Print"));
    mnu_Print->setObjectName(QStringLiteral("mnu_Print"));
    // The separator takes index 2, which is why Report Fonts arrives as 3 and Report Nomenclature
    // as 4.
    const char* prints[] = {"&Print", "Pre&view", "-", "Report &Fonts", "Report &Nomenclature"};
    for (int i = 0; i < 5; ++i) {
        QAction* a = QLatin1String(prints[i]) == QLatin1String("-")
                         ? mnu_Print->addSeparator()
                         : mnu_Print->addAction(QString::fromLatin1(prints[i]));
        a->setObjectName(QStringLiteral("mnu_Print_Option_%1").arg(i));
        if (!a->isSeparator())
            connect(a, &QAction::triggered, this, [this, i] { mnu_Print_Option_Click(i); });
        mnu_Print_Option[std::size_t(i)] = a;
    }

    mnu_Edit = bar->addMenu(QStringLiteral("&Edit"));
    mnu_Edit->setObjectName(QStringLiteral("mnu_Edit"));
    mnu_Edit_Undo = mnu_Edit->addAction(QStringLiteral("&Undo"));
    mnu_Edit_Undo->setObjectName(QStringLiteral("mnu_Edit_Undo"));
    connect(mnu_Edit_Undo, &QAction::triggered, this, [this] { mnu_Edit_Undo_Click(); });
    mnu_Edit->addSeparator();
    // Select All is entry 4 and the separator entry 5, so Insert Row and Delete Row come out as 6
    // and 7. The separator's empty key sequence keeps it from getting a shortcut.
    const std::pair<const char*, QKeySequence> edits[] = {
        {"Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"&Delete", QKeySequence(Qt::Key_Delete)},
        {"Select &All", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"-", {}},
        {"&Insert Row", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
        {"Delete &Row", QKeySequence(Qt::SHIFT | Qt::Key_Delete)}};
    for (int i = 0; i < 8; ++i) {
        const auto& [caption, keys] = edits[i];
        QAction* a = QLatin1String(caption) == QLatin1String("-")
                         ? mnu_Edit->addSeparator()
                         : mnu_Edit->addAction(QString::fromLatin1(caption));
        a->setObjectName(QStringLiteral("mnu_Edit_Action_%1").arg(i));
        if (!keys.isEmpty())
            a->setShortcut(keys);
        if (!a->isSeparator())
            connect(a, &QAction::triggered, this, [this, i] { mnu_Edit_Action_Click(i); });
        mnu_Edit_Action[std::size_t(i)] = a;
    }
    // The enabled state is worked out when the menu opens, since it depends on the focus and the
    // clipboard at that moment.
    connect(mnu_Edit, &QMenu::aboutToShow, this, [this] { mnu_Edit_Click(); });

    // The separator at 3 keeps the numbering of mnu_Run_Action_Click, where run options are 4.
    mnu_Run = addRunMenu(
        bar,
        {.menu = QStringLiteral("mnu_Run"),
         .item = QStringLiteral("mnu_Run_Action_%1"),
         .separator = 3},
        this, [this](int i) { mnu_Run_Action_Click(i); }, mnu_Run_Action);

    mnu_Refresh = bar->addAction(QStringLiteral("Refresh Pairs &List"));
    mnu_Refresh->setObjectName(QStringLiteral("mnu_Refresh"));
    connect(mnu_Refresh, &QAction::triggered, this, &CorrelationWorksheet::mnu_Refresh_Click);
    mnu_Help = addMenuCommand(bar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), this,
                              [this] { mnu_Help_Click(); });
}

// The buttons call the same handlers with the same indexes as the menu items, so a change to a
// command's numbering must be made for both.
void CorrelationWorksheet::BuildToolbar() {
    BuildWorksheetToolbar(
        tb, ToolbarTable({ExitButtons([this](int i) { mnu_Exit_Click(i); }, 0, 1),
                          PrintButtons([this](int i) { mnu_Print_Option_Click(i); }),
                          EditButtons([this] { mnu_Edit_Undo_Click(); },
                                      [this](int i) { mnu_Edit_Action_Click(i); }, 0, 6),
                          RunButtons([this](int i) { mnu_Run_Action_Click(i); }),
                          HelpButton([this] { mnu_Help_Click(); })}));
}

void CorrelationWorksheet::tb_ButtonClick(const QString& key) {
    PressWorksheetToolbarButton(tb, key);
}

// ---- Edit ----

void CorrelationWorksheet::mnu_Edit_Click() {
    // Everything starts disabled and is then enabled by focus. Select All (4) is left out, so its
    // state is not changed here.
    for (int i : {0, 1, 2, 3, 6, 7})
        mnu_Edit_Action[std::size_t(i)]->setEnabled(false);
    QWidget* f = QApplication::focusWidget();
    bool undo = false;
    // With no focus, or the focus in another window, all the items switched off above stay off,
    // and so does Undo.
    if (f && f->window() == this) {
        if (gridHasFocus()) {
            for (int i : {0, 1, 3, 6, 7})
                mnu_Edit_Action[std::size_t(i)]->setEnabled(true);
            // Paste depends on the clipboard as well as on the focus, unlike the other items.
            mnu_Edit_Action[2]->setEnabled(clipboardHasText());
            if (QLineEdit* editor = SS->activeLineEditor())
                undo = editor->isUndoAvailable();
        } else if (editControlKind(f) == EditControlKind::TextBox) {
            // A text box has no rows, so 6 and 7 remain disabled here.
            const EditMenuState s = editMenuStateFor(f);
            for (int i : {0, 1, 3})
                mnu_Edit_Action[std::size_t(i)]->setEnabled(true);
            mnu_Edit_Action[2]->setEnabled(clipboardHasText());
            undo = s.undo;
        }
    }
    mnu_Edit_Undo->setEnabled(undo);
}

void CorrelationWorksheet::mnu_Edit_Undo_Click() {
    QWidget* f = QApplication::focusWidget();
    // In the grid, undo works on the open cell editor. With the grid focused but no cell being
    // edited, nothing is undone.
    if (gridHasFocus()) {
        if (QLineEdit* editor = SS->activeLineEditor())
            undoLastEdit(editor);
    } else {
        undoLastEdit(f);
    }
    ui().processEvents();
}

// ---- Print ----

CorrelationReportView CorrelationWorksheet::reportView() const {
    CorrelationReportView v;
    // The pairs table is addressed column first, from row 1 to its upper bound, whereas the sample
    // grid below takes the row first.
    for (int r = 1; r <= p_.pairsTable.ub1(); ++r)
        v.pairs.push_back({p_.pairsTable.at(1, r), p_.pairsTable.at(2, r), p_.pairsTable.at(3, r)});
    // Without samples the headings, rows and statistics keep their defaults. With n = 3, grid rows
    // 1 to 3 are copied with both columns, a blank cell going in as empty text.
    const int n = LastFilledRow(SS, 1);
    if (n > 0) {
        v.firstSample = SS->colHeaderText(1);
        v.secondSample = SS->colHeaderText(2);
        for (int k = 1; k <= n; ++k)
            v.rows << QStringList{SS->cellText(k, 1), SS->cellText(k, 2)};
        // The statistics are copied as the text in the boxes, so the report shows the same digits
        // as the window.
        v.sampleSize = SampleSizeBox->text();
        v.firstMean = MeanValueBox[1]->text();
        v.secondMean = MeanValueBox[2]->text();
        v.firstDeviation = StdDeviationBox[1]->text();
        v.secondDeviation = StdDeviationBox[2]->text();
    }
    // The coefficient goes in as typed, without the sign change that mnu_Refresh_Click applies.
    // The check box is passed separately.
    v.coefficient = CoefficientBox->text();
    v.compensatingBiases = chk->isChecked();
    return v;
}

void CorrelationWorksheet::printReport(bool preview) {
    // What is being typed into a sample cell is part of the report.
    SS->endEdit();
    // The window is read once, after the cell edit has ended. The writer below holds this copy by
    // reference, so it must not be run after this function returns.
    const CorrelationReportView view = reportView();
    const ReportBuilding::ReportWriter write = [&view](Analysis& a, Session& s, Settings& settings,
                                                       ReportDocument& d) {
        PrintCorrelationReport(a, s, settings, d, view);
        return true;
    };
    if (!preview) {
        services_.viewing.printReportCopies(this, windowTitle(), write);
        return;
    }
    // Set before the preview opens, because the preview window goes by it. Direct printing returns
    // earlier and leaves it unchanged.
    p_.reportKind = ReportKinds::Correlations;
    ReportDocument doc;
    services_.reports.buildReport(doc, write);
    services_.viewing.previewDocument(doc, this, windowTitle());
}

void CorrelationWorksheet::mnu_Print_Option_Click(int index) {
    // Indexes 0 and 1 differ only in the preview flag. The rest are handed on with their own menu
    // index.
    switch (index) {
        case 0:
        case 1:
            printReport(index == 1);
            break;
        default:
            services_.viewing.showReportFontsOrLabels(index, 3);
            break;
    }
}

// ---- Run, Refresh and Help ----

void CorrelationWorksheet::mnu_Run_Action_Click(int index) {
    services_.navigation.runMenuCommand(index);
}

void CorrelationWorksheet::mnu_Refresh_Click() {
    // Until both sources are chosen there is no pair to write to, so neither the table nor the
    // list is touched.
    if (!pairChosen())
        return;
    // The sign of a compensating pair, as the store gives it.
    const double v = boxCoefficient();
    // With 0.4 in the box and the check box set, -0.4 is stored; unset, 0.4. The write comes
    // before FillPairList so that the list is rebuilt with the new coefficient.
    sources_->writeCoefficient(p_.pairIndex[0], p_.pairIndex[1], chk->isChecked() ? -v : v);
    FillPairList();
}

void CorrelationWorksheet::mnu_Help_Click() {
    ShowHelpTopic(kHelpCorrelations);
}

void CorrelationWorksheet::btnInfo_Click() {
    ShowHelpTopic(kHelpCorrelationInfo);
}
