#pragma once
// "Equipment Used List": the equipment of the user-defined part of an
// analysis (EquipmentList, EquipmentListCount), edited in a 25-column grid,
// kept in list files of its own and printed. Modal over the error-source
// worksheet, whose Select takes one row (SelectedEquipmentRow,
// EquipmentListAccepted), and over the user-defined worksheet (OK, Cancel).
#include <QString>
#include <array>
#include <functional>

#include "data/EquipmentListFile.h"
#include "model/AnalysisTypes.h"
#include "model/analysis/StateGroups.h"
#include "ui/ListWindow.h"

class QAction;
class QMenu;
class QPushButton;

// What the list keeps from one opening to the next for the program run.
struct EquipmentListMemory {
    // The list file last opened or saved; a new analysis keeps it.
    QString filePath;
};

class UserSystemList final : public ListWindow {
    Q_OBJECT
public:
    UserSystemList(Analysis& analysis, Session& session, Settings& settings,
                   EquipmentListMemory& memory, QWidget* parent = nullptr);

    void Form_Load();
    // 0 OK, 1 Cancel, 2 Select.
    void mnu_Exit_Click(int index);
    // The File commands; true when the command did what it was asked.
    bool mnu_File_Open_Click();
    bool mnu_File_Save_Click();
    bool mnu_File_SaveAs_Click();
    void mnu_Edit_Click();
    void mnu_Edit_Action_Click(int index);
    void mnu_GetItem_Click();
    // 0 OK, 1 take the item row the instrument database browser exported.
    void cmd_Form_Click(int index);
    // 1 Print, 2 Preview.
    void mnu_PrintList_Click(int index);
    void mnu_Help_Click();
    void SetUpEquipmentToolbar();
    void tb_ButtonClick(const QString& key);

    // The grid's events.
    void SS_Change(int row, int column);
    void SS_Click(int column, int row);
    void SS_DblClick(int column, int row);
    void SS_EditMode(int column, int row);
    void SS_LeaveCell(int column, int row);

    // Rows 1 to 500 of the grid, 25 texts each.
    EquipmentRows gridRows() const;
    // Rows 1 to the last row that holds any text (what OK keeps).
    int listedRows() const;

    std::array<QAction*, 3> mnu_Exit{};
    QMenu* mnu_File = nullptr;
    QAction* mnu_File_Open = nullptr;
    QAction* mnu_File_Save = nullptr;
    QAction* mnu_File_SaveAs = nullptr;
    QMenu* mnu_Edit = nullptr;
    // Items 0 to 7; 4 is a separator.
    std::array<QAction*, 8> mnu_Edit_Action{};
    QAction* mnu_GetItem = nullptr;
    QMenu* mnu_Print = nullptr;
    // Items 1 Print and 2 Preview; 0 is unused.
    std::array<QAction*, 3> mnu_PrintList{};
    QAction* mnu_Help = nullptr;
    std::array<QPushButton*, 2> cmd_Form{};

    int CountAtLoad = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void reject() override;

private:
    void buildWindow();
    void buildMenus();
    void fillGrid();
    void fitToGrid();
    void closeWindow();
    void editGrid(const QString& command);
    void setCells(int row, int column, const QStringList& texts);
    void showRows(const EquipmentRows& rows);
    // The delimiter of a text file, asked as Open or as Save asks it; a null
    // character when the command ends.
    QChar askOpenDelimiter(const QString& fileTitle);
    bool writeList(const QString& path, EquipmentFileFormat format, QChar delimiter);
    bool saveTo(const QString& path);
    QString columnHeader(int column) const;

    Analysis& analysis_;
    Session& session_;
    Settings& settings_;
    EquipmentListMemory& memory_;
    bool closing_ = false;
    bool areasTold_ = false;
    // The list and its count as the window found them, for Cancel.
    TextTable2 listAtLoad_;
    qint16 countAtLoad_ = 0;
    EquipmentRows rowsAtLoad_;
};

// Shows the list modally over the opener, with the memory of the program run.
void ShowUserSystemList(Analysis& analysis, Session& session, Settings& settings, QWidget* opener);
// Replaces the list's opening (tests) and returns the one it replaced; an
// empty function brings the window back.
std::function<void(QWidget*)> setUserSystemList(std::function<void(QWidget*)> list);
