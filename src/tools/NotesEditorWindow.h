#pragma once
// The notes editor form_Notes: one modal window that edits the notes of every
// screen. The opener sets NotesContextKey (and the indexes its key reads) and
// opens it through ShowNotesEditor; OK writes the text back into the
// context's store(s), Cancel discards it after asking.
#include <QDialog>
#include <QString>
#include <functional>

#include "model/NotesContexts.h"

class QAction;
class QComboBox;
class QMenu;
class QStatusBar;
class QToolBar;
class RichTextBox;
class RichTextEditor;

class form_Notes : public QDialog {
    Q_OBJECT
public:
    // Opens on NotesContextKey with NotesOwnerForm the owner (opening steps).
    explicit form_Notes(QWidget* owner);
    ~form_Notes() override;

    // 0 OK, 1 Cancel.
    void mnu_Exit_Click(int index);
    void mnu_Edit_Action_Click(int code);
    void mnu_Edit_Click();
    void mnu_Edit_Undo_Click(int index);
    void mnu_Run_Action_Click(int index);
    void mnu_Help_Click();

    RichTextEditor& editor() { return *editor_; }

    RichTextBox* txt_Notes = nullptr;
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
    QString NotesFilePath;
    QString NotesFileTitle;
    bool CancelClose = false;
    bool NotesChanged() const;
    bool NotesFileChanged() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildMenus();
    void buildControls();
    void load();
    void ok();
    void cancel();
    void closeEditor();
    void showStatus(const QString& text);
    void showCaretFont();

    QWidget* owner_;
    NotesContext context_;
    QString key_;
    RichTextEditor* editor_ = nullptr;
    bool closing_ = false;
};

// The notes editor while it is open, else null.
form_Notes* NotesEditorWindow();

// The commands of the notes editor that are not built yet (notes files,
// printing, formatting) go through this one seam; until they come a notice
// names the command.
void ShowNotesLaterCommand(QWidget* owner, const QString& command);
std::function<void(QWidget*, const QString&)> setNotesLaterCommand(
    std::function<void(QWidget*, const QString&)> command);
