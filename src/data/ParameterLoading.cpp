/*
 * Loads a parameter or an item from the current row of a record set into the transfer records, and
 * checks whether a chosen item or measuring parameter can be used. Both loads fill a local copy
 * and write it back after the reads have succeeded, so a bad field leaves the transfer record as
 * it was. A parameter load also derives the unit factor, the tolerance offsets with their formats,
 * and the reliability percentage. The loads and checks report through an error flag shared with
 * the caller. Unit selection and conversion are replaceable functions with plain defaults.
 */
#include "data/ParameterLoading.h"

#include <utility>

#include <QDateTime>
#include <cmath>
#include <limits>
#include <optional>

#include "core/Reliability.h"
#include "data/InstrumentDatabase.h"
#include "data/ParameterRowReader.h"
#include "document/AnalysisDocument.h"
#include "model/RecordProcedures.h"
#include "model/State.h"
#include "platform/DateText.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// Runs when no selectUnits has been set. With no list to look in, it trims the stored units, sets
// the index to -1 and takes the factor from applyUnitsSelection. It reports the area as listed, so
// a load that uses it does not raise the error flag for the area.
ParameterUnitsServices::Selection noUnitsLists(ParameterRecordFields& p, const QString& area) {
    p.NominalUnits = p.NominalUnits.trimmed();
    p.OffsetUnits = p.OffsetUnits.trimmed();
    p.NominalUnitsIndex = -1;
    double factor = 0.0;
    applyUnitsSelection(p.NominalValue, p.NominalUnits, p.OffsetUnits, factor, area);
    qint16 digits = 0;
    UnitsDigits(area, p.NominalValue, p.NominalUnits, p.OffsetUnits, factor, digits);
    p.UnitsDigits = digits;
    return {true, factor};
}

// Looks for missing functions on each call, so storing an empty ParameterUnitsServices brings the
// defaults back at the next use. The default conversion leaves the factor untouched, which
// CheckMteCompatibility takes as no conversion.
ParameterUnitsServices& services() {
    static ParameterUnitsServices s;
    if (!s.selectUnits)
        s.selectUnits = noUnitsLists;
    if (!s.convertUnits)
        s.convertUnits = [](double, QString&, QString&, double&) {};
    return s;
}

// Drops the noise of binary sums by writing 15 significant digits and reading them back: 0.1 +
// 0.2, held as 0.30000000000000004, becomes 0.3.
double roundTo15Digits(double v) {
    return QString::number(v, 'g', 15).toDouble();
}

QString generalDateText(const QString& dateFormat, const DateValue& d) {
    if (d.isZeroDate())
        return d.isZeroTime() ? QString() : d.time.toString(QStringLiteral("HH:mm:ss"));
    QString text = formatDate(d.date, dateFormat);
    if (!d.isZeroTime())
        text += QLatin1Char(' ') + d.time.toString(QStringLiteral("HH:mm:ss"));
    return text;
}

int decimalsOf(double v) {
    return DecimalPlacesOf(v);
}

}  // namespace

// services() first puts in defaults for missing functions, so the returned set is complete and can
// be handed back later to restore the earlier state.
ParameterUnitsServices setParameterUnitsServices(ParameterUnitsServices s) {
    return std::exchange(services(), std::move(s));
}

Variant NullToZero(const Variant& value) {
    if (isNullVariant(value))
        return qint16{0};
    return value;
}

QString DecimalFormatMinTwo(double value) {
    return DecimalFormat(std::max(2, decimalsOf(value)));
}

// Dividing by the factor brings the fixed offset to the units of the reading. With factor 1000,
// offset 5, a reading of 10 at 0.1 %, a scale of 20 at 0.05 % and no range part, the limit is
// 0.005 + 0.01 + 0.01 = 0.025. A factor of 0 is replaced by 1 in the caller's variable too.
void SpecLimitValue(double& factor, double fixedOffset, double reading, double pctOfReading,
                    double scale, double pctOfScale, double range, double pctOfRange,
                    double& limit) {
    if (factor == 0.0)
        factor = 1.0;
    limit = fixedOffset / factor + reading * pctOfReading / 100.0 + scale * pctOfScale / 100.0 +
            range * pctOfRange / 100.0;
}

