#pragma once
// A row of the instrument database into the analysis's record copies: a
// parameter into TransferParameter and TemplateParameter (units, limits,
// formats, reliability model), an item into TransferItem; and the checks of a
// measuring parameter before it is taken. Values are read by the types of the
// database layout; a row is read whole before anything is assigned, so a
// value that does not fit its field leaves every copy as it was.
#include <QString>
#include <functional>

#include "data/RecordSet.h"
#include "model/RecordProcedures.h"
#include "model/Records.h"
#include "model/analysis/StateGroups.h"
#include "platform/Variant.h"

struct ParameterRecords;

// What the load and the measuring-parameter check ask of the units lists.
struct ParameterUnitsServices {
    struct Selection {
        bool areaListed = true;
        double factor = 0.0;  // offset units per nominal unit; 0 when none was given
    };
    // Selects the area and the parameter's two units (trimmed in place) in the
    // units lists, and sets its NominalUnitsIndex and UnitsDigits.
    std::function<Selection(ParameterRecordFields& parameter, const QString& area)> selectUnits;
    // The units B per unit A in the shared MeasurementArea (ConvertToUnits).
    std::function<void(double nominal, QString& unitsA, QString& unitsB, double& factor)>
        convertUnits;
};
// The window layer installs the services of its units lists. Without them no
// unit is looked up: no index, and the factor of the analysis's conversion.
// The services replaced come back, for whoever installed them to put back.
ParameterUnitsServices setParameterUnitsServices(ParameterUnitsServices services);

// What loading a parameter row reads and changes: the record copies (the
// transfer and template parameters, the template item), the analysis'
// parameters and their MeasurementArea, and the flags of the load.
struct ParameterLoadParts {
    ParameterRecords& records;
    RecordCopies copies;
    QString& measurementAreaBeforeLoad;
    bool& errorFlag;
    // No notice of a missing reference standard while set.
    const bool& suppressNotices;
    const bool& showStandardsOnly;
};
ParameterLoadParts parameterLoadPartsOf(Analysis& analysis, Session& session);
// The same around the caller's transfer records.
ParameterLoadParts parameterLoadPartsOf(Analysis& analysis, Session& session,
                                        ItemRecord& transferItem,
                                        ParameterRecord& transferParameter);

// The current row of a `Parameters` set into TransferParameter, then
// TemplateParameter (PutTemplateParameter). ErrorFlag -1 when the set has no
// row (nothing changes), when the area is not listed, when a format needs 30
// or more decimals, or when the row cannot be read (told; nothing changes).
// The shared MeasurementArea it replaces is kept in MeasurementAreaBeforeLoad.
void LoadInstrumentParameter(const ParameterLoadParts& parts, const RecordSet& set);

// What showing an item row changes and reads.
struct ItemShowParts {
    ItemRecord& transferItem;
    bool& errorFlag;
    // Its BiasDataMode goes with the item.
    const ParameterRecord& templateParameter;
    // The settings' DateFormatString, for the revision date.
    const QString& dateFormat;
};
ItemShowParts itemShowPartsOf(Session& session, const Settings& settings);
ItemShowParts itemShowPartsOf(Session& session, const Settings& settings, ItemRecord& transferItem);
// The current row of an `Instruments` set into TransferItem; a row that
// cannot be read is told, sets ErrorFlag and changes nothing.
void ShowInstrumentItem(const ItemShowParts& parts, const RecordSet& set);

// A field of the current row for display, by the field's type: Yes/No as -1
// or 0 (Null stays Null), numbers with Null as 0, dates as text in the
// general date format (Null as the empty text), text as Empty.
// dateFormat: the settings' DateFormatString.
Variant FieldValue(const QString& dateFormat, const RecordSet& set, const QString& field);
// The 16-bit 0 for Null, else the value.
Variant NullToZero(const Variant& value);
// The display format of a value, with at least two decimals.
QString DecimalFormatMinTwo(double value);
// limit = fixed ÷ factor + reading × % of reading ÷ 100 + scale × % of scale
// ÷ 100 + range × % of range ÷ 100; a factor of 0 is set to 1 first.
void SpecLimitValue(double& factor, double fixedOffset, double reading, double pctOfReading,
                    double scale, double pctOfScale, double range, double pctOfRange,
                    double& limit);
// The display format of a limit built from those terms.
void SpecLimitFormat(double value, double fixedOffset, double pct1, double pct2, double pct3,
                     QString& format);

// errorFlag -1, told, when the transfer item has no item (index -1); 0
// otherwise.
void CheckParameterFileItem(const ItemRecord& transferItem, bool& errorFlag);
// Whether the measuring parameter just loaded (the transfer parameter) suits
// the subject parameter (of the measurement area subjectArea): the same
// area, units on both sides or on neither, and a range and full scale that
// reach the subject's nominal value (else the user decides). errorFlag 0
// accepted, -1 refused.
void CheckMteCompatibility(const ParameterRecord& measuring, const ParameterRecord& subject,
                           bool& errorFlag, const QString& subjectArea);
