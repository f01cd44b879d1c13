#pragma once
// The user-defined worksheet's editing of its root-variable grid: a typed
// standard uncertainty, confidence or limit derives the third of the three,
// the tables follow the grid's filled rows, the names the equation does not
// use are marked, and the status bar tells the row. What the edits change
// further (the value, the combination) is signalled to the worksheet.
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

#include "model/AnalysisTypes.h"
#include "model/EvaluatorWords.h"
#include "model/RootVariableTables.h"
#include "model/Tables.h"

class QAction;
class QComboBox;
class QLabel;
class QPoint;
class QStatusBar;
class RichTextBox;
class RootVariableGridPanel;
class SpreadGrid;
class UserErrorEvaluation;
class ToolWindows;
struct UserWorksheetState;

// What the grid's editing reads and writes: every table kept per root
// variable (the rows follow the grid), the subject's units its components
// show, the equation language's words, the edit mark a cell change clears,
// the coefficients' messages, and where and for what the comment window of
// a right click opens.
struct RootVariableGridEditorParts {
    RootVariableRowTables rows;
    const QString& subjectUnits;
    EvaluatorWords words;
    bool& userEdited;
    TextTable2& coefficientMessages;
    int& commentFormLeft;
    int& commentFormTop;
    const int& twipsPerPixelX;
    const int& twipsPerPixelY;
};

class RootVariableGridEditor final : public QObject {
    Q_OBJECT
public:
    // The Edit menu's grid items: 5 and 10 separators, 6 Insert, 7 Delete.
    struct GridEditItems {
        std::array<QAction*, 11>& edit;
        QAction* find;
    };
    // host opens the comment window.
    RootVariableGridEditor(const RootVariableGridEditorParts& parts, ToolWindows& tools,
                           UserWorksheetState& state, RootVariableGridPanel& grid,
                           UserErrorEvaluation& evaluation, RichTextBox* equationBox,
                           QComboBox* variableNames, QStatusBar* sb, QLabel* sbComment,
                           GridEditItems editItems, QObject* parent);

    // The grid's events.
    void SS_CellChanged(int column, int row);
    void SS_KeyDown(int key);
    // A right click on a row's cell: the row's comment window at the click.
    void SS_RightClick(int row, const QPoint& globalPosition);
    // The Incl check box of a row was toggled.
    void SS_InclClicked(int row);
    void SS_LeaveCell(int row, int column, int newRow, int newColumn);
    void SS_CellClicked(int column, int row);
    void SS_GotFocus();
    void SS_LostFocus();
    // The three derivations of the current row: confidence from limits and
    // uncertainty, limits from uncertainty and confidence, uncertainty from
    // limits and confidence. false when the entry was refused.
    bool ApplyErrorLimitEntry();
    bool ApplyUncertaintyEntry();
    bool ApplyConfidenceLimitEntry();
    // After cells of the grid were deleted: every row again, then the value,
    // the coefficient equations and the combination.
    void RecomputeAllRows();
    // Every row's coefficient from its coefficient equation, then the combination.
    void EvaluateCoefficientEquations();
    // Marks the names the equation does not use; MarkNamesNotInEquation's result.
    int MarkVariablesNotInEquation(const QString& text);
    // Writes the names no grid row has yet: into the last blank-named row
    // within the named rows, else below them.
    void AddMissingVariables(const QStringList& names);
    // The selector of coefficient equations: the grid's names, entry
    // index - 1 selected.
    void FillVariableNameList(int index);
    // Row k's coefficient from its coefficient equation, stored and shown.
    void applyCoefficientEquation(int k, const QString& text);
    // Names the equation uses that are no root variable: told in the status bar.
    void reportUnknownNames(const QString& equation);
    // The Edit menu's grid items, shown while the grid has the focus.
    void UpdateEditMenu();
    void HideGridEditItems();

signals:
    // The selector was filled: its entry index is the selected one.
    void variableSelected(int index);
    // A name or mean changed: the parameter value is computed again.
    void valueInputsChanged();
    // An uncertainty, confidence, limit or coefficient changed.
    void uncertaintyInputsChanged();
    void recalcAsked();
    // The Delete key asked for the selected root variables to go.
    void deleteRowsAsked();
    void focusEntered();
    void focusLeft();

private:
    // The refusal of a number typed into the uncertainty, limits or coefficient
    // cell whose square, or whose product with the row's coefficient (or
    // uncertainty), is beyond the largest number; empty when it can be taken.
    QString tooLargeRefusal(int row, int column, const QString& text) const;
    void refuseCell(int row, int column, const QString& text, const QString& title);
    // The row's standard uncertainty or limits (column) and its confidence;
    // nothing when a number below zero or a confidence outside 0 to 100 was
    // refused.
    std::optional<std::pair<double, double>> entryAndConfidence(int row, int column);
    void rederiveRow(int row);
    // The tables, the correlations and the evaluation arrays as long as the
    // grid's filled rows (and row).
    void followFilledRows(int row);

    RootVariableGridEditorParts p_;
    RootVariableTables& root_;
    ToolWindows& tools_;
    UserWorksheetState& state_;
    RootVariableGridPanel* grid_;
    UserErrorEvaluation& evaluation_;
    RichTextBox* equationBox_;
    QComboBox* variableNames_;
    QStatusBar* sb;
    QLabel* sbComment;
    GridEditItems editItems_;
    SpreadGrid* SS;
};