// The finest percentage adds its decimals plus two for the division by 100, and the magnitude of
// the value takes some away: 250 with 0.05 % gives 0 + 2 + 2 - 2 = 2 decimals. A fixed offset of
// 0.125 raises that to 3. For 2500000 with whole percentages the first figure is -4, so the
// offset's decimals decide. A value of 0 counts as magnitude 0, since its logarithm is not finite.
void SpecLimitFormat(double value, double fixedOffset, double pct1, double pct2, double pct3,
                     QString& format) {
    // The magnitude as the quotient of two logarithms gives it, truncated.
    const double magnitude =
        value == 0.0 ? 0.0 : std::trunc(std::log(std::fabs(value)) / std::log(10.0));
    const int pct = std::max({decimalsOf(pct1), decimalsOf(pct2), decimalsOf(pct3)});
    const double fromTerms = decimalsOf(value) + pct + 2 - magnitude;
    const int decimals = static_cast<int>(std::max(fromTerms, double(decimalsOf(fixedOffset))));
    format = DecimalFormat(decimals);
}

ParameterLoadParts parameterLoadPartsOf(Analysis& analysis, Session& session) {
    return parameterLoadPartsOf(analysis, session, session.TransferItem, session.TransferParameter);
}

// The caller may pass transfer records other than the session's own, so that a row is loaded
// without overwriting those. The error flag and the area before the load are still the session's,
// which must outlive the returned parts.
ParameterLoadParts parameterLoadPartsOf(Analysis& analysis, Session& session,
                                        ItemRecord& transferItem,
                                        ParameterRecord& transferParameter) {
    return {.records = analysis.records,
            .copies = recordCopiesOf(session, transferItem, transferParameter),
            .measurementAreaBeforeLoad = session.MeasurementAreaBeforeLoad,
            .errorFlag = session.ErrorFlag,
            .suppressNotices = session.SuppressNotices,
            .showStandardsOnly = session.ShowStandardsOnly};
}

