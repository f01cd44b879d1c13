/*
 * Builds and runs a modal window that relates a tolerance, a standard deviation, a confidence
 * level and a sample size. ShowSampleSizeEvaluator goes through a replaceable seam whose default
 * constructs the dialog from the inputs and blocks in exec. Typing only sets Edited; the work
 * happens in txt_LostFocus, which the event filter calls when a box is left or Enter is pressed,
 * and which a change of units calls for the tolerance row. That handler checks the entry, fills in
 * the size or the confidence, and colours the verdict panel. Tolerances are converted to the
 * second unit before any calculation.
 */
#include "tools/SampleSizeEvaluator.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/SampleSizeEvaluation.h"
#include "model/analysis/StateTypes.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "ui/ContextHelp.h"
#include "ui/DialogFrame.h"
#include "ui/EntryFocus.h"
#include "ui/EntryHelpers.h"
#include "ui/GroupSeam.h"
#include "ui/HelpTopics.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetServices.h"

namespace {

constexpr int kHelpContext = 496;
constexpr int kWhite = 16777215;

using EvaluatorSeam = GroupServicesSeam<const StatsViewInputs&, QWidget*, const QString&>;

// The default opener leaves its notice title unnamed and unused; only a replacement set through
// setSampleSizeEvaluator gets to see it.
EvaluatorSeam& seam() {
    static EvaluatorSeam s([](const StateGroups&, const WorksheetServices& services,
                              const StatsViewInputs& inputs, QWidget* opener, const QString&) {
        nEvalForm dialog(inputs, services.fitting, opener);
        dialog.exec();
    });
    return s;
}

// A colour of the original's form (red in the low byte) as Qt's.
QColor colourOf(int bgr) {
    // For example, 200 has only its low byte set and gives pure red at 200, with green and blue at
    // 0.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The position in this array is the row number, shared by kBoxes, txt and the branches of
// txt_LostFocus, so a reordering has to be made in all of them.
constexpr const char* kLabels[] = {"\u00B1 Confidence Limit for the Sample Mean",
                                   "Computed Population Standard Deviation", "Confidence Level",
                                   "Minimum Required Sample Size", "Current Sample Size"};
constexpr EvaluatorBox kBoxes[] = {EvaluatorBox::Tolerance, EvaluatorBox::Deviation,
                                   EvaluatorBox::Confidence, EvaluatorBox::Required,
                                   EvaluatorBox::Current};

}  // namespace

void ShowSampleSizeEvaluator(const StateGroups& groups, const WorksheetServices& services,
                             const StatsViewInputs& inputs, QWidget* opener,
                             const QString& noticeTitle) {
    seam().open(groups, services, inputs, opener, noticeTitle);
}

SampleSizeEvaluatorOpener setSampleSizeEvaluator(SampleSizeEvaluatorOpener evaluator) {
    return seam().replace(std::move(evaluator));
}

nEvalForm::nEvalForm(const StatsViewInputs& in, WindowFitting& fitting, QWidget* parent)
    : QDialog(parent) {
    SetUpModalWindow(this, QStringLiteral("nEvalForm"), QStringLiteral("Sample Size Evaluator"));
    setHelpPage(this, kHelpContext);

    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        pnl_Label[std::size_t(i)] =
            LabelPanel(this, QStringLiteral("pnl_Label(%1)").arg(i), QString::fromUtf8(kLabels[i]));
        auto* box = new QLineEdit;
        box->setObjectName(QStringLiteral("txt(%1)").arg(i));
        box->setAlignment(Qt::AlignRight);
        // Wide enough for a deviation in all its fifteen digits.
        box->setMinimumWidth(std::max(
            110,
            box->fontMetrics().horizontalAdvance(QStringLiteral("-8.88888888888888E-88")) + 16));
        txt[std::size_t(i)] = box;
        grid->addWidget(pnl_Label[std::size_t(i)], i, 0);
        grid->addWidget(PanelWith(this, QStringLiteral("pnl_txt(%1)").arg(i), box), i, 1);
        box->installEventFilter(this);
        // textEdited fires for typing but not for setText, so results written by the code never
        // count as an edit.
        connect(box, &QLineEdit::textEdited, this, [this] { Edited = true; });
    }
    cbo_Units = new QComboBox;
    cbo_Units->setObjectName(QStringLiteral("cbo_Units"));
    cbo_Units->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    grid->addWidget(PanelWith(this, QStringLiteral("pnl_Units(0)"), cbo_Units), 0, 2);
    pnl_Units1 = LabelPanel(this, QStringLiteral("pnl_Units(1)"), QString());
    grid->addWidget(pnl_Units1, 1, 2);
    grid->addWidget(LabelPanel(this, QStringLiteral("pnl_Units(2)"), QStringLiteral("%")), 2, 2);
    outer->addLayout(grid);

