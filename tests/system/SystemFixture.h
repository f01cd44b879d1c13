/*
 * Builds a fresh process state for each test, resets it, makes module 2 current and only then
 * creates the equations object on that state's session and analysis. Tests fill a module through
 * setRows or setRowsOf, add the chain's input with setInput, and pass the returned form to the
 * code under test. Everything reads and writes the one state, so a change made through analysis()
 * is seen by the equations too.
 */
#pragma once
// A module of the system analysis in a state of its own: a new analysis,
// module 2 current, rows given by name, nominal value and uncertainty.
#include <gtest/gtest.h>

#include <memory>

#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "support/TestEnvironment.h"
#include "system/ModuleEquations.h"

class SystemFixture : public ::testing::Test {
protected:
    struct Row {
        const char* name;
        double nominal;
        double u = 0.0;
    };

    SystemFixture() : state_(std::make_unique<ProcessState>()), numbers_(*state_) {
        ResetAnalysis(analysis(), session(), *state_);
        session().CurrentModule = kModule;
        equations_ = std::make_unique<ModuleEquations>(session(), analysis());
    }

    Analysis& analysis() { return *state_; }
    Session& session() { return *state_; }
    ModuleEquations& equations() { return *equations_; }

    // Rows 1 to n of the current module; the form names as many rows.
    ModuleForm setRows(std::initializer_list<Row> rows, const QString& equation) {
        return setRowsOf(kModule, rows, equation);
    }
    // Rows are filled from 1 upward, and rows beyond the list keep what they held, so a second,
    // shorter call does not clear them. Both counts in the form equal the number of rows given.
    ModuleForm setRowsOf(int m, std::initializer_list<Row> rows, const QString& equation) {
        int r = 0;
        for (const Row& row : rows) {
            ++r;
            analysis().system[m].row(r).ModuleParameterName = QString::fromUtf8(row.name);
            analysis().system[m].row(r).ModuleParameterLabel = QString::fromUtf8(row.name);
            analysis().system[m].row(r).ModuleParameterNominal = row.nominal;
            analysis().system[m].row(r).ModuleParameterStdUncertainty = row.u;
        }
        analysis().system[m].ModuleRowCount = qint16(r);
        analysis().system[m].ModuleEquationRtf = equation;
        return ModuleForm{equation, r, r};
    }
    // The input's own nominal goes in row 31 and the output of the module before goes in the
    // system table. They are separate arguments so that a test can make them differ.
    void setInput(const char* name, double ownNominal, double previousOutput) {
        analysis().system[kModule].row(31).ModuleParameterName = QString::fromUtf8(name);
        analysis().system[kModule].row(31).ModuleParameterNominal = ownNominal;
        analysis().system.SystemModuleTable.ModuleOutputValue[kModule - 1] = previousOutput;
    }

    // Module 2 has a module before it, whose output setInput can supply.
    static constexpr int kModule = 2;
    // The state is declared first because the two members below are built from it and must be
    // destroyed before it.
    std::unique_ptr<ProcessState> state_;
    NumberSettingsOf numbers_;
    std::unique_ptr<ModuleEquations> equations_;
};
