// The digital sampling worksheet's commands: the menu bar, the toolbar, the
// Edit commands on the focused field, print and preview of the digital
// sampling report, the notes, the Pareto chart, help and the Analysis Guide.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "model/Screens.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ParetoPlot.h"
#include "reports/ReportNotes.h"
#include "reports/SamplingReport.h"
#include "ui/EditCommands.h"
#include "ui/EditMenuCommand.h"
#include "ui/EditMenuState.h"
#include "ui/HelpTopics.h"
#include "ui/MenuItems.h"
#include "ui/ProcedureStepColumn.h"
#include "ui/ToolbarEntryGroups.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"

namespace {

const QString kCaption = QStringLiteral("Digital Sampling Uncertainty Worksheet");
const QString kGuideTopic = QStringLiteral("Estimating Digital Sampling Uncertainty");
constexpr int kSection = 7;  // the digital sampling section of the report choices

}  // namespace

// Builds the bar from left to right and keeps the created actions in members for the later
// handlers. A blank entry in a list still takes an index, so a handler sees the item after it one
// higher: in Help the Analysis Guide topic is 4, not 3. Inserting or moving an entry therefore
// means renumbering the matching switch.
void DataAcquisitionWorksheet::buildMenus() {
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MenuBar"));
    const auto command = [this](const QString& name, const QString& text,
                                std::function<void()> run) {
        return addMenuCommand(menuBar, name, text, this, std::move(run));
    };
    command(QStringLiteral("mnu_Exit(1)"), QStringLiteral("&OK"), [this] { cmd_OK(); });
    command(QStringLiteral("mnu_Exit(2)"), QStringLiteral("&Cancel"), [this] { cmd_Cancel(); });

    addItemsMenu(
        menuBar, QStringLiteral("&Print"), QStringLiteral("mnu_Print"),
        QStringLiteral("mnu_Print_Option(%1)"),
        {{"&Print"},
         {"Pre&view"},
         {"&Include Notes"},
         {},
         {"Report &Fonts"},
         {"Report &Nomenclature"}},
        this, [this](int i) { mnu_Print_Option_Click(i); }, mnu_Print_Option);
    // Include Notes is entry 2. Its handler reads the check mark, and ShowNotesCaption takes the
    // mark away when the module has no notes.
    mnu_Print_Option[2]->setCheckable(true);

    mnu_Edit = menuBar->addMenu(QStringLiteral("&Edit"));
    mnu_Edit->setObjectName(QStringLiteral("mnu_Edit"));
    mnu_Edit_Undo =
        addMenuCommand(mnu_Edit, QStringLiteral("mnu_Edit_Undo"), QStringLiteral("&Undo"), this,
                       [this] { mnu_Edit_Undo_Click(); });
    mnu_Edit->addSeparator()->setObjectName(QStringLiteral("UndoSep"));
    addMenuItems(
        mnu_Edit, QStringLiteral("mnu_Edit_Action(%1)"),
        {{"Cu&t\tCtrl+X"}, {"&Copy\tCtrl+C"}, {"&Paste\tCtrl+V"}, {"&Delete\tDel"}}, this,
        [this](int i) { mnu_Edit_Action_Click(i); }, mnu_Edit_Action);
    // Enabling is worked out each time the menu opens, because the focused field, its selection
    // and its undo state can change between openings.
    connect(mnu_Edit, &QMenu::aboutToShow, this, [this] { mnu_Edit_Click(); });

    mnu_Pareto = command(QStringLiteral("mnu_Pareto"), QStringLiteral("Pareto &Diagram"),
                         [this] { mnu_Pareto_Click(); });
    mnu_Notes = command(QStringLiteral("mnu_Notes"), QStringLiteral("&Notes"),
                        [this] { mnu_Notes_Click(); });

    addRunMenu(
        menuBar, {.menu = QStringLiteral("mnu_Run"), .item = QStringLiteral("mnu_Run_Action(%1)")},
        this, [this](int i) { mnu_Run_Action_Click(i); }, mnu_Run_Action);

    addItemsMenu(
        menuBar, QStringLiteral("&Help"), QStringLiteral("mnu_Help"),
        QStringLiteral("mnu_HelpTopic(%1)"),
        {{"&Estimating Digital Sampling Uncertainty"},
         {"&Digital Sampling Uncertainty Error Sources"},
         {"&Procedure Steps"},
         {},
         {"&Analysis Guide Topic"}},
        this, [this](int i) { mnu_HelpTopic_Click(i); }, mnu_HelpTopic);
}

