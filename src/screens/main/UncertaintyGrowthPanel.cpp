/*
 * Shows how the subject parameter's uncertainty grows with time and lets the user edit the inputs
 * of that projection. An edit is noted in the session or analysis and then runs one of two
 * calculations: TimeBox_Change projects forward, txt_SU_InTolProb_Change works back from an
 * in-tolerance probability. Both take the current texts from boxes() and hand their result to
 * show(), which writes it into the panel. An event filter on the entry boxes remembers the text on
 * entry, blocks characters and refuses text that is no number; the entering signal lets the screen
 * take a pending table value first.
 */
#include "screens/main/UncertaintyGrowthPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/MainScreenLogic.h"
#include "core/TemplateIdentification.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"
#include "core/GrowthProjection.h"
#include "screens/main/MainScreenStyle.h"
#include "ui/EntryFocus.h"
#include "ui/FrontWindows.h"
#include "ui/ProcedurePanel.h"
#include "ui/WindowHelpers.h"

namespace {

// A box shows the infinity sign in the symbol font and numbers in the text font.
void showInFont(const Settings& settings, QLineEdit* box, const QString& text, bool symbol) {
    const QString& family = symbol ? settings.SymbolFontName : settings.TextFontName;
    // With no family configured the box keeps its font; the text is set in either case.
    if (!family.isEmpty()) {
        QFont f = box->font();
        f.setFamily(family);
        box->setFont(f);
    }
    box->setText(text);
}

// Typed characters that a box does not take; editing and clipboard keys pass.
bool isTypedCharacter(const QKeyEvent* e) {
    // With Ctrl, Meta or Alt held the key is a command such as paste and passes. A plain "5"
    // counts as typed, while Backspace or an arrow key yields no printable text and passes too.
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
        return false;
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

// Index into the panel's captions of pnl_Lbl(index).
constexpr int kCaptionIndex[] = {4, 5, 6, 7, 13, 14};

}  // namespace

UncertaintyGrowthPanel::UncertaintyGrowthPanel(const StateGroups& groups, QWidget* parent,
                                               UncertaintyGrowthScreen screen)
    : QFrame(parent),
      analysis_(groups.analysis),
      session_(groups.session),
      settings_(groups.settings),
      screen_(std::move(screen)) {
    setObjectName(QStringLiteral("UGrowthPanel"));
    QVBoxLayout* v =
        headedColumn(this, {1, 0, 1, 2}, pnl_UGrowthLbl, QStringLiteral("pnl_UGrowthLbl"),
                     QStringLiteral("  Subject Parameter Uncertainty Growth"));
    auto* g = new QGridLayout;
    g->setSpacing(2);
    v->addLayout(g);
    // Captions are stored by their place in kCaptionIndex, not by their number: 5 goes to element
    // 1, 7 to element 3, 13 to element 4 and 14 to element 5. A number missing from that table
    // would give the position past its end, so a new caption has to be added there first.
    const auto label = [&](int index, const QString& caption) {
        QLabel* l = captionLabel(this, index, caption);
        const auto* at = std::find(std::begin(kCaptionIndex), std::end(kCaptionIndex), index);
        captions_[std::size_t(at - std::begin(kCaptionIndex))] = l;
        return l;
    };
    pnl_TimeBox = SunkenPanel(this, QStringLiteral("pnl_TimeBox"));
    TimeBox = boxIn(pnl_TimeBox, QStringLiteral("TimeBox"), false);
    TimeUnitsBox = valuePanel(this, QStringLiteral("TimeUnitsBox"));
    UGrowthLimitsPanel = SunkenPanel(this, QStringLiteral("UGrowthLimitsPanel"));
    UGrowthSigmaBox = boxIn(UGrowthLimitsPanel, QStringLiteral("UGrowthSigmaBox"), false);
    UGrowthConfPanel = SunkenPanel(this, QStringLiteral("UGrowthConfPanel"));
    UGrowthConfBox = boxIn(UGrowthConfPanel, QStringLiteral("UGrowthConfBox"), false);
    UGrowthSigmaPanel = SunkenPanel(this, QStringLiteral("UGrowthSigmaPanel"));
    UGrowthLimitBox = boxIn(UGrowthSigmaPanel, QStringLiteral("UGrowthLimitBox"), false);
    auto* btnInfo0 = new QPushButton(QStringLiteral("?"), this);
    btnInfo0->setObjectName(QStringLiteral("btnInfo(0)"));
    btnInfo0->setFixedWidth(24);
    g->addWidget(label(4, QStringLiteral("Time from Measurement")), 0, 0);
    g->addWidget(pnl_TimeBox, 0, 1);
    g->addWidget(TimeUnitsBox, 0, 2);
    g->addWidget(UGrowthLimitsPanel, 0, 3);
    g->addWidget(UGrowthConfPanel, 0, 4);
    g->addWidget(UGrowthSigmaPanel, 0, 5);
    g->addWidget(btnInfo0, 0, 6);

    pnl_RelModel = SunkenPanel(this, QStringLiteral("pnl_RelModel"));
    txt_RelModel = boxIn(pnl_RelModel, QStringLiteral("txt_RelModel"), true);
    cmdRelModel = new QPushButton(QStringLiteral("..."), this);
    cmdRelModel->setObjectName(QStringLiteral("cmdRelModel"));
    cmdRelModel->setFixedWidth(24);
    // Caption and button share one grid cell through this small widget. Adding the caption to its
    // layout makes the widget its parent, which alignToColumns relies on to size the two together.
    auto* relLabel = new QWidget(this);
    auto* rl = new QHBoxLayout(relLabel);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(0);
    rl->addWidget(label(5, QStringLiteral("Reliability Model")), 1);
    rl->addWidget(cmdRelModel);
    g->addWidget(relLabel, 1, 0);
    g->addWidget(pnl_RelModel, 1, 1, 1, 2);
    pnl_InTolProbability = SunkenPanel(this, QStringLiteral("pnl_InTolProbability"));
    txt_SU_InTolProb = boxIn(pnl_InTolProbability, QStringLiteral("txt_SU_InTolProb"), false);
    g->addWidget(label(6, QStringLiteral("In-Tolerance Probability")), 1, 3, 1, 2);
    g->addWidget(pnl_InTolProbability, 1, 5);
    chk_ParameterAdjusted = new QCheckBox(QStringLiteral("Adjusted"), this);
    chk_ParameterAdjusted->setObjectName(QStringLiteral("chk_ParameterAdjusted"));
    g->addWidget(chk_ParameterAdjusted, 1, 6);

    pnl_CalInterval = SunkenPanel(this, QStringLiteral("pnl_CalInterval"));
    txt_CalInterval = boxIn(pnl_CalInterval, QStringLiteral("txt_CalInterval"), true);
    g->addWidget(label(14, QStringLiteral("Calibration Interval")), 2, 0);
    g->addWidget(pnl_CalInterval, 2, 1, 1, 2);
    g->addWidget(label(13, QStringLiteral("Tolerance Reference")), 2, 3, 1, 2);
    // A parent of their own makes the two reference options exclude each other, as Qt does for
    // radio buttons with a common parent.
    auto* refs = new QWidget(this);
    auto* rh = new QHBoxLayout(refs);
    rh->setContentsMargins(0, 0, 0, 0);
    const char* const kRefs[] = {"SU Tolerances", "Combined Error Limits "};
    for (int i = 0; i < 2; ++i) {
        opt_InTolReference[i] = new QRadioButton(QString::fromLatin1(kRefs[i]), refs);
        opt_InTolReference[i]->setObjectName(QStringLiteral("opt_InTolReference(%1)").arg(i));
        rh->addWidget(opt_InTolReference[i]);
    }
    rh->addStretch(1);
    g->addWidget(refs, 2, 5, 1, 2);

    pnl_AverageUncertainty = SunkenPanel(this, QStringLiteral("pnl_AverageUncertainty"));
    txtAverageUncertainty =
        boxIn(pnl_AverageUncertainty, QStringLiteral("txtAverageUncertainty"), true);
    g->addWidget(label(7, QStringLiteral("Average Uncertainty")), 3, 3, 1, 2);
    g->addWidget(pnl_AverageUncertainty, 3, 5);
    // Kept for alignToColumns, which needs the spacing and sets the column stretch.
    grid_ = g;

    // The reliability model and average uncertainty boxes are left out, so eventFilter does not
    // see their events.
    for (QLineEdit* box : {TimeBox, UGrowthConfBox, UGrowthLimitBox, txt_SU_InTolProb,
                           UGrowthSigmaBox, txt_CalInterval})
        box->installEventFilter(this);
    // A text on its way to a number ("1e", "-") or no number at all projects nothing.
    const auto isNumber = [](const QLineEdit* box) {
        return ReadTypedNumber(box->text()).isNumber();
    };
    // textEdited reports the user's edits but not setText. The boxes that show() fills during a
    // projection therefore do not start another one.
    connect(TimeBox, &QLineEdit::textEdited, this, [this, isNumber] {
        if (!isNumber(TimeBox))
            return;
        session_.UserEdited = true;
        TimeBox_Change();
    });
    // There is no number check here; the text goes to GrowthInverse as it stands, including an
    // empty one.
    connect(txt_SU_InTolProb, &QLineEdit::textEdited, this, [this] {
        session_.UserEdited = true;
        txt_SU_InTolProb_Change();
    });
    connect(UGrowthConfBox, &QLineEdit::textEdited, this, [this, isNumber] {
        if (!isNumber(UGrowthConfBox))
            return;
        // The confidence is stored before the projection, because GrowthForward receives the
        // analysis as well as the box texts.
        analysis_.bias.UGrowthValues[0] = ControlNumber(UGrowthConfBox->text());
        session_.UserEdited = true;
        TimeBox_Change();
    });
    // Typed limits are overwritten with the computed ones.
    connect(UGrowthLimitBox, &QLineEdit::textEdited, this, [this] { TimeBox_Change(); });
    // Unlike the other boxes this one uses textChanged, which also fires for setText, so a newly
    // projected sigma is announced without any typing.
    connect(UGrowthSigmaBox, &QLineEdit::textChanged, this, [this] { emit sigmaChanged(); });
    for (int i = 0; i < 2; ++i) {
        connect(opt_InTolReference[i], &QRadioButton::clicked, this, [this, i] {
            emit entering();
            if (screen_.loading() || screen_.updating())
                return;
            session_.UserEdited = true;
            analysis_.bias.InToleranceReference = static_cast<qint16>(i);
            TimeBox_Change();
        });
    }
    connect(chk_ParameterAdjusted, &QCheckBox::clicked, this, [this](bool on) {
        emit entering();
        if (screen_.loading())
            return;
        session_.UserEdited = true;
        // Checked is stored as -1 and unchecked as 0; showReference treats any nonzero value as
        // checked.
        analysis_.records.ParameterAdjusted = on ? -1 : 0;
        TimeBox_Change();
    });
    for (QPushButton* b : {btnInfo0, cmdRelModel})
        b->setCursor(Qt::PointingHandCursor);
    // Element 1 of captions_ holds caption 5, the reliability model, which makes the caption
    // itself clickable.
    new ClickWatcher(captions_[1], [this] { pnl_Lbl_Click(5); });
    for (int i = 0; i < 2; ++i)
        connect(opt_InTolReference[i], &QRadioButton::clicked, this,
                [this, i] { opt_InTolReference_Click(i); });
    connect(btnInfo0, &QPushButton::clicked, this, [this] { emit infoRequested(); });
    connect(cmdRelModel, &QPushButton::clicked, this, [this] { cmdRelModel_Click(); });
}

// Returning true swallows the event, false lets the box handle it as usual. Focus events are
// passed on in each case; just key presses are held back.
bool UncertaintyGrowthPanel::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QFrame::eventFilter(watched, event);
    // The groups overlap: the time and confidence boxes must hold a number when left, whereas the
    // limit box takes typing without that check.
    const bool typedBox = box == TimeBox || box == UGrowthConfBox || box == UGrowthLimitBox;
    const bool inTolBox = box == txt_SU_InTolProb;
    const bool sigmaBox = box == UGrowthSigmaBox;
    const bool checkedBox = box == TimeBox || box == UGrowthConfBox;
    // Casts without a check, so it may be called for focus events alone, as in the two cases
    // below.
    const auto realChange = [event] {
        return movesBetweenControls(*static_cast<QFocusEvent*>(event));
    };
    switch (event->type()) {
        case QEvent::FocusIn:
            if (box == txt_CalInterval)
                return false;
            // This text is what refuseTyped puts back. While a refusal is under way it must not be
            // replaced, because the focus returning from the message would otherwise store the
            // refused text.
            if (checkedBox && realChange() && !refusing_)
                (box == TimeBox ? timeOnEntry_ : confidenceOnEntry_) = box->text();
            // A value typed into the table is taken before the panel acts.
            emit entering();
            // Sent after entering, so the receiver works with the table value already taken.
            if (inTolBox)
                emit inTolEntered(box->text());
            if (sigmaBox)
                sigmaOnEntry_ = box->text();
            // Queued so that it runs after the focus event: a mouse press that gives the focus
            // would otherwise place the cursor and drop the selection.
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
            return false;
        case QEvent::FocusOut:
            // After a refusal the box already shows its restored text, so the steps below are
            // skipped.
            if (checkedBox && realChange() && refuseTyped(box))
                return false;
            // The sigma is a result, so whatever was pasted or deleted in its box is put back on
            // leaving. The confidence, in contrast, is stored and reformatted.
            if (sigmaBox)
                box->setText(sigmaOnEntry_);
            else if (box == UGrowthConfBox)
                UGrowthConfBox_LostFocus();
            return false;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Enter on a text that is no number stops here, after the message; the box does not
            // get the key.
            if (enter && checkedBox && refuseTyped(box))
                return true;
            // In the in-tolerance box Enter alone does not count as an edit, while any key in the
            // typed boxes does.
            if (typedBox || (inTolBox && !enter))
                session_.UserEdited = true;
            // Only pasting or deleting changes these boxes.
            return (inTolBox || sigmaBox || box == txt_CalInterval) && isTypedCharacter(key);
        }
        default:
            return false;
    }
}

