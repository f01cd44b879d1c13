#pragma once
// The scratch pad window (UserScratchpad): the one object of a place of the
// analysis, with its file commands, object commands and views. It opens on
// the place that its opener's context names; OK keeps the object in the place's
// temporary file, Save and Save As in the user's ".usr" file.
#include <QDateTime>
#include <QDialog>
#include <QStringList>
#include <array>
#include <memory>

#include "platform/ui/WidgetDeclarations.h"
#include "tools/ScratchpadObject.h"
#include "tools/ScratchpadPlaces.h"
#include "ui/WorksheetToolbar.h"

class QScrollArea;
class ScratchpadView;
struct Session;
struct Settings;

// What the pad shares besides its place's entries: the analysis' changed
// flag, the folder its file dialogs start in, the home folder (whose Temp
// the pad's own files keep to and its Save refuses), the list of copies
// handed to applications, and whether the navigator comes back at the close.
struct ScratchpadParts {
    bool& analysisChanged;
    const QString& analysisFolder;
    const QString& homeFolder;
    QStringList& openedCopies;
    const bool& navigatorOpen;
};

class UserScratchpad final : public QDialog {
    Q_OBJECT
public:
    UserScratchpad(std::unique_ptr<ScratchPlaceEntries> entries, const ScratchpadParts& parts,
                   QWidget* parent = nullptr);
    // The parts of the session and the settings that the pad works on.
    static ScratchpadParts partsOf(Session& session, const Settings& settings);

    // ---- file commands and the closing ----
    void mnu_Exit_Click(int index);  // 0 OK, 1 Cancel
    void mnu_NewFile_Click();
    void mnu_OpenFile_Click();
    void mnu_Save_Click();
    void mnu_SaveAs_Click();
    void CheckChanges();

    // ---- object commands ----
    void mnu_Print_Click();
    void mnu_Insert_Click();
    void mnu_Edit_Click();  // sets the paste items as the clipboard allows
    void mnu_CopyObject_Click();
    void mnu_CutObject_Click();
    void mnu_PasteObject_Click();
    void mnu_PasteSpecial_Click();
    void mnu_Delete_Click();
    void mnu_Edit_Open_Click();
    void mnu_Help_Click();
    // Takes back what the application changed in the copy that Open
    // Application handed it; run when the window becomes active again.
    void takeBackOpenedCopy();

    // ---- views ----
    void mnu_Zoom_Click(int index);
    void mnu_View_Action_Click(int index);  // 0 Autosize Image, 1 Autosize Window, 5 Reset Image
    void mnu_Options_Click(int index);      // 0 On Top, 1 Not On Top
    void tb_ButtonClick(const QString& key);
    void AutosizeWindow();
    void AutosizeImage();

    // ---- what the window holds ----
    const ScratchObject& object() const;
    double ZoomFactor() const { return zoomFactor_; }
    bool ContentsChanged() const { return contentsChanged_; }
    QString ScratchFile() const { return scratchFile_; }
    QString LoadedFile() const { return loadedFile_; }
    // Places an object as Insert would (tests and drops); false when it
    // cannot be shown, the pad then as it was.
    bool placeObject(const ScratchObject& object, QString* problem = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;

private:
    ToolbarCommands toolbarCommands_;
    void buildMenus();
    void buildToolbar();
    void loadContext();
    void activate();
    void closeWindow();
    int checkedZoom() const;
    void applyTopmost();
    void setTopmostNow(bool topmost);
    void setCaption(const QString& caption);
    bool clipboardCanPaste() const;
    std::optional<ScratchObject> clipboardObject(bool plainText) const;
    void centreOnScreen();
    QSize chromeSize() const;
    void objectPlaced();

    std::unique_ptr<ScratchPlaceEntries> entries_;
    ScratchpadParts p_;
    QMenuBar* menuBar_ = nullptr;
    QToolBar* tb = nullptr;
    QScrollArea* area_ = nullptr;
    ScratchpadView* OLE1 = nullptr;
    QLabel* Lbl_ToolTip = nullptr;
    std::array<QAction*, 9> mnu_Zoom{};
    std::array<QAction*, 2> mnu_Options{};
    QAction* mnu_PasteObject = nullptr;
    QAction* mnu_PasteSpecial = nullptr;

    double zoomFactor_ = 1.0;
    bool contentsChanged_ = false;
    bool saveDeclined_ = false;
    bool cancelRequested_ = false;
    bool openedInApplication_ = false;
    bool activated_ = false;
    bool closing_ = false;
    QString openedCopy_;
    QDateTime openedCopyTime_;
    QSize initialSize_;
    QString scratchFile_;
    QString loadedFile_;
    QString fileAtOpen_;
    QString captionPrefix_;
};

// Paste Special offers the kinds of object it can make of the clipboard, as
// their names ("Picture", "Formatted Text", "Unformatted Text", "File",
// "Scratchpad Object"), through ui/PasteSpecial.

// True when an attached file would start a program if handed to the desktop:
// an ELF program, a script (it begins with "#!"), a desktop launcher or
// another executable type.
bool isExecutableAttachment(const ScratchObject& object);
