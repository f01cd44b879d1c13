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
#include "core/TemplateBiasData.h"
#include "data/ui/InstrumentDataBase.h"
#include "data/ui/UnitsRevision.h"
#include "data/ui/UnitsSelection.h"
#include "core/NotesText.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "tools/NotesEditor.h"
#include "ui/RunCommands.h"
#include "tools/SampleSizeCalculator.h"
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
    session_.DofCalcMethod = p.EnvDofCalcMethod;
    session_.DofCalcCountTotal = p.EnvDofCalcCountTotal;
    session_.DofCalcCountWithin = p.EnvDofCalcCountWithin;
    session_.DofCalcLimitText = pnl_AncillaryOffset->text();
    session_.DofCalcUnits = ModeUnitsBox->currentText();
    session_.DofCalcEquivalentSampleSize = p.EnvParamDegFreedom;
    session_.DofCalcSampleSize = std::round(p.EnvDofCalcSampleSize);
    session_.DofCalcConfidence = ControlNumber(txt_Workup[5]->text());
    session_.DofCalcConfidenceFormat = FormatLike(txt_Workup[5]->text());
    session_.DofCalcDeltaConfidence = p.EnvDofCalcDeltaConfidence;
    session_.DofCalcDeltaLimits = p.EnvDofCalcDeltaLimits;

    session_.ErrorFlag = false;
    const QString kept = session_.CurrentScreen;
    session_.CurrentScreen = Screen::AncillaryOffsetCalc;
    ShowSampleSizeCalculator({analysis_, session_, settings_});
    session_.CurrentScreen = kept;
    if (session_.ErrorFlag) {
        session_.ErrorFlag = false;
        return;
    }
    // An answer the worksheet cannot hold is told and taken over in no part.
    const double n = session_.DofCalcEquivalentSampleSize;
    if (!std::isfinite(session_.DofCalcConfidence) || session_.DofCalcConfidence < 0.0 ||
        session_.DofCalcConfidence > 100.0 || !std::isfinite(n) || n < 0.0) {
        MsgBox(QStringLiteral("The Type B Degrees of Freedom Calculator returned a confidence "
                              "level or sample size out of range.  Nothing was changed."),
               MsgButtons::OK, MsgIcon::Exclamation, windowTitle());
        session_.DofCalcDeltaConfidence = 0.0;
        session_.DofCalcDeltaLimits = 0.0;
        return;
    }
    p.EnvParamConfidence = session_.DofCalcConfidence;
    p.EnvParamConfidenceFormat = session_.DofCalcConfidenceFormat;
    CoverageEnteredLast = false;
    runWorkupChange(5, formatNumber(session_.DofCalcConfidence, session_.DofCalcConfidenceFormat));
    remember(txt_Workup[5]);

    p.EnvParamDegFreedom = n;
    p.EnvParamDegFreedomFormat = kCountFormat;
    runWorkupChange(7, EstimatedSampleSizeText(n, DegreesOfFreedomShown));
    remember(txt_Workup[7]);
    p.EnvTypeBFlag = -1;
    p.EnvDofCalcMethod = session_.DofCalcMethod;
    p.EnvDofCalcCountTotal = session_.DofCalcCountTotal;
    p.EnvDofCalcCountWithin = session_.DofCalcCountWithin;
    p.EnvDofCalcSampleSize = session_.DofCalcSampleSize;
    p.EnvDofCalcDeltaConfidence = session_.DofCalcDeltaConfidence;
    p.EnvDofCalcDeltaLimits = session_.DofCalcDeltaLimits;
    session_.DofCalcDeltaConfidence = 0.0;
    session_.DofCalcDeltaLimits = 0.0;
}

// ---- database, Run, units ----

void AncillaryOffsetCalc::databaseLookUp() {
    session_.CallerScreen = session_.CurrentScreen;
    session_.CurrentScreen = Screen::AncillaryOffsetWorksheet;
    ui().setHourglass(true);
    // Opens afresh and view-only for this caller: nothing comes back.
    ShowInstrumentDataBase(analysis_, session_, settings_, this);
    ui().setHourglass(false);
    session_.CurrentScreen = session_.CallerScreen;
}

void AncillaryOffsetCalc::mnu_Run_Click(int index) {
    runMenuCommand({analysis_, session_, settings_}, index);
}

void AncillaryOffsetCalc::mnu_Units_Click() {
    ui().setHourglass(true);
    QString area = MeasAreaBox->currentText();
    QString modeUnits = ModeUnitsBox->currentText();
    QString offsetUnits = OffsetUnitsBox->currentText();
    session_.ErrorFlag = false;
    session_.UnitsEditorArea = area;
    session_.UnitsEditorUnits = modeUnits;
    ShowUnitsRevision(analysis_, session_, settings_, this);
    if (session_.ErrorFlag) {
        session_.ErrorFlag = false;
        ui().setHourglass(false);
        return;
    }
    const bool wasSettingUp = SettingUp;
    SettingUp = true;  // the refilled lists are no choice of the analyst
    {
        const UnitsFillScope scope;
        FillMeasurementAreaList(session_, settings_, MeasAreaBox);
        ui().processEvents();
        QString selected = area;
        SelectComboText(session_, MeasAreaBox, selected);
        ui().processEvents();
        LastAreaIndex = MeasAreaBox->currentIndex();
        if (!area.isEmpty() && area != QLatin1String("None")) {
            FillUnitsCombo(settings_, ModeUnitsBox, area, modeUnits);
            LastModeUnitsIndex = ModeUnitsBox->currentIndex();
            FillUnitsCombo(settings_, OffsetUnitsBox, area, offsetUnits);
            LastOffsetUnitsIndex = OffsetUnitsBox->currentIndex();
        }
    }
    SettingUp = wasSettingUp;
    session_.ErrorFlag = false;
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
            const int mode = index == 4 ? 1 : 0;
            if (VariationMode != mode) {
                VariationMode = mode;
                if (mode != 0)
                    ShowVariationLabels();
                else
                    ShowToleranceLabels();
                runWorkupChange(4, txt_Workup[4]->text());
            }
            ShowProcedureText(mode);
            HighlightProcedureButton(mode == 0 ? 2 : 3);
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
    const QString stored = analysis_.environment.EnvironmentParameterNotes[k];
    analysis_.environment.EnvironmentParameterNotes[k] = p_.EnvironmentParameterNotes;
    session_.NotesContextKey = QStringLiteral("EnvironmentParameter");
    ShowNotesEditor({analysis_, session_, settings_}, this);
    p_.EnvironmentParameterNotes = analysis_.environment.EnvironmentParameterNotes[k];
    analysis_.environment.EnvironmentParameterNotes[k] = stored;
    mnu_Notes->setText(IsRichTextNotEmpty(p_.EnvironmentParameterNotes)
                           ? QStringLiteral("* &Notes *")
                           : QStringLiteral("&Notes"));
}

void AncillaryOffsetCalc::mnu_Help_Click() {
    ShowHelpTopic(kEnvironmentHelp, windowTitle());
}
