// The environment error source worksheet's commands: the Type B calculator
// exchange, the database look-up, Run, the units editor, the Options menu,
// hiding the procedure panel, notes and help.
#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <cmath>

#include "core/InfinityWords.h"
#include "core/NotesText.h"
#include "core/TemplateBiasData.h"
#include "core/TypeBDegreesOfFreedom.h"
#include "data/ui/UnitsSelection.h"
#include "model/Screens.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "ui/EntryHelpers.h"
#include "ui/FullFormDisplay.h"
#include "ui/HelpTopics.h"
#include "worksheets/environment/AncillaryOffsetCalc.h"

namespace {

const QString kCountFormat = QStringLiteral("#,##0");
constexpr int kEnvironmentHelp = 199;

// The number the sample-size box stands for; the infinity sign and an empty
// box read as 0.
double sampleBoxNumber(const QString& text) {
    if (text.trimmed().isEmpty() || isInfinitySignText(text))
        return 0.0;
    return ControlNumber(text);
}

QString countText(double x) {
    return x > 0.0 ? formatNumber(x, kCountFormat) : QString();
}

}  // namespace

void AncillaryOffsetCalc::mnu_External_Click(int index) {
    if (index == 0)
        runDegFreedomCalculator();
    else if (index == 1)
        databaseLookUp();
}

// ---- the Type B degrees-of-freedom calculator ----

void AncillaryOffsetCalc::runDegFreedomCalculator() {
    environment::ParameterCopy& p = p_;
    DofCalcExchange calc;
    calc.settings.Method = p.EnvDofCalcMethod;
    calc.settings.CountTotal = p.EnvDofCalcCountTotal;
    calc.settings.CountWithin = p.EnvDofCalcCountWithin;
    calc.limitText = pnl_AncillaryOffset->text();
    calc.units = ModeUnitsBox->currentText();
    calc.equivalentSampleSize = p.EnvParamDegFreedom;
    calc.settings.SampleSize = std::round(p.EnvDofCalcSampleSize);
    calc.confidence = ControlNumber(txt_Workup[5]->text());
    calc.confidenceFormat = FormatLike(txt_Workup[5]->text());
    calc.settings.DeltaConfidence = p.EnvDofCalcDeltaConfidence;
    calc.settings.DeltaLimits = p.EnvDofCalcDeltaLimits;
    if (!services_.tools.runSampleSizeCalculator(Screen::AncillaryOffsetCalc, calc))
        return;
    // The calculator's block keeps no uncertainty changes once they are taken
    // or refused.
    parts_.calculatorDeltaConfidence = 0.0;
    parts_.calculatorDeltaLimits = 0.0;
    // An answer the worksheet cannot hold is told and taken over in no part.
    const double n = calc.equivalentSampleSize;
    if (!std::isfinite(calc.confidence) || calc.confidence < 0.0 || calc.confidence > 100.0 ||
        !std::isfinite(n) || n < 0.0) {
        MsgBox(QStringLiteral("The Type B Degrees of Freedom Calculator returned a confidence "
                              "level or sample size out of range.  Nothing was changed."),
               MsgButtons::OK, MsgIcon::Exclamation, windowTitle());
        return;
    }
    const QString confidenceFormat = calc.confidenceFormat.value_or(QString());
    p.EnvParamConfidence = calc.confidence;
    p.EnvParamConfidenceFormat = confidenceFormat;
    CoverageEnteredLast = false;
    runWorkupChange(5, formatNumber(calc.confidence, confidenceFormat));
    remember(txt_Workup[5]);

    p.EnvParamDegFreedom = n;
    p.EnvParamDegFreedomFormat = kCountFormat;
    runWorkupChange(7, EstimatedSampleSizeText(n, DegreesOfFreedomShown));
    remember(txt_Workup[7]);
    p.EnvTypeBFlag = -1;
    p.EnvDofCalcMethod = calc.settings.Method;
    p.EnvDofCalcCountTotal = calc.settings.CountTotal;
    p.EnvDofCalcCountWithin = calc.settings.CountWithin;
    p.EnvDofCalcSampleSize = calc.settings.SampleSize;
    p.EnvDofCalcDeltaConfidence = calc.settings.DeltaConfidence;
    p.EnvDofCalcDeltaLimits = calc.settings.DeltaLimits;
}

// ---- database, Run, units ----

void AncillaryOffsetCalc::databaseLookUp() {
    parts_.callerScreen = parts_.currentScreen;
    parts_.currentScreen = Screen::AncillaryOffsetWorksheet;
    ui().setHourglass(true);
    // Opens afresh and view-only for this caller: nothing comes back, and it
    // opens at the subject's selection.
    services_.databases.browseInstrumentDatabase(ParameterSide::Subject, this);
    ui().setHourglass(false);
    parts_.currentScreen = parts_.callerScreen;
}

void AncillaryOffsetCalc::mnu_Run_Click(int index) {
    services_.navigation.runMenuCommand(index);
}

