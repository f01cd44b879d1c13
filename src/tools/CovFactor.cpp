/*
 * Lets the user type a confidence level or a coverage factor and shows the other at once. The
 * value box typed in last is kept in driver_, and a later change of distribution or degrees of
 * freedom converts from that box through the functions of CovFactorLogic. An event filter notes a
 * box's text when the focus enters and puts it back when the user leaves, or presses Return on, a
 * text that can't stand. A refused conversion raises the shared errorFlag_, which has to be
 * cleared before a new confidence is worked out, as a raised flag holds that result back.
 */
#include "tools/CovFactor.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/Distributions.h"
#include "core/TemplateIdentification.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "tools/CovFactorLogic.h"
#include "ui/DialogFrame.h"
#include "ui/EntryFocus.h"
#include "ui/EntryHelpers.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetServices.h"

namespace {
// The pale background of the disabled degrees-of-freedom box: 16769500.
const QString kPale = QStringLiteral("rgb(220, 225, 255)");

QLabel* headerLabel(QWidget* parent, const QString& name, const QString& caption) {
    QLabel* label = LabelPanel(parent, name, caption);
    label->setStyleSheet(QStringLiteral("font-weight: bold"));
    return label;
}

}  // namespace

CovFactor::CovFactor(bool& errorFlag, WindowFitting& fitting, QWidget* parent)
    : QDialog(parent), errorFlag_(errorFlag) {
    SetUpModalWindow(this, QStringLiteral("CovFactor"),
                     QStringLiteral("Coverage Factor Calculator"));
    setMinimumWidth(420);
    fitting.fitToScreen(this);

    auto* outer = new QVBoxLayout(this);
    pnl_DistributionHeader = headerLabel(this, QStringLiteral("pnl_DistributionHeader"),
                                         QStringLiteral("  Select the Error Distribution"));
    outer->addWidget(pnl_DistributionHeader);

    auto* grid = new QGridLayout;
    auto label = [this](int i, const char* caption) {
        return LabelPanel(this, QStringLiteral("pnl_Label(%1)").arg(i),
                          QString::fromLatin1(caption));
    };
    cbo_Distribution = new QComboBox;
    cbo_Distribution->setObjectName(QStringLiteral("cbo_Distribution"));
    txt_DegFreedom = new QLineEdit;
    txt_DegFreedom->setObjectName(QStringLiteral("txt_DegFreedom"));
    txt_DegFreedom->setAlignment(Qt::AlignRight);
    grid->addWidget(label(0, "Error Distribution"), 0, 0);
    grid->addWidget(PanelWith(this, QStringLiteral("pnl_Distribution"), cbo_Distribution), 0, 1);
    grid->addWidget(label(1, "Degrees of Freedom"), 1, 0);
    pnl_DegFreedom = PanelWith(this, QStringLiteral("pnl_DegFreedom"), txt_DegFreedom);
    grid->addWidget(pnl_DegFreedom, 1, 1);
    outer->addLayout(grid);

    pnl_CFactorHeader =
        headerLabel(this, QStringLiteral("pnl_CFactorHeader"),
                    QStringLiteral("  Enter a Coverage Factor or Confidence Level"));
    outer->addWidget(pnl_CFactorHeader);
    auto* values = new QGridLayout;
    txt_Confidence = new QLineEdit;
    txt_Confidence->setObjectName(QStringLiteral("txt_Confidence"));
    txt_Confidence->setAlignment(Qt::AlignRight);
    txt_CFactor = new QLineEdit;
    txt_CFactor->setObjectName(QStringLiteral("txt_CFactor"));
    txt_CFactor->setAlignment(Qt::AlignRight);
    values->addWidget(label(2, "Confidence Level"), 0, 0);
    values->addWidget(PanelWith(this, QStringLiteral("pnl_Confidence"), txt_Confidence), 0, 1);
    auto* pct = new QLabel(QStringLiteral("%"), this);
    pct->setObjectName(QStringLiteral("pnl_PctLabel"));
    values->addWidget(pct, 0, 2);
    values->addWidget(label(3, "Coverage Factor"), 1, 0);
    values->addWidget(PanelWith(this, QStringLiteral("pnl_CFactor"), txt_CFactor), 1, 1);
    outer->addLayout(values);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const char* captions[] = {"&OK", "&Cancel"};
    for (int i = 0; i < 2; ++i) {
        cmd_Exit[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmd_Exit[i]->setObjectName(QStringLiteral("cmd_Exit(%1)").arg(i));
        // Push buttons in a dialog are auto-default unless told otherwise, and Return in an entry
        // box would then press one of them and close the calculator.
        cmd_Exit[i]->setAutoDefault(false);
        connect(cmd_Exit[i], &QPushButton::clicked, this, [this, i] {
            if (i == 0)
                accept();
            else
                reject();
        });
        buttons->addWidget(cmd_Exit[i]);
    }
    outer->addLayout(buttons);

    {
        const QSignalBlocker block(cbo_Distribution);
        cbo_Distribution->addItems(covFactorDistributions());
        // Filling an empty combo box selects its first item. Index -1 takes that back, so the
        // current text is empty, nothing converts before a choice is made, and picking the first
        // item still counts as a change of index.
        cbo_Distribution->setCurrentIndex(-1);
    }
    atLoad_ = {cbo_Distribution->currentText(), txt_DegFreedom->text(), txt_Confidence->text(),
               txt_CFactor->text()};
    setDegFreedomLook(false);

    connect(cbo_Distribution, &QComboBox::currentIndexChanged, this,
            [this](int) { cbo_Distribution_Click(); });
    // A typed value is a new conversion: a refusal before it no longer holds.
    // A text on its way to a number ("1e", "-") or no number converts nothing yet.
    connect(txt_CFactor, &QLineEdit::textEdited, this, [this] {
        if (!isNumber(txt_CFactor))
            return;
        driver_ = Driver::Factor;
        errorFlag_ = false;
        confidenceFromCoverageFactor();
    });
    connect(txt_Confidence, &QLineEdit::textEdited, this, [this] {
        if (!isNumber(txt_Confidence))
            return;
        driver_ = Driver::Confidence;
        errorFlag_ = false;
        // "1e3" on the way to "1e-3" is no level yet: it is judged when the box is left.
        coverageFactorFromConfidence(false);
    });
    connect(txt_DegFreedom, &QLineEdit::textEdited, this, [this] {
        dofTyped_ = true;
        if (!isNumber(txt_DegFreedom))
            return;
        if (cbo_Distribution->currentText() == distribution::kStudentsT) {
            // Kept apart from the box, because another distribution empties the box and a return
            // to Student's t writes this text back.
            studentsTDof_ = txt_DegFreedom->text();
            errorFlag_ = false;
            // A negative count has no conversion: the user is told at once, and the box that
            // driver_ doesn't name is emptied so that no result for the old count stays beside it.
            // With Driver::Factor that is the confidence.
            if (refusedDegreesOfFreedom(errorFlag_, studentsTDof_))
                setBoxText(driver_ == Driver::Factor ? txt_Confidence : txt_CFactor, QString());
            else
                recompute();
        }
    });
    for (QWidget* w :
         {static_cast<QWidget*>(cbo_Distribution), static_cast<QWidget*>(txt_DegFreedom),
          static_cast<QWidget*>(txt_Confidence), static_cast<QWidget*>(txt_CFactor)})
        w->installEventFilter(this);
}

// Focus coming in selects and notes the text, focus going out checks it, and Return or Enter
// checks it on the spot. For the combo box, box is null, so it takes part only in the selecting.
bool CovFactor::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    const auto realChange = [event] {
        return movesBetweenControls(*static_cast<QFocusEvent*>(event));
    };
    if (event->type() == QEvent::FocusIn) {
        SelectAllText(qobject_cast<QWidget*>(watched));
        // While a refusal is being told the box still holds the refused text; noting it if the
        // focus came back then would lose the text to restore.
        if (box && realChange() && !refusing_)
            entryText(box) = box->text();
    } else if (box && event->type() == QEvent::FocusOut && realChange()) {
        refuseTyped(box);
    } else if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && refuseTyped(box))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

