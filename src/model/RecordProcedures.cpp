#include "model/RecordProcedures.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "model/State.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberParsing.h"

namespace {

const QString kTwoSided = QStringLiteral("Two-Sided");
const QString kUpper = QStringLiteral("SingleSidedUpper");
const QString kLower = QStringLiteral("SingleSidedLower");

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

void setSidedness(ParameterRecord& p, const QString& category) {
    p.TwoSided = category == kTwoSided;
    p.SingleSidedUpper = category == kUpper;
    p.SingleSidedLower = category == kLower;
}

QString categoryOf(const ParameterRecord& p) {
    if (p.TwoSided)
        return kTwoSided;
    if (p.SingleSidedUpper)
        return kUpper;
    if (p.SingleSidedLower)
        return kLower;
    return kTwoSided;
}

void loadUnit(Session& session, const ItemRecord& store, const ParameterRecord& parameter) {
    fields(session.TransferItem) = store;
    session.TransferItem.RecallInterval = roundEven(store.RecallInterval);
    session.TransferItem.BiasDataMode = parameter.BiasDataMode;
    session.TransferItem.RevisionDate = revisionDateValue(store.RevisionDate);
}

void storeUnit(Session& session, ItemRecord& store, ParameterRecord& parameter, int kind) {
    fields(store) = session.TransferItem;
    session.SelectedItemIndex[kind] = session.TransferItem.ItemIndex;
    parameter.BiasDataMode = session.TransferItem.BiasDataMode;
    store.ReferenceStandard = session.TransferItem.ReferenceStandard;
}

void storeParameter(Analysis& analysis, Session& session, ParameterRecord& store) {
    fields(store) = session.TransferParameter;
    analysis.records.MeasurementArea = session.TransferParameter.MeasurementArea;
    store.UnitsDigits = roundEven(session.TransferParameter.UnitsDigits);
    // The store's own text: a database selection stores without the template.
    setSidedness(store, store.ToleranceCategory);
}

// The backup holds every field of the record, so that a cancelled edit
// also takes back the display units, the percent units, the offsets and
// their formats and the bias data option that the template edits.
template <class To, class From>
void copyBackupFields(To& to, const From& from) {
    static_cast<ParameterRecordFields&>(to) = from;
}

int currentKindIndex(Session& session) {
    return session.CurrentParameterKind == QStringLiteral("SU") ? 0 : 1;
}

}  // namespace

void ClearItemRecord(Session& session) {
    fields(session.TransferItem) = ItemRecordFields{};
}

void ClearParameterRecord(Session& session) {
    const ParameterRecordFields old = session.TransferParameter;
    ParameterRecordFields& p = fields(session.TransferParameter);
    p = ParameterRecordFields{};
    p.SpecFromDatabase = old.SpecFromDatabase;
    p.DisplayUnitOption = old.DisplayUnitOption;
    p.TolDisplay = old.TolDisplay;
    p.ToleranceUnitFactor = old.ToleranceUnitFactor;
    p.UnitsDigits = old.UnitsDigits;
    CopyPercentUnits(p, old);
    p.ResolutionIncrementEntered = old.ResolutionIncrementEntered;
    p.TestMultiplierFormat = old.TestMultiplierFormat;
    p.AdjMultiplierFormat = old.AdjMultiplierFormat;
    p.SigMultiplierFormat = old.SigMultiplierFormat;
    p.ReliabilityModelIndex = old.ReliabilityModelIndex;
    p.BiasDataOption = old.BiasDataOption;
}

void SaveItemRecord(Session& session) {
    fields(session.ItemRecordBackup) = session.TransferItem;
}

void RestoreItemRecord(Session& session) {
    fields(session.TransferItem) = session.ItemRecordBackup;
}

