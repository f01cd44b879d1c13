#pragma once
// One module "Bridge" (Y = a + c + x, in V) with rows 1 "a" (0.3) and 3
// "c" (0.4) named and row 2 empty, for the Tools commands of both System
// Model views. The analysis is reset by the caller.
#include <gtest/gtest.h>

#include <QString>
#include <QTabWidget>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <utility>

#include "model/analysis/Analysis.h"
#include "support/WidgetDriving.h"
#include "worksheets/errorsource/UserSpreadSheet.h"
#include "worksheets/errorsource/UserSpreadSheetControls.h"

// A named row of module 1 with standard uncertainty u, coefficient 1, 95 %.
inline void SetNamedModuleRow(Analysis& analysis, int r, const char* name, double u) {
    analysis.system[1].row(r).ModuleParameterName = QString::fromLatin1(name);
    analysis.system[1].row(r).ModuleParameterLabel = QString::fromLatin1(name);
    analysis.notes.ModuleParameterDescription.at(1, r) =
        QStringLiteral("Source ") + QString::fromLatin1(name);
    analysis.system[1].row(r).ModuleParameterStdUncertainty = u;
    analysis.system[1].row(r).ModuleParameterStdUncertaintyFormat = QStringLiteral("#,##0.000");
    analysis.system[1].row(r).ModuleParameterCoefficient = 1.0;
    analysis.system[1].row(r).ModuleParameterCoefficientFormat = QStringLiteral("##0.0");
    analysis.system[1].row(r).ModuleParameterConfidence = 95.0;
    analysis.system[1].row(r).ModuleParameterConfidenceFormat = QStringLiteral("##0.00");
}

inline void SetUpNamedRowsModule(Analysis& analysis) {
    analysis.system.ModuleCount = 1;
    analysis.system.SystemModuleTable.ModuleName[1] = QStringLiteral("Bridge");
    analysis.system[1].ModuleCoefficient = 1.0;
    analysis.system[1].ModuleOutputUnits = QStringLiteral("V");
    analysis.system[1].ModuleUncertaintyUnits = QStringLiteral("V");
    analysis.system[1].ModuleEquationRtf = QStringLiteral("Y = a + c + x");
    analysis.system[1].row(31).ModuleParameterName = QStringLiteral("x");
    SetNamedModuleRow(analysis, 1, "a", 0.3);
    SetNamedModuleRow(analysis, 3, "c", 0.4);
    analysis.system[1].ModuleRowCount = 3;
}

// The error-source worksheet's Type B entry that the Tools tests keep:
// fixed limits 0.05 at 95 % with 10 degrees of freedom.
inline void EnterTypeBSource(UserSpreadSheet* w) {
    w->tab_Controls->setCurrentIndex(1);
    typeInto(child<QLineEdit>(*w, "FixedBox"), QStringLiteral("0.05"));
    typeInto(child<QLineEdit>(*w, "ConfidenceLevelBox"), QStringLiteral("95"));
    typeInto(child<QLineEdit>(*w, "txt_DegFreedom"), QStringLiteral("10"));
}

// Row 3 after that entry was kept: a worksheet row whose limits take
// Student's t for 10 degrees of freedom, and the module's uncertainty
// sqrt(0.3^2 + u^2). Returns u and the module's uncertainty.
inline std::pair<double, double> ExpectTypeBSourceInRow3(const Analysis& analysis) {
    const double u = analysis.system[1].row(3).ModuleParameterStdUncertainty;
    EXPECT_GT(u, 0.0);
    EXPECT_EQ(analysis.system[1].row(3).ModuleParameterFromWorksheet, -1);
    EXPECT_EQ(analysis.system[1].row(3).ModuleParameterUncertaintyEntered, 0);
    EXPECT_EQ(analysis.system[1].row(3).ModuleParameterLimitsEntered, 0);
    EXPECT_EQ(analysis.system[1].row(3).ModuleParameterDegFreedom, 10.0);
    const boost::math::students_t_distribution<long double> t(10.0L);
    const double k = double(boost::math::quantile(t, 0.975L));
    EXPECT_NEAR(analysis.system[1].row(3).ModuleParameterLimits, u * k, 1e-9);
    const double total = std::sqrt(0.09 + u * u);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], total, 1e-9);
    return {u, total};
}
