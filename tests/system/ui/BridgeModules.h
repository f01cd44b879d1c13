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
#include "model/analysis/StateGroups.h"
#include "support/ServicesUnderTest.h"
#include "system/ui/SystemModelForm.h"
#include "ui/MainScreenPage.h"

inline void SetUpBridgeModules(const StateGroups& groups) {
    Analysis& analysis = groups.analysis;
    ResetAnalysis(analysis, groups.session, groups.settings);
    analysis.system.ModuleCount = 2;
    analysis.system.ModulePairSampleMax = 30;
    CopyCorrelationArrays(analysis);
    for (int r = 1; r <= 5; ++r) {
        analysis.system[1].row(r).ModuleParameterName = QStringLiteral("p%1").arg(r);
        analysis.system[1].row(r).ModuleParameterLabel = QStringLiteral("p%1").arg(r);
        analysis.system[1].row(r).ModuleParameterCoefficient = 1.0;
        analysis.system[1].row(r).ModuleParameterStdUncertainty = 0.1 * r;
        analysis.system[1].row(r).ModuleParameterStdUncertaintyFormat = QStringLiteral("0.0");
    }
    analysis.system[1].ModuleRowCount = 5;
    analysis.system[1].ModuleUncertaintyUnits = QStringLiteral("mV");
    analysis.system.SystemModuleTable.ModuleName[1] = QStringLiteral("Bridge");
    analysis.system.SystemModuleTable.ModuleName[2] = QStringLiteral("Amplifier");
    groups.session.AnalysisChanged = false;
}

// The System Model window shown at 1100 x 740, as the screen tab shows it.
inline std::unique_ptr<SystemModelForm> ShowSystemModelForm(const StateGroups& groups) {
    auto form = std::make_unique<SystemModelForm>(*mainScreenByName(Screen::SystemModules), groups,
                                                  servicesOver(groups));
    form->resize(1100, 740);
    form->show();
    QCoreApplication::processEvents();
    return form;
}
