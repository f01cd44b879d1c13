/*
 * Spares the worksheet's panels repeated work on their texts, passes the events of their boxes to
 * the panels' own handlers, and makes their controls. The caching types keep their last input
 * beside the result and redo the work when an input differs. They return references to their own
 * members, so a returned text holds just until the next call on the same object. handleBoxEvent
 * goes through takeFocusText when a box gains the focus, which leaves the text in the shared
 * ErrorSourceEditing for a later refusal to restore.
 */
#include "worksheets/errorsource/ErrorSourceEditing.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberSettings.h"
#include "ui/EntryHelpers.h"

// A box that is no line edit is passed over, and FocusText then keeps its former text.
void takeFocusText(ErrorSourceEditing& e, QObject* box, bool trimmed) {
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        e.FocusText = trimmed ? edit->text().trimmed() : edit->text();
        edit->selectAll();
    }
}

void showText(QLineEdit* box, const QString& text) {
    if (box->text() != text)
        box->setText(text);
}

ShownText::ShownText(QLineEdit* box) : QObject(box), box_(box) {
    // Any change of the text makes the remembered one stale, including the change show() causes
    // itself.
    connect(box, &QLineEdit::textChanged, this, [this] { known_ = false; });
}

void ShownText::show(const QString& text) {
    if (known_ && text == seen_)
        return;
    showText(box_, text);
    // Read after the write: a handler of the change may have written again.
    seen_ = box_->text();
    // Set last: the write above emits textChanged at once, and its handler has just cleared the
    // flag.
    known_ = true;
}

const ReadText& ReadText::of(const QString& t) {
    // A null text and an empty one read alike, so the first read is taken too.
    if (t != text || text.isNull()) {
        // A null text marks a reader not used yet. Storing an empty, non-null text instead lets a
        // blank box be found unchanged next time.
        text = t.isNull() ? QStringLiteral("") : t;
        number = ControlNumber(text);
        decimals = ControlDecimalPlaces(text);
    }
    return *this;
}

const QString& FormattedValue::of(double value, const QString& format) {
    // The separators in use follow from the two settings alone: those are
    // compared, without making the texts in use.
    const QString& decimal = numberSeparators().decimal;
    const QString& thousands = numberSeparators().thousands;
    // As in ReadText, a null format_ means nothing has been formatted so far.
    if (format != format_ || decimal != decimal_ || thousands != thousands_ || format_.isNull()) {
        format_ = format.isNull() ? QStringLiteral("") : format;
        decimal_ = decimal;
        thousands_ = thousands;
        // The kept texts were made with the former format or separators and must not be found
        // again.
        ranges_ = {};
        const bool fixed = !format.isEmpty() && isKnownDisplayFormat(format) &&
                           !format.contains(QLatin1Char('E'), Qt::CaseInsensitive);
        // With -1 no step is worked out below, and a new range starts as the single value.
        decimals_ = fixed ? DecimalPlacesOf(format) : -1;
    }
    for (std::size_t i = 0; i < ranges_.size(); ++i) {
        if (!ranges_[i].text.isNull() && ranges_[i].low <= value && value <= ranges_[i].high) {
            // The range just used moves to the front, so that a later miss drops the other one.
            if (i != 0)
                std::swap(ranges_[0], ranges_[i]);
            return ranges_[0].text;
        }
    }
    QString text = formatNumber(value, format);
    // Zero has no sign and NaN compares false with everything, so neither fits the one-sign
    // ranges; infinities are kept apart with them.
    if (!std::isfinite(value) || value == 0.0) {
        unkept_ = std::move(text);
        return unkept_;
    }
    const bool positive = value > 0.0;
    Range r{text, value, value};
    // Nearly the whole step of the last decimal around the value, once both
    // its ends are seen to show the same text.
    if (decimals_ >= 0 && decimals_ <= 15) {
        const double step = std::pow(10.0, -decimals_);
        // With two decimals 2.347 gives step 0.01 and centre 2.35, so the range tried is 2.345001
        // to 2.354999.
        const double centre = std::round(value / step) * step;
        const double low = centre - 0.4999 * step, high = centre + 0.4999 * step;
        // A range that touches zero is refused: 0.003 with two decimals has centre 0, and its
        // range would mix both signs. It stays a single value.
        if ((positive ? low > 0.0 : high < 0.0) && low <= value && value <= high &&
            formatNumber(low, format) == text && formatNumber(high, format) == text) {
            r.low = low;
            r.high = high;
        }
    }
    for (Range& kept : ranges_) {
        // Two ranges of one sign with the same text become one that also covers the gap between
        // them. Values 0.003 and 0.004 that both show 0.00 leave the range 0.003 to 0.004.
        if (kept.text == r.text && !kept.text.isNull() && (kept.low > 0.0) == positive) {
            r.low = std::min(r.low, kept.low);
            r.high = std::max(r.high, kept.high);
            kept = Range{};
        }
    }
    // If the merge emptied the front slot, the other range moves there first; otherwise the shift
    // below would overwrite it with nothing.
    if (ranges_[0].text.isNull())
        std::swap(ranges_[0], ranges_[1]);
    ranges_[1] = std::move(ranges_[0]);
    ranges_[0] = std::move(r);
    return ranges_[0].text;
}

