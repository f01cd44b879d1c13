#pragma once
// The item update worksheet: the `Instruments` table edited one row at a
// time in twenty boxes over a grid of all items, with the Edit commands that
// update, add and delete items and fill the boxes from the parameter
// template's item.
#include <QDialog>
#include <QList>
#include <memory>

#include "data/InstrumentDatabase.h"
#include "data/ItemStore.h"
#include "data/RecordSet.h"
#include "model/ParameterSide.h"
#include "model/analysis/StateGroups.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/WorksheetServices.h"

class DataGrid;
class ItemFindIndex;

// What the worksheet reads and edits: the instrument database in use, the
// template's item that Enter Data shows and Update takes the boxes into, the
// item it hands back to its opener, and the screen names of its context.
struct ItemWorksheetParts {
    InstrumentDbState db;
    // Set when the boxes are to show the current row anew.
    bool& userEdited;
    ItemRecord& templateItem;
    // Enter Data's reference standard: the template parameter's bias data mode.
    const bool& templateBiasDataMode;
    // The item the opener points at; Return hands back the current row's key.
    ItemRecord& transferItem;
    // The opener's parameter, which Select clears for another item or takes
    // from the parameter update worksheet.
    ParameterRecord& transferParameter;
    // The side its opener edits, which Select takes the item into.
    ParameterSide side;
    QString& currentScreen;
    QString& callerScreen;
    // The instrument database opened the worksheet.
    const bool& browserOpen;
    const bool& smallFonts;
    // The settings' date format, which the boxes and the grid read dates in.
    const QString& dateFormat;
};

// Shows the worksheet modally on the opener's item and parameter, which it
// edits in place, for the context its opener has set (CurrentScreen,
// InstrumentBrowserOpen). True when Select closed it, false after a Return or
// the close box.
bool ShowItemUpdateWorksheet(Analysis& analysis, Session& session, Settings& settings,
                             const WorksheetServices& services, ParameterSide side,
                             ItemRecord& item, ParameterRecord& parameter, QWidget* opener);

class ItemUpdateWorksheet : public QDialog {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        DatabaseWindows& databases;
        WindowFitting& fitting;
        WorksheetNavigation& navigation;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : databases(all.databases), fitting(all.fitting), navigation(all.navigation) {}
    };

    ItemUpdateWorksheet(const ItemWorksheetParts& parts, const Services& services,
                        QWidget* parent = nullptr);
    // The parts of the groups that the worksheet works on.
    static ItemWorksheetParts partsOf(const StateGroups& groups, ParameterSide side);
    // The same on the opener's item and parameter.
    static ItemWorksheetParts partsOf(const StateGroups& groups, ParameterSide side,
                                      ItemRecord& item, ParameterRecord& parameter);
    ~ItemUpdateWorksheet() override;

    // 0 Return, 1 Select.
    void mnu_Exit_Click(int index);
    // 0 Update, 1 Add, 2 Delete, 4 Enter Data, 6 Clear, 7 Reset.
    void mnu_Edit_Action_Click(int index);
    // 0 New, 1 Open, 2 Save As, 4 Close.
    void mnu_File_Action_Click(int index);
    void mnu_Sort_Click(int index);
    // 2 First Record with..., 4 Next Record with...
    void mnu_View_Action_Click(int index);
    void txt_Find_Change(const QString& typed);
    // The Find menu's captions for the box (1 to 20) that receives the focus.
    void ItemField_GotFocus(int index);
    void mnu_Update_Click();
    void mnu_Import_Click();
    // 0 External Application, 1 Spreadsheet, 2 Calculator, 4 Options.
    void mnu_RunOptions_Click(int index);
    void mnu_Help_Click();
    void BuildToolbar();
    void tb_ButtonClick(const QString& key);
    // Refills the boxes and both lists from the current row while UserEdited
    // is set, and clears it.
    void ShowItemRecord();
    void SelectIntervalUnits();
    // The twenty boxes as they stand.
    ItemEntries entries() const;
    // Whether the boxes hold entries that no Edit command stored and no row
    // showed.
    bool hasUnstoredEntries() const;

    RecordSet Data1;
    DataGrid* grdItems = nullptr;
    QList<QLineEdit*> ItemField;  // boxes 1 to 20 ([0] unused)
    QList<QLabel*> Label3;        // their captions
    QComboBox* IntervalUnitsBox = nullptr;
    QComboBox* cbo_RefStandard = nullptr;
    QLabel* Data1Caption = nullptr;

    bool WorksheetLoading = false;
    bool WritingItem = false;
    qint32 ItemTotal = 0;
    QString IntervalUnitsText;
    int FindFieldIndex = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void reject() override;

private:
    ItemWorksheetParts p_;
    Services services_;
    void buildWindow();
    void buildMenus();
    void formLoad();
    void layOut();
    UnitsDatabaseResult bindItems(const QString& path);
    void moveToOpenerItem();
    void Data1_Moved(int row);
    void Data1_Reposition();
    void grdItems_RowChanged(int row);
    void IntervalUnitsBox_Change();
    void cbo_RefStandard_Change();
    void showUnits(const QString& units);
    void AddItemRecord();
    void UpdateItemRecord();
    void DeleteItemRecord();
    void showItemsAfterLoss(int row);
    void positionOn(int row);
    QString itemLabel() const;
    // The items list bound to InstrumentDatabasePath again, on its first row.
    bool rebindAfterFileCommand();
    // Binds the items to the database a file command left open, then rebinds
    // the window, or tells the failure.
    void bindItemsAfterFileCommand();
    void checkSort(int index);
    // The field the find box searches: the checked sort entry's,
    // "Manufacturer" when none is checked; the find label names it.
    QString findField() const;
    void showFindField();
    void closeItems();
    // True when the boxes hold nothing unstored, or the user lets it go.
    bool entriesMayGo();

    QFrame* pnl_Data = nullptr;
    QFrame* pnl_Status = nullptr;
    QLabel* pnl_FindLabel = nullptr;
    QLineEdit* txt_Find = nullptr;
    QLabel* lbl_FindNotFound = nullptr;  // shown while the typed text matches no item
    QLineEdit* txt_Focus = nullptr;
    QList<QAction*> mnu_Exit;
    QList<QAction*> mnu_Edit_Action;
    QList<QAction*> mnu_Sort;
    QList<QAction*> mnu_File_Action;
    QList<QAction*> mnu_View_Action;  // [2] First, [3] separator, [4] Next
    QAction* mnu_File = nullptr;
    QAction* mnu_View = nullptr;
    QMenu* sortMenu_ = nullptr;
    QToolBar* tb = nullptr;
    std::unique_ptr<ItemFindIndex> findIndex_;
    ItemEntries shown_;  // the boxes as the last row shown or stored left them
    int shownRow_ = -1;
    int sortChecked_ = -1;
    bool unitsByProgram_ = false;
    bool goingBack_ = false;
    bool closing_ = false;
    bool activated_ = false;
    // The database named at opening could not be read: nothing may write to it.
    bool unreadable_ = false;
    void setDatabaseWritable(bool writable);
};
