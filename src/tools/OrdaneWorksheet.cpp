// The Ordane worksheet: its seams, its controls and their layout.
#include "tools/OrdaneWorksheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/EquationText.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "tools/OrdaneIdentificationPanel.h"
#include "tools/OrdaneResultsPanel.h"
#include "tools/OrdaneVariableGrid.h"
#include "ui/ContextHelp.h"
#include "ui/DialogFrame.h"
#include "ui/EquationHighlighter.h"
#include "ui/GroupSeam.h"
#include "ui/WorksheetServices.h"

namespace {

// Runs the worksheet modally on a local object and returns true for OK only. The flag is raised
// before the window is built, so it is already set while the constructor loads the form.
bool runWorksheet(const StateGroups& groups, const WorksheetServices& services, ParameterSide side,
                  QWidget* parent) {
    // Whatever ends the window, only OK clears the flag.
    groups.session.ErrorFlag = true;
    OrdaneWorksheet w(OrdaneWorksheet::partsOf(groups), services, side, parent);
    if (w.exec() == QDialog::Accepted)
        return true;
    // Raised once more because code run while the window was open may have changed the flag; a
    // result other than Accepted must leave it set.
    groups.session.ErrorFlag = true;
    return false;
}

// The one opener that both public functions below go through. Being a local static, it is built on
// first use with the real worksheet as its default, and a replacement stays in force for later
// openings until it is replaced in turn.
GroupServicesSeam<bool(ParameterSide, QWidget*)>& seam() {
    static GroupServicesSeam<bool(ParameterSide, QWidget*)> s(runWorksheet);
    return s;
}

}  // namespace

bool ShowOrdaneWorksheet(const StateGroups& groups, const WorksheetServices& services,
                         ParameterSide side, QWidget* parent) {
    return seam().open(groups, services, side, parent);
}

std::function<bool(ParameterSide, QWidget*)> setOrdaneWorksheet(
    std::function<bool(ParameterSide, QWidget*)> worksheet) {
    return seam().replace(std::move(worksheet));
}

OrdaneWorksheet::OrdaneWorksheet(const OrdaneWorksheetParts& parts, const Services& services,
                                 ParameterSide side, QWidget* parent)
    : SubWorksheetDialog(parent), p_(parts), services_(services), side_(side) {
    setObjectName(QStringLiteral("form_Ordane"));
    setHelpPage(this, 58, QStringLiteral("Using Ordane"));  // the Help menu's first topic
    // runWorksheet holds the dialog as a local variable, so Qt must not delete it when it closes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The order matters: Form_Load comes after all controls and their connections exist.
    buildWindow();
    Form_Load();
}

// Gathers what the worksheet needs from three groups: session, settings and analysis. The
// initializers must stay in the order in which the parts are declared, or C++ rejects the list.
OrdaneWorksheetParts OrdaneWorksheet::partsOf(const StateGroups& groups) {
    Session& s = groups.session;
    Settings& settings = groups.settings;
    return {.parameter = s.TemplateParameter,
            .item = s.TemplateItem,
            .working = ordaneWorkingSetOf(s),
            .script = scriptResultsOf(s),
            .includeNotes = s.OrdaneIncludeNotes,
            .activeParameterIndex = s.ActiveParameterIndex,
            .errorFlag = s.ErrorFlag,
            .userEdited = s.UserEdited,
            .callerScreen = s.CallerScreen,
            .reportKind = s.ReportKind,
            .findSelectedText = s.FindSelectedText,
            .startupLinkLoaded = s.StartupLinkLoaded,
            .screenScaleX = s.ScreenScaleX,
            .screenScaleY = s.ScreenScaleY,
            .twipsPerPixelX = s.TwipsPerPixelX,
            .twipsPerPixelY = s.TwipsPerPixelY,
            .smallFonts = s.SmallFontsFlag,
            .words = evaluatorWordsOf(s),
            .currentScreen = s.CurrentScreen,
            .unitsDatabasePath = settings.UnitsDatabasePath,
            .filesFolder = settings.OrdaneFilesFolder,
            .equationFont = equationFontOf(settings),
            .measurementArea = groups.analysis.records.MeasurementArea,
            .notes = groups.analysis.notes};
}

EquationBoxFormat OrdaneWorksheet::equationFormat() const {
    return {p_.words, p_.currentScreen, p_.equationFont};
}

OrdaneWorksheet::~OrdaneWorksheet() {
    // The controls go before the window does, and their focus with them.
    disconnect(focusConnection_);
}

