// The template window's menu bar and its commands, except the File menu
// (ParameterTemplateFileMenu.cpp) and the distribution choice.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/Reliability.h"
#include "core/TemplateIdentification.h"
#include "data/ui/UnitsRevision.h"
#include "data/ui/UnitsSelection.h"
#include "core/NotesText.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/TemplateLimits.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "screens/AboutBox.h"
#include "screens/ScreenSwitcher.h"
#include "screens/template/ParameterTemplate.h"
#include "screens/template/TemplateCommit.h"
#include "screens/template/TemplateIdentificationPanel.h"
#include "screens/template/TemplateTolerancePanel.h"
#include "model/NotesContexts.h"
#include "tools/NotesEditor.h"
#include "ui/ReportFontsAndLabels.h"
#include "ui/RunCommands.h"
#include "ui/BiasCalcOption.h"
#include "ui/EditCommands.h"
#include "ui/EditMenuCommand.h"
#include "ui/EditMenuState.h"
#include "ui/EntryHelpers.h"
#include "ui/ExitProgram.h"
#include "ui/HelpTopics.h"
#include "ui/MenuTree.h"
#include "ui/ScreenCommands.h"
#include "worksheets/reliability/ReliabilityModelOpening.h"

namespace {

using Tree = MenuTree<ParameterTemplate>;
using Entry = Tree::Entry;
using T = ParameterTemplate;

// The order fixes the number of each item: position 0 becomes mnu_Distribution 1 and position 8
// becomes 9. mnu_Distribution_Click uses that same number to look up the distribution's name, so a
// caption moved here without its name would select another distribution.
const char* const kDistributionCaptions[] = {"&Normal",    "&Lognormal",  "&Exponential",
                                             "&Quadratic", "&Cosine",     "&U-shaped",
                                             "Uni&form",   "&Triangular", "&Student's t"};
// Positions 0 to 6 are the numbers handed to chooseStartupScreen and compared with
// StartupScreenIndex, so reordering the captions would change what a stored setting means. Seven
// entries are also what the loops over mnu_StartupScreen count on.
const char* const kStartupScreenCaptions[] = {"Analysis &Guide",
                                              "Analysis &Description",
                                              "&Main Screen",
                                              "&Subject Parameter Template",
                                              "Measuring Parameter &Template",
                                              "S&ystem Model",
                                              "System Model &GUI"};
// Numbered from 1, separators included, so "Select Item from Database" is 6 and the print command
// is 16. The numbers are used again in kHiddenFileItems, in the shortcut table of buildMenus and
// in mnu_ReportOptions_Click, which calls item 18. An entry inserted here shifts all of those.
const char* const kFileCaptions[] = {"&New Analysis",
                                     "&Open Analysis...",
                                     "&Save Analysis",
                                     "Save Analysis &As...",
                                     "-",
                                     "Select Item from Data&base",
                                     "Enter /Update &Item",
                                     "Enter /&Update Parameter",
                                     "-",
                                     "Bro&wse Database",
                                     "-",
                                     "Run &External Application",
                                     "Use Spreads&heet",
                                     "Use &Calculator",
                                     "-",
                                     "&Print Item and Parameter Information",
                                     "Pre&view Item and Parameter Information",
                                     "Print/Preview Analysis &Reports"};
// File items never shown.
constexpr int kHiddenFileItems[] = {9, 10, 11, 12, 13, 14, 18};
// Numbered from 0 with the separators counted, so the captions that do something are 0, 1, 3, 5, 7
// and 8. Those are the cases that mnu_GoTo_Click translates into tab numbers.
const char* const kGoToCaptions[] = {"&Analysis Guide",
                                     "Analysis &Description",
                                     "-",
                                     "Mai&n Screen",
                                     "-",
                                     "Parameter Template",
                                     "-",
                                     "&System Model",
                                     "System &GUI"};
// Numbered from 0, separators included, which makes "Examples" 5 and the About item 14.
// mnu_Help_Click compares with these positions, and so do the item numbers in kHelpTopics.
const char* const kHelpCaptions[] = {"&Using the Parameter Template",
                                     "&Contents",
                                     "Search &For Help on ...",
                                     "Using &Help",
                                     "-",
                                     "&Examples",
                                     "-",
                                     "&Item Data Entry Procedure",
                                     "Parameter &Data Entry Procedure",
                                     "Parameter &Specification Procedure",
                                     "&Tolerancing Procedure",
                                     "Data&base Update Procedure",
                                     "Uploading &Parameter Template Data",
                                     "-",
                                     "&About Velmoran..."};

// Help items with a topic: the context number and the control that takes
// the focus afterwards (none when empty).
struct HelpTopicItem {
    int item;
    int context;
    const char* focus;
};
// Items that have no row here take the other way through mnu_Help_Click: 14 opens the about box,
// and 1, 2 and 3 go to the shared help handler. The focus strings must equal the object names of
// line edits in this window, or the focus stays where it was.
constexpr HelpTopicItem kHelpTopics[] = {{0, 158, nullptr},           {5, 5, nullptr},
                                         {7, 256, "ManufacturerBox"}, {8, 262, "ParameterNameBox"},
                                         {9, 285, nullptr},           {10, 202, nullptr},
                                         {11, 369, nullptr},          {12, 802, nullptr}};

// Matches the one-character caption "-" exactly. A caption that merely begins with a hyphen, such
// as "-x", remains an ordinary item.
bool isSeparator(const char* caption) {
    return caption[0] == '-' && caption[1] == '\0';
}

// Items of a control array from a caption list that starts at `first`.
template <std::size_t N>
std::vector<Entry> itemArray(const char* name, const char* const (&captions)[N], int first,
                             void (T::*handler)(int)) {
    // N is deduced from the caption array, so a list can grow without a count to maintain.
    // Separators also use up a number, which keeps the numbers of the items after them equal to
    // their place in the list.
    std::vector<Entry> items;
    for (std::size_t i = 0; i < N; ++i) {
        const int index = first + static_cast<int>(i);
        // A separator gets an empty run; other captions get the handler bound to their own index.
        // With first = 1, the caption at position 5 of the File list calls mnu_File_Click(6).
        items.push_back({name, index, captions[i],
                         isSeparator(captions[i]) ? Tree::Run{} : Tree::at(handler, index)});
    }
    return items;
}

// Every other value of CurrentScreen counts as the measuring side, so callers get a meaningful
// answer only while one of the two templates is the current screen.
bool onSubjectTemplate(const Session& session) {
    return session.CurrentScreen == Screen::SUParameterTemplate;
}

// What a command holds before it lets a dialog set the % in-tolerance.
TemplateTolerancePanel::HeldPctInTolerance heldPctInTolerance(const ParameterRecord& t) {
    // Must be taken before the dialog opens. reliabilityModelReported overwrites the template's
    // format while the worksheet reports, and commitPctInToleranceFromDialog needs the values from
    // before that.
    return {t.PctInTolerance, t.PctInToleranceFormat, t.PctInTailEntered};
}

}  // namespace

