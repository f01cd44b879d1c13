// The Ordane worksheet's load from the template record and the working set,
// and its two ways out: OK hands everything back, Cancel nothing.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <cmath>

#include "core/NotesText.h"
#include "data/ui/UnitsSelection.h"
#include "model/Records.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "tools/OrdaneIdentificationPanel.h"
#include "tools/OrdaneResultsPanel.h"
#include "tools/OrdaneVariableGrid.h"
#include "tools/OrdaneVariables.h"
#include "tools/OrdaneWorksheet.h"
#include "ui/EntryHelpers.h"

namespace {

// The display text of a limit: the value in the format and the units behind it.
QString limitText(double value, const QString& format, const QString& unitText) {
    return formatNumber(value, format) + unitText;
}

}  // namespace

void OrdaneWorksheet::Form_Load() {
    ParameterRecord& t = p_.parameter;
    ident_->setSelectedToleranceUnits(t.OffsetUnits);
    p_.script.upperLimit = p_.script.lowerLimit = 0;

    FormLoading = true;
    SpecFileName = QStringLiteral("(Untitled)");
    SpecFolder = p_.filesFolder;
    setWindowTitle(QStringLiteral("Ordane Worksheet - ") + SpecFileName);
    pnlHeader->setText(side_ == ParameterSide::Subject
                           ? QStringLiteral("Subject Parameter Description")
                           : QStringLiteral("Measuring Parameter Description"));
    limits_->resetLimitType();
    FormLoading = false;

    const int precision = ordaneLoadPrecision(p_.working.digits, p_.parameter.UnitDigitOffset);
    results_->setPrecisionText(QString::number(precision));
    const QString format = DecimalFormat(precision);
    // The factor of 0 reads as 1; the record keeps its own until OK.
    unitFactor_ = t.ToleranceUnitFactor == 0 ? 1.0 : t.ToleranceUnitFactor;
    const QString tolerance = ident_->selectedToleranceUnits();
    const QString unitText = tolerance.isEmpty() ? QString() : QLatin1Char(' ') + tolerance;

    const std::optional<OrdaneLimitType> type = limitTypeOfCategory(t.ToleranceCategory);
    if (type) {
        limits_->chooseLimitOption(int(*type));
        if (*type != OrdaneLimitType::SingleSidedLower) {
            limits_->setEquation(true, p_.working.equations[1]);
            const double v = t.UpperToleranceOffset * unitFactor_;
            // Until an evaluation succeeds, a new precision shows the loaded limit, which
            // OK then hands back: not 0 in its place.
            p_.script.upperLimit = v;
            results_->showLimit(true, limitText(v, format, unitText), v);
        }
        if (*type != OrdaneLimitType::SingleSidedUpper) {
            limits_->setEquation(false, p_.working.equations[2]);
            const double v = t.LowerToleranceOffset * unitFactor_;
            p_.script.lowerLimit = v;
            results_->showLimit(false, limitText(v, format, unitText), v);
        }
    }

    if (p_.equationFont.name.isEmpty())
        p_.equationFont.name = QStringLiteral("Arial");
    if (p_.equationFont.size < 1)
        p_.equationFont.size = 9;
    SuppressEquationEvents = true;
    txt_eqn->setTextRTF(p_.working.rtf);
    QFont f(p_.equationFont.name, p_.equationFont.size);
    f.setBold(p_.equationFont.bold);
    f.setItalic(p_.equationFont.italic);
    txt_eqn->setFont(f);
    SuppressEquationEvents = false;
    EquationChanged = !txt_eqn->toPlainText().isEmpty();

    SuppressEquationEvents = true;
    {
        SpreadGrid::CellBatch batch(*SS);
        const int count = std::min<int>(p_.working.count, SS->MaxRows());
        for (int r = 1; r <= count; ++r)
            for (int c = 1; c <= 4; ++c)
                if (p_.working.columns.contains(c, r))
                    SS->setCellText(r, c, p_.working.columns.at(c, r));
    }
    SuppressEquationEvents = false;
    ident_->ShowParameterIdentification();

    if (type)
        limits_->setSymmetricQuietly(t.SymmetricSpecs);
    limits_->chk_Symmetric_Click();
    // Loading a text marks it for the formatter.
    limits_->markChanged();
    limits_->formatEquations();
    formatSection();

    ident_->fillUnits();
    const int active = p_.activeParameterIndex == 1 ? 1 : 0;
    includeNotesAtLoad_ = p_.includeNotes[size_t(active)];
    mnu_Print[2]->setChecked(p_.includeNotes[size_t(active)] != 0);
    refreshNotesMark();
    MarkVariablesNotInEquations(sectionText());
    SS->setChangeMade(false);
    SetAsSaved();
    lastTold_.reset();
    txt_eqn->moveCursor(QTextCursor::Start);
    fitToScreen();
}

