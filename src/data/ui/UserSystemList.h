#pragma once
// "Equipment Used List": the equipment of the user-defined part of an
// analysis (EquipmentList, EquipmentListCount), edited in a 25-column grid,
// kept in list files of its own and printed. Modal over the error-source
// worksheet, whose Select hands one row back to it, and over the user-defined
// worksheet (OK, Cancel).
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "data/EquipmentListFile.h"
#include "data/ui/UserSystemListOpening.h"
#include "model/AnalysisTypes.h"
#include "model/analysis/StateGroups.h"
#include "model/analysis/StateTypes.h"
#include "ui/ListWindow.h"
#include "ui/WorksheetServices.h"

class QAction;
class QMenu;
class QPushButton;

// What the list keeps from one opening to the next for the program run.
struct EquipmentListMemory {
    // The list file last opened or saved; a new analysis keeps it.
    QString filePath;
};

// What the list reads and edits: the analysis's equipment list, the root
// variables its quantity cells offer, the units database its area and units
// cells list, and the session values it shares with other windows.
struct EquipmentListParts {
    TextTable2& equipmentList;
    // Entry 0 is the count of the list's rows.
    IntegerPair& equipmentListCount;
    const QStringList& rootVariableNames;
    const int& rootVariableCount;
    const QString& unitsDatabasePath;
    // Entry 1 is -1 while the list is open.
    IntegerPair& listFormsOpen;
    // Which worksheets are open: Select serves the error-source worksheet.
    const IntegerPair& userFormsOpen;
    const bool& userSpreadsheetLoaded;
    // Get Item: the request to the instrument database and the row it
    // exported.
    bool& listItemRequest;
    const SelectedItemCells& selectedItemRow;
    QString& currentScreen;
    QString& callerScreen;
    // What the units database editor opens on.
    bool& errorFlag;
    bool& analysisChanged;
    const bool& largeFonts;
    // Bold fonts, as the options set them at the opening.
    bool boldFonts = false;
};

class UserSystemList final : public ListWindow {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        ReportBuilding& reports;
        ReportViewing& viewing;
        DatabaseWindows& databases;
        WindowFitting& fitting;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : reports(all.reports),
              viewing(all.viewing),
              databases(all.databases),
              fitting(all.fitting) {}
    };

    UserSystemList(const EquipmentListParts& parts, const Services& services,
                   EquipmentListMemory& memory, QWidget* parent = nullptr);
    // The parts of the groups that the list works on.
    static EquipmentListParts partsOf(const StateGroups& groups);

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
    // The grid's active row as the list closed (blank without one).
    const EquipmentRowCells& activeRow() const { return activeRow_; }
    // That row when Select closed the list; nothing otherwise.
    std::optional<EquipmentRowCells> selection() const;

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

    EquipmentListParts p_;
    Services services_;
    EquipmentListMemory& memory_;
    bool closing_ = false;
    bool areasTold_ = false;
    // The list and its count as the window found them, for Cancel.
    TextTable2 listAtLoad_;
    qint16 countAtLoad_ = 0;
    EquipmentRows rowsAtLoad_;
    EquipmentRowCells activeRow_{};
    bool selected_ = false;
};