void CopyParameterBackup(Analysis& analysis, Session& session) {
    copyBackupFields(session.ParameterRecordBackup, session.TransferParameter);
    const int k = currentKindIndex(session);
    session.ParameterRecordBackup.IncludeBias = session.ParameterIncludeBias[k];
    session.ParameterRecordBackup.BiasSign = analysis.records.ParameterBiasSign[k];
}

void RestoreParameterRecord(Analysis& analysis, Session& session) {
    copyBackupFields(session.TransferParameter, session.ParameterRecordBackup);
    const int k = currentKindIndex(session);
    // The record's own include-bias field is the per-kind flag's copy.
    session.TransferParameter.IncludeBias = session.ParameterIncludeBias[k] =
        session.ParameterRecordBackup.IncludeBias;
    analysis.records.ParameterBiasSign[k] = session.ParameterRecordBackup.BiasSign;
}

void CopyPercentUnits(ParameterRecordFields& to, const ParameterRecordFields& from) {
    to.PctOfReadingUnits = from.PctOfReadingUnits;
    to.PctOfScaleUnits = from.PctOfScaleUnits;
    to.PctOfRangeUnits = from.PctOfRangeUnits;
}

void LoadParameterOf(Analysis& analysis, Session& session, bool subject) {
    (subject ? LoadSUUnitID : LoadMTEUnitID)(analysis, session);
    (subject ? LoadSUParameter : LoadMTEParameter)(analysis, session);
}

void StoreParameterOf(Analysis& analysis, Session& session, bool subject) {
    (subject ? StoreSUUnitID : StoreMTEUnitID)(analysis, session);
    (subject ? StoreSUParameter : StoreMTEParameter)(analysis, session);
}

void LoadSUUnitID(Analysis& analysis, Session& session) {
    loadUnit(session, session.SUItem, analysis.records.SUParameter);
}

void LoadMTEUnitID(Analysis& analysis, Session& session) {
    loadUnit(session, session.MTEItem, analysis.records.MTEParameter);
}

void LoadParameterRecord(ParameterRecords& records, bool subject, ParameterRecord& transfer) {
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
    storeUnit(session, session.SUItem, analysis.records.SUParameter, 0);
}

void StoreMTEUnitID(Analysis& analysis, Session& session) {
    storeUnit(session, session.MTEItem, analysis.records.MTEParameter, 1);
}

void StoreSUParameter(Analysis& analysis, Session& session) {
    storeParameter(analysis, session, analysis.records.SUParameter);
    if (analysis.records.SUParameter.PctInToleranceFormat.isEmpty()) {
        if (analysis.records.SUParameter.EOPFormat.trimmed().isEmpty()) {
            analysis.records.SUParameter.PctInToleranceFormat = QStringLiteral("##0.0000");
        } else {
            const int d = std::max(DecimalPlacesOf(analysis.records.SUParameter.EOPFormat) - 2, 4);
            analysis.records.SUParameter.PctInToleranceFormat = DecimalFormat(d);
        }
        session.TransferParameter.PctInToleranceFormat =
            analysis.records.SUParameter.PctInToleranceFormat;
    }
}

void StoreMTEParameter(Analysis& analysis, Session& session) {
    storeParameter(analysis, session, analysis.records.MTEParameter);
    if (session.MTETestPoint == 0.0)
        session.MTETestPoint = analysis.records.MTEParameter.NominalValue;
}

void PutTemplateUnitID(Session& session) {
    fields(session.TemplateItem) = session.TransferItem;
    if (!std::holds_alternative<DateValue>(session.TransferItem.RevisionDate))
        session.TemplateItem.RevisionDate = QString();
}

