// The main screen's results panel (sample source, mean and deviation) and
// what connects it and the uncertainty-growth panel to the screen; the
// computations are in ResultsPanel.h.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/BiasReference.h"
#include "core/CombinedUncertainty.h"
#include "core/GrowthProjection.h"
#include "core/MainScreenLogic.h"
#include "core/UncertaintyTypes.h"
#include "document/MainTableComputations.h"
#include "document/TotalRowCells.h"
#include "document/exchange/TresvikFile.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/ConfigurationModel.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenEdits.h"
#include "screens/main/MeasurementConfiguration.h"
#include "screens/main/ResultsPanel.h"
#include "ui/BiasCalcOption.h"
#include "ui/ComputationFlags.h"
#include "ui/WorksheetServices.h"

// Computes all values in one call, then spreads them over the results panel, the menu, the
// procedure panel and the table's record of the shown total. MeanOptionButton_Click calls it after
// a new choice, and the panel calls it when the deviation units change.
void Velmoran::RefreshResultsPanel() {
    const ResultsPanelView v = RefreshResultsPanelValues(groups());
    info_->setDeviationUnits(v.deviationUnits);
    // While this is set, MeanOptionButton_Click returns at once, so a signal raised by enabling or
    // disabling the sources is not taken for a choice by the user.
    ControlsUpdating = true;
    info_->enableSampleSources(v.sourceEnabled);
    ControlsUpdating = false;
    if (QAction* smpc = menuItem(QStringLiteral("mnu_SPC_Action"), 1))
        smpc->setEnabled(v.smpcWorksheetEnabled);
    // The first two sub-steps, the random ones, are greyed together with their boxes when the view
    // says they don't apply.
    pnl_Process_Step[0]->setEnabled(v.suRandomStepEnabled);
    pnl_Process_Check[0]->setEnabled(v.suRandomStepEnabled);
    pnl_Process_Step[1]->setEnabled(v.mteRandomStepEnabled);
    pnl_Process_Check[1]->setEnabled(v.mteRandomStepEnabled);
    info_->showMean(v.meanText, v.deviationText);
    info_->setMeanCaptions(v.meanLabel, v.deviationLabel);
    // Must be stored before the file is written below, because the writer is handed ShownTotal and
    // would otherwise get the previous mean and deviation.
    table_->ShownTotal.computedMeanText = v.meanText;
    table_->ShownTotal.computedMeanDeviationText = v.deviationText;
    // The viewer's hand-off file is best effort: a failure loses nothing.
    WriteTresvikFile(analysis_, session_, settings_, table_->ShownTotal);
}

void Velmoran::MeanOptionButton_Click(int index) {
    if (ControlsUpdating)
        return;
    // Painting of the grid is held back while several cells change. Each way out from here on has
    // to switch it on again, or the grid stays frozen.
    SS->setUpdatesEnabled(false);
    table_->commitTypedCell();
    if (!ChooseSampleSource(groups(), index)) {
        SS->setUpdatesEnabled(true);
        return;
    }
    // The item needs both an estimated value in use and at least one positive SMPC figure: with 0
    // in [1] and 0.2 in [2] it is enabled, with 0 in both it is not.
    if (QAction* smpc = menuItem(QStringLiteral("mnu_Uncertainty_Options"), 1))
        smpc->setEnabled(
            analysis_.mainTable.UseEstimatedValue &&
            (session_.SmpcBiasUncertainty[1] > 0.0 || session_.SmpcBiasUncertainty[2] > 0.0));
    // The two items act as a pair of radio buttons: if MeanOption[1] is 1, item 1 is checked and
    // item 0 cleared.
    for (int i = 0; i < 2; ++i) {
        if (QAction* item = menuItem(QStringLiteral("mnu_Uncertainty_Options"), i))
            item->setChecked(analysis_.mainTable.MeanOption[1] == i);
    }
    const QString caption = totalUncertaintyCaption(groups());
    // TotalRow counts from one, as setCellText expects, while item() counts from zero.
    SS->item(MainGrid::TotalRow - 1, 0)->setText(caption);
    growth_->setTotalCaption(analysis_.mainTable.MeanOption[1] == 1
                                 ? caption
                                 : QStringLiteral("Combined Error Limits "));
    RefreshResultsPanel();
    // The total row shows the total now chosen.
    recombineTotal(groups(), *table_);
    QApplication::processEvents();
    // While the form is loading, the choice comes from the document rather than the user, so it
    // neither marks the analysis as edited nor recomputes the growth.
    if (!FormLoading) {
        session_.UserEdited = true;
        growth_->TimeBox_Change();
    }
    SS->setUpdatesEnabled(true);
}

