// The error-source worksheet: loading, showing the source, the computations
// and closing.
#include "worksheets/errorsource/UserSpreadSheet.h"
#include "worksheets/errorsource/FlagScope.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "data/ui/UnitsSelection.h"
#include "core/NotesText.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EntryHelpers.h"
#include "ui/WindowHelpers.h"
#include "worksheets/errorsource/TypeBEntry.h"

namespace {

const QString kCaption = QStringLiteral("Error Source Uncertainty Worksheet");
const QString kNotComputed = QStringLiteral("  (not computed)");

QString formatted(double value, const QString& format) {
    return formatNumber(value, format);
}

// A shown uncertainty: two significant digits at least, whatever the sample's decimals.
QString uncertaintyText(double value, const QString& format) {
    return formatNumber(value, UncertaintyFormat(value, format));
}

// A stored value in its format, or nothing for 0.
QString nonZero(double value, const QString& format) {
    return value == 0.0 ? QString() : formatted(value, format);
}

}  // namespace

void OpenErrorSourceWorksheet(const StateGroups& groups, const ErrorSourceOpening& o) {
    Analysis& analysis = groups.analysis;
    Session& session = groups.session;
    session.CallerScreen = session.CurrentScreen;
    if (o.screen == Screen::UserErrorWorksheet) {
        analysis.CurrentRootVariable = o.rootVariable;
        const int need = std::max(o.lastFilledRow, o.rootVariable);
        if (analysis.RootStdUncertainty.size() <= need || analysis.RootVariableNames.size() <= need)
            ResizeErrorSourceTables(analysis, session, need);
        if (!o.variableName.isEmpty() && o.rootVariable >= 0 &&
            o.rootVariable < analysis.RootVariableNames.size())
            analysis.RootVariableNames[o.rootVariable] = o.variableName;
    } else {
        session.ErrorFlag = false;
        session.UserSpreadsheetExit = false;
        session.CurrentModule = o.module;
        session.CurrentModuleRow = static_cast<qint16>(o.moduleRow);
    }
    session.CurrentScreen = o.screen;
    ui().setHourglass(true);
    UserSpreadSheet worksheet(groups, o.receiver, o.receiver ? o.receiver->window() : nullptr);
    worksheet.setReceivers(o.onResult, o.onCancelled);
    worksheet.setOpenerGrid(o.grid);
    ui().setHourglass(false);
    if (!worksheet.loaded()) {
        session.CurrentScreen = session.CallerScreen;
        return;
    }
    worksheet.exec();
}

