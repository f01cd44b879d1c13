// The reliability model worksheet: commit, cancel, the parameter switch and the commands.
#include "worksheets/reliability/ReliabilityModelCoefficients.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "core/CalibrationInterval.h"
#include "core/Reliability.h"
#include "core/ReliabilityFit.h"
#include "data/ui/InstrumentDataBase.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/Chart.h"
#include "platform/ui/PrintPreview.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/ReliabilityReport.h"
#include "tools/RunCommands.h"
#include "tools/RunExternal.h"
#include "ui/EntryHelpers.h"
#include "ui/ExitProgram.h"
#include "ui/Fonts.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"
#include "worksheets/reliability/ReliabilityModelDetail.h"
#include "worksheets/reliability/ReliabilityModelLogic.h"
#include "worksheets/reliability/ReliabilityPrograms.h"

using namespace reliability_worksheet;

// ---- commit, cancel and the commands ----

bool ReliabilityModelCoefficients::refuseIncompleteModel() {
    if (TemplateParameter.ReliabilityModel.isEmpty())
        return false;
    const auto missing = checkCoefficientInputs(
        TemplateParameter.CalInterval, TemplateParameter.ReliabilityA,
        TemplateParameter.ReliabilityB, TemplateParameter.ReliabilityC,
        TemplateParameter.IntervalUnits, !TemplateParameter.IntervalUnits.trimmed().isEmpty(),
        reliabilityModelFromName(TemplateParameter.ReliabilityModel) == ReliabilityModelKind::None
            ? 0
            : int(reliabilityModelFromName(TemplateParameter.ReliabilityModel)));
    if (!missing && TemplateParameter.CalInterval > 0.0)
        return false;
    const QString reason =
        missing ? missing->message : QStringLiteral("The Cal / Test Interval must be above 0.");
    MsgBox(QStringLiteral("The reliability model is not complete and cannot be kept:\n") + reason +
               QStringLiteral("\n\nComplete the model, choose \"None\", or cancel."),
           MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Incomplete Reliability Model"));
    focusControl(missing ? missing->focus : QStringLiteral("CalibrationIntervalBox"));
    return true;
}

void ReliabilityModelCoefficients::CommitReliabilityModel() {
    if (!TemplateParameter.ReliabilityModel.isEmpty()) {
        TemplateParameter.ReliabilityModelIndex = qint16(cbo_RModels->currentIndex() + 1);
        TemplateParameter.ReliabilityModel = cbo_RModels->currentText();
    } else {
        TemplateParameter.ReliabilityModelIndex = 0;
        TemplateParameter.ReliabilityModel.clear();
    }
    const bool subject = ReliabilityModelForSubject;
    ParameterRecord& target = subject ? SUParameter : MTEParameter;
    CurrentParameterKind = subject ? QStringLiteral("SU") : QStringLiteral("MTE");

    PctInToleranceInputs in;
    in.reliabilityPoint = target.ReliabilityPoint;
    in.biasCalcTime = target.BiasCalcTime;
    in.biasDataMode = TemplateParameter.BiasDataMode;
    in.confidenceLevel = target.ConfidenceLevel;
    in.heldPct = target.PctInTolerance;
    in.heldFormat = target.PctInToleranceFormat;
    in.eopBoxDecimals = ControlDecimalPlaces(EOPBox->text());
    in.aopBoxDecimals = ControlDecimalPlaces(AOPBox->text());
    in.currentFormat = TemplateParameter.PctInToleranceFormat;
    in.eopFormat = TemplateParameter.EOPFormat;
    in.bop = TemplateParameter.BOP;
    in.aop = TemplateParameter.AOP;
    in.eop = TemplateParameter.EOP;
    in.a = TemplateParameter.ReliabilityA;
    in.b = TemplateParameter.ReliabilityB;
    in.c = TemplateParameter.ReliabilityC;
    const PctInTolerance pct = pctInToleranceForCommit(in);
    if (pct.refusal) {
        ShowRefusal(*pct.refusal);
        ErrorFlag = true;
    }
    TemplateParameter.PctInTolerance = pct.value;
    TemplateParameter.PctInToleranceFormat = pct.format;

    target.ReliabilityModel = TemplateParameter.ReliabilityModel;
    target.ReliabilityModelIndex = TemplateParameter.ReliabilityModelIndex;
    target.CalInterval = TemplateParameter.CalInterval;
    target.IntervalUnits = TemplateParameter.IntervalUnits;
    target.PctInTolerance = TemplateParameter.PctInTolerance;
    target.PctInToleranceFormat = TemplateParameter.PctInToleranceFormat;
    target.BOP = TemplateParameter.BOP;
    target.BOPFormat = TemplateParameter.BOPFormat;
    target.EOP = TemplateParameter.EOP;
    target.EOPFormat = TemplateParameter.EOPFormat;
    target.AOP = TemplateParameter.AOP;
    target.AOPFormat = TemplateParameter.AOPFormat;
    target.ReliabilityA = TemplateParameter.ReliabilityA;
    target.ReliabilityB = TemplateParameter.ReliabilityB;
    target.ReliabilityC = TemplateParameter.ReliabilityC;
    target.CalIntervalFormat = FormatLike(CalibrationIntervalBox->text());

    if ((saved_[0].loaded && SUParameter.ReliabilityModelIndex != saved_[0].index) ||
        (saved_[1].loaded && MTEParameter.ReliabilityModelIndex != saved_[1].index))
        AnalysisChanged = true;

    if (subject)
        LoadSUParameter(gAnalysis, gSession);
    else
        LoadMTEParameter(gAnalysis, gSession);
}

void ReliabilityModelCoefficients::cmd_OK() {
    ErrorFlag = false;
    if (refuseIncompleteModel())
        return;
    CommitReliabilityModel();
    DetectReliabilityChanges();
    if (changed_)
        AnalysisChanged = true;
    if (CurrentScreen == Screen::SUParameterOffset || CurrentScreen == Screen::MTEParameterOffset)
        CurrentScreen = CallerScreen;
    ErrorFlag = false;
    commonEnd(QDialog::Accepted);
}

void ReliabilityModelCoefficients::cmd_Cancel() {
    ErrorFlag = false;
    RestoreReliabilityOnCancel();
    ErrorFlag = true;
    commonEnd(QDialog::Rejected);
}

void ReliabilityModelCoefficients::RestoreReliabilityOnCancel() {
    TemplateParameter.ReliabilityModelIndex = qint16(indexAtLoad_);
    AnalysisChanged = analysisChangedAtLoad_;
    const bool subject = ReliabilityModelForSubject;
    const SavedParameter& s = saved_[subject ? 0 : 1];
    if (!s.loaded)
        return;
    ParameterRecord& p = subject ? SUParameter : MTEParameter;
    p.ReliabilityModelIndex = qint16(s.index);
    p.CalInterval = s.interval;
    p.IntervalUnits = s.units;
    p.PctInToleranceFormat = s.pctFormat;
    p.EOP = s.eop;
    p.BOP = s.bop;
    p.AOP = s.aop;
    p.EOPFormat = s.eopFormat;
    p.BOPFormat = s.bopFormat;
    p.AOPFormat = s.aopFormat;
    p.ReliabilityA = s.a;
    p.ReliabilityB = s.b;
    p.ReliabilityC = s.c;
}

ReliabilityModelResult ReliabilityModelCoefficients::committedModel() const {
    const bool subject = ReliabilityModelForSubject;
    const ParameterRecord& p = subject ? SUParameter : MTEParameter;
    ReliabilityModelResult r;
    r.subject = subject;
    r.model = p.ReliabilityModel;
    r.modelIndex = p.ReliabilityModelIndex;
    r.a = p.ReliabilityA;
    r.b = p.ReliabilityB;
    r.c = p.ReliabilityC;
    r.calInterval = p.CalInterval;
    r.calIntervalFormat = p.CalIntervalFormat;
    r.intervalUnits = p.IntervalUnits;
    r.pctInTolerance = p.PctInTolerance;
    r.pctInToleranceFormat = p.PctInToleranceFormat;
    r.bop = p.BOP;
    r.aop = p.AOP;
    r.eop = p.EOP;
    r.bopFormat = p.BOPFormat;
    r.aopFormat = p.AOPFormat;
    r.eopFormat = p.EOPFormat;
    return r;
}

void ReliabilityModelCoefficients::commonEnd(int result) {
    ending_ = true;
    UnloadRunExternal();
    done(result);
    // Taken out first, so that each is told at most once.
    auto receiver = std::exchange(receiver_, {});
    auto cancelled = std::exchange(cancelled_, {});
    if (result == QDialog::Accepted) {
        if (receiver)
            receiver(committedModel());
    } else if (cancelled) {
        cancelled();
    }
}

void ReliabilityModelCoefficients::closeEvent(QCloseEvent* event) {
    if (ending_) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    DetectReliabilityChanges();
    if (!changed_) {
        cmd_Cancel();
        return;
    }
    switch (MsgBox(QStringLiteral("Do you want to retain reliability model changes?"),
                   MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Changes Made"))) {
        case MsgAnswer::Yes:
            cmd_OK();
            break;
        case MsgAnswer::No:
            cmd_Cancel();
            break;
        default:
            break;
    }
}

void ReliabilityModelCoefficients::reject() {
    // Escape is the close box.
    if (ending_) {
        QDialog::reject();
        return;
    }
    close();
}

void ReliabilityModelCoefficients::optParameter_Click(int index) {
    if (loading_ || switchGuard_)
        return;
    const bool leavingSubject = ReliabilityModelForSubject;
    if ((index == 0) == leavingSubject &&
        (ReliabilityModelForSubject || ReliabilityModelForMeasuring))
        return;
    DetectReliabilityChanges();
    if (changed_) {
        const QString which = leavingSubject
                                  ? QStringLiteral("subject parameter reliability model?")
                                  : QStringLiteral("measuring parameter reliability model?");
        const MsgAnswer answer =
            MsgBox(QStringLiteral("Do you want to implement changes made to the ") + which,
                   MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save Changes?"));
        if (answer == MsgAnswer::Yes) {
            CommitReliabilityModel();
        } else if (answer != MsgAnswer::No) {
            switchGuard_ = loading_ = true;
            optParameter[leavingSubject ? 0 : 1]->setChecked(true);
            switchGuard_ = loading_ = false;
            return;
        }
    }
    const bool measuring = index == 1;
    ReliabilityModelForMeasuring = measuring;
    ReliabilityModelForSubject = !measuring;
    CurrentParameterKind = measuring ? QStringLiteral("MTE") : QStringLiteral("SU");

    takeParameterModel(measuring);
    grf_RPlot->clear();
    points_.clear();

    LoadReliabilityModel();
    loading_ = true;
    selectListPosition(selectedModel_ - 1);
    loading_ = false;
    cbo_RModels_Click();
    ApplyReliabilityModel();
    ShowReliabilityModelInputs();
    TakeReliabilitySnapshot();
    BuildReliabilityToolbar();
}

void ReliabilityModelCoefficients::mnu_Clear_Click() {
    ClearReliabilityData();
    a_ = b_ = c_ = 0.0;
    {
        const QSignalBlocker block(IntervalUnitsBox);
        IntervalUnitsBox->setCurrentIndex(0);
    }
    IntervalUnitsBox_Click();
    selectListPosition(8);
    cbo_RModels_Click();
    TemplateParameter.CalInterval = 0.0;
    CalibrationIntervalBox->clear();
}

void ReliabilityModelCoefficients::mnu_Browse_Click() {
    const QString name = TransferParameter.ParameterName, q1 = TransferParameter.Qualifier1,
                  q2 = TransferParameter.Qualifier2, model = TransferParameter.ReliabilityModel;
    // The bias worksheet's screen name in CallerScreen is needed again by OK.
    const QString caller = CallerScreen;
    CallerScreen = CurrentScreen;
    CurrentScreen = Screen::ReliabilityModelWorksheet;
    ShowInstrumentDataBase(gAnalysis, gSession, gSettings, this);
    CurrentScreen = CallerScreen;
    CallerScreen = caller;
    if (name != TransferParameter.ParameterName || q1 != TransferParameter.Qualifier1 ||
        q2 != TransferParameter.Qualifier2 || model != TransferParameter.ReliabilityModel) {
        LoadReliabilityModel();
        ErrorFlag = false;
        selectListPosition(selectedModel_ - 1);
        ApplyReliabilityModel();
    }
}

void ReliabilityModelCoefficients::mnu_CopyPlot_Click() {
    grf_RPlot->copyToClipboard();
}

void ReliabilityModelCoefficients::mnu_Help_Click() {
    ShowHelpTopic(315);
}

void ReliabilityModelCoefficients::mnu_ReportOption_Click(int index) {
    ReportKind = QStringLiteral("Reliability");
    if (index == 0 || index == 1) {
        ReliabilityReportData data;
        data.subject = ReliabilityModelForSubject;
        setReliabilityItemTexts(gSession, data);
        data.modelText = cbo_RModels->currentText();
        data.formula = ReliabilityModelCaption->text();
        data.interval = CalibrationIntervalBox->text();
        data.units = IntervalUnitsBox->currentText();
        data.plotTime = txt_RPlotData[0]->text();
        data.bop = BOPBox->text();
        data.aop = AOPBox->text();
        data.eop = EOPBox->text();
        data.a = thetaBox[0]->text();
        data.b = thetaBox[1]->text();
        data.c = thetaBox[2]->text();
        // The curve at twice the resolution it stands on paper at 96 dpi.
        data.chart = grf_RPlot
                         ->picture(QSize(int(kReliabilityChartWidth / 15 * 2),
                                         int(kReliabilityChartHeight / 15 * 2)))
                         .toImage();
        ReportDocument document;
        StartReportDocument(gSession, gSettings, document);
        const bool written = PrintReliabilityReport(gAnalysis, gSession, gSettings, document, data);
        document.EndDoc();
        if (!written)
            return;
        ui().processEvents();
        if (index == 0)
            printReport(document, this, windowTitle());
        else
            previewReport(gAnalysis, gSession, gSettings, document, this, windowTitle());
        ui().processEvents();
        return;
    }
    if (index == 3 || index == 4)
        showOptionsTab(index == 3 ? 2 : 4);
}

void ReliabilityModelCoefficients::mnu_RunExternal_Click(int index) {
    switch (index) {
        case 0:
            ShowRunExternal();
            break;
        case 1:
        case 2:
            ShowReliabilityProgram(index, this);
            break;
        case 4:
            showOptionsTab(1);
            break;
        default:
            break;
    }
}

void ShowReliabilityModelWorksheet(QWidget* opener, bool subject,
                                   ResultReceiver<ReliabilityModelResult> receiver,
                                   CancelReceiver cancelled) {
    CurrentParameterKind = subject ? QStringLiteral("SU") : QStringLiteral("MTE");
    ReliabilityModelForSubject = subject;
    ReliabilityModelForMeasuring = !subject;
    ReliabilityModelCoefficients worksheet(opener ? opener->window() : nullptr);
    worksheet.setResultReceiver(std::move(receiver));
    worksheet.setCancelReceiver(std::move(cancelled));
    worksheet.exec();
}
