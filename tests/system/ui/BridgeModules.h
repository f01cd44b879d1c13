#pragma once
// A new analysis of two modules for the System Model window's tests:
// "Bridge" with rows p1 to p5 (0.1 to 0.5, coefficient 1, in mV) and
// "Amplifier", the analysis unchanged.
#include <QCoreApplication>
#include <QString>
#include <memory>

#include "document/AnalysisDocument.h"
#include "model/ModuleCorrelationTables.h"
#include "model/Screens.h"
#include "model/State.h"
#include "system/ui/SystemModelForm.h"
#include "ui/MainScreenPage.h"

inline void SetUpBridgeModules() {
    ResetAnalysis(gAnalysis, gSession, gSettings);
    ModuleCount = 2;
    ModulePairSampleMax = 30;
    CopyCorrelationArrays(gAnalysis);
    for (int r = 1; r <= 5; ++r) {
        ModuleParameterName.at(1, r) = QStringLiteral("p%1").arg(r);
        ModuleParameterLabel.at(1, r) = QStringLiteral("p%1").arg(r);
        ModuleParameterCoefficient.at(1, r) = 1.0;
        ModuleParameterStdUncertainty.at(1, r) = 0.1 * r;
        ModuleParameterStdUncertaintyFormat.at(1, r) = QStringLiteral("0.0");
    }
    ModuleRowCount[1] = 5;
    ModuleUncertaintyUnits[1] = QStringLiteral("mV");
    SystemModuleTable.ModuleName[1] = QStringLiteral("Bridge");
    SystemModuleTable.ModuleName[2] = QStringLiteral("Amplifier");
    AnalysisChanged = false;
}

// The System Model window shown at 1100 x 740, as the screen tab shows it.
inline std::unique_ptr<SystemModelForm> ShowSystemModelForm() {
    auto form = std::make_unique<SystemModelForm>(*mainScreenByName(Screen::SystemModules),
                                                  MainScreenGroups{gAnalysis, gSession, gSettings});
    form->resize(1100, 740);
    form->show();
    QCoreApplication::processEvents();
    return form;
}
