/*
 * Moves item and parameter records between the stored subject and measuring sides, a transfer
 * copy, a template and a backup. A load fills the transfer copy from one side, a put hands it to
 * the template, a get brings the edited template back, and a store writes it to the side. The
 * backup is filled from the transfer copy and restored into it. RecordCopies bundles the session's
 * records, and the overloads taking a Session build that bundle and pass on. Flags and formats
 * that the records hold in two forms are brought into step at these transitions.
 */
#include "model/RecordProcedures.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "model/State.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// These exact texts are what ToleranceCategory is compared with and set to, so a changed spelling
// would no longer match categories already stored.
const QString kTwoSided = QStringLiteral("Two-Sided");
const QString kUpper = QStringLiteral("SingleSidedUpper");
const QString kLower = QStringLiteral("SingleSidedLower");

// Assigning through the returned base reference copies the members of ItemRecordFields and leaves
// whatever ItemRecord itself adds. Code that needs such a member carried over must copy it
// separately.
ItemRecordFields& fields(ItemRecord& r) {
    return r;
}
ParameterRecordFields& fields(ParameterRecord& r) {
    return r;
}

// A whole number, halves to the even neighbour.
double roundEven(double v) {
    return std::nearbyint(v);
}

// The revision date as the transfer copy carries it: a date, or the integer 0.
Variant revisionDateValue(const Variant& v) {
    if (std::holds_alternative<DateValue>(v))
        return v;
    if (const auto* s = std::get_if<QString>(&v)) {
        // The text is tried as a date with time first, then as a date alone, which gets midnight.
        // Empty or unreadable text falls through to the integer 0, as does a value of another
        // type.
        const QString t = s->trimmed();
        const QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
        if (dt.isValid())
            return DateValue{dt.date(), dt.time()};
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (d.isValid())
            return DateValue{d, QTime(0, 0)};
    }
    return qint16{0};
}

// At most one flag ends up set. A text that matches none of the three clears them all, and
// categoryOf then reads the record as "Two-Sided".
void setSidedness(ParameterRecord& p, const QString& category) {
    p.TwoSided = category == kTwoSided;
    p.SingleSidedUpper = category == kUpper;
    p.SingleSidedLower = category == kLower;
}

// The flags are tested in a fixed order, so two-sided wins if more than one is set.
QString categoryOf(const ParameterRecord& p) {
    if (p.TwoSided)
        return kTwoSided;
    if (p.SingleSidedUpper)
        return kUpper;
    if (p.SingleSidedLower)
        return kLower;
    return kTwoSided;
}

// The three adjusted fields are written after the whole-record copy, which would otherwise
// overwrite them. A recall interval of 2.5 arrives as 2 and one of 3.5 as 4, and the bias data
// mode comes from the parameter, not from the stored item.
void loadUnit(const RecordCopies& c, const ItemRecord& store, const ParameterRecord& parameter) {
    fields(c.transferItem) = store;
    c.transferItem.RecallInterval = roundEven(store.RecallInterval);
    c.transferItem.BiasDataMode = parameter.BiasDataMode;
    c.transferItem.RevisionDate = revisionDateValue(store.RevisionDate);
}

// The way back from loadUnit: the bias data mode returns to the parameter, and the item's index is
// noted as the selection of that side. kind is 0 for the subject and 1 for the measuring side.
void storeUnit(const RecordCopies& c, ItemRecord& store, ParameterRecord& parameter, int kind) {
    fields(store) = c.transferItem;
    c.selectedItemIndex[kind] = c.transferItem.ItemIndex;
    parameter.BiasDataMode = c.transferItem.BiasDataMode;
    store.ReferenceStandard = c.transferItem.ReferenceStandard;
}

