/*
 * Keeps two equation boxes, the limit type and the symmetric flag in step with each other. A text
 * change marks its equation as changed; leaving the box, by focus or by Enter, colours it and
 * sends a marked equation through the formatter by way of a hidden rich text copy. Under symmetric
 * two-sided limits the upper text is also mirrored into the lower box. The edits object is shared
 * by reference with the caller, and its formatting flag tells the program's own rewrites from the
 * user's typing.
 */
#include "tools/OrdaneLimitEquations.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimer>

#include "core/EquationFormatting.h"
#include "core/EquationText.h"
#include "platform/ui/RichTextBox.h"
#include "ui/EquationHighlighter.h"

namespace {

const QColor kImproperColor(180, 0, 0);
const QColor kDisabledColor(230, 230, 230);

void setTextColour(QLineEdit* box, const QColor& colour) {
    QPalette p = box->palette();
    p.setColor(QPalette::Text, colour);
    box->setPalette(p);
}

// The first line of a text, trimmed.
QString firstLine(const QString& text) {
    // A carriage return or a line feed ends the line, whichever comes first. Without either,
    // indexOf gives -1 and the whole text is kept.
    const qsizetype br = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return (br < 0 ? text : text.left(br)).trimmed();
}

}  // namespace

OrdaneLimitEquations::OrdaneLimitEquations(const EquationBoxFormat& format,
                                           OrdaneEquationEdits& edits,
                                           std::function<bool()> loading, QGridLayout* g,
                                           QWidget* refresh, QWidget* evaluate, QWidget* owner)
    : QObject(owner), format_(format), edits_(edits), loading_(std::move(loading)) {
    const QString texts[] = {QStringLiteral("&Two-Sided Limits"),
                             QStringLiteral("&Single-Sided Upper"),
                             QStringLiteral("Single-Si&ded Lower")};
    for (int i = 0; i < 3; ++i) {
        opt_Limits[size_t(i)] = new QRadioButton(texts[i]);
        opt_Limits[size_t(i)]->setObjectName(QStringLiteral("opt_Limits_%1").arg(i));
        // Both the option switched off and the one switched on emit toggled. Acting only on the
        // latter runs the click handler once for each choice.
        connect(opt_Limits[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                opt_Limits_Click(i);
        });
    }
    chk_Symmetric = new QCheckBox(QStringLiteral("S&ymmetric"));
    chk_Symmetric->setObjectName(QStringLiteral("chk_Symmetric"));
    connect(chk_Symmetric, &QCheckBox::toggled, this, [this] { chk_Symmetric_Click(); });
    auto* options = new QGridLayout;
    options->setContentsMargins(0, 0, 0, 0);
    options->setVerticalSpacing(2);
    options->addWidget(opt_Limits[0], 0, 0);
    options->addWidget(opt_Limits[1], 0, 1);
    options->addWidget(chk_Symmetric, 1, 0);
    options->addWidget(opt_Limits[2], 1, 1);
    g->addLayout(options, 4, 3, 2, 1);

    auto makeBox = [this, owner](const char* name, const char* copy, RichTextBox*& rtf) {
        auto* e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(name));
        // The length limit holds for setText as well as for typing, so it also applies to
        // formatted and mirrored equations.
        e->setMaxLength(int(MaxEquationLength));
        e->installEventFilter(this);
        // The copy stays hidden; it only supplies the document that the formatter works on. Its
        // parent, the owner, deletes it.
        rtf = new RichTextBox(owner);
        rtf->setObjectName(QString::fromLatin1(copy));
        rtf->hide();
        return e;
    };
    txt_UpperLimitEq = makeBox("txt_UpperLimitEq", "rtf_UpperLimitEq", rtf_UpperLimitEq);
    txt_LowerLimitEq = makeBox("txt_LowerLimitEq", "rtf_LowerLimitEq", rtf_LowerLimitEq);
    // Connected once both boxes exist, because a change in the upper box can write into the lower
    // one.
    connect(txt_UpperLimitEq, &QLineEdit::textChanged, this,
            [this] { limitEquationChanged(true); });
    connect(txt_LowerLimitEq, &QLineEdit::textChanged, this,
            [this] { limitEquationChanged(false); });
    auto label = [](int index, const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text);
        l->setBuddy(buddy);
        l->setObjectName(QStringLiteral("pnl_Label_%1").arg(index));
        return l;
    };
    QLabel* upper = label(12, QStringLiteral("Upper Limit Equation"), txt_UpperLimitEq);
    QLabel* lower = label(13, QStringLiteral("Lower Limit Equation"), txt_LowerLimitEq);
    g->addWidget(upper, 6, 0);
    g->addWidget(txt_UpperLimitEq, 6, 1, 1, 2);
    g->addWidget(refresh, 6, 3, Qt::AlignLeft);
    g->addWidget(lower, 7, 0);
    g->addWidget(txt_LowerLimitEq, 7, 1, 1, 2);
    g->addWidget(evaluate, 7, 3, Qt::AlignLeft);
}

