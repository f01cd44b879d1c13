/*
 * Shows the upper and lower tolerance limits and redraws them in the number of decimals the user
 * asks for. A typed precision takes effect when the box is left or Enter is pressed, an arrow
 * click at once, and both go through showPrecision. That either accepts the precision and
 * remembers it as the last good one, or passes a refusal to the worksheet's hooks and shows the
 * limits without a decimal format. Redrawing starts from the limits' double values, not from the
 * shown text, so lowering and raising the precision loses no digits.
 */
#include "tools/OrdaneResultsPanel.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "ui/DialogFrame.h"

namespace {

// Only the up arrow stops here. A higher typed precision is left to ordanePrecisionRefusal to
// judge.
constexpr int kMostSteppedDecimals = 14;
const QString kTooSmallText =
    QStringLiteral("Uncertainty units are too small relative to the nominal units.");

// The box takes digits only; anything else, or a number beyond what the
// precision can hold, is no precision at all.
bool isPrecisionText(const QString& text) {
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    // At most five digits reach the range test, so toInt cannot overflow: 32767 passes, 40000
    // fails by value and 123456 by length.
    return text.size() < 6 && text.toInt() <= 32767;
}

QLabel* caption(const QString& text, QWidget* buddy = nullptr) {
    auto* l = new QLabel(text);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

}  // namespace

OrdaneResultsPanel::OrdaneResultsPanel(const OrdaneResultsParts& parts, Hooks hooks,
                                       QWidget* parent)
    : QWidget(parent), p_(parts), hooks_(std::move(hooks)) {
    // "RESULTS" over both rows, then the upper limit with the precision's
    // label and spinner, and the lower limit with the precision box.
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    auto display = [](const char* name) {
        auto* l = new QLabel;
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(160);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    QLabel* results = caption(QStringLiteral("RESULTS"));
    results->setObjectName(QStringLiteral("pnl_Label_14"));
    results->setFrameShape(QFrame::StyledPanel);
    results->setAlignment(Qt::AlignCenter);
    pnl_UpperLimit = display("pnl_UpperLimit");
    pnl_LowerLimit = display("pnl_LowerLimit");
    QLabel* upper = caption(QStringLiteral("Upper Tolerance Limit:"));
    upper->setObjectName(QStringLiteral("pnl_LimitLabel_1"));
    QLabel* lower = caption(QStringLiteral("Lower Tolerance Limit:"));
    lower->setObjectName(QStringLiteral("pnl_LimitLabel_0"));
    g->addWidget(results, 0, 0, 2, 1);
    g->addWidget(upper, 0, 1);
    g->addWidget(pnl_UpperLimit, 0, 2);
    g->addWidget(lower, 1, 1);
    g->addWidget(pnl_LowerLimit, 1, 2);

    txt_Precision = new QLineEdit;
    txt_Precision->setObjectName(QStringLiteral("txt_Precision"));
    txt_Precision->setMaxLength(6);
    txt_Precision->installEventFilter(this);
    txt_Precision->setMaximumWidth(48);
    // textEdited reports only the user's typing, not setText. So the correction below does not
    // call this again, and a precision set by the program does not count as edited.
    connect(txt_Precision, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Digits only, as the box's number style takes them.
        QString digits;
        for (QChar c : text)
            if (c.isDigit())
                digits += c;
        // Written back only when something was dropped, because setText moves the caret to the
        // end.
        if (digits != text)
            txt_Precision->setText(digits);
        p_.userEdited = true;
    });
    QLabel* precision = caption(QStringLiteral("Desired &Precision"), txt_Precision);
    precision->setObjectName(QStringLiteral("pnl_Label_11"));
    // The up-down control: two small arrows, one above the other.
    auto* spin = new QWidget;
    spin->setObjectName(QStringLiteral("spn_Resolution"));
    QVBoxLayout* arrows = ColumnLayout(spin, QMargins(), 0);
    // Each arrow takes half the height of the box, so the pair stands as high as the box: 22
    // pixels give 11 each, and 8 is the least.
    const int arrowHeight = std::max(txt_Precision->sizeHint().height() / 2, 8);
    for (bool up : {true, false}) {
        auto* b = new QToolButton;
        b->setObjectName(up ? QStringLiteral("spn_Resolution_Up")
                            : QStringLiteral("spn_Resolution_Down"));
        b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        b->setFixedSize(18, arrowHeight);
        // Without focus of their own the arrows leave it in the precision box, so a click does not
        // first apply a half-typed number through FocusOut.
        b->setFocusPolicy(Qt::NoFocus);
        // A held arrow repeats clicked, and each repeat is a full step with its own redraw.
        b->setAutoRepeat(true);
        connect(b, &QToolButton::clicked, this, [this, up] {
            if (up)
                spn_Resolution_UpClick();
            else
                spn_Resolution_DownClick();
        });
        arrows->addWidget(b);
    }
    auto* p = new QHBoxLayout;
    p->setSpacing(0);
    p->addWidget(txt_Precision);
    p->addWidget(spin);
    p->addStretch();
    g->addWidget(precision, 0, 3);
    g->addLayout(p, 1, 3);

    lbl_EvaluationMessage = new QLabel;
    lbl_EvaluationMessage->setObjectName(QStringLiteral("lbl_EvaluationMessage"));
    lbl_EvaluationMessage->setWordWrap(true);
    lbl_EvaluationMessage->setStyleSheet(QStringLiteral("color: rgb(180, 0, 0);"));
    lbl_EvaluationMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    g->addWidget(lbl_EvaluationMessage, 0, 4, 2, 1);
    g->setColumnStretch(2, 2);
    g->setColumnStretch(4, 3);
}

bool OrdaneResultsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt_Precision) {
        const QEvent::Type type = event->type();
        if (type == QEvent::FocusOut) {
            txt_Precision_LostFocus();
        } else if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Applies the number while the focus stays. The edited flag is then cleared, so
                // leaving the box later does not apply it again.
                txt_Precision_LostFocus();
                return true;
            }
        } else if (type == QEvent::FocusIn) {
            // Deferred so that the click that gives the focus does not undo the selection.
            QTimer::singleShot(0, txt_Precision, [this] { txt_Precision->selectAll(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Keeps the number beside its text, for mirrorUpperLimit to negate; nullopt stands for a text
// without a number.
void OrdaneResultsPanel::showLimit(bool upper, const QString& text, std::optional<double> value) {
    (upper ? pnl_UpperLimit : pnl_LowerLimit)->setText(text);
    (upper ? upperValue_ : lowerValue_) = value;
}

// Changes the texts alone; the stored values stay as they were.
void OrdaneResultsPanel::showLimitTexts(const QString& upper, const QString& lower) {
    pnl_UpperLimit->setText(upper);
    pnl_LowerLimit->setText(lower);
}

QString OrdaneResultsPanel::upperText() const {
    return pnl_UpperLimit->text();
}

QString OrdaneResultsPanel::lowerText() const {
    return pnl_LowerLimit->text();
}

void OrdaneResultsPanel::setLimitsEnabled(bool upper, bool lower) {
    pnl_UpperLimit->setEnabled(upper);
    pnl_LowerLimit->setEnabled(lower);
}

void OrdaneResultsPanel::mirrorUpperLimit() {
    const QString shown = pnl_UpperLimit->text();
    // The text is negated from the number shown, in the same format, so both limits look alike.
    // The value is negated from the stored double and keeps the digits that rounding hides.
    // Without an upper value the lower has none either.
    pnl_LowerLimit->setText(formatNumber(-ControlNumber(shown), FormatLike(shown)));
    lowerValue_ = upperValue_ ? std::optional<double>(-*upperValue_) : std::nullopt;
}

QString OrdaneResultsPanel::evaluationMessage() const {
    return lbl_EvaluationMessage->text();
}

void OrdaneResultsPanel::setEvaluationMessage(const QString& text) {
    lbl_EvaluationMessage->setText(text);
}

QString OrdaneResultsPanel::precisionText() const {
    return txt_Precision->text();
}

void OrdaneResultsPanel::setPrecisionText(const QString& text) {
    txt_Precision->setText(text);
    // Read back from the box, since its maximum length may have cut the text.
    goodPrecision_ = txt_Precision->text();
    shownInGoodPrecision_ = true;
}

// ---- display precision ----

void OrdaneResultsPanel::txt_Precision_LostFocus() {
    // Passing through the box without typing leaves the limits alone.
    if (!p_.userEdited)
        return;
    // Cleared before the message can open: the message box takes the focus, and the FocusOut that
    // follows would otherwise run this check again.
    p_.userEdited = false;
    const QString text = txt_Precision->text().trimmed();
    if (!isPrecisionText(text)) {
        MsgBox(kTooSmallText, MsgButtons::OK, MsgIcon::None);
        txt_Precision->setText(goodPrecision_);
        p_.userEdited = false;
        return;
    }
    // The precision the limits already show, typed again, is no new precision.
    const int n = ordanePrecisionOf(text);
    // Compared as numbers, not as texts. After a refusal shownInGoodPrecision_ is false, so the
    // last good precision typed again does redraw the limits.
    if (shownInGoodPrecision_ && isPrecisionText(goodPrecision_) &&
        n == ordanePrecisionOf(goodPrecision_))
        return;
    showPrecision(n, 2);
}

void OrdaneResultsPanel::spn_Resolution_UpClick() {
    stepPrecision(1);
}

void OrdaneResultsPanel::spn_Resolution_DownClick() {
    stepPrecision(-1);
}

void OrdaneResultsPanel::stepPrecision(int step) {
    if (hooks_.loading())
        return;
    const QString text = txt_Precision->text().trimmed();
    // A text that is no precision gives way to the last good one, and the step counts from there.
    int n = ordanePrecisionOf(isPrecisionText(text) ? text : goodPrecision_);
    // At either end n stays as it is, but the limits are still redrawn. A typed 20 cannot go up,
    // yet steps down to 19.
    if (step > 0 && n < kMostSteppedDecimals)
        ++n;
    else if (step < 0 && n > 0)
        --n;
    // The box must hold the new number before showPrecision runs, which takes goodPrecision_ from
    // its text.
    txt_Precision->setText(QString::number(n));
    showPrecision(n, step > 0 ? 1 : 2);
}

void OrdaneResultsPanel::showPrecision(int n, int blanks) {
    if (const std::optional<Refusal> refusal = ordanePrecisionRefusal(n)) {
        // Told through the worksheet, so the evaluation on the next
        // activation does not tell it again.
        hooks_.tell(*refusal);
        p_.errorFlag = true;
        // The limits stay visible, with an empty format in place of the refused one.
        // goodPrecision_ is not touched, so it still names the last accepted precision.
        redisplayLimits(QString(), blanks);
        shownInGoodPrecision_ = false;
        return;
    }
    goodPrecision_ = txt_Precision->text();
    shownInGoodPrecision_ = true;
    redisplayLimits(DecimalFormat(n), blanks);
}

void OrdaneResultsPanel::redisplayLimits(const QString& format, int blanks) {
    const QString units = hooks_.toleranceUnits();
    const QString suffix = units.isEmpty() ? QString() : QLatin1Char(' ') + units;
    // The suffix brings one blank of its own, so blanks of 2 puts two between number and units and
    // 1 puts one. A step up uses one, a step down or a typed precision two.
    const QString gap = blanks == 2 ? QStringLiteral(" ") : QString();
    auto show = [&](bool upper, double limit) {
        showLimit(upper, formatNumber(limit, format) + gap + suffix, limit);
    };
    // Only the limits the chosen option uses are redrawn; the other keeps its text and value. With
    // no option checked neither changes.
    switch (hooks_.limitOption()) {
        case 0:
            show(true, p_.upperLimit);
            show(false, p_.lowerLimit);
            break;
        case 1:
            show(true, p_.upperLimit);
            break;
        case 2:
            show(false, p_.lowerLimit);
            break;
        default:
            break;
    }
}
