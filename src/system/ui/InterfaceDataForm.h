#pragma once
// The module gains and losses calculator: the interfaces of the current
// module from its input to its output, each entered as decibels, percent,
// multiplier or fixed increment, the rest of its row derived and the levels
// chained. OK (and Print, Preview) store the interfaces and, for a module
// without an output equation, its output value; Cancel puts back what the
// tables held at opening. Modal.
#include <QString>
#include <array>
#include <memory>

#include "platform/ui/WidgetDeclarations.h"
#include "system/InterfaceGains.h"
#include "ui/MainScreenPage.h"
#include "ui/SubWorksheetDialog.h"
#include "ui/WorksheetServices.h"
#include "ui/WorksheetToolbar.h"

class SpreadGrid;

// What the calculator reads and edits: the tables of the module's
// interfaces, the module it opens on and the session values it shares with
// other windows.
struct InterfaceFormParts {
    InterfaceTables tables;
    const int& currentModule;
    bool& userEdited;
    bool& analysisChanged;
    // Entry 0 is -1 while the calculator is open.
    IntegerPair& listFormsOpen;
    // The report the preview window shows.
    QString& reportKind;
};

class InterfaceDataForm final : public SubWorksheetDialog {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        ReportBuilding& reports;
        ReportViewing& viewing;
        WindowFitting& fitting;
        WorksheetNavigation& navigation;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : reports(all.reports),
              viewing(all.viewing),
              fitting(all.fitting),
              navigation(all.navigation) {}
    };

    InterfaceDataForm(const InterfaceFormParts& parts, const Services& services,
                      QWidget* parent = nullptr);
    ~InterfaceDataForm() override;
    // The parts of the groups that the calculator works on.
    static InterfaceFormParts partsOf(const MainScreenGroups& groups);

    void mnu_Exit_Click(int index);  // 0 OK, 1 Cancel
    // 0 print, 1 preview, 3 report fonts, 4 report nomenclature.
    void mnu_Print_Option_Click(int index);
    // The Edit items as the menu shows them when it opens.
    void mnu_Edit_Click();
    // 0 cut, 1 copy, 2 paste, 3 delete, 4 select all, 6 insert row, 7 delete row.
    void mnu_Edit_Action_Click(int index);
    void mnu_Run_Action_Click(int index);
    void mnu_Help_Click();
    void tb_ButtonClick(const QString& key);
    // The grid reports an entry the user ended in the cell.
    void SS_Change(int row, int column);
    bool closeCancelled() const { return closeCancelled_; }
    int loadedModule() const { return m_; }

    SpreadGrid* SS = nullptr;
    QToolBar* tb = nullptr;
    QWidget* pnlHeader = nullptr;
    std::array<QLabel*, 6> pnl_Label{};
    QLabel *NumberInterfacesBox = nullptr, *InterfaceLoss_dBBox = nullptr,
           *InterfaceLoss_PctBox = nullptr, *SignalInBox = nullptr, *SignalInUnitsBox = nullptr,
           *SignalOutBox = nullptr, *SignalOutUnitsBox = nullptr;
    std::array<QAction*, 2> mnu_Exit{};
    std::array<QAction*, 5> mnu_Print_Option{};
    std::array<QAction*, 8> mnu_Edit_Action{};
    QMenu* mnu_Edit = nullptr;
    QAction* mnu_Help = nullptr;

protected:
    void cancelCommand() override { cmdCancel(); }
    bool closingItself() const override { return closing_; }
    bool keptOpen() const override { return closeCancelled_; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ToolbarCommands toolbarCommands_;
    void buildWindow();
    void buildMenus(QMenuBar* bar);
    void BuildToolbar();
    void Form_Load();
    InterfaceGrid gridTexts() const;
    void putGrid(const InterfaceGrid& grid);
    void ShowModuleInputRow();
    void RecountInterfaces();
    void StoreInterfaceData();
    void showTotals(const InterfaceTotals& totals);
    void setRowColours();
    void cellEntered(int row, int column);
    void updateRowItems(int row);
    bool gridHasFocus() const;
    void markChanged();
    bool pasteRefused() const;
    void editDelete();
    void insertRows();
    void deleteRows();
    bool printReport(bool preview);
    void cmdOK();
    void cmdCancel();
    void closeWindow(int result);

    InterfaceFormParts p_;
    Services services_;
    int m_ = 0;
    QString cellTextOnEntry_;
    bool analysisChangedAtLoad_ = false;
    bool changed_ = false;  // an accepted change since loading
    bool closeCancelled_ = false;
    bool closing_ = false;
    bool filling_ = false;
    InterfaceSnapshot snapshot_;
    InterfaceTotals totals_;
};

// Shows a fresh calculator for CurrentModule modally; returns when it has closed.
void ShowInterfaceDataForm(const MainScreenGroups& groups, const WorksheetServices& services,
                           QWidget* owner);
