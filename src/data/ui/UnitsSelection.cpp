#include "data/ui/UnitsSelection.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <cmath>

#include "app/SharedResources.h"
#include "data/UnitsDatabase.h"
#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "platform/UiServices.h"

namespace {

const QString kPpm = QStringLiteral("ppm");

}  // namespace

void ApplyUnitsSelection(double value, const QString& unitsA, const QString& unitsB, double& result,
                         const QString& area) {
    SharedResources& r = SharedResources::instance();
    QComboBox* areas = r.MeasurementAreaBox;
    QComboBox* nominal = r.NominalUnitsBox;
    QComboBox* offset = r.OffsetUnitsBox;
    if (!areas || !nominal || !offset)
        return;
    const int areaIndex = area.isEmpty() ? (areas->count() > 0 ? 0 : -1) : areas->findText(area);
    if (areas->currentIndex() != areaIndex)
        areas->setCurrentIndex(areaIndex);  // refills both units lists
    else
        r.MeasurementAreaBox_Click();
    ui().processEvents();
    nominal->setCurrentIndex(nominal->findText(unitsA));
    offset->setCurrentIndex(offset->findText(unitsB));
    ui().processEvents();

    if (area.isEmpty() || unitsA == kPpm) {
        result = 1.0;
    } else if (unitsB != kPpm) {
        const double b = r.unitRatio(offset->currentIndex());
        if (b != 0.0)
            result = r.unitRatio(nominal->currentIndex()) / b;
    } else if (value != 0.0) {
        result = 1000000.0 / std::abs(value);
        const qsizetype slot = static_cast<qsizetype>(offset->currentIndex()) + 1;
        if (slot > 0 && slot < r.UnitRatios.size())
            r.UnitRatios[slot] = std::abs(value) / 1000000.0;
    } else {
        offset->setCurrentIndex(nominal->currentIndex());
    }
    if (unitsA == kPpm)
        offset->setCurrentIndex(nominal->currentIndex());
}

void installUnitsSelection() {
    setUnitsSelectionHandler(ApplyUnitsSelection);
}

void FillUnitsCombo(QComboBox* list, QString& area, QString& units) {
    list->clear();
    if (area.isEmpty())
        return;
    QList<UnitEntry> entries;
    const UnitsDatabaseResult read = readAreaUnits(UnitsDatabasePath, area, entries);
    if (!read.ok()) {
        MsgBox(
            QStringLiteral("Units file not found in (") + UnitsDatabasePath + QStringLiteral(")."),
            MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Units Loading Error"));
        return;
    }
    if (entries.isEmpty()) {
        MsgBox(QStringLiteral("No units found"), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("No Units Available"));
        return;
    }
    SharedResources& r = SharedResources::instance();
    r.UnitRatios = {1.0};
    {
        const QSignalBlocker block(list);
        for (const UnitEntry& u : entries) {
            list->addItem(u.units);
            r.UnitRatios << u.multiplier;
        }
        list->setCurrentIndex(-1);
    }
    units = units.trimmed();
    int chosen = 0;
    if (units.isEmpty()) {
        for (int i = 0; i < entries.size(); ++i) {
            if (entries[i].multiplier == 1.0 && entries[i].units != kPpm)
                chosen = i;
        }
    } else if (const int at = list->findText(units); at >= 0) {
        chosen = at;
    }
    list->setCurrentIndex(chosen);
}

void CheckRelativeUnits(const QString& nominalUnits, const QString& toleranceUnits,
                        int& nominalIndex, int& toleranceIndex, double nominalValue,
                        const QString& area, double& factor) {
    ErrorFlag = false;
    SharedResources& r = SharedResources::instance();
    if (area.isEmpty() || nominalUnits == kPpm) {
        factor = 1.0;
    } else if (toleranceUnits != kPpm) {
        if (const double b = r.unitRatio(toleranceIndex); b != 0.0)
            factor = r.unitRatio(nominalIndex) / b;
    } else if (nominalValue != 0.0) {
        factor = 1000000.0 / std::abs(nominalValue);
        const qsizetype slot = static_cast<qsizetype>(toleranceIndex) + 1;
        if (slot > 0 && slot < r.UnitRatios.size())
            r.UnitRatios[slot] = std::abs(nominalValue) / 1000000.0;
    } else {
        MsgBox(QStringLiteral(" Tolerance units can't be \"ppm\" when the Nominal Value ") +
                   QLatin1Char('\n') + QStringLiteral("is zero.  Please select another unit."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Undefined Relative Unit"));
        toleranceIndex = nominalIndex;
        ErrorFlag = true;
    }
}
