#pragma once
// The parameter update worksheet, which lists and maintains the parameters
// of the item in TransferItem: the rows in a grid on its last page, the row
// in front in 54 boxes and a set of lists and options over four pages.
#include <QDialog>
#include <QList>
#include <QStringList>
#include <array>
#include <functional>

#include <memory>

#include "data/InstrumentDatabase.h"
#include "data/ParameterFieldMap.h"
#include "data/ParameterRecordStore.h"
#include "data/RecordSet.h"
#include "model/ParameterSide.h"
#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/WorksheetServices.h"

class DataGrid;
struct ItemRecord;
struct MainTable;
struct ParameterRecord;
struct ParameterRecords;

// What the worksheet reads and edits: the instrument database in use, the
// analysis' measurement area (and what it reads of the two parameters and the
// main table for the resolution entries), the template's and the transfer
// copies of the item and the parameter, and the screen names of its context.
struct ParameterWorksheetParts {
    InstrumentDbState db;
    ParameterRecords& records;
    const MainTable& mainTable;
    ParameterRecord& templateParameter;
    // Its ParameterIndex the row to show first; Return hands back the current one.
    ParameterRecord& transferParameter;
    ItemRecord& templateItem;
    // The item whose parameters it shows; Select takes it with the parameter.
    ItemRecord& transferItem;
    // The side its opener edits.
    ParameterSide side;
    // Set when the boxes are to show the current row anew.
    bool& userEdited;
    QString& currentScreen;
    // 0 the subject parameter, else the measuring one.
    const qint16& activeParameterIndex;
    // What the units editor opens on.
    const bool& largeFonts;
    // The grid's layout file stands in the home folder.
    const QString& homeFolder;
    const QString& dateFormat;
    const QString& unitsDatabasePath;
};

// Shows the worksheet modally on the opener's item and parameter, which it
// edits in place, for the context its opener has set (CurrentScreen). On
// Return it leaves the current parameter's index in parameter.ParameterIndex
// and its name and qualifiers in TemplateParameter. True when the opener goes
// on with what it handed back: a Select that took a row, or a Return while no
// refusal of its own commands stands.
bool ShowParameterUpdateWorksheet(Analysis& analysis, Session& session, Settings& settings,
                                  const WorksheetServices& services, ParameterSide side,
                                  ItemRecord& item, ParameterRecord& parameter, QWidget* opener);

// Replaces the worksheet (tests of its callers) and returns the opening it
// replaced; an empty function brings the worksheet back.
std::function<bool(QWidget*)> setParameterUpdateWorksheet(std::function<bool(QWidget*)> worksheet);

class ParameterUpdateWorksheet : public QDialog {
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

    ParameterUpdateWorksheet(const ParameterWorksheetParts& parts, const Services& services,
                             QWidget* parent = nullptr);
    // The parts of the groups that the worksheet works on.
    static ParameterWorksheetParts partsOf(const StateGroups& groups, ParameterSide side);
    // The same on the opener's item and parameter.
    static ParameterWorksheetParts partsOf(const StateGroups& groups, ParameterSide side,
                                           ItemRecord& item, ParameterRecord& parameter);
    ~ParameterUpdateWorksheet() override;

    // 1 Return, 2 Select, 8 Import.
    void mnu_Click(int index);
    // Once closed: whether it closed with no refusal of its own standing.
    bool handedBack() const { return handedBack_; }
    void mnu_Edit_Click(int index);
    void mnu_Sort_Click(int index);
    // 0 External Application, 1 Spreadsheet, 2 Calculator, 4 Options.
    void mnu_RunOptions_Click(int index);
    void mnu_Help_Click();
    void BuildToolbar();
    void tb_ButtonClick(const QString& key);

    // The data control's current row into the boxes and lists, while
    // UserEdited is set; clears it.
    void ShowParameterRecord();
    void Data1_Reposition();
    void SelectIntervalUnits();
    void SelectReliabilityModel();
    void SelectSidednessOption();
    void FillResolutionUnits();
    void SelectResolutionUnits();
    // 0 enables the lower limit boxes; 1 disables them showing the upper texts.
    void ApplySymmetricLimits(int mode);
    void ClearUnitsSelection();
    void ClearLowerLimitFields();
    void ClearUpperLimitFields();
    // The options' click handling: the fields, labels and carriers that follow them.
    void TolOption_Click(int index);
    void optResDisplayType_Click(int index);
    void optResDigitalType_Click(int index);

    // The rows of the item: each run only while UserEdited is set, and clears
    // it. Add and Update write the boxes into the database, each offering the
    // other when the row is there already or no longer there.
    void AddParameterRecord();
    void UpdateParameterRecord();
    // The row shown, deleted; the item's rows read again.
    void DeleteParameterRecord();
    // The analysis's parameter (TransferItem, TransferParameter) into the
    // boxes; nothing is stored.
    void EnterParameterFromAnalysis();
    void ShowResolutionFields();
    // Every box emptied down to the item's identification.
    void ClearParameterFields();
    void ImportParameterData();

    // The boxes' focus and edits. Only the user's own edits count: a box the
    // program writes recomputes nothing and commits nothing.
    void FieldBox_GotFocus(int index);
    // Leaving a box, and Enter in it: the edit typed into it is committed.
    void FieldBox_LostFocus(int index);
    void FieldBox_Edited(int index);
    // Commits every box typed into and not yet committed (before a command
    // reads the boxes); false when an entry was refused, and the command stops.
    bool CommitFieldEdits();