// Describes the whole bar as lists of entries first, then turns them into Qt actions in one loop,
// and last looks up by object name the items that other methods change. The steps depend on each
// other in that order: shortcuts and member pointers refer to actions that exist only after the
// loop.
void ParameterTemplate::buildMenus(QVBoxLayout* outer) {
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    // Keeps the bar inside the window on platforms such as macOS, where Qt would otherwise move it
    // to the system's menu bar.
    MenuBar->setNativeMenuBar(false);
    outer->setMenuBar(MenuBar);

    std::vector<Entry> file = itemArray("mnu_File", kFileCaptions, 1, &T::mnu_File_Click);
    // The hidden numbers count from 1 and the vector from 0, so item 18 is file[17]. Hiding
    // instead of removing leaves the numbers of the other items as they are.
    for (int hidden : kHiddenFileItems)
        file[hidden - 1].hidden = true;
    // Item 19 follows the 18 captions and carries a submenu instead of a command of its own. Its
    // children have their own name, so their numbers 0 to 3 do not collide with those of the File
    // items.
    file.push_back(
        {"mnu_File",
         19,
         "Repor&t Options",
         {},
         false,
         nullptr,
         {{"mnu_ReportOptions", 0, "Report &Elements", Tree::at(&T::mnu_ReportOptions_Click, 0)},
          {"mnu_ReportOptions", 1, "&Fonts", Tree::at(&T::mnu_ReportOptions_Click, 1)},
          {"mnu_ReportOptions", 2, "&Nomenclature", Tree::at(&T::mnu_ReportOptions_Click, 2)},
          {"mnu_ReportOptions", 3, "&Include Notes", Tree::at(&T::mnu_ReportOptions_Click, 3),
           true}}});
    file.push_back(Tree::sep("mnu_FileListSep"));
    static const char* const kRecent[] = {"&1 - File 1", "&2 - File 2", "&3 - File 3",
                                          "&4 - File 4"};
    // The four places for recent files are created with placeholder captions and numbered 1 to 4;
    // kRecent is read one lower. Their actions and the separator above them are kept as members
    // further down.
    for (int i = 1; i <= 4; ++i)
        file.push_back({"mnu_File_List", i, kRecent[i - 1], Tree::at(&T::mnu_File_List_Click, i)});
    file.push_back(Tree::sep("Exit_Sep"));
    file.push_back({"mnu_Exit", -1, "E&xit Analysis", Tree::call(&T::mnu_Exit_Click)});

    // The separator takes number 5, so Update Units is 6, as mnu_Edit_Click expects. Undo has its
    // own name and handler and stays outside that numbering.
    const std::vector<Entry> edit = {
        {"mnu_Edit_Undo", -1, "&Undo", Tree::call(&T::mnu_Edit_Undo_Click)},
        Tree::sep("UndoSep"),
        {"mnu_Edit", 1, "Cu&t", Tree::at(&T::mnu_Edit_Click, 1), false, "Ctrl+X"},
        {"mnu_Edit", 2, "&Copy", Tree::at(&T::mnu_Edit_Click, 2), false, "Ctrl+C"},
        {"mnu_Edit", 3, "&Paste", Tree::at(&T::mnu_Edit_Click, 3), false, "Ctrl+V"},
        {"mnu_Edit", 4, "&Delete", Tree::at(&T::mnu_Edit_Click, 4)},
        Tree::sep("mnu_Edit", 5),
        {"mnu_Edit", 6, "Update U&nits", Tree::at(&T::mnu_Edit_Click, 6)}};

    std::vector<Entry> startup =
        itemArray("mnu_StartupScreen", kStartupScreenCaptions, 0, &T::mnu_StartupScreen_Click);
    // The items need to be checkable before the actions are created, because
    // mnu_StartupScreen_Click shows the chosen screen by a check mark and Qt shows none on an
    // action that is not checkable.
    for (Entry& e : startup)
        e.checkable = true;
    std::vector<Entry> distribution;
    // These entries carry an empty run, unlike those of the other menus. Their actions are found
    // again by name below, made checkable and kept in mnu_DistributionItem.
    for (int i = 1; i <= 9; ++i)
        distribution.push_back({"mnu_Distribution", i, kDistributionCaptions[i - 1], {}});
    const std::vector<Entry> run = {
        {"mnu_Run", 0, "&Exernal Application", Tree::at(&T::mnu_Run_Click, 0)},
        {"mnu_Run", 1, "&Spreadsheet", Tree::at(&T::mnu_Run_Click, 1)},
        {"mnu_Run", 2, "&Calculator", Tree::at(&T::mnu_Run_Click, 2)},
        Tree::sep("mnu_Run", 3),
        {"mnu_Run", 4, "Run &Options", Tree::at(&T::mnu_Run_Click, 4)}};
    std::vector<Entry> help = itemArray("mnu_Help", kHelpCaptions, 0, &T::mnu_Help_Click);
    // This list starts at 0, so the vector position equals the item number and no subtraction is
    // needed as it is for the File list.
    help[2].hidden = true;

    // The top-level items: a menu, or a command when it has no entries.
    struct Top {
        int index;
        const char* caption;
        std::vector<Entry> entries;
        bool hidden = false;
    };
    // The index is the case number in mnu_Click and also part of the object name, by which 5, 8
    // and 11 are looked up below. A hidden entry keeps its number, so the ones after it need no
    // renumbering.
    const std::vector<Top> tops = {
        {1, "&File", file},
        {2, "&Edit", edit},
        {3, "&Startup Screen", startup},
        {4, "&Options", {}},
        {5, "&Distribution", distribution},
        {6, "&Plot", {}, true},
        {7, "Reliability &Model", {}},
        {8, "&Bias Reference", {}},
        {9, "&Screen", {}, true},
        {10, "&Run", run},
        {11, "&Notes", {}},
        {12, "&Go To", itemArray("mnu_GoTo", kGoToCaptions, 0, &T::mnu_GoTo_Click)},
        {13, "&Help", help},
        {14, "&Multipliers", {}, true},
    };
    for (const Top& t : tops) {
        const QString name = menuItemName(QStringLiteral("mnu"), t.index);
        // Copied into a local so that the lambdas below capture the number by value. They run long
        // after the loop and its list of tops are gone.
        const int index = t.index;
        // Without entries there is nothing to drop down, so the item is a plain action on the bar
        // and a click runs mnu_Click directly.
        if (t.entries.empty()) {
            QAction* a = MenuBar->addAction(QString::fromLatin1(t.caption));
            a->setObjectName(name);
            a->setVisible(!t.hidden);
            connect(a, &QAction::triggered, this, [this, index] { mnu_Click(index); });
            continue;
        }
        QMenu* menu = MenuBar->addMenu(QString::fromLatin1(t.caption));
        menu->setObjectName(name);
        // The menu and the action that stands for it on the bar get the same name. A search for a
        // QMenu finds the first and a search for a QAction the second, so menuNamed and menuItem
        // can both use it.
        menu->menuAction()->setObjectName(name);
        menu->menuAction()->setVisible(!t.hidden);
        Tree::add(*this, menu, t.entries);
        // aboutToShow fires before the menu is drawn, so what mnu_Click does, such as enabling the
        // Edit items for the focused control, is already visible when the list opens.
        connect(menu, &QMenu::aboutToShow, this, [this, index] { mnu_Click(index); });
    }
    // Comes after the loop because the actions named here are created there. Each name and number
    // must match an entry above: 16 is the print command in the File list, and -1 marks an item
    // without a number.
    giveStandardKeys(*this, MenuBar,
                     {{"mnu_File", 1, QKeySequence::New},
                      {"mnu_File", 2, QKeySequence::Open},
                      {"mnu_File", 3, QKeySequence::Save},
                      {"mnu_File", 4, QKeySequence::SaveAs},
                      {"mnu_File", 16, QKeySequence::Print},
                      {"mnu_Exit", -1, QKeySequence::Quit},
                      // F1 opens the template's own page, where the menu shows it.
                      {"mnu_Help", 0, QKeySequence::HelpContents}});

    // The items that the window's code writes.
    mnu_Distribution = menuNamed(QStringLiteral("mnu(5)"));
    // Slots 1 to 9 are filled, matching the numbers of the menu items. The methods that check or
    // enable distributions start at 1 for the same reason.
    for (int i = 1; i <= 9; ++i) {
        mnu_DistributionItem[i] = menuItem(QStringLiteral("mnu_Distribution"), i);
        mnu_DistributionItem[i]->setCheckable(true);
    }
    for (int i = 0; i < 7; ++i)
        mnu_StartupScreen[i] = menuItem(QStringLiteral("mnu_StartupScreen"), i);
    mnu_FileListSep = menuItem(QStringLiteral("mnu_FileListSep"));
    for (int i = 1; i <= 4; ++i)
        mnu_File_List[i] = menuItem(QStringLiteral("mnu_File_List"), i);
    mnu_IncludeNotes = menuItem(QStringLiteral("mnu_ReportOptions"), 3);
    mnu_Edit4 = menuItem(QStringLiteral("mnu_Edit"), 4);
    mnu_GoTo5 = menuItem(QStringLiteral("mnu_GoTo"), 5);
    mnu_BiasReference = menuItem(QStringLiteral("mnu"), 8);
    mnu_Notes = menuItem(QStringLiteral("mnu"), 11);
}

