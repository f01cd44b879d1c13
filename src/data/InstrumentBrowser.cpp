#include "data/InstrumentBrowser.h"

#include <cmath>

#include "core/MathLibrary.h"
#include "core/Statistics.h"
#include "data/ParameterLoading.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"

namespace {

constexpr std::array<SortField, 14> kItemSortFields{{
    {"Manufacturer", "&Manufacturer"},
    {"Model Number", "Model &Number"},
    {"Serial Number", "&Serial Number"},
    {"Control Number", "&Control Number"},
    {"Description", "&Description"},
    {"Class Code", "Cl&ass Code"},
    {"Class Description", "Class Desc&ription"},
    {"PID Number", "&PID Number"},
    {"Location", "&Location"},
    {"Department", "D&epartment"},
    {"User", "&User"},
    {"System Name", "S&ystem Name"},
    {"Recall Interval", "Recall &Interval"},
    {"Revision Date", "Re&vision Date"},
}};

constexpr std::array<SortField, 8> kParameterSortFields{{
    {"Parameter Name", "&Parameter Name"},
    {"Qualifier 1", "Qualifier &1"},
    {"Qualifier 2", "Qualifier &2"},
    {"Measurement Area", "&Measurement Area"},
    {"Nominal Value", "&Nominal Value"},
    {"Cal /Test Interval", "&Cal/Test Interval"},
    {"Reliability Model", "&Reliability Model"},
    {"Revision Date", "Revision &Date"},
}};

const QString kCrLf = QStringLiteral("\r\n");

// A field of the current row as text: a number in its plain form, Null as "".
QString cellText(const RecordSet& set, const char* field) {
    const QVariant v = set.value(set.currentRow(), QLatin1String(field));
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::Double)
        return plainNumberText(v.toDouble());
    return v.toString();
}

// A Yes/No field: Null and "NO" are false, "YES" true, a number its truth.
bool yesNo(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok && d != 0.0;
    }
    return v.toDouble() != 0.0;
}

bool hasCurrentRow(const RecordSet& set) {
    return set.recordCount() > 0 && set.currentRow() >= 0;
}

}  // namespace

BrowserCallerRules browserRulesFor(const QString& screen) {
    if (screen == Screen::SUParameterTemplate || screen == Screen::MTEParameterTemplate ||
        screen == Screen::ToleranceOffsetWorksheet)
        return {true, true, true};
    if (screen == Screen::MainScreen || screen == Screen::SystemList ||
        screen == Screen::UserErrorWorksheet || screen == Screen::SystemModules)
        return {false, true, true};
    if (screen == Screen::AncillaryOffsetWorksheet)
        return {false, false, false};
    return {false, false, true};
}

const std::array<SortField, 14>& itemSortFields() {
    return kItemSortFields;
}

const std::array<SortField, 8>& parameterSortFields() {
    return kParameterSortFields;
}

QString browserItemSortKey(const QString& key, int& checked) {
    checked = sortFieldIndex(kItemSortFields, key);
    return checked >= 0 ? key : QStringLiteral("Control Number");
}

QString browserParameterSortKey(const QString& key, int& checked) {
    checked = sortFieldIndex(kParameterSortFields, key);
    return checked >= 0 ? key : QStringLiteral("Parameter Name");
}

void ScaledFormat(double nominal, double offset, const QString& nominalFormat, QString& format) {
    if (offset == 0.0 || nominal == 0.0)
        return;
    const int d = DecimalPlacesOf(nominalFormat);
    const int c = static_cast<int>(std::floor(std::log10(std::fabs(nominal / offset)) + 0.5));
    format = c < d ? DecimalFormat(d) : DecimalFormat(c + 1);
}

void ComputeToleranceLimits(ParameterRecord& t, double unitFactor, bool measuring,
                            double subjectNominal) {
    t.ToleranceUnitFactor = unitFactor == 0.0 ? 1.0 : unitFactor;
    // A measuring parameter's percentages of scale and range count by size;
    // its reading is the subject's nominal value.
    const double scale = measuring ? std::fabs(t.FullScale) : t.FullScale;
    const double range = measuring ? std::fabs(t.UpperRangeLimit) : t.UpperRangeLimit;
    const double base = measuring ? subjectNominal : t.NominalValue;
    const double reading = std::fabs(base);
    double upper = 0.0;
    double lower = 0.0;
    SpecLimitValue(t.ToleranceUnitFactor, t.UpperFixedOffset, reading, t.UpperPctOfReading, scale,
                   t.UpperPctOfScale, range, t.UpperPctOfRange, upper);
    SpecLimitValue(t.ToleranceUnitFactor, t.LowerFixedOffset, reading, t.LowerPctOfReading, scale,
                   t.LowerPctOfScale, range, t.LowerPctOfRange, lower);
    t.UpperToleranceOffset = upper;
    t.LowerToleranceOffset = -lower;
    t.UpperLimit = base + t.UpperToleranceOffset;
    t.LowerLimit = base + t.LowerToleranceOffset;
}

