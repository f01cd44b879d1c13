// The worksheet's evaluation, sensitivity coefficients, combination and
// ReCalc over its grid and the root-variable tables.
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableWidgetItem>
#include <algorithm>
#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "core/EquationText.h"
#include "core/ErrorSourceComputation.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Rtf.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EntryHelpers.h"
#include "ui/EquationHighlighter.h"
#include "ui/MainScreenPage.h"
#include "ui/WindowHelpers.h"
#include "worksheets/multivariate/UserErrorComputation.h"
#include "worksheets/multivariate/UserErrorResults.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

template <class List>
void growTo(List& list, qsizetype size) {
    while (list.size() < size)
        list.append(typename List::value_type{});
}

}  // namespace

void UserErrorWorksheet::PrepareEvaluationArrays(int count) {
    RootIncludeFlags = QList<bool>(std::max(0, count), false);
    RootValues = QList<double>(std::max(0, count), 0.0);
    for (int i = 1; i <= count; ++i)
        RootIncludeFlags[i - 1] = analysis_.RootIncluded.value(i);
}

void UserErrorWorksheet::prepareEvaluation() {
    const int n = grid_->lastNamedRow();
    QStringList names;
    for (int i = 1; i <= n; ++i)
        names.append(analysis_.RootVariableNames.value(i).trimmed());
    // Every named row takes its value in the equation: the Incl box decides whether its
    // uncertainty counts, not whether the variable exists.
    RootIncludeFlags = QList<bool>(n, true);
    growTo(RootValues, n);
    evaluator_.setRootNames(names);
}

double UserErrorWorksheet::EvaluateEquation(const QString& text) {
    session_.ErrorFlag = false;
    // While cells are being deleted nothing runs; the caller sees a failure,
    // never a value of 0.
    if (GridEditInProgress) {
        session_.ErrorFlag = true;
        return 0.0;
    }
    prepareEvaluation();
    const auto result = evaluator_.evaluate(text, RootValues, RootIncludeFlags);
    using Outcome = UserEquationEvaluator::Result::Outcome;
    switch (result.outcome) {
        case Outcome::Ok:
            return result.value;
        case Outcome::Improper:
            if (!ImproperEquationShown) {
                ImproperEquationShown = true;
                MsgBox(kImproperEquationText, MsgButtons::OK, MsgIcon::None,
                       QStringLiteral("Velmoran"));
            }
            return 0.0;
        default:
            session_.ErrorFlag = true;
            return 0.0;
    }
}

std::optional<double> UserErrorWorksheet::EvaluateCoefficientEquation(const QString& text) {
    const bool errorFlag = session_.ErrorFlag;
    prepareEvaluation();
    session_.ErrorFlag = errorFlag;
    lastCoefficientError_.Clear();
    const auto result = evaluator_.evaluateCoefficient(text, equationText().trimmed(), RootValues,
                                                       RootIncludeFlags);
    using Outcome = UserEquationEvaluator::Result::Outcome;
    switch (result.outcome) {
        case Outcome::Ok:
            return result.value;
        case Outcome::Improper:
            MsgBox(kImproperEquationText, MsgButtons::OK, MsgIcon::None,
                   QStringLiteral("Velmoran"));
            return std::nullopt;
        default:
            lastCoefficientError_ = result.error;
            return std::nullopt;
    }
}

void UserErrorWorksheet::ComputeParameterValue() {
    const QString text = equationText().trimmed();
    const double v = EvaluateEquation(text);
    // An empty equation computes nothing and fails nothing: the value stays.
    if (PrepareEquationText(text).kind == PreparedEquation::Kind::Blank) {
        session_.ErrorFlag = false;
        return;
    }
    parameterFailed_ = session_.ErrorFlag;
    if (!session_.ErrorFlag) {
        ComputedParamBox->setText(grid_->shownNumber(v, analysis_.UserComputedValueFormat));
        analysis_.UserComputedValue = v;
    } else {
        // A failed value is neither kept nor left standing as a result, also
        // while loading.
        session_.ErrorFlag = false;
        ComputedParamBox->clear();
        analysis_.UserCombinedUncertainty = DisplayedCombinedUncertainty = 0.0;
        ErrorSigmaBox->clear();
        DegreesFreedomBox->clear();
    }
}

bool UserErrorWorksheet::resultsComputed() const {
    if (parameterFailed_)
        return false;
    for (int row : failedRows_) {
        if (grid_->isIncluded(row))
            return false;
    }
    return true;
}

