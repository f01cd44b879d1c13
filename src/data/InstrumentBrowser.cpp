/*
 * Hands the item and parameter on which a browser stands over to the screen that opened it.
 * browserHandBackOf ties the session, the analysis and the working copies into one
 * BrowserHandBack, through which the other functions write. SelectFromBrowser then either fills a
 * list row, or loads item and parameter into the working copies and stores them on the subject or
 * the measuring side; ReturnFromBrowser puts the opener's records back instead. The rest works
 * apart from that path: sort keys with their fallbacks, and the tolerance and error limits of a
 * parameter record.
 */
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

// Each entry pairs a field name, which serves as the sort key, with its caption. The "&" marks the
// access key, and no character is marked twice in the list, so a new entry needs a free one.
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

// The key "Cal /Test Interval" has a space before the slash and its caption has none, so one
// cannot stand in for the other.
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
    // The set must have a current row; LoadSelectedRecords checks that with hasCurrentRow first.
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
        // Other text counts by its number: "-1" is true, "0" is false, and text that is no number
        // is false.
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

// The flags are given by position, so they follow the order in which BrowserCallerRules declares
// its members. A screen not named here gets the last set.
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

// An unknown key falls back to the control number, while checked stays negative; that tells the
// caller that the order is the default and not a chosen field.
QString browserItemSortKey(const QString& key, int& checked) {
    checked = sortFieldIndex(kItemSortFields, key);
    return checked >= 0 ? key : QStringLiteral("Control Number");
}

QString browserParameterSortKey(const QString& key, int& checked) {
    checked = sortFieldIndex(kParameterSortFields, key);
    return checked >= 0 ? key : QStringLiteral("Parameter Name");
}

// Picks the decimals from how many powers of ten lie between the nominal value and its offset, and
// never fewer than nominalFormat has.
void ScaledFormat(double nominal, double offset, const QString& nominalFormat, QString& format) {
    // A zero on either side has no usable ratio or logarithm, so format keeps what the caller put
    // in it.
    if (offset == 0.0 || nominal == 0.0)
        return;
    const int d = DecimalPlacesOf(nominalFormat);
    // Adding 0.5 before floor rounds to the nearest power. Nominal 100 with offset 0.01 gives a
    // ratio of 10000 and c = 4, hence five places if nominalFormat has two; nominal 10 with offset
    // 5 gives c = 0 and keeps the two.
    const int c = static_cast<int>(std::floor(std::log10(std::fabs(nominal / offset)) + 0.5));
    format = c < d ? DecimalFormat(d) : DecimalFormat(c + 1);
}

void ComputeToleranceLimits(ParameterRecord& t, double unitFactor, bool measuring,
                            double subjectNominal) {
    // A factor of zero counts as 1, and the record keeps the replaced value.
    t.ToleranceUnitFactor = unitFactor == 0.0 ? 1.0 : unitFactor;
    // A measuring parameter's percentages of scale and range count by size;
    // its reading is the subject's nominal value.
    const double scale = measuring ? std::fabs(t.FullScale) : t.FullScale;
    const double range = measuring ? std::fabs(t.UpperRangeLimit) : t.UpperRangeLimit;
    // The base keeps its sign for the limits, while the percentage of reading works on its size.
    const double base = measuring ? subjectNominal : t.NominalValue;
    const double reading = std::fabs(base);
    double upper = 0.0;
    double lower = 0.0;
    SpecLimitValue(t.ToleranceUnitFactor, t.UpperFixedOffset, reading, t.UpperPctOfReading, scale,
                   t.UpperPctOfScale, range, t.UpperPctOfRange, upper);
    SpecLimitValue(t.ToleranceUnitFactor, t.LowerFixedOffset, reading, t.LowerPctOfReading, scale,
                   t.LowerPctOfScale, range, t.LowerPctOfRange, lower);
    t.UpperToleranceOffset = upper;
    // The lower offset is computed as an amount below the base and stored negated. With base -10,
    // upper 0.2 and lower 0.1 the limits become -9.8 and -10.1.
    t.LowerToleranceOffset = -lower;
    t.UpperLimit = base + t.UpperToleranceOffset;
    t.LowerLimit = base + t.LowerToleranceOffset;
}

