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

void loadUnit(const ItemRecord& store, const ParameterRecord& parameter) {
    fields(TransferItem) = store;
    TransferItem.RecallInterval = roundEven(store.RecallInterval);
    TransferItem.BiasDataMode = parameter.BiasDataMode;
    TransferItem.RevisionDate = revisionDateValue(store.RevisionDate);
}

void storeUnit(ItemRecord& store, ParameterRecord& parameter, int kind) {
    fields(store) = TransferItem;
    SelectedItemIndex[kind] = TransferItem.ItemIndex;
    parameter.BiasDataMode = TransferItem.BiasDataMode;
    store.ReferenceStandard = TransferItem.ReferenceStandard;
}

void storeParameter(ParameterRecord& store) {
    fields(store) = TransferParameter;
    MeasurementArea = TransferParameter.MeasurementArea;
    store.UnitsDigits = roundEven(TransferParameter.UnitsDigits);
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

int currentKindIndex() {
    return CurrentParameterKind == QStringLiteral("SU") ? 0 : 1;
}

}  // namespace

void ClearItemRecord() {
    fields(TransferItem) = ItemRecordFields{};
}

void ClearParameterRecord() {
    const ParameterRecordFields old = TransferParameter;
    ParameterRecordFields& p = fields(TransferParameter);
    p = ParameterRecordFields{};
    p.SpecFromDatabase = old.SpecFromDatabase;
    p.DisplayUnitOption = old.DisplayUnitOption;
    p.TolDisplay = old.TolDisplay;
    p.ToleranceUnitFactor = old.ToleranceUnitFactor;
    p.UnitsDigits = old.UnitsDigits;
    p.PctOfReadingUnits = old.PctOfReadingUnits;
    p.PctOfRangeUnits = old.PctOfRangeUnits;
    p.PctOfScaleUnits = old.PctOfScaleUnits;
    p.ResolutionIncrementEntered = old.ResolutionIncrementEntered;
    p.TestMultiplierFormat = old.TestMultiplierFormat;
    p.AdjMultiplierFormat = old.AdjMultiplierFormat;
    p.SigMultiplierFormat = old.SigMultiplierFormat;
    p.ReliabilityModelIndex = old.ReliabilityModelIndex;
    p.BiasDataOption = old.BiasDataOption;
}

void SaveItemRecord() {
    fields(ItemRecordBackup) = TransferItem;
}

void RestoreItemRecord() {
    fields(TransferItem) = ItemRecordBackup;
}

void CopyParameterBackup() {
    copyBackupFields(ParameterRecordBackup, TransferParameter);
    const int k = currentKindIndex();
    ParameterRecordBackup.IncludeBias = ParameterIncludeBias[k];
    ParameterRecordBackup.BiasSign = ParameterBiasSign[k];
}

void RestoreParameterRecord() {
    copyBackupFields(TransferParameter, ParameterRecordBackup);
    const int k = currentKindIndex();
    // The record's own include-bias field is the per-kind flag's copy.
    TransferParameter.IncludeBias = ParameterIncludeBias[k] = ParameterRecordBackup.IncludeBias;
    ParameterBiasSign[k] = ParameterRecordBackup.BiasSign;
}

void LoadSUUnitID() {
    loadUnit(SUItem, SUParameter);
}

void LoadMTEUnitID() {
    loadUnit(MTEItem, MTEParameter);
}

void LoadSUParameter() {
    SUParameter.ToleranceCategory = categoryOf(SUParameter);
    fields(TransferParameter) = SUParameter;
    TransferParameter.MeasurementArea = MeasurementArea;
}

void LoadMTEParameter() {
    fields(TransferParameter) = MTEParameter;
    TransferParameter.MeasurementArea = MeasurementArea;
}

void StoreSUUnitID() {
    storeUnit(SUItem, SUParameter, 0);
}

void StoreMTEUnitID() {
    storeUnit(MTEItem, MTEParameter, 1);
}