void UserErrorWorksheet::reportUnknownNames(const QString& equation) {
    int count = 0;
    QStringList unknown;
    const int n = grid_->lastNamedRow();
    for (const QString& name : ListEquationVariables(session_, equation, count)) {
        bool known = name.compare(QLatin1String("pi"), Qt::CaseInsensitive) == 0;
        for (int i = 1; i <= n && !known; ++i)
            known = analysis_.RootVariableNames.value(i).trimmed().compare(
                        name, Qt::CaseInsensitive) == 0;
        if (!known && !unknown.contains(name, Qt::CaseInsensitive))
            unknown.append(name);
    }
    if (unknown.isEmpty()) {
        if (sb->currentMessage().contains(QLatin1String("root variable: it counts as 0")) ||
            sb->currentMessage().contains(QLatin1String("root variables: they count as 0")))
            sb->clearMessage();
        return;
    }
    sb->showMessage((unknown.size() == 1 ? QStringLiteral(" The equation uses %1, which is no "
                                                          "root variable: it counts as 0.  ")
                                         : QStringLiteral(" The equation uses %1, which are no "
                                                          "root variables: they count as 0.  "))
                        .arg(unknown.join(QStringLiteral(", "))));
}

void UserErrorWorksheet::StoreParameterEquation() {
    analysis_.UserParameterEquation = txt_eqn_text->TextRTF();
    evaluator_.forgetExhausted();
    ComputeParameterValue();
    session_.UserEdited = false;
}

int UserErrorWorksheet::MarkVariablesNotInEquation(const QString& text) {
    UpdatingGrid = true;
    const int n = grid_->lastNamedRow();
    QStringList names;
    QList<bool> included;
    for (int i = 1; i <= n; ++i) {
        names.append(SS->cellText(i, ColName).remove(QLatin1Char('\t')).trimmed());
        included.append(grid_->isIncluded(i));
    }
    QList<bool> marks;
    const int result = MarkNamesNotInEquation(session_, text, names, included, marks);
    for (int i = 1; i <= n; ++i) {
        QTableWidgetItem* item = SS->item(i - 1, ColName - 1);
        if (!item)
            continue;
        QFont f = item->font();
        f.setBold(marks[i - 1]);
        item->setFont(f);
        item->setForeground(marks[i - 1] ? QColor(180, 0, 0) : QColor(Qt::black));
    }
    UpdatingGrid = false;
    return result;
}

double UserErrorWorksheet::PartialDerivative(int row) {
    const QString equation = equationText().trimmed();
    const double x0 = RootValues.value(row - 1);
    const DerivativeResult d = ::PartialDerivative(
        [&](double x, double& y) {
            RootValues[row - 1] = x;
            y = EvaluateEquation(equation);
            return !session_.ErrorFlag;
        },
        x0, analysis_.RootStdUncertainty.value(row));
    RootValues[row - 1] = x0;
    if (d.ok()) {
        session_.ErrorFlag = false;
        return d.value;
    }
    const QString message = DerivativeFailureText(d.outcome);
    if (session_.CoefficientMessages.contains(row, 3)) {
        session_.CoefficientMessages.at(row, 1) = QString::number(row);
        session_.CoefficientMessages.at(row, 2) = analysis_.RootVariableNames.value(row);
        session_.CoefficientMessages.at(row, 3) = message;
    }
    if (message.trimmed().size() > 1)
        session_.CoefficientMessagesPending = true;
    session_.ErrorFlag = true;
    return 0.0;
}

void UserErrorWorksheet::ComputeSensitivityCoefficient() {
    const int r = CurrentRow;
    const QString t = equationText().trimmed();
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0)
        return;
    const QString rest = t.mid(eq + 1).trimmed();
    if (rest.isEmpty() || rest == QLatin1String("\r\n"))
        return;
    if (!EquationUsesName(session_, t, SS->cellText(r, ColName)))
        return;
    session_.ErrorFlag = false;
    const double d = PartialDerivative(r);
    if (session_.ErrorFlag) {
        session_.ErrorFlag = false;
        failedRows_.insert(r);
        return;
    }
    failedRows_.remove(r);
    growTo(analysis_.RootSensitivityCoefficient, r + 1);
    growTo(analysis_.RootSensitivityCoefficientFormat, r + 1);
    analysis_.RootSensitivityCoefficient[r] = d;
    const QString fmt = SensitivityCoefficientFormat(d);
    analysis_.RootSensitivityCoefficientFormat[r] = fmt;
    grid_->writeCellNumber(r, ColCoefficient, d,
                d == 0.0 ? QString() : formatNumber(d, fmt));
}