    pnl5 = LabelPanel(this, QStringLiteral("pnl(5)"), QString());
    pnl5->setAlignment(Qt::AlignCenter);
    pnl5->setAutoFillBackground(true);
    pnl5->setMinimumHeight(pnl5->fontMetrics().height() * 2);
    QFont bold = pnl5->font();
    bold.setBold(true);
    pnl5->setFont(bold);
    outer->addWidget(pnl5);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const char* captions[] = {"&Close", "&Help"};
    for (int i = 0; i < 2; ++i) {
        cmd[std::size_t(i)] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmd[std::size_t(i)]->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        cmd[std::size_t(i)]->setAutoDefault(false);
        buttons->addWidget(cmd[std::size_t(i)]);
    }
    connect(cmd[0], &QPushButton::clicked, this, &QDialog::accept);
    connect(cmd[1], &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpContext); });
    outer->addLayout(buttons);

    // Loading.
    UnitFactor = in.StatsViewUnitFactor > 0.0 ? in.StatsViewUnitFactor : 1.0;
    txt[1]->setText(in.SampleSizeEvalInput1);
    {
        const QSignalBlocker block(cbo_Units);
        cbo_Units->addItem(in.SampleSizeEvalInput2);
        cbo_Units->addItem(in.SampleSizeEvalInput3);
        cbo_Units->setCurrentIndex(1);
    }
    // UnitsIndex repeats the combo's selection so that cbo_Units_Click can tell a real change and
    // knows which unit the typed text is still in.
    UnitsIndex = 1;
    if (cbo_Units->currentText().trimmed().isEmpty())
        cbo_Units->setEnabled(false);
    pnl_Units1->setText(in.SampleSizeEvalInput3);
    txt[4]->setText(plainNumberText(in.SampleSizeEvalInput4));
    SetWindowStyle(txt[3]);
    SetWindowStyle(txt[4]);
    Edited = false;
    // Connected after the list is filled and the second unit selected, so loading does not run the
    // conversion.
    connect(cbo_Units, &QComboBox::currentIndexChanged, this, [this](int) { cbo_Units_Click(); });

    fitting.setUpDialog(this);
}

nEvalForm::~nEvalForm() {
    DetachControlsBeforeDestruction(this);
}