void OrdaneWorksheet::buildWindow() {
    QVBoxLayout* root = ColumnLayout(this, {8, 0, 8, 8}, 2);
    buildMenus();
    tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("tb"));
    tb->setIconSize(QSize(16, 16));
    tb->setFloatable(false);
    tb->setMovable(false);
    root->addWidget(tb);
    root->addSpacing(12);

    pnlHeader = new QLabel(QStringLiteral("Parameter Description"));
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    QFont bold = pnlHeader->font();
    bold.setBold(true);
    pnlHeader->setFont(bold);
    root->addWidget(pnlHeader);

    // The rows, top to bottom: item labels and boxes, parameter labels and
    // boxes, units labels with the limit options, the units with the
    // symmetric box, the two limit equations with Refresh and COMPUTE.
    auto* g = new QGridLayout;
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    root->addLayout(g);
    // The loading state is handed over as a function, not a value, so the panel sees FormLoading
    // as it is at the time of each question.
    ident_ = new OrdaneIdentificationPanel(
        OrdaneIdentificationParts{.parameter = p_.parameter,
                                  .item = p_.item,
                                  .measurementArea = p_.measurementArea,
                                  .errorFlag = p_.errorFlag,
                                  .userEdited = p_.userEdited,
                                  .unitsDatabasePath = p_.unitsDatabasePath},
        services_.databases, [this] { return FormLoading; }, g, this);

    cmd_Refresh = new QPushButton(QStringLiteral("Refresh"));
    cmd_Refresh->setObjectName(QStringLiteral("cmd_Refresh"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in an entry box
    // could then press one of them.
    cmd_Refresh->setAutoDefault(false);
    connect(cmd_Refresh, &QPushButton::clicked, this, [this] { cmd_Refresh_Click(); });
    cmd_Evaluate = new QPushButton(QStringLiteral("COMPUTE"));
    cmd_Evaluate->setObjectName(QStringLiteral("cmd_Evaluate"));
    cmd_Evaluate->setAutoDefault(false);
    connect(cmd_Evaluate, &QPushButton::clicked, this, [this] { cmd_Evaluate_Click(); });
    // Both buttons are passed in to be placed with the equations, so they have to be created
    // first.
    limits_ = new OrdaneLimitEquations(
        equationFormat(), edits_, [this] { return FormLoading; }, g, cmd_Refresh, cmd_Evaluate,
        this);
    // The two lambdas that use results_ are connected before the panel is created further down.
    // They read the member when the signal comes, so limits_ must not emit either signal until
    // buildWindow has got that far.
    connect(limits_, &OrdaneLimitEquations::limitsUsed, this,
            [this](bool upper, bool lower) { results_->setLimitsEnabled(upper, lower); });
    connect(limits_, &OrdaneLimitEquations::lowerMirrored, this,
            [this] { results_->mirrorUpperLimit(); });
    // Leaving a limit equation may change which names are in use, so the marks in the grid are
    // worked out again.
    connect(limits_, &OrdaneLimitEquations::equationLeft, this,
            [this] { MarkVariablesNotInEquations(sectionText()); });
    for (int c = 0; c < 4; ++c)
        g->setColumnStretch(c, 1);

    // The equation section, then the variable grid, each the width of the window.
    txt_eqn = new RichTextBox;
    txt_eqn->setObjectName(QStringLiteral("txt_eqn"));
    txt_eqn->setMaximumLength(MaxEquationLength);
    txt_eqn->setLineWrapMode(QTextEdit::NoWrap);
    txt_eqn->setAcceptRichText(false);
    // Tab types a tab character into the section instead of moving to the next control.
    txt_eqn->setTabChangesFocus(false);
    txt_eqn->installEventFilter(this);
    // Applying colours or fonts to the text can emit textChanged as well, so changes made while
    // edits_.formatting is set do not count as edits of the equation.
    connect(txt_eqn, &QTextEdit::textChanged, this, [this] {
        if (SuppressEquationEvents)
            return;
        if (edits_.arrowKey)
            edits_.arrowKey = false;
        else if (!edits_.formatting)
            EquationChanged = true;
    });
    auto* sectionHead = new QHBoxLayout;
    auto* eqn = new QLabel(QStringLiteral("Equation Section"));
    eqn->setBuddy(txt_eqn);
    eqn->setObjectName(QStringLiteral("pnl_Eqn"));
    cmd_AddVariables = new QPushButton(QStringLiteral("Add Variables from Equation"));
    cmd_AddVariables->setObjectName(QStringLiteral("cmd_AddVariables"));
    cmd_AddVariables->setAutoDefault(false);
    connect(cmd_AddVariables, &QPushButton::clicked, this, [this] {
        // Where a click on a button does not take the focus, the section gets no FocusOut. Its
        // leaving steps are then run by hand before the names are read from it.
        if (txt_eqn->hasFocus())
            sectionLeft();
        vars_->gridCellClicked(1, 1);
        AddVariablesFromEquation();
    });
    sectionHead->addWidget(eqn);
    sectionHead->addStretch();
    sectionHead->addWidget(cmd_AddVariables);
    root->addSpacing(4);
    root->addLayout(sectionHead);
    // The section has stretch 2 and the grid 3: of 500 pixels for both, about 200 go to the
    // section and 300 to the grid, as far as their minimum sizes allow.
    root->addWidget(txt_eqn, 2);

    vars_ = new OrdaneVariableGrid;
    SS = vars_->grid();
    SS->installEventFilter(this);
    // Changes that the worksheet makes itself while loading, or with equation events suppressed,
    // are not treated as the user's.
    connect(vars_, &OrdaneVariableGrid::cellEdited, this, [this] {
        if (!SuppressEquationEvents && !FormLoading)
            gridCellChanged();
    });
    root->addSpacing(2);
    root->addWidget(vars_, 3);
    root->addSpacing(8);
    // The hooks let the results panel ask the identification and limit panels without knowing
    // them. Each looks up its member when called, and both panels exist by now.
    OrdaneResultsPanel::Hooks hooks;
    hooks.loading = [this] { return FormLoading; };
    hooks.tell = [this](const Refusal& r) { tell(r); };
    hooks.toleranceUnits = [this] { return ident_->takeToleranceUnits(); };
    hooks.limitOption = [this] { return limits_->limitOption(); };
    // No name of its own: the worksheet's fonts go to the named controls only.
    results_ = new OrdaneResultsPanel(OrdaneResultsParts{.errorFlag = p_.errorFlag,
                                                         .userEdited = p_.userEdited,
                                                         .upperLimit = p_.script.upperLimit,
                                                         .lowerLimit = p_.script.lowerLimit},
                                      std::move(hooks), this);
    root->addWidget(results_);

    // Takes the focus before OK and Cancel, so that the box being edited
    // commits its entry; parked outside the window.
    txt_Focus = new QLineEdit(this);
    txt_Focus->setObjectName(QStringLiteral("txt_Focus"));
    txt_Focus->setGeometry(-200, -200, 20, 20);
    // Click focus keeps the box out of the Tab order, and outside the window it cannot be clicked,
    // so it gets the focus only from code.
    txt_Focus->setFocusPolicy(Qt::ClickFocus);

    // The Edit items and the row buttons follow the grid and the section.
    focusConnection_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
            // A cell's editor is a descendant of the grid, so going from a cell into its editor
            // counts as staying inside. A null widget, as when the application loses the focus,
            // counts as outside.
            auto inGrid = [this](QWidget* w) { return w && (w == SS || SS->isAncestorOf(w)); };
            if (to == txt_eqn && from != txt_eqn)
                FocusEquation();
            // Reports only a crossing of the grid's or the section's border. From one grid cell to
            // its editor both sides are true and nothing is sent; from grid to section the call is
            // made with false and true.
            if (inGrid(from) != inGrid(to) || (to == txt_eqn) != (from == txt_eqn))
                gridFocusChanged(inGrid(to), to == txt_eqn);
        });
    applyLayout();
    SetUpOrdaneToolbar();
}

