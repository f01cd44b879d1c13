#pragma once
// The instrument database browser: the items of the instrument database and
// the parameters of the current item, a detail panel for the current
// parameter, and Select and Return into the screen that opened it.
#include <QDialog>
#include <QList>
#include <memory>
#include "model/AnalysisTypes.h"
#include "model/ParameterSide.h"
#include "model/WorksheetResults.h"
#include "model/analysis/StateGroups.h"

#include "data/InstrumentBrowser.h"
#include "data/InstrumentDatabase.h"
#include "data/RecordSet.h"
#include "platform/ui/WidgetDeclarations.h"

class DataGrid;
class QStackedLayout;
class ItemFindIndex;
struct DetailField;
struct ItemRecord;
struct ParameterRecord;
struct ParameterRecords;
struct WorksheetServices;

// What the browser reads and edits: the instrument database in use, the item
// and parameter records it shows and hands back, what it reads of the
// analysis' parameters, and the context its opener set.
struct InstrumentBrowserParts {
    InstrumentDbState db;
    ItemRecord& templateItem;
    ItemRecord& transferItem;
    ParameterRecord& templateParameter;
    const ParameterRecord& transferParameter;
    // The subject's nominal value and units, and the measurement area.
    const ParameterRecords& records;
    // The control numbers the browser opens at, by side.
    const ItemRecord& subjectItem;
    const ItemRecord& measuringItem;
    QString& currentScreen;
    const QString& callerScreen;
    // The side the opener browses for.
    ParameterSide side;
    const LongPair& selectedItemIndex;
    const LongPair& selectedParameterIndex;
    bool& showStandardsOnly;
    bool& subjectStandardsOnly;
    bool& measuringStandardsOnly;
    bool& suppressNotices;
    bool& userEdited;
    bool& browserOpen;
    const bool& smallFonts;
    const double& screenScaleX;
    const double& screenScaleY;
    // The grids' layout files stand in the home folder.
    const QString& homeFolder;
    const QString& dateFormat;
};

// What the browser asks of the program around it: loading and handing back
// the records reads and writes more of the analysis and the session than its
// parts, and the windows it opens.
class InstrumentBrowserHost {
public:
    virtual ~InstrumentBrowserHost();
    // The opener's item and parameter kept, for a Return to put back.
    virtual void keepOpenerRecords() = 0;
    // The current row of items into TransferItem; a row that cannot be read
    // is told and sets ErrorFlag.
    virtual void showItem(const RecordSet& items) = 0;
    // The current row of parameters into the transfer and template parameters.
    virtual void loadParameter(const RecordSet& parameters) = 0;
    // The factor between the units, in the analysis' measurement area.
    virtual void convertToUnits(double nominal, QString& nominalUnits, QString& toleranceUnits,
                                double& factor) = 0;
    // The units B per unit A in the area.
    virtual void unitsRatio(double value, const QString& unitsA, const QString& unitsB,
                            double& ratio, const QString& area) = 0;
    // Return and Select into the opener's context.
    virtual void returnToOpener(const BrowserHooks& hooks) = 0;
    virtual SelectOutcome selectForOpener(const RecordSet& items, const RecordSet& parameters,
                                          bool referenceStandardView,
                                          const BrowserHooks& hooks) = 0;
    // The item and the parameter update worksheets, modal over opener.
    virtual void editItems(QWidget* opener) = 0;
    virtual void editParameters(QWidget* opener) = 0;
    // The external application with what the clipboard holds.
    virtual void runExternal() = 0;
    virtual void runMenuCommand(int index) = 0;
    // A window scaled to the screen, whatever the fonts.
    virtual void scaleToScreen(QWidget* window) = 0;
};

// The host over the process's groups and the program's services, which
// outlive it, on the opener's item and parameter (the session's transfer
// records when not given).
std::unique_ptr<InstrumentBrowserHost> instrumentBrowserHostOver(const StateGroups& groups,
                                                                 const WorksheetServices& services,
                                                                 ParameterSide side);
std::unique_ptr<InstrumentBrowserHost> instrumentBrowserHostOver(const StateGroups& groups,
                                                                 const WorksheetServices& services,
                                                                 ParameterSide side,
                                                                 ItemRecord& item,
                                                                 ParameterRecord& parameter);

// Shows the browser modally on the opener's item and parameter, which it
// edits in place (a Select leaves the chosen ones there, a Return puts back
// what they held), for the side it names and the context that the opener has
// set (CurrentScreen, CallerScreen); an open browser is closed first. True
// when a Select closed it, false after a Return, the close box, or a Select
// with nothing to take. The receiver hears of a Return or Select that its
// context hands back, while the browser is still open.
bool ShowInstrumentDataBase(Analysis& analysis, Session& session, Settings& settings,
                            const WorksheetServices& services, ParameterSide side,
                            ItemRecord& item, ParameterRecord& parameter, QWidget* opener,
                            ResultReceiver<InstrumentBrowserResult> receiver = {});

class InstrumentDataBase : public QDialog {
    Q_OBJECT
public:
    InstrumentDataBase(const InstrumentBrowserParts& parts,
                       std::unique_ptr<InstrumentBrowserHost> host, QWidget* parent = nullptr);
    // The parts of the groups that the browser works on.
    static InstrumentBrowserParts partsOf(const StateGroups& groups, ParameterSide side);
    // The same on the opener's item and parameter.
    static InstrumentBrowserParts partsOf(const StateGroups& groups, ParameterSide side,
                                          ItemRecord& item, const ParameterRecord& parameter);
    ~InstrumentDataBase() override;