void storeParameter(ParameterRecords& records, const RecordCopies& c, ParameterRecord& store) {
    fields(store) = c.transferParameter;
    // There is one measurement area for both sides, so storing either side replaces it for the
    // other as well.
    records.MeasurementArea = c.transferParameter.MeasurementArea;
    store.UnitsDigits = roundEven(c.transferParameter.UnitsDigits);
    // The store's own text: a database selection stores without the template.
    setSidedness(store, store.ToleranceCategory);
}

void storeSubject(ParameterRecords& records, const RecordCopies& c) {
    storeParameter(records, c, records.SUParameter);
    // An empty percent format is derived from the EOP format with two decimals fewer, but at least
    // four: 8 decimals give 6, and 5 give 4. A blank EOP format gives the fixed four-decimal
    // format. A format that is already there is kept.
    if (records.SUParameter.PctInToleranceFormat.isEmpty()) {
        if (records.SUParameter.EOPFormat.trimmed().isEmpty()) {
            records.SUParameter.PctInToleranceFormat = QStringLiteral("##0.0000");
        } else {
            const int d = std::max(DecimalPlacesOf(records.SUParameter.EOPFormat) - 2, 4);
            records.SUParameter.PctInToleranceFormat = DecimalFormat(d);
        }
        // The transfer copy gets the derived format too, so that it agrees with the stored record
        // and a later store does not bring the empty text back.
        c.transferParameter.PctInToleranceFormat = records.SUParameter.PctInToleranceFormat;
    }
}

void storeMeasuring(ParameterRecords& records, const RecordCopies& c) {
    storeParameter(records, c, records.MTEParameter);
    // A test point of 0 counts as not yet set and takes the nominal value just stored; any other
    // value is kept.
    if (c.measuringTestPoint == 0.0)
        c.measuringTestPoint = records.MTEParameter.NominalValue;
}

// The backup holds every field of the record, so that a cancelled edit
// also takes back the display units, the percent units, the offsets and
// their formats and the bias data option that the template edits.
template <class To, class From>
void copyBackupFields(To& to, const From& from) {
    static_cast<ParameterRecordFields&>(to) = from;
}

// This order, subject 0 and measuring 1, is shared by the include-bias flags and the bias signs,
// and it agrees with the kind numbers passed to storeUnit.
int sideIndex(ParameterSide side) {
    return side == ParameterSide::Subject ? 0 : 1;
}

}  // namespace

RecordCopies recordCopiesOf(Session& s) {
    return recordCopiesOf(s, s.TransferItem, s.TransferParameter);
}

// The caller may supply its own transfer pair while the template, the backup and the flags remain
// the session's. The bundle holds references, so it must not outlive the session or that pair.
RecordCopies recordCopiesOf(Session& s, ItemRecord& transferItem,
                            ParameterRecord& transferParameter) {
    return {.subjectItem = s.ParameterItem[ParameterSide::Subject],
            .measuringItem = s.ParameterItem[ParameterSide::Measuring],
            .transferItem = transferItem,
            .templateItem = s.TemplateItem,
            .itemBackup = s.ItemRecordBackup,
            .transferParameter = transferParameter,
            .templateParameter = s.TemplateParameter,
            .parameterBackup = s.ParameterRecordBackup,
            .includeBias = s.ParameterIncludeBias,
            .selectedItemIndex = s.SelectedItemIndex,
            .activeParameterIndex = s.ActiveParameterIndex,
            .measuringTestPoint = s.MTETestPoint};
}

// Puts a transfer pair held outside the session into the session's own transfer records, where the
// overloads taking a Session will find it.
void LeaveTransferRecords(Session& session, const ItemRecord& item,
                          const ParameterRecord& parameter) {
    fields(session.TransferItem) = item;
    fields(session.TransferParameter) = parameter;
}

void ClearItemRecord(Session& session) {
    fields(session.TransferItem) = ItemRecordFields{};
}

void ClearParameterRecord(Session& session) {
    ClearParameterRecord(session.TransferParameter);
}