QString UserErrorWorksheet::coefficientEquationText(int row) const {
    return CoefficientStatement(analysis_.RootCoefficientEquations.value(row));
}

void UserErrorWorksheet::EvaluateCoefficientEquations() {
    const int n = grid_->filledRowCount();
    analysis_.RootVariableCount = n;
    session_.CoefficientMessages.redim(n, 3);
    growTo(analysis_.RootCoefficientEquations, n + 1);
    growTo(analysis_.RootSensitivityCoefficientFormat, n + 1);
    for (int i = 1; i <= n; ++i) {
        // The same program as the coefficient box's own, so a coefficient
        // equation gives one value whichever edit recomputes it; a text
        // without "=" leaves the row's coefficient as ReCalc computes it.
        const QString text = coefficientEquationText(i);
        if (text.isEmpty())
            continue;
        const double v = EvaluateCoefficientEquation(text).value_or(0.0);
        const QString fmt = FormatExponentText(v, analysis_.RootSensitivityCoefficientFormat[i]);
        grid_->writeCellNumber(i, ColCoefficient, v, formatNumber(v, fmt));
    }
    ComputeCombinedUncertainty();
}

void UserErrorWorksheet::RecomputeAllRows() {
    analysis_.RootVariableCount = grid_->filledRowCount();
    for (int i = 1; i <= analysis_.RootVariableCount; ++i) {
        CurrentRow = i;
        rederiveRow(i);
    }
    ComputeParameterValue();
    EvaluateCoefficientEquations();
    ComputeCombinedUncertainty();
}

void UserErrorWorksheet::rederiveRow(int row) {
    // A row with sample statistics is derived from its standard uncertainty,
    // any other from its limits and confidence.
    CurrentRow = row;
    if (HasStdDeviation(row))
        ApplyUncertaintyEntry();
    else
        ApplyConfidenceLimitEntry();
}

void UserErrorWorksheet::FillVariableNameList(int index) {
    const bool suppressed = SuppressVariableSelect;
    SuppressVariableSelect = true;
    cbo_VariableName->clear();
    const int n = grid_->filledRowCount();
    analysis_.RootVariableCount = n;
    growTo(analysis_.RootVariableNames, n + 1);
    UpdatingGrid = true;
    for (int k = 1; k <= n; ++k) {
        const QString name = SS->cellText(k, ColName).trimmed();
        analysis_.RootVariableNames[k] = name;
        SS->setCellText(k, ColName, name);
        cbo_VariableName->addItem(name);
    }
    UpdatingGrid = false;
    cbo_VariableName->setCurrentIndex(index - 1 < cbo_VariableName->count() ? index - 1 : -1);
    SuppressVariableSelect = suppressed;
    if (cbo_VariableName->count() > 0)
        cbo_VariableName_Click(cbo_VariableName->currentIndex());
}

void UserErrorWorksheet::cbo_VariableName_Click(int index) {
    if (SuppressVariableSelect || index == SelectedCoefficientIndex)
        return;
    txt_eqn_Coefficient->clear();
    // Another root variable's equation has no file.
    equationFiles_->forgetCoefficientFile();
    SelectedCoefficientIndex = index;
    if (cbo_VariableName->count() == 0)
        return;
    SelectedCoefficientVariable = index < 0 ? QString() : cbo_VariableName->currentText().trimmed();
    pnl_CfHeaderCaption->setText(QString(10, QLatin1Char(' ')) +
                                 (SelectedCoefficientVariable.isEmpty()
                                      ? QString()
                                      : SelectedCoefficientVariable + QLatin1Char(' ')) +
                                 QStringLiteral("Sensitivity Coefficient Equation"));
    if (index < 0 || index + 1 > kGridRows)
        return;
    txt_eqn_Coefficient->setTextRTF(analysis_.RootCoefficientEquations.value(index + 1));
}

void UserErrorWorksheet::cbo_VariableName_GotFocus() {
    UpdatingGrid = false;
    txt_eqn_Coefficient_LostFocus();
    if (QLineEdit* edit = cbo_VariableName->lineEdit())
        edit->selectAll();
}