// The buttons call the same handlers with the same indexes as the menus, so both routes share one
// behaviour. Each button is identified by a key, which tb_ButtonClick hands back to this table to
// find the command.
void DataAcquisitionWorksheet::buildToolbar() {
    toolbarCommands_ = ToolbarCommands(ToolbarTable(
        {{{"OK", "OK", [this] { cmd_OK(); }}, {"cancel", "Cancel", [this] { cmd_Cancel(); }}},
         PrintButtons([this](int i) { mnu_Print_Option_Click(i); }),
         EditButtons([this] { mnu_Edit_Undo_Click(); }, [this](int i) { mnu_Edit_Action_Click(i); },
                     0),
         RunButtons([this](int i) { mnu_Run_Action_Click(i); }),
         HelpButton([this] { mnu_HelpTopic_Click(0); })}));
    toolbarCommands_.build(tb);
}

void DataAcquisitionWorksheet::tb_ButtonClick(const QString& key) {
    toolbarCommands_.run(key);
}

// ---- Edit ----

void DataAcquisitionWorksheet::mnu_Edit_Click() {
    // focusWidget() gives the child of this window that last had the focus, so it still names the
    // field while the open menu holds the keyboard.
    const EditMenuState s = editMenuStateFor(focusWidget());
    // The positions follow the order in which buildMenus lists the actions: cut, copy, paste,
    // delete.
    mnu_Edit_Action[0]->setEnabled(s.cut);
    mnu_Edit_Action[1]->setEnabled(s.copy);
    mnu_Edit_Action[2]->setEnabled(s.paste);
    mnu_Edit_Action[3]->setEnabled(s.del);
    mnu_Edit_Undo->setEnabled(s.undo);
}

void DataAcquisitionWorksheet::mnu_Edit_Undo_Click() {
    QWidget* f = focusWidget();
    undoLastEdit(f);
    // An undo changes the text without a keystroke, so the edit flag is set by hand. Otherwise the
    // field could be left without its restored text being taken as an entry.
    if (qobject_cast<QLineEdit*>(f))
        p_.userEdited = true;
    ui().processEvents();
}

// The index goes through unchanged: 0 cuts, 1 copies, 2 pastes and 3 deletes, the same for the
// menu and the toolbar.
void DataAcquisitionWorksheet::mnu_Edit_Action_Click(int index) {
    EditMenuCommand(focusWidget(), index);
}

// ---- print and preview ----

void DataAcquisitionWorksheet::commitEditing() {
    // Choosing a command need not move the focus out of a field, so a half-finished entry would be
    // missing from the report, notes or chart. Those commands call this first to commit the field
    // that has the focus.
    QWidget* f = focusWidget();
    if (f == NominalValueBox) {
        nominalLeft();
        return;
    }
    // Both arrays are used from index 1. Row 7, the full scale, has an entry but no coefficient,
    // hence the tighter bound on the second test.
    for (int r = 1; r <= 7; ++r) {
        if (f == SamplingErrorBox[std::size_t(r)])
            commitRow(r);
        if (r <= 6 && f == CoefficientBox[std::size_t(r)])
            commitCoefficient(r);
    }
    RefreshStepCheckMarks();
}

// Takes the texts as the window shows them, so the report repeats the displayed rounding and
// units. Pending entries must be committed before this is called, as printReport does.
SamplingReportView DataAcquisitionWorksheet::reportView() const {
    SamplingReportView v;
    v.systemName = SystemNameBox->text();
    // Module 12 is named by its typed description, trimmed; the others use the module name box.
    v.moduleName = m_ == 12 ? txt_Description->text().trimmed() : ModuleNameBox->text();
    v.moduleNumber = ModuleNumberBox->text();
    v.inputMeasArea = InputMeasAreaBox->text();
    v.nominalValue = NominalValueBox->text();
    v.nominalUnits = NominalUnitsBox->text();
    v.offsetUnits = OffsetUnitsBox->text();
    v.total = SamplingErrorTotalPanel->text();
    v.totalUnits = SamplingErrorUnitsPanel->text();
    return v;
}

void DataAcquisitionWorksheet::printReport(bool preview) {
    commitEditing();
    const SamplingReportView view = reportView();
    // The writer holds the view by reference, and the view is a local of this method. It may be
    // run only before printReport returns and must not be stored for later.
    const ReportBuilding::ReportWriter write = [this, &view](Analysis& a, Session& s, Settings& t,
                                                             ReportDocument& d) {
        return PrintSamplingReport(a, s, t, d, m_, view);
    };
    // Printing passes the table filling along as a callback, while the preview below fills the
    // table itself before it builds the document.
    if (!preview) {
        // A cancelled printer dialog prints nothing and says nothing.
        services_.viewing.printReportCopies(this, kCaption, write, [this] { FillReportTable(); });
        return;
    }
    p_.reportKind = QStringLiteral("Sampling");
    FillReportTable();
    ReportDocument doc;
    // If the document can't be built, no preview opens.
    if (services_.reports.buildReport(doc, write))
        services_.viewing.previewWorksheetReport(doc, this, kCaption, kSection);
}

