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

// Computes the worksheet's results: the value of the equation, the sensitivity coefficients of the
// rows, and the combined uncertainty with its degrees of freedom. ReCalc runs the whole chain: it
// copies the grid into the tables, evaluates the equation, fills the coefficients of included rows
// and then combines. Leaving the coefficient box takes a shorter way, applying one coefficient
// equation and combining again. A failed evaluation is passed on through p_.errorFlag, and
// state.UpdatingGrid marks writes that are not the user's own. The tables count rows from 1, but
// the evaluation arrays and the combined components from 0.
void UserErrorWorksheet::ComputeParameterValue() {
    const QString text = EquationBoxText(txt_eqn_text).trimmed();
    const double v = evaluation_.EvaluateEquation(text, grid_->lastNamedRow());
    const PreparedEquation::Kind kind = PrepareEquationText(text).kind;
    // An empty equation computes nothing and fails nothing: the value stays.
    if (kind == PreparedEquation::Kind::Blank) {
        p_.errorFlag = false;
        return;
    }
    // An improperly stated one (told by the evaluation) has no value either:
    // the last equation's value and uncertainty must not stand as its result.
    if (kind == PreparedEquation::Kind::Improper)
        p_.errorFlag = true;
    // Noted before the flag is cleared below, because ReCalc asks parameterFailed() after this
    // method has returned.
    evaluation_.setParameterFailed(p_.errorFlag);
    // Why the equation has no value, as the coefficient equations tell theirs.
    const QString failed = QStringLiteral(" The equation could not be evaluated: ");
    const ScriptError& error = evaluation_.lastEquationError();
    // An earlier failure is wiped by its opening words, so that messages from elsewhere stay in
    // the status bar.
    if (p_.errorFlag && error.Number != 0)
        sb->showMessage(failed + error.Description + QStringLiteral("  "));
    else if (sb->currentMessage().startsWith(failed))
        sb->clearMessage();
    if (!p_.errorFlag) {
        ComputedParamBox->setText(grid_->shownNumber(v, root_.UserComputedValueFormat));
        // The value is kept in full; rounding to the format affects the box alone.
        root_.UserComputedValue = v;
    } else {
        // A failed value is neither kept nor left standing as a result, also
        // while loading.
        p_.errorFlag = false;
        ComputedParamBox->clear();
        root_.UserCombinedUncertainty = DisplayedCombinedUncertainty = 0.0;
        ErrorSigmaBox->clear();
        DegreesFreedomBox->clear();
    }
}

void UserErrorWorksheet::cbo_VariableName_GotFocus() {
    // Lowered first, because the handler called next returns at once while the flag is up.
    state.UpdatingGrid = false;
    // Run before another name can be chosen: the equation is stored under the index the list shows
    // at that moment.
    txt_eqn_Coefficient_LostFocus();
    if (QLineEdit* edit = cbo_VariableName->lineEdit())
        edit->selectAll();
}

// Stores the equation in the box for the variable chosen in the list, applies it to that
// variable's row and combines anew.
void UserErrorWorksheet::txt_eqn_Coefficient_LostFocus() {
    state.ImproperEquationShown = false;
    if (state.UpdatingGrid || closing_)
        return;
    if (p_.errorFlag)
        p_.errorFlag = false;
    state.UpdatingGrid = true;
    FormatEquationText(equationFormat(), txt_eqn_Coefficient);
    state.UpdatingGrid = false;
    // Entry 0 is row 1. With nothing chosen the index is -1, k becomes 0 and the method leaves.
    const int k = cbo_VariableName->currentIndex() + 1;
    if (k < 1 || k > cbo_VariableName->count())
        return;
    // Indices start at 1, so storing at k = 3 needs a length of 4.
    growTo(root_.RootCoefficientEquations, k + 1);
    QFont font(p_.equationFont.name, p_.equationFont.size);
    font.setBold(p_.equationFont.bold);
    font.setItalic(p_.equationFont.italic);
    // Set before TextRTF is read, so that the stored text is taken with the font in place.
    txt_eqn_Coefficient->setFont(font);
    root_.RootCoefficientEquations[k] = txt_eqn_Coefficient->TextRTF();
    if (const QString t = CoefficientStatement(txt_eqn_Coefficient->toPlainText()); !t.isEmpty())
        gridEditor_->applyCoefficientEquation(k, t);
    // The earlier state is put back instead of false, as the caller may have had the selection
    // suppressed already.
    const bool suppressed = state.SuppressVariableSelect;
    state.SuppressVariableSelect = true;
    txt_eqn_Coefficient->setTextRTF(root_.RootCoefficientEquations[k]);
    state.SuppressVariableSelect = suppressed;
    ComputeCombinedUncertainty();
    equations_->files().askEquationFileUpdate(
        true, root_.RootCoefficientEquations.value(cbo_VariableName->currentIndex() + 1));
}

