// The main screen's results panel (sample source, mean and deviation) and its
// uncertainty-growth panel; the computations are in ResultsPanel.h and
// GrowthPanel.h.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "app/numbers/NumberFormatter.h"
#include "app/numbers/NumberParsing.h"
#include "core/CombinedUncertainty.h"
#include "document/exchange/TresvikFile.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/UncertaintyTypes.h"
#include "screens/BiasCalcOption.h"
#include "screens/BiasReference.h"
#include "screens/ConfigurationModel.h"
#include "screens/GrowthPanel.h"
#include "screens/MainScreen.h"
#include "screens/MainScreenLogic.h"
#include "screens/MeasurementConfiguration.h"
#include "screens/ResultsPanel.h"
#include "worksheets/ReliabilityModelCoefficients.h"

namespace {

void applyGrowthView(const GrowthView& v, QLineEdit* time, QLineEdit* sigma, QLineEdit* limits,
                     QLineEdit* inTol, QLineEdit* relModel, QLineEdit* calInterval) {
    const auto put = [](QLineEdit* box, const std::optional<QString>& text) {
        if (text)
            box->setText(*text);
    };
    put(time, v.time);
    put(sigma, v.sigma);
    put(limits, v.limits);
    put(inTol, v.inTolProbability);
    put(relModel, v.relModel);
    put(calInterval, v.calInterval);
}

}  // namespace

void Velmoran::RefreshResultsPanel() {
    const ResultsPanelView v = RefreshResultsPanelValues();
    MeanDevUnitsBox->setText(v.deviationUnits);
    ControlsUpdating = true;
    for (int i = 1; i <= 4; ++i)
        MeanOptionButton[i]->setEnabled(v.sourceEnabled[i]);
    ControlsUpdating = false;
    pnl_Process_Step[0]->setEnabled(v.suRandomStepEnabled);
    pnl_Process_Check[0]->setEnabled(v.suRandomStepEnabled);
    pnl_Process_Step[1]->setEnabled(v.mteRandomStepEnabled);
    pnl_Process_Check[1]->setEnabled(v.mteRandomStepEnabled);
    ComputedMeanBox->setText(v.meanText);
    ComputedMeanDeviationBox->setText(v.deviationText);
    pnl_Lbl[2]->setText(v.meanLabel);
    pnl_Lbl[3]->setText(v.deviationLabel);
    // The viewer's hand-off file is best effort: a failure loses nothing.
    WriteTresvikFile();
}

void Velmoran::MeanOptionButton_Click(int index) {
    if (ControlsUpdating)
        return;
    SS->setUpdatesEnabled(false);
    if (!ChooseSampleSource(index)) {
        SS->setUpdatesEnabled(true);
        return;
    }
    const QString caption = totalUncertaintyCaption();
    SS->item(MainGrid::TotalRow - 1, 0)->setText(caption);
    opt_InTolReference[1]->setText(MeanOption[1] == 1 ? caption
                                                      : QStringLiteral("Combined Error Limits "));
    RefreshResultsPanel();
    ComputeCombinedUncertainty();
    QApplication::processEvents();
    if (!FormLoading) {
        UserEdited = true;
        TimeBox_Change();
    }
    SS->setUpdatesEnabled(true);
}

// The growth row's inputs as the boxes hold them.
GrowthBoxes Velmoran::growthBoxes() const {
    return {TimeBox->text(),
            UGrowthConfBox->text(),
            txt_SU_InTolProb->text(),
            ComputedMeanDeviationBox->text(),
            opt_InTolReference[0]->isChecked(),
            chk_ParameterAdjusted->isChecked()};
}

void Velmoran::showGrowth(const GrowthView& v) {
    applyGrowthView(v, TimeBox, UGrowthSigmaBox, UGrowthLimitBox, txt_SU_InTolProb, txt_RelModel,
                    txt_CalInterval);
}

void Velmoran::TimeBox_Change() {
    showGrowth(GrowthForward(growthBoxes()));
}

void Velmoran::txt_SU_InTolProb_Change() {
    showGrowth(GrowthInverse(growthBoxes()));
}

void Velmoran::connectResultsPanel() {
    for (int i = 1; i <= 4; ++i)
        connect(MeanOptionButton[i], &QRadioButton::clicked, this,
                [this, i] { MeanOptionButton_Click(i); });
    connect(TimeBox, &QLineEdit::textEdited, this, [this] {
        UserEdited = true;
        TimeBox_Change();
    });
    connect(txt_SU_InTolProb, &QLineEdit::textEdited, this, [this] {
        UserEdited = true;
        txt_SU_InTolProb_Change();
    });
    connect(UGrowthConfBox, &QLineEdit::textEdited, this, [this] {
        UGrowthValues[0] = ControlNumber(UGrowthConfBox->text());
        UserEdited = true;
        TimeBox_Change();
    });
    connect(UGrowthSigmaBox, &QLineEdit::textChanged, this, [this] {
        if (!FormLoading && ReportPrinted.size() > 1)
            ReportPrinted[1] = 0;
    });
    connect(chk_ParameterAdjusted, &QCheckBox::clicked, this, [this](bool on) {
        if (FormLoading)
            return;
        UserEdited = true;
        ParameterAdjusted = on ? -1 : 0;
        TimeBox_Change();
    });
}

void Velmoran::ChangeMeasurementConfiguration() {
    const ConfigurationEffects before = saveConfigurationEffects();
    SmpcConfiguration = MeasurementConfiguration;
    QApplication::processEvents();
    {
        ConfigurationModel dialog(this);
        dialog.exec();
    }
    if (ApplyConfigurationChange(before) != ConfigurationChange::Applied)
        return;
    // The full refresh re-establishes the rows, sources, types and shading
    // from the new configuration.
    RefreshErrorSourceTable();
    if (ControlNumber(TimeBox->text()) > 0.0) {
        UserEdited = true;
        TimeBox_Change();
    }
}

void Velmoran::SetBiasReference(int kind) {
    if (kind != 0 && kind != 1)
        return;
    const bool subject = kind == 0;
    if (!ReliabilityModelReady(kind,
                               [this, subject] { ShowReliabilityModelWorksheet(this, subject); }))
        return;
    ErrorFlag = false;
    CurrentParameterKind = subject ? QStringLiteral("SU") : QStringLiteral("MTE");
    QApplication::processEvents();
    {
        BiasCalcOption dialog(this);
        dialog.exec();
    }
    // A cancelled dialog changes nothing, the row's limits included.
    if (ErrorFlag) {
        ErrorFlag = false;
        return;
    }
    DeriveBiasRowLimits(kind);
    const int i = kind;
    const int row = kind + 1;
    const double f = SUParameter.ToleranceUnitFactor == 0.0 ? 1.0 : SUParameter.ToleranceUnitFactor;
    if (subject && ErrorSourceStdUncertainty[0] / f >= kInfiniteValue) {
        setCellText(row, 5, kInfiniteText);
        setCellText(row, 3, kInfiniteText);
    } else {
        setCellText(row, 5, formatNumber(ErrorSourceLimits[i], ErrorSourceLimitsFormat[i]));
        setCellText(row, 3,
                    formatNumber(ErrorSourceStdUncertainty[i], ErrorSourceStdUncertaintyFormat[i]));
    }
    ComputeCombinedUncertainty();
    setCellText(MainGrid::TotalRow, 3,
                formatNumber(ErrorSourceStdUncertainty[12], ErrorSourceStdUncertaintyFormat[12]));
    AssignUncertaintyTypes(10, Screen::MainScreen);
    FillTypeColumn();
}
