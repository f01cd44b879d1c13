/*
 * Connects parameter loading and checking to the application's unit lists by installing two
 * callbacks. The first selects an area and its units in the shared hidden lists and fills the
 * record from them; the second passes a value and its units to the conversion. Both capture a copy
 * of the parts, whose members are references, so they work on the caller's live state.
 */
#include "data/ui/ParameterUnitsLookup.h"

#include <QComboBox>

#include "data/ParameterLoading.h"
#include "data/ui/UnitsSelection.h"
#include "model/State.h"
#include "ui/EntryHelpers.h"
#include "ui/SharedResources.h"

namespace {

ParameterUnitsServices::Selection selectInHiddenLists(const ParameterUnitsLookupParts& parts,
                                                      ParameterRecordFields& p,
                                                      const QString& area) {
    SharedResources& r = SharedResources::instance();
    // Without the lists nothing is selected: the area counts as listed, the factor is 0 and the
    // record stays untouched.
    if (!r.MeasurementAreaBox || !r.NominalUnitsBox || !r.OffsetUnitsBox)
        return {true, 0.0};
    const UnitsFillScope scope;
    // "None" reads as no area from here on.
    QString listed = area;
    SelectComboText(parts.errorFlag, r.MeasurementAreaBox, listed);
    const bool areaListed = !parts.errorFlag;
    // A fresh copy goes into each fill, so the second one starts from the same area as the first.
    QString fillArea = listed;
    FillUnitsCombo(parts.unitsDatabasePath, r.NominalUnitsBox, fillArea, p.NominalUnits);
    p.NominalUnitsIndex = r.NominalUnitsBox->currentIndex();
    fillArea = listed;
    FillUnitsCombo(parts.unitsDatabasePath, r.OffsetUnitsBox, fillArea, p.OffsetUnits);
    // "ppm" digits follow the parameter being loaded, not the template's.
    qint16 digits = 0;
    UnitsDigitsFromCombo(parts.measurementArea, digits, p.NominalValue);
    p.UnitsDigits = digits;
    double factor = 0.0;
    ApplyUnitsSelection(parts.unitsDatabasePath, p.NominalValue, p.NominalUnits, p.OffsetUnits,
                        factor, listed);
    return {areaListed, factor};
}

}  // namespace

void installParameterUnitsLookup(const ParameterUnitsLookupParts& parts) {
    setParameterUnitsServices(
        {[parts](ParameterRecordFields& p, const QString& area) {
             return selectInHiddenLists(parts, p, area);
         },
         [parts](double nominal, QString& nominalUnits, QString& toleranceUnits, double& factor) {
             ConvertToUnits(parts.measurementArea, parts.errorFlag, parts.unitsDatabasePath,
                            nominal, nominalUnits, toleranceUnits, factor);
         }});
}