// The result is used without a null test in ShowEditMenuState and buildMenus, so a name or number
// passed here has to match an entry that buildMenus created.
QAction* ParameterTemplate::menuItem(const QString& name, int index) const {
    return findMenuItem(MenuBar, name, index);
}

QMenu* ParameterTemplate::menuNamed(const QString& name) const {
    // Null before the bar is built, and also when no menu has that name.
    return MenuBar ? MenuBar->findChild<QMenu*>(name) : nullptr;
}

// ---- Top-level menus and commands ----

void ParameterTemplate::mnu_Click(int index) {
    // Brought up to date on every top-level click or opening, whichever menu it is, because the
    // mark depends on the side shown. Slot 3 belongs to the subject template and slot 4 to the
    // measuring one; any nonzero value counts as selected.
    mnu_IncludeNotes->setChecked(
        session_.ReportNotesSelected[onSubjectTemplate(session_) ? 3 : 4] != 0);
    switch (index) {
        case 1:
        case 14:
            CommitForFileMenu();
            break;
        case 2:
            ShowEditMenuState();
            break;
        case 4:
            showOptionsTab(session_, settings_, 0);
            break;
        case 6:
            PlotCommand();
            break;
        case 7:
            ReliabilityModelCommand();
            break;
        case 8:
            BiasReferenceCommand();
            break;
        case 11:
            NotesCommand();
            break;
        default:
            break;
    }
}

