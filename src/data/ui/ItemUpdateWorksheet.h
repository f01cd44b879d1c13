#pragma once
// The item update worksheet: the `Instruments` table edited one row at a
// time in twenty boxes over a grid of all items, with the Edit commands that
// update, add and delete items and fill the boxes from the parameter
// template's item.
#include <QDialog>
#include <QList>

#include "data/ItemStore.h"
#include "data/RecordSet.h"

class DataGrid;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

// Shows the worksheet modally for the context its opener has set
// (CurrentScreen, TransferItem, InstrumentBrowserOpen).
void ShowItemUpdateWorksheet(QWidget* opener);

class ItemUpdateWorksheet : public QDialog {
    Q_OBJECT
public:
    explicit ItemUpdateWorksheet(QWidget* parent = nullptr);
    ~ItemUpdateWorksheet() override;

    // 0 Return, 1 Select.
    void mnu_Exit_Click(int index);
    // 0 Update, 1 Add, 2 Delete, 4 Enter Data, 6 Clear, 7 Reset.
    void mnu_Edit_Action_Click(int index);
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

public slots:
    void reject() override;

private:
    void buildWindow();
    void buildMenus();
    void formLoad();
    void layOut();
    bool bindItems();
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
    void positionOn(int row);
    void notAvailable(const QString& command);
    QString itemLabel() const;

    QFrame* pnl_Data = nullptr;
    QFrame* pnl_Status = nullptr;
    QLabel* pnl_FindLabel = nullptr;
    QLineEdit* txt_Find = nullptr;
    QLineEdit* txt_Focus = nullptr;
    QList<QAction*> mnu_Exit;
    QList<QAction*> mnu_Edit_Action;
    QList<QAction*> mnu_Sort;
    QAction* mnu_File = nullptr;
    QAction* mnu_View = nullptr;
    ItemEntries shown_;  // the boxes as the last row shown or stored left them
    int shownRow_ = -1;
    int sortChecked_ = -1;
    bool unitsByProgram_ = false;
    bool goingBack_ = false;
    bool closing_ = false;
    bool activated_ = false;
};