// Turns the bias uncertainty into symmetric limits of plus and minus e. The first source that
// applies gives the multiplier: the coverage factor, the 100 % case, Student's t for a sample,
// then the normal distribution.
void ComputeErrorLimits(ParameterRecord& t) {
    const double u = t.BiasUncertainty;
    const double c = t.ConfidenceLevel;
    double e = 0.0;
    // A coverage factor wins over any confidence level: uncertainty 0.5 with factor 2 gives limits
    // of 1.0.
    if (t.CoverageFactor > 0.0) {
        e = u * t.CoverageFactor;
    } else if (c <= 0.0) {
        // With neither a factor nor a confidence level there is nothing to compute, and the record
        // keeps the limits and formats it had.
        return;
    } else if (c == 100.0) {
        // A quantile for 100 % would be infinite. The root of 3 gives the half-width of a uniform
        // distribution with this standard deviation: 0.1 becomes about 0.173.
        e = u * std::sqrt(3.0);
    } else if (t.SampleSize > 1.0) {
        double factor = 0.0;
        // The degrees of freedom are the sample size less one, so a sample of 10 uses 9. A size of
        // 1 or less has none and goes to the normal distribution below.
        StudentsTQuantile(c / 100.0, t.SampleSize - 1.0, factor);
        e = u * factor;
    } else {
        // The level is two-sided, so half of the remainder lies in each tail: 95 % asks for the
        // point at 0.975, about 1.96.
        e = u * InvNorm((c / 100.0 + 1.0) / 2.0);
    }
    t.UpperToleranceOffset = e;
    t.LowerToleranceOffset = -e;
    t.ErrorLimits = e;
    // The limits are multiples of the bias uncertainty and are shown in its format.
    t.UpperLimitFormat = t.LowerLimitFormat = t.ErrorLimitsFormat = t.BiasUncertaintyFormat;
}

// Fills one list row by fixed cell numbers: 1 to 3 and 24 from the item, 4 to 23 from the
// parameter. Without a current item its four cells keep what they held.
void LoadSelectedRecords(SelectedItemCells& row, const RecordSet& items,
                         const RecordSet& parameters) {
    if (hasCurrentRow(items)) {
        row[1] = cellText(items, "Manufacturer");
        row[2] = cellText(items, "Model Number");
        row[3] = cellText(items, "Description");
        row[24] = yesNo(items.value(items.currentRow(), QStringLiteral("Reference Standard")))
                      ? QStringLiteral("Y")
                      : QStringLiteral("N");
    }
    // Cleared before the parameter is looked at, so that an item without one shows no values left
    // from an earlier fill.
    for (int cell = 4; cell <= 23; ++cell)
        row[cell].clear();
    double eop = 0.0;
    if (hasCurrentRow(parameters)) {
        static constexpr const char* kFields[] = {
            "Parameter Name", "Qualifier 1",   "Qualifier 2",       "Measurement Area",
            "Nominal Value",  "Nominal Units", "Lower Range Limit", "Upper Range Limit",
            "Full Scale",     "Offset Units"};
        // The position in kFields sets the cell: "Nominal Value" is entry 4 and goes to cell 8. A
        // field added or moved there shifts the cells after it.
        for (int i = 0; i < 10; ++i)
            row[4 + i] = cellText(parameters, kFields[i]);
        // Cells 14 to 17 have room for one side only. Two-sided and upper tolerances show the
        // upper figures; any other category, a blank one included, shows the lower.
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
        // An EOP that is Null or no number counts as zero.
        eop = ok ? v : 0.0;
        static constexpr const char* kBias[] = {"Bias Offset", "Bias Uncertainty", "Sample Size",
                                                "Confidence Level", "Coverage Factor"};
        for (int i = 0; i < 5; ++i)
            row[19 + i] = cellText(parameters, kBias[i]);
    }
    // The stored fraction is shown as a percentage, 0.95 as 95.00. This stands outside the branch
    // above, so without a parameter the cell shows zero and not a blank.
    row[18] = formatNumber(eop * 100.0, QStringLiteral("##0.00"));
}

// Uses the session's own transfer records; the overload below lets the caller supply others.
BrowserHandBack browserHandBackOf(Analysis& analysis, Session& session, const Settings& settings,
                                  ParameterSide side) {
    return browserHandBackOf(analysis, session, settings, side, session.TransferItem,
                             session.TransferParameter);
}