// Brings the parameter's store up to date when the File menu opens, so that its commands work with
// what the template shows. Entries are validated first; if that raises ErrorFlag, the method
// returns before the area, limits or store are touched.
void ParameterTemplate::CommitForFileMenu() {
    const ParameterSide side =
        onSubjectTemplate(session_) ? ParameterSide::Subject : ParameterSide::Measuring;
    const bool su = side == ParameterSide::Subject;
    ui().setHourglass(true);
    ValidateSpecEntries(session_);
    if (session_.ErrorFlag) {
        ui().processEvents();
        // Both ways out have to switch the hourglass off again, this early one included.
        ui().setHourglass(false);
        return;
    }
    analysis_.records.MeasurementArea = MeasurementAreaOf(identification_->measurementAreaText());
    session_.TemplateParameter.OffsetUnits = identification_->toleranceUnitsText();
    // Limits are recomputed only when a measurement area is chosen. With an empty area the
    // existing limits of the template go to the store unchanged.
    if (!analysis_.records.MeasurementArea.isEmpty())
        RecomputeTemplateLimits(session_.TemplateParameter,
                                session_.TemplateParameter.ToleranceUnitFactor);
    ParameterRecord& store = analysis_.records.parameter(side);
    store.UpperLimit = session_.TemplateParameter.UpperLimit;
    store.LowerLimit = session_.TemplateParameter.LowerLimit;
    GetTemplateUnitID(session_);
    GetTemplateParameter(analysis_, session_);
    StoreParameterOf(analysis_, session_, su);
    ui().processEvents();
    ui().setHourglass(false);
}

