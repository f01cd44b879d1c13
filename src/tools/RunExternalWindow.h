#pragma once
// The external applications window form_RunExternal: the user's list of
// programs with the extensions of their documents, its upkeep (Add, Update,
// Delete) and the starting of a program alone, with a document, or any
// program file chosen on the spot. Programs start from an argument vector,
// never through a shell, and the window never changes the process's folder.
#include <QDialog>

#include "platform/ui/WidgetDeclarations.h"
#include "tools/ApplicationsList.h"
#include "ui/DialogSetUp.h"

class QListWidget;
struct Session;
struct Settings;

// What the window reads and sets: the home folder its list file lies under,
// ErrorFlag, which a cancelled Browse sets, and the look of the options
// dialogs at the opening.
struct RunExternalParts {
    const QString& homeFolder;
    bool& errorFlag;
    OptionDialogLook look;
};

class form_RunExternal final : public QDialog {
    Q_OBJECT
public:
    explicit form_RunExternal(const RunExternalParts& parts, QWidget* parent = nullptr);
    // The parts of the session and the settings that the window works on.
    static RunExternalParts partsOf(Session& session, const Settings& settings);

    const ApplicationsList& applications() const { return list_; }

    // Menu commands.
    void mnu_Close_Click();
    void mnu_Edit_Click(int index);  // 0 Add, 2 Delete
    void mnu_Update_Click(int index);
    void mnu_Help_Click();
    // Buttons and check boxes, as the user's click.
    void cmd_NewApp_Click();
    void chk_Exe_Click();
    void cmd_Run_Click();
    void cmd_Browse_Click();
    void cmd_BrowseFiles_Click();
    // The user selects the list's item at row (-1: none).
    void Lst_Apps_Click(int row);

    QListWidget* Lst_Apps = nullptr;
    QPushButton* cmd_NewApp = nullptr;
    QLineEdit* txt_AppName = nullptr;
    QLineEdit* txt_AppExt = nullptr;
    QLineEdit* txt_FilePath = nullptr;
    QLineEdit* txt_AppPath = nullptr;
    QPushButton* cmd_BrowseFiles = nullptr;
    QPushButton* cmd_Browse = nullptr;
    QCheckBox* chk_NewFile = nullptr;
    QCheckBox* chk_Exe = nullptr;
    QPushButton* cmd_Run = nullptr;
    QAction* mnu_Add = nullptr;
    QMenu* mnu_Update = nullptr;
    QAction* mnu_Delete = nullptr;

    // Escape closes as the close box does, saving the list.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void showSelection(int row);
    void showList(const QString& select = {});
    void setExeMode(bool on);
    void listChanged();
    bool saveList(bool closing);
    QString SelectedAppPath() const;
    void OpenFileWithApp(const QString& fileName, const QString& folder, const QString& extension);
    bool start(const QString& program, const QStringList& arguments, const QString& folder,
               const QString& hint = {});
    void FindAssociatedApp();

    RunExternalParts p_;
    ApplicationsList list_;
    bool keepDamagedFile_ = false;  // a damaged list file stays until the list changes
    bool closing_ = false;
    int LastAppIndex = -1;
    bool filling_ = false;  // the list is being filled, not clicked
    QString lastChosen_;    // the file last chosen in any open dialog here
    QLabel* exeCaption_ = nullptr;
};
