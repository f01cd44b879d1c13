#include "data/UnitsSelection.h"

#include <QComboBox>
#include <cmath>

#include "app/SharedResources.h"
#include "document/AnalysisDocument.h"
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
