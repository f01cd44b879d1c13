#pragma once
// The reliability model worksheet's entries as the analyst types them.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "support/WidgetDriving.h"
#include "worksheets/reliability/ReliabilityModelCoefficients.h"

// Φ⁻¹(0.95): the two-sided 90 % normal quantile, from the published table.
inline constexpr double kZ95 = 1.6448536269514722;

// Exponential, BOP 100 %, EOP 90 % over the interval the store holds.
inline void defineExponential(ReliabilityModelCoefficients* w) {
    auto* models = w->findChild<QComboBox*>(QStringLiteral("cbo_RModels"));
    models->setCurrentIndex(0);
    emit models->activated(0);
    typeInto(w->findChild<QLineEdit*>(QStringLiteral("BOPBox")), QStringLiteral("100"));
    typeInto(w->findChild<QLineEdit*>(QStringLiteral("EOPBox")), QStringLiteral("90"));
    w->findChild<QPushButton*>(QStringLiteral("Compute"))->click();
}