    // The side it browses for.
    ParameterSide side() const { return p_.side; }
    // Who hears of a Return or Select that hands the records back.
    void setResultReceiver(ResultReceiver<InstrumentBrowserResult> receiver) {
        receiver_ = std::move(receiver);
    }
    // The top-level menu commands: 0 Return, 1 Select; the others open submenus.
    void mnu_Click(int index);
    // 0 New, 1 Open, 2 Save As, 4 Close.
    void mnu_Database_Click(int index);
    // 0 the item, 1 the item and its parameter, onto the clipboard.
    void mnu_Import_Click(int index);
    void mnu_Sort_Item_Click(int index);
    void mnu_Sort_Parameter_Click(int index);
    // 0 Update Item, 1 Update Parameter.
    void mnu_Update_Click(int index);
    // 0 External Application, 1 Spreadsheet, 2 Calculator, 4 Options.
    void mnu_RunOptions_Click(int index);
    void mnu_Help_Click();
    void BuildToolbar();
    void tb_ButtonClick(const QString& key);
    void txt_Find_Change(const QString& typed);
    void chk_ShowStds_Click(bool checked);
    void chk_RefStandard_Click(bool checked);
    void opt_View_Click(int index);
    void grdItems_RowChanged();
    void grdParameters_RowChanged();
    void RequeryAndReselect();
    void SetParameterColumns(bool showTolerance, bool showUncertainty);
    void SaveGridLayouts();
    // Whether a Select closed the browser (else a Return, the close box, or a
    // Select with nothing to take).
    bool selected() const { return selected_; }

    DataGrid* grdItems = nullptr;
    DataGrid* grdParameters = nullptr;
    RecordSet Data1;  // items
    RecordSet Data2;  // parameters of the current item

    bool ReferenceStandardView = false;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

public slots:
    void reject() override;
    void done(int result) override;

private:
    InstrumentBrowserParts p_;
    std::unique_ptr<InstrumentBrowserHost> host_;
    ResultReceiver<InstrumentBrowserResult> receiver_;
    void tell(InstrumentBrowserResult result) const {
        if (receiver_)
            receiver_(result);
    }
    void buildWindow();
    void buildMenus();
    QFrame* buildSpecificationPanel();
    QFrame* buildStandardPanel();
    QFrame* detailPanel(const QString& name, const DetailField (&fields)[5]);
    void formLoad();
    void LoadItemList();
    void OpenAtCurrentItem();
    void firstActivation();
    void ShowParameterDetails();
    void showItemStandardState();
    void showDetailPanel(bool standard);
    void clearDetails();
    void unload();
    // The items list bound again after a file command, with nothing current.
    void bindAfterFileCommand();
    // Opens the database and binds the items to it, telling a failure; false then.
    bool bindItems();
    void checkItemSort(int index);
    void checkParameterSort(int index);
    // The item sort menu's key of the checked entry, "Manufacturer" when none.
    QString findField() const;
    // The find label names the field the find box searches; the notice of
    // a search that found nothing goes.
    void showFindField();

    QFrame* pnl_Items = nullptr;
    QFrame* pnl_Parameters = nullptr;
    QFrame* ParameterDataPanel = nullptr;
    QFrame* StdInfoPanel = nullptr;
    QStackedLayout* detailStack_ = nullptr;
    QLineEdit* txt_Find = nullptr;
    QLabel* pnl_FindLbl = nullptr;
    QLabel* lbl_FindNotFound = nullptr;  // shown while the typed text matches no item
    QCheckBox* chk_ShowStds = nullptr;
    QCheckBox* chk_RefStandard = nullptr;
    QList<QRadioButton*> opt_View;
    QList<QAction*> mnu;  // 0 Return, 1 Select, 2 Database, 3 Import, 4 Sort, 5 Update
    QList<QAction*> mnu_Sort_Item;
    QList<QAction*> mnu_Sort_Parameter;
    QList<QAction*> mnu_Database;
    QMenu* sortMenu_ = nullptr;
    QToolBar* tb = nullptr;
    std::unique_ptr<ItemFindIndex> findIndex_;
    // Value fields of the two detail panels.
    QLabel* SelectedNominalValueBox = nullptr;
    QLabel* SelectedUpperLimitBox = nullptr;
    QLabel* SelectedLowerLimitBox = nullptr;
    QLabel* SelectedUpperRangeBox = nullptr;
    QLabel* SelectedUpperScaleBox = nullptr;
    QLabel* ParameterSigmaBox = nullptr;
    QLabel* pnl_Confidence = nullptr;
    QLabel* UpperOffsetBox = nullptr;
    QLabel* LowerOffsetBox = nullptr;
    QLabel* ParameterOffsetBox = nullptr;

    bool Opening = false;
    qint32 TargetParameterIndex = -1;
    int CurrentItemRow = -1;
    int CurrentParameterRow = -1;
    int itemSortChecked_ = -1;
    int parameterSortChecked_ = -1;
    bool activated_ = false;
    bool closing_ = false;
    bool unloaded_ = false;
    bool selected_ = false;
};