BrowserHandBack browserHandBackOf(Analysis& analysis, Session& session, const Settings& settings,
                                  ParameterSide side, ItemRecord& transferItem,
                                  ParameterRecord& transferParameter) {
    // The fields that the functions below assign refer to the caller's objects, so the session,
    // the analysis and both transfer records must outlive the hand-back.
    Session& s = session;
    return {.records = analysis.records,
            .copies = recordCopiesOf(s, transferItem, transferParameter),
            .side = side,
            .currentScreen = s.CurrentScreen,
            .callerScreen = s.CallerScreen,
            .errorFlag = s.ErrorFlag,
            .instrumentDbOpen = s.InstrumentDbOpen,
            .listItemRequest = s.ListItemRequest,
            .selectedItemRow = s.SelectedItemRow,
            .selectedParameterIndex = s.SelectedParameterIndex,
            .suppressNotices = s.SuppressNotices,
            .showStandardsOnly = s.ShowStandardsOnly,
            .subjectStandardsOnly = s.StandardsOnly[ParameterSide::Subject],
            .measuringStandardsOnly = s.StandardsOnly[ParameterSide::Measuring],
            .databaseParameterFound = s.DatabaseParameterFound,
            .subjectBiasOutdated = s.BiasOutdated[ParameterSide::Subject],
            .measuringBiasOutdated = s.BiasOutdated[ParameterSide::Measuring],
            .analysisChanged = s.AnalysisChanged,
            .measurementAreaBeforeLoad = s.MeasurementAreaBeforeLoad,
            .dateFormat = settings.DateFormatString};
}

namespace {

// The opener's item and parameter back into the working copies.
void restoreOpenerRecords(const BrowserHandBack& back) {
    // Each template part is put only after the record it goes with has been restored.
    RestoreItemRecord(back.copies);
    PutTemplateUnitID(back.copies);
    RestoreParameterRecord(back.records, back.copies, back.side);
    PutTemplateParameter(back.records, back.copies);
}

}  // namespace

void ReturnFromBrowser(const BrowserHandBack& back, const BrowserHooks& hooks) {
    back.currentScreen = back.callerScreen;
    // Raised although nothing failed: it tells the opener that no selection was taken, where a
    // completed selection leaves it false.
    back.errorFlag = true;
    // Hooks are optional, and calling an empty one would throw.
    if (hooks.saveSortKeys)
        hooks.saveSortKeys();
    restoreOpenerRecords(back);
}

