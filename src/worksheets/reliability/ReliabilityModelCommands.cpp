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
#include <tuple>
#include <utility>

#include "core/CalibrationInterval.h"
#include "core/Reliability.h"
#include "core/ReliabilityFit.h"
#include "data/ui/InstrumentDataBase.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/Chart.h"
#include "platform/ui/PrintPreview.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/ReliabilityReport.h"
#include "ui/RunCommands.h"
#include "ui/RunExternal.h"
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
    if (session_.TemplateParameter.ReliabilityModel.isEmpty())
        return false;
    const auto missing = checkCoefficientInputs(
        session_.TemplateParameter.CalInterval, session_.TemplateParameter.ReliabilityA,
        session_.TemplateParameter.ReliabilityB, session_.TemplateParameter.ReliabilityC,
        session_.TemplateParameter.IntervalUnits,
        !session_.TemplateParameter.IntervalUnits.trimmed().isEmpty(),
        reliabilityModelFromName(session_.TemplateParameter.ReliabilityModel) ==
                ReliabilityModelKind::None
            ? 0
            : int(reliabilityModelFromName(session_.TemplateParameter.ReliabilityModel)));
    if (!missing && session_.TemplateParameter.CalInterval > 0.0)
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
    if (!session_.TemplateParameter.ReliabilityModel.isEmpty()) {
        session_.TemplateParameter.ReliabilityModelIndex = qint16(cbo_RModels->currentIndex() + 1);
        session_.TemplateParameter.ReliabilityModel = cbo_RModels->currentText();
    } else {
        session_.TemplateParameter.ReliabilityModelIndex = 0;
        session_.TemplateParameter.ReliabilityModel.clear();
    }
    const bool subject = session_.ReliabilityModelForSubject;
    ParameterRecord& target =
        subject ? analysis_.records.SUParameter : analysis_.records.MTEParameter;
    session_.CurrentParameterKind = subject ? QStringLiteral("SU") : QStringLiteral("MTE");

    PctInToleranceInputs in;
    in.reliabilityPoint = target.ReliabilityPoint;
    in.biasCalcTime = target.BiasCalcTime;
    in.biasDataMode = session_.TemplateParameter.BiasDataMode;
    in.confidenceLevel = target.ConfidenceLevel;
    in.heldPct = target.PctInTolerance;
    in.heldFormat = target.PctInToleranceFormat;
    in.eopBoxDecimals = ControlDecimalPlaces(EOPBox->text());
    in.aopBoxDecimals = ControlDecimalPlaces(AOPBox->text());
    in.currentFormat = session_.TemplateParameter.PctInToleranceFormat;
    in.eopFormat = session_.TemplateParameter.EOPFormat;
    in.bop = session_.TemplateParameter.BOP;
    in.aop = session_.TemplateParameter.AOP;
    in.eop = session_.TemplateParameter.EOP;
    in.a = session_.TemplateParameter.ReliabilityA;
    in.b = session_.TemplateParameter.ReliabilityB;
    in.c = session_.TemplateParameter.ReliabilityC;
    const PctInTolerance pct = pctInToleranceForCommit(session_, in);
    if (pct.refusal) {
        ShowRefusal(*pct.refusal);
        session_.ErrorFlag = true;
    }
    session_.TemplateParameter.PctInTolerance = pct.value;
    session_.TemplateParameter.PctInToleranceFormat = pct.format;

    target.ReliabilityModel = session_.TemplateParameter.ReliabilityModel;
    target.ReliabilityModelIndex = session_.TemplateParameter.ReliabilityModelIndex;
    target.CalInterval = session_.TemplateParameter.CalInterval;
    target.IntervalUnits = session_.TemplateParameter.IntervalUnits;
    target.PctInTolerance = session_.TemplateParameter.PctInTolerance;
    target.PctInToleranceFormat = session_.TemplateParameter.PctInToleranceFormat;
    target.BOP = session_.TemplateParameter.BOP;
    target.BOPFormat = session_.TemplateParameter.BOPFormat;
    target.EOP = session_.TemplateParameter.EOP;
    target.EOPFormat = session_.TemplateParameter.EOPFormat;
    target.AOP = session_.TemplateParameter.AOP;
    target.AOPFormat = session_.TemplateParameter.AOPFormat;
    target.ReliabilityA = session_.TemplateParameter.ReliabilityA;
    target.ReliabilityB = session_.TemplateParameter.ReliabilityB;
    target.ReliabilityC = session_.TemplateParameter.ReliabilityC;
    target.CalIntervalFormat = FormatLike(CalibrationIntervalBox->text());

    const auto modelChanged = [](const SavedParameter& s, const ParameterRecord& p) {
        return s.loaded && p.ReliabilityModelIndex != s.kept.ReliabilityModelIndex;
    };
    if (modelChanged(saved_[0], analysis_.records.SUParameter) ||
        modelChanged(saved_[1], analysis_.records.MTEParameter))
        session_.AnalysisChanged = true;

    committed_ = committedModel(subject, target);

    if (subject)
        LoadSUParameter(analysis_, session_);
    else
        LoadMTEParameter(analysis_, session_);
}

