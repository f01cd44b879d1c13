// The System GUI window's equation pages: the output equation and the
// chosen row's coefficient equation, with their file and font buttons.
#include "system/ui/ModuleEquationsPanel.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "core/ModuleTables.h"
#include "system/panel/ModuleEquationFiles.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModulePanelSnapshot.h"
#include "system/panel/ModuleSelection.h"
#include "system/ui/SystemModelGUIControls.h"
#include "system/ui/SystemModelStructure.h"
#include "system/ui/SystemViewShared.h"

// Two pages are built here, and text typed in either equation box is carried into the model
// through `panel_`. Each box's textChanged only raises an edit flag; the commit runs when the box
// loses the focus, when a file is opened into it, or through commitEdits. A commit reads the text
// with takeEquation, passes it to `panel_` and reports the outcome by signals. The window shares
// `quiet_` by reference: while it is true, text changes don't count as edits and neither box
// commits, so code that writes the boxes itself has to set it first.
ModuleEquationsPanel::ModuleEquationsPanel(const SystemEquationParts& parts, ModulePanel& panel,
                                           ModulePanelFiles& files, bool& quiet, QTabWidget* views,
                                           RichTextBox*& moduleEquation, QComboBox*& paramName,
                                           RichTextBox*& coefficientBox,
                                           QPushButton*& addParameters, QObject* parent)
    : QObject(parent), p_(parts), panel_(panel), files_(files), quiet_(quiet) {
    // A page of the views: a header over an equation box.
    const auto page = [](const QString& name, QVBoxLayout*& layout) {
        auto* w = new QWidget;
        w->setObjectName(name);
        layout = new QVBoxLayout(w);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->setSpacing(2);
        return w;
    };
    // Rich text is refused only for what the user pastes or drops; colours and fonts set by the
    // program still reach the box.
    const auto equationBox = [](QWidget* parent, const QString& name) {
        auto* box = new RichTextBox(parent);
        box->setObjectName(name);
        box->setAcceptRichText(false);
        return box;
    };
    // The New, Open, Save and Save As buttons of a box's equation file.
    const auto fileButtons = [this](QWidget* parent, QHBoxLayout* header, const char* name,
                                    void (ModuleEquationsPanel::*click)(int)) {
        const char* const eqFiles[][2] = {{"New Equation", "newDiagram"},
                                          {"Open Equation", "openDiagram"},
                                          {"Save Equation", "saveDiagram"},
                                          {"Save Equation As...", "saveDiagramAs"}};
        for (int i = 0; i < 4; ++i) {
            // The index serves twice: for i = 2 the name pattern gives "cmdParamEq(2)", and the
            // lambda hands the same 2 to the click method, so the order of the table above fixes
            // what each number means.
            auto* b = guiToolButton(parent, QString::fromLatin1(name).arg(i),
                                    QString::fromLatin1(eqFiles[i][0]),
                                    QString::fromLatin1(eqFiles[i][1]));
            connect(b, &QToolButton::clicked, this, [this, click, i] { (this->*click)(i); });
            header->addWidget(b);
        }
    };
    QVBoxLayout* outputLayout = nullptr;
    QWidget* output = page(QStringLiteral("ModuleEquationPanel"), outputLayout);
    auto* eqHeader = new QHBoxLayout;
    eqHeader->setSpacing(1);
    fileButtons(output, eqHeader, "cmdParamEq(%1)", &ModuleEquationsPanel::cmdParamEq_Click);
    // The equation font button of each box's header.
    const auto fontButton = [this](QWidget* parent, int i) {
        auto* b = guiToolButton(parent, QStringLiteral("btn_Font(%1)").arg(i),
                             QStringLiteral("Select Equation Font"), QStringLiteral("text"));
        connect(b, &QToolButton::clicked, this, [this, i] { btn_Font_Click(i); });
        return b;
    };
    eqHeader->addWidget(fontButton(output, 0));
    eqHeader->addStretch(1);
    // The chained assignment gives the caller's reference and the member the same pointer. The
    // button starts disabled because the box is still empty; the textChanged handler below enables
    // it once there is text other than blanks.
    addParameters = pnl_AddParameters =
        new QPushButton(QStringLiteral("  Add Parameters from Output Equation"), output);
    pnl_AddParameters->setObjectName(QStringLiteral("pnl_AddParameters"));
    pnl_AddParameters->setEnabled(false);
    eqHeader->addWidget(pnl_AddParameters);
    outputLayout->addLayout(eqHeader);
    moduleEquation = txt_ModuleEquation = equationBox(output, QStringLiteral("txt_ModuleEquation"));
    outputLayout->addWidget(txt_ModuleEquation, 1);
    views->addTab(output, QStringLiteral("Output Equation"));
    QVBoxLayout* coeffLayout = nullptr;
    QWidget* coeff = page(QStringLiteral("CoefficientEquationPanel"), coeffLayout);
    auto* coeffHeader = new QHBoxLayout;
    coeffHeader->addWidget(guiLabelPanel(coeff, QStringLiteral("pnl_ModuleListLabel"),
                                      QStringLiteral("Select a Parameter from the List")));
    paramName = cbo_ParamName = new QComboBox(coeff);
    cbo_ParamName->setObjectName(QStringLiteral("cbo_ParamName"));
    coeffHeader->addWidget(cbo_ParamName, 1);
    fileButtons(coeff, coeffHeader, "cmdCoeffEq(%1)", &ModuleEquationsPanel::cmdCoeffEq_Click);
    coeffHeader->addWidget(fontButton(coeff, 1));
    coeffLayout->addLayout(coeffHeader);
    coefficientBox = CoefficientEquationBox =
        equationBox(coeff, QStringLiteral("CoefficientEquationBox"));
    coeffLayout->addWidget(CoefficientEquationBox, 1);
    views->addTab(coeff, QStringLiteral("Coefficient Eqn"));
    connect(pnl_AddParameters, &QPushButton::clicked, this,
            &ModuleEquationsPanel::addParametersClicked);
    connect(cbo_ParamName, &QComboBox::currentIndexChanged, this,
            &ModuleEquationsPanel::cbo_ParamName_Click);
    // Only the edit flag depends on `quiet_`. The button's state follows the text in both cases,
    // so an equation written by the program enables it too.
    connect(txt_ModuleEquation, &QTextEdit::textChanged, this, [this] {
        if (!quiet_)
            equationEdited_ = true;
        pnl_AddParameters->setEnabled(!txt_ModuleEquation->toPlainText().trimmed().isEmpty());
    });
    connect(CoefficientEquationBox, &QTextEdit::textChanged, this, [this] {
        if (!quiet_)
            coefficientEdited_ = true;
    });
    // Mouse presses in a text edit arrive at its viewport, while focus and key events arrive at
    // the box itself, so the output equation needs the filter on both.
    for (QWidget* w : {static_cast<QWidget*>(txt_ModuleEquation), txt_ModuleEquation->viewport(),
                       static_cast<QWidget*>(CoefficientEquationBox)})
        w->installEventFilter(this);
}