// displaySettingsOf returns its values by copy before the reset starts, so they survive although
// they come from the very record being cleared.
void ClearParameterRecord(ParameterRecord& transferParameter) {
    ClearParameterRecord(transferParameter, displaySettingsOf(transferParameter));
}

ParameterDisplaySettings displaySettingsOf(const ParameterRecordFields& p) {
    return {.SpecFromDatabase = p.SpecFromDatabase,
            .DisplayUnitOption = p.DisplayUnitOption,
            .TolDisplay = p.TolDisplay,
            .ToleranceUnitFactor = p.ToleranceUnitFactor,
            .UnitsDigits = p.UnitsDigits,
            .PctOfReadingUnits = p.PctOfReadingUnits,
            .PctOfScaleUnits = p.PctOfScaleUnits,
            .PctOfRangeUnits = p.PctOfRangeUnits,
            .ResolutionIncrementEntered = p.ResolutionIncrementEntered,
            .TestMultiplierFormat = p.TestMultiplierFormat,
            .AdjMultiplierFormat = p.AdjMultiplierFormat,
            .SigMultiplierFormat = p.SigMultiplierFormat,
            .ReliabilityModelIndex = p.ReliabilityModelIndex,
            .BiasDataOption = p.BiasDataOption};
}

// A field added to ParameterDisplaySettings must also be read in displaySettingsOf and written
// back here, or a clear resets it to its default.
void ClearParameterRecord(ParameterRecord& parameter, const ParameterDisplaySettings& s) {
    ParameterRecordFields& p = fields(parameter);
    // The reset has to come before the assignments below, since it overwrites the whole field set.
    p = ParameterRecordFields{};
    p.SpecFromDatabase = s.SpecFromDatabase;
    p.DisplayUnitOption = s.DisplayUnitOption;
    p.TolDisplay = s.TolDisplay;
    p.ToleranceUnitFactor = s.ToleranceUnitFactor;
    p.UnitsDigits = s.UnitsDigits;
    p.PctOfReadingUnits = s.PctOfReadingUnits;
    p.PctOfScaleUnits = s.PctOfScaleUnits;
    p.PctOfRangeUnits = s.PctOfRangeUnits;
    p.ResolutionIncrementEntered = s.ResolutionIncrementEntered;
    p.TestMultiplierFormat = s.TestMultiplierFormat;
    p.AdjMultiplierFormat = s.AdjMultiplierFormat;
    p.SigMultiplierFormat = s.SigMultiplierFormat;
    p.ReliabilityModelIndex = s.ReliabilityModelIndex;
    p.BiasDataOption = s.BiasDataOption;
}

void SaveItemRecord(Session& session) {
    SaveItemRecord(recordCopiesOf(session));
}

// There is one item backup, so a second save replaces the first.
void SaveItemRecord(const RecordCopies& c) {
    fields(c.itemBackup) = c.transferItem;
}

void RestoreItemRecord(Session& session) {
    RestoreItemRecord(recordCopiesOf(session));
}

void RestoreItemRecord(const RecordCopies& c) {
    fields(c.transferItem) = c.itemBackup;
}

void CopyParameterBackup(Analysis& analysis, Session& session, ParameterSide side) {
    CopyParameterBackup(analysis.records, recordCopiesOf(session), side);
}

// Include-bias and the bias sign are taken from the per-side arrays after the field copy, so the
// backup holds the values in force for this side. The one backup serves both sides, so the restore
// must name the same side as the copy did.
void CopyParameterBackup(const ParameterRecords& records, const RecordCopies& c,
                         ParameterSide side) {
    copyBackupFields(c.parameterBackup, c.transferParameter);
    const int k = sideIndex(side);
    c.parameterBackup.IncludeBias = c.includeBias[k];
    c.parameterBackup.BiasSign = records.ParameterBiasSign[k];
}

void RestoreParameterRecord(Analysis& analysis, Session& session, ParameterSide side) {
    RestoreParameterRecord(analysis.records, recordCopiesOf(session), side);
}