void ComputeErrorLimits(ParameterRecord& t) {
    const double u = t.BiasUncertainty;
    const double c = t.ConfidenceLevel;
    double e = 0.0;
    if (t.CoverageFactor > 0.0) {
        e = u * t.CoverageFactor;
    } else if (c <= 0.0) {
        return;
    } else if (c == 100.0) {
        e = u * std::sqrt(3.0);
    } else if (t.SampleSize > 1.0) {
        double factor = 0.0;
        StudentsTQuantile(c / 100.0, t.SampleSize - 1.0, factor);
        e = u * factor;
    } else {
        e = u * InvNorm((c / 100.0 + 1.0) / 2.0);
    }
    t.UpperToleranceOffset = e;
    t.LowerToleranceOffset = -e;
    t.ErrorLimits = e;
    t.UpperLimitFormat = t.LowerLimitFormat = t.ErrorLimitsFormat = t.BiasUncertaintyFormat;
}

void LoadSelectedRecords(Session& session, const RecordSet& items, const RecordSet& parameters) {
    SelectedItemCells& row = session.SelectedItemRow;
    if (hasCurrentRow(items)) {
        row[1] = cellText(items, "Manufacturer");
        row[2] = cellText(items, "Model Number");
        row[3] = cellText(items, "Description");
        row[24] = yesNo(items.value(items.currentRow(), QStringLiteral("Reference Standard")))
                      ? QStringLiteral("Y")
                      : QStringLiteral("N");
    }
    for (int cell = 4; cell <= 23; ++cell)
        row[cell].clear();
    double eop = 0.0;
    if (hasCurrentRow(parameters)) {
        static constexpr const char* kFields[] = {
            "Parameter Name", "Qualifier 1",   "Qualifier 2",       "Measurement Area",
            "Nominal Value",  "Nominal Units", "Lower Range Limit", "Upper Range Limit",
            "Full Scale",     "Offset Units"};
        for (int i = 0; i < 10; ++i)
            row[4 + i] = cellText(parameters, kFields[i]);
        const QString category = cellText(parameters, "Tolerance Category").trimmed();
        const bool upper =
            category == QLatin1String("Two-Sided") || category == QLatin1String("SingleSidedUpper");
        static constexpr const char* kUpper[] = {"Upper Fixed Offset", "Upper % of Reading",
                                                 "Upper % of Range", "Upper % of Scale"};
        static constexpr const char* kLower[] = {"Lower Fixed Offset", "Lower % of Reading",
                                                 "Lower % of Range", "Lower % of Scale"};
        for (int i = 0; i < 4; ++i)
            row[14 + i] = cellText(parameters, upper ? kUpper[i] : kLower[i]);
        bool ok = false;
        const double v =
            parameters.value(parameters.currentRow(), QStringLiteral("EOP")).toDouble(&ok);
        eop = ok ? v : 0.0;
        static constexpr const char* kBias[] = {"Bias Offset", "Bias Uncertainty", "Sample Size",
                                                "Confidence Level", "Coverage Factor"};
        for (int i = 0; i < 5; ++i)
            row[19 + i] = cellText(parameters, kBias[i]);
    }
    row[18] = formatNumber(eop * 100.0, QStringLiteral("##0.00"));
}

void ReturnFromBrowser(Analysis& analysis, Session& session, const BrowserHooks& hooks) {
    session.CurrentScreen = session.CallerScreen;
    session.ErrorFlag = true;
    if (hooks.saveSortKeys)
        hooks.saveSortKeys();
    RestoreItemRecord(session);
    PutTemplateUnitID(session);
    RestoreParameterRecord(analysis, session);
    PutTemplateParameter(analysis, session);
}