UserSpreadSheet::UserSpreadSheet(const StateGroups& groups, QWidget* opener, QWidget* parent)
    : QDialog(parent),
      analysis_(groups.analysis),
      session_(groups.session),
      settings_(groups.settings),
      opener_(opener) {
    setModal(true);
    buildLayout();
    sample_ = new SampleColumn(ss, 1, this);
    connectHandlers();
    connect(tab_Controls, &QTabWidget::currentChanged, this, [this] { tab_Controls_Change(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Popups and other windows leave the grid's state alone.
        if (!now || now->window() != this)
            return;
        ss_FocusChanged(now == ss || ss->isAncestorOf(now));
    });
    Form_Load();
}

UserSpreadSheet::~UserSpreadSheet() {
    // Focus moves while the children go: the grid's handler is not run then.
    disconnect(qApp, nullptr, this, nullptr);
}

void UserSpreadSheet::Form_Load() {
    if (session_.LargeFontsFlag)
        ArrangeControls();
    for (int i : {6, 7, 8})
        mnu_Edit[i]->setVisible(false);
    BuildToolbar();
    Loading = true;
    moduleContext_ = session_.CurrentScreen != Screen::UserErrorWorksheet;
    std::optional<ErrorSourceData> loaded;
    if (moduleContext_) {
        cbo_SysModule->clear();
        for (int m = 1; m <= analysis_.ModuleCount && m < 14; ++m)
            cbo_SysModule->addItem(analysis_.SystemModuleTable.ModuleName[m]);
        SourceModule = session_.CurrentModule;
        SourceRow = session_.CurrentModuleRow;
        loaded = LoadModuleErrorSource(analysis_, session_, SourceModule, SourceRow);
        session_.UserSpreadsheetLoaded = true;
        if (cbo_SysModule->count() > 0)
            cbo_SysModule->setCurrentIndex(session_.CurrentModule > 0 ? session_.CurrentModule - 1
                                                                      : 0);
    } else {
        SourceRow = analysis_.CurrentRootVariable;
        pnl_SysModule->hide();
        loaded = LoadUserErrorSource(analysis_, session_, SourceRow);
        session_.UserFormsOpen[1] = -1;
    }
    if (!loaded) {
        MsgBox(QStringLiteral("The error source could not be found in the analysis."),
               MsgButtons::OK, MsgIcon::Exclamation, kCaption);
        Loading = false;
        return;
    }
    d = *loaded;
    showImportedSummary();
    FillErrorSourceList();
    ShowErrorSource();
    if (d.UseImported)
        tab_Controls->setCurrentIndex(3);
    else if (pnl_Type->text() == QStringLiteral("B"))
        tab_Controls->setCurrentIndex(1);
    else
        tab_Controls->setCurrentIndex(0);
    ComputeErrorLimit();
    ComputeStandardUncertainty();
    SetWindowStyle(txt_DegFreedom);
    SetWindowStyle(SampleSizeBox);
    session_.UserEdited = false;
    // A source that uses imported results shows them, as its OK stores them.
    if (d.UseImported && ControlNumber(pnl_Import[4]->text()) > 0.0)
        ApplyImportedResults();
    loaded_ = true;
    tab_Controls_Change();
    // The design width, scaled as the controls were on large-font displays.
    const double scaleX = session_.LargeFontsFlag ? std::min(session_.ScreenScaleX, 1.2) : 1.0;
    resize(static_cast<int>(1000 * std::max(scaleX, 1.0)), height());
    StackPanels();
    LoadSnapshot = currentValues();
}

void UserSpreadSheet::showImportedSummary() {
    // Items 1 to 16 and the panels that show them.
    static const int panels[17] = {-1, 9, 18, 13, 14, 15, 11, 5, 16, 0, 1, 17, 4, 3, 6, 2, 7};
    for (int k = 1; k <= 16; ++k)
        pnl_Import[panels[k]]->setText(d.ImportedSummary[k]);
    txt_AnalysisFile->setText(d.ImportedSummary[17]);
    const bool hasFile = !d.ImportedSummary[17].trimmed().isEmpty();
    chk_UseImported->setEnabled(hasFile);
    chk_ClearImported->setEnabled(hasFile);
    {
        FlagScope quiet(SuppressEvents);
        chk_UseImported->setChecked(d.UseImported);
    }
    for (int k : {1, 2}) {
        ReferenceNameBox[k]->setVisible(!d.UseImported);
        ReferenceValueBox[k]->setVisible(!d.UseImported);
    }
}

void UserSpreadSheet::setBox(QLineEdit* box, const QString& text) {
    box->setText(text);
}

bool UserSpreadSheet::gridHasValues() const {
    sample_->refresh();
    return sample_->lastFilledRow() > 0;
}

QStringList UserSpreadSheet::sampleCells() const {
    QStringList cells;
    const int last = LastFilledRow(ss, 1);
    for (int r = 1; r <= last; ++r)
        cells << ss->cellText(r, 1);
    return cells;
}

void UserSpreadSheet::ShowErrorSource() {
    Loading = true;
    const QString name = d.VariableName.trimmed();
    showCaption();
    showNotesCaption();

    ui().setHourglass(true);
    QString nominalUnits = d.NominalUnits;
    QString offsetUnits = d.OffsetUnits;
    {
        UnitsFillScope scope;
        FillMeasurementAreaList(session_, settings_, ListHolder(MeasAreaBox));
        QString area = d.MeasurementArea;
        SelectComboText(session_, MeasAreaBox, area);
        AreaListPosition = MeasAreaBox->currentIndex();
        session_.UserEdited = false;

        setBox(ParameterNameBox,
               d.ParameterName.trimmed().isEmpty() ? name : d.ParameterName.trimmed());
        for (int k = 0; k < 4; ++k) {
            setBox(ReferenceNameBox[k], d.ReferenceNames[k]);
            setBox(ReferenceValueBox[k],
                   WithUnits(formatted(d.ReferenceValues[k], d.ReferenceFormats[k]), nominalUnits));
        }
        if (!d.ReferenceNames[3].isEmpty())
            pnl_ReferenceName[3]->setText(d.ReferenceNames[3]);

        QString units = nominalUnits;
        QString areaText = d.MeasurementArea;
        FillUnitsCombo(settings_, ListHolder(NominalUnitsBox), areaText, units);
        NominalUnitsListPosition = NominalUnitsBox->currentIndex();
        units = offsetUnits;
        areaText = d.MeasurementArea;
        FillUnitsCombo(settings_, ListHolder(OffsetUnitsBox), areaText, units);
        OffsetUnitsListPosition = OffsetUnitsBox->currentIndex();
        if (NominalUnitsBox->currentText() == kPpm)
            OffsetUnitsBox->setEnabled(false);
    }
    d.NominalUnits = nominalUnits;
    d.OffsetUnits = offsetUnits;

    NominalValue = ControlNumber(ReferenceValueBox[0]->text());
    int nominalIndex = NominalUnitsBox->currentIndex();
    int offsetIndex = OffsetUnitsBox->currentIndex();
    CheckRelativeUnits(session_, settings_, NominalUnitsBox->currentText(),
                       OffsetUnitsBox->currentText(), nominalIndex, offsetIndex, NominalValue,
                       d.MeasurementArea, d.UnitFactor);
    ComputeUnitsDecimalShift();

    {
        FlagScope quiet(SuppressEvents);
        if (d.SpecCombination == 0 || d.SpecCombination == 1)
            opt_SpecCombo[d.SpecCombination]->setChecked(true);
    }
    setBox(FixedBox, nonZero(d.FixedLimit, d.FixedLimitFormat));
    const std::array<QLineEdit*, 4> pct{PctNominalBox, PctRef1Box, PctRef2Box, txt_PctSampleMean};
    for (int k = 0; k < 4; ++k)
        setBox(pct[k], nonZero(d.PercentValues[k], d.PercentFormats[k]));
    session_.UserEdited = false;
    {
        FlagScope quiet(SuppressEvents);
        setBox(ConfidenceLevelBox, nonZero(d.ConfidenceLevel, d.ConfidenceLevelFormat));
        for (int k = 0; k < 4; ++k)
            percentOptions[k][d.PercentUnits[k] == kPpm ? 1 : 0]->setChecked(true);
    }
    ComputeErrorLimit();

    const QString dofText =
        TypeBDegreesOfFreedomText(d.TypeBSampleSize, ErrorLimit, d.ConfidenceLevel);
    if (!isInfiniteStoredDegreesOfFreedom(d.TypeBSampleSize))
        d.TypeBSampleSizeFormat.clear();
    setBox(txt_DegFreedom, dofText);

    const QString wanted = d.DistributionName.trimmed();
    fillDistributionList();
    if (!wanted.isEmpty())
        d.DistributionName = wanted;
    if (d.DistributionName.trimmed().isEmpty())
        d.DistributionName = bestDistribution();
    else if (!selectDistribution(d.DistributionName))
        d.DistributionName = distribution::kNormal;

    {
        FlagScope quiet(SuppressEvents);
        if (d.CoverageFactorEntered) {
            setBox(txt_CoverageFactor, formatted(d.CoverageFactor, d.CoverageFactorFormat));
            CoverageFactorTyped = true;
            ComputeConfidenceLevel();
        } else {
            setBox(ConfidenceLevelBox, formatted(d.ConfidenceLevel, d.ConfidenceLevelFormat));
            CoverageFactorTyped = false;
            ComputeCoverageFactor();
        }
    }
    ComputeStandardUncertainty();

    ss->setHorizontalHeaderLabels(
        {d.MeasurementOption != 0 ? QStringLiteral("Deviation") : QStringLiteral("Measurement")});
    SampleUnitsLabel = d.OffsetUnits;
    {
        FlagScope quiet(SuppressEvents);
        MeasOption[d.MeasurementOption != 0 ? 1 : 0]->setChecked(true);
        chk_UseMeanValue->setChecked(d.UseMeanValue);
    }
    // The grid holds the whole sample and room to add to it.
    if (ss->MaxRows() < d.SampleSize + 100)
        ss->setMaxRows(d.SampleSize + 100);
    ss->ClearRange(1, 1, 1, ss->MaxRows(), true);
    if (!d.NoSampleData) {
        for (int i = 0; i < d.SampleSize && i < d.SampleValues.size(); ++i) {
            const int places = d.SampleDecimalPlaces.value(i, 3);
            QString text;
            if (d.MeasurementOption == 1)
                text = formatted((d.SampleValues[i] - d.ReferenceValues[0]) * d.UnitFactor,
                                 DecimalFormat(places - d.UnitsDecimalShift));
            else
                text = formatted(d.SampleValues[i], DecimalFormat(places));
            ss->setCellText(i + 1, 1, text);
        }
    }
    setBox(SampleConfidenceBox, formatted(d.SampleConfidence, d.SampleConfidenceFormat));
    SampleUnitsLabel = OffsetUnitsBox->currentText();
    if (!gridHasValues())
        showSampleResultsFromStore();
    else
        ComputeSampleStatistics();

    if (d.MeanCorrection != 0.0) {
        setBox(CorrectionFactorBox,
               WithUnits(formatted(d.MeanCorrection, d.MeanCorrectionFormat), d.NominalUnits));
        ReferenceNameBox[3]->setText(QStringLiteral("Corrected Sample Mean"));
        pnl_ReferenceName[3]->setText(QStringLiteral("Corrected Sample Mean"));
    } else {
        setBox(CorrectionFactorBox, WithUnits(QStringLiteral("0"), d.NominalUnits));
        ReferenceNameBox[3]->setText(QStringLiteral("Sample Mean"));
        pnl_ReferenceName[3]->setText(QStringLiteral("Sample Mean"));
    }
    // The sample-mean reference of a stored mean, as an activation shows it:
    // the stored mean plus the correction.
    if (!gridHasValues()) {
        FlagScope quiet(SuppressEvents);
        const int places = std::max<int>(ControlDecimalPlaces(MeanValueBox->text()),
                                         ControlDecimalPlaces(CorrectionFactorBox->text()));
        const double c = ControlNumber(CorrectionFactorBox->text());
        d.ReferenceValues[3] = c + d.SampleMean;
        setBox(ReferenceValueBox[3],
               WithUnits(formatted(d.ReferenceValues[3], DecimalFormat(places)),
                         NominalUnitsBox->currentText()));
    }
    lbl_LimitUnits->setText(OffsetUnitsBox->currentText());
    Loading = false;
    ui().setHourglass(false);
}

void UserSpreadSheet::showSampleResultsFromStore() {
    FlagScope quiet(SuppressEvents);
    setBox(MeanValueBox, WithUnits(plainNumberText(d.SampleMean), NominalUnitsBox->currentText()));
    setBox(MeanOffsetBox, WithUnits(QStringLiteral("0"), OffsetUnitsBox->currentText()));
    setBox(SampleSizeBox, QString::number(d.SampleSize));
    const QString f = DecimalFormat(DecimalPlacesOf(d.StdDeviationFormat) - d.UnitsDecimalShift);
    const double factor = d.UnitFactor == 0.0 ? 1.0 : d.UnitFactor;
    const double u = d.StdDeviation * factor;
    const double e = d.SampleExpandedUncertainty * factor;
    QString tFormat = d.TStatisticFormat;
    setBox(tStatisticBox, formatted(d.TStatistic, tFormat));
    if (u != 0.0) {
        setBox(StdDeviationBox, WithUnits(formatted(u, f), SampleUnitsLabel));
        showExpandedUncertainty(WithUnits(formatted(e, f), SampleUnitsLabel));
        setBox(txt_SampledMeanSigma,
               WithUnits(d.SampleSize != 0 ? formatted(u / std::sqrt(double(d.SampleSize)), f)
                                           : QStringLiteral("0"),
                         SampleUnitsLabel));
    } else {
        for (QLineEdit* b : {StdDeviationBox, ExpandedUncertaintyBox, txt_SampledMeanSigma})
            setBox(b, WithUnits(QStringLiteral("0"), SampleUnitsLabel));
    }
    // The sample-mean reference follows the stored mean and correction.
    const double c = d.MeanCorrection;
    d.ReferenceValues[3] = c + d.SampleMean;
    ComputeStandardUncertainty();
}

// ---- computations ----

void UserSpreadSheet::ComputeUnitsDecimalShift() {
    d.UnitsDecimalShift = static_cast<qint16>(::UnitsDecimalShift(
        NominalUnitsBox->currentText(), OffsetUnitsBox->currentText(), d.MeasurementArea,
        unitRatioAt(NominalUnitsBox, NominalUnitsBox->currentIndex()),
        unitRatioAt(OffsetUnitsBox, OffsetUnitsBox->currentIndex())));
}

std::array<LimitTerm, 4> UserSpreadSheet::limitTerms() const {
    return {
        LimitTerm{PctNominalBox->text(), ReferenceValueBox[0]->text(), d.PercentUnits[0] == kPpm},
        LimitTerm{PctRef1Box->text(), ReferenceValueBox[1]->text(),
                  percentOptions[1][1]->isChecked()},
        LimitTerm{PctRef2Box->text(), ReferenceValueBox[2]->text(),
                  percentOptions[2][1]->isChecked()},
        LimitTerm{txt_PctSampleMean->text(), ReferenceValueBox[3]->text(),
                  percentOptions[3][1]->isChecked()}};
}

void UserSpreadSheet::ComputeErrorLimit() {
    const ErrorLimitResult r =
        ::ComputeErrorLimit(FixedBox->text(), limitTerms(), d.UnitFactor, d.UnitsDecimalShift,
                            d.SpecCombination, ErrorLimitNominal);
    if (d.UnitFactor == 0.0)
        d.UnitFactor = 1.0;
    if (!r.computed) {
        ErrorLimitNominal = 0.0;
        ErrorLimit = 0.0;
        ErrorLimitBox->setText(kNotComputed);
    } else {
        ErrorLimitNominal = r.nominal;
        ErrorLimit = r.limit;
        ErrorLimitFormat = r.format;
        ErrorLimitBox->setText(QStringLiteral("  ") + formatted(ErrorLimit, ErrorLimitFormat) +
                               QLatin1Char(' ') + OffsetUnitsBox->currentText());
    }
    for (QLabel* sign : specComboSymbols_) {
        if (!sign)
            continue;
        if (d.SpecCombination == 0 || d.SpecCombination == 2)
            sign->setText(QStringLiteral("+"));
        else if (d.SpecCombination == 1)
            sign->setText(QStringLiteral("\u00B1"));
        sign->setEnabled(d.SpecCombination != 2);
    }
}

double UserSpreadSheet::typeBDegreesOfFreedom() const {
    return isInfiniteStoredDegreesOfFreedom(d.TypeBSampleSize) ? 0.0 : d.TypeBSampleSize - 1.0;
}

double UserSpreadSheet::ComputeCoverageFactor() {
    if (d.CoverageFactorEntered)
        return 0.0;
    if (d.DistributionName.trimmed().isEmpty())
        d.DistributionName = bestDistribution();
    else if (cbo_Distribution->currentIndex() >= 0)
        d.DistributionName = cbo_Distribution->currentText();
    const double c = ControlNumber(ConfidenceLevelBox->text());
    QString name = d.DistributionName;
    double k = 0.0;
    if (c > 0.0 && c <= 100.0) {
        const DistributionValue factor =
            CoverageFactorForDistribution(session_, c / 100.0, typeBDegreesOfFreedom(), name);
        if (factor.refusal)
            ShowRefusal(*factor.refusal);
        name = factor.name;
        k = factor.value;
    }
    session_.ErrorFlag = false;
    if (!std::isfinite(k))
        k = 0.0;
    d.DistributionName = name;
    FlagScope quiet(SuppressEvents);
    if (k > 0.0) {
        const int n = ControlDecimalPlaces(ConfidenceLevelBox->text());
        const double shown = ControlNumber(txt_CoverageFactor->text());
        const double v = shown > 0.0 ? shown : k;
        d.CoverageFactor = k;
        d.CoverageFactorFormat =
            DecimalFormat(MatchingDecimalsVariant(v, c, static_cast<std::int16_t>(n)));
        setBox(txt_CoverageFactor, formatted(k, d.CoverageFactorFormat));
    } else {
        d.CoverageFactor = 0.0;
        const bool edited = session_.UserEdited;
        session_.UserEdited = false;
        setBox(txt_CoverageFactor, QString());
        session_.UserEdited = edited;
    }
    return k;
}

void UserSpreadSheet::ComputeConfidenceLevel() {
    const double k = ControlNumber(txt_CoverageFactor->text());
    if (d.DistributionName.trimmed().isEmpty()) {
        if (!Loading)
            MsgBox(QStringLiteral("Please select a Type B error distribution."), MsgButtons::OK,
                   MsgIcon::Exclamation, QStringLiteral("Distribution"));
        return;
    }
    const double dof = TypeBDegreesOfFreedomShownInfinite(txt_DegFreedom->text())
                           ? 0.0
                           : ControlNumber(txt_DegFreedom->text());
    const DerivedValue p = TypeBConfidenceFromCoverage(
        k, ControlDecimalPlaces(txt_CoverageFactor->text()), d.DistributionName, dof,
        ControlNumber(ConfidenceLevelBox->text()));
    FlagScope quiet(SuppressEvents);
    if (p.value > 0.0) {
        d.ConfidenceLevel = p.value;
        d.ConfidenceLevelFormat = p.format;
        setBox(ConfidenceLevelBox, formatted(p.value, p.format));
    } else if (d.DistributionName != distribution::kUniform) {
        setBox(ConfidenceLevelBox, QString());
    }
}

void UserSpreadSheet::ComputeStandardUncertainty() {
    computeOwnStandardUncertainty();
    // While the import is used it is the source's result, whatever the own
    // entries give.
    if (d.UseImported && ControlNumber(pnl_Import[4]->text()) > 0.0)
        showImportedResult();
}

void UserSpreadSheet::computeOwnStandardUncertainty() {
    double k = 0.0;
    if (d.CoverageFactorEntered) {
        k = ControlNumber(txt_CoverageFactor->text());
        ComputeConfidenceLevel();
    } else {
        k = ComputeCoverageFactor();
    }
    UncertaintyInput in;
    in.errorLimit = ErrorLimit;
    in.coverageFactor = k;
    in.stdDeviation = d.StdDeviation;
    in.sampleSize = d.SampleSize;
    in.useMeanValue = d.UseMeanValue;
    in.unitFactor = d.UnitFactor;
    in.typeBSampleSize = d.TypeBSampleSize;
    in.limitDecimals = ControlDecimalPlaces(ErrorLimitBox->text());
    in.stdDeviationDecimals = ControlDecimalPlaces(StdDeviationBox->text());
    in.resultDecimals = d.ResultDecimals;
    const UncertaintyResult r = CombineUncertainty(in);
    const QString units = OffsetUnitsBox->currentText();
    if (!r.computed) {
        StandardUncertainty = 0.0;
        DegreesOfFreedom = 0.0;
        uB_ = 0.0;
        UncertaintyBox->setText(kNotComputed);
        DegreesFreedomBox->clear();
        pnl_Type->clear();
        BiasUncertaintyBox->clear();
        return;
    }
    StandardUncertainty = r.u;
    StandardUncertaintyFormat = r.uFormat;
    DegreesOfFreedom = r.degreesOfFreedom;
    uB_ = r.uB;
    pnl_Type->setText(r.type);
    DegreesFreedomBox->setText(DegreesOfFreedomCaption(r.degreesOfFreedom, r.u));
    BiasUncertaintyBox->setText(WithUnits(formatted(r.uB, r.uBFormat), units));
    UncertaintyBox->setText(QStringLiteral("  ") + formatted(r.u, r.uFormat) + QLatin1Char(' ') +
                            units);
}

const SampleStatistics& UserSpreadSheet::gridStatistics() {
    sample_->refresh();
    // Blank rows close up first.
    const int last = sample_->lastFilledRow();
    if (sample_->filledRows() != last) {
        QStringList cells;
        for (int r = 1; r <= last; ++r) {
            if (!sample_->text(r).trimmed().isEmpty())
                cells << sample_->text(r);
        }
        ss->ClearRange(1, 1, 1, ss->MaxRows(), true);
        for (int r = 0; r < cells.size(); ++r)
            ss->setCellText(r + 1, 1, cells[r]);
        sample_->refresh();
    }
    const StatisticsInputs in{
        sample_->version(), d.MeasurementOption,
        NominalValue,       ControlDecimalPlaces(ReferenceValueBox[0]->text()),
        d.UnitFactor,       d.UnitsDecimalShift};
    if (statisticsInputs_ == in)
        return statistics_;
    const std::optional<std::vector<SampleColumn::Change>> changes = sample_->takeChanges();
    StatisticsInputs sameVersion = in;
    if (statisticsInputs_)
        sameVersion.version = statisticsInputs_->version;
    // A cell typed changes its own entry and the sums; anything else (another
    // nominal value or unit, rows closed up, a paste) is taken afresh.
    if (!(changes && statisticsInputs_ == sameVersion && updateGridStatistics(in, *changes)))
        recomputeGridStatistics(in);
    statisticsInputs_ = in;
    return statistics_;
}

void UserSpreadSheet::recomputeGridStatistics(const StatisticsInputs& in) {
    statistics_ =
        ::ComputeSampleStatistics(sample_->cells(), in.measurementOption, in.nominalValue,
                                  in.nominalDecimals, in.unitFactor, in.unitsDecimalShift);
    statisticsFormats_.clear();
    statisticsFormats_.reserve(statistics_.decimals.size());
    statisticsSums_.clear();
    statisticsDecimals_.clear();
    for (qsizetype i = 0; i < statistics_.values.size(); ++i) {
        statisticsFormats_ << DecimalFormat(statistics_.decimals[i]);
        statisticsSums_.add(statistics_.deviations[i]);
        ++statisticsDecimals_[statistics_.decimals[i]];
    }
    statisticsFollowRows_ = sample_->numberRows() == sample_->lastFilledRow() &&
                            statistics_.values.size() == sample_->lastFilledRow();
}

bool UserSpreadSheet::updateGridStatistics(const StatisticsInputs& in,
                                           const std::vector<SampleColumn::Change>& changes) {
    if (!statisticsFollowRows_)
        return false;
    SampleStatistics& s = statistics_;
    auto termOf = [&](const SampleCell& cell) {
        return SampleTermOf(cell, in.measurementOption, in.nominalValue, in.unitFactor,
                            in.unitsDecimalShift);
    };
    auto take = [&](qsizetype k) {
        statisticsSums_.remove(s.deviations[k]);
        const auto count = statisticsDecimals_.find(s.decimals[k]);
        if (count != statisticsDecimals_.end() && --count->second == 0)
            statisticsDecimals_.erase(count);
    };
    auto put = [&](qsizetype k, const SampleTerm& t) {
        // Formats of 30 decimals and more are refused with a message: such a
        // sample is taken afresh, which tells it as before.
        if (t.decimals >= 30)
            return false;
        s.values[k] = t.value;
        s.deviations[k] = t.deviation;
        s.decimals[k] = static_cast<qint16>(t.decimals);
        statisticsFormats_[k] = DecimalFormat(t.decimals);
        statisticsSums_.add(t.deviation);
        ++statisticsDecimals_[t.decimals];
        return true;
    };
    for (const SampleColumn::Change& c : changes) {
        const qsizetype k = c.row - 1;
        const qsizetype n = s.values.size();
        if (c.before.isNumber && k < n) {
            // The entry must be the one the cell held.
            const SampleTerm was = termOf(c.before);
            if (s.values[k] != was.value || s.decimals[k] != was.decimals)
                return false;
        }
        if (c.before.isNumber && c.after.isNumber && k < n) {
            take(k);
            if (!put(k, termOf(c.after)))
                return false;
        } else if (!c.before.isNumber && c.after.isNumber && k == n) {
            s.values.append(0.0);
            s.deviations.append(0.0);
            s.decimals.append(0);
            statisticsFormats_.append(QString());
            if (!put(k, termOf(c.after)))
                return false;
        } else if (c.before.isNumber && !c.after.isNumber && k == n - 1) {
            take(k);
            s.values.removeLast();
            s.deviations.removeLast();
            s.decimals.removeLast();
            statisticsFormats_.removeLast();
        } else {
            return false;
        }
    }
    if (sample_->numberRows() != sample_->lastFilledRow() ||
        s.values.size() != sample_->lastFilledRow())
        return false;
    const int most = statisticsDecimals_.empty() ? 0 : statisticsDecimals_.rbegin()->first;
    FinishSampleStatistics(s, statisticsSums_, std::max(most, 0), in.nominalValue,
                           in.nominalDecimals, in.unitFactor, in.unitsDecimalShift);
    return true;
}

void UserSpreadSheet::ComputeSampleStatistics() {
    NominalValue = ControlNumber(ReferenceValueBox[0]->text());
    d.ManualSampleResults = false;
    d.NoSampleData = false;
    d.MeanValueEntered = false;
    if (d.UnitFactor == 0.0)
        d.UnitFactor = 1.0;
    // The window's lists are handed on to d: letting go of d's first keeps
    // one cell typed from copying them all.
    d.SampleValues = {};
    d.SampleDecimalPlaces = {};
    d.SampleFormats = {};
    const SampleStatistics& s = gridStatistics();
    d.SampleValues = s.values;
    d.SampleDecimalPlaces = s.decimals;
    d.SampleFormats = statisticsFormats_;
    d.SampleSize = static_cast<qint16>(s.n);
    const QString nominalUnits = NominalUnitsBox->currentText();
    const double c = ControlNumber(CorrectionFactorBox->text());
    FlagScope quiet(SuppressEvents);
    if (s.n >= 1 && s.computed) {
        d.SampleMean = s.mean;
        d.StdDeviation = s.stdDeviation;
        StdDeviationOfMean = s.stdDeviationOfMean;
        d.StdDeviationFormat = s.stdDeviationFormat;
        SampleUnitsLabel = OffsetUnitsBox->currentText();
        setBox(MeanValueBox, WithUnits(formatted(s.mean, s.meanFormat), nominalUnits));
        const int places = std::max<int>(ControlDecimalPlaces(MeanValueBox->text()),
                                         ControlDecimalPlaces(CorrectionFactorBox->text()));
        d.ReferenceValues[3] = c + s.mean;
        setBox(ReferenceValueBox[3],
               WithUnits(formatted(c + s.mean, DecimalFormat(places)), nominalUnits));
        setBox(MeanOffsetBox,
               WithUnits(s.meanDeviation != 0.0 ? formatted(s.meanDeviation, s.errorFormat)
                                                : QStringLiteral("0"),
                         SampleUnitsLabel));
        setBox(SampleSizeBox, QString::number(s.n));
        if (s.stdDeviation * d.UnitFactor != 0.0) {
            setBox(StdDeviationBox,
                   WithUnits(uncertaintyText(s.stdDeviation * d.UnitFactor, s.errorFormat),
                             SampleUnitsLabel));
            setBox(txt_SampledMeanSigma,
                   WithUnits(uncertaintyText(s.stdDeviationOfMean * d.UnitFactor, s.errorFormat),
                             SampleUnitsLabel));
        } else {
            setBox(StdDeviationBox, WithUnits(QStringLiteral("0"), SampleUnitsLabel));
            setBox(txt_SampledMeanSigma, WithUnits(QStringLiteral("0"), SampleUnitsLabel));
        }
        ComputeTStatistic();
        d.SampleExpandedUncertainty =
            d.TStatistic * (chk_UseMeanValue->isChecked() ? s.stdDeviationOfMean : s.stdDeviation);
        showExpandedUncertainty(
            WithUnits(uncertaintyText(d.SampleExpandedUncertainty * d.UnitFactor, s.errorFormat),
                      SampleUnitsLabel));
    } else {
        d.SampleMean = NominalValue;
        d.StdDeviation = 0.0;
        StdDeviationOfMean = 0.0;
        const QString meanFormat = FormatLike(ReferenceValueBox[0]->text());
        setBox(MeanValueBox, WithUnits(formatted(d.SampleMean, meanFormat), nominalUnits));
        int places = ControlDecimalPlaces(MeanValueBox->text());
        if (c != 0.0)
            places = std::max<int>(places, ControlDecimalPlaces(CorrectionFactorBox->text()));
        d.ReferenceValues[3] = c + d.SampleMean;
        setBox(ReferenceValueBox[3],
               WithUnits(formatted(c + d.SampleMean, DecimalFormat(places)), nominalUnits));
        setBox(MeanOffsetBox, WithUnits(QStringLiteral("0"), OffsetUnitsBox->currentText()));
        setBox(SampleSizeBox, QStringLiteral("0"));
        StdDeviationBox->clear();
        ExpandedUncertaintyBox->clear();
        txt_SampledMeanSigma->clear();
    }
    ComputeErrorLimit();
    ComputeStandardUncertainty();
}

void UserSpreadSheet::showExpandedUncertainty(const QString& text) {
    // Without a confidence level there is no coverage factor and so no
    // expanded uncertainty to show, not one of 0.
    if (d.TStatistic == 0.0 && !(d.SampleConfidence > 0.0))
        ExpandedUncertaintyBox->clear();
    else
        setBox(ExpandedUncertaintyBox, text);
}

void UserSpreadSheet::ComputeTStatistic() {
    const bool slow = d.SampleSize > 250;
    if (slow)
        ui().setHourglass(true);
    const TStatisticResult r = ::ComputeTStatistic(d.SampleConfidence, d.SampleSize);
    if (slow)
        ui().setHourglass(false);
    d.TStatistic = r.t;
    if (r.rewriteBox) {
        QString format = d.TStatisticFormat;
        FormatSignificant(r.t, d.TStatisticFormat, format);
        FlagScope quiet(SuppressEvents);
        setBox(tStatisticBox, formatted(r.t, format));
    }
}

void UserSpreadSheet::ComputeSampleExpandedUncertainty() {
    double t = d.TStatistic;
    const double k = SampleCoverageFactor(t, d.SampleConfidence, d.SampleSize);
    d.TStatistic = t;
    if (k <= 0.0) {
        ComputeStandardUncertainty();
        return;
    }
    d.SampleExpandedUncertainty = k * d.StdDeviation;
    d.SampleSize = roundedToInteger(ControlNumber(SampleSizeBox->text()));
    FlagScope quiet(SuppressEvents);
    if (d.SampleSize <= 0) {
        d.SampleSize = 1;
        setBox(SampleSizeBox, QStringLiteral("1"));
    }
    const QString fmt = FormatLike(StdDeviationBox->text());
    const double factor = d.UnitFactor == 0.0 ? 1.0 : d.UnitFactor;
    setBox(ExpandedUncertaintyBox,
           WithUnits(uncertaintyText(d.SampleExpandedUncertainty * factor, fmt), SampleUnitsLabel));
    setBox(
        txt_SampledMeanSigma,
        WithUnits(uncertaintyText(d.StdDeviation * factor / std::sqrt(double(d.SampleSize)), fmt),
                  SampleUnitsLabel));
    ComputeStandardUncertainty();
}

void UserSpreadSheet::ComputeSampleStdDeviation() {
    double t = d.TStatistic;
    const double k = SampleCoverageFactor(t, d.SampleConfidence, d.SampleSize);
    d.TStatistic = t;
    if (k <= 0.0)
        return;
    d.StdDeviation = d.SampleExpandedUncertainty / k;
    const int dE = ControlDecimalPlaces(ExpandedUncertaintyBox->text());
    const QString fmt = DecimalFormat(dE);
    d.StdDeviationFormat = DecimalFormat(dE + d.UnitsDecimalShift);
    d.SampleSize = roundedToInteger(ControlNumber(SampleSizeBox->text()));
    FlagScope quiet(SuppressEvents);
    if (d.SampleSize <= 0) {
        d.SampleSize = 1;
        setBox(SampleSizeBox, QStringLiteral("1"));
    }
    const double factor = d.UnitFactor == 0.0 ? 1.0 : d.UnitFactor;
    setBox(StdDeviationBox, WithUnits(formatted(d.StdDeviation * factor, fmt), SampleUnitsLabel));
    setBox(txt_SampledMeanSigma,
           WithUnits(formatted(d.StdDeviation * factor / std::sqrt(double(d.SampleSize)), fmt),
                     SampleUnitsLabel));
    ComputeStandardUncertainty();
}

// ---- the distribution list ----

void UserSpreadSheet::fillDistributionList() {
    FlagScope quiet(SuppressEvents);
    const DistributionList list =
        DistributionListFor(ControlNumber(txt_DegFreedom->text()), d.DistributionName,
                            ControlNumber(ConfidenceLevelBox->text()));
    cbo_Distribution->clear();
    cbo_Distribution->addItems(list.items);
    cbo_Distribution->setCurrentIndex(list.selected);
    d.DistributionName = list.stored;
}

QString UserSpreadSheet::bestDistribution() {
    const QString dofText = txt_DegFreedom->text();
    const double dof = dofText.trimmed() == kInfinitySign ? 0.0 : ControlNumber(dofText);
    const QString best = BestDistribution(ControlNumber(ConfidenceLevelBox->text()), dof);
    selectDistribution(best);
    return best;
}

bool UserSpreadSheet::selectDistribution(const QString& name) {
    FlagScope quiet(SuppressEvents);
    if (ControlNumber(txt_DegFreedom->text()) > 0.0) {
        cbo_Distribution->clear();
        cbo_Distribution->addItem(distribution::kStudentsT);
        cbo_Distribution->setCurrentIndex(0);
        return name == distribution::kStudentsT;
    }
    const int at = cbo_Distribution->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    cbo_Distribution->setCurrentIndex(at);
    return at >= 0;
}

// ---- closing ----

void UserSpreadSheet::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    event->ignore();
    mnu_Exit_Click(1);
}

void UserSpreadSheet::reject() {
    if (closing_)
        QDialog::reject();
    else
        mnu_Exit_Click(1);
}