// The flags are lowered after the boxes are written: clearing the coefficient box fires
// textChanged, which would otherwise leave an edit pending when `quiet_` is false.
void ModuleEquationsPanel::showModuleEquations(const QString& storedOutput) {
    showEquation(txt_ModuleEquation, storedOutput);
    equationEdited_ = false;
    CoefficientEquationBox->clear();
    coefficientEdited_ = false;
}

// Unlike showModuleEquations, this leaves the edit flag and the coefficient box alone, so an edit
// already pending stays pending.
void ModuleEquationsPanel::showOutputEquation(const QString& stored) {
    showEquation(txt_ModuleEquation, stored);
}

QString ModuleEquationsPanel::takeOutputEquation() {
    return takeEquation(txt_ModuleEquation);
}

// Outside a quiet phase, a real index change also reaches cbo_ParamName_Click with -1, which
// records it as the last index, so choosing the same parameter again counts as a new choice.
void ModuleEquationsPanel::forgetPickedParameter() {
    pickerIndex_ = -1;
    cbo_ParamName->setCurrentIndex(-1);
}

void ModuleEquationsPanel::clear() {
    txt_ModuleEquation->clear();
    CoefficientEquationBox->clear();
    cbo_ParamName->clear();
    pickerIndex_ = -1;
    // Without this reset, index 0 picked from a refilled list could be taken for the index 0
    // picked before, and its equation would not be shown.
    lastParamIndex_ = -1;
}

// The text and its file state in `files_` are emptied together so that they stay in step.
void ModuleEquationsPanel::clearCoefficientEquation() {
    CoefficientEquationBox->clear();
    files_.coefficientEquation.clear();
}