// Starts with items 1 to 4 disabled and then enables what the focused control allows. The state is
// computed anew at each opening, since the focus may have moved to another control in the
// meantime.
void ParameterTemplate::ShowEditMenuState() {
    QWidget* focus = QApplication::focusWidget();
    const EditMenuState s = editMenuStateFor(focus);
    for (int i = 1; i <= 4; ++i)
        menuItem(QStringLiteral("mnu_Edit"), i)->setEnabled(false);
    const bool list = editControlKind(focus) == EditControlKind::EditableCombo;
    menuItem(QStringLiteral("mnu_Edit"), 1)->setEnabled(s.cut);
    menuItem(QStringLiteral("mnu_Edit"), 2)->setEnabled(s.copy);
    menuItem(QStringLiteral("mnu_Edit"), 3)->setEnabled(s.paste);
    // A drop-down list takes no Delete.
    menuItem(QStringLiteral("mnu_Edit"), 4)->setEnabled(s.del && !list);
    menuItem(QStringLiteral("mnu_Edit_Undo"))->setEnabled(s.undo);
}

// The field being edited is committed first because its value may still be only text in the box.
// Without that the plot would be built from the previous number.
void ParameterTemplate::PlotCommand() {
    session_.ErrorFlag = false;
    ui().processEvents();
    CommitEditedEntry();
    ui().processEvents();
    session_.PlotDataChanged = false;
    showParameterPlot();
}

