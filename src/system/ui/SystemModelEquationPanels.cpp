/*
 * Lets the user edit the module's output equation and the equation of one coefficient, and commits
 * each when its box loses the focus. An edit sets the box's edited flag; the exit clears it, has
 * ModulePanel store and evaluate the text, signals the result and then asks about the file tied to
 * the equation. The same class sizes the two panels: the constructor builds them, setUp adds the
 * stretch and width controls and measures heights, and arrange, once the window is laid out, fixes
 * the widths. Throughout, quiet_ marks the window's own updates and layoutInProgress_ holds off
 * the spinners.
 */
#include "system/ui/SystemModelEquationPanels.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "core/ModuleTables.h"
#include "system/panel/EquationCommit.h"
#include "system/panel/ModuleEquationFiles.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModulePanelSnapshot.h"
#include "system/ui/SystemModelControls.h"
#include "system/ui/SystemModelStructure.h"
#include "system/ui/SystemViewShared.h"
#include "ui/EquationFiles.h"

namespace {

// The step of the equation boxes' spinners, in pixels.
constexpr int kSpinStep = 20;

// Puts `beside` to the right of w, in w's place of a box layout under root.
void placeBeside(QLayout* root, QWidget* w, QWidget* beside) {
    // The place is looked up before w is taken out, since afterwards it could not be found. The
    // new row goes in at the same index, so the other rows keep their order, and stretch 1 gives w
    // the width that `beside` leaves.
    int index = -1;
    auto* box = qobject_cast<QBoxLayout*>(LayoutHolding(root, w, index));
    if (!box)
        return;
    box->removeWidget(w);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(w, 1);
    row->addWidget(beside, 0, Qt::AlignTop);
    box->insertLayout(index, row);
}

// Searches nested layouts to any depth; an item that is neither the widget nor a layout, such as a
// stretch, holds nothing.
bool holds(QLayoutItem* item, const QWidget* w) {
    if (item->widget() == w)
        return true;
    if (QLayout* l = item->layout()) {
        for (int i = 0; i < l->count(); ++i)
            if (holds(l->itemAt(i), w))
                return true;
    }
    return false;
}

// isHidden is true for a widget hidden on purpose, not for one whose window is still to be shown.
// Those hidden already are left out, so that shrinking a panel later does not bring them up.
void visibleWidgets(QLayoutItem* item, std::vector<QPointer<QWidget>>& out) {
    if (QWidget* w = item->widget()) {
        if (!w->isHidden())
            out.emplace_back(w);
        return;
    }
    if (QLayout* l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            visibleWidgets(l->itemAt(i), out);
}

// The visible widgets of the rows of `display` below the row holding w.
void collectBelow(QLayout* display, const QWidget* w, std::vector<QPointer<QWidget>>& out) {
    // The row of w itself is not collected, because the flag turns true after its turn: with w in
    // row 1 of 4, the widgets of rows 2 and 3 are gathered.
    bool below = false;
    for (int i = 0; display && i < display->count(); ++i) {
        if (below)
            visibleWidgets(display->itemAt(i), out);
        else if (holds(display->itemAt(i), w))
            below = true;
    }
}

// The row of `display` that holds w, when it is a layout.
QLayout* topRowOf(QLayout* display, const QWidget* w) {
    // When the row is the widget itself and not a layout around it, layout() gives null, and so
    // does this function.
    for (int i = 0; display && i < display->count(); ++i)
        if (holds(display->itemAt(i), w))
            return display->itemAt(i)->layout();
    return nullptr;
}

}  // namespace

SystemModelEquationPanels::SystemModelEquationPanels(const SystemEquationParts& parts,
                                                     ModulePanel& panel, ModulePanelFiles& files,
                                                     bool& quiet, int spacing, QWidget* display,
                                                     QWidget* tabs)
    : QObject(display),
      p_(parts),
      panel_(panel),
      files_(files),
      quiet_(quiet),
      display_(display),
      tabs_(tabs) {
    setObjectName(QStringLiteral("EquationPanels"));
    column_ = new QVBoxLayout;
    column_->setSpacing(spacing);

    // The module output equation.
    auto* eqHeader = new QHBoxLayout;
    pnl_EqLabel = SystemModelCaption(QStringLiteral("Module Output Equation"),
                                     QStringLiteral("pnl_EqLabel"), display);
    eqHeader->addWidget(pnl_EqLabel);
    eqHeader->addStretch(1);
    column_->addLayout(eqHeader);
    txt_ModuleEquation = new RichTextBox(display);
    txt_ModuleEquation->setObjectName(QStringLiteral("txt_ModuleEquation"));
    // Pasted text comes in without its formatting; the formatted equation is put in by the code.
    txt_ModuleEquation->setAcceptRichText(false);
    // Room for two lines of text and 10 pixels more: a line spacing of 16 gives 42.
    txt_ModuleEquation->setFixedHeight(display->fontMetrics().lineSpacing() * 2 + 10);
    txt_ModuleEquation->installEventFilter(this);
    // In a text edit the mouse presses go to the viewport and the keys and focus changes to the
    // edit itself, so the filter has to sit on both.
    txt_ModuleEquation->viewport()->installEventFilter(this);
    // Texts set by the window under quiet_ must not count as edits, or leaving the box would
    // commit an equation nobody typed.
    connect(txt_ModuleEquation, &QTextEdit::textChanged, this, [this] {
        if (!quiet_)
            equationEdited_ = true;
    });
    column_->addWidget(txt_ModuleEquation);

    // The coefficient equation of the row chosen in the picker.
    auto* coeffHeader = new QHBoxLayout;
    pnl_CoeffLabel = SystemModelCaption(QStringLiteral("Coefficient Equation"),
                                        QStringLiteral("pnl_CoeffLabel"), display);
    cbo_ParamName = new QComboBox(display);
    cbo_ParamName->setObjectName(QStringLiteral("cbo_ParamName"));
    cbo_ParamName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbo_ParamName->setMinimumContentsLength(10);
    coeffHeader->addWidget(pnl_CoeffLabel);
    coeffHeader->addWidget(cbo_ParamName);
    coeffHeader->addStretch(1);
    column_->addLayout(coeffHeader);
    // Called while the headers hold nothing but caption, picker and stretch, because the buttons
    // are inserted at fixed places counted from these.
    buildFileButtons(eqHeader, coeffHeader);
    CoefficientEquationBox = new RichTextBox(display);
    CoefficientEquationBox->setObjectName(QStringLiteral("CoefficientEquationBox"));
    CoefficientEquationBox->setAcceptRichText(false);
    CoefficientEquationBox->setFixedHeight(display->fontMetrics().lineSpacing() * 2 + 10);
    CoefficientEquationBox->installEventFilter(this);
    connect(CoefficientEquationBox, &QTextEdit::textChanged, this, [this] {
        if (!quiet_)
            coefficientEdited_ = true;
    });
    column_->addWidget(CoefficientEquationBox);
    column_->addStretch(1);
    connect(cbo_ParamName, &QComboBox::currentIndexChanged, this,
            &SystemModelEquationPanels::pickerChanged);

    // The height spinners at the boxes' right.
    spn_ModuleEqH = SystemModelUpDown(QStringLiteral("spn_ModuleEqH"), display, [this](bool up) {
        spn_EquationHeight_Click(txt_ModuleEquation, up);
    });
    // The box has to be in the column by now, as placeBeside does nothing for a widget it cannot
    // find.
    placeBeside(column_, txt_ModuleEquation, spn_ModuleEqH);
    spn_CoeffEqH = SystemModelUpDown(QStringLiteral("spn_CoeffEqH"), display, [this](bool up) {
        spn_EquationHeight_Click(CoefficientEquationBox, up);
    });
    placeBeside(column_, CoefficientEquationBox, spn_CoeffEqH);
}

// In the module header the caption is item 0, so the four buttons take places 1 to 4 and the font
// button 5. In the other header caption and picker come first, so its buttons take 2 to 5. The
// stretch stays behind them.
void SystemModelEquationPanels::buildFileButtons(QHBoxLayout* moduleHeader,
                                                 QHBoxLayout* coefficientHeader) {
    const QString tips[4] = {QStringLiteral("Clear Equation"), QStringLiteral("Open Equation"),
                             QStringLiteral("Save Equation"),
                             QStringLiteral("Save Equation As...")};
    for (int i = 0; i < 4; ++i) {
        cmdParamEq[std::size_t(i)] = EquationHeaderButton(
            display_, QStringLiteral("cmdParamEq(%1)").arg(i), tips[i], EquationFilePicture(i));
        moduleHeader->insertWidget(1 + i, cmdParamEq[std::size_t(i)]);
        connect(cmdParamEq[std::size_t(i)], &QPushButton::clicked, this,
                [this, i] { cmdParamEq_Click(i); });
        cmdCoeffEq[std::size_t(i)] = EquationHeaderButton(
            display_, QStringLiteral("cmdCoeffEq(%1)").arg(i), tips[i], EquationFilePicture(i));
        coefficientHeader->insertWidget(2 + i, cmdCoeffEq[std::size_t(i)]);
        connect(cmdCoeffEq[std::size_t(i)], &QPushButton::clicked, this,
                [this, i] { cmdCoeffEq_Click(i); });
    }
    btn_Font = EquationHeaderButton(display_, QStringLiteral("btn_Font"),
                                    QStringLiteral("Select Equation Font"), QStyle::SP_FileIcon);
    btn_Font->setIcon(QIcon());
    btn_Font->setText(QStringLiteral("A"));
    moduleHeader->insertWidget(5, btn_Font);
    connect(btn_Font, &QPushButton::clicked, this, &SystemModelEquationPanels::btn_Font_Click);
}

int SystemModelEquationPanels::currentModule() const {
    return std::clamp(p_.currentModule, 1, kLastChainModule);
}

// Brings the equation of the picked row into its box. The last index is remembered, so that a
// repeated signal for the same row does not overwrite what the box holds.
void SystemModelEquationPanels::pickerChanged(int index) {
    if (quiet_ || index == pickerIndex_)
        return;
    pickerIndex_ = index;
    if (cbo_ParamName->count() == 0)
        return;
    pnl_CoeffLabel->setText(QStringLiteral("Coefficient Equation For"));
    const int row = index + 1;
    // The tie to a file is moved to the new row before its equation is shown. When that is
    // declined, the box keeps its text.
    if (!TieCoefficientEquationToRow(files_, p_.equations.system, p_.equations.moduleRowText,
                                     p_.currentModule, row))
        return;
    EquationFileTie& tie = files_.coefficientEquation;
    // The title is the bare file name: a path "eq/gain.txt" gives "gain.txt", and no path gives no
    // title.
    tie.title = tie.path.isEmpty() ? QString() : QFileInfo(tie.path).fileName();
    ShowCoefficientEquationForRow(row);
}

// Has to run before arrange, which counts on finished headers. The stretch buttons share one click
// handler, told apart by their index: 0 for the output panel, 1 for the coefficient panel, 2 for
// hiding the latter.
void SystemModelEquationPanels::setUp(QWidget* grid) {
    grid_ = grid;
    // The stretch buttons at the right of both headers, the hide button at
    // the left of the coefficient header.
    const auto button = [this](int i) {
        auto* b = new QToolButton(display_);
        b->setObjectName(QStringLiteral("cmd_Reset(%1)").arg(i));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setIcon(display_->style()->standardIcon(i == 2 ? QStyle::SP_TitleBarCloseButton
                                                          : QStyle::SP_TitleBarMaxButton));
        b->setToolTip(i == 2 ? QStringLiteral("Hide Coefficient Equation")
                             : QStringLiteral("Expand Equation Container"));
        connect(b, &QToolButton::clicked, this, [this, i] { cmd_Reset_Click(i); });
        cmd_Reset[std::size_t(i)] = b;
        return b;
    };
    // The width spinners just left of the stretch buttons.
    spn_ModuleEqW = SystemModelUpDown(
        QStringLiteral("spn_ModuleEqW"), display_,
        [this](bool up) { spn_EquationWidth_Click(txt_ModuleEquation, up); }, true);
    spn_CoeffEqW = SystemModelUpDown(
        QStringLiteral("spn_CoeffEqW"), display_,
        [this](bool up) { spn_EquationWidth_Click(CoefficientEquationBox, up); }, true);
    int at = -1;
    if (auto* header = qobject_cast<QBoxLayout*>(LayoutHolding(column_, pnl_EqLabel, at))) {
        // Added after the header's stretch, so both controls sit at the right edge, the spinner
        // before the button.
        header->addWidget(spn_ModuleEqW);
        header->addWidget(button(0));
    }
    if (auto* header = qobject_cast<QBoxLayout*>(LayoutHolding(column_, pnl_CoeffLabel, at))) {
        // Inserting at place 0 shifts the caption and all after it by one, which is why the file
        // buttons, inserted by fixed index, had to be in before.
        header->insertWidget(0, button(2));
        header->addWidget(spn_CoeffEqW);
        header->addWidget(button(1));
    }
    // The designed heights; hidden, the coefficient panel gives its place
    // (header and box) to the output panel.
    moduleHeightWithCoefficient_ = txt_ModuleEquation->maximumHeight();
    coefficientHeight_ = CoefficientEquationBox->maximumHeight();
    const auto* display = qobject_cast<QBoxLayout*>(display_->layout());
    const int spacing = display ? std::max(0, display->spacing()) : 0;
    // Both boxes, the taller of caption and picker, and two gaps: heights of 42 and 42, a header
    // of 24 and a spacing of 4 give 42 + 42 + 24 + 8 = 116.
    moduleHeightAlone_ =
        moduleHeightWithCoefficient_ + coefficientHeight_ +
        std::max(pnl_CoeffLabel->sizeHint().height(), cbo_ParamName->sizeHint().height()) +
        2 * spacing;
    ExpandEquationPanel(false);
}

// Needs real geometry, so it must follow the first layout. It is meant for one call: a second
// would put one more stretch into each row and shift the place of the box.
void SystemModelEquationPanels::arrange() {
    for (QLabel* l : {pnl_EqLabel, pnl_CoeffLabel}) {
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
    }
    // The boxes' widths as laid out: from here on each keeps its right edge
    // and narrows no further than this, and widens over the tabs.
    normalWidth_ = txt_ModuleEquation->width();
    rightEdge_ = txt_ModuleEquation->x() + normalWidth_;
    const int spacing = std::max(0, column_->spacing());
    // The room runs from the left edge of the tabs to the box's right edge, less one gap. A box at
    // 400 with width 300 ends at 700; with the tabs at 10 and a spacing of 4 it may grow to 686.
    // It is never less than the normal width.
    maxWidth_ = std::max(normalWidth_, rightEdge_ - tabs_->x() - spacing);
    for (RichTextBox* box : {txt_ModuleEquation, CoefficientEquationBox}) {
        int index = -1;
        // The stretch becomes item 0 and moves the box to place 1. setEquationBoxWidth relies on
        // that order when it shares out the row.
        if (auto* row = qobject_cast<QBoxLayout*>(LayoutHolding(column_, box, index)))
            row->insertStretch(0, 1);
        setEquationBoxWidth(box, normalWidth_);
    }
    // Room for the longer caption that a chosen parameter gives.
    pnl_CoeffLabel->setMinimumWidth(
        QFontMetrics(pnl_CoeffLabel->font())
            .horizontalAdvance(QStringLiteral("Coefficient Equation For")) +
        4);
}

// The lower edge of the box follows the arrow, so up makes it lower in height and down makes it
// taller, by kSpinStep at a time.
void SystemModelEquationPanels::spn_EquationHeight_Click(RichTextBox* box, bool up) {
    // A stretched panel already reaches the bottom of the results grid.
    if (layoutInProgress_ || quiet_ || !box->isVisible() ||
        panelStretched(box == txt_ModuleEquation ? 0 : 1))
        return;
    // The box never gets lower than its own spinner, which stands beside it and needs that height.
    const int lowest = box == txt_ModuleEquation ? spn_ModuleEqH->sizeHint().height()
                                                 : spn_CoeffEqH->sizeHint().height();
    // Down grows the box by the room the parameter grid can give up: the
    // rows below it stay in the window, above the results grid's bottom.
    const int h = box->height();
    // The grid can give up what it has above its minimum. With a box of 42 and 10 pixels to spare
    // the limit is 52, so one click down gives 52 and not 62. Without a grid there is no room to
    // grow.
    const int room = grid_ ? std::max(0, grid_->height() - grid_->minimumSizeHint().height()) : 0;
    const int highest = std::max(lowest, h + room);
    box->setFixedHeight(up ? std::max(lowest, h - kSpinStep) : std::min(highest, h + kSpinStep));
}

// The right edge stays put, so the left edge follows the arrow: right (up) narrows the box, left
// (down) widens it. With a limit of 686, a box of 680 goes to 686 and then stops.
void SystemModelEquationPanels::spn_EquationWidth_Click(RichTextBox* box, bool up) {
    // A stretched panel already spans the display.
    if (layoutInProgress_ || quiet_ || !box->isVisible() ||
        panelStretched(box == txt_ModuleEquation ? 0 : 1) || normalWidth_ <= 0)
        return;
    const int w = box->width();
    setEquationBoxWidth(
        box, up ? std::max(normalWidth_, w - kSpinStep) : std::min(maxWidth_, w + kSpinStep));
}

void SystemModelEquationPanels::setEquationBoxWidth(RichTextBox* box, int width) {
    // Before the first activation the boxes share the room with the tabs.
    if (normalWidth_ <= 0)
        return;
    // The box is the last of its row but for its height spinner, after a
    // stretch that takes what it leaves: its right edge stays put. Width 0
    // lets it fill the row.
    if (width > 0) {
        box->setFixedWidth(width);
    } else {
        // Fixing a width sets minimum and maximum alike, so both have to be released before the
        // box can fill its row.
        box->setMinimumWidth(0);
        box->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // At place 0 there is no stretch before the box yet, as arrange puts it there, and the factors
    // are left alone. Otherwise box and stretch trade them: whichever has 1 takes the free width.
    int index = -1;
    if (auto* row = qobject_cast<QBoxLayout*>(LayoutHolding(column_, box, index));
        row && index > 0) {
        row->setStretch(0, width > 0 ? 1 : 0);
        row->setStretch(index, width > 0 ? 0 : 1);
    }
}

// The list of covered widgets doubles as the state: a panel counts as stretched as long as it has
// entries, so stretchPanel has to empty the list when it shrinks the panel.
bool SystemModelEquationPanels::panelStretched(int panel) const {
    return !covered_[std::size_t(panel)].empty();
}

// Panel 0 is the output equation and 1 the coefficient equation. normalHeight matters when
// shrinking and is ignored when stretching. Asking for the state the panel already has changes
// nothing but the button's icon and tip, which are set again.
void SystemModelEquationPanels::stretchPanel(int panel, bool stretch, int normalHeight) {
    RichTextBox* box = panel == 0 ? txt_ModuleEquation : CoefficientEquationBox;
    auto& covered = covered_[std::size_t(panel)];
    QAbstractButton* button = cmd_Reset[std::size_t(panel)];
    QLayout* display = display_->layout();
    if (stretch && covered.empty()) {
        // Down to the bottom of the results grid across the display: what
        // lies below the panel and the tabs beside it are covered by it.
        collectBelow(column_, box, covered);
        // The first call takes the rows under the box within the column, this one the rows under
        // the whole column in the display's layout.
        collectBelow(display, box, covered);
        if (!tabs_->isHidden())
            covered.emplace_back(tabs_);
        for (const QPointer<QWidget>& w : covered)
            w->hide();
        // Releases the fixed height; with both bounds still equal, the size policy below would
        // have no effect.
        box->setMinimumHeight(0);
        box->setMaximumHeight(QWIDGETSIZE_MAX);
        setEquationBoxWidth(box, 0);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The free height has to be handed down through two layouts, first to the display's row
        // that holds the box and then to the box's row in the column. A row without a layout of
        // its own is passed over.
        for (QLayout* rows : {display, static_cast<QLayout*>(column_)})
            if (QLayout* holder = topRowOf(rows, box))
                if (auto* column = qobject_cast<QBoxLayout*>(rows))
                    column->setStretchFactor(holder, 100);
    } else if (!stretch && !covered.empty()) {
        // The normal size first, so that the rows shown again fit.
        box->setFixedHeight(normalHeight);
        setEquationBoxWidth(box, normalWidth_);
        // Just the widgets this panel hid are shown again; one destroyed in the meantime has
        // become null and is skipped.
        for (const QPointer<QWidget>& w : covered)
            if (w)
                w->show();
        covered.clear();
        // Undoes both stretch factors, so that the rows shown again get their share of the height.
        for (QLayout* rows : {display, static_cast<QLayout*>(column_)})
            if (QLayout* holder = topRowOf(rows, box))
                if (auto* column = qobject_cast<QBoxLayout*>(rows))
                    column->setStretchFactor(holder, 0);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    if (button) {
        button->setIcon(display_->style()->standardIcon(stretch ? QStyle::SP_TitleBarNormalButton
                                                                : QStyle::SP_TitleBarMaxButton));
        button->setToolTip(stretch ? QStringLiteral("Shrink Equation Container")
                                   : QStringLiteral("Expand Equation Container"));
    }
}

// Shows or hides the coefficient panel and puts both panels back to their normal size for that
// state.
void SystemModelEquationPanels::ExpandEquationPanel(bool show) {
    coefficientShown_ = show;
    layoutInProgress_ = true;
    const int moduleHeight = show ? moduleHeightWithCoefficient_ : moduleHeightAlone_;
    // Shrinking comes first because it shows again what a stretched panel had covered, the
    // coefficient controls among it. Setting their visibility earlier would be undone by that.
    stretchPanel(0, false, moduleHeight);
    stretchPanel(1, false, coefficientHeight_);
    // Hidden, the coefficient panel leaves its place to the output panel;
    // what makes room goes first, so the window never grows on the way.
    QWidget* const parts[] = {
        pnl_CoeffLabel, cbo_ParamName, CoefficientEquationBox,
        spn_CoeffEqH,   spn_CoeffEqW,  display_->findChild<QWidget*>(QStringLiteral("tempBtn(6)")),
        cmd_Reset[1],   cmd_Reset[2]};
    const auto showParts = [&] {
        for (QWidget* w : parts)
            if (w)
                w->setVisible(show);
        for (QPushButton* b : cmdCoeffEq)
            if (b)
                b->setVisible(show);
    };
    if (!show)
        showParts();
    // Set even though stretchPanel sets heights too: it does so for a panel that was stretched,
    // and the normal height of the output box also changes with `show`.
    txt_ModuleEquation->setFixedHeight(moduleHeight);
    CoefficientEquationBox->setFixedHeight(coefficientHeight_);
    // Shown, both panels take their normal width again; hidden, the output
    // panel keeps its width.
    if (show) {
        setEquationBoxWidth(txt_ModuleEquation, normalWidth_);
        setEquationBoxWidth(CoefficientEquationBox, normalWidth_);
        showParts();
    }
    layoutInProgress_ = false;
    // The coefficient box shows the input's or the chosen row's equation.
    const int m = currentModule();
    // Under quiet_ the text put in below does not set coefficientEdited_. The former value is
    // restored, as the caller may itself be in a quiet update.
    const bool was = quiet_;
    quiet_ = true;
    // The module's input row goes before the picker. Otherwise the picker decides, and index 2
    // shows the equation of row 3; with no row or no choice the box is emptied.
    if (p_.currentModuleRow == kModuleInputRow)
        ShowModuleEquation(CoefficientEquationBox,
                           p_.equations.system[std::size_t(m)].ModuleInputText);
    else if (p_.currentModuleRow < 1 || cbo_ParamName->currentIndex() < 0)
        CoefficientEquationBox->clear();
    else
        ShowModuleEquation(CoefficientEquationBox, p_.equations.system[m]
                                                       .row(cbo_ParamName->currentIndex() + 1)
                                                       .ModuleCoefficientEquationRtf);
    quiet_ = was;
}

// Starts the panel without a chosen parameter. Taking back the choice can run pickerChanged, which
// sets the longer caption, so clearCoefficientEquation has to come last to put the plain one back.
void SystemModelEquationPanels::showCoefficientPanel(bool show) {
    ExpandEquationPanel(show);
    spn_CoeffEqH->setVisible(show);
    if (cbo_ParamName->count() > 0)
        cbo_ParamName->setCurrentIndex(-1);
    clearCoefficientEquation();
}

void SystemModelEquationPanels::clearCoefficientEquation() {
    pnl_CoeffLabel->setText(QStringLiteral("Coefficient Equation"));
    CoefficientEquationBox->clear();
    // Emptying the box can itself set the flag through textChanged, so it is reset after that;
    // otherwise the exit would commit an empty equation.
    coefficientEdited_ = false;
}

// Hiding is left to the host, which gets a signal; the other two buttons switch their panel
// between stretched and normal size.
void SystemModelEquationPanels::cmd_Reset_Click(int index) {
    if (index == 2) {
        emit hideCoefficientRequested();
        return;
    }
    if (index != 0 && index != 1)
        return;
    if (index == 1 && !CoefficientEquationBox->isVisible())
        return;
    layoutInProgress_ = true;
    if (panelStretched(index)) {
        // The output panel has two normal heights, the larger one when the coefficient panel is
        // hidden and leaves it its place.
        stretchPanel(index, false,
                     index == 1          ? coefficientHeight_
                     : coefficientShown_ ? moduleHeightWithCoefficient_
                                         : moduleHeightAlone_);
    } else {
        stretchPanel(index, true, 0);
    }
    layoutInProgress_ = false;
    RichTextBox* box = index == 0 ? txt_ModuleEquation : CoefficientEquationBox;
    QTextCursor c = box->textCursor();
    // The count includes the document's closing separator, so an empty text has 1 character and
    // the cursor goes to 0. With "ab" the count is 3 and the cursor goes to min(1, 2) = 1.
    c.setPosition(std::min(1, box->document()->characterCount() - 1));
    box->setTextCursor(c);
}

void SystemModelEquationPanels::cmdParamEq_Click(int index) {
    // A dialog opened by the button can take the focus from the box and so start a commit. With
    // busy set, that commit does not ask about the file while the button is working on it.
    files_.busy = true;
    // An equation read from a file is taken as one typed: it is evaluated.
    if (RunOutputEquationButton(p_.equations, txt_ModuleEquation, files_, currentModule(), index) ==
        EquationFileResult::Opened)
        txt_ModuleEquation_LostFocus();
    files_.busy = false;
}

void SystemModelEquationPanels::cmdCoeffEq_Click(int index) {
    if (quiet_)
        return;
    files_.busy = true;
    // Filled in by the call with the row it worked on. The commit follows when that is still the
    // row of the box, so that the text is not stored under another coefficient.
    int row = 0;
    if (RunCoefficientEquationButton(p_.equations, CoefficientEquationBox, files_, currentModule(),
                                     cbo_ParamName, index, kGridViewParameterTable,
                                     row) == EquationFileResult::Opened &&
        coefficientRow() == row) {
        // An equation read from a file is taken as one typed.
        coefficientEdited_ = true;
        CoefficientEquationBox_LostFocus();
    }
    files_.busy = false;
}

// Changing the font rewrites the boxes; under quiet_ this is not taken for typing.
void SystemModelEquationPanels::btn_Font_Click() {
    const bool was = quiet_;
    quiet_ = true;
    ChooseModuleEquationFont(p_.equations.system, p_.session, p_.settings,
                             {txt_ModuleEquation, CoefficientEquationBox}, currentModule());
    quiet_ = was;
}

// The rows are counted from 1: row 3 of 5 becomes index 2, while 0 or a row beyond the last
// selects nothing here.
void SystemModelEquationPanels::FillParameterPicker(int selectRow) {
    const int n =
        ::FillParameterPicker(cbo_ParamName, p_.equations.system, p_.currentModule, quiet_);
    // Forgetting the last index lets pickerChanged act even when the same row is chosen again,
    // since its equation may be another after the refill.
    pickerIndex_ = -1;
    if (selectRow >= 1 && selectRow <= n)
        cbo_ParamName->setCurrentIndex(selectRow - 1);
}

// The row that a commit of the coefficient box writes to: the input row when that is current, else
// the picker's choice counted from 1, and 0 when nothing is chosen.
int SystemModelEquationPanels::coefficientRow() const {
    if (p_.currentModuleRow == kModuleInputRow)
        return kModuleInputRow;
    const int p = cbo_ParamName->currentIndex();
    return p >= 0 ? p + 1 : 0;
}

void SystemModelEquationPanels::ShowCoefficientEquationForRow(int row) {
    const int m = currentModule();
    // Rows after the last named one have no equation to show, and the box is left unchanged.
    if (row < 1 || row > LastNamedRow(p_.equations.system, m))
        return;
    const bool was = quiet_;
    quiet_ = true;
    ShowModuleEquation(CoefficientEquationBox,
                       p_.equations.system[m].row(row).ModuleCoefficientEquationRtf);
    quiet_ = was;
}

// Runs after a commit, so the stored equation is already the new one. busy and skipQuestion each
// excuse a single call and are reset by it. Otherwise a tied file is offered for update when its
// text differs from the box.
void SystemModelEquationPanels::askModuleEquationFile() {
    EquationFileTie& tie = files_.moduleEquation;
    if (files_.busy) {
        files_.busy = false;
    } else if (files_.skipQuestion) {
        files_.skipQuestion = false;
    } else if (!tie.path.isEmpty() &&
               EquationTextDiffers(txt_ModuleEquation->toPlainText(), tie.text)) {
        const MsgAnswer a =
            MsgBox(QStringLiteral("The Module Equation has changed.  Do you want to update %1?")
                       .arg(EquationTieTitle(tie)),
                   MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Save Equation"));
        if (a == MsgAnswer::Yes) {
            // A failed write keeps the tie, to try again.
            const QString& stored =
                p_.equations.system[std::size_t(currentModule())].ModuleEquationRtf;
            if (WriteEquationFile(tie.path, stored))
                tie.text = stored;
        } else {
            // Answering No ends the tie, so that later edits of this equation no longer ask about
            // the file.
            tie.title.clear();
            tie.path.clear();
            tie.text.clear();
        }
    }
    tie.changed = false;
}

// Compares the file's text with the stored equation and not with the box. In contrast to the
// output equation, a successful update ends the tie as well as a No does; a failed write keeps it
// for another try.
void SystemModelEquationPanels::askCoefficientEquationFile(int row) {
    EquationFileTie& tie = files_.coefficientEquation;
    if (files_.busy) {
        files_.busy = false;
        return;
    }
    const int m = currentModule();
    const QString stored = row == kModuleInputRow
                               ? p_.equations.system[std::size_t(m)].ModuleInputText
                           : row >= 1 ? p_.equations.system[m].row(row).ModuleCoefficientEquationRtf
                                      : QString();
    if (tie.path.isEmpty() || row < 1 || !EquationTextDiffers(stored, tie.text)) {
        tie.changed = false;
        return;
    }
    const MsgAnswer a =
        MsgBox(QStringLiteral("The Coefficient Equation has changed.  Do you want to update %1?")
                   .arg(EquationTieTitle(tie)),
               MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Save Equation"));
    if (a == MsgAnswer::Yes && !WriteEquationFile(tie.path, stored))
        return;
    tie.clear();
}

bool SystemModelEquationPanels::eventFilter(QObject* watched, QEvent* event) {
    // Taken at each press, so Escape goes back to the text as it was at the last click or on
    // entry, whichever came later.
    if (watched == txt_ModuleEquation->viewport() && event->type() == QEvent::MouseButtonPress)
        equationStartText_ = txt_ModuleEquation->TextRTF();
    if (watched == txt_ModuleEquation) {
        if (event->type() == QEvent::FocusIn) {
            equationStartText_ = txt_ModuleEquation->TextRTF();
            emit outputEquationFocused();
        }
        // The key ends here, so that Escape restores the text without also reaching the window.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // The restored text stays edited: the exit commits it.
            txt_ModuleEquation->setTextRTF(equationStartText_);
            return true;
        }
        // The commit runs before the signal, so receivers find the equation stored. The event
        // still goes on to the box, which needs it for its own focus handling.
        if (event->type() == QEvent::FocusOut) {
            txt_ModuleEquation_LostFocus();
            emit outputEquationLeft();
        }
    }
    if (watched == CoefficientEquationBox && event->type() == QEvent::FocusOut)
        CoefficientEquationBox_LostFocus();
    return QObject::eventFilter(watched, event);
}

// Commits an edited output equation and tells whether a recalculation ran. An untouched box, a
// quiet update and a refused equation give false.
bool SystemModelEquationPanels::txt_ModuleEquation_LostFocus() {
    if (!equationEdited_ || quiet_)
        return false;
    // Cleared before the work starts: a message shown on the way can move the focus again, and the
    // flag keeps that from starting a second commit.
    equationEdited_ = false;
    emit outputEquationCommitting();
    const QString text = TakeModuleEquation(p_.equations.system, p_.session, p_.settings,
                                            txt_ModuleEquation, p_.currentModule, quiet_);
    const OutputEquationCommit c =
        panel_.commitOutputEquation(std::clamp(p_.currentModule, 0, 13), text);
    // A refused equation ends here: the analysis is not marked changed, no commit is announced and
    // the tied file is not asked about.
    if (c.refused) {
        ShowRefusals(c.recalc.refusals);
        return false;
    }
    p_.equations.analysisChanged = true;
    emit outputEquationCommitted(c.recalc);
    askModuleEquationFile();
    return c.recalc.ran;
}

void SystemModelEquationPanels::CoefficientEquationBox_LostFocus() {
    // Only an edit is committed: a pass through the box, empty for a row
    // without an equation, would store a coefficient of 0.
    if (quiet_ || !coefficientEdited_)
        return;
    coefficientEdited_ = false;
    // Settled before the commit and used to the end, so that storing, signal and file question
    // concern the same row even if the picker moves meanwhile.
    const int row = coefficientRow();
    const QString text = TakeModuleEquation(p_.equations.system, p_.session, p_.settings,
                                            CoefficientEquationBox, p_.currentModule, quiet_);
    const CoefficientCommit c =
        panel_.commitCoefficientEquation(std::clamp(p_.currentModule, 0, 13), row, text);
    // Shown before the test, as a commit can bring refusals whether or not the equation was
    // stored.
    ShowRefusals(c.refusals);
    if (!c.stored)
        return;
    p_.equations.analysisChanged = true;
    // The box takes the text that the commit returned; quiet_ keeps this from counting as a new
    // edit.
    quiet_ = true;
    ShowModuleEquation(CoefficientEquationBox, c.boxText);
    quiet_ = false;
    emit coefficientEquationCommitted(row, c);
    // Comes after storing, because the question compares the stored equation with the file.
    askCoefficientEquationFile(row);
}

// Both flags are dropped with the texts, so that leaving an emptied box does not commit it over
// the module's equation.
void SystemModelEquationPanels::clearEquations() {
    ClearEquationBoxes(txt_ModuleEquation, CoefficientEquationBox, quiet_);
    equationEdited_ = false;
    coefficientEdited_ = false;
}

// The next exit from the output box then returns early and leaves the stored equation alone,
// although the box keeps its text.
void SystemModelEquationPanels::forgetOutputEdit() {
    equationEdited_ = false;
}