void UserErrorWorksheet::applyCoefficientEquation(int k, const QString& text) {
    growTo(analysis_.RootSensitivityCoefficient, k + 1);
    growTo(analysis_.RootSensitivityCoefficientFormat, k + 1);
    const std::optional<double> value = EvaluateCoefficientEquation(text);
    const double c = value.value_or(0.0);
    analysis_.RootSensitivityCoefficient[k] = c;
    const QString fmt = SensitivityCoefficientFormat(c);
    analysis_.RootSensitivityCoefficientFormat[k] = fmt;
    grid_->writeCellNumber(k, ColCoefficient, c, formatNumber(c, fmt));
    if (!value && lastCoefficientError_.Number != 0)
        sb->showMessage(QStringLiteral(" The coefficient equation of ") +
                        analysis_.RootVariableNames.value(k) +
                        QStringLiteral(" could not be evaluated: ") +
                        (lastCoefficientError_.Description.isEmpty()
                             ? QStringLiteral("error %1").arg(lastCoefficientError_.Number)
                             : lastCoefficientError_.Description) +
                        QStringLiteral("  "));
}

void UserErrorWorksheet::txt_eqn_Coefficient_LostFocus() {
    ImproperEquationShown = false;
    if (UpdatingGrid || closing_)
        return;
    if (session_.ErrorFlag)
        session_.ErrorFlag = false;
    UpdatingGrid = true;
    FormatEquationText(session_, settings_, txt_eqn_Coefficient);
    UpdatingGrid = false;
    const int k = cbo_VariableName->currentIndex() + 1;
    if (k < 1 || k > cbo_VariableName->count())
        return;
    growTo(analysis_.RootCoefficientEquations, k + 1);
    QFont font(settings_.EquationFontName, settings_.EquationFontSize);
    font.setBold(settings_.EquationFontBold);
    font.setItalic(settings_.EquationFontItalic);
    txt_eqn_Coefficient->setFont(font);
    analysis_.RootCoefficientEquations[k] = txt_eqn_Coefficient->TextRTF();
    if (const QString t = CoefficientStatement(txt_eqn_Coefficient->toPlainText()); !t.isEmpty())
        applyCoefficientEquation(k, t);
    const bool suppressed = SuppressVariableSelect;
    SuppressVariableSelect = true;
    txt_eqn_Coefficient->setTextRTF(analysis_.RootCoefficientEquations[k]);
    SuppressVariableSelect = suppressed;
    ComputeCombinedUncertainty();
    equationFiles_->askEquationFileUpdate(
        true, analysis_.RootCoefficientEquations.value(cbo_VariableName->currentIndex() + 1));
}

bool UserErrorWorksheet::HasStdDeviation(int row) {
    growTo(analysis_.RootStdDeviation, row + 1);
    return analysis_.RootStdDeviation[row] > 0.0;
}

void UserErrorWorksheet::showCombined(double displayed, double dof) {
    const int d =
        std::max(0, static_cast<int>(DecimalPlacesOf(analysis_.UserCombinedUncertaintyFormat) -
                                     analysis_.SUParameter.UnitsDigits));
    ErrorSigmaBox->setText(formatNumber(displayed, DecimalFormat(d)));
    QFont f = DegreesFreedomBox->font();
    if (isFiniteDegreesOfFreedom(dof)) {
        f.setFamily(settings_.TextFontName);
        DegreesFreedomBox->setFont(f);
        DegreesFreedomBox->setText(formatNumber(dof, QStringLiteral("#,##0")));
    } else if (displayed > 0.0) {
        DegreesFreedomBox->setText(QString(QChar(0x221E)));
    } else {
        DegreesFreedomBox->clear();
    }
}