QString UncertaintyGrowthPanel::sigmaText() const {
    return UGrowthSigmaBox->text();
}

// Just displays the stored time; setText does not emit textEdited, so no projection follows.
void UncertaintyGrowthPanel::showTime() {
    TimeUnitsBox->setText(analysis_.records.SUParameter.IntervalUnits);
    TimeBox->setText(plainNumberText(analysis_.bias.UGrowthTime));
}

void UncertaintyGrowthPanel::showConfidence() {
    UGrowthConfBox->setText(
        formatNumber(analysis_.bias.UGrowthValues[0], analysis_.mainTable.TotalConfidenceFormat));
}

void UncertaintyGrowthPanel::showReference() {
    // A stored reference other than 0 or 1 leaves the options as they are and keeps the array
    // access in range.
    if (analysis_.bias.InToleranceReference >= 0 && analysis_.bias.InToleranceReference <= 1)
        opt_InTolReference[analysis_.bias.InToleranceReference]->setChecked(true);
    chk_ParameterAdjusted->setChecked(analysis_.records.ParameterAdjusted != 0);
    txt_RelModel->setText(analysis_.records.SUParameter.ReliabilityModel);
    txt_CalInterval->setText(calibrationIntervalText(analysis_));
}

// The part of showReference and showTime that depends on the reliability model; the time, the
// tolerance reference and the adjusted mark are left alone.
void UncertaintyGrowthPanel::showReliabilityBoxes() {
    txt_RelModel->setText(analysis_.records.SUParameter.ReliabilityModel);
    txt_CalInterval->setText(calibrationIntervalText(analysis_));
    TimeUnitsBox->setText(analysis_.records.SUParameter.IntervalUnits);
}

