// The Ordane worksheet's limit equations, limit types, equation section and
// variable grid, and the evaluation of the limits.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextDocument>

#include "core/EquationFormatting.h"
#include "core/EquationText.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "tools/OrdaneIdentificationPanel.h"
#include "tools/OrdaneResultsPanel.h"
#include "tools/OrdaneVariableGrid.h"
#include "tools/OrdaneVariables.h"
#include "tools/OrdaneWorksheet.h"
#include "ui/EntryHelpers.h"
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
    const qsizetype br = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return (br < 0 ? text : text.left(br)).trimmed();
}

}  // namespace

// ---- limit equation boxes ----

void OrdaneWorksheet::limitEquationChanged(bool upper) {
    QLineEdit* box = upper ? txt_UpperLimitEq : txt_LowerLimitEq;
    const QString text = box->text();
    if (text.contains('\r') || text.contains('\n')) {
        box->setText(firstLine(text));
        return;
    }
    if (ArrowKeyPressed)
        ArrowKeyPressed = false;
    else if (!FormattingEquation)
        (upper ? UpperEquationChanged : LowerEquationChanged) = true;
    if (upper && LimitType == OrdaneLimitType::TwoSided && SymmetricChecked) {
        MirrorLowerLimitEquation();
        LowerEquationChanged = true;
    }
}

void OrdaneWorksheet::colourLimitEquation(QLineEdit* box) {
    setTextColour(box, IsImproperAssignment(session_, box->text()) ? kImproperColor : Qt::black);
}

void OrdaneWorksheet::formatLimitEquation(bool upper) {
    QLineEdit* box = upper ? txt_UpperLimitEq : txt_LowerLimitEq;
    RichTextBox* copy = upper ? rtf_UpperLimitEq : rtf_LowerLimitEq;
    bool& changed = upper ? UpperEquationChanged : LowerEquationChanged;
    copy->setPlainText(box->text());
    if (!FormLoading && changed) {
        FormattingEquation = true;
        FormatEquationText(session_, settings_, copy->document());
        box->setText(firstLine(copy->toPlainText()));
        FormattingEquation = false;
    }
    changed = false;
}

void OrdaneWorksheet::limitEquationLeft(bool upper) {
    QLineEdit* box = upper ? txt_UpperLimitEq : txt_LowerLimitEq;
    colourLimitEquation(box);
    formatLimitEquation(upper);
    if (upper && LimitType == OrdaneLimitType::TwoSided && SymmetricChecked) {
        MirrorLowerLimitEquation();
        LowerEquationChanged = true;
        formatLimitEquation(false);
    }
    EquationsFormatted = true;
    // A name the equation now uses is no longer marked unused.
    MarkVariablesNotInEquations(sectionText());
}

void OrdaneWorksheet::MirrorLowerLimitEquation() {
    if (const std::optional<QString> lower = mirroredLowerLimitEquation(txt_UpperLimitEq->text())) {
        FormattingEquation = true;
        txt_LowerLimitEq->setText(*lower);
        FormattingEquation = false;
    }
}

void OrdaneWorksheet::cmd_Refresh_Click() {
    if (EquationsFormatted) {
        ui().processEvents();
        return;
    }
    if (LimitType != OrdaneLimitType::SingleSidedLower)
        formatLimitEquation(true);
    if (LimitType != OrdaneLimitType::SingleSidedUpper)
        formatLimitEquation(false);
    formatSection();
}

// ---- limit type and symmetry ----

void OrdaneWorksheet::opt_Limits_Click(int index) {
    LimitType = static_cast<OrdaneLimitType>(std::clamp(index, 0, 2));
    const bool two = LimitType == OrdaneLimitType::TwoSided;
    chk_Symmetric->setEnabled(two);
    txt_UpperLimitEq->setEnabled(LimitType != OrdaneLimitType::SingleSidedLower);
    bool lowerOn = LimitType != OrdaneLimitType::SingleSidedUpper;
    results_->setLimitsEnabled(LimitType != OrdaneLimitType::SingleSidedLower, lowerOn);
    if (two && chk_Symmetric->isChecked()) {
        MirrorLowerLimitEquation();
        lowerOn = false;
    }
    txt_LowerLimitEq->setEnabled(lowerOn);
    if (lowerOn) {
        setTextColour(txt_LowerLimitEq, Qt::black);
        LowerEquationChanged = true;
        formatLimitEquation(false);
    } else {
        setTextColour(txt_LowerLimitEq, kDisabledColor);
    }
    if (txt_UpperLimitEq->isEnabled()) {
        UpperEquationChanged = true;
        formatLimitEquation(true);
    }
    EquationsFormatted = true;
}

void OrdaneWorksheet::chk_Symmetric_Click() {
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
        results_->mirrorUpperLimit();
    } else {
        txt_LowerLimitEq->setEnabled(true);
        setTextColour(txt_LowerLimitEq, Qt::black);
        LowerEquationChanged = true;
        formatLimitEquation(false);
    }
    EquationsFormatted = true;
}

