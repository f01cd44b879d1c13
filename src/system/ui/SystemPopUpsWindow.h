#pragma once
// The object pop-up window, configured three times: the modules' output
// equations (SystemEquationPopUp), their error models (ErrorEquationPopUp)
// and the system diagram (SystemDiagramPopUp). Each holds one document in an
// object file of its own, whose path and zoom the analysis keeps; OK also
// leaves a working copy in the home folder's Temp, which the next showing
// reads until the analysis is reset.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "model/analysis/StateGroups.h"
#include "model/analysis/SystemChain.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/MainScreenPage.h"

class ObjectView;
struct ObjectDocument;

struct ObjectPopUpKind {
    const char* windowName;
    const char* designCaption;
    const char* containerName;
    const char* captionPrefix;
    const char* untitledAtLoad;  // the caption's file part when untitled at load
    const char* extension;
    const char* workingCopy;  // file name in the home folder's Temp
    QString SystemChain::*pathGlobal;
    float SystemChain::*zoomGlobal;
    QString Session::*workingCopyGlobal;
    bool Session::*openFlag;
    const char* noun;           // "Equation" or "Diagram", in captions and tips
    const char* questionFirst;  // the save question's first sentence
    const char* questionNamed;  // "Do you want to save changes to " (and blanks)
    const char* questionNoun;   // "equation" or "diagram"
    const char* missingFirst;   // first line of the missing-file question
    bool plainImages;           // the toolbar's plain pictures in place of blue ones
    bool centreOnActivation;
};

const ObjectPopUpKind& systemEquationPopUpKind();
const ObjectPopUpKind& errorEquationPopUpKind();
const ObjectPopUpKind& systemDiagramPopUpKind();

// What a pop-up reads and edits: the chain, whose members keep its file's
// path and zoom, its kind's working copy and open flag, and the folders its
// file dialogs start in.
struct ObjectPopUpParts {
    SystemChain& system;
    QString& workingCopy;
    bool& open;
    bool& errorFlag;
    bool& analysisChanged;
    const QString& analysisFileFolder;
    const QString& homeFolder;
};

class ObjectPopUp final : public QDialog {
    Q_OBJECT

public:
    ObjectPopUp(const ObjectPopUpKind& kind, const ObjectPopUpParts& parts,
                QWidget* parent = nullptr);
    // The parts of the groups that a pop-up of the kind works on.
    static ObjectPopUpParts partsOf(const ObjectPopUpKind& kind, const StateGroups& groups);
    ~ObjectPopUp() override;

    const ObjectPopUpKind& kind() const { return kind_; }
    ObjectView* view() const { return view_; }
    QToolBar* toolbar() const { return tb; }

    // ---- commands, by the names of the menus ----
    void mnu_Exit_Click(int index);  // 0 OK, 1 Cancel
    void mnu_File_New_Click();
    void CtrlOpen_Click();
    void CtrlSave_Click();
    void CtrlSaveAs_Click();
    void mnu_Print_Click();
    void CtrlInsertEq_Click();
    void CtrlCut_Click();
    void CtrlCopy_Click();
    void CtrlPaste_Click();
    void CtrlPasteSpecial_Click();
    void CtrlDelete_Click();
    void mnu_Open_Click();  // Open Application
    void mnu_View_Action_Click(int index);
    void mnu_Zoom_Click(int index);
    void mnu_Options_Click(int index);  // 0 on top, 1 not on top
    void mnu_Help_Click();
    void tb_ButtonClick(const QString& key);
    // The save question; its answer is in closeCancelled() and saveDeclined().
    void CheckChanges();

    // ---- state, for the opener and for tests ----
    QString objectPath() const { return objectPath_; }
    bool objectChanged() const { return objectChanged_; }
    bool objectEmpty() const { return objectEmpty_; }
    bool isOnTop() const { return onTop_; }
    bool activated() const { return activated_; }
    // The container's update notification (code 0: the object changed).
    void Equation_Updated(int code);

    // The pop-up goes without a question and writes nothing, as when other
    // code unloads it.
    void unload();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildWindow();
    void BuildToolbar();
    void Form_Load();
    void Form_Activate();
    void setCaption(const QString& filePart);
    bool countsAsUntitled(const QString& path) const;
    bool isInWorkingFolder(const QString& path) const;
    QString workingFolder() const;
    QString workingCopyPath() const;
    // Takes a document into the view as a new object; false when it is
    // empty. Tells the user when a picture in it cannot be read.
    bool takeDocument(const ObjectDocument& document);
    void restoreOnTop();
    void setTopmost(bool on);
    void centreOnScreen();
    void syncZoomMarks();
    void closeWindow();
    QString pathGlobal() const;
    void setPathGlobal(const QString& path);

    const ObjectPopUpKind& kind_;
    ObjectPopUpParts p_;
    ObjectView* view_ = nullptr;
    QToolBar* tb = nullptr;
    QMenu* editMenu_ = nullptr;
    QAction* pasteItem_ = nullptr;
    QAction* pasteSpecialItem_ = nullptr;
    std::array<QAction*, 9> zoomItems_{};
    std::array<QAction*, 2> optionItems_{};
    // The toolbar's keys with the command each runs (tb_ButtonClick).
    std::vector<std::pair<QString, std::function<void()>>> toolbarRuns_;

    QString objectPath_;
    QString loadPath_;
    QString pathAtLoad_;
    QString loadMessage_;
    bool objectChanged_ = false;
    bool objectEmpty_ = true;
    bool saveDeclined_ = false;
    bool closeCancelled_ = false;
    bool activated_ = false;
    bool fileMissing_ = false;
    bool pathGivenUp_ = false;  // the missing file was not looked for
    bool locatingFile_ = false;
    bool serverOpened_ = false;
    bool closingByCommand_ = false;
    bool onTop_ = false;
    int initialObjectWidth_ = 0;
    int initialObjectHeight_ = 0;
};

// The one open window of a kind, or nullptr.
ObjectPopUp* openObjectPopUp(const ObjectPopUpKind& kind);
// Shows the window of a kind: loads it when it is not open, else brings it
// forward. Opened from a modal window it is modal too, and returns when it
// closes; otherwise it stays beside its opener.
void showObjectPopUp(const ObjectPopUpKind& kind, QWidget* opener, const MainScreenGroups& groups);