OrdaneWorksheet::Snapshot OrdaneWorksheet::snapshot() const {
    Snapshot s;
    s.identification = ident_->identification();
    s.area = ident_->area();
    s.nominalUnits = ident_->nominalUnits();
    s.toleranceUnits = ident_->toleranceUnits();
    s.limitOption = limits_->limitOption();
    s.symmetric = limits_->symmetric();
    s.upperEquation = limits_->upperEquation();
    s.lowerEquation = limits_->lowerEquation();
    s.section = txt_eqn->toPlainText();
    s.precision = ordanePrecisionOf(results_->precisionText());
    // The grid's texts themselves, so that an edit undone by hand is no change.
    const int rows = SS->DataRowCnt();
    for (int r = 1; r <= rows; ++r)
        s.grid.push_back(
            {SS->cellText(r, 1), SS->cellText(r, 2), SS->cellText(r, 3), SS->cellText(r, 4)});
    return s;
}

void OrdaneWorksheet::SetAsSaved() {
    SavedSnapshot = snapshot();
    SS->setChangeMade(false);
    SpecChanged = false;
    includeNotesAtLoad_ = p_.includeNotes[p_.activeParameterIndex == 1 ? 1 : 0];
}

bool OrdaneWorksheet::CheckChanges() const {
    return !(snapshot() == SavedSnapshot);
}

void OrdaneWorksheet::mnu_Exit_Click(int index) {
    if (SS->hasFocus())
        ident_->focusFirst();
    SS->endEdit();
    p_.errorFlag = false;
    CloseCancelled = false;
    // The box being edited commits its entry.
    txt_Focus->setFocus();
    QWidget* focused = QApplication::focusWidget();
    limits_->commitFocused(focused);
    ui().processEvents();

    // A named specification is offered for saving first; a No, or a save
    // that succeeds, leaves nothing for Cancel to ask about.
    SpecChanged = CheckChanges();
    if (SpecChanged && !SpecFileName.isEmpty() && SpecFileName != QLatin1String("(Untitled)")) {
        switch (MsgBox(QStringLiteral("Save changes to ") + SpecFileName + QLatin1Char('?'),
                       MsgButtons::YesNoCancel, MsgIcon::None,
                       QStringLiteral("Save Analysis Results"))) {
            case MsgAnswer::Yes:
                SaveSpecFile();
                break;
            case MsgAnswer::No:
                SpecChanged = false;
                break;
            default:
                p_.errorFlag = true;
                ui().setHourglass(false);
                break;
        }
        if (p_.errorFlag) {
            CloseCancelled = true;
            return;
        }
    }

    const ExitChoice choice =
        index == 0 ? (okCommand() ? ExitChoice::Ok : ExitChoice::Stay) : cancelWithQuestion();
    if (choice == ExitChoice::Stay) {
        CloseCancelled = true;
        return;
    }
    ClosingFromMenu = true;
    done(choice == ExitChoice::Ok ? Accepted : Rejected);
}

