#pragma once
// The module panel's reference copy of the module it shows, and the tie of
// its two equation boxes to files. A module counts as changed when a stored
// value or its format differs from the copy (a change below the display
// precision counts too); the system name alone marks the analysis, never
// the module.
#include <QString>
#include <array>

#include "model/EquationFileTie.h"
#include "model/analysis/StateGroups.h"

// The equation-file state of a module panel.
struct ModulePanelFiles {
    EquationFileTie moduleEquation;
    EquationFileTie coefficientEquation;
    // An equation file command runs: the boxes' exits ask nothing.
    bool busy = false;
    // The next output-equation commit asks no file question.
    bool skipQuestion = false;
    void clear() { *this = ModulePanelFiles(); }
};

struct ModuleRowSnapshot {
    QString coefficientEquation;
    QString description;
    QString label;
    double limits = 0.0;
    QString limitsFormat;
    double confidence = 0.0;
    QString confidenceFormat;
    double coefficient = 0.0;
    QString coefficientFormat;
    double stdUncertainty = 0.0;
    QString stdUncertaintyFormat;
    double degreesOfFreedom = 0.0;
    bool operator==(const ModuleRowSnapshot&) const = default;
};

struct ModulePanelSnapshot {
    QString systemName;
    double systemConfidence = 0.0;
    QString systemConfidenceFormat;
    QString moduleName;
    QString outputUnits;
    QString uncertaintyUnits;
    QString area;
    QString equation;
    std::array<ModuleRowSnapshot, 30> rows;
    double inputUncertainty = 0.0;
    QString inputUncertaintyFormat;
    double inputCoefficient = 0.0;
    QString inputCoefficientFormat;
    double inputComponent = 0.0;
    QString inputComponentFormat;
};

// The whole copy of module m (1 to 10) and the system.
ModulePanelSnapshot TakeModulePanelSnapshot(const Analysis& analysis, int m);
// The copy of module m alone (the system name and confidence stay); the
// output box becomes tied to module m's equation file, its text the stored
// equation. After a module file command: the file is the reference.
void RememberModuleData(ModulePanelSnapshot& snapshot, ModulePanelFiles& files,
                        const Analysis& analysis, const Session& session, int m);
// Module m against the copy: a changed system name sets AnalysisChanged; a
// changed module (or an equation box changed against its file) sets
// AnalysisChanged and ModuleChanged[m]. Neither flag is ever cleared here.
// True when the module changed.
bool DetectModuleChanges(const ModulePanelSnapshot& snapshot, const ModulePanelFiles& files,
                         Session& session, const Analysis& analysis, int m);
