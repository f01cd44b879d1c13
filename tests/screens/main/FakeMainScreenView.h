/*
 * Stands in for the window so that the screen's logic can run without widgets. What the logic
 * writes is kept in plain members that a test sets beforehand and reads back afterwards, while
 * most requests to redraw or recompute only add a line to one log, in call order. The session is
 * shared with the code under test, because the growth request changes it.
 */
#pragma once
// The main screen's table as texts, with a log of what the logic asked of
// the window.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "model/analysis/Session.h"
#ifndef VELMORAN_NO_STATE_SHIM
#include "model/State.h"
#endif
#include "screens/main/MainScreenView.h"

// Cell access does no bounds checking, so rows must stay within 0 to 13 and columns within 0 to 7.
class FakeMainScreenView : public MainScreenView {
public:
    // The view of a screen on this session: its growth recomputation
    // clears the session's typing flag.
    explicit FakeMainScreenView(Session& session) : session(&session) {}
#ifndef VELMORAN_NO_STATE_SHIM
    // For tests still on the process's groups.
    FakeMainScreenView() : session(&gSession) {}
#endif
    QString cellText(int row, int col) const override {
        return cells[row][col];
    }
    void setCellText(int row, int col, const QString& text) override {
        cells[row][col] = text;
    }
    // The column comes first here, while the cell text methods take the row first.
    void activateCell(int col, int row) override {
        activeCol = col;
        activeRow = row;
    }
    QString gridCellText() const override {
        return entered;
    }
    void setGridCellText(const QString& text) override {
        entered = text;
    }
    bool formLoading() const override {
        return loading;
    }
    void setPainting(bool on) override {
        painting = on;
        log << (on ? "paint on" : "paint off");
    }
    void setScreenCaption() override {
        log << "caption";
    }
    void refreshTable() override {
        log << "refresh";
        // The hook runs in the middle of the caller's work, so a test can change state there as a
        // nested event would.
        if (duringRefresh)
            duringRefresh();
    }
    void refreshBiasRows() override {
        log << "bias rows";
    }
    void refreshIncludeColumn() override {
        log << "include column";
    }
    void fillDegreesOfFreedomColumn() override {
        log << "dof column";
    }
    void fillTypeColumn() override {
        log << "types";
    }
    void shadeRow(int row) override {
        log << QStringLiteral("shade %1").arg(row);
    }
    void showTotalErrorLimits() override {
        log << "total limits";
    }
    // Leaves no log entry, so a test that compares the whole log won't see it.
    void setTypeCellGreyed(int row, bool greyed) override {
        greyedType[row] = greyed;
    }
    void showUnitHeadings(const QString& units) override {
        headingUnits = units;
    }
    void showParameterName() override {
        log << "parameter name";
    }
    void showReliabilityBoxes() override {
        log << "reliability boxes";
    }
    void refreshStepMarks() override {
        log << "step marks";
    }
    // As the growth panel's recomputation does, it clears the typing flag.
    void growthChanged() override {
        log << "growth";
        session->UserEdited = false;
    }
    void recomputeTotalRow() override {
        log << "total row";
    }
    QString growthSigmaText() const override {
        return growthSigma;
    }
    void showWorksheet(int row) override {
        opened << row;
    }

    std::array<std::array<QString, 8>, 14> cells;
    std::array<bool, 14> greyedType{};
    QString entered, headingUnits, growthSigma;
    bool loading = false;
    // Starts on, so a test that wants proof of painting being switched on must set it to false
    // first.
    bool painting = true;
    int activeCol = 0, activeRow = 0;
    QStringList log;
    QList<int> opened;
    std::function<void()> duringRefresh;
    // Not owned; it must outlive the view.
    Session* session;
};