void AncillaryOffsetCalc::mnu_Units_Click() {
    ui().setHourglass(true);
    QString area = MeasAreaBox->currentText();
    QString modeUnits = ModeUnitsBox->currentText();
    QString offsetUnits = OffsetUnitsBox->currentText();
    if (!services_.databases.editUnitsDatabase(area, modeUnits, this)) {
        ui().setHourglass(false);
        return;
    }
    const bool wasSettingUp = SettingUp;
    SettingUp = true;  // the refilled lists are no choice of the analyst
    {
        const UnitsFillScope scope;
        FillMeasurementAreaList(parts_.errorFlag, parts_.unitsDatabasePath, MeasAreaBox);
        ui().processEvents();
        QString selected = area;
        SelectComboText(parts_.errorFlag, MeasAreaBox, selected);
        ui().processEvents();
        LastAreaIndex = MeasAreaBox->currentIndex();
        if (!area.isEmpty() && area != QLatin1String("None")) {
            FillUnitsCombo(parts_.unitsDatabasePath, ModeUnitsBox, area, modeUnits);
            LastModeUnitsIndex = ModeUnitsBox->currentIndex();
            FillUnitsCombo(parts_.unitsDatabasePath, OffsetUnitsBox, area, offsetUnits);
            LastOffsetUnitsIndex = OffsetUnitsBox->currentIndex();
        }
    }
    SettingUp = wasSettingUp;
    parts_.errorFlag = false;
    ui().setHourglass(false);
}

// ---- Options ----

void AncillaryOffsetCalc::mnu_Options_Action_Click(int index) {
    if (SettingUp) {
        optionsClicked();
        return;
    }
    double value = sampleBoxNumber(txt_Workup[7]->text());
    switch (index) {
        case 0:
            if (DegreesOfFreedomShown) {
                if (value > 0.0)
                    value += 1.0;
                DegreesOfFreedomShown = false;
                Lbl_DegFreedom->setText(QStringLiteral("Sample Size"));
                mnu_External[0]->setText(QStringLiteral("&Sample Size"));
            }
            break;
        case 1:
            if (!DegreesOfFreedomShown) {
                value = value > 1.0 ? value - 1.0 : 0.0;
                DegreesOfFreedomShown = true;
                Lbl_DegFreedom->setText(QStringLiteral("Degrees of Freedom"));
                mnu_External[0]->setText(QStringLiteral("Deg &Freedom"));
            }
            break;
        case 3:
        case 4: {
            // The mode the worksheet has chosen again changes nothing.
            const int mode = index == 4 ? 1 : 0;
            if (VariationMode == mode)
                break;
            // What the mode left showed (its work-up header, which OK keeps,
            // and the procedure topic) comes back when it is chosen again.
            shownInMode_[std::size_t(VariationMode)] = {
                ProcedureTopic,        highlightedButton_,    pnl_CorrHeader[0]->text(),
                txt_Workup[4]->text(), workupSourcesShown(), true};
            VariationMode = mode;
            if (mode != 0)
                ShowVariationLabels();
            else
                ShowToleranceLabels();
            const ModeShown& back = shownInMode_[std::size_t(mode)];
            if (back.kept)
                pnl_CorrHeader[0]->setText(back.header);
            // Its deviation or limits box as it showed it, while what that
            // box follows is as it was.
            if (back.kept && back.sources == workupSourcesShown())
                setWorkup(4, back.box4);
            runWorkupChange(4, txt_Workup[4]->text());
            ShowProcedureText(back.kept ? back.topic : mode);
            HighlightProcedureButton(back.kept ? back.button : (mode == 0 ? 2 : 3));
            break;
        }
        default:
            break;
    }
    optionsClicked();
    // Written without UserEdited: the display changes, the values do not.
    setWorkup(7, countText(value));
    remember(txt_Workup[7]);
}

QStringList AncillaryOffsetCalc::workupSourcesShown() const {
    return {ModeBox->text(), txt_Workup[0]->text(), pnl_AncillaryOffset->text()};
}

// ---- procedure panel, notes, help ----

void AncillaryOffsetCalc::mnu_ViewProcedure_Click() {
    const bool hide = mnu_ViewProcedure->text() == QLatin1String("&Hide Procedure");
    if (hide) {
        if (pnl_Procedure->isVisible())
            fullWidth_ = width();
        const int panel = pnl_Procedure->width() + (layout() ? layout()->spacing() : 6);
        pnl_Procedure->hide();
        mnu_ViewProcedure->setText(QStringLiteral("&View Procedure"));
        if (layout())
            layout()->activate();
        setMinimumWidth(0);
        resize(std::max(minimumSizeHint().width(), width() - panel), height());
    } else {
        mnu_ViewProcedure->setText(QStringLiteral("&Hide Procedure"));
        pnl_Procedure->show();
        if (layout())
            layout()->activate();
        resize(std::max(fullWidth_, sizeHint().width()), height());
    }
    mnu_Print->setEnabled(!hide);
    mnu_Preview->setEnabled(!hide);
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        move(a.center() - QPoint(width() / 2, height() / 2));
    }
    SaveFullFormDisplay(QStringLiteral("Environment"), !hide);
}

void AncillaryOffsetCalc::mnu_Notes_Click() {
    // The editor edits the row's notes; the worksheet keeps them in its copy
    // until OK, so Cancel leaves the stored notes as they were.
    const int k = ParamIndex;
    const QString stored = parts_.environment.EnvironmentParameterNotes[k];
    parts_.environment.EnvironmentParameterNotes[k] = p_.EnvironmentParameterNotes;
    services_.tools.editEnvironmentParameterNotes(k, this);
    p_.EnvironmentParameterNotes = parts_.environment.EnvironmentParameterNotes[k];
    parts_.environment.EnvironmentParameterNotes[k] = stored;
    mnu_Notes->setText(IsRichTextNotEmpty(p_.EnvironmentParameterNotes)
                           ? QStringLiteral("* &Notes *")
                           : QStringLiteral("&Notes"));
}

void AncillaryOffsetCalc::mnu_Help_Click() {
    ShowHelpTopic(kEnvironmentHelp, windowTitle());
}
