#pragma once
// The empirical function worksheet: the layout of a worksheet in which an
// empirical function, its variables with their values and uncertainties and
// the computed value would be entered. It computes, keeps and returns
// nothing, and says so in its status line; its Edit menu and toolbar edit
// the grid and the equation box, the row commands only while the grid has
// the focus. Modal.
#include <QDialog>
#include <array>
#include <memory>

#include "platform/ui/WidgetDeclarations.h"
#include "ui/WorksheetServices.h"
#include "ui/WorksheetToolbar.h"

class ProcedureCommand;
class QHBoxLayout;
class ProcedureStep;
class RichTextBox;

class SpreadGrid;

class EmpiricalEquation final : public QDialog {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        WindowFitting& fitting;
        WorksheetNavigation& navigation;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : fitting(all.fitting), navigation(all.navigation) {}
    };

    // It keeps nothing: the host only sets the dialog up and runs the Run
    // menu.
    explicit EmpiricalEquation(const Services& services, QWidget* parent = nullptr);
    ~EmpiricalEquation() override;

    void mnu_Exit_Click(int index);  // either index closes
    // 0 cut, 1 copy, 2 paste, 3 delete, 5 insert row, 6 delete row.
    void mnu_EditOptions_Click(int index);
    void mnu_RunOptions_Click(int index);
    void mnu_HelpOptions_Click(int index);
    void infoBtn_Click(int index);
    void tb_ButtonClick(const QString& key);
    bool gridFocused() const { return gridFocused_; }

    QToolBar* tb = nullptr;
    QLabel* pnl_Procedure_Hdr = nullptr;
    std::array<ProcedureStep*, 5> pnl_Step{};
    ProcedureCommand *cmd_Notes = nullptr, *cmd_Print = nullptr, *pnl_AddParameters = nullptr;
    QLabel *pnl_eqn_text_Hdr = nullptr, *pnl_Header = nullptr;
    RichTextBox* txt_eqn_text = nullptr;
    std::array<QToolButton*, 2> infoBtn{};
    SpreadGrid* SS = nullptr;
    QLabel *pnl_ValueLabel = nullptr, *pnl_Value = nullptr, *pnl_UncertaintyLabel = nullptr,
           *pnl_Uncertainty = nullptr, *pnl_Status = nullptr;
    std::array<QAction*, 5> mnu_FileOptions{};
    std::array<QAction*, 5> mnu_ReportOptions{};
    std::array<QAction*, 7> mnu_EditOptions{};
    std::array<QAction*, 4> mnu_HelpOptions{};
    QMenu* mnu_Edit = nullptr;

private:
    ToolbarCommands toolbarCommands_;
    void buildMenus(QMenuBar* bar);
    QWidget* buildProcedure();
    QWidget* buildEquationArea();
    QWidget* buildGridArea();
    QHBoxLayout* buildHeaderStrip(QWidget* area, int info, const QString& name,
                                  const QString& caption, QLabel*& header);
    void UpdateEditMenu();
    void BuildToolbar();
    void SetUpGrid();
    bool gridHasFocus() const;

    Services services_;
    bool gridFocused_ = false;
    bool toolbarBuilt_ = false, toolbarRows_ = false;
};

// Shows a fresh worksheet modally; returns when it has closed.
void ShowEmpiricalEquation(const WorksheetServices& services, QWidget* owner);