void RestoreParameterRecord(ParameterRecords& records, const RecordCopies& c,
                            ParameterSide side) {
    copyBackupFields(c.transferParameter, c.parameterBackup);
    const int k = sideIndex(side);
    // The record's own include-bias field is the per-kind flag's copy.
    c.transferParameter.IncludeBias = c.includeBias[k] = c.parameterBackup.IncludeBias;
    // The sign goes back to the records, not to the transfer copy, because that is where
    // CopyParameterBackup read it.
    records.ParameterBiasSign[k] = c.parameterBackup.BiasSign;
}

void CopyPercentUnits(ParameterRecordFields& to, const ParameterRecordFields& from) {
    to.PctOfReadingUnits = from.PctOfReadingUnits;
    to.PctOfScaleUnits = from.PctOfScaleUnits;
    to.PctOfRangeUnits = from.PctOfRangeUnits;
}

void LoadParameterOf(Analysis& analysis, Session& session, bool subject) {
    LoadParameterOf(analysis.records, recordCopiesOf(session), subject);
}

// Loads the item and the parameter of the same side, so that the transfer pair belongs together.
// For the subject this also refreshes the tolerance category in the stored record.
void LoadParameterOf(ParameterRecords& records, const RecordCopies& c, bool subject) {
    loadUnit(c, subject ? c.subjectItem : c.measuringItem,
             subject ? records.SUParameter : records.MTEParameter);
    LoadParameterRecord(records, subject, c.transferParameter);
}

void DefaultMeasuringUnits(ParameterRecords& records) {
    // The unit factor travels with the offset units: a measuring parameter that has its own offset
    // units keeps its own factor. The nominal units are filled in independently of that.
    if (records.MTEParameter.OffsetUnits.isEmpty()) {
        records.MTEParameter.OffsetUnits = records.SUParameter.OffsetUnits;
        records.MTEParameter.ToleranceUnitFactor = records.SUParameter.ToleranceUnitFactor;
    }
    if (records.MTEParameter.NominalUnits.isEmpty())
        records.MTEParameter.NominalUnits = records.SUParameter.NominalUnits;
}

void StoreParameterOf(Analysis& analysis, Session& session, bool subject) {
    StoreParameterOf(analysis.records, recordCopiesOf(session), subject);
}

void StoreUnitIDOf(ParameterRecords& records, const RecordCopies& c, bool subject) {
    if (subject)
        storeUnit(c, c.subjectItem, records.SUParameter, 0);
    else
        storeUnit(c, c.measuringItem, records.MTEParameter, 1);
}

// The transfer pair must hold the side being stored, because the subject flag alone decides the
// destination. The subject's store also fills an empty percent format, and the measuring store a
// test point of 0.
void StoreParameterOf(ParameterRecords& records, const RecordCopies& c, bool subject) {
    StoreUnitIDOf(records, c, subject);
    if (subject)
        storeSubject(records, c);
    else
        storeMeasuring(records, c);
}

// Loads the item alone. The subject parameter is passed for its bias data mode, and the transfer
// parameter stays as it was.
void LoadSUUnitID(Analysis& analysis, Session& session) {
    loadUnit(recordCopiesOf(session), session.ParameterItem[ParameterSide::Subject],
             analysis.records.SUParameter);
}

void LoadMTEUnitID(Analysis& analysis, Session& session) {
    loadUnit(recordCopiesOf(session), session.ParameterItem[ParameterSide::Measuring],
             analysis.records.MTEParameter);
}

void LoadParameterRecord(ParameterRecords& records, bool subject, ParameterRecord& transfer) {
    // The subject's category text is rebuilt from its three flags and written into the stored
    // record before the copy, so a load changes records. The measuring side's text is copied as it
    // stands.
    if (subject)
        records.SUParameter.ToleranceCategory = categoryOf(records.SUParameter);
    fields(transfer) = subject ? records.SUParameter : records.MTEParameter;
    transfer.MeasurementArea = records.MeasurementArea;
}