void UncertaintyGrowthPanel::setTotalCaption(const QString& caption) {
    opt_InTolReference[1]->setText(caption);
}

// Lines the boxes up with the table's columns. Column 1 is shared by caption and time box: a width
// of 161 with a spacing of 2 gives a caption of 80 plus frame and a time box of 161 - 80 - 2 = 79.
// The boxes get at least 20 pixels, so a narrow column cannot lead to a negative width.
void UncertaintyGrowthPanel::alignToColumns(const MainGridColumns& c, int frame) {
    const int spacing = grid_->horizontalSpacing();
    const int label = c.width[1] / 2;
    // The middle entry is the widget holding both the caption and its button; sizing the caption
    // alone would push the button out of line.
    for (QWidget* w : {static_cast<QWidget*>(captions_[0]), captions_[1]->parentWidget(),
                       static_cast<QWidget*>(captions_[5])})
        w->setFixedWidth(label + frame);
    pnl_TimeBox->setFixedWidth(std::max(20, c.width[1] - label - spacing));
    TimeUnitsBox->setFixedWidth(std::max(20, c.width[2]));
    UGrowthLimitsPanel->setFixedWidth(std::max(20, c.width[3] - spacing));
    UGrowthConfPanel->setFixedWidth(std::max(20, c.width[4] - spacing));
    const int limitWidth = std::max(20, c.width[5] - spacing);
    UGrowthSigmaPanel->setFixedWidth(limitWidth);
    pnl_InTolProbability->setFixedWidth(limitWidth);
    pnl_AverageUncertainty->setFixedWidth(limitWidth);
    // The last column takes up the remaining width, since the others are fixed.
    grid_->setColumnStretch(6, 1);
}