// Only notes what passes through: every event still goes on to the base class, so the boxes handle
// their keys as usual.
bool OrdaneWorksheet::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == txt_eqn) {
        if (type == QEvent::FocusIn && !SuppressEquationEvents) {
            edits_.formatted = false;
        } else if (type == QEvent::FocusOut) {
            // Qt also sends FocusOut when the whole window is deactivated, so these steps run then
            // too, not just on a move to another control.
            sectionLeft();
        } else if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Qt numbers Left, Up, Right and Down consecutively, so the range covers just these
            // four keys.
            if (key >= Qt::Key_Left && key <= Qt::Key_Down)
                edits_.arrowKey = true;
            // New typed text is black.
            QTextCharFormat black;
            black.setForeground(Qt::black);
            // The filter runs before the box handles the key, so the character about to be
            // inserted takes this colour instead of the highlighting at the cursor.
            txt_eqn->mergeCurrentCharFormat(black);
        }
    } else if (watched == SS && type == QEvent::KeyPress) {
        // Seen only when the grid itself has the focus; keys typed in an open cell editor go to
        // the editor.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
            EquationChanged = true;
    }
    return SubWorksheetDialog::eventFilter(watched, event);
}

bool OrdaneWorksheet::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        // The limits are evaluated each time the worksheet becomes active,
        // after the window has been drawn.
        if (!FormLoading && !evaluating_)
            QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
    return SubWorksheetDialog::event(event);
}

void OrdaneWorksheet::Form_Activate() {
    // Checked again here because an evaluation or the closing of the window may have begun between
    // the queuing of the call and its run.
    if (evaluating_ || ClosingFromMenu)
        return;
    cmd_Evaluate_Click(true);
    activated_ = true;
}
