#pragma once
// The units editor "Update Measurement Units": the measurement areas of the
// units database and the units of each area, edited one area and one unit at
// a time. Always modal. The opener gives the area and unit to select first;
// result() tells the selection it closed on and whether the database changed.
#include <QDialog>
#include <QString>
#include <array>
#include <memory>

#include "data/UnitsEditorState.h"
#include "data/ui/UnitsRevisionOpening.h"
#include "model/analysis/StateGroups.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/WorksheetServices.h"

class QListWidget;
struct UnitRecord;

// What the editor reads and edits: the units database it works on (its
// database commands change the path), the analysis's measurement area, which
// a database opened there selects, and the screen's scale.
struct UnitsEditorParts {
    QString& unitsDatabasePath;
    const QString& measurementArea;
    // The screen's height over the design's.
    const double& screenScaleY;
};

class UnitsRevision : public QDialog {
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

    UnitsRevision(const UnitsEditorParts& parts, const Services& services,
                  const UnitsSelection& start = {}, QWidget* parent = nullptr);
    ~UnitsRevision() override;
    // The parts of the groups that the editor works on.
    static UnitsEditorParts partsOf(const StateGroups& groups);

    // The start: false when the user cancelled the locate dialog, and the
    // editor is then not to be shown.
    bool Form_Load();

    // What the editor leaves its opener: the selection (the start until
    // Return) and whether the database was changed.
    struct Result {
        UnitsSelection selection;
        bool databaseChanged = false;
    };
    const Result& result() const { return result_; }
    // Set where a database dialog it ran was cancelled or failed.
    bool cancelMarked() const { return errorFlag_; }

    // The Return command (also the close box).
    void mnu_Return_Click();
    void mnu_NewDatabase_Click();
    void mnu_OpenDatabase_Click();
    void mnu_SaveDatabase_Click();
    void mnu_CloseDatabase_Click();
    void mnu_Import_Click() { ShowUnitsImport(); }
    void mnu_Run_Action_Click(int index);
    void mnu_Help_Click();
    void tb_ButtonClick(const QString& key);

    // Index of the first area entry equal to area, -1 when none.
    int List0index(const QString& area) const;
    // Refills the area list and selects area (after an import).
    void FillAreaList(const QString& area);

    // The area and unit commands.
    void AddMeasurementArea();
    void UpdateMeasurementArea();
    void DeleteMeasurementArea();
    void AddUnit();
    void UpdateUnit();
    void DeleteUnits();

    const UnitsEditorState& state() const { return state_; }
    bool databaseOpen() const { return UnitsDatabaseOpen_; }
    bool databaseChanged() const { return UnitsDatabaseChanged_; }