void UserErrorWorksheet::showCombined(double displayed, double dof) {
    // A format of 4 decimals with 1 units digit gives 3 decimals; 2 with 5 would give -3 and is
    // held at 0.
    const int d =
        std::max(0, static_cast<int>(DecimalPlacesOf(root_.UserCombinedUncertaintyFormat) -
                                     p_.subjectParameter.UnitsDigits));
    // At least two significant digits: the stored decimals would show 0.000206 as 0.0002.
    ErrorSigmaBox->setText(formatNumber(displayed, UncertaintyFormat(displayed, DecimalFormat(d))));
    QFont f = DegreesFreedomBox->font();
    if (isFiniteDegreesOfFreedom(dof)) {
        f.setFamily(p_.textFontName);
        DegreesFreedomBox->setFont(f);
        DegreesFreedomBox->setText(formatNumber(dof, QStringLiteral("#,##0")));
    } else if (displayed > 0.0) {
        // U+221E is the infinity sign. It appears when there is an uncertainty whose degrees of
        // freedom are not finite; with no uncertainty the box stays empty.
        DegreesFreedomBox->setText(QString(QChar(0x221E)));
    } else {
        DegreesFreedomBox->clear();
    }
}

// Combines the rows under their correlations and shows the result. It sizes the tables itself, so
// callers need not do so first.
void UserErrorWorksheet::ComputeCombinedUncertainty() {
    // The count does not fall below the one already set: a last named row 8 with a count of 10
    // gives 10. The upper limit is the grid's own size.
    const int n = std::min(kGridRows, std::max(grid_->lastNamedRow(), root_.RootVariableCount));
    root_.RootVariableCount = n;
    ResizeErrorSourceTables(p_.rows, n);
    root_.UserCorrelation.resizeKeep(n, n);
    // A factor of 0 would show every uncertainty as 0; 1 shows it unscaled.
    if (p_.subjectParameter.ToleranceUnitFactor == 0.0)
        p_.subjectParameter.ToleranceUnitFactor = 1.0;
    QList<RootComponentInput> rows;
    for (int i = 1; i <= n; ++i) {
        root_.RootIncluded[i] = grid_->isIncluded(i);
        const double factor =
            root_.RootOffsetUnitFactor[i] == 0.0 ? 1.0 : root_.RootOffsetUnitFactor[i];
        // The cell is in the row's own unit: 5 with a factor of 10 enters as 0.5. A factor of 0
        // counts as 1 here without being stored.
        rows.append({root_.RootIncluded[i], grid_->cellNumber(i, ColStdUncertainty) / factor,
                     grid_->cellNumber(i, ColCoefficient), root_.RootDegreesOfFreedom[i]});
    }
    // A pair the table does not hold counts as uncorrelated.
    const RootCombination c = CombineRootVariables(rows, [this](int i, int j) {
        return root_.UserCorrelation.contains(i, j) ? root_.UserCorrelation.at(i, j) : 0.0;
    });
    state.UpdatingGrid = true;
    for (int i = 1; i <= n; ++i) {
        const double x = c.components[i - 1];
        if (!rows[i - 1].included)
            continue;
        // The size is shown without its sign, so -0.5 appears as 0.5, and an exact zero leaves the
        // cell blank. Unchecked rows were passed over and keep their text.
        SS->setCellText(i, ColComponent,
                        x == 0.0 ? QString()
                                 : WithUnits(formatNumber(std::fabs(x), ShortestFormat(x, 0.001)),
                                             p_.subjectParameter.NominalUnits));
    }
    state.UpdatingGrid = false;
    root_.UserCombinedUncertainty = c.combinedUncertainty;
    root_.UserDegreesOfFreedom = c.degreesOfFreedom;
    // The stored uncertainty stays unscaled; 0.02 with a factor of 1000 is displayed as 20.
    DisplayedCombinedUncertainty =
        root_.UserCombinedUncertainty * p_.subjectParameter.ToleranceUnitFactor;
    showCombined(DisplayedCombinedUncertainty, root_.UserDegreesOfFreedom);
    if (!evaluation_.resultsComputed([this](int row) { return grid_->isIncluded(row); })) {
        // Coefficients of an equation that no longer computes give no result.
        root_.UserCombinedUncertainty = DisplayedCombinedUncertainty = 0.0;
        ErrorSigmaBox->clear();
        DegreesFreedomBox->clear();
    }
    if (c.negativeVariance)
        sb->showMessage(
            QStringLiteral(" The correlations of the root variables give a negative "
                           "variance: no combined uncertainty.  "));
    else if (c.overflow)
        sb->showMessage(
            QStringLiteral(" The components of the root variables square beyond the largest "
                           "number that can be computed: no combined uncertainty.  "));
    RefreshStepCheckMarks();
}