bool nEvalForm::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    const auto row = std::find(txt.begin(), txt.end(), box);
    if (!box || row == txt.end())
        return QDialog::eventFilter(watched, event);
    const int i = int(row - txt.begin());
    // Focus events that movesBetweenControls turns down neither replace FocusText nor run the
    // leave handler.
    if (event->type() == QEvent::FocusIn &&
        movesBetweenControls(static_cast<const QFocusEvent&>(*event))) {
        FocusText = box->text();
        // Queued because a mouse click places the cursor after the focus event, which would undo a
        // selection made here. With box as the context, the call is dropped if the box is gone.
        QMetaObject::invokeMethod(
            box, [box] { SelectAllText(box); }, Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusOut) {
        if (movesBetweenControls(static_cast<const QFocusEvent&>(*event)))
            txt_LostFocus(i);
    } else if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            // Returning true keeps Enter from going on to the box and the dialog. The handler
            // clears Edited, so leaving the box afterwards computes nothing again unless more was
            // typed.
            txt_LostFocus(i);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Reads the box in the unit that UnitsIndex names, so text and index must change together or the
// same digits would mean another tolerance.
double nEvalForm::tolerance() const {
    return toleranceInSecondUnits(ControlNumber(txt[0]->text()), UnitsIndex == 0, UnitFactor);
}

void nEvalForm::setVerdictColour(int colour) {
    QPalette p = pnl5->palette();
    p.setColor(QPalette::Window, colourOf(colour));
    p.setColor(QPalette::WindowText, colour == kWhite ? QColor(Qt::black) : QColor(Qt::white));
    pnl5->setPalette(p);
}

void nEvalForm::setVerdict(int colour, const QString& caption) {
    setVerdictColour(colour);
    pnl5->setText(caption);
}

// Rows 0 to 2 give a new required size, row 3 gives the confidence that a typed size reaches, and
// row 4 only judges the current size again. Each branch leaves its outcome in b: negative for an
// unreachable size, zero for no answer, otherwise the size needed.
void nEvalForm::txt_LostFocus(int i) {
    // Tabbing through an untouched box must change nothing; in row 3 it would otherwise replace
    // the typed confidence with the one worked out from the rounded size.
    if (!Edited)
        return;
    // Cleared before the message box opens, so a focus change while it is up returns at the check
    // above.
    Edited = false;
    QLineEdit* box = txt[std::size_t(i)];
    if (const auto refusal = evaluatorEntryRefusal(kBoxes[i], box->text())) {
        // Copied first, since focus coming back to the box after the message could store the
        // refused text in FocusText.
        const QString kept = FocusText;
        MsgBox(refusal->text, MsgButtons::OK, refusal->icon, refusal->title);
        box->setText(kept);
        return;
    }
    const double a = std::nearbyint(ControlNumber(txt[4]->text()));
    const double T = tolerance();
    const double s = ControlNumber(txt[1]->text());
    double b = 0.0;
    if (i <= 2) {
        // The confidence is typed in percent and passed as a fraction, so 95 becomes 0.95. A
        // negative answer stands for a size without bound and zero for no answer.
        const qint64 r = RequiredSampleSize(T, s, ControlNumber(txt[2]->text()) / 100.0);
        if (r < 0)
            txt[3]->setText(QStringLiteral("Infinity"));
        else if (r > 0)
            txt[3]->setText(plainNumberText(double(r)));
        else
            // No tolerance or no confidence yet: a size of 1 would read as a result.
            txt[3]->setText(QString());
        b = double(r);
    } else if (i == 4) {
        // Only the verdict: the confidence stays as typed, not as the rounded
        // required size would reach it.
        const QString required = txt[3]->text().trimmed();
        b = required == QLatin1String("Infinity") ? -1.0 : std::nearbyint(ControlNumber(required));
    } else {
        const QString required = txt[3]->text().trimmed();
        // Here "Infinity" counts as 0, which ends in no verdict, while the branch for row 4 turns
        // it into -1 and so into an insufficient sample.
        const double n = required == QLatin1String("Infinity") ? 0.0 : ControlNumber(required);
        const double c = ConfidenceForSampleSize(T, s, n);
        txt[2]->setText(formatNumber(100.0 * c, QStringLiteral("##0.00")));
        b = n > 0.0 && c > 0.0 ? std::nearbyint(n) : 0.0;
    }
    if (b < 0.0) {
        setVerdict(kInsufficientColor, QStringLiteral("Sample Size Insufficient"));
    } else if (b == 0.0) {
        // No verdict from inputs that give none: an earlier one would mislead.
        setVerdict(kWhite, QString());
    } else if (a < b) {
        setVerdict(kInsufficientColor, QStringLiteral("Sample Size Insufficient"));
    } else {
        // Equality is enough: with 12 required, a current size of 12 passes and 11 does not.
        setVerdict(kSufficientColor, QStringLiteral("Sample Size OK"));
    }
}

void nEvalForm::cbo_Units_Click() {
    const int index = cbo_Units->currentIndex();
    // An index of -1 means that nothing is selected, and the unchanged index would convert the
    // text a second time.
    if (index == UnitsIndex || index < 0)
        return;
    UnitsIndex = index;
    const QString typed = txt[0]->text();
    if (!typed.trimmed().isEmpty()) {
        const double T = ControlNumber(typed);
        const int k = ControlDecimalPlaces(typed);
        // The text is rewritten in the new unit, so the tolerance stays the same apart from
        // rounding; k passes on how many decimals were typed. An empty box stays empty.
        txt[0]->setText(convertedToleranceText(T, k, UnitFactor, index == 1));
    }
    // Without this the handler would return at once, as choosing a unit is not typing.
    Edited = true;
    txt_LostFocus(0);
}