void ReliabilityModelCoefficients::cmd_OK() {
    session_.ErrorFlag = false;
    if (refuseIncompleteModel())
        return;
    CommitReliabilityModel();
    DetectReliabilityChanges();
    if (changed_)
        session_.AnalysisChanged = true;
    if (session_.CurrentScreen == Screen::SUParameterOffset ||
        session_.CurrentScreen == Screen::MTEParameterOffset)
        session_.CurrentScreen = session_.CallerScreen;
    session_.ErrorFlag = false;
    commonEnd(QDialog::Accepted);
}

void ReliabilityModelCoefficients::cmd_Cancel() {
    session_.ErrorFlag = false;
    RestoreReliabilityOnCancel();
    session_.ErrorFlag = true;
    commonEnd(QDialog::Rejected);
}

void ReliabilityModelCoefficients::RestoreReliabilityOnCancel() {
    session_.TemplateParameter.ReliabilityModelIndex = qint16(indexAtLoad_);
    session_.AnalysisChanged = analysisChangedAtLoad_;
    const bool subject = session_.ReliabilityModelForSubject;
    const SavedParameter& s = saved_[subject ? 0 : 1];
    if (!s.loaded)
        return;
    ParameterRecord& p = subject ? analysis_.records.SUParameter : analysis_.records.MTEParameter;
    using P = ParameterRecord;
    static constexpr auto edited = std::make_tuple(
        &P::ReliabilityModelIndex, &P::CalInterval, &P::IntervalUnits, &P::PctInToleranceFormat,
        &P::EOP, &P::BOP, &P::AOP, &P::EOPFormat, &P::BOPFormat, &P::AOPFormat, &P::ReliabilityA,
        &P::ReliabilityB, &P::ReliabilityC);
    std::apply([&](auto... field) { ((p.*field = s.kept.*field), ...); }, edited);
}

ReliabilityModelResult ReliabilityModelCoefficients::committedModel(bool subject,
                                                                    const ParameterRecord& p) {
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
            receiver(committed_);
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
    const bool leavingSubject = session_.ReliabilityModelForSubject;
    if ((index == 0) == leavingSubject &&
        (session_.ReliabilityModelForSubject || session_.ReliabilityModelForMeasuring))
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
    session_.ReliabilityModelForMeasuring = measuring;
    session_.ReliabilityModelForSubject = !measuring;
    session_.CurrentParameterKind = measuring ? QStringLiteral("MTE") : QStringLiteral("SU");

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
    session_.TemplateParameter.CalInterval = 0.0;
    CalibrationIntervalBox->clear();
}

void ReliabilityModelCoefficients::mnu_Browse_Click() {
    const ParameterRecord& transfer = session_.TransferParameter;
    const QString name = transfer.ParameterName, q1 = transfer.Qualifier1, q2 = transfer.Qualifier2,
                  model = transfer.ReliabilityModel;
    // The bias worksheet's screen name in CallerScreen is needed again by OK.
    const QString caller = session_.CallerScreen;
    session_.CallerScreen = session_.CurrentScreen;
    session_.CurrentScreen = Screen::ReliabilityModelWorksheet;
    ShowInstrumentDataBase(analysis_, session_, settings_, this);
    session_.CurrentScreen = session_.CallerScreen;
    session_.CallerScreen = caller;
    if (name != session_.TransferParameter.ParameterName ||
        q1 != session_.TransferParameter.Qualifier1 ||
        q2 != session_.TransferParameter.Qualifier2 ||
        model != session_.TransferParameter.ReliabilityModel) {
        LoadReliabilityModel();
        session_.ErrorFlag = false;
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
    session_.ReportKind = QStringLiteral("Reliability");
    if (index == 0 || index == 1) {
        ReliabilityReportData data;
        data.subject = session_.ReliabilityModelForSubject;
        setReliabilityItemTexts(session_, data);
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
        const bool written =
            BuildReportDocument(analysis_, session_, settings_, document,
                                [this, &data](Analysis& a, Session& s, ReportDocument& d) {
                                    return PrintReliabilityReport(a, s, settings_, d, data);
                                });
        if (!written)
            return;
        ui().processEvents();
        if (index == 0)
            printReport(document, this, windowTitle());
        else
            previewReport(analysis_, session_, settings_, document, this, windowTitle());
        ui().processEvents();
        return;
    }
    if (index == 3 || index == 4)
        showOptionsTab(session_, settings_, index == 3 ? 2 : 4);
}

void ReliabilityModelCoefficients::mnu_RunExternal_Click(int index) {
    switch (index) {
        case 0:
            ShowRunExternal({analysis_, session_, settings_});
            break;
        case 1:
        case 2:
            ShowReliabilityProgram({analysis_, session_, settings_}, index, this);
            break;
        case 4:
            showOptionsTab(session_, settings_, 1);
            break;
        default:
            break;
    }
}

void ShowReliabilityModelWorksheet(const StateGroups& groups, QWidget* opener, bool subject,
                                   ResultReceiver<ReliabilityModelResult> receiver,
                                   CancelReceiver cancelled) {
    Session& session = groups.session;
    session.CurrentParameterKind = subject ? QStringLiteral("SU") : QStringLiteral("MTE");
    session.ReliabilityModelForSubject = subject;
    session.ReliabilityModelForMeasuring = !subject;
    ReliabilityModelCoefficients worksheet(groups, opener ? opener->window() : nullptr);
    worksheet.setResultReceiver(std::move(receiver));
    worksheet.setCancelReceiver(std::move(cancelled));
    worksheet.exec();
}