// The order is fixed: read the row, publish the measurement area, select the units, derive the
// limits and percentages, and store the record. Both limits need the factor that the units
// selection returns. An empty set or a missing current row raises the flag and changes nothing
// else.
void LoadInstrumentParameter(const ParameterLoadParts& parts, const RecordSet& set) {
    const RecordCopies& c = parts.copies;
    ParameterRecords& records = parts.records;
    parts.errorFlag = false;
    const int row = set.currentRow();
    if (set.recordCount() == 0 || row < 0) {
        parts.errorFlag = true;
        return;
    }
    RowReader r(set, row);
    // Starting from the present record keeps the values of fields that nothing below sets.
    ParameterRecordFields p = c.transferParameter;
    const auto withFormat = [&](const char* field, double& value, QString& format) {
        value = r.number(QLatin1String(field));
        format = DecimalFormatMinTwo(value);
    };
    p.ParameterIndex = r.index(QStringLiteral("Parameter Index"));
    p.ItemIndex = r.index(QStringLiteral("Item Index"));
    p.ParameterName = r.text(QStringLiteral("Parameter Name"));
    p.Qualifier1 = r.text(QStringLiteral("Qualifier 1"));
    p.Qualifier2 = r.text(QStringLiteral("Qualifier 2"));
    p.MeasurementArea = r.text(QStringLiteral("Measurement Area"));
    withFormat("Nominal Value", p.NominalValue, p.NominalValueFormat);
    p.NominalUnits = r.text(QStringLiteral("Nominal Units"));
    p.OffsetUnits = r.text(QStringLiteral("Offset Units"));
    p.ToleranceCategory = r.text(QStringLiteral("Tolerance Category"));
    p.SpecOption = r.whole(QStringLiteral("Spec Option"));
    p.SymmetricSpecs = r.flag(QStringLiteral("Symmetric Specs"));
    withFormat("Lower Fixed Offset", p.LowerFixedOffset, p.LowerFixedOffsetFormat);
    withFormat("Upper Fixed Offset", p.UpperFixedOffset, p.UpperFixedOffsetFormat);
    p.LowerRangeLimit = r.number(QStringLiteral("Lower Range Limit"));
    withFormat("Upper Range Limit", p.UpperRangeLimit, p.RangeLimitFormat);
    withFormat("Full Scale", p.FullScale, p.FullScaleFormat);
    withFormat("Lower % of Reading", p.LowerPctOfReading, p.LowerPctOfReadingFormat);
    withFormat("Upper % of Reading", p.UpperPctOfReading, p.UpperPctOfReadingFormat);
    withFormat("Lower % of Range", p.LowerPctOfRange, p.LowerPctOfRangeFormat);
    withFormat("Upper % of Range", p.UpperPctOfRange, p.UpperPctOfRangeFormat);
    withFormat("Lower % of Scale", p.LowerPctOfScale, p.LowerPctOfScaleFormat);
    withFormat("Upper % of Scale", p.UpperPctOfScale, p.UpperPctOfScaleFormat);
    withFormat("Physical Limit", p.PhysicalLimit, p.PhysicalLimitFormat);
    p.ResolutionType = r.whole(QStringLiteral("Resolution Type"));
    p.ResolutionLimit = r.number(QStringLiteral("Resolution Limit"));
    p.ResolutionDigits = r.whole(QStringLiteral("Resolution Digits"));
    p.ResolutionConfidence = r.number(QStringLiteral("Resolution Confidence"));
    p.ResolutionIncrement = r.number(QStringLiteral("Resolution Increment"));
    p.ResolutionIncrementFormat.clear();
    p.ResolutionIncrementEntered = r.flag(QStringLiteral("Resolution Increment Entered"));
    if (p.ResolutionIncrementEntered)
        p.ResolutionDefined = true;
    p.ResolutionUnitsIndex = r.whole(QStringLiteral("Resolution Units Index"));
    withFormat("Test Multiplier", p.TestMultiplier, p.TestMultiplierFormat);
    withFormat("Adj Multiplier", p.AdjMultiplier, p.AdjMultiplierFormat);
    withFormat("Sig Multiplier", p.SigMultiplier, p.SigMultiplierFormat);
    withFormat("Cal /Test Interval", p.CalInterval, p.CalIntervalFormat);
    p.IntervalUnits = r.text(QStringLiteral("Interval Units"));
    p.ReliabilityModel = r.text(QStringLiteral("Reliability Model"));
    p.ReliabilityA = r.number(QStringLiteral("a"));
    p.ReliabilityB = r.number(QStringLiteral("b"));
    p.ReliabilityC = r.number(QStringLiteral("c"));
    withFormat("EOP", p.EOP, p.EOPFormat);
    withFormat("AOP", p.AOP, p.AOPFormat);
    withFormat("BOP", p.BOP, p.BOPFormat);
    // The mode is not read from the row; it comes from the template and decides
    // StdUncertaintyEntered further down.
    p.BiasDataMode = c.templateParameter.BiasDataMode;
    withFormat("Coverage Factor", p.CoverageFactor, p.CoverageFactorFormat);
    withFormat("Bias Uncertainty", p.BiasUncertainty, p.BiasUncertaintyFormat);
    p.SampleSize = r.number(QStringLiteral("Sample Size"));
    withFormat("Confidence Level", p.ConfidenceLevel, p.ConfidenceLevelFormat);
    withFormat("Bias Offset", p.BiasOffset, p.BiasOffsetFormat);
    withFormat("Error Limits", p.ErrorLimits, p.ErrorLimitsFormat);
    p.AnalysisCategory = r.text(QStringLiteral("Analysis Category"));
    // User fields are text: Null reads as the empty text, not as a number.
    p.User1 = r.text(QStringLiteral("User 1"));
    p.User2 = r.text(QStringLiteral("User 2"));
    p.User3 = r.text(QStringLiteral("User 3"));
    p.User4 = r.text(QStringLiteral("User 4"));
    p.RevisionDate = r.date(QStringLiteral("Revision Date")).value_or(DateValue{});
    // The reader remembers a failure, so one test after the last read covers the whole row. It has
    // to stand before the first write to the shared records below.
    if (r.failed()) {
        r.tell(QStringLiteral("parameter"));
        parts.errorFlag = true;
        return;
    }

    parts.measurementAreaBeforeLoad = records.MeasurementArea;
    records.MeasurementArea = p.MeasurementArea;
    // Pending events run here with the new area already in place. The row has been read
    // completely, so a handler that moves the set no longer affects this load, and what a handler
    // writes to the transfer record's fields is overwritten at the end.
    ui().processEvents();

    const ParameterUnitsServices::Selection units =
        services().selectUnits(p, records.MeasurementArea);
    // An area that is not listed raises the flag but does not stop the load. The records are still
    // filled, so a raised flag does not always mean that nothing was written.
    parts.errorFlag = !units.areaListed;
    // Kept as the selection returned it, 0 included; SpecLimitValue replaces a 0 just in the local
    // copy below.
    p.ToleranceUnitFactor = units.factor;

    // The lower range limit takes part in neither limit.
    double factor = units.factor;
    double upper = 0.0;
    SpecLimitValue(factor, p.UpperFixedOffset, p.NominalValue, p.UpperPctOfReading, p.FullScale,
                   p.UpperPctOfScale, p.UpperRangeLimit, p.UpperPctOfRange, upper);
    p.UpperToleranceOffset = roundTo15Digits(upper);
    SpecLimitFormat(p.NominalValue, p.UpperFixedOffset, p.UpperPctOfReading, p.UpperPctOfScale,
                    p.UpperPctOfRange, p.UpperLimitFormat);
    double lower = 0.0;
    SpecLimitValue(factor, p.LowerFixedOffset, p.NominalValue, p.LowerPctOfReading, p.FullScale,
                   p.LowerPctOfScale, p.UpperRangeLimit, p.LowerPctOfRange, lower);
    // The lower limit is computed as a positive distance and then negated: an offset of 0.5 with
    // factor 1 and 1 % of a reading of 10 gives 0.6, kept as -0.6.
    p.LowerToleranceOffset = roundTo15Digits(-lower);
    SpecLimitFormat(p.NominalValue, p.LowerFixedOffset, p.LowerPctOfReading, p.LowerPctOfScale,
                    p.LowerPctOfRange, p.LowerLimitFormat);

    // The next line takes the index from the template record given to this call, so the two have
    // to stay in this order.
    ReliabilityModelIndex(c.templateParameter, p.ReliabilityModel);
    p.ReliabilityModelIndex = c.templateParameter.ReliabilityModelIndex;

    // The database keeps the end-of-period reliability as a fraction.
    p.PctInTolerance = p.EOP * 100.0;
    c.templateParameter.PctInTolerance = p.PctInTolerance;
    p.PctInToleranceFormat = DecimalFormatMinTwo(p.PctInTolerance);

    // The flags and the notice follow the row just read.
    p.PhysicalLimitEntered = false;
    p.SpecFromDatabase = false;
    // In bias data mode the flag is false just when the expanded uncertainty is the sole positive
    // one: ErrorLimits 2 with BiasUncertainty 0 gives false, while both at 0, or a BiasUncertainty
    // of 1, give true. Outside that mode it is false.
    p.StdUncertaintyEntered =
        p.BiasDataMode && !(p.ErrorLimits > 0.0 && !(p.BiasUncertainty > 0.0));
    c.templateParameter.StdUncertaintyEntered = p.StdUncertaintyEntered;
    if (!parts.suppressNotices && p.BiasUncertainty == 0.0 && c.templateItem.ReferenceStandard &&
        parts.showStandardsOnly)
        MsgBox(QStringLiteral("No reference standard information is available for this "
                              "parameter.") +
                   QStringLiteral("\r\n"),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Toleranced Parameter"));

    // Assigns the base part alone, so whatever ParameterRecord holds beyond these fields is kept.
    // PutTemplateParameter comes last because the copies it is given must already contain the new
    // row.
    static_cast<ParameterRecordFields&>(c.transferParameter) = p;
    PutTemplateParameter(records, c);
}

ItemShowParts itemShowPartsOf(Session& session, const Settings& settings) {
    return itemShowPartsOf(session, settings, session.TransferItem);
}

ItemShowParts itemShowPartsOf(Session& session, const Settings& settings,
                              ItemRecord& transferItem) {
    return {.transferItem = transferItem,
            .errorFlag = session.ErrorFlag,
            .templateParameter = session.TemplateParameter,
            .dateFormat = settings.DateFormatString};
}

// Raises the error flag on a failed read but never clears it, and leaves it alone when there is no
// current row, unlike LoadInstrumentParameter. A caller that tests the flag has to clear it
// beforehand.
void ShowInstrumentItem(const ItemShowParts& parts, const RecordSet& set) {
    const int row = set.currentRow();
    if (row < 0)
        return;
    RowReader r(set, row);
    ItemRecordFields item = parts.transferItem;
    item.ItemIndex = r.index(QStringLiteral("Item Index"));
    struct TextField {
        const char* column;
        QString ItemRecordFields::*field;
    };
    static const TextField texts[] = {{"Manufacturer", &ItemRecordFields::Manufacturer},
                                      {"Model Number", &ItemRecordFields::ModelNumber},
                                      {"Option", &ItemRecordFields::Option},
                                      {"Description", &ItemRecordFields::Description},
                                      {"Serial Number", &ItemRecordFields::SerialNumber},
                                      {"Control Number", &ItemRecordFields::ControlNumber},
                                      {"Class Description", &ItemRecordFields::ClassDescription},
                                      {"Class Code", &ItemRecordFields::ClassCode},
                                      {"PID Number", &ItemRecordFields::PidNumber},
                                      {"Location", &ItemRecordFields::Location},
                                      {"Building", &ItemRecordFields::Building},
                                      {"Room", &ItemRecordFields::Room},
                                      {"Department", &ItemRecordFields::Department},
                                      {"Dept Number", &ItemRecordFields::DeptNumber},
                                      {"User", &ItemRecordFields::User},
                                      {"System Name", &ItemRecordFields::SystemName}};
    for (const TextField& t : texts)
        item.*t.field = r.text(QLatin1String(t.column));
    item.RecallInterval = r.whole32(QStringLiteral("Recall Interval"));
    item.RecallIntervalUnits = r.text(QStringLiteral("Recall Interval Units"));
    // The column may hold the words YES or NO instead of a flag, so the raw value is looked at
    // first. The words are compared exactly; another value, a lower-case "yes" included, goes to
    // flag().
    const QVariant standard = r.raw(QStringLiteral("Reference Standard"));
    if (standard.typeId() == QMetaType::QString && standard.toString() == QLatin1String("YES"))
        item.ReferenceStandard = true;
    else if (standard.typeId() == QMetaType::QString && standard.toString() == QLatin1String("NO"))
        item.ReferenceStandard = false;
    else
        item.ReferenceStandard = r.flag(QStringLiteral("Reference Standard"));
    item.BiasDataMode = parts.templateParameter.BiasDataMode;
    Variant* users[] = {&item.User1, &item.User2, &item.User3, &item.User4};
    for (int i = 0; i < 4; ++i) {
        const QVariant v = r.typed(QStringLiteral("User %1").arg(i + 1));
        *users[i] = v.isNull() ? Variant(NullValue{}) : Variant(v.toString());
    }
    // The date is kept as text in the chosen format, without its time. When there is none, the
    // text already in the record stays.
    if (const std::optional<DateValue> d = r.date(QStringLiteral("Revision Date")))
        item.RevisionDate = formatDate(d->date, parts.dateFormat);
    if (r.failed()) {
        r.tell(QStringLiteral("item"));
        parts.errorFlag = true;
        return;
    }
    static_cast<ItemRecordFields&>(parts.transferItem) = item;
}

// An empty variant (monostate) comes back for an unknown field, a text column or a value that
// cannot be read. It differs from NullValue, which a Null Boolean gives. A Null date gives an
// empty text, and a Null number a qint16 0 whatever the column's number type. Without a current
// row the value counts as Null.
Variant FieldValue(const QString& dateFormat, const RecordSet& set, const QString& field) {
    const std::optional<ColumnDefinition> definition = instrumentDatabaseField(set.table(), field);
    if (!definition || definition->type == FieldType::Text)
        return std::monostate{};
    RowReader r(set, set.currentRow());
    const QVariant v = set.currentRow() >= 0 ? r.typed(field) : QVariant();
    if (r.failed())
        return std::monostate{};
    switch (definition->type) {
        case FieldType::Boolean:
            if (v.isNull())
                return NullValue{};
            // True is given as -1, not 1, so a caller should test for nonzero.
            return qint16(v.toBool() ? -1 : 0);
        case FieldType::Date:
            return v.isNull() ? QString() : generalDateText(dateFormat, v.value<DateValue>());
        case FieldType::Integer:
            return v.isNull() ? Variant(qint16{0}) : Variant(static_cast<qint16>(v.toInt()));
        case FieldType::Long:
        case FieldType::AutoKey:
            return v.isNull() ? Variant(qint16{0}) : Variant(static_cast<qint32>(v.toInt()));
        case FieldType::Double:
            return v.isNull() ? Variant(qint16{0}) : Variant(v.toDouble());
        case FieldType::Text:
            break;
    }
    return std::monostate{};
}

void CheckParameterFileItem(const ItemRecord& transferItem, bool& errorFlag) {
    errorFlag = false;
    // An index of -1 means that no item is selected; 0 passes.
    if (transferItem.ItemIndex == -1) {
        errorFlag = true;
        MsgBox(QStringLiteral("An item must be selected before a parameter data file can be "
                              "opened."),
               MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Missing Subject or Measuring Unit ID"));
    }
}

// The first refusal ends the checks, so at most one message appears. Area and units are refused
// outright, while a short scale or range is put to the user, who can accept it with OK; another
// answer raises the flag.
void CheckMteCompatibility(const ParameterRecord& measuring, const ParameterRecord& subject,
                           bool& errorFlag, const QString& subjectArea) {
    errorFlag = false;
    const ParameterRecord& m = measuring;
    const auto refuse = [&errorFlag](const QString& text, const QString& title) {
        MsgBox(text, MsgButtons::OK, MsgIcon::Information, title);
        errorFlag = true;
    };
    if (m.MeasurementArea != subjectArea) {
        refuse(QStringLiteral("Measuring parameter not compatible with subject parameter.  "
                              "Please try again."),
               QStringLiteral("Incompatible Measurement Area"));
        return;
    }
    const bool subjectUnits = !subject.NominalUnits.isEmpty();
    const bool measuringUnits = !m.NominalUnits.isEmpty();
    // Two parameters that both lack units pass this test and the next, and are compared with a
    // factor of 1.
    if (subjectUnits && !measuringUnits) {
        refuse(QStringLiteral("Measuring parameter units not found.  Please try again."),
               QStringLiteral("Missing Units"));
        return;
    }
    if (!subjectUnits && measuringUnits) {
        refuse(QStringLiteral("Measuring parameter units not compatible with subject parameter "
                              "units.  Please try again."),
               QStringLiteral("Incompatible Units"));
        return;
    }
    double factor = 1.0;
    if (subjectUnits) {
        // Starting at 0 shows whether the conversion set anything. If it did not, the factor
        // becomes 1 below and the limits are compared as they stand.
        factor = 0.0;
        QString unitsA = subject.NominalUnits;
        QString unitsB = m.NominalUnits;
        services().convertUnits(m.NominalValue, unitsA, unitsB, factor);
        if (factor == 0.0)
            factor = 1.0;
    }
    const double nominal = subject.NominalValue;
    // A limit of 0 counts as not given and passes. Dividing by the factor brings the limit to the
    // subject's units: with a factor of 1000 an upper range of 2000 becomes 2, which is short of a
    // nominal 5. A limit equal to the nominal value passes.
    const bool shortRange = m.UpperRangeLimit != 0.0 && m.UpperRangeLimit / factor < nominal;
    const bool shortScale = m.FullScale != 0.0 && m.FullScale / factor < nominal;
    if (shortRange || shortScale) {
        if (MsgBox(QStringLiteral("Measuring parameter scale/range not compatible with subject "
                                  "parameter nominal value."),
                   MsgButtons::OKCancel, MsgIcon::Information,
                   QStringLiteral("Inappropriate Scale")) != MsgAnswer::OK)
            errorFlag = true;
    }
}
