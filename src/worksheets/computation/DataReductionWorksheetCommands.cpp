// The computation error worksheet's menus and toolbar: print and preview of
// the computation report, the Pareto chart, the rows' correlations, the
// notes, the Run and Help menus and the System Model pop-ups, and the step
// column with its Notes and Print buttons.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>
#include <tuple>

#include "core/NotesText.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/ToolbarImages.h"
#include "reports/ComputationReport.h"
#include "reports/ParetoPlot.h"
#include "ui/EntryHelpers.h"
#include "ui/HelpTopics.h"
#include "ui/ProcedureStepColumn.h"
#include "ui/ToolbarEntryGroups.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/computation/DataReductionWorksheet.h"

using namespace computation;

namespace {

const QString kTitle = QStringLiteral("Computation Error Uncertainty Worksheet");
const QString kGuideTopic = QStringLiteral("Estimating Computation Error Uncertainty");
const QString kGuideCaption = QStringLiteral("Computation Error Uncertainty");
constexpr int kSection = 8;  // the computation section of the report choices
const QColor kHeading(0, 0, 128);

}  // namespace

// ---- menus and toolbar ----

void DataReductionWorksheet::buildMenus() {
    // SS and the window's layout have to exist before this runs: the Edit commands are added to
    // the grid, and the finished bar is handed to layout() at the end.
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));
    const auto command = [this, bar](const QString& name, const QString& text,
                                     std::function<void()> run) {
        return addMenuCommand(bar, name, text, this, std::move(run));
    };
    // Items of a menu by index; a null caption is a separator.
    const auto items = [this](QMenu* menu, const QString& name,
                              std::initializer_list<const char*> captions, int first,
                              QAction** into, std::function<void(int)> run) {
        // The index counts separators as well, so it equals the numbers the click handlers switch
        // on. In the Print menu, starting at 0, the separator takes 3 and Report Fonts gets 4;
        // element 3 of the array stays null. The array behind `into` must reach the last index:
        // View starts at 1 with five entries and fills up to 5.
        int i = first;
        for (const char* caption : captions) {
            if (!caption) {
                menu->addSeparator();
                ++i;
                continue;
            }
            QAction* a = menu->addAction(QString::fromLatin1(caption));
            a->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
            // Both are captured by value because the connection outlives this function; a
            // reference to the local `run` or `i` would dangle by the first click.
            connect(a, &QAction::triggered, this, [run, i] { run(i); });
            into[i] = a;
            ++i;
        }
    };
    command(QStringLiteral("mnu_Exit(1)"), QStringLiteral("&OK"), [this] { mnu_Exit_Click(1); });
    command(QStringLiteral("mnu_Exit(2)"), QStringLiteral("&Cancel"),
            [this] { mnu_Exit_Click(2); });

    QMenu* print = bar->addMenu(QStringLiteral("&Print"));
    print->setObjectName(QStringLiteral("mnu(1)"));
    items(
        print, QStringLiteral("mnu_Print"),
        {"&Print", "Pre&view", "&Include Notes", nullptr, "Report &Fonts", "Report &Nomenclature"},
        0, mnu_Print.data(), [this](int i) {
            // The check mark has moved already when the item runs.
            if (i == 2)
                includeNotesChosen();
            else
                mnu_Print_Click(i);
        });
    mnu_Print[2]->setCheckable(true);

    mnuEdit = bar->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnu(2)"));
    mnu_Edit_Undo =
        mnuEdit->addAction(QStringLiteral("&Undo"), this, [this] { mnu_Edit_Undo_Click(); });
    mnu_Edit_Undo->setObjectName(QStringLiteral("mnu_Edit_Undo"));
    mnu_Edit_Undo->setEnabled(false);
    mnuEdit->addSeparator();
    const struct {
        const char* caption;
        QKeySequence key;
    } edits[] = {{nullptr, {}},
                 {"Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
                 {"&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
                 {"&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
                 {"&Delete", QKeySequence(Qt::Key_Delete)},
                 {"Select &All", QKeySequence(Qt::CTRL | Qt::Key_A)},
                 {nullptr, {}},
                 {"&Insert Row", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
                 {"&Delete Row", QKeySequence(Qt::SHIFT | Qt::Key_Delete)}};
    // Element 0 of the table is a filler, so that the position of a caption is its command number:
    // Cut is 1 and Insert Row 7. Elements 0 and 6 of mnu_Edit stay null and must not be used
    // without a test.
    for (int i = 1; i <= 8; ++i) {
        if (!edits[i].caption) {
            mnuEdit->addSeparator();
            continue;
        }
        QAction* a = mnuEdit->addAction(QString::fromLatin1(edits[i].caption), this,
                                        [this, i] { mnu_Edit_Click(i); });
        a->setObjectName(QStringLiteral("mnu_Edit(%1)").arg(i));
        a->setShortcut(edits[i].key);
        // The grid's own keys; a cell being edited keeps its text keys.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // With this shortcut context a key works only while a widget that holds the action, or one
        // of its children, has the focus. Belonging to the menu alone, the action would not answer
        // Ctrl+C pressed in the grid.
        SS->addAction(a);
        mnu_Edit[std::size_t(i)] = a;
    }
    connect(mnuEdit, &QMenu::aboutToShow, this, [this] { mnu_Edit_Opened(); });

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnu(3)"));
    items(view, QStringLiteral("mnu_View"),
          {"System &Diagram", "&System Equation", "System &Error Equation", nullptr,
           "&Pareto Diagram"},
          1, mnu_View_Item.data(), [this](int i) { mnu_View_Click(i); });
    // The menu's own action stands for the whole View entry in the bar, so enabling or hiding it
    // affects the entire menu and not one of its items.
    mnu_View = view->menuAction();
    mnu_Pareto = command(QStringLiteral("mnu(4)"), QStringLiteral("Pareto &Diagram"),
                         [this] { mnu_Click(4); });
    addRunMenu(
        bar, {.menu = QStringLiteral("mnu(5)"), .item = QStringLiteral("mnu_Run(%1)")}, this,
        [this](int i) { mnu_Run_Click(i); }, mnu_Run);
    mnu_Correlations = command(QStringLiteral("mnu(6)"), QStringLiteral("Correl&ations"),
                               [this] { mnu_Click(6); });
    mnu_Notes =
        command(QStringLiteral("mnu(7)"), QStringLiteral("&Notes"), [this] { mnu_Click(7); });
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnu(8)"));
    items(help, QStringLiteral("mnu_Help"),
          {"&Estimating Computation Error Uncertainty", "&Detailed Procedure", "&Procedure Steps",
           nullptr, "Analysis Guide Topic"},
          0, mnu_Help.data(), [this](int i) { mnu_Help_Click(i); });
    // A QDialog has no menu bar of its own; the layout reserves the space above its contents for
    // this one.
    layout()->setMenuBar(bar);
}

// Needs m_ to be final, since the slot decides here, once, which buttons are put on the bar. For
// slot 12 keys such as sysEqn are left out of the bar, while the table that tb_ButtonClick runs
// from still holds them.
void DataReductionWorksheet::BuildToolbar() {
    // The system views' buttons show for a module; their keys run either way.
    toolbarCommands_ = ToolbarCommands(ToolbarTable(
        {ExitButtons([this](int i) { mnu_Exit_Click(i); }, 1, 2),
         PrintButtons([this](int i) { mnu_Print_Click(i); }),
         EditButtons([this] { mnu_Edit_Undo_Click(); }, [this](int i) { mnu_Edit_Click(i); }, 1, 7),
         RunButtons([this](int i) { mnu_Run_Click(i); }),
         {{"sysDiagram", "System Diagram", [this] { mnu_View_Click(1); }},
          {"sysEqn", "System Equation", [this] { mnu_View_Click(2); }},
          {"sysErrEqn", "System Error Equation", [this] { mnu_View_Click(3); }}},
         HelpButton([this] { mnu_Help_Click(0); })}));
    const bool module = m_ != kMainSlot;
    toolbarCommands_.build(tb, [module](const QString& key) {
        return module || !key.startsWith(QLatin1String("sys"));
    });
}

void DataReductionWorksheet::tb_ButtonClick(const QString& key) {
    // Whether or not the matching menu item is enabled.
    toolbarCommands_.run(key);
}

// ---- activation and the step column ----

bool DataReductionWorksheet::event(QEvent* e) {
    // Qt sends this each time the window becomes active, also on the return from a dialog opened
    // here, so Form_Activate must stand being run repeatedly.
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(e);
}

void DataReductionWorksheet::Form_Activate() {
    // Activation can arrive while the grid is being loaded or the window is already going; the
    // focus and the step marks are then left alone.
    if (loading_ || closing_)
        return;
    // An open cell editor keeps its entry: the grid has the focus already.
    if (!SS->activeLineEditor() && !FocusIsWithin(SS))
        SS->setFocus();
    ui().setHourglass(false);
    // The marks stay with the row the cursor is on, also after a window
    // opened from here closes.
    ShowRowSteps(currentGridRow_ >= 1 ? currentGridRow_ : 1);
}

QWidget* DataReductionWorksheet::buildStepColumn() {
    StepColumnColours colours;
    colours.header = kHeading;
    colours.headerText = Qt::white;
    colours.commandHover = stepcolours::kButtonHover;
    colours.commandText = Qt::white;
    colours.commandHoverText = kHeading;
    pnl_Procedure = new ProcedureStepColumn(this, colours);
    pnl_Procedure->setObjectName(QStringLiteral("pnl_Procedure"));
    pnl_Procedure_Hdr =
        pnl_Procedure->addHeader(QStringLiteral("pnl_Procedure_Hdr"), QStringLiteral("Procedure"));
    const char* const captions[] = {
        "Describe the\r\nCalculated Variable", "Enter a Typical\r\nCalculated Value",
        "Enter the Approx.\r\nNo. of Calculations", "Enter the Precision\r\nof Each Calculation",
        "Enter the Value's\r\nSensitivity Coefficient"};
    for (std::size_t i = 0; i < 5; ++i) {
        ProcedureStep* step = pnl_Procedure->addStep(QString::fromLatin1(captions[i]));
        QFont f = step->label()->font();
        // One point smaller than the label's font, but never below 7: 9 points become 8, and 7.5
        // become 7. A font sized in pixels reports -1 points and ends at 7 too.
        f.setPointSizeF(std::max(7.0, f.pointSizeF() - 1.0));
        step->label()->setFont(f);
        pnl_Step[i] = step;
        pnl_StepLabel[i] = step->label();
    }
    const NotesAndPrintCommands commands = pnl_Procedure->addNotesAndPrint(
        {.lit = true}, [this] { cmd_Notes_Click(); }, [this] { cmd_Print_Click(); });
    cmd_Notes = commands.notes;
    cmd_Print = commands.print;
    shp_Notes = commands.notesFrame;
    shp_Print = commands.printFrame;
    connect(pnl_Procedure, &ProcedureStepColumn::stepClicked, this,
            [this](int i) { pnl_Step_Click(i); });
    pnl_Procedure->setFixedWidth(178);
    return pnl_Procedure;
}

// Shows the state of the grid as it is now and keeps nothing, so it has to be called again after
// whatever may change a cell or move the cursor. Called before the column or the grid is built, it
// does nothing.
void DataReductionWorksheet::ShowRowSteps(int row) {
    if (!pnl_Procedure || !SS)
        return;
    const bool inGrid = row >= 1 && row <= kRows;
    for (int i = 0; i < 5; ++i) {
        // The range test comes first, so that cellText is not asked for a row outside 1 to kRows;
        // for such a row all five marks show not done. A cell with only spaces counts as empty,
        // whereas a typed 0 counts as an entry.
        const bool done = inGrid && !SS->cellText(row, i + 1).trimmed().isEmpty();
        pnl_Procedure->setState(i, done ? StepState::Done : StepState::NotDone);
    }
}

// Reads the marks as last shown, not the grid, so it is as current as the latest ShowRowSteps. A
// row with only a description and a typical value gives "11000". The step column must have been
// built.
QString DataReductionWorksheet::stepMarks() const {
    QString s;
    for (const ProcedureStep* step : pnl_Step)
        s += step->state() == StepState::Done ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

void DataReductionWorksheet::pnl_Step_Click(int index) {
    if (index < 0 || index > 4)
        return;
    const int row = currentGridRow_ >= 1 ? currentGridRow_ : 1;
    SS->setFocus();
    // The column comes first here, whereas cellText takes the row first. Step 2 on row 4 goes to
    // column 3, row 4.
    SS->SetActiveCell(index + 1, row);
    currentGridRow_ = row;
    ShowRowSteps(row);
}

// ---- Print ----

void DataReductionWorksheet::printReport(bool preview) {
    // Ends an open cell edit before anything is stored, so that the report is made from the grid
    // and not beside a half-typed entry.
    SS->endEdit();
    // Print and preview share this writer, so both give the same report for slot m_. It works from
    // the stored analysis and not from the grid, which is why StoreGridRows has to run before it.
    const ReportBuilding::ReportWriter write = [this](Analysis& a, Session& s, Settings& settings,
                                                      ReportDocument& d) {
        return PrintComputationReport(a, s, settings, d, m_, 1);
    };
    if (!preview) {
        // A cancelled printer dialog prints nothing and changes nothing.
        if (!services_.viewing.printReportCopies(this, kTitle, write, [this] {
                StoreGridRows();
                ui().processEvents();
            }))
            return;
    } else {
        p_.reportKind = QStringLiteral("CompError");
        StoreGridRows();
        ReportDocument doc;
        services_.reports.buildReport(doc, write);
        services_.viewing.previewWorksheetReport(doc, this, kTitle, kSection);
    }
    // Reached after a print that went through and after a preview alike, so the flag does not
    // prove that paper came out.
    worksheetPrinted_ = true;
    ShowRowSteps(currentGridRow_);
}

void DataReductionWorksheet::mnu_Print_Click(int index) {
    switch (index) {
        case 0:
        case 1:
            printReport(index == 1);
            return;
        case 2:
            // For callers other than the menu item, whose click has already moved the mark: here
            // it is flipped by hand. setChecked does not emit triggered, so includeNotesChosen
            // runs once.
            mnu_Print[2]->setChecked(!mnu_Print[2]->isChecked());
            includeNotesChosen();
            return;
        default:
            if (!services_.viewing.showReportFontsOrLabels(index, 4))
                return;
            break;
    }
    ShowRowSteps(currentGridRow_);
}

void DataReductionWorksheet::includeNotesChosen() {
    p_.notesSelected = mnu_Print[2]->isChecked() ? -1 : 0;
    ShowRowSteps(currentGridRow_);
}

void DataReductionWorksheet::cmd_Print_Click() {
    mnu_Print_Click(0);
    cmd_Print->setHighlighted(false);
}

// ---- the menu bar's commands: Pareto, Correlations, Notes ----

void DataReductionWorksheet::mnu_Click(int index) {
    if (index == 4)
        showParetoChart();
    else if (index == 6)
        openCorrelations();
    else if (index == 7) {
        SS->endEdit();
        services_.tools.editNotes(QStringLiteral("DataReduction"), this);
        notesOpened_ = true;
        showNotesState();
        ShowRowSteps(currentGridRow_);
    }
}

void DataReductionWorksheet::showNotesState() {
    // The main analysis keeps its notes in element 0, a module in its own.
    const std::size_t k = m_ == kMainSlot ? 0 : std::size_t(m_);
    // A notes list too short for the slot counts as having no notes.
    const bool notes = k < p_.notes.size() && IsRichTextNotEmpty(p_.notes[k]);
    mnu_Notes->setText(notes ? QStringLiteral("* &Notes *") : QStringLiteral("&Notes"));
    mnu_Print[2]->setEnabled(notes);
    // Only the mark is cleared when there are no notes; notesSelected keeps its value. With -1 and
    // empty notes the item shows unchecked and disabled, and once notes are written the mark comes
    // back.
    mnu_Print[2]->setChecked(notes && p_.notesSelected != 0);
}

void DataReductionWorksheet::cmd_Notes_Click() {
    mnu_Click(7);
    cmd_Notes->setHighlighted(false);
}

void DataReductionWorksheet::showParetoChart() {
    SS->endEdit();
    // The chart reads the slot's tables: they take the grid as it stands
    // (Cancel still puts the slot back).
    StoreGridRows();
    // Copies taken before the names change and put back once showParetoPlot returns. Closing an
    // earlier chart falls in between, so whatever that does to the two names is undone as well.
    const QString current = p_.currentScreen, caller = p_.callerScreen;
    p_.callerScreen = p_.currentScreen;
    p_.currentScreen = Screen::DataReductionWorksheet;
    if (ParetoPlot* open = ParetoPlot::instance())
        open->close();
    services_.bias.showParetoPlot(m_, this);
    p_.currentScreen = current;
    p_.callerScreen = caller;
}

void DataReductionWorksheet::openCorrelations() {
    SS->endEdit();
    const int m = m_;
    const int n = LastFilledRow(SS, 6);
    // The stored count covers every row with an entry, while n ends at the last one filled in
    // column 6. With column 6 filled in rows 1 to 3 and only a description in row 5, n is 3 and
    // the count 5. It is stored even if too few rows remain for a pair.
    p_.computation.ComputationRowCount[std::size_t(m)] = qint16(std::max(n, enteredRowCount()));
    if (n < 2)
        return;
    for (int r = 1; r <= n; ++r)
        p_.descriptions.at(m, r) = SS->cellText(r, 1);
    p_.correlationPairIndex = {1, 2};
    p_.correlationFirstSource = p_.descriptions.at(m, 1);
    p_.correlationSecondSource = p_.descriptions.at(m, 2);
    p_.errorFlag = false;
    // Room for every pair of rows 1 to n, every slot's pairs kept.
    if (p_.computation.ComputationPairSampleCount < n)
        p_.computation.ComputationPairSampleCount = qint16(n);
    coverPairRows(p_.computation, n);
    // Has to follow coverPairRows, which makes the room that the pair 1, 2 is read from.
    p_.correlationCoefficient = p_.computation.ComputationCorrelations.at(m, 1, 2);
    // The tuple holds copies, so `before` stays unchanged while the tables are edited; references
    // would compare the tables with themselves. Coefficients, counts and compensating marks are
    // compared for all slots, the samples for this slot alone, and a slot without samples yet
    // gives an empty table.
    const auto slotPairs = [this, m] {
        const std::size_t s = std::size_t(m);
        return std::tuple(p_.computation.ComputationCorrelations,
                          p_.computation.ComputationPairCounts,
                          p_.computation.ComputationPairCompensating,
                          s < p_.computation.ComputationPairSamplesX.size()
                              ? p_.computation.ComputationPairSamplesX[s]
                              : TextTable3{},
                          s < p_.computation.ComputationPairSamplesY.size()
                              ? p_.computation.ComputationPairSamplesY[s]
                              : TextTable3{});
    };
    const auto before = slotPairs();
    if (!services_.navigation.editCorrelations(QStringLiteral("Computation"), this)) {
        // Cancelled: the coefficients are as they were, and so is the total.
        p_.errorFlag = false;
        return;
    }
    // Kept coefficients are a change of this worksheet too: Cancel asks
    // before it puts them back with the rows.
    if (slotPairs() != before)
        worksheetChanged_ = true;
    ComputeTotalUncertainty();
}

// ---- View, Run and Help ----

void DataReductionWorksheet::mnu_View_Click(int index) {
    // Index 4, the separator, and unknown numbers do nothing. The slot is not tested here, so the
    // system views open for slot 12 too when their toolbar keys are run.
    if (index == 1)
        services_.systemModel.showSystemPopUp(SystemPopUp::Diagram, this);
    else if (index == 2)
        services_.systemModel.showSystemPopUp(SystemPopUp::Equations, this);
    else if (index == 3)
        services_.systemModel.showSystemPopUp(SystemPopUp::ErrorEquations, this);
    else if (index == 5)
        showParetoChart();
}

void DataReductionWorksheet::mnu_Run_Click(int index) {
    services_.navigation.runMenuCommand(index);
}

void DataReductionWorksheet::mnu_Help_Click(int index) {
    // The numbers and the names below are matched by position and follow the order of the Help
    // menu's first three items; a change to one list needs the same change in the others.
    static const int topics[] = {147, 677, 703};
    static const char* const names[] = {"Estimating Computation Error Uncertainty",
                                        "Detailed Procedure", "Procedure Steps"};
    if (index >= 0 && index <= 2) {
        ShowHelpTopic(topics[index], QString::fromLatin1(names[index]));
        return;
    }
    if (index != 4)
        return;
    const QString screen = p_.currentScreen;
    p_.currentScreen = Screen::MainScreen;
    services_.tools.showGuideTopic(kGuideTopic, kGuideCaption, this);
    // Still open: the topic's screen name was for its own lifetime.
    if (!closing_)
        p_.currentScreen = screen;
}

// The answer is closing_ itself: cmdCancel may leave the worksheet open when the user declines,
// and the flag then stays false. On a worksheet already closing, Cancel is not run a second time
// and the result is true.
bool DataReductionWorksheet::closeForGuide() {
    if (!closing_)
        cmdCancel();
    // The main table paints again whether the worksheet went or stayed.
    if (repaintOpener_)
        repaintOpener_();
    return closing_;
}