void UserErrorWorksheet::ComputeCombinedUncertainty() {
    const int n = std::min(kGridRows, std::max(grid_->lastNamedRow(), analysis_.RootVariableCount));
    analysis_.RootVariableCount = n;
    ResizeErrorSourceTables(analysis_, session_, n);
    analysis_.UserCorrelation.resizeKeep(n, n);
    if (analysis_.SUParameter.ToleranceUnitFactor == 0.0)
        analysis_.SUParameter.ToleranceUnitFactor = 1.0;
    QList<RootComponentInput> rows;
    for (int i = 1; i <= n; ++i) {
        analysis_.RootIncluded[i] = grid_->isIncluded(i);
        const double factor =
            analysis_.RootOffsetUnitFactor[i] == 0.0 ? 1.0 : analysis_.RootOffsetUnitFactor[i];
        rows.append({analysis_.RootIncluded[i],
                     grid_->cellNumber(i, ColStdUncertainty) / factor,
                     grid_->cellNumber(i, ColCoefficient),
                     analysis_.RootDegreesOfFreedom[i]});
    }
    const RootCombination c = CombineRootVariables(rows, [this](int i, int j) {
        return analysis_.UserCorrelation.contains(i, j) ? analysis_.UserCorrelation.at(i, j) : 0.0;
    });
    UpdatingGrid = true;
    for (int i = 1; i <= n; ++i) {
        const double x = c.components[i - 1];
        if (!rows[i - 1].included)
            continue;
        SS->setCellText(i, ColComponent,
                        x == 0.0 ? QString()
                                 : WithUnits(formatNumber(std::fabs(x), ShortestFormat(x, 0.001)),
                                             analysis_.SUParameter.NominalUnits));
    }
    UpdatingGrid = false;
    analysis_.UserCombinedUncertainty = c.combinedUncertainty;
    analysis_.UserDegreesOfFreedom = c.degreesOfFreedom;
    DisplayedCombinedUncertainty =
        analysis_.UserCombinedUncertainty * analysis_.SUParameter.ToleranceUnitFactor;
    showCombined(DisplayedCombinedUncertainty, analysis_.UserDegreesOfFreedom);
    if (!resultsComputed()) {
        // Coefficients of an equation that no longer computes give no result.
        analysis_.UserCombinedUncertainty = DisplayedCombinedUncertainty = 0.0;
        ErrorSigmaBox->clear();
        DegreesFreedomBox->clear();
    }
    if (c.negativeVariance)
        sb->showMessage(
            QStringLiteral(" The correlations of the root variables give a negative "
                           "variance: no combined uncertainty.  "));
    RefreshStepCheckMarks();
}

void UserErrorWorksheet::mnu_Autocalc_Click() {
    if (busy_)
        return;
    busy_ = true;
    CurrentRow = 1;
    UpdatingGrid = true;
    const int n = grid_->lastNamedRow();
    session_.CoefficientMessages.redim(n, 3);
    session_.CoefficientMessagesPending = false;
    analysis_.RootVariableCount = std::max(analysis_.RootVariableCount, n);
    ResizeErrorSourceTables(analysis_, session_, analysis_.RootVariableCount);
    PrepareEvaluationArrays(n);
    failedRows_.clear();
    for (int i = 1; i <= n; ++i) {
        analysis_.RootVariableNames[i] = SS->cellText(i, ColName).trimmed();
        if (analysis_.RootOffsetUnitFactor[i] == 0.0)
            analysis_.RootOffsetUnitFactor[i] = 1.0;
        analysis_.RootStdUncertainty[i] =
            grid_->cellNumber(i, ColStdUncertainty) /
            analysis_.RootOffsetUnitFactor[i];
        const double a = grid_->cellNumber(i, ColMean);
        RootValues[i - 1] = a;
        analysis_.RootMeanValue[i] = a - analysis_.RootCorrectionFactor[i];
        RootIncludeFlags[i - 1] = grid_->isIncluded(i);
    }
    UpdatingGrid = false;
    StoreParameterEquation();
    reportUnknownNames(equationText().trimmed());
    if (MarkVariablesNotInEquation(equationText().trimmed()) != 0) {
        ui().setHourglass(true);
        for (int i = 1; i <= analysis_.RootVariableCount && i <= n; ++i) {
            if (!grid_->isIncluded(i))
                continue;
            // A coefficient equation gives the row's coefficient, at the
            // values just taken, so it never shows one of earlier values.
            if (const QString text = coefficientEquationText(i); !text.isEmpty()) {
                applyCoefficientEquation(i, text);
                continue;
            }
            if (grid_->cellNumber(i, ColStdUncertainty) == 0.0 &&
                grid_->cellNumber(i, ColMean) == 0.0)
                continue;
            CurrentRow = i;
            session_.ErrorFlag = false;
            ComputeSensitivityCoefficient();
        }
        ComputeCombinedUncertainty();
        ui().setHourglass(false);
    }
    CurrentRow = 1;
    // The equation shows its names and functions marked, also when ReCalc
    // ran without the box being left; that is no edit of the box.
    UpdatingGrid = true;
    FormatEquationText(session_, settings_, txt_eqn_text);
    UpdatingGrid = false;
    if (session_.CoefficientMessagesPending && !session_.CoefficientMessagesHeld)
        MsgBox(QStringLiteral("A parameter value could not be computed."), MsgButtons::OK,
               MsgIcon::Exclamation, QStringLiteral("Compute Failure"));
    SuppressVariableSelect = false;
    busy_ = false;
}
