#pragma once
// What the main screen's cell edits, command receiver and worksheet dispatch
// ask of its window. The window implements it; the tests use a table of texts.
#include <QString>

#include "model/AnalysisTypes.h"
#include "screens/AnalysisChanges.h"

class MainScreenView {
public:
    virtual ~MainScreenView() = default;

    // Cells by grid column 1..7 and row 1..13.
    virtual QString cellText(int row, int col) const = 0;
    virtual void setCellText(int row, int col, const QString& text) = 0;
    virtual void activateCell(int col, int row) = 0;
    // The text of the current cell when it was entered or clicked.
    virtual QString gridCellText() const = 0;
    virtual void setGridCellText(const QString& text) = 0;
    virtual bool formLoading() const = 0;
    // Grid painting off and on again.
    virtual void setPainting(bool on) = 0;

    virtual void setScreenCaption() = 0;
    virtual void refreshTable() = 0;
    virtual void refreshBiasRows() = 0;
    virtual void refreshIncludeColumn() = 0;
    virtual void fillDegreesOfFreedomColumn() = 0;
    virtual void fillTypeColumn() = 0;
    virtual void shadeRow(int row) = 0;
    virtual void showTotalErrorLimits() = 0;
    virtual void setTypeCellGreyed(int row, bool greyed) = 0;
    // The value headings and the units of the subject parameter's panels.
    virtual void showUnitHeadings(const QString& units) = 0;
    virtual void showParameterName() = 0;
    // The reliability model and calibration interval boxes.
    virtual void showReliabilityBoxes() = 0;
    virtual void refreshStepMarks() = 0;
    // Recomputes the uncertainty growth from its fields.
    virtual void growthChanged() = 0;
    // The whole total row (u, limits, degrees of freedom, type), the results
    // and the growth panel recomputed from the rows as they are stored.
    virtual void recomputeTotalRow() {}
    virtual QString growthSigmaText() const = 0;
    // Opens the worksheet behind a row's button (the context is set already).
    virtual void showWorksheet(int row) = 0;
    // The screen's own File > Open Analysis, with its save question.
    virtual void openAnalysisCommand() {}

    // Set while a confidence shown in the row was derived and not stored.
    bool ConfidenceDerived = false;
    ErrorSourceSnapshot Snapshot;
    // The total row as the last computation on this screen returned it, with
    // the results panel's mean: what the hand-off file and the SMPC window
    // are given.
    TotalRowCells ShownTotal;
    // Set by each computation of the total on this screen; the first u typed
    // into the total row after it shows the total's limits again.
    bool TotalLimitsPending = false;
    double NotesGrowthSigma = 0;
    double ReportGrowthSigmaAtClose = 0;
};