// Close and StayOpen say what becomes of the browser window, Exported that a list row was filled.
// The index, the standards flag and the stored parameter of a side are written only once the load
// and, for the measuring side, the compatibility check have passed.
SelectOutcome SelectFromBrowser(const BrowserHandBack& back, const RecordSet& items,
                                const RecordSet& parameters, bool referenceStandardView,
                                const BrowserHooks& hooks) {
    const RecordCopies& c = back.copies;
    ParameterRecords& records = back.records;
    // Done first because the test for the tolerance offset worksheet near the end reads
    // currentScreen and means the opener.
    back.currentScreen = back.callerScreen;
    if (!back.instrumentDbOpen) {
        MsgBox(QStringLiteral("Database not open yet."), MsgButtons::OK);
        ui().setHourglass(false);
        back.errorFlag = true;
        return SelectOutcome::StayOpen;
    }
    // No current item means nothing to select.
    if (!hasCurrentRow(items)) {
        MsgBox(QStringLiteral("No items found in the database.") + kCrLf +
                   QStringLiteral("Nothing to select.") + kCrLf +
                   QStringLiteral("Recommend using the item update worksheet."),
               MsgButtons::OK);
        back.errorFlag = true;
        ui().setHourglass(false);
        return SelectOutcome::Close;
    }
    // A list request only copies cells. The opener's records go back afterwards, so its own
    // selection stays as it was, and clearing the request makes it serve one row. The hook runs
    // while the request is still set.
    if (back.listItemRequest) {
        LoadSelectedRecords(back.selectedItemRow, items, parameters);
        if (hooks.rowExported)
            hooks.rowExported();
        back.listItemRequest = false;
        restoreOpenerRecords(back);
        back.errorFlag = false;
        return SelectOutcome::Exported;
    }

    const bool subject = back.side == ParameterSide::Subject;
    const int side = subject ? 0 : 1;
    const bool found = hasCurrentRow(parameters);
    const qint32 itemIndex = items.keyAt(items.currentRow());
    // The -1 is a filler for an item without parameters; storeIndexes does not store it.
    const qint32 parameterIndex = found ? parameters.keyAt(parameters.currentRow()) : -1;
    // Kept so that a measuring parameter refused below can be undone together with its measurement
    // area.
    const QString areaBefore = records.MeasurementArea;
    // Either side takes its item only together with its parameter, so that a
    // refused or unreadable one leaves no half selection.
    const auto storeIndexes = [&] {
        c.selectedItemIndex[side] = itemIndex;
        // Without a parameter, the parameter index of this side and the active side stay as they
        // were.
        if (found) {
            back.selectedParameterIndex[side] = parameterIndex;
            c.activeParameterIndex = static_cast<qint16>(side);
        }
    };
    if (hooks.saveSortKeys)
        hooks.saveSortKeys();
    // Every return from here on switches the hourglass off again.
    ui().setHourglass(true);
    ShowInstrumentItem({.transferItem = c.transferItem,
                        .errorFlag = back.errorFlag,
                        .templateParameter = c.templateParameter,
                        .dateFormat = back.dateFormat},
                       items);
    PutTemplateUnitID(c);
    // Emptied before loading, so that no field of the parameter before shows through in the new
    // one.
    ClearParameterRecord(c.transferParameter);
    ui().processEvents();
    if (!found) {
        MsgBox(QStringLiteral("No parameters found for this item.") + kCrLf +
                   QStringLiteral("To add parameters, use the parameter update worksheet."),
               MsgButtons::OK);
        ui().setHourglass(false);
    }
    // Cleared just before the load, so that a raised flag afterwards can only come from it.
    back.errorFlag = false;
    // Holds notices back during the load; both ways out of it set this to false again.
    back.suppressNotices = true;
    if (found) {
        LoadInstrumentParameter({.records = records,
                                 .copies = c,
                                 .measurementAreaBeforeLoad = back.measurementAreaBeforeLoad,
                                 .errorFlag = back.errorFlag,
                                 .suppressNotices = back.suppressNotices,
                                 .showStandardsOnly = back.showStandardsOnly},
                                parameters);
        if (back.errorFlag) {
            // The loader has told why; nothing more is taken.
            back.suppressNotices = false;
            ui().setHourglass(false);
            return SelectOutcome::StayOpen;
        }
        PutTemplateParameter(records, c);
        // Set after the template is filled, so this value is the one that stands and is copied to
        // the stored record below.
        c.templateParameter.BiasDataMode = referenceStandardView;
    } else {
        ClearParameterRecord(c.transferParameter);
        c.templateParameter.BiasDataMode = false;
    }
    back.suppressNotices = false;

    if (subject) {
        storeIndexes();
        back.subjectStandardsOnly = back.showStandardsOnly;
        StoreParameterOf(records, c, true);
        records.SUParameter.BiasDataMode = c.templateParameter.BiasDataMode;
        back.databaseParameterFound[0] = found;
        // The subject's bias counts as outdated only if no parameter came with the item; the
        // measuring side below is marked so in either case.
        back.subjectBiasOutdated = !found;
    } else {
        c.transferParameter.SpecFromDatabase = found;
        // The two parameters are compared only when both were found in the database; index 0 is
        // the subject, 1 the measuring side.
        if (found && back.databaseParameterFound[0]) {
            CheckMteCompatibility(c.transferParameter, records.SUParameter, back.errorFlag,
                                  records.SUParameter.MeasurementArea);
            if (back.errorFlag) {
                // Takes the refused parameter back out and returns the measurement area to its
                // earlier value, in the shared records and in the emptied copy alike. The browser
                // stays open for another choice.
                ClearParameterRecord(c.transferParameter);
                records.MeasurementArea = areaBefore;
                c.transferParameter.MeasurementArea = records.MeasurementArea;
                ui().setHourglass(false);
                return SelectOutcome::StayOpen;
            }
        }
        // Waits until the check has passed, so a refused parameter leaves the earlier indexes in
        // place.
        storeIndexes();
        back.measuringStandardsOnly = back.showStandardsOnly;
        back.databaseParameterFound[1] = found;
        StoreParameterOf(records, c, false);
        records.MTEParameter.BiasDataMode = c.templateParameter.BiasDataMode;
        back.measuringBiasOutdated = true;
    }
    back.analysisChanged = true;
    // This opener works on the template, so it is filled once more from the final records. The
    // percentage units come after that, or filling it could overwrite them.
    if (back.currentScreen == Screen::ToleranceOffsetWorksheet) {
        PutTemplateUnitID(c);
        PutTemplateParameter(records, c);
        c.templateParameter.PctOfReadingUnits = c.templateParameter.PctOfRangeUnits =
            c.templateParameter.PctOfScaleUnits = QStringLiteral("pct");
    }
    ui().setHourglass(false);
    return SelectOutcome::Close;
}