void StoreSUParameter() {
    storeParameter(SUParameter);
    if (SUParameter.PctInToleranceFormat.isEmpty()) {
        if (SUParameter.EOPFormat.trimmed().isEmpty()) {
            SUParameter.PctInToleranceFormat = QStringLiteral("##0.0000");
        } else {
            const int d = std::max(DecimalPlacesOf(SUParameter.EOPFormat) - 2, 4);
            SUParameter.PctInToleranceFormat = DecimalFormat(d);
        }
        TransferParameter.PctInToleranceFormat = SUParameter.PctInToleranceFormat;
    }
}

void StoreMTEParameter() {
    storeParameter(MTEParameter);
    if (MTETestPoint == 0.0)
        MTETestPoint = MTEParameter.NominalValue;
}

void PutTemplateUnitID() {
    fields(TemplateItem) = TransferItem;
    if (!std::holds_alternative<DateValue>(TransferItem.RevisionDate))
        TemplateItem.RevisionDate = QString();
}

void PutTemplateParameter() {
    fields(TemplateParameter) = TransferParameter;
    MeasurementArea = TransferParameter.MeasurementArea;
    ParameterIncludeBias[ActiveParameterIndex == 0 ? 0 : 1] = TransferParameter.IncludeBias;
    TemplateParameter.UnitDigitOffset = static_cast<qint16>(
        std::clamp(roundEven(TransferParameter.UnitsDigits), -32768.0, 32767.0));
    TemplateParameter.ReliabilityCoefficients = {0.0, TransferParameter.ReliabilityA,
                                                 TransferParameter.ReliabilityB,
                                                 TransferParameter.ReliabilityC};
    setSidedness(TemplateParameter, TransferParameter.ToleranceCategory);
}

void GetTemplateUnitID() {
    if (const auto* s = std::get_if<QString>(&TemplateItem.RevisionDate); s && s->isEmpty())
        TemplateItem.RevisionDate = QDate::currentDate().toString(Qt::ISODate);
    fields(TransferItem) = TemplateItem;
    TransferItem.RecallInterval = roundEven(TemplateItem.RecallInterval);
    TransferItem.BiasDataMode = TemplateParameter.BiasDataMode;
    TransferItem.RevisionDate = revisionDateValue(TemplateItem.RevisionDate);
}

void GetTemplateParameter() {
    TemplateParameter.ToleranceCategory = categoryOf(TemplateParameter);
    TemplateParameter.UnitsDigits = TemplateParameter.UnitDigitOffset;
    TemplateParameter.ReliabilityA = TemplateParameter.ReliabilityCoefficients[1];
    TemplateParameter.ReliabilityB = TemplateParameter.ReliabilityCoefficients[2];
    TemplateParameter.ReliabilityC = TemplateParameter.ReliabilityCoefficients[3];
    fields(TransferParameter) = TemplateParameter;
    TransferParameter.MeasurementArea = MeasurementArea;
    // The template's include-bias check box edits the per-kind flag.
    TransferParameter.IncludeBias = ParameterIncludeBias[ActiveParameterIndex == 0 ? 0 : 1];
}

void SUDigits(double& factorFrom, qint16 digitsFrom, double& factorTo, qint16 digitsTo) {
    if (factorTo == 0.0)
        factorTo = 1.0;
    const double r = factorFrom / factorTo;
    const int s = digitsFrom - digitsTo;
    const bool subject = CurrentParameterKind == QStringLiteral("SU");
    if (subject) {
        auto shiftDigits = [s](int row) {
            ErrorSourceStdUncertaintyDigits[row] =
                static_cast<qint16>(std::max(ErrorSourceStdUncertaintyDigits[row] - s, 3));
            ErrorSourceLimitsDigits[row] =
                static_cast<qint16>(std::max(ErrorSourceLimitsDigits[row] - s, 3));
        };
        shiftDigits(12);
        for (int row = 0; row < 12; ++row) {
            if (!(ErrorSourceLimits[row] > 0.0))
                continue;
            shiftDigits(row);
            ErrorSourceStdUncertainty[row] *= r;
            ErrorSourceLimits[row] *= r;
        }
    }
    ParameterRecord& p = subject ? SUParameter : MTEParameter;
    p.ResolutionLimit *= r;
    p.ResolutionIncrement *= r;
    p.ResolutionIncrementFormat = DecimalFormat(DecimalPlacesOf(p.ResolutionIncrementFormat) - s);
    p.ResolutionDigits = static_cast<qint16>(p.ResolutionDigits - s);
}