bool OrdaneWorksheet::okCommand() {
    ParameterRecord& t = p_.parameter;
    // The limits handed back are those of the equations as they stand: edits
    // not yet computed would otherwise hand back the previous limits, and a
    // failed evaluation limits of 0.
    // As on activation: what the last evaluation told is not told twice.
    cmd_Evaluate_Click(true);
    if (lastOutcome_ == OrdaneLimitResult::Outcome::Refused) {
        if (!toldInEvaluation_ && lastTold_)
            tell(*lastTold_);
        p_.errorFlag = true;
        return false;
    }
    if (lastOutcome_ == OrdaneLimitResult::Outcome::Failed) {
        tell(Refusal{kLimitsNotComputedTitle,
                     kLimitsNotComputedText + QStringLiteral("\r\n\r\n") + evaluationMessage(),
                     MsgIcon::Exclamation});
        p_.errorFlag = true;
        return false;
    }
    // Everything is checked before anything is written, so that a refused OK
    // leaves the record and the working set as the caller gave them.
    double factor = unitFactor_;
    int nominalIndex = ident_->nominalUnitsIndex();
    int toleranceIndex = ident_->toleranceUnitsIndex();
    CheckRelativeUnits(p_.errorFlag, p_.unitsDatabasePath, ident_->nominalUnits(),
                       ident_->toleranceUnits(), nominalIndex, toleranceIndex, t.NominalValue,
                       ident_->area(), factor);
    if (p_.errorFlag)
        return false;
    if (factor == 0)
        factor = 1;
    const int offset = ident_->unitDigitOffsetFor(ident_->area());
    const int digits = ordanePrecisionOf(results_->precisionText()) + offset;
    if (const std::optional<Refusal> refusal = ordanePrecisionRefusal(digits)) {
        tell(*refusal);
        p_.errorFlag = true;
        return false;
    }
    const QString limitFormat = DecimalFormat(digits);

    t.ToleranceUnitFactor = factor;
    p_.measurementArea = ident_->area();
    t.NominalUnits = ident_->nominalUnits();
    t.OffsetUnits = ident_->toleranceUnits();
    p_.parameter.UnitDigitOffset = qint16(offset);
    p_.working.digits = qint16(digits);
    // The offsets are the evaluated limits in nominal units, not the rounded
    // texts of the displays; an empty display gives 0.
    if (limits_->limitOption() == 0) {
        p_.working.equations[1] = limits_->upperEquation().trimmed();
        p_.working.equations[2] = limits_->lowerEquation().trimmed();
        t.UpperToleranceOffset = results_->upperValue().value_or(0.0) / factor;
        t.UpperLimitFormat = limitFormat;
        t.LowerToleranceOffset = results_->lowerValue().value_or(0.0) / factor;
        t.LowerLimitFormat = limitFormat;
        t.ToleranceCategory = toleranceCategoryText(OrdaneLimitType::TwoSided);
    } else if (limits_->limitOption() == 1) {
        p_.working.equations[1] = limits_->upperEquation().trimmed();
        t.UpperToleranceOffset = results_->upperValue().value_or(0.0) / factor;
        t.UpperLimitFormat = limitFormat;
        t.ToleranceCategory = toleranceCategoryText(OrdaneLimitType::SingleSidedUpper);
    } else if (limits_->limitOption() == 2) {
        p_.working.equations[2] = limits_->lowerEquation().trimmed();
        t.LowerToleranceOffset = results_->lowerValue().value_or(0.0) / factor;
        t.LowerLimitFormat = limitFormat;
        t.ToleranceCategory = toleranceCategoryText(OrdaneLimitType::SingleSidedLower);
    }
    t.SymmetricSpecs = limits_->symmetric();
    ui().processEvents();
    p_.working.rtf = txt_eqn->TextRTF();

    QList<OrdaneGridRow> rows;
    const int last = vars_->lastNamedRow();
    for (int r = 1; r <= last; ++r)
        rows.push_back(
            {SS->cellText(r, 1), SS->cellText(r, 2), SS->cellText(r, 3), SS->cellText(r, 4)});
    rows = rowsToStore(rows);
    p_.working.count = qint16(rows.size());
    if (rows.isEmpty()) {
        p_.working.columns.erase();
    } else {
        p_.working.columns.redim(4, int(rows.size()));
        for (int r = 1; r <= rows.size(); ++r) {
            const OrdaneGridRow& row = rows[r - 1];
            p_.working.columns.at(1, r) = row.name;
            p_.working.columns.at(2, r) = row.description;
            p_.working.columns.at(3, r) = row.value;
            p_.working.columns.at(4, r) = row.units;
        }
    }
    ident_->GetItemData();
    p_.errorFlag = false;
    return true;
}

OrdaneWorksheet::ExitChoice OrdaneWorksheet::cancelWithQuestion() {
    if (SpecChanged) {
        switch (MsgBox(QStringLiteral("Do you want to retain changes made to Ordane?"),
                       MsgButtons::YesNoCancel, MsgIcon::Question,
                       QStringLiteral("Changes Made"))) {
            case MsgAnswer::Yes:
                // Closes as after OK.
                return okCommand() ? ExitChoice::Ok : ExitChoice::Stay;
            case MsgAnswer::No:
                break;
            default:
                return ExitChoice::Stay;
        }
    }
    p_.errorFlag = true;
    p_.includeNotes[p_.activeParameterIndex == 1 ? 1 : 0] = includeNotesAtLoad_;
    return ExitChoice::Cancel;
}
