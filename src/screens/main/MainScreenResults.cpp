// The main screen's results panel (sample source, mean and deviation) and its
// uncertainty-growth panel; the computations are in ResultsPanel.h and
// GrowthPanel.h.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/BiasReference.h"
#include "core/CombinedUncertainty.h"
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
#include "screens/main/GrowthPanel.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenEdits.h"
#include "screens/main/MeasurementConfiguration.h"
#include "screens/main/ResultsPanel.h"
#include "ui/BiasCalcOption.h"

namespace {

// A box shows the infinity sign in the symbol font and numbers in the text font.
void showInFont(const Settings& settings, QLineEdit* box, const QString& text, bool symbol) {
    const QString& family = symbol ? settings.SymbolFontName : settings.TextFontName;
    if (!family.isEmpty()) {
        QFont f = box->font();
        f.setFamily(family);
        box->setFont(f);
    }
    box->setText(text);
}

void applyGrowthView(const Settings& settings, const GrowthView& v, QLineEdit* time,
                     QLineEdit* sigma, QLineEdit* limits, QLineEdit* inTol, QLineEdit* relModel,
                     QLineEdit* calInterval) {
    const auto put = [](QLineEdit* box, const std::optional<QString>& text) {
        if (text)
            box->setText(*text);
    };
    if (v.time)
        showInFont(settings, time, *v.time, v.timeSymbol);
    if (v.sigma)
        showInFont(settings, sigma, *v.sigma, v.sigmaSymbol);
    if (v.limits)
        showInFont(settings, limits, *v.limits, v.limitsSymbol);
    put(inTol, v.inTolProbability);
    put(relModel, v.relModel);
    put(calInterval, v.calInterval);
}

// Typed characters that a box does not take; editing and clipboard keys pass.
bool isTypedCharacter(const QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
        return false;
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

// Entering, keys and leaving of the growth boxes.
class GrowthBoxFilter final : public QObject {
public:
    explicit GrowthBoxFilter(Velmoran& w) : QObject(&w), w_(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box)
            return false;
        const bool typedBox =
            box == w_.TimeBox || box == w_.UGrowthConfBox || box == w_.UGrowthLimitBox;
        const bool inTolBox = box == w_.txt_SU_InTolProb;
        const bool sigmaBox = box == w_.UGrowthSigmaBox;
        switch (event->type()) {
            case QEvent::FocusIn:
                if (box == w_.txt_CalInterval)
                    return false;
                // A value typed into the table is taken before the panel acts.
                w_.table().commitTypedCell();
                if (inTolBox)
                    w_.table().GridCellText = box->text();
                if (sigmaBox)
                    sigmaOnEntry_ = box->text();
                QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
                return false;
            case QEvent::FocusOut:
                if (sigmaBox)
                    box->setText(sigmaOnEntry_);
                else if (box == w_.UGrowthConfBox)
                    w_.UGrowthConfBox_LostFocus();
                return false;
            case QEvent::KeyPress: {
                const auto* key = static_cast<QKeyEvent*>(event);
                const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
                if (typedBox || (inTolBox && !enter))
                    w_.groups().session.UserEdited = true;
                // Only pasting or deleting changes these boxes.
                return (inTolBox || sigmaBox || box == w_.txt_CalInterval) && isTypedCharacter(key);
            }
            default:
                return false;
        }
    }

private:
    Velmoran& w_;
    QString sigmaOnEntry_;
};

}  // namespace

void Velmoran::RefreshResultsPanel() {
    const ResultsPanelView v = RefreshResultsPanelValues(groups());
    MeanDevUnitsBox->setText(v.deviationUnits);
    ControlsUpdating = true;
    for (int i = 1; i <= 4; ++i)
        MeanOptionButton[i]->setEnabled(v.sourceEnabled[i]);
    ControlsUpdating = false;
    if (QAction* smpc = menuItem(QStringLiteral("mnu_SPC_Action"), 1))
        smpc->setEnabled(v.smpcWorksheetEnabled);
    pnl_Process_Step[0]->setEnabled(v.suRandomStepEnabled);
    pnl_Process_Check[0]->setEnabled(v.suRandomStepEnabled);
    pnl_Process_Step[1]->setEnabled(v.mteRandomStepEnabled);
    pnl_Process_Check[1]->setEnabled(v.mteRandomStepEnabled);
    ComputedMeanBox->setText(v.meanText);
    ComputedMeanDeviationBox->setText(v.deviationText);
    pnl_Lbl[2]->setText(v.meanLabel);
    pnl_Lbl[3]->setText(v.deviationLabel);
    // The viewer's hand-off file is best effort: a failure loses nothing.
    WriteTresvikFile(analysis_, session_, settings_);
}