void LoadSUParameter(Analysis& analysis, Session& session) {
    LoadParameterRecord(analysis.records, true, session.TransferParameter);
}

void LoadMTEParameter(Analysis& analysis, Session& session) {
    LoadParameterRecord(analysis.records, false, session.TransferParameter);
}

void StoreSUUnitID(Analysis& analysis, Session& session) {
    storeUnit(recordCopiesOf(session), session.ParameterItem[ParameterSide::Subject],
              analysis.records.SUParameter, 0);
}

void StoreMTEUnitID(Analysis& analysis, Session& session) {
    storeUnit(recordCopiesOf(session), session.ParameterItem[ParameterSide::Measuring],
              analysis.records.MTEParameter, 1);
}

void StoreSUParameter(Analysis& analysis, Session& session) {
    StoreSUParameter(analysis.records, recordCopiesOf(session));
}

// Stores the parameter without its item, so the stored item and the selected item index are
// untouched.
void StoreSUParameter(ParameterRecords& records, const RecordCopies& copies) {
    storeSubject(records, copies);
}

void StoreMTEParameter(Analysis& analysis, Session& session) {
    StoreMTEParameter(analysis.records, recordCopiesOf(session));
}

void StoreMTEParameter(ParameterRecords& records, const RecordCopies& copies) {
    storeMeasuring(records, copies);
}

void PutTemplateUnitID(Session& session) {
    PutTemplateUnitID(recordCopiesOf(session));
}

void PutTemplateUnitID(const RecordCopies& c) {
    fields(c.templateItem) = c.transferItem;
    // A revision value that is not a date, such as the 0 from revisionDateValue, becomes an empty
    // text. GetTemplateUnitID later turns that empty text into today's date.
    if (!std::holds_alternative<DateValue>(c.transferItem.RevisionDate))
        c.templateItem.RevisionDate = QString();
}

void PutTemplateParameter(Analysis& analysis, Session& session) {
    PutTemplateParameter(analysis.records, recordCopiesOf(session));
}

// Besides copying the fields, this converts them to the forms that GetTemplateParameter reads
// back: whole unit digits, a coefficient array and three sidedness flags. The two functions must
// be changed together.
void PutTemplateParameter(ParameterRecords& records, const RecordCopies& c) {
    fields(c.templateParameter) = c.transferParameter;
    records.MeasurementArea = c.transferParameter.MeasurementArea;
    // Index 0 means the subject; any other active index writes the measuring flag.
    c.includeBias[c.activeParameterIndex == 0 ? 0 : 1] = c.transferParameter.IncludeBias;
    // Clamping precedes the narrowing so that the value fits a qint16: 2.5 gives 2, and 40000
    // gives 32767.
    c.templateParameter.UnitDigitOffset = static_cast<qint16>(
        std::clamp(roundEven(c.transferParameter.UnitsDigits), -32768.0, 32767.0));
    // The coefficients sit at indexes 1 to 3, and element 0 is just a filler.
    c.templateParameter.ReliabilityCoefficients = {0.0, c.transferParameter.ReliabilityA,
                                                   c.transferParameter.ReliabilityB,
                                                   c.transferParameter.ReliabilityC};
    setSidedness(c.templateParameter, c.transferParameter.ToleranceCategory);
}

void GetTemplateUnitID(Session& session) {
    GetTemplateUnitID(session.TemplateItem, session.TransferItem,
                      session.TemplateParameter.BiasDataMode);
}