QString& CovFactor::entryText(const QLineEdit* box) {
    return entryTexts_[box == txt_DegFreedom ? 0 : box == txt_Confidence ? 1 : 2];
}

bool CovFactor::isNumber(const QLineEdit* box) const {
    return ReadTypedNumber(box->text()).isNumber();
}

bool CovFactor::refuseTyped(QLineEdit* box) {
    // Showing the message moves the focus, which can bring the event filter back here. The running
    // refusal then counts as the answer, and the user isn't told twice.
    if (refusing_)
        return true;
    std::optional<Refusal> refusal;
    if (!isNumber(box)) {
        refusal = Refusal{kTypedNumberRefusalTitle, TypedNumberRefusal(box->text()),
                          MsgIcon::Exclamation};
    } else if (box == txt_Confidence && box->text() != entryText(box)) {
        // Only a level changed since the box was entered is judged, so passing through the box
        // repeats no refusal. The textEdited handler stays silent about 120, for example; here it
        // comes back as a refusal.
        refusal = coverageFactorText(errorFlag_, txt_Confidence->text(),
                                     cbo_Distribution->currentText(), txt_DegFreedom->text())
                      .refusal;
    }
    if (!refusal)
        return false;
    // Raised before the message and lowered after the boxes are rewritten, so that focus changes
    // in between neither check nor note a text.
    refusing_ = true;
    ShowRefusal(*refusal);
    setBoxText(box, entryText(box));
    // Typing "12x" over "3" has stored "12", the last text that was a number. The restored "3"
    // must replace it, or the next choice of Student's t would bring "12" back.
    if (box == txt_DegFreedom && cbo_Distribution->currentText() == distribution::kStudentsT)
        studentsTDof_ = txt_DegFreedom->text();
    // The other box shows the conversion of the entries as they stand again.
    errorFlag_ = false;
    // The flag is down by now, as confidenceText gives no confidence while it is up; the quiet
    // form keeps a second message from following the first.
    if (driver_ == Driver::Confidence)
        coverageFactorFromConfidence(false);
    else
        confidenceFromCoverageFactor();
    refusing_ = false;
    return true;
}

