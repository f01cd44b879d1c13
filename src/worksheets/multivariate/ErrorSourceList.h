#pragma once
// "Root Variables List": the root variables of the user-defined worksheet as
// a list of names, measurement areas and units, kept in list files and taken
// into the root variables on OK. Opened with CurrentScreen "ErrorComments" it
// is the read-only page of the root variables' comments instead. Modal.
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "ui/ListWindow.h"
#include "ui/WorksheetServices.h"
#include "worksheets/multivariate/ErrorSourceListFiles.h"
#include "worksheets/multivariate/ErrorSourceListOpening.h"

class QAction;
class QMenu;
class QTextBrowser;
struct AnalysisNotes;
struct RootVariableTables;
struct StateGroups;

// What the list reads and edits: the root variables (their names, areas,
// units and list file), the notes that title their comments, the screen
// names, the units database its lists read, what it hands the units editor,
// and the taking of a list into the root variables, which sizes every table
// kept per root variable.
struct ErrorSourceListParts {
    RootVariableTables& root;
    const AnalysisNotes& notes;
    // The analysis file, which titles the window.
    const QString& analysisFileName;
    QString& currentScreen;
    const QString& callerScreen;
    const QString& unitsDatabasePath;
    bool& userEdited;
    bool& errorFlag;
    const int& boldFontsOption;
    // replace: every root variable is emptied first.
    std::function<void(const QList<RootListRow>& rows, bool replace)> takeList;
};

class ErrorSourceList final : public ListWindow {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        DatabaseWindows& databases;
        WindowFitting& fitting;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : databases(all.databases), fitting(all.fitting) {}
    };

    // userGrid: the user-defined worksheet's grid, whose names the list
    // shows and renames; without one the root variables' tables alone count.
    ErrorSourceList(const ErrorSourceListParts& parts, const Services& services,
                    SpreadGrid* userGrid = nullptr, QWidget* parent = nullptr);
    ~ErrorSourceList() override;
    // The parts of the groups that the list works on.
    static ErrorSourceListParts partsOf(const StateGroups& groups);

    enum Column { ColName = 1, ColArea, ColNominalUnits, ColToleranceUnits };
    bool commentsMode() const { return commentsMode_; }
    // Set when OK replaced the root variables after the warning.
    bool variablesReplaced() const { return variablesReplaced_; }

    void Form_Load();
    void mnu_OK_Click();
    void mnu_Cancel_Click();
    // The File commands; true when the command did what it was asked.
    bool mnu_FileOpen_Click();
    bool mnu_FileSave_Click();
    bool mnu_FileSaveAs_Click();
    void mnu_Edit_Click();
    void mnu_Edit_Action_Click(int index);
    void mnu_Copy_Click();
    void mnu_Help_Click();
    void BuildToolbar();
    void tb_ButtonClick(const QString& key);
    bool RootVariableCountChanged();

    // The grid's events.
    void SS_Change(int row, int column);
    void SS_Click(int column, int row);
    void SS_DblClick(int column, int row);
    void SS_EditMode(int column, int row);
    void SS_LeaveCell(int column, int row, int newColumn, int newRow);
    void SS_KeyDown(int key);

    // The row that Update Units works on.
    int UpdateUnitsRow = 1;

    QAction* mnu_OK = nullptr;
    QAction* mnu_Cancel = nullptr;
    QMenu* mnu_File = nullptr;
    QAction* mnu_FileOpen = nullptr;
    QAction* mnu_FileSave = nullptr;
    QAction* mnu_FileSaveAs = nullptr;
    QMenu* mnu_Edit = nullptr;
    // Items 0 to 9; 5 and 8 are separators.
    std::array<QAction*, 10> mnu_Edit_Action{};
    QAction* mnu_Copy = nullptr;
    QAction* mnu_Help = nullptr;
    QTextBrowser* txt_Comments = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void reject() override;

private:
    void buildWindow();
    void buildMenus();
    void fillList();
    void fillComments();
    void fitToGrid();
    void setListCaption();
    void closeWindow();
    // The delimiter of a text file: asked as Open or as Save asks it; empty
    // when the command ends.
    QString askOpenDelimiter(const QString& fileName);
    QString askSaveDelimiter(const QString& fileName);
    bool writeList(const QString& path, const QString& delimiter);
    void takeList(bool replace);
    void editGrid(const QString& command);

    ErrorSourceListParts p_;
    // Runs the units database editor and fits the window to the screen.
    Services services_;
    SpreadGrid* userGrid_ = nullptr;
    bool commentsMode_ = false;
    bool variablesReplaced_ = false;
    bool closing_ = false;
    bool activated_ = false;
    bool areasTold_ = false;
    QString openingFile_;
    // The delimiter the current text file was read or written with.
    QString textDelimiter_;
};