    RecordSet Data1;
    DataGrid* ParameterTable = nullptr;
    QList<QLineEdit*> FieldBox;  // 0 to 54; [44] is nullptr
    QComboBox* MeasAreaBox = nullptr;
    QComboBox* NominalUnitsBox = nullptr;
    QComboBox* OffsetUnitsBox = nullptr;
    QComboBox* IntervalUnitsBox = nullptr;
    QComboBox* ReliabilityModelsBox = nullptr;
    QComboBox* cbo_AnalysisType = nullptr;
    QComboBox* cbo_ResUnits = nullptr;
    QList<QRadioButton*> TolOption;  // 0 to 5
    QList<QRadioButton*> optResDisplayType;
    QList<QRadioButton*> optResDigitalType;
    QCheckBox* chk_Symmetric = nullptr;
    QCheckBox* chk_RefStandard = nullptr;
    QCheckBox* chk_ResIncrEntered = nullptr;
    QTabWidget* tab_Index = nullptr;
    QLabel* Data1Caption = nullptr;

    bool Loading = false;
    bool AddingRecord = false;
    bool RecordShown = false;
    // U follows k and u (set by the record display); otherwise u follows U and k.
    bool DeriveExpandedUncertainty = false;
    bool CategoryFromList = false;
    // The box that has the focus; -1 once it left.
    qint16 FocusedFieldIndex = -1;
    // Boxes typed into since their last commit.
    std::array<bool, kParameterBoxCount> FieldEdited{};
    qint32 RecordCount = 0;
    qint32 CurrentItemIndex = 0;
    qint32 CurrentParameterIndex = 0;
    QString ToleranceCategoryText;
    QString ReliabilityModelName;
    QString ResolutionUnitsText;
    // The grid's layout file in the home folder, by the template's data mode.
    QString LayoutFileName;

    // Entries typed or chosen since the row was shown.
    bool hasUnstoredEntries() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public slots:
    void reject() override;

private:
    ParameterWorksheetParts p_;
    Services services_;
    // The worksheet's entries for a write; takes the lists' texts into the
    // shared copies as the write does.
    ParameterEntries readEntries();
    // The item boxes, trimmed, into TemplateItem and the identification of a write.
    ParameterItemNames itemNames();
    // The row of that key rewritten from the boxes, with the hand-over to Add.
    void storeParameterRow(qint32 key);
    // A write stored: the rows read again on it; a failure told.
    void showStored(const ParameterWrite& w);
    // Add or Update with today's date in the revision date box, which keeps
    // its text when nothing was stored.
    void writeWithTodaysDate(const std::function<void()>& write);
    bool rowStored_ = false;
    bool handedBack_ = false;
    // The entries as the shown row (or the opening) left them; Return asks
    // before it drops anything typed since.
    QStringList shownEntries_;
    QStringList entryState() const;
    // The item's rows read again (in sort order, or the database's), then
    // the row of CurrentParameterIndex shown.
    void reloadRows(qint32 itemIndex, bool sorted);
    // The message of the first required box that is empty; false when one is.
    bool requiredBoxesFilled(bool trimmed);
    bool databaseOpen();
    void selectCommand();
    void updateUnitsCommand();
    void clearWorksheetEntries();
    void closeWindow(int result);
    void buildWindow();
    void buildMenus();
    QWidget* buildItemPanel();
    QWidget* buildParameterPanel();
    QWidget* buildToleranceCategoryPanel();
    void buildPages();
    void buildHiddenBoxes();
    void Form_Load();
    void positionOnParameter();
    void tab_Index_Click(int index);
    void showRowView(const ParameterRowView& v);
    void cbo_AnalysisType_SelectionChanged();
    void cbo_ResUnits_SelectionChanged();
    void chk_Symmetric_Click(int value);
    // A newly chosen area or units: the lists and the numbers' units follow.
    void MeasAreaBox_Chosen();
    void NominalUnitsBox_Chosen();
    void OffsetUnitsBox_Chosen();
    void refillResolutionUnits();
    // A box and the label that names it.
    void setFieldEnabled(int box, bool on);
    // The linked boxes of "Reference Data" after the user typed into one.
    void followUncertaintyBoxes(int box);
    void showRefusal(const Refusal& refusal);
    void takeUncertaintySnapshot();

    // The uncertainty boxes as they were before the edit in progress, put
    // back when the edit is refused.
    std::array<QString, 5> uncertaintyBefore_;
    bool entryRefused_ = false;
    int resolutionDecimalsTold_ = 0;
    // The refusal of the coupled boxes told during the entry in the focused box.
    std::optional<Refusal> followRefusalTold_;

    QLineEdit* txt_Focus = nullptr;
    QList<QAction*> mnu;  // 1 Return, 2 Select, 3 Edit, 7 Sort, 8 Import
    QList<QAction*> mnu_Edit;
    QList<QAction*> mnu_Sort;
    QMenu* sortMenu_ = nullptr;
    QToolBar* tb = nullptr;
    bool closing_ = false;
    bool activated_ = false;
};