void UncertaintyGrowthPanel::showValueFonts(bool bold, bool smallScreen) {
    // Bold text on a small screen gets the shorter caption, and going back to normal weight
    // restores the long one. Bold on a larger screen leaves the caption as it is.
    if (bold && smallScreen)
        captions_[0]->setText(QStringLiteral("Time from Meas."));
    else if (!bold)
        captions_[0]->setText(QStringLiteral("Time from Measurement"));
    // The element type is spelled out because the list mixes QLineEdit and QLabel pointers, from
    // which none could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{TimeBox, TimeUnitsBox, UGrowthSigmaBox,
                                                      UGrowthConfBox, UGrowthLimitBox,
                                                      txt_RelModel, txt_CalInterval,
                                                      txt_SU_InTolProb, txtAverageUncertainty})
        styleFont(w, {}, -1, bold);
}

void UncertaintyGrowthPanel::styleForActivation(int panelFontSize) {
    styleFont(pnl_UGrowthLbl, {}, panelFontSize);
    for (QLabel* l : captions_)
        styleCaptionLabel(l, panelFontSize);
    // The options take the panel's colour.
    const QColor back = palette().color(QPalette::Window);
    for (QWidget* w : {static_cast<QWidget*>(opt_InTolReference[0]),
                       static_cast<QWidget*>(opt_InTolReference[1]),
                       static_cast<QWidget*>(chk_ParameterAdjusted)})
        setPanelBack(w, back);
}