bool OrdaneLimitEquations::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == txt_UpperLimitEq || watched == txt_LowerLimitEq) {
        auto* box = static_cast<QLineEdit*>(watched);
        const bool upper = watched == txt_UpperLimitEq;
        if (type == QEvent::FocusIn) {
            edits_.formatted = false;
            // Selecting waits for the event loop, since the mouse press that brings the focus goes
            // on to place the caret and would drop the selection. With the box as context, the
            // call is cancelled if the box is deleted first.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        } else if (type == QEvent::FocusOut) {
            limitEquationLeft(upper);
        } else if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Qt numbers Left, Up, Right and Down consecutively, so this range covers exactly the
            // four arrow keys.
            if (key >= Qt::Key_Left && key <= Qt::Key_Down)
                edits_.arrowKey = true;
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                limitEquationLeft(upper);
                // The key press ends here, so the line edit does not handle Enter a second time.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

int OrdaneLimitEquations::limitOption() const {
    for (int i = 0; i < 3; ++i)
        if (opt_Limits[size_t(i)]->isChecked())
            return i;
    return -1;
}

void OrdaneLimitEquations::chooseLimitOption(int index) {
    // An index out of range goes to the nearest option: -1 to 0, 5 to 2. Choosing the option
    // already checked emits no toggled, so opt_Limits_Click does not run then.
    opt_Limits[size_t(std::clamp(index, 0, 2))]->setChecked(true);
}

bool OrdaneLimitEquations::symmetric() const {
    return chk_Symmetric->isChecked();
}

void OrdaneLimitEquations::setSymmetricQuietly(bool symmetric) {
    // While the signal is blocked SymmetricChecked keeps its old value, and the mirroring on edits
    // goes by that member, not by the box.
    const QSignalBlocker block(chk_Symmetric);
    chk_Symmetric->setChecked(symmetric);
}

QString OrdaneLimitEquations::upperEquation() const {
    return txt_UpperLimitEq->text();
}

QString OrdaneLimitEquations::lowerEquation() const {
    return txt_LowerLimitEq->text();
}

void OrdaneLimitEquations::setEquation(bool upper, const QString& text) {
    (upper ? txt_UpperLimitEq : txt_LowerLimitEq)->setText(text);
}

void OrdaneLimitEquations::setEquations(const QString& upper, const QString& lower) {
    // The upper text goes first. Under symmetric two-sided limits its change mirrors into the
    // lower box, and the lower text set afterwards replaces that mirror.
    txt_UpperLimitEq->setText(upper);
    rtf_UpperLimitEq->setPlainText(upper);
    txt_LowerLimitEq->setText(lower);
    rtf_LowerLimitEq->setPlainText(lower);
}

void OrdaneLimitEquations::markChanged() {
    UpperEquationChanged = LowerEquationChanged = true;
}

void OrdaneLimitEquations::formatEquations() {
    // The upper comes first because rewriting it can mirror into the lower and mark it, which the
    // second step then formats. Two-sided limits pass both tests.
    if (LimitType != OrdaneLimitType::SingleSidedLower)
        formatLimitEquation(true);
    if (LimitType != OrdaneLimitType::SingleSidedUpper)
        formatLimitEquation(false);
}

bool OrdaneLimitEquations::commitFocused(QWidget* focused) {
    // A null pointer matches neither box and gives false.
    if (focused != txt_UpperLimitEq && focused != txt_LowerLimitEq)
        return false;
    limitEquationLeft(focused == txt_UpperLimitEq);
    return true;
}

void OrdaneLimitEquations::limitEquationChanged(bool upper) {
    QLineEdit* box = upper ? txt_UpperLimitEq : txt_LowerLimitEq;
    const QString text = box->text();
    if (text.contains('\r') || text.contains('\n')) {
        // setText calls this handler again with the single line. That inner call does the marking
        // and the mirroring, so the outer one stops here.
        box->setText(firstLine(text));
        return;
    }
    if (edits_.arrowKey)
        edits_.arrowKey = false;
    else if (!edits_.formatting)
        (upper ? UpperEquationChanged : LowerEquationChanged) = true;
    if (upper && LimitType == OrdaneLimitType::TwoSided && SymmetricChecked) {
        MirrorLowerLimitEquation();
        // The mirror is written under the formatting flag, which keeps the lower box's own handler
        // from marking it, so the mark is set here.
        LowerEquationChanged = true;
    }
}

void OrdaneLimitEquations::colourLimitEquation(QLineEdit* box) {
    setTextColour(box,
                  IsImproperAssignment(format_.words, box->text()) ? kImproperColor : Qt::black);
}

void OrdaneLimitEquations::formatLimitEquation(bool upper) {
    QLineEdit* box = upper ? txt_UpperLimitEq : txt_LowerLimitEq;
    RichTextBox* copy = upper ? rtf_UpperLimitEq : rtf_LowerLimitEq;
    bool& changed = upper ? UpperEquationChanged : LowerEquationChanged;
    copy->setPlainText(box->text());
    // During loading the copy is still refreshed and the mark cleared, but the text stays as it
    // was loaded. An equation that is to be formatted afterwards needs a new mark, as markChanged
    // gives.
    if (!loading_() && changed) {
        // The flag stands around setText because the formatted text triggers textChanged, which
        // would otherwise count as an edit by the user.
        edits_.formatting = true;
        FormatEquationText(format_, copy->document());
        box->setText(firstLine(copy->toPlainText()));
        edits_.formatting = false;
    }
    changed = false;
}

void OrdaneLimitEquations::limitEquationLeft(bool upper) {
    QLineEdit* box = upper ? txt_UpperLimitEq : txt_LowerLimitEq;
    colourLimitEquation(box);
    formatLimitEquation(upper);
    // The mirror is taken after the upper equation has been formatted, so the lower one derives
    // from its final text. It is then marked and formatted in turn.
    if (upper && LimitType == OrdaneLimitType::TwoSided && SymmetricChecked) {
        MirrorLowerLimitEquation();
        LowerEquationChanged = true;
        formatLimitEquation(false);
    }
    edits_.formatted = true;
    // A name the equation now uses is no longer marked unused.
    emit equationLeft();
}

void OrdaneLimitEquations::MirrorLowerLimitEquation() {
    // With no mirrored form for the upper text, the lower equation stays as it is.
    if (const std::optional<QString> lower = mirroredLowerLimitEquation(txt_UpperLimitEq->text())) {
        edits_.formatting = true;
        txt_LowerLimitEq->setText(*lower);
        edits_.formatting = false;
    }
}

void OrdaneLimitEquations::opt_Limits_Click(int index) {
    LimitType = static_cast<OrdaneLimitType>(std::clamp(index, 0, 2));
    const bool two = LimitType == OrdaneLimitType::TwoSided;
    chk_Symmetric->setEnabled(two);
    txt_UpperLimitEq->setEnabled(LimitType != OrdaneLimitType::SingleSidedLower);
    bool lowerOn = LimitType != OrdaneLimitType::SingleSidedUpper;
    // Sent before symmetry switches lowerOn off, because a mirrored lower limit is still computed
    // although its box cannot be edited. Symmetric two-sided limits thus report true and true,
    // upper only true and false, lower only false and true.
    emit limitsUsed(LimitType != OrdaneLimitType::SingleSidedLower, lowerOn);
    if (two && chk_Symmetric->isChecked()) {
        MirrorLowerLimitEquation();
        lowerOn = false;
    }
    txt_LowerLimitEq->setEnabled(lowerOn);
    if (lowerOn) {
        setTextColour(txt_LowerLimitEq, Qt::black);
        // Marked without an edit, so that the formatter runs on an equation that has just come
        // into use.
        LowerEquationChanged = true;
        formatLimitEquation(false);
    } else {
        setTextColour(txt_LowerLimitEq, kDisabledColor);
    }
    if (txt_UpperLimitEq->isEnabled()) {
        UpperEquationChanged = true;
        formatLimitEquation(true);
    }
    edits_.formatted = true;
}

void OrdaneLimitEquations::chk_Symmetric_Click() {
    // Stored before the type is tested, so a flag set under a single-sided type is in force once
    // the limits become two-sided.
    SymmetricChecked = chk_Symmetric->isChecked();
    // Symmetry is a property of two-sided limits only; a single-sided
    // parameter stored as symmetric keeps its own lower equation.
    if (LimitType != OrdaneLimitType::TwoSided)
        return;
    if (SymmetricChecked) {
        MirrorLowerLimitEquation();
        txt_LowerLimitEq->setEnabled(false);
        setTextColour(txt_LowerLimitEq, kDisabledColor);
        LowerEquationChanged = true;
        formatLimitEquation(false);
        // Sent only when symmetry is switched on, after the lower equation has its mirrored and
        // formatted text.
        emit lowerMirrored();
    } else {
        // The mirrored text stays in the box as the starting point for a lower equation of its
        // own.
        txt_LowerLimitEq->setEnabled(true);
        setTextColour(txt_LowerLimitEq, Qt::black);
        LowerEquationChanged = true;
        formatLimitEquation(false);
    }
    edits_.formatted = true;
}
