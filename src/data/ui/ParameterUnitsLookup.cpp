#include "data/ui/ParameterUnitsLookup.h"

#include <QComboBox>

#include "data/ParameterLoading.h"
#include "data/ui/UnitsSelection.h"
#include "model/State.h"
#include "ui/EntryHelpers.h"
#include "ui/SharedResources.h"

namespace {

ParameterUnitsServices::Selection selectInHiddenLists(Analysis& analysis, Session& session,
                                                      Settings& settings, ParameterRecordFields& p,
                                                      const QString& area) {
    SharedResources& r = SharedResources::instance();
    if (!r.MeasurementAreaBox || !r.NominalUnitsBox || !r.OffsetUnitsBox)
        return {true, 0.0};
    const UnitsFillScope scope;
    // "None" reads as no area from here on.
    QString listed = area;
    SelectComboText(session, r.MeasurementAreaBox, listed);
    const bool areaListed = !session.ErrorFlag;
    QString fillArea = listed;
    FillUnitsCombo(settings, r.NominalUnitsBox, fillArea, p.NominalUnits);
    p.NominalUnitsIndex = r.NominalUnitsBox->currentIndex();
    fillArea = listed;
    FillUnitsCombo(settings, r.OffsetUnitsBox, fillArea, p.OffsetUnits);
    // "ppm" digits follow the parameter being loaded, not the template's.
    qint16 digits = 0;
    UnitsDigitsFromCombo(analysis.records.MeasurementArea, digits, p.NominalValue);
    p.UnitsDigits = digits;
    double factor = 0.0;
    ApplyUnitsSelection(settings, p.NominalValue, p.NominalUnits, p.OffsetUnits, factor, listed);
    return {areaListed, factor};
}

}  // namespace

void installParameterUnitsLookup(Analysis& analysis, Session& session, Settings& settings) {
    setParameterUnitsServices(
        {[&analysis, &session, &settings](ParameterRecordFields& p, const QString& area) {
             return selectInHiddenLists(analysis, session, settings, p, area);
         },
         [&analysis, &session, &settings](double nominal, QString& nominalUnits,
                                          QString& toleranceUnits, double& factor) {
             ConvertToUnits(analysis, session, settings, nominal, nominalUnits, toleranceUnits,
                            factor);
         }});
}