SelectOutcome SelectFromBrowser(Analysis& analysis, Session& session, Settings& settings,
                                const RecordSet& items, const RecordSet& parameters,
                                bool referenceStandardView, const BrowserHooks& hooks) {
    session.CurrentScreen = session.CallerScreen;
    if (!session.InstrumentDbOpen) {
        MsgBox(QStringLiteral("Database not open yet."), MsgButtons::OK);
        ui().setHourglass(false);
        session.ErrorFlag = true;
        return SelectOutcome::StayOpen;
    }
    // No current item means nothing to select.
    if (!hasCurrentRow(items)) {
        MsgBox(QStringLiteral("No items found in the database.") + kCrLf +
                   QStringLiteral("Nothing to select.") + kCrLf +
                   QStringLiteral("Recommend using the item update worksheet."),
               MsgButtons::OK);
        session.ErrorFlag = true;
        ui().setHourglass(false);
        return SelectOutcome::Close;
    }
    if (session.ListItemRequest) {
        LoadSelectedRecords(session, items, parameters);
        if (hooks.rowExported)
            hooks.rowExported();
        session.ListItemRequest = false;
        RestoreItemRecord(session);
        PutTemplateUnitID(session);
        RestoreParameterRecord(analysis, session);
        PutTemplateParameter(analysis, session);
        session.ErrorFlag = false;
        return SelectOutcome::Exported;
    }

    const bool subject = session.CurrentParameterKind == QLatin1String("SU");
    const int side = subject ? 0 : 1;
    const bool found = hasCurrentRow(parameters);
    const qint32 itemIndex = items.keyAt(items.currentRow());
    const qint32 parameterIndex = found ? parameters.keyAt(parameters.currentRow()) : -1;
    const QString areaBefore = analysis.records.MeasurementArea;
    // Either side takes its item only together with its parameter, so that a
    // refused or unreadable one leaves no half selection.
    const auto storeIndexes = [&] {
        session.SelectedItemIndex[side] = itemIndex;
        if (found) {
            session.SelectedParameterIndex[side] = parameterIndex;
            session.ActiveParameterIndex = static_cast<qint16>(side);
        }
    };
    if (hooks.saveSortKeys)
        hooks.saveSortKeys();
    ui().setHourglass(true);
    ShowInstrumentItem(session, settings, items);
    PutTemplateUnitID(session);
    ClearParameterRecord(session);
    ui().processEvents();
    if (!found) {
        MsgBox(QStringLiteral("No parameters found for this item.") + kCrLf +
                   QStringLiteral("To add parameters, use the parameter update worksheet."),
               MsgButtons::OK);
        ui().setHourglass(false);
    }
    session.ErrorFlag = false;
    session.SuppressNotices = true;
    if (found) {
        LoadInstrumentParameter(analysis, session, parameters);
        if (session.ErrorFlag) {
            // The loader has told why; nothing more is taken.
            session.SuppressNotices = false;
            ui().setHourglass(false);
            return SelectOutcome::StayOpen;
        }
        PutTemplateParameter(analysis, session);
        session.TemplateParameter.BiasDataMode = referenceStandardView;
    } else {
        ClearParameterRecord(session);
        session.TemplateParameter.BiasDataMode = false;
    }
    session.SuppressNotices = false;

    if (subject) {
        storeIndexes();
        StoreSUUnitID(analysis, session);
        session.SUStandardsOnly = session.ShowStandardsOnly;
        StoreSUParameter(analysis, session);
        analysis.records.SUParameter.BiasDataMode = session.TemplateParameter.BiasDataMode;
        session.DatabaseParameterFound[0] = found;
        session.SUBiasOutdated = !found;
    } else {
        session.TransferParameter.SpecFromDatabase = found;
        if (found && session.DatabaseParameterFound[0]) {
            CheckMteCompatibility(analysis, session, analysis.records.SUParameter.MeasurementArea);
            if (session.ErrorFlag) {
                ClearParameterRecord(session);
                analysis.records.MeasurementArea = areaBefore;
                session.TransferParameter.MeasurementArea = analysis.records.MeasurementArea;
                ui().setHourglass(false);
                return SelectOutcome::StayOpen;
            }
        }
        storeIndexes();
        StoreMTEUnitID(analysis, session);
        session.MTEStandardsOnly = session.ShowStandardsOnly;
        session.DatabaseParameterFound[1] = found;
        StoreMTEParameter(analysis, session);
        analysis.records.MTEParameter.BiasDataMode = session.TemplateParameter.BiasDataMode;
        session.MTEBiasOutdated = true;
    }
    session.AnalysisChanged = true;
    if (session.CurrentScreen == Screen::ToleranceOffsetWorksheet) {
        PutTemplateUnitID(session);
        PutTemplateParameter(analysis, session);
        session.TemplateParameter.PctOfReadingUnits = session.TemplateParameter.PctOfRangeUnits =
            session.TemplateParameter.PctOfScaleUnits = QStringLiteral("pct");
    }
    ui().setHourglass(false);
    return SelectOutcome::Close;
}