void GetTemplateUnitID(ItemRecord& templateItem, ItemRecord& transferItem, bool biasDataMode) {
    // Today's date is written into the template itself, so the template and the transfer copy show
    // the same date. A text that is not empty is left alone here, and if it is no date the
    // transfer copy gets 0.
    if (const auto* s = std::get_if<QString>(&templateItem.RevisionDate); s && s->isEmpty())
        templateItem.RevisionDate = QDate::currentDate().toString(Qt::ISODate);
    fields(transferItem) = templateItem;
    transferItem.RecallInterval = roundEven(templateItem.RecallInterval);
    transferItem.BiasDataMode = biasDataMode;
    transferItem.RevisionDate = revisionDateValue(templateItem.RevisionDate);
}

void GetTemplateUnitID(const RecordCopies& c) {
    GetTemplateUnitID(c.templateItem, c.transferItem, c.templateParameter.BiasDataMode);
}

void GetTemplateParameter(Analysis& analysis, Session& session) {
    GetTemplateParameter(analysis.records, recordCopiesOf(session));
}

void GetTemplateParameter(const ParameterRecords& records, const RecordCopies& c) {
    // The template's plain fields are brought up to date from its flags, digit offset and
    // coefficients first, because the copy below passes those plain fields on. If no sidedness
    // flag is set, the category becomes "Two-Sided".
    ParameterRecord& t = c.templateParameter;
    t.ToleranceCategory = categoryOf(t);
    t.UnitsDigits = t.UnitDigitOffset;
    t.ReliabilityA = t.ReliabilityCoefficients[1];
    t.ReliabilityB = t.ReliabilityCoefficients[2];
    t.ReliabilityC = t.ReliabilityCoefficients[3];
    fields(c.transferParameter) = t;
    c.transferParameter.MeasurementArea = records.MeasurementArea;
    // The template's include-bias check box edits the per-kind flag.
    c.transferParameter.IncludeBias = c.includeBias[c.activeParameterIndex == 0 ? 0 : 1];
}

void SUDigits(ParameterRecords& records, MainTable& mainTable, bool subject, double& factorFrom,
              qint16 digitsFrom, double& factorTo, qint16 digitsTo) {
    // A zero target factor would make the division below fail to give a usable ratio. It is a
    // reference, so the caller's variable becomes 1 as well.
    if (factorTo == 0.0)
        factorTo = 1.0;
    const double r = factorFrom / factorTo;
    const int s = digitsFrom - digitsTo;
    if (subject) {
        // The digits have a floor of 3: with s = 3, 4 digits give 3, not 1. A negative s adds
        // digits.
        auto shiftDigits = [&mainTable, s](int row) {
            mainTable.rows[row].ErrorSourceStdUncertaintyDigits = static_cast<qint16>(
                std::max(mainTable.rows[row].ErrorSourceStdUncertaintyDigits - s, 3));
            mainTable.rows[row].ErrorSourceLimitsDigits =
                static_cast<qint16>(std::max(mainTable.rows[row].ErrorSourceLimitsDigits - s, 3));
        };
        // Row 12 has its digits shifted whatever its limit is, and its values are not scaled here.
        shiftDigits(12);
        for (int row = 0; row < 12; ++row) {
            // Rows without a positive limit keep both values and digits. Written as a negation,
            // the test also skips a limit that is not a number.
            if (!(mainTable.rows[row].ErrorSourceLimits > 0.0))
                continue;
            shiftDigits(row);
            mainTable.rows[row].ErrorSourceStdUncertainty *= r;
            mainTable.rows[row].ErrorSourceLimits *= r;
        }
    }
    // The resolution fields are rescaled for either side, whereas the main table changes for the
    // subject alone.
    ParameterRecord& p = subject ? records.SUParameter : records.MTEParameter;
    p.ResolutionLimit *= r;
    p.ResolutionIncrement *= r;
    p.ResolutionIncrementFormat = DecimalFormat(DecimalPlacesOf(p.ResolutionIncrementFormat) - s);
    // Unlike the table's digits, this count has no floor of 3.
    p.ResolutionDigits = static_cast<qint16>(p.ResolutionDigits - s);
}