void CovFactor::setDegFreedomLook(bool enabled) {
    txt_DegFreedom->setEnabled(enabled);
    const QString colour = enabled ? QStringLiteral("white") : kPale;
    txt_DegFreedom->setStyleSheet(QStringLiteral("background-color: %1").arg(colour));
    // The name selector limits the colour to the frame; a plain background rule would also reach
    // the widgets inside it.
    pnl_DegFreedom->setStyleSheet(
        QStringLiteral("QFrame#pnl_DegFreedom { background-color: %1 }").arg(colour));
}

void CovFactor::setBoxText(QLineEdit* box, const QString& text) {
    // What the program writes is not an entry.
    const QSignalBlocker block(box);
    box->setText(text);
}

void CovFactor::cbo_Distribution_Click() {
    const bool studentsT = cbo_Distribution->currentText() == distribution::kStudentsT;
    if (studentsT) {
        setDegFreedomLook(true);
        setBoxText(txt_DegFreedom, studentsTDof_);
        pnl_DistributionHeader->setText(
            QStringLiteral("  The Error Distribution and Degrees of Freedom"));
    } else {
        setBoxText(txt_DegFreedom, QString());
        setDegFreedomLook(false);
        pnl_DistributionHeader->setText(QStringLiteral("  The Error Distribution"));
    }
    // A flag still raised by an earlier refusal is used up here: this choice converts nothing and
    // leaves both value boxes as they are, and the next one converts again.
    if (errorFlag_) {
        errorFlag_ = false;
        return;
    }
    recompute();
}

void CovFactor::recompute() {
    if (driver_ == Driver::Factor)
        confidenceFromCoverageFactor();
    else
        coverageFactorFromConfidence();
}

void CovFactor::coverageFactorFromConfidence(bool tellRefusal) {
    const FactorResult r =
        coverageFactorText(errorFlag_, txt_Confidence->text(), cbo_Distribution->currentText(),
                           txt_DegFreedom->text());
    if (tellRefusal && r.refusal)
        ShowRefusal(*r.refusal);
    // Written even after a refusal: r.factor is empty then, which clears a factor that no longer
    // belongs to the level.
    setBoxText(txt_CFactor, r.factor);
}

void CovFactor::confidenceFromCoverageFactor() {
    const ConfidenceResult r =
        confidenceText(errorFlag_, txt_CFactor->text(), txt_Confidence->text(),
                       cbo_Distribution->currentText(), txt_DegFreedom->text());
    // The cap changes the driving box itself: a factor above the distribution's largest is
    // replaced by that largest, and the confidence written below belongs to the replaced value.
    if (r.cappedFactor)
        setBoxText(txt_CFactor, *r.cappedFactor);
    if (r.confidence)
        setBoxText(txt_Confidence, *r.confidence);
}

void CovFactor::CheckChanges() {
    const std::array<QString, 4> now = {cbo_Distribution->currentText(), txt_DegFreedom->text(),
                                        txt_Confidence->text(), txt_CFactor->text()};
    // Compares texts, so "95" and "95.0" differ, and the flag falls back to false once all four
    // texts are as at load.
    changed_ = now != atLoad_;
}

void showCovFactor(bool& errorFlag, WindowFitting& fitting, QWidget* parent) {
    CovFactor dialog(errorFlag, fitting, parent);
    dialog.exec();
}

void showCovFactor(const StateGroups& groups, const WorksheetServices& services, QWidget* parent) {
    showCovFactor(groups.session.ErrorFlag, services.fitting, parent);
}
