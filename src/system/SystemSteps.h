#pragma once
// The marks of the System Model's ten procedure steps, judged from the module
// tables and what the window's boxes show: -1 done, 1 begun, 0 not begun
// (SystemStepDone).
#include <QString>
#include <QStringList>
#include <array>

#include "model/analysis/StateGroups.h"

inline constexpr int kSystemStepCount = 10;
using SystemStepStates = std::array<qint16, kSystemStepCount>;

// What the window shows of the current module: the area and units boxes,
// the output equation's plain text, and the parameter grid's name (column
// 2) and component (column 7) texts of rows 1 to 30.
struct SystemStepView {
    QString area, outputUnits, uncertaintyUnits;
    QString equation;
    QStringList names, components;
    // The notes step's own state (-1, 1 or 0), kept by the window.
    int notesStepState = 0;
};

qint16 IdentifyStepState(const Analysis& analysis, int m);
qint16 AreaUnitsStepState(const SystemStepView& view);
qint16 EquationStepState(const QString& equation);
qint16 ParametersStepState(const QStringList& names, const QStringList& components);
qint16 CorrelationStepState(const Analysis& analysis, int m);
qint16 SystemInputStepState(const Analysis& analysis);
qint16 LibraryStepState(const Analysis& analysis, const Session& session, int m);

SystemStepStates ComputeSystemStepStates(const Analysis& analysis, const Session& session, int m,
                                         const SystemStepView& view);
// Computes the states and writes them into SystemStepDone (sized to ten).
SystemStepStates RefreshSystemStepDone(const Analysis& analysis, Session& session, int m,
                                       const SystemStepView& view);