// The coefficient box needs a call only while it has the focus, since losing the focus has already
// committed it otherwise. The result speaks for the output equation alone; a stored coefficient
// equation doesn't make it true.
bool ModuleEquationsPanel::commitEdits() {
    if (CoefficientEquationBox->hasFocus())
        CoefficientEquationBox_LostFocus();
    return txt_ModuleEquation_LostFocus();
}

bool ModuleEquationsPanel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A press takes a new snapshot even if the box already has the focus, so Escape goes back to
    // the text at the latest press or focus gain, not to the last committed one.
    if (watched == txt_ModuleEquation->viewport() && type == QEvent::MouseButtonPress) {
        equationStartText_ = txt_ModuleEquation->TextRTF();
        emit tabStopsChanged(false);
    }
    if (watched == txt_ModuleEquation) {
        if (type == QEvent::FocusIn)
            equationStartText_ = txt_ModuleEquation->TextRTF();
        if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // The text as it was when the box was entered; nothing to commit.
            quiet_ = true;
            // `quiet_` keeps this write from counting as an edit, and the flag cleared below drops
            // what was typed before Escape. Leaving the box afterwards therefore commits nothing.
            txt_ModuleEquation->setTextRTF(equationStartText_);
            quiet_ = false;
            equationEdited_ = false;
            emit equationEditCancelled();
            return true;
        }
        if (type == QEvent::FocusOut) {
            emit tabStopsChanged(true);
            txt_ModuleEquation_LostFocus();
        }
    }
    if (watched == CoefficientEquationBox && type == QEvent::FocusIn)
        emit tabStopsChanged(false);
    if (watched == CoefficientEquationBox && type == QEvent::FocusOut) {
        emit tabStopsChanged(true);
        CoefficientEquationBox_LostFocus();
    }
    // Apart from Escape, events go on to the watched widget, which still needs them for its own
    // cursor and focus handling.
    return QObject::eventFilter(watched, event);
}

// The former value is put back instead of false, because this may run while the window is already
// filling its panel; setting false would end that quiet phase too early.
void ModuleEquationsPanel::showEquation(RichTextBox* box, const QString& stored) {
    const bool was = quiet_;
    quiet_ = true;
    ShowModuleEquation(box, stored);
    quiet_ = was;
}

// Both limits are needed: in a system of 3 modules, number 4 may be within the chain's range but
// is not a module of it.
bool ModuleEquationsPanel::moduleShown() const {
    return p_.currentModule >= 1 && p_.currentModule <= kLastChainModule &&
           p_.currentModule <= p_.equations.system.ModuleCount;
}

QString ModuleEquationsPanel::takeEquation(RichTextBox* box) {
    return TakeModuleEquation(p_.equations.system, p_.session, p_.settings, box, p_.currentModule,
                              quiet_);
}

// True comes back only if the equation was accepted and the recalculation ran. The signal at the
// top goes out even when there is nothing to commit.
bool ModuleEquationsPanel::txt_ModuleEquation_LostFocus() {
    emit outputEquationLeft();
    if (!equationEdited_ || quiet_ || equationCommitRunning_ || !moduleShown())
        return false;
    // A message box or a listener can move the focus during the commit and lead back here through
    // the event filter; this flag stops a second commit inside the first.
    equationCommitRunning_ = true;
    // Lowered before the commit, so a refused text is not tried again at the next focus loss
    // unless a further change raises the flag.
    equationEdited_ = false;
    // This has to come before the text is taken, so that names just typed into the grid are in the
    // tables when the equation is read.
    emit parameterNamesNeeded();
    const QString text = takeEquation(txt_ModuleEquation);
    p_.session.CoefficientMessagesHeld = true;
    const OutputEquationCommit c =
        panel_.commitOutputEquation(std::clamp(p_.currentModule, 1, kLastChainModule), text);
    // A refusal ends here: the analysis is not marked changed and no listener is told of a commit.
    // The hold on messages is lifted before the refusals are shown.
    if (c.refused) {
        p_.session.CoefficientMessagesHeld = false;
        ShowRefusals(c.recalc.refusals);
        equationCommitRunning_ = false;
        return false;
    }
    p_.equations.analysisChanged = true;
    emit outputEquationCommitted(text, c.recalc);
    files_.skipQuestion = false;
    files_.moduleEquation.changed = false;
    equationCommitRunning_ = false;
    return c.recalc.ran;
}