// ---- equation section ----

QString OrdaneWorksheet::sectionText() const {
    QString text = txt_eqn->toPlainText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void OrdaneWorksheet::formatSection() {
    if (!FormLoading && EquationChanged && !IsEquationTooLong(sectionText())) {
        FormattingEquation = true;
        txt_eqn->setUpdatesEnabled(false);
        FormatEquationText(session_, settings_, txt_eqn->document());
        txt_eqn->setUpdatesEnabled(true);
        FormattingEquation = false;
    }
    EquationChanged = false;
}

void OrdaneWorksheet::sectionLeft() {
    if (SuppressEquationEvents)
        return;
    formatSection();
    EquationsFormatted = true;
    MarkVariablesNotInEquations(sectionText());
    if (session_.ErrorFlag)
        session_.ErrorFlag = false;
}

// ---- variable grid ----

void OrdaneWorksheet::gridCellChanged() {
    EquationChanged = true;
    MarkVariablesNotInEquations(sectionText());
}

void OrdaneWorksheet::MarkVariablesNotInEquations(const QString& equationText) {
    vars_->MarkVariablesNotInEquations(equationText, txt_UpperLimitEq->text(),
                                       txt_LowerLimitEq->text());
}

void OrdaneWorksheet::AddVariablesFromEquation() {
    const QString text = sectionText().trimmed();
    if (text.isEmpty()) {
        MsgBox(
            QStringLiteral("Please enter the algorithm for determining the parameter tolerances."),
            MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Missing Algorithm"));
        txt_eqn->setFocus();
        return;
    }
    int count = 0;
    const QStringList names = ListEquationVariables(session_, text, count);
    vars_->AddVariableRows(names.mid(0, count));
    gridCellChanged();
}

// ---- evaluation ----

OrdaneLimitInputs OrdaneWorksheet::limitInputs() const {
    OrdaneLimitInputs in;
    const int n = LastFilledRow(SS, 1);
    for (int r = 1; r <= n; ++r)
        in.variables.push_back({SS->cellText(r, 1), SS->cellText(r, 3)});
    in.section = sectionText();
    in.upperEquation = txt_UpperLimitEq->text();
    in.lowerEquation = txt_LowerLimitEq->text();
    in.limitType = LimitType;
    in.symmetric = chk_Symmetric->isChecked();
    in.precisionText = results_->precisionText();
    in.toleranceUnits = ident_->toleranceUnits();
    return in;
}

QString OrdaneWorksheet::evaluationMessage() const {
    return results_->evaluationMessage();
}

void OrdaneWorksheet::tell(const Refusal& refusal) {
    lastTold_ = refusal;
    toldInEvaluation_ = true;
    MsgBox(refusal.text, MsgButtons::OK, refusal.icon, refusal.title);
}

void OrdaneWorksheet::cmd_Evaluate_Click(bool fromActivation) {
    if (evaluating_)
        return;
    evaluating_ = true;
    toldInEvaluation_ = false;
    session_.ErrorFlag = false;
    // No pending events run in here: a click would land in the middle of
    // the evaluation.
    vars_->gridCellClicked(1, 1);
    results_->showLimit(false, QString(), std::nullopt);
    results_->showLimit(true, QString(), std::nullopt);
    results_->setEvaluationMessage(QString());
    if (LimitType != OrdaneLimitType::SingleSidedLower)
        formatLimitEquation(true);
    if (LimitType != OrdaneLimitType::SingleSidedUpper)
        formatLimitEquation(false);
    formatSection();

    const OrdaneLimitResult result = EvaluateOrdaneLimits(session_, engine_, limitInputs());
    session_.ErrorFlag = result.errorFlag;
    lastProgram_ = result.program;
    lastOutcome_ = result.outcome;
    // A refusal told for this same worksheet is not told again when the
    // worksheet only became active again (as it does when the message closes).
    auto tellOnce = [this, fromActivation](const Refusal& r) {
        if (!(fromActivation && lastTold_ == r))
            tell(r);
    };
    for (const Refusal& r : result.mathRefusals)
        tellOnce(r);
    switch (result.outcome) {
        case OrdaneLimitResult::Outcome::Shown:
            results_->showLimit(true, result.upperDisplay, result.upper);
            results_->showLimit(false, result.lowerDisplay, result.lower);
            if (result.mathRefusals.empty())
                lastTold_.reset();
            break;
        case OrdaneLimitResult::Outcome::Failed:
            results_->showLimitTexts(result.upperDisplay, result.lowerDisplay);
            results_->setEvaluationMessage(result.errorText);
            break;
        case OrdaneLimitResult::Outcome::Refused: {
            const bool flag = session_.ErrorFlag;
            tellOnce(*result.refusal);
            session_.ErrorFlag = flag;
            break;
        }
        case OrdaneLimitResult::Outcome::Silent:
            break;
    }
    txt_eqn->setVisible(true);
    evaluating_ = false;
}
