#pragma once
// The measurement-area and units lists of every window, and the units
// conversion factor, from the units database at UnitsDatabasePath.
#include <QList>
#include <QString>
#include <optional>

#include "model/analysis/StateGroups.h"
#include "ui/UnitsLists.h"

class QComboBox;
struct ParameterRecord;

// Lists every measurement area in name order, nothing selected. ErrorFlag is
// set, silently, when the database cannot be read or has no area.
void FillMeasurementAreaList(Session& session, const Settings& settings, ListHolder holder);
// The same, for a window handed the error flag in place of the session.
void FillMeasurementAreaList(bool& errorFlag, const Settings& settings, ListHolder holder);
// The same from the units database at unitsDatabasePath.
void FillMeasurementAreaList(bool& errorFlag, const QString& unitsDatabasePath, ListHolder holder);
// The same for the grid's combo-box cell (its Row and Col) of a list window
// that edits areas: a database without areas is told once while told stays
// false; ErrorFlag is left clear.
void FillMeasurementAreaCell(bool& errorFlag, const QString& unitsDatabasePath, SpreadGrid* grid,
                             bool& told);

// Lists the units of the area (by units group, then multiplier) and selects
// the unit equal to units (trimmed in place; the last equal one), for empty
// units the last unit of multiplier 1 that is not "ppm", else the first. A
// grid cell gets units as its text. Each entry keeps its multiplier, and the
// shared UnitRatios are those of this list. An empty area leaves the holder
// empty and unselected; an area without units is told ("No Units
// Available"), an unreadable database once per UnitsFillScope.
void FillUnitsCombo(const Settings& settings, ListHolder holder, QString& area, QString& units);
// The same from the units database at unitsDatabasePath; an area without
// units is told only when tellNoUnits.
void FillUnitsCombo(const QString& unitsDatabasePath, ListHolder holder, QString& area,
                    QString& units, bool tellNoUnits = true);

// While one lives, an unreadable units database is told once, for all the
// lists that a window fills together.
class UnitsFillScope {
public:
    UnitsFillScope();
    ~UnitsFillScope();
    UnitsFillScope(const UnitsFillScope&) = delete;
    UnitsFillScope& operator=(const UnitsFillScope&) = delete;
};

// The multiplier of the entry at a position of a units list filled here; 1
// for -1 and for a position out of range.
double unitRatioAt(const QComboBox* list, int position);

// Selects the area in the hidden lists (the first equal entry; the first
// entry for an empty area) and the two units, and sets result to the units B
// per unit A: the ratio of their multipliers; 1000000 / |value| for units B
// "ppm" (the ratio of "ppm" becomes |value| / 1000000), unchanged for a value
// of 0, when the tolerance list moves onto the nominal unit; 1 for an empty
// area or units A "ppm". A unit without a usable multiplier (0 or empty) is
// told and the result is 1.
void ApplyUnitsSelection(const QString& unitsDatabasePath, double value, const QString& unitsA,
                         const QString& unitsB, double& result, const QString& area);
void ApplyUnitsSelection(const Settings& settings, double value, const QString& unitsA,
                         const QString& unitsB, double& result, const QString& area);
// The same for the measurement area given, selected as the lists do it
// ("None" becomes no area); the selection sets errorFlag as SelectComboText
// does.
void ConvertToUnits(QString& measurementArea, bool& errorFlag, const QString& unitsDatabasePath,
                    double nominal, QString& nominalUnits, QString& toleranceUnits, double& factor);
// The decimal exponent between the units selected in the hidden lists, from
// their factor (exact for decades), in the measurement area given, with "ppm"
// taken relative to the nominal value given.
void UnitsDigitsFromCombo(const QString& measurementArea, qint16& digits, double nominalValue);

// After the shared measurement area changed: a unit of the parameter that the
// area does not have becomes the area's base unit (the last unit of
// multiplier 1 that is not "ppm", else the first), as the area list gives the
// parameter of the window in front; no area leaves no units. Units not chosen
// yet stay so, and the numbers are not converted. With a unit changed the
// factor is that of the two units, and the answer is true. An area the
// database cannot read or without units changes nothing.
bool KeepUnitsOfArea(const QString& unitsDatabasePath, const QString& area,
                     ParameterRecord& parameter);

// Tells that the two units cannot be converted (a multiplier of 0 or none in
// the units database); the caller takes the ratio 1.
void tellRefusedConversion(const QString& unitsDatabasePath, const QString& nominalUnits,
                           const QString& toleranceUnits);
void tellRefusedConversion(const Settings& settings, const QString& nominalUnits,
                           const QString& toleranceUnits);

// Set by a window while it refills its units lists after the user changed
// the measurement area: CheckRelativeUnits then corrects without a message.
extern bool MeasurementAreaEdited;

// Makes the document's recomputation use ApplyUnitsSelection.
// The path is read at each recomputation: it outlives the handler.
void installUnitsSelection(const QString& unitsDatabasePath);

// The tolerance units per nominal unit for the list positions given, with the
// ratios of the shared UnitRatios; "ppm" tolerance units of a nominal value of
// 0 are told ("Undefined Relative Unit", silently while MeasurementAreaEdited),
// toleranceIndex takes nominalIndex, ErrorFlag is set and the factor is left
// as it was.
void CheckRelativeUnits(bool& errorFlag, const QString& unitsDatabasePath,
                        const QString& nominalUnits, const QString& toleranceUnits,
                        int& nominalIndex, int& toleranceIndex, double nominalValue,
                        const QString& area, double& factor);
void CheckRelativeUnits(bool& errorFlag, const Settings& settings, const QString& nominalUnits,
                        const QString& toleranceUnits, int& nominalIndex, int& toleranceIndex,
                        double nominalValue, const QString& area, double& factor);
void CheckRelativeUnits(Session& session, const Settings& settings, const QString& nominalUnits,
                        const QString& toleranceUnits, int& nominalIndex, int& toleranceIndex,
                        double nominalValue, const QString& area, double& factor);

// ---- begin: environment error source worksheet ----
// The tolerance units per nominal unit by the rule that every conversion
// shares: 1 without an area or for nominal units "ppm", the ratio of the two
// multipliers, 1000000 / |nominal| for tolerance units "ppm". Nothing for
// "ppm" of a nominal value of 0 and for a multiplier that cannot divide. No
// message, no list touched.
std::optional<double> relativeUnitsFactor(bool noArea, const QString& nominalUnits,
                                          const QString& toleranceUnits, double nominalRatio,
                                          double toleranceRatio, double nominal);
// ---- end: environment error source worksheet ----