// Writes the template to the store before the worksheet opens and takes the result back through
// the callback. Interval, units and model come from the store first, so that the store calls that
// follow do not replace them with older template values.
void ParameterTemplate::ReliabilityModelCommand() {
    const ParameterSide side =
        onSubjectTemplate(session_) ? ParameterSide::Subject : ParameterSide::Measuring;
    const bool su = side == ParameterSide::Subject;
    ParameterRecord& store = analysis_.records.parameter(side);
    session_.TemplateParameter.CalInterval = store.CalInterval;
    session_.TemplateParameter.IntervalUnits = store.IntervalUnits;
    ReliabilityModelIndex(session_, store.ReliabilityModel);
    GetTemplateUnitID(session_);
    GetTemplateParameter(analysis_, session_);
    if (su)
        StoreSUParameter(analysis_, session_);
    else
        StoreMTEParameter(analysis_, session_);
    store.ReliabilityModelIndex = session_.TemplateParameter.ReliabilityModelIndex;
    session_.TemplateParameter.ReliabilityModel = store.ReliabilityModel;
    const auto held = heldPctInTolerance(session_.TemplateParameter);
    session_.ErrorFlag = false;
    // The callback sets this local through a reference, so it must run before
    // ShowReliabilityModelWorksheet returns and must not be kept by it. If it is not called, the
    // flag stays false and the % in-tolerance is not committed.
    bool kept = false;
    ShowReliabilityModelWorksheet(groups(), services(), this, su,
                                  [this, &kept](const ReliabilityModelResult& r) {
                                      kept = true;
                                      reliabilityModelReported(r);
                                  });
    ui().processEvents();
    if (kept) {
        tolerance_->commitPctInToleranceFromDialog(held);
        session_.ErrorFlag = false;
    }
    EnableReliabilityStep();
    // A kept model leads straight on to the bias reference dialog, provided its menu item is
    // enabled. The test follows EnableReliabilityStep, so it sees the state of the items after
    // that step.
    if (kept && mnu_BiasReference->isEnabled())
        BiasReferenceCommand();
}

// The dialog's probability lands in the store, so it has to be copied to the template before the
// commit, together with its format. The values held from before the dialog go to the commit as
// well.
void ParameterTemplate::BiasReferenceCommand() {
    ParameterRecord& t = session_.TemplateParameter;
    const ParameterSide side =
        onSubjectTemplate(session_) ? ParameterSide::Subject : ParameterSide::Measuring;
    const ParameterRecord& store = analysis_.records.parameter(side);
    const auto held = heldPctInTolerance(session_.TemplateParameter);
    session_.ErrorFlag = false;
    const bool kept = ShowBiasCalcOption(groups(), side, this);
    // Cancel leaves the % in-tolerance alone.
    if (!kept) {
        session_.ErrorFlag = false;
        return;
    }
    // The dialog stores its probability with the parameter.
    t.PctInTolerance = store.PctInTolerance;
    t.PctInToleranceFormat = store.PctInToleranceFormat;
    tolerance_->commitPctInToleranceFromDialog(held);
}

void ParameterTemplate::NotesCommand() {
    ShowNotesEditor(groups(), services(), this, NotesKey::ToleranceWorksheet,
                    NotesPlace{.side = ShownSide});
    GetTemplateUnitID(session_);
    GetTemplateParameter(analysis_, session_);
    // Set once the editor has closed, whether or not text was entered, and before the procedure
    // steps are refreshed.
    NotesVisited = true;
    RefreshProcedureSteps();
    const bool present =
        IsRichTextNotEmpty(onSubjectTemplate(session_) ? analysis_.notes.SUToleranceNotes
                                                       : analysis_.notes.MTEToleranceNotes);
    // Asterisks in the caption show that the current side has notes. Including notes in the report
    // is offered only in that case.
    mnu_Notes->setText(present ? QStringLiteral("* &Notes *") : QStringLiteral("&Notes"));
    mnu_IncludeNotes->setEnabled(present);
}

// ---- Edit ----

void ParameterTemplate::mnu_Edit_Click(int index) {
    QWidget* focus = QApplication::focusWidget();
    // Set before the paste is carried out, so that code reacting to the changed text already sees
    // a user's edit.
    if (index == 3)
        session_.UserEdited = true;
    if (index == 4) {
        // The keystroke itself, whatever the menu's Delete item shows.
        if (focus) {
            // sendEvent delivers at once and does not take ownership, so the event can live on the
            // stack. postEvent would need one allocated on the heap.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QApplication::sendEvent(focus, &press);
        }
    } else if (index == 6) {
        UpdateUnitsCommand();
    } else {
        // The shared command counts from 0: Cut 1 becomes 0, Copy 2 becomes 1 and Paste 3 becomes
        // 2.
        EditMenuCommand(focus, index - 1);
    }
    // Reached by every item. UpdateUnitsCommand turns the hourglass on and leaves it on at both of
    // its exits, so it is this end that switches it off.
    ScreenUpdating = false;
    ui().setHourglass(false);
}

