#pragma once
// Data_Import, the data import screen: the source's connection settings (tab
// "Profile Data"), the cross reference of the target's fields to the source's
// (tab "Field Definitions"), and below them the source's rows in the grid
// ss_Data. The source is read into a scratch table of the screen's own, which
// goes with the screen.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "data/DataImportRows.h"
#include "model/ImportSettings.h"
#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"
#include "platform/ui/WidgetDeclarations.h"

class ImportScratch;
class ImportTableModel;
class QProgressBar;
class QStackedWidget;
class QTableView;
class SpreadGrid;
struct ItemRecord;

// What the screen reads and edits: the opener's screen (the target), the
// data entry layout and the chosen item that the targets read, the settings
// and cross references it remembers per target, the units import's flag, and
// the databases it imports into.
struct DataImportParts {
    const QString& currentScreen;
    // The item whose parameters a parameter import takes.
    const ItemRecord& transferItem;
    ImportSettingsStore& remembered;
    bool& unitsImportFlag;
    // Read again from the settings file at loading.
    QString& instrumentDatabasePath;
    QString& unitsDatabasePath;
    const QString& dateFormat;
    // The layout of the grid a sampled-values import fills, as its opener
    // tells it.
    QString dataEntryLayout;
};

class Data_Import : public QDialog {
    Q_OBJECT
public:
    // runMenuCommand runs an item of the Run menu; none without one.
    Data_Import(const DataImportParts& parts, std::function<void(int)> runMenuCommand,
                QWidget* parent = nullptr);
    ~Data_Import() override;
    // The parts of the groups that the screen works on.
    static DataImportParts partsOf(const StateGroups& groups, const QString& dataEntryLayout);
    // The same for a parameter import of item.
    static DataImportParts partsOf(const StateGroups& groups, const ItemRecord& item,
                                   const QString& dataEntryLayout);

    // Loading: the target from CurrentScreen, its fields and remembered
    // settings. False when the import is impossible (AbortFlag): the screen
    // then closes at its first showing.
    bool Form_Load();
    // The first showing: sizes the screen and connects once.
    void Form_Activate();

    ImportTargetKind targetKind() const { return targetKind_; }
    bool abortFlag() const { return AbortFlag_; }
    bool reading() const { return reading_; }
    bool importing() const { return importing_; }

    // Commands.
    void mnu_Exit_Click(int index);  // 0 OK, 1 Cancel
    void mnu_Sort_Option_Click(int index);
    void mnu_File_Action_Click(int index);
    void mnu_Run_Action_Click(int index);
    void mnu_Help_Click();
    void tb_ButtonClick(const QString& key);
    void cmd_Browse_Click();
    void cmd_Connect_Click();
    void cmd_Import_Click();
    void cmd_Cancel_Click() { CancelRequested_ = true; }
    void DataTypeChosen(int index);
    void ShowImportProgress(bool importing);

    // Import Data: the rows into the screen's target.
    void ImportRows();
    void ImportSampledValues();
    // The File menu's profiles.
    void ClearProfile();
    void OpenProfile();
    void SaveProfile();
    void SaveProfileAs();
    void WriteImportProfile();
    // False when ProfilePath() could not be read as a profile.
    bool ReadImportProfile();
    QString ProfilePath() const { return ProfilePath_; }

    // The cross reference: a field name dropped at a point of the grid's
    // viewport; taken only in the External Field column.
    bool dropFieldAt(const QPoint& viewportPos, const QString& field);

    // What the imports read.
    ImportTableModel* dataModel() const { return model_.get(); }
    const ImportScratch& scratch() const { return *scratch_; }
    QString LinkedTableName() const { return LinkedTableName_; }
    int SelectedFromRow() const { return SelectedFromRow_; }
    int SelectedToRow() const { return SelectedToRow_; }
    bool CancelRequested() const { return CancelRequested_; }
    void setCancelRequested(bool on) { CancelRequested_ = on; }
    QString statusText() const;
    // The data grid's rows and the cross reference, as the imports read them.
    ImportSourceRows sourceRows() const;
    ImportAssignments assignments() const;

    // Escape is Cancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildMenus();
    void BuildToolbar();
    QWidget* buildProfileTab();
    QWidget* buildFieldsTab();
    void wireGrid();

