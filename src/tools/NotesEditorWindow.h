#pragma once
// The notes editor form_Notes: one modal window that edits the notes of every
// screen. The opener names the context key (and sets the indexes its key
// reads) and opens it through ShowNotesEditor; OK writes the text back into the
// context's store(s), Cancel discards it after asking.
#include <QDialog>
#include <QString>
#include <QTextCharFormat>
#include <functional>
#include <memory>

#include "model/NotesContexts.h"
#include "reports/PrintPreviewWindow.h"
#include "tools/RichTextEditor.h"
#include "tools/RichTextFormatCommands.h"
#include "ui/WorksheetServices.h"

class QAction;
class QComboBox;
class QMenu;
class QStatusBar;
class QToolBar;
class RichTextBox;
struct StateGroups;

// What the editor edits and reports to: the notes context its opener
// resolved, the session values OK sets, what the text box's find and format
// dialogs work over, and what the notes' printing sets and reads.
struct NotesEditorParts {
    QString contextKey;
    NotesContext context;
    bool& analysisChanged;
    // For the main screen's notes, the command OK answers.
    int& formControlCommand;
    // Its find dialog the editor opens through the host.
    RichTextEditorParts editing;
    RichTextFormatParts formatting;
    // The text printed and the report it is, which the preview reads.
    QString& printText;
    QString& currentReportName;
    QString& reportKind;
    RichTextPageSettings page;
};

class form_Notes : public QDialog {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        ReportViewing& viewing;
        ToolWindows& tools;
        WorksheetNavigation& navigation;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : viewing(all.viewing), tools(all.tools), navigation(all.navigation) {}
    };

    // Opens on the parts' context with owner its owner (opening steps).
    form_Notes(const NotesEditorParts& parts, const Services& services, QWidget* owner);
    ~form_Notes() override;

    // The parts of the groups the editor works on, its context resolved from
    // the key and the place its opener names.
    static NotesEditorParts partsOf(const StateGroups& groups, const QString& contextKey,
                                    const NotesPlace& place = {});

    // 0 OK, 1 Cancel.
    void mnu_Exit_Click(int index);
    void mnu_Edit_Action_Click(int code);
    void mnu_Edit_Click();
    void mnu_Edit_Undo_Click(int index);
    void mnu_Run_Action_Click(int index);
    void mnu_Help_Click();

    RichTextEditor& editor() { return *editor_; }

    // ---- notes files and printing ----
    // 0 New, 1 Open, 3 Save Notes, 4 Save Notes As, 6 Print Preview, 7 Print.
    void mnu_File_Action_Click(int index);
    // The file toolbar's buttons by key.
    void tb_Files_ButtonClick(const QString& key);

    // ---- formatting ----
    // The toggle buttons and combos show the selection's format.
    void UpdateFormatToolbar();
    void SelectFontName(const QString& name);
    void SelectFontSize(const QString& size);
    // 0 Font, 1 Font Color, 2 Bold, 3 Italic, 4 Underline.
    void mnu_Font_Click(int index);
    void mnu_Format_Click();
    void mnu_Format_Paragraph_Click();
    void mnu_Format_Tabs_Click();
    void mnu_Format_Picture_Click();
    void mnu_Format_Plain_Click();

    // ---- toolbars ----
    void SetUpNotesToolbar();
    // The formatting toolbar's buttons by key; ignored while a refresh runs.
    void tb_ButtonClick(const QString& key);
    // A button of either toolbar by its key.
    QAction* toolbarButton(const QString& key) const;

    RichTextBox* txt_Notes = nullptr;
    QToolBar* tb = nullptr;
    QToolBar* tb_Files = nullptr;
    QComboBox* cbo_FontName = nullptr;
    QComboBox* cbo_FontSize = nullptr;
    QStatusBar* sb_Status = nullptr;
    QAction* mnu_Exit[2] = {};
    QAction* mnu_File_Action[8] = {};
    QAction* mnu_Edit_Undo[3] = {};
    QAction* mnu_Edit_Action[12] = {};
    QAction* mnu_Font[5] = {};
    QAction* mnu_Format_Paragraph = nullptr;
    QAction* mnu_Format_Plain = nullptr;
    QAction* mnu_Format_Tabs = nullptr;
    QAction* mnu_Format_Picture = nullptr;
    QAction* mnu_Run_Action[5] = {};
    QAction* mnu_Help = nullptr;
    QMenu* mnu_Edit = nullptr;

    // Editor state, fresh for each opening.
    bool NotesEditorBusy = false;
    bool NotesHadText = false;
    QString LoadedNotesText;
    // A long text is written back out only when OK needs it: the stored
    // text and the box's typing format at loading.
    static constexpr int kNotesWrittenLater = 200'000;
    struct LoadedNotes {
        bool pending = false;
        QString stored;
        QTextCharFormat typing;
    } loadedNotes_;
    QString NotesFilePath;
    QString NotesFileTitle;
    bool CancelClose = false;
    // Formatting state.
    bool RefreshingToolbar = false;
    bool FontNameTyped = false;
    int FontNameIndex = -1;
    bool NotesChanged() const;
    bool NotesFileChanged() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void buildMenus();
    void buildControls();
    void load();
    void ok();
    void cancel();
    // OK and Cancel hold the editor busy, with no close refused yet.
    void startClosingCommand();
    void closeEditor();
    void showStatus(const QString& text);
    void fontNameLeft();
    void applyFontSize(const QString& text);
    // Notes files.
    bool saveQuestion();
    bool writeNotesFile(const QString& path, bool rich);
    void fileNew();
    void fileOpen();
    void fileSave();
    void fileSaveAs();
    void filePreview();
    void filePrint();
    void endFileCommand();

    NotesEditorParts p_;
    Services services_;
    QWidget* owner_;
    RichTextEditor* editor_ = nullptr;
    std::unique_ptr<RichTextFormatCommands> format_;
    bool closing_ = false;
};

// The notes editor while it is open, else null.
form_Notes* NotesEditorWindow();