void ModuleEquationsPanel::CoefficientEquationBox_LostFocus() {
    // Only an edit is committed: a click in and out changes no coefficient.
    if (quiet_ || !coefficientEdited_ || !moduleShown())
        return;
    coefficientEdited_ = false;
    // List indexes start at 0 and parameter rows at 1, so index 2 gives row 3. The module input's
    // row takes precedence over the list, and 0 means no row is chosen, so nothing is stored.
    const int row =
        p_.currentModuleRow == kModuleInputRow
            ? int(kModuleInputRow)
            : (cbo_ParamName->currentIndex() >= 0 ? cbo_ParamName->currentIndex() + 1 : 0);
    if (row == 0)
        return;
    const QString text = takeEquation(CoefficientEquationBox);
    const CoefficientCommit c = panel_.commitCoefficientEquation(
        std::clamp(p_.currentModule, 1, kLastChainModule), row, text);
    ShowRefusals(c.refusals);
    if (!c.stored)
        return;
    p_.equations.analysisChanged = true;
    emit coefficientCommitted(row, c);
    // The box is refilled with the text the commit gave back, which need not be what was typed,
    // and the refill must not count as a new edit.
    showEquation(CoefficientEquationBox, c.boxText);
    coefficientEdited_ = false;
    emit moduleResultsChanged();
}

// A repeated index is ignored, so the equation being edited isn't overwritten by its stored form.
// If the row can't be tied to the equation, the box keeps its text.
void ModuleEquationsPanel::cbo_ParamName_Click(int index) {
    if (quiet_ || index == lastParamIndex_)
        return;
    lastParamIndex_ = index;
    pickerIndex_ = index;
    const int m = std::clamp(p_.currentModule, 1, kLastChainModule);
    const int row = index + 1;
    if (!TieCoefficientEquationToRow(files_, p_.equations.system, p_.equations.moduleRowText, m,
                                     row))
        return;
    showEquation(CoefficientEquationBox,
                 p_.equations.system[m].row(row).ModuleCoefficientEquationRtf);
    coefficientEdited_ = false;
}

// Both indexes are forgotten with the old entries, so the first choice from the new list always
// shows its equation, even at the same position as before.
void ModuleEquationsPanel::fillParameterPicker() {
    FillParameterPicker(cbo_ParamName, p_.equations.system, p_.currentModule, quiet_);
    pickerIndex_ = -1;
    lastParamIndex_ = -1;
}

void ModuleEquationsPanel::ShowCoefficientEquationPanel(int view) {
    if (view != 1)
        return;
    if (cbo_ParamName->currentIndex() < 0) {
        // No parameter chosen: nothing of the box is an edit to keep.
        const bool was = quiet_;
        quiet_ = true;
        // With signals blocked, textChanged doesn't fire at all for this clear, so no other
        // listener of the box takes it for an edit either.
        const QSignalBlocker quiet(CoefficientEquationBox);
        CoefficientEquationBox->clear();
        quiet_ = was;
    }
}

// The commit passes the same checks as a focus loss, so it relies on the loaded text having raised
// the edit flag through textChanged.
void ModuleEquationsPanel::cmdParamEq_Click(int index) {
    if (!moduleShown())
        return;
    // An equation read from a file is taken as one typed: it is evaluated.
    if (RunOutputEquationButton(p_.equations, txt_ModuleEquation, files_, p_.currentModule,
                                index) == EquationFileResult::Opened)
        txt_ModuleEquation_LostFocus();
}

void ModuleEquationsPanel::cmdCoeffEq_Click(int index) {
    if (quiet_ || !moduleShown())
        return;
    // Filled in by the call below and used only when a file was opened.
    int row = 0;
    if (RunCoefficientEquationButton(p_.equations, CoefficientEquationBox, files_, p_.currentModule,
                                     cbo_ParamName, index, kDiagramViewParameterTable,
                                     row) == EquationFileResult::Opened) {
        // Committed into the row chosen, not into the module input's.
        p_.currentModuleRow = qint16(row);
        // With the current row moved off the module input's, this commit works out its row from
        // the parameter list.
        CoefficientEquationBox_LostFocus();
    }
}

void ModuleEquationsPanel::btn_Font_Click(int index) {
    if (index != 0 && index != 1)
        return;
    // Both boxes take the font at once, not only the button's own.
    const bool was = quiet_;
    // Applying a font fires textChanged although no character changes; without this, both
    // equations would be committed again at the next focus loss.
    quiet_ = true;
    ChooseModuleEquationFont(p_.equations.system, p_.session, p_.settings,
                             {txt_ModuleEquation, CoefficientEquationBox}, p_.currentModule);
    quiet_ = was;
}