const QString& FormattedValue::uncertainty(double value, const QString& format) {
    const double a = std::fabs(value);
    // After 0.0234, lead_ is -2 and below_ 0.09, so 0.05 reuses the kept format while 0.095 has
    // its format worked out anew.
    if (a >= 1e-6 && a < below_ && format == baseFormat_ &&
        static_cast<int>(std::floor(std::log10(a))) == lead_)
        return of(value, uncertaintyFormat_);
    const QString f = UncertaintyFormat(value, format);
    // Zero switches the shortcut off, as no magnitude lies below it. It stays off unless this
    // value sets a new limit.
    below_ = 0.0;
    // Below 0.9 of the next power of ten the value rounds below it with the
    // decimals of two significant digits: the format follows the power alone.
    if (a >= 1e-6 && std::isfinite(a)) {
        lead_ = static_cast<int>(std::floor(std::log10(a)));
        const double below = 0.9 * std::pow(10.0, lead_ + 1);
        if (a < below) {
            below_ = below;
            baseFormat_ = format;
            uncertaintyFormat_ = f;
        }
    }
    return of(value, f);
}

const QString& JoinedText::of(const QString& first, const QString& second) {
    // Without valid_, a first call with two empty parts would match the empty members and skip
    // join_.
    if (!valid_ || first != first_ || second != second_) {
        first_ = first;
        second_ = second;
        text_ = join_(first, second);
        valid_ = true;
    }
    return text_;
}

bool handleBoxEvent(ErrorSourceEditing& e, QObject* box, QEvent* event,
                    const std::function<bool(QObject*, int)>& keyDown,
                    const std::function<void(QObject*)>& leave, bool trimmedFocusText) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            // Tab, Shift+Tab and a modifier held for them pass the focus on
            // and type nothing: no box takes them as an entry begun.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Shift ||
                key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta)
                return false;
            return keyDown(box, windowsKeyCode(*static_cast<QKeyEvent*>(event)));
        }
        case QEvent::FocusIn:
            takeFocusText(e, box, trimmedFocusText);
            break;
        case QEvent::FocusOut:
            // Focus events still end in false, so they go on to the box after this handling.
            leave(box);
            break;
        default:
            break;
    }
    return false;
}

// For example, "btnInfo" and 3 give "btnInfo(3)".
QString indexedName(const char* name, int k) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(k);
}

QLineEdit* namedLineEdit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

QLabel* captionLabel(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(false);
    return l;
}

QLabel* resultPanel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(120);
    return l;
}

void acceptNumbersOnly(QLineEdit* box) {
    // Letters and a second separator are refused as they are typed.
    static const QRegularExpression number(
        QStringLiteral("[-+]?[0-9]*[.,]?[0-9]*([eE][-+]?[0-9]*)?"));
    // The box owns the validator. Unfinished entries such as "-" or "1e" fit the pattern too, so a
    // text that passes need not be a complete number.
    box->setValidator(new QRegularExpressionValidator(number, box));
}

QToolButton* infoButton(QWidget* parent, int index) {
    auto* b = new QToolButton(parent);
    b->setObjectName(indexedName("btnInfo", index));
    b->setText(QStringLiteral("?"));
    b->setToolTip(QStringLiteral("Help"));
    // A click on the button leaves the focus in the box being edited, so that box's leave handler
    // does not run.
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::WhatsThisCursor);
    return b;
}

QToolButton* infoButton(QWidget* parent, int index, QObject* context,
                        std::function<void(int)> requested) {
    QToolButton* b = infoButton(parent, index);
    // The slot holds its own copy of the callback and index. Qt drops the connection when either
    // the button or context is destroyed.
    QObject::connect(b, &QToolButton::clicked, context,
                     [requested = std::move(requested), index] { requested(index); });
    return b;
}
