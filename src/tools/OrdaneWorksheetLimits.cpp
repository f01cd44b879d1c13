// The Ordane worksheet's equation section, what the variable grid and the
// limit equations hand it, and the evaluation of the limits.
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
#include "model/Records.h"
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


void OrdaneWorksheet::cmd_Refresh_Click() {
    if (edits_.formatted) {
        ui().processEvents();
        return;
    }
    limits_->formatEquations();
    formatSection();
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
        edits_.formatting = true;
        txt_eqn->setUpdatesEnabled(false);
        FormatEquationText(equationFormat(), txt_eqn->document());
        txt_eqn->setUpdatesEnabled(true);
        edits_.formatting = false;
    }
    EquationChanged = false;
}

void OrdaneWorksheet::sectionLeft() {
    if (SuppressEquationEvents)
        return;
    formatSection();
    edits_.formatted = true;
    MarkVariablesNotInEquations(sectionText());
    if (p_.errorFlag)
        p_.errorFlag = false;
}

// ---- variable grid ----

void OrdaneWorksheet::gridCellChanged() {
    EquationChanged = true;
    MarkVariablesNotInEquations(sectionText());
}

void OrdaneWorksheet::MarkVariablesNotInEquations(const QString& equationText) {
    vars_->MarkVariablesNotInEquations(equationText, limits_->upperEquation(),
                                       limits_->lowerEquation());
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
    const QStringList names = ListEquationVariables(p_.words, text, count);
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
    in.upperEquation = limits_->upperEquation();
    in.lowerEquation = limits_->lowerEquation();
    in.limitType = limits_->limitType();
    in.symmetric = limits_->symmetric();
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
    p_.errorFlag = false;
    // No pending events run in here: a click would land in the middle of
    // the evaluation.
    vars_->gridCellClicked(1, 1);
    results_->showLimit(false, QString(), std::nullopt);
    results_->showLimit(true, QString(), std::nullopt);
    results_->setEvaluationMessage(QString());
    limits_->formatEquations();
    formatSection();

    const OrdaneLimitResult result = EvaluateOrdaneLimits(p_.script, engine_, limitInputs());
    p_.errorFlag = result.errorFlag;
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
            const bool flag = p_.errorFlag;
            tellOnce(*result.refusal);
            p_.errorFlag = flag;
            break;
        }
        case OrdaneLimitResult::Outcome::Silent:
            break;
    }
    txt_eqn->setVisible(true);
    evaluating_ = false;
}