void Velmoran::MeanOptionButton_Click(int index) {
    if (ControlsUpdating)
        return;
    SS->setUpdatesEnabled(false);
    table_->commitTypedCell();
    if (!ChooseSampleSource(groups(), index)) {
        SS->setUpdatesEnabled(true);
        return;
    }
    if (QAction* smpc = menuItem(QStringLiteral("mnu_Uncertainty_Options"), 1))
        smpc->setEnabled(analysis_.UseEstimatedValue && (session_.SmpcBiasUncertainty[1] > 0.0 ||
                                                         session_.SmpcBiasUncertainty[2] > 0.0));
    for (int i = 0; i < 2; ++i) {
        if (QAction* item = menuItem(QStringLiteral("mnu_Uncertainty_Options"), i))
            item->setChecked(analysis_.MeanOption[1] == i);
    }
    const QString caption = totalUncertaintyCaption(groups());
    SS->item(MainGrid::TotalRow - 1, 0)->setText(caption);
    opt_InTolReference[1]->setText(
        analysis_.MeanOption[1] == 1 ? caption : QStringLiteral("Combined Error Limits "));
    RefreshResultsPanel();
    // The total row shows the total now chosen.
    recombineTotal(groups(), *table_);
    QApplication::processEvents();
    if (!FormLoading) {
        session_.UserEdited = true;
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
    applyGrowthView(settings_, v, TimeBox, UGrowthSigmaBox, UGrowthLimitBox, txt_SU_InTolProb,
                    txt_RelModel, txt_CalInterval);
}

void Velmoran::TimeBox_Change() {
    showGrowth(GrowthForward(groups(), growthBoxes()));
}

void Velmoran::txt_SU_InTolProb_Change() {
    showGrowth(GrowthInverse(groups(), growthBoxes()));
}

void Velmoran::UGrowthConfBox_LostFocus() {
    analysis_.UGrowthValues[0] = ControlNumber(UGrowthConfBox->text());
    UGrowthConfBox->setText(
        formatNumber(analysis_.UGrowthValues[0], analysis_.TotalConfidenceFormat));
}

void Velmoran::ClearGrowthInputs() {
    analysis_.UGrowthTime = 0.0;
    // The in-tolerance box stands in for the caption of its panel.
    for (QLineEdit* box : {TimeBox, UGrowthSigmaBox, UGrowthConfBox, UGrowthLimitBox, txt_RelModel,
                           txt_CalInterval, txtAverageUncertainty, txt_SU_InTolProb})
        box->clear();
}

void Velmoran::connectResultsPanel() {
    auto* filter = new GrowthBoxFilter(*this);
    for (QLineEdit* box : {TimeBox, UGrowthConfBox, UGrowthLimitBox, txt_SU_InTolProb,
                           UGrowthSigmaBox, txt_CalInterval})
        box->installEventFilter(filter);
    for (int i = 1; i <= 4; ++i)
        connect(MeanOptionButton[i], &QRadioButton::clicked, this,
                [this, i] { MeanOptionButton_Click(i); });
    connect(TimeBox, &QLineEdit::textEdited, this, [this] {
        session_.UserEdited = true;
        TimeBox_Change();
    });
    connect(txt_SU_InTolProb, &QLineEdit::textEdited, this, [this] {
        session_.UserEdited = true;
        txt_SU_InTolProb_Change();
    });
    connect(UGrowthConfBox, &QLineEdit::textEdited, this, [this] {
        analysis_.UGrowthValues[0] = ControlNumber(UGrowthConfBox->text());
        session_.UserEdited = true;
        TimeBox_Change();
    });
    // Typed limits are overwritten with the computed ones.
    connect(UGrowthLimitBox, &QLineEdit::textEdited, this, [this] { TimeBox_Change(); });
    connect(UGrowthSigmaBox, &QLineEdit::textChanged, this, [this] {
        if (!FormLoading && session_.ReportPrinted.size() > 1)
            session_.ReportPrinted[1] = 0;
        RefreshStepCheckMarks();
    });
    for (int i = 0; i < 2; ++i) {
        connect(opt_InTolReference[i], &QRadioButton::clicked, this, [this, i] {
            table_->commitTypedCell();
            if (FormLoading || ControlsUpdating)
                return;
            session_.UserEdited = true;
            analysis_.InToleranceReference = static_cast<qint16>(i);
            TimeBox_Change();
        });
    }
    connect(chk_ParameterAdjusted, &QCheckBox::clicked, this, [this](bool on) {
        table_->commitTypedCell();
        if (FormLoading)
            return;
        session_.UserEdited = true;
        analysis_.ParameterAdjusted = on ? -1 : 0;
        TimeBox_Change();
    });
}

void Velmoran::ChangeMeasurementConfiguration() {
    table_->commitTypedCell();
    const ConfigurationEffects before = saveConfigurationEffects(groups());
    session_.SmpcConfiguration = analysis_.MeasurementConfiguration;
    QApplication::processEvents();
    {
        ConfigurationModel dialog(groups(), this);
        dialog.exec();
    }
    RefreshStepCheckMarks();
    if (ApplyConfigurationChange(groups(), before) != ConfigurationChange::Applied)
        return;
    // The full refresh re-establishes the rows, sources, types and shading
    // from the new configuration, and recomputes the growth.
    RefreshErrorSourceTable();
    table_->RefreshIncludeInTotalColumn();
    table_->activateCell(3, 1);
}

void Velmoran::SetBiasReference(int kind) {
    table_->commitTypedCell();
    if (kind != 0 && kind != 1)
        return;
    const bool subject = kind == 0;
    if (const auto question = MissingReliabilityModelQuestion(analysis_, kind)) {
        if (MsgBox(*question, MsgButtons::YesNo, MsgIcon::Exclamation,
                   kMissingReliabilityModelTitle) == MsgAnswer::Yes)
            table_->showReliabilityModelWorksheet(subject);
        if (MissingReliabilityModelQuestion(analysis_, kind))
            return;
    }
    session_.ErrorFlag = false;
    session_.CurrentParameterKind = subject ? QStringLiteral("SU") : QStringLiteral("MTE");
    QApplication::processEvents();
    {
        BiasCalcOption dialog(groups(), this);
        dialog.exec();
    }
    const int i = kind;
    const int row = kind + 1;
    // A cancelled dialog changes nothing, the row's limits included.
    if (session_.ErrorFlag) {
        session_.ErrorFlag = false;
        return;
    }
    DeriveBiasRowLimits(analysis_, kind);
    const double f = analysis_.SUParameter.ToleranceUnitFactor == 0.0
                         ? 1.0
                         : analysis_.SUParameter.ToleranceUnitFactor;
    if (subject && analysis_.ErrorSourceStdUncertainty[0] / f >= kInfiniteValue) {
        table_->setCellText(row, 5, kInfiniteText);
        table_->setCellText(row, 3, kInfiniteText);
    } else {
        table_->setCellText(row, 5,
                    rowUncertaintyText(analysis_.ErrorSourceLimits[i],
                                       analysis_.ErrorSourceLimitsFormat[i]));
        table_->setCellText(row, 3,
                    rowUncertaintyText(analysis_.ErrorSourceStdUncertainty[i],
                                       analysis_.ErrorSourceStdUncertaintyFormat[i]));
    }
    runCombinedUncertainty(analysis_, session_, settings_);
    table_->setCellText(MainGrid::TotalRow, 3, shownTotalUncertaintyText(session_));
    AssignUncertaintyTypes(analysis_, session_, 10, Screen::MainScreen);
    table_->FillTypeColumn();
    table_->activateCell(3, 1);
}