void UncertaintyGrowthPanel::hideAverageUncertainty() {
    pnl_AverageUncertainty->hide();
    // Element 3 is caption 7, "Average Uncertainty".
    captions_[3]->hide();
}

// Collects what the panel shows at this moment, which may be ahead of the analysis while the user
// types. The mean deviation has no box here and comes from the stored state. The values are
// matched to GrowthBoxes by position.
GrowthBoxes UncertaintyGrowthPanel::boxes() const {
    return {TimeBox->text(),
            UGrowthConfBox->text(),
            txt_SU_InTolProb->text(),
            storedGrowthBoxes(analysis_, session_).meanDeviation,
            opt_InTolReference[0]->isChecked(),
            chk_ParameterAdjusted->isChecked()};
}

// A field without a value leaves its box untouched, whereas an empty text clears it. This lets a
// calculation keep the box the user is typing in. Time, sigma and limits also switch fonts, since
// they may show the infinity sign.
void UncertaintyGrowthPanel::show(const GrowthView& v) {
    const auto put = [](QLineEdit* box, const std::optional<QString>& text) {
        if (text)
            box->setText(*text);
    };
    if (v.time)
        showInFont(settings_, TimeBox, *v.time, v.timeSymbol);
    if (v.sigma)
        showInFont(settings_, UGrowthSigmaBox, *v.sigma, v.sigmaSymbol);
    if (v.limits)
        showInFont(settings_, UGrowthLimitBox, *v.limits, v.limitsSymbol);
    put(txt_SU_InTolProb, v.inTolProbability);
    put(txt_RelModel, v.relModel);
    put(txt_CalInterval, v.calInterval);
}