void PutTemplateParameter(Analysis& analysis, Session& session) {
    fields(session.TemplateParameter) = session.TransferParameter;
    analysis.records.MeasurementArea = session.TransferParameter.MeasurementArea;
    session.ParameterIncludeBias[session.ActiveParameterIndex == 0 ? 0 : 1] =
        session.TransferParameter.IncludeBias;
    session.TemplateParameter.UnitDigitOffset = static_cast<qint16>(
        std::clamp(roundEven(session.TransferParameter.UnitsDigits), -32768.0, 32767.0));
    session.TemplateParameter.ReliabilityCoefficients = {
        0.0, session.TransferParameter.ReliabilityA, session.TransferParameter.ReliabilityB,
        session.TransferParameter.ReliabilityC};
    setSidedness(session.TemplateParameter, session.TransferParameter.ToleranceCategory);
}

void GetTemplateUnitID(Session& session) {
    GetTemplateUnitID(session.TemplateItem, session.TransferItem,
                      session.TemplateParameter.BiasDataMode);
}

void GetTemplateUnitID(ItemRecord& templateItem, ItemRecord& transferItem, bool biasDataMode) {
    if (const auto* s = std::get_if<QString>(&templateItem.RevisionDate); s && s->isEmpty())
        templateItem.RevisionDate = QDate::currentDate().toString(Qt::ISODate);
    fields(transferItem) = templateItem;
    transferItem.RecallInterval = roundEven(templateItem.RecallInterval);
    transferItem.BiasDataMode = biasDataMode;
    transferItem.RevisionDate = revisionDateValue(templateItem.RevisionDate);
}

void GetTemplateParameter(Analysis& analysis, Session& session) {
    session.TemplateParameter.ToleranceCategory = categoryOf(session.TemplateParameter);
    session.TemplateParameter.UnitsDigits = session.TemplateParameter.UnitDigitOffset;
    session.TemplateParameter.ReliabilityA = session.TemplateParameter.ReliabilityCoefficients[1];
    session.TemplateParameter.ReliabilityB = session.TemplateParameter.ReliabilityCoefficients[2];
    session.TemplateParameter.ReliabilityC = session.TemplateParameter.ReliabilityCoefficients[3];
    fields(session.TransferParameter) = session.TemplateParameter;
    session.TransferParameter.MeasurementArea = analysis.records.MeasurementArea;
    // The template's include-bias check box edits the per-kind flag.
    session.TransferParameter.IncludeBias =
        session.ParameterIncludeBias[session.ActiveParameterIndex == 0 ? 0 : 1];
}

void SUDigits(Analysis& analysis, Session& session, double& factorFrom, qint16 digitsFrom,
              double& factorTo, qint16 digitsTo) {
    if (factorTo == 0.0)
        factorTo = 1.0;
    const double r = factorFrom / factorTo;
    const int s = digitsFrom - digitsTo;
    const bool subject = session.CurrentParameterKind == QStringLiteral("SU");
    if (subject) {
        auto shiftDigits = [&analysis, s](int row) {
            analysis.mainTable.rows[row].ErrorSourceStdUncertaintyDigits = static_cast<qint16>(
                std::max(analysis.mainTable.rows[row].ErrorSourceStdUncertaintyDigits - s, 3));
            analysis.mainTable.rows[row].ErrorSourceLimitsDigits = static_cast<qint16>(
                std::max(analysis.mainTable.rows[row].ErrorSourceLimitsDigits - s, 3));
        };
        shiftDigits(12);
        for (int row = 0; row < 12; ++row) {
            if (!(analysis.mainTable.rows[row].ErrorSourceLimits > 0.0))
                continue;
            shiftDigits(row);
            analysis.mainTable.rows[row].ErrorSourceStdUncertainty *= r;
            analysis.mainTable.rows[row].ErrorSourceLimits *= r;
        }
    }
    ParameterRecord& p = subject ? analysis.records.SUParameter : analysis.records.MTEParameter;
    p.ResolutionLimit *= r;
    p.ResolutionIncrement *= r;
    p.ResolutionIncrementFormat = DecimalFormat(DecimalPlacesOf(p.ResolutionIncrementFormat) - s);
    p.ResolutionDigits = static_cast<qint16>(p.ResolutionDigits - s);
}