void DataAcquisitionWorksheet::mnu_Print_Option_Click(int index) {
    switch (index) {
        case 0:
        case 1:
            printReport(index == 1);
            break;
        case 2:
            // The choice is kept as -1 for on and 0 for off, not as 1 and 0, so code that tests it
            // must allow for the negative value.
            p_.notesSelected = mnu_Print_Option[2]->isChecked() ? -1 : 0;
            break;
        default:
            // Report Fonts arrives here as 4 and Report Nomenclature as 5, since the blank entry
            // takes 3. The second argument equals the first of these two indexes, so it has to
            // move with them if the menu changes.
            services_.viewing.showReportFontsOrLabels(index, 4);
            break;
    }
}

void DataAcquisitionWorksheet::cmd_Print_Click() {
    mnu_Print_Option_Click(0);
    // The highlight is removed explicitly, as the pointer may have left the command while a print
    // dialog was up.
    cmd_Print->setHighlighted(false);
}

// ---- notes, Pareto, Run and Help ----

void DataAcquisitionWorksheet::ShowNotesCaption() {
    // A module number beyond the end of the notes list counts as having no notes, so the list
    // needn't hold an entry for each module.
    const std::size_t m = std::size_t(m_);
    const bool notes = m < p_.notes.size() && NotesHaveText(p_.notes[m]);
    mnu_Notes->setText(notes ? QStringLiteral("* &Notes *") : QStringLiteral("&Notes"));
    mnu_Print_Option[2]->setEnabled(notes);
    // A disabled entry must not stay ticked, as the user could no longer clear it.
    if (!notes)
        mnu_Print_Option[2]->setChecked(false);
}

void DataAcquisitionWorksheet::mnu_Notes_Click() {
    commitEditing();
    services_.tools.editNotes(QStringLiteral("SamplingErrorWorksheet"), this);
    // The editor may have added the first note or emptied the last one, so the caption and the
    // Include Notes entry are brought up to date afterwards.
    ShowNotesCaption();
}

void DataAcquisitionWorksheet::cmd_Notes_Click() {
    mnu_Notes_Click();
    cmd_Notes->setHighlighted(false);
}

// The shared screen names are set for the duration of the call: the present screen becomes the
// caller, this worksheet becomes current, and the earlier name is restored at the end. The
// restoring line must stay reachable if a return is added here.
void DataAcquisitionWorksheet::mnu_Pareto_Click() {
    commitEditing();
    const QString previous = p_.currentScreen;
    p_.callerScreen = p_.currentScreen;
    p_.currentScreen = Screen::DataAcquisitionWorksheet;
    // A chart that is already open is closed first, so the request below doesn't meet one drawn
    // for earlier figures.
    if (ParetoPlot* open = ParetoPlot::instance())
        open->close();
    services_.bias.showParetoPlot(m_, this);
    p_.currentScreen = previous;
}

void DataAcquisitionWorksheet::mnu_Run_Action_Click(int index) {
    services_.navigation.runMenuCommand(index);
}

void DataAcquisitionWorksheet::mnu_HelpTopic_Click(int index) {
    // Index 3 is the blank entry in the menu and falls to the default. The toolbar's help button
    // sends 0.
    switch (index) {
        case 0:
            ShowHelpTopic(146, kGuideTopic);
            break;
        case 1:
            ShowHelpTopic(189, QStringLiteral("Digital Sampling Uncertainty Error Sources"));
            break;
        case 2:
            ShowHelpTopic(707, QStringLiteral("Procedure Steps"));
            break;
        case 4:
            services_.tools.showGuideTopic(kGuideTopic, kGuideTopic, this);
            break;
        default:
            break;
    }
}

// Calls closeEvent directly, so this route meets the same questions as an ordinary close. The
// result is read from closing_, not from the event: true means that the window is going away.
bool DataAcquisitionWorksheet::closeForGuide() {
    QCloseEvent e;
    closeEvent(&e);
    // However the question was answered, the opener's table paints again.
    if (guideCloseReceiver_)
        guideCloseReceiver_();
    return closing_;
}