// The common end of the edits to time, confidence, limits, reference and adjustment: anything the
// projection needs from the analysis has to be stored before this call.
void UncertaintyGrowthPanel::TimeBox_Change() {
    show(GrowthForward({analysis_, session_, settings_}, boxes()));
}

void UncertaintyGrowthPanel::txt_SU_InTolProb_Change() {
    show(GrowthInverse({analysis_, session_, settings_}, boxes()));
}

// Returns true if the text was refused and replaced. The order matters: message, old text, stored
// confidence, new projection, and refusing_ is lowered last, so that focus changes during all of
// this are not treated as another entry or leave.
bool UncertaintyGrowthPanel::refuseTyped(QLineEdit* box) {
    // Reached when the message box takes the focus and the box reports its loss; answering true
    // makes eventFilter skip its usual steps without a second message.
    if (refusing_)
        return true;
    const QString typed = box->text();
    if (ReadTypedNumber(typed).isNumber())
        return false;
    // The message takes the focus from the box: that is no second leave of it.
    refusing_ = true;
    MsgBox(TypedNumberRefusal(typed), MsgButtons::OK, MsgIcon::Exclamation,
           kTypedNumberRefusalTitle);
    box->setText(box == TimeBox ? timeOnEntry_ : confidenceOnEntry_);
    // The stored confidence has to agree with the restored text before the projection runs again.
    // The time needs no such step here, as its text reaches the calculation through boxes().
    if (box == UGrowthConfBox)
        analysis_.bias.UGrowthValues[0] = ControlNumber(box->text());
    session_.UserEdited = true;
    TimeBox_Change();
    refusing_ = false;
    return true;
}

// The full typed number is stored and the box then shows it in the total's confidence format: with
// two decimals, 95.456 is stored as typed and displayed as 95.46.
void UncertaintyGrowthPanel::UGrowthConfBox_LostFocus() {
    analysis_.bias.UGrowthValues[0] = ControlNumber(UGrowthConfBox->text());
    UGrowthConfBox->setText(
        formatNumber(analysis_.bias.UGrowthValues[0], analysis_.mainTable.TotalConfidenceFormat));
}

// Of the stored inputs just the time is reset; the confidence in UGrowthValues and the reference
// keep their values. Clearing does not start a projection, but a sigma box that held text emits
// sigmaChanged.
void UncertaintyGrowthPanel::ClearGrowthInputs() {
    analysis_.bias.UGrowthTime = 0.0;
    // The in-tolerance box stands in for the caption of its panel.
    for (QLineEdit* box : {TimeBox, UGrowthSigmaBox, UGrowthConfBox, UGrowthLimitBox, txt_RelModel,
                           txt_CalInterval, txtAverageUncertainty, txt_SU_InTolProb})
        box->clear();
}

void UncertaintyGrowthPanel::opt_InTolReference_Click(int index) {
    emit entering();
    if (screen_.loading() || index < 0 || index > 1)
        return;
    session_.UserEdited = true;
    analysis_.bias.InToleranceReference = static_cast<qint16>(index);
    TimeBox_Change();
}

void UncertaintyGrowthPanel::cmdRelModel_Click() {
    // The button does what the Tools menu's reliability model does.
    emit reliabilityModelRequested();
}

// Caption 5, the reliability model, is the one that reacts to a click.
void UncertaintyGrowthPanel::pnl_Lbl_Click(int index) {
    if (index != 5)
        return;
    // Set before the signal, so that its receiver finds the main screen as the current one.
    session_.CurrentScreen = Screen::MainScreen;
    // The worksheet is loaded afresh for the subject parameter.
    emit subjectReliabilityModelRequested();
    // Pending events are handled first; the calibration interval is then read again, as the
    // worksheet may have changed it, and the navigator is called last.
    QApplication::processEvents();
    txt_CalInterval->setText(calibrationIntervalText(analysis_));
    NavigatorComeBack(session_);
}
