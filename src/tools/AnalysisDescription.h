#pragma once
// The analysis description (form_Description), main screen 2: one rich-text
// document that describes the analysis, kept in AnalysisDescription and saved
// with it; a list of buttons that open the notes of every other screen; the
// analysis and description document commands, printing, and inserts of
// reports, Ordane definitions, pictures and text files. What the screen must
// keep between visits lives in DescriptionScreen (the session), since the
// window itself is built anew whenever the screen comes to the front.
#include <QString>
#include <memory>
#include <vector>

#include "core/GroupMembers.h"
#include "model/analysis/StateGroups.h"
#include "ui/MainScreenPage.h"

struct WorksheetServices;

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QToolBar;
class RichTextBox;
class RichTextEditor;
class RichTextFormatCommands;
struct DescriptionScreenState;
struct RtfDocument;
struct WorksheetToolbarEntry;

class form_Description final : public MainScreenPage, private GroupMembers {
    Q_OBJECT
public:
    form_Description(const MainScreenInfo& info, const MainScreenGroups& groups,
                     const WorksheetServices& services, QWidget* parent = nullptr);
    ~form_Description() override;
    // The program's services, handed on to the windows the screen opens.
    const WorksheetServices& services() const { return services_; }

    // The description screen in front, or nullptr.
    static form_Description* instance();

    void pressCommitButton() override;

    // ---- the screen ----
    // Commits the text to AnalysisDescription; asks the exit question while
    // Exit runs and the save question of a changed document. A cancelled exit
    // sets ErrorFlag.
    void StoreAndClose();
    void MarkNotesWithText();
    void SetLinkBold(int index, bool bold);
    void cmd_Link_Click(int index);
    void mnu_NotesList_Click();
    void mnu_Exit_Click();
    void mnu_Go_Click(int index);
    void mnu_StartupScreen_Click(int index);

    // ---- documents and printing ----
    // 0 New, 1 Open, 2 Save, 3 Save As Analysis.
    void mnu_Fil_Action_Click(int index);
    void mnu_NewDescription_Click();
    // 0 Open, 2 Save, 3 Save As Description.
    void mnu_File_Action_Click(int index);
    void mnu_File_List_Click(int index);
    void mnu_File_Preview_Click();
    void mnu_File_Print_Click();
    void mnu_PageSetup_Click();
    void mnu_Run_Action_Click(int index);
    void mnu_Help_Click();

    // ---- inserts ----
    // 0 Picture from File, 1 Selected Report, 3 Ordane SU, 4 Ordane MTE, 5 Text File.
    void mnu_Insert_Action_Click(int index);
    void InsertSelectedReport();
    void InsertOrdaneDefinition(const QString& kind);
    void InsertTextFile(const QString& path);
    // Puts a report (RTF) at p, the start of the selection when it was taken.
    void insertRtfAt(int p, const QString& rtf);

    // ---- editing and formatting ----
    void mnu_Edit_Action_Click(int code);
    void mnu_Edit_Click();
    // 0 Font, 1 Font Color, 2 Bold, 3 Italic, 4 Underline.
    void mnu_Font_Click(int index);
    void mnu_Format_Click();
    void mnu_Format_Paragraph_Click();
    void mnu_Format_Plain_Click();
    void mnu_Format_Tabs_Click();
    void mnu_Format_Picture_Click();
    void SetUpDescriptionToolbar();
    void tb_ButtonClick(const QString& key);
    void tb_Files_ButtonClick(const QString& key);
    void UpdateFormatToolbar();
    void SelectFontName(const QString& name);
    void SelectFontSize(const QString& size);
    QAction* toolbarButton(const QString& key) const;

    RichTextEditor& editor() { return *editor_; }
    // Panel 1 of the status bar.
    QString statusText() const;

    QMenuBar* MenuBar = nullptr;
    QToolBar* tb = nullptr;
    QToolBar* tb_Files = nullptr;
    QComboBox* cbo_FontName = nullptr;
    QComboBox* cbo_FontSize = nullptr;
    QFrame* pic_Controls = nullptr;
    QFrame* pnl_NotesHeader = nullptr;
    QPushButton* cmdHide = nullptr;
    QPushButton* cmd_Link[15] = {};
    QFrame* pnl_Notes = nullptr;
    QLabel* pnl_Header = nullptr;
    RichTextBox* txt_Notes = nullptr;
    QStatusBar* sb_Status = nullptr;
    QLabel* sb_Panel1 = nullptr;
    QPushButton* cmdClose = nullptr;
    QMenu* mnu_Edit = nullptr;
    QMenu* mnu_Insert = nullptr;
    QAction* mnu_NotesList = nullptr;
    QAction* mnu_StartupScreen[7] = {};
    QAction* mnu_Edit_Action[15] = {};
    QAction* mnu_Font[5] = {};
    QAction* mnu_Format_Picture = nullptr;
    QAction* mnu_Insert_Action[6] = {};

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const WorksheetServices& services_;
    // The format bar's last buttons and the file bar's, each with what it
    // runs: the bars are built from these, and a key runs its command by them.
    std::vector<WorksheetToolbarEntry> lastButtonCommands();
    std::vector<WorksheetToolbarEntry> fileButtonCommands();
    void buildMenus();
    void buildControls();
    void buildNotesList();
    void load();
    void setStatus(const QString& text);
    void showTitle();
    DescriptionScreenState& state() const;
    bool notesListShown() const;
    // The text as it is stored: "" when it holds no characters.
    QString storedText() const;
    void storeDescription();
    void dropDocument();
    // Writes the text to a document as RTF (or plain text); false, told, when it cannot.
    bool writeDocument(const QString& path, bool rich);
    // The save question of New and Open Description; false when the command stops.
    bool askToSaveDocument();
    void setTextQuietly(const QString& rtf);
    void afterAnalysisReplaced();
    void reportRecentFiles(const QString& previousPath, bool save);
    void fontNameLeft();
    void applyFontSize(const QString& text);
    // Enter in the size combo: the typed size, or one message when it is none.
    void fontSizeEntered();
    void applyFontPoints(double points);
    void previewOrPrint(bool print);
    void insertDocument(int p, const RtfDocument& doc);
    void chooseTextFile();

    RichTextEditor* editor_ = nullptr;
    std::unique_ptr<RichTextFormatCommands> format_;
    bool activated_ = false;
    int fontNameIndex_ = -1;
};

// Registers the description as main screen 2.
void registerAnalysisDescriptionScreen();