    void chooseTarget();
    void FillDataColumnChoices();
    void PrepareItemImport();
    void PrepareParameterImport();
    void CheckUnitsDatabase();
    // The fields of the target's table after its two keys; none, and the
    // failure in the status, when the database cannot be read.
    QStringList targetFields(const QString& path, const QString& table, const QString& failure);
    void fillCrossReference(const QStringList& fields, const QStringList& shown);
    void restoreSettings();

    void FillDsnList();
    // Lists the tables of an Access source; the refusal when it has none to list.
    std::optional<Refusal> FillDataSourceList();
    bool DataSourceReady();
    void ConnectImportSource();
    void ShowDataGrid();
    void HideDataGrid();
    // Empties the grid and the scratch table: after a failed connection.
    void dropSourceRows();
    void fillExternalFields();
    void setStatus(const QString& text);
    void updateDelimiterBox();
    int chosenDelimiter() const;
    void applyParameterFilter();
    void markSelectedBlock();
    int activeColumn() const;
    void RememberImportSettings();
    void setDelimiterOptions(const std::array<bool, 5>& on);
    void clearFieldAssignments();

    DataImportParts p_;
    std::function<void(int)> runMenuCommand_;

    std::unique_ptr<ImportScratch> scratch_;
    std::unique_ptr<ImportTableModel> model_;

    // State of the screen.
    QString ImportTarget_;
    ImportTargetKind targetKind_ = ImportTargetKind::None;
    bool FirstActivation_ = true;
    bool QuietConnect_ = false;
    QString BrowseExtension_ = QStringLiteral("*");
    int LastDataType_ = -1;
    // The grid's numbers are the reader's plain texts of a file's numbers.
    bool PlainNumbers_ = false;
    QString TypeLinkName_;
    QString LinkedTableName_;
    bool AbortFlag_ = false;
    int SelectedFromRow_ = 0;
    int SelectedToRow_ = 0;
    bool CancelRequested_ = false;
    QString SourceFileOnEntry_;
    ImportSettingsRecord Settings_;
    int FullHeight_ = 0;
    bool reading_ = false;        // a source is being read
    bool readCancelled_ = false;  // Cancel pressed while it is
    bool importing_ = false;      // rows are being imported
    QString ProfilePath_;

public:
    // Controls, by their names.
    QToolBar* tb = nullptr;
    QLineEdit* txt_ProfileName = nullptr;
    QLineEdit* txt_Find = nullptr;
    QTabWidget* tab_Import = nullptr;
    QComboBox* cbo_DataType = nullptr;
    QLineEdit* Lbl_ConnectString = nullptr;
    QLabel* Label5 = nullptr;
    QStackedWidget* pnl_SourceFile = nullptr;
    QLineEdit* txt_SourceFile = nullptr;
    QComboBox* cbo_DSN = nullptr;
    QLabel* Lbl_DataSource = nullptr;
    QStackedWidget* pnl_DataSource = nullptr;
    QLineEdit* txt_DataSource = nullptr;
    QComboBox* cbo_DataSource = nullptr;
    QLabel* Lbl_UserName = nullptr;
    QLineEdit* txt_UserName = nullptr;
    QLabel* Lbl_Password = nullptr;
    QLineEdit* txt_Password = nullptr;
    QGroupBox* frm_Delimiters = nullptr;
    std::array<QRadioButton*, 6> opt_Delimiters{};  // 1 to 5
    QLineEdit* txt_Other = nullptr;
    QCheckBox* chk_Headers = nullptr;
    QLabel* Lbl_Headers = nullptr;
    QPushButton* cmd_Browse = nullptr;
    QPushButton* cmd_Connect = nullptr;
    SpreadGrid* ss_FieldsXref = nullptr;
    SpreadGrid* ss_ExternalFields = nullptr;
    std::array<QRadioButton*, 2> opt_ImportRange{};
    QCheckBox* chk_Overwrite = nullptr;
    QPushButton* cmd_Import = nullptr;
    QPushButton* cmd_Cancel = nullptr;
    QProgressBar* pb_Import = nullptr;
    QTableView* ss_Data = nullptr;
    QStatusBar* sb_Import = nullptr;
    QMenu* mnu_Sort = nullptr;
};