void UserErrorWorksheet::mnu_Autocalc_Click() {
    // Message boxes opened further down let events through, so a second ReCalc could start inside
    // the first; this turns it away.
    if (busy_)
        return;
    busy_ = true;
    state.CurrentRow = 1;
    state.UpdatingGrid = true;
    const int n = grid_->lastNamedRow();
    p_.coefficientMessages.redim(n, 3);
    p_.coefficientMessagesPending = false;
    // Kept at the larger value, so that rows beyond the last named one do not lose their tables.
    root_.RootVariableCount = std::max(root_.RootVariableCount, n);
    ResizeErrorSourceTables(p_.rows, root_.RootVariableCount);
    evaluation_.PrepareEvaluationArrays(n);
    evaluation_.forgetFailedRows();
    for (int i = 1; i <= n; ++i) {
        root_.RootVariableNames[i] = SS->cellText(i, ColName).trimmed();
        if (root_.RootOffsetUnitFactor[i] == 0.0)
            root_.RootOffsetUnitFactor[i] = 1.0;
        root_.RootStdUncertainty[i] =
            grid_->cellNumber(i, ColStdUncertainty) / root_.RootOffsetUnitFactor[i];
        const double a = grid_->cellNumber(i, ColMean);
        // The equation is evaluated with the mean as it stands in the cell, while the table holds
        // it without the correction: a cell of 10.2 with a correction of 0.2 gives 10.2 here and
        // 10.0 in RootMeanValue.
        evaluation_.values()[i - 1] = a;
        root_.RootMeanValue[i] = a - root_.RootCorrectionFactor[i];
        evaluation_.includeFlags()[i - 1] = grid_->isIncluded(i);
    }
    state.UpdatingGrid = false;
    root_.UserParameterEquation = txt_eqn_text->TextRTF();
    evaluator_->forgetExhausted();
    ComputeParameterValue();
    // Why the equation has no value is told at the ReCalc, once: the rows'
    // derivatives that fail with it say nothing more.
    const bool parameterTold = evaluation_.parameterFailed() &&
                               evaluation_.lastEquationError().Number != 0;
    if (parameterTold)
        MsgBox(EquationFailureText(evaluation_.lastEquationError()), MsgButtons::OK,
               MsgIcon::Exclamation, QStringLiteral("Compute Failure"));
    p_.userEdited = false;
    gridEditor_->reportUnknownNames(EquationBoxText(txt_eqn_text).trimmed());
    // An equation with a value that uses no root at all still gives each root
    // its coefficient (0), so no coefficient of an earlier equation stays in
    // u; one without a value changes none.
    if (gridEditor_->MarkVariablesNotInEquation(EquationBoxText(txt_eqn_text).trimmed()) != 0 ||
        !evaluation_.parameterFailed()) {
        ui().setHourglass(true);
        // The second bound matters when the count exceeds n, since the evaluation arrays were
        // prepared for n rows.
        for (int i = 1; i <= root_.RootVariableCount && i <= n; ++i) {
            if (!grid_->isIncluded(i))
                continue;
            // A coefficient equation gives the row's coefficient, at the
            // values just taken, so it never shows one of earlier values.
            if (const QString text = evaluation_.coefficientEquationText(i); !text.isEmpty()) {
                gridEditor_->applyCoefficientEquation(i, text);
                continue;
            }
            // A row with neither an uncertainty nor a mean has nothing to differentiate at and
            // keeps its coefficient.
            if (grid_->cellNumber(i, ColStdUncertainty) == 0.0 &&
                grid_->cellNumber(i, ColMean) == 0.0)
                continue;
            state.CurrentRow = i;
            // Cleared for each row computed, so that one row's failure is not taken for the next
            // one's.
            p_.errorFlag = false;
            // Without a result the cell keeps its coefficient. A result of exactly 0 is stored as
            // a number behind an empty text.
            if (const std::optional<double> d = evaluation_.SensitivityCoefficient(
                    i, EquationBoxText(txt_eqn_text).trimmed(), SS->cellText(i, ColName),
                    grid_->lastNamedRow()))
                grid_->writeCellNumber(
                    i, ColCoefficient, *d,
                    *d == 0.0 ? QString()
                              : formatNumber(*d, root_.RootSensitivityCoefficientFormat[i]));
        }
        // Runs once after the loop, when the coefficients it reads are in place.
        ComputeCombinedUncertainty();
        ui().setHourglass(false);
    }
    state.CurrentRow = 1;
    // The equation shows its names and functions marked, also when ReCalc
    // ran without the box being left; that is no edit of the box.
    state.UpdatingGrid = true;
    FormatEquationText(equationFormat(), txt_eqn_text);
    state.UpdatingGrid = false;
    // One message stands for however many rows failed. It is left out while mnu_Include_Click
    // holds messages and when the equation's own failure has been told.
    if (p_.coefficientMessagesPending && !p_.coefficientMessagesHeld && !parameterTold)
        MsgBox(QStringLiteral("A parameter value could not be computed."), MsgButtons::OK,
               MsgIcon::Exclamation, QStringLiteral("Compute Failure"));
    state.SuppressVariableSelect = false;
    // Released last, so that the message box above is still covered by the guard.
    busy_ = false;
}