// The two panels, the table and the grid must exist before this runs. The form is the receiver in
// each connection, so they end with it.
void Velmoran::connectResultsPanel() {
    using S = SubjectParameterPanel;
    connect(info_, &S::sampleSourceClicked, this, &Velmoran::MeanOptionButton_Click);
    // Entering the panel commits a cell still being typed in, so that text is not left behind when
    // the focus moves.
    connect(info_, &S::entering, this, [this] { table_->commitTypedCell(); });
    connect(info_, &S::deviationUnitsChanged, this, &Velmoran::RefreshResultsPanel);
    connect(info_, &S::infoRequested, this, [this] { btnInfo_Click(1); });
    using G = UncertaintyGrowthPanel;
    connect(growth_, &G::entering, this, [this] { table_->commitTypedCell(); });
    connect(growth_, &G::inTolEntered, this,
            [this](const QString& text) { table_->GridCellText = text; });
    // A new sigma makes the report in slot 1 count as not printed. The size is tested first
    // because the list may be too short for that slot. The marks are refreshed even while loading.
    connect(growth_, &G::sigmaChanged, this, [this] {
        if (!FormLoading && session_.ReportPrinted.size() > 1)
            session_.ReportPrinted[1] = 0;
        RefreshStepCheckMarks();
    });
    connect(growth_, &G::reliabilityModelRequested, this, &Velmoran::mnu_Reliability_Click);
    connect(growth_, &G::subjectReliabilityModelRequested, this,
            [this] { table_->showReliabilityModelWorksheet(true); });
    connect(growth_, &G::infoRequested, this, [this] { btnInfo_Click(0); });
    // The growth panel follows the table's columns, and the grid's frame width is passed so that
    // the frame is allowed for.
    connect(table_, &ErrorSourceTable::columnsLaidOut, this, [this](const MainGridColumns& c) {
        growth_->alignToColumns(c, SS->frameWidth());
    });
}

void Velmoran::ChangeMeasurementConfiguration() {
    table_->commitTypedCell();
    // The state is saved before the dialog opens, because ApplyConfigurationChange needs it to
    // tell what has changed.
    const ConfigurationEffects before = saveConfigurationEffects(groups());
    session_.SmpcConfiguration = analysis_.mainTable.MeasurementConfiguration;
    QApplication::processEvents();
    {
        // The inner block destroys the dialog before the screen is refreshed.
        ConfigurationModel dialog(configurationPartsOf(groups()), services(), this);
        dialog.exec();
    }
    // Done before the test below, so the marks are current even when the change is not applied.
    RefreshStepCheckMarks();
    if (ApplyConfigurationChange(groups(), before) != ConfigurationChange::Applied)
        return;
    // The full refresh re-establishes the rows, sources, types and shading
    // from the new configuration, and recomputes the growth.
    RefreshErrorSourceTable();
    table_->RefreshIncludeInTotalColumn();
    table_->activateCell(MainGrid::StdUncertaintyColumn, 1);
}

// Kind 0 is the subject parameter and 1 the measuring one; any other value is dropped after the
// typed cell has been committed.
void Velmoran::SetBiasReference(int kind) {
    table_->commitTypedCell();
    if (kind != 0 && kind != 1)
        return;
    const bool subject = kind == 0;
    if (const auto question = MissingReliabilityModelQuestion(analysis_, kind)) {
        if (MsgBox(*question, MsgButtons::YesNo, MsgIcon::Exclamation,
                   kMissingReliabilityModelTitle) == MsgAnswer::Yes)
            table_->showReliabilityModelWorksheet(subject);
        // The question is put to the analysis again because the user may have answered No or left
        // the worksheet without giving a model; in both cases the method stops here.
        if (MissingReliabilityModelQuestion(analysis_, kind))
            return;
    }
    session_.ErrorFlag = false;
    QApplication::processEvents();
    const bool kept = ShowBiasCalcOption(
        groups(), subject ? ParameterSide::Subject : ParameterSide::Measuring, this);
    const int i = kind;
    // Records count from zero and grid rows from one, so kind 1 uses rows[1] and grid row 2.
    const int row = kind + 1;
    // A cancelled dialog changes nothing, the row's limits included.
    if (!kept) {
        session_.ErrorFlag = false;
        return;
    }
    // The limits have to be derived before the cells below are filled, as their text is taken from
    // the same record.
    DeriveBiasRowLimits(analysis_, kind);
    // A zero factor is replaced by 1, so the division below can't be by zero.
    const double f = analysis_.records.SUParameter.ToleranceUnitFactor == 0.0
                         ? 1.0
                         : analysis_.records.SUParameter.ToleranceUnitFactor;
    // The limit is tested in the tolerance's units: an uncertainty of 5 with a factor of 0.001
    // counts as 5000. Only the subject parameter can show as infinite here; the measuring one
    // always takes its texts from the record.
    if (subject && analysis_.mainTable.rows[0].ErrorSourceStdUncertainty / f >= kInfiniteValue) {
        table_->setCellText(row, MainGrid::LimitsColumn, kInfiniteText);
        table_->setCellText(row, MainGrid::StdUncertaintyColumn, kInfiniteText);
    } else {
        table_->setCellText(
            row, MainGrid::LimitsColumn,
            rowLimitsCell(analysis_.mainTable.rows[i]));
        table_->setCellText(
            row, MainGrid::StdUncertaintyColumn,
            rowUncertaintyCell(analysis_.mainTable.rows[i]));
    }
    // The row's new uncertainty feeds the total, so the total is combined again before its text is
    // read from ShownTotal.
    combineTotal(groups(), *table_);
    table_->setCellText(MainGrid::TotalRow, MainGrid::StdUncertaintyColumn,
                        shownTotalUncertaintyText(table_->ShownTotal));
    // The types are assigned first and then written to their column, so the column shows the new
    // ones.
    AssignUncertaintyTypes(analysis_, session_, 10, Screen::MainScreen);
    table_->FillTypeColumn();
    table_->activateCell(MainGrid::StdUncertaintyColumn, 1);
}