    // Escape leaves as Return does.
    void reject() override { mnu_Return_Click(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildMenus();
    void BuildToolbar();
    void layOut();
    void ShowUnitsImport();
    void showEditMenu(bool shown);
    // The back colour of an area or unit button, normal or under the mouse.
    void colourButton(QPushButton* button, bool hover);
    void cmdMeasArea_Click(int index);
    void cmdUnits_Click(int index);
    using Command = void (UnitsRevision::*)();
    // Runs an editing or database command unless one runs already.
    void runCommand(Command command);
    // The command of an area or unit button: add 0, update 1, delete 2.
    void runButtonCommand(int index, Command add, Command update, Command remove);

    // Lists and fields.
    void List0_SelectionChanged();
    void List1_SelectionChanged();
    void companionSelectionChanged(QListWidget* list);
    void List0_GotFocus(Qt::FocusReason reason);
    void List1_GotFocus(Qt::FocusReason reason);
    void Text1_Change();
    void setText1(const QString& text);
    void MeasAreaBox_Change();
    void UnitsBox_Change();
    void MultipliersBox_Change();
    void txt_Description_Change();
    void txt_UnitsGroup_Change();
    void txt_PrimaryUnits_Change();
    // A program write to a field: its handler runs when the text changes.
    void writeField(QLineEdit* field, const QString& text);
    void fieldChanged(QLineEdit* field);
    void UpdateUnitCommands();
    bool selectionUnchanged() const;
    bool ConfirmPendingChanges();
    bool SelectAreaAndUnit(const QString& area, const QString& unit);
    int FindUnitInList(const QString& unit) const;
    void ClearLists();
    // Fills the area list from the database without a selection.
    void fillAreaEntries();
    // After the area list came out empty: typing in the area field edits a new area.
    void noAreaListed();
    void clearUnitLists();
    void appendUnitRow(const QString& units, const QString& multiplier, const QString& group,
                       const QString& description);
    void removeUnitRow(int row);
    // Moves the other unit columns to the row of the one given, at its height.
    void alignUnitColumns(QListWidget* leader, int row);
    void applyCommandState();
    UnitsLookups lookups() const;
    bool AreaExists(const QString& area) const;
    bool UnitExists(const QString& area, const QString& unit) const;
    bool UnitFieldsChanged() const;

    // Steps the add and update commands share.
    void readUnitEntries(double& multiplier, QString& group, QString& description);
    // The same, unless the multiplier is refused (false then).
    bool readCheckedUnitEntries(double& multiplier, QString& group, QString& description);
    // Tells an empty measurement area and gives its field the focus.
    bool areaMissing(const QString& area);
    // The area and unit entries of Add Unit and Update Unit, after the checks
    // both make; false where one refuses.
    bool readUnitCommandEntries(QString& area, QString& unit, double& multiplier, QString& group,
                                QString& description);
    // Tells a multiplier that cannot be written and gives its field the focus.
    bool multiplierRefused();
    bool quoteRefused(const QString& text, bool area);
    // The Units Index of the unit of exactly that name in the area, 0 for none.
    qint32 unitIndexInArea(const QString& area, const QString& unit);
    // Deletes the area selected in the list with its units, after the
    // question; Delete Unit uses it for an area's last unit.
    void deleteSelectedArea();
    bool databaseOpenOrTell();
    bool databaseUsable();

    QToolBar* tb = nullptr;
    QMenu* mnu_Edit = nullptr;
    QAction* mnu_EditOptions[3] = {};
    QAction* mnu_Add = nullptr;
    QAction* mnu_Update = nullptr;
    QAction* mnu_Delete = nullptr;
    QListWidget* List0 = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QListWidget* List3 = nullptr;
    QListWidget* List4 = nullptr;
    QFrame* pnl_UnitData = nullptr;
    QLineEdit* MeasAreaBox = nullptr;
    QLineEdit* txt_UnitsGroup = nullptr;
    QLineEdit* MultipliersBox = nullptr;
    QLineEdit* txt_PrimaryUnits = nullptr;
    QLineEdit* UnitsBox = nullptr;
    QLineEdit* txt_Description = nullptr;
    QPushButton* cmdMeasArea[3] = {};
    QPushButton* cmdUnits[3] = {};
    QLabel* Text1 = nullptr;

    UnitsEditorParts p_;
    Services services_;
    Result result_;
    // The cancel mark of the database dialogs it runs.
    bool errorFlag_ = false;
    UnitsEditorState state_;
    // The fields and the command state as a field's entry found them: a field
    // typed back to the text it showed then leaves the editor as it was.
    struct FieldEntry {
        QLineEdit* field = nullptr;
        QStringList texts;
        UnitsEditorState state;
    };
    FieldEntry fieldEntry_;
    // A typed change runs: the program's writes it makes keep the entry.
    bool typing_ = false;
    // A write of the program's own ends the entry that was under way.
    void endFieldEntry();
    QList<QLineEdit*> entryFields() const;
    void beginFieldEntry(QLineEdit* field);
    void fieldTyped(QLineEdit* field);
    bool UnitsDatabaseOpen_ = false;
    bool UnitsDatabaseChanged_ = false;
    bool commandRunning_ = false;
    bool returned_ = false;
};