void ParameterTemplate::UpdateUnitsCommand() {
    ui().setHourglass(true);
    // Both units are read before the dialog runs and handed to the refill afterwards, so the
    // selection to restore is the one from before the database changed.
    const QString nominal = session_.TemplateParameter.NominalUnits;
    const QString tolerance = session_.TemplateParameter.OffsetUnits;
    const bool changed = ShowUnitsRevision(analysis_, session_, settings_, services(),
                                           {analysis_.records.MeasurementArea, nominal}, this)
                             .has_value();
    // The screen's mark as before: set when the database was not changed, and
    // the lists then stay.
    session_.ErrorFlag = !changed;
    if (!changed)
        return;
    // The lists follow the changed database; the template keeps its area and
    // units where the database still has them.
    identification_->refillUnitLists(nominal, tolerance);
}

void ParameterTemplate::mnu_Edit_Undo_Click() {
    QWidget* focus = QApplication::focusWidget();
    undoLastEdit(focus);
    ui().processEvents();
}

// ---- Startup Screen, Run, Go To, Help, Report Options, Exit ----

void ParameterTemplate::mnu_StartupScreen_Click(int index) {
    // Leaves the check marks alone when clicks are suppressed or the choice was not accepted.
    // Otherwise the loop below marks the stored index and clears the other six.
    if (SuppressOptionClicks || !chooseStartupScreen(settings_, index))
        return;
    for (int i = 0; i < 7; ++i)
        mnu_StartupScreen[i]->setChecked(i == settings_.StartupScreenIndex);
}

void ParameterTemplate::mnu_Run_Click(int index) {
    runMenuCommand(groups(), index);
}

void ParameterTemplate::mnu_GoTo_Click(int index) {
    // The command works from the two templates only; with any other current screen it returns
    // without a change.
    const bool su = session_.CurrentScreen == Screen::SUParameterTemplate;
    if (!su && session_.CurrentScreen != Screen::MTEParameterTemplate)
        return;
    int tab = -1;
    switch (index) {
        case 0:
        case 1:
            tab = index;
            break;
        case 3:
            tab = 2;
            break;
        case 5:
            // The one item whose target depends on the current screen: tab 4 from the subject
            // template, tab 3 from the measuring one.
            tab = su ? 4 : 3;
            break;
        case 7:
            tab = 5;
            break;
        case 8:
            tab = 6;
            break;
        default:
            return;
    }
    // Stored before the switch, because selectScreenTab may change CurrentScreen.
    session_.PreviousScreen = session_.CurrentScreen;
    // One attempt: a switch that fails has told why and is not repeated.
    selectScreenTab(groups(), this, tab);
}

void ParameterTemplate::mnu_Help_Click(int index) {
    DeleteHelpIndexFiles();
    // The first matching row decides and ends the method. Item 7, for example, shows topic 256 and
    // then puts the focus in ManufacturerBox, while item 5 shows topic 5 and leaves the focus
    // alone.
    for (const HelpTopicItem& t : kHelpTopics) {
        if (t.item != index)
            continue;
        ShowHelpTopic(t.context);
        if (t.focus)
            if (auto* box = findChild<QLineEdit*>(QString::fromLatin1(t.focus)))
                box->setFocus();
        return;
    }
    if (index == 14)
        ShowAboutBox(groups(), this);
    else
        ShowSharedHelpItem(index);
}

void ParameterTemplate::mnu_ReportOptions_Click(int index) {
    switch (index) {
        case 0:
            // Report Elements shares the command of File item 18, which is hidden in the File menu
            // but still has its handler.
            mnu_File_Click(18);
            break;
        case 1:
        case 2:
            showReportFontsOrLabels(session_, settings_, index, 1);
            break;
        case 3: {
            const bool on = !mnu_IncludeNotes->isChecked();
            mnu_IncludeNotes->setChecked(on);
            // Stored as -1 for on and 0 for off; mnu_Click tests for nonzero when it restores the
            // mark.
            session_.ReportNotesSelected[onSubjectTemplate(session_) ? 3 : 4] = on ? -1 : 0;
            break;
        }
        default:
            break;
    }
}

void ParameterTemplate::mnu_Exit_Click() {
    // The exit's question saves the analysis: a refused entry stops the exit
    // as it stops a switch of screens.
    if (!validateBeforeLeaving()) {
        // Withdraws an exit request, so that none remains set after a refused entry has kept the
        // window open.
        session_.ExitRequested = false;
        return;
    }
    // Set before the call, so the request is already visible to the code that ExitProgram runs.
    session_.ExitRequested = true;
    ExitProgram(groups());
}
