#pragma once
// The formatting dialog form_Paragraph: one modal window with four panels,
// of which the caller chooses one by FormatDialogMode ("Paragraph", "Tabs",
// "PageSetup", "PictureSize"). The paragraph, tab and picture panels act on
// the selection of the rich-text box the caller names; the page set-up
// panel on the page settings of rich-text printing. The notes editor and the
// analysis description open it alike.
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include "model/PageSetupMemory.h"
#include "model/Types.h"
#include "platform/ui/WidgetDeclarations.h"

class QListWidget;
class RichTextBox;
struct Session;
struct Settings;

// The panel the dialog opens with is the session's FormatDialogMode, set by
// the caller before ShowFormatDialog. Printing receives only the code 256 for
// a custom paper size; its width and length stay in the session's PageSetup.

// Whether the current printer offers a paper size code (256 the custom size);
// tests replace it, an empty function brings back the printer's answer.
void setPaperSizeSupport(std::function<bool(int code)> supported);

// What the dialog reads and edits: the panel it opens with and the control
// it acts on, the page settings of rich-text printing with what the set-up
// keeps between openings, and the set-up every option dialog has at load.
struct FormatDialogParts {
    const QString& mode;
    const QPointer<QObject>& target;
    int& pageOrientation;
    int& paperSizeCode;
    PageMarginArray& pageMargins;
    PageSetupMemory& pageSetup;
    std::function<void(QWidget*)> setUp;
};

class form_Paragraph : public QDialog {
    Q_OBJECT
public:
    // Opens in the parts' mode on their target.
    explicit form_Paragraph(const FormatDialogParts& parts, QWidget* parent = nullptr);
    // The box it formats; FormatDialogMode and the page set-up of the
    // session, the page settings of the settings.
    static FormatDialogParts partsOf(const QPointer<QObject>& target, Session& session,
                                     Settings& settings);
    // The box it formats; null when it was opened on no rich-text box.
    RichTextBox* target() const { return target_; }

    QString mode() const { return mode_; }

    // The exit buttons: 0/1 Paragraph OK/Cancel, 2/3 Tabs, 4/5 Page Setup, 6/7 Format Picture.
    void cmd_ParaExit_Click(int index);
    void cmd_Tabs_Apply_Click();
    void cmd_TabAction_Click(int index);  // 0 Set, 1 Clear
    void cmd_ClearTabs_Click();
    void opt_TabUnits_Click(int index);
    void txt_Scale_LostFocus(int index);  // 0 height, 1 width
    void txt_Size_LostFocus(int index);
    void chk_AspectRatio_Click();
    void cmd_ResetSize_Click();

    QWidget* pnl_Paragraph = nullptr;
    QWidget* pnl_Tabs = nullptr;
    QWidget* pnl_Setup = nullptr;
    QWidget* pnl_FmtPicture = nullptr;
    QPushButton* cmd_ParaExit[8] = {};
    // Paragraph
    QLineEdit* txt_Indentation[3] = {};
    QRadioButton* opt_IndentUnits[2] = {};
    QComboBox* cbo_Alignment = nullptr;
    // Tabs
    QLineEdit* txt_TabPosition = nullptr;
    QListWidget* Lst_Tabs = nullptr;
    QPushButton* cmd_TabAction[2] = {};
    QRadioButton* opt_TabUnits[2] = {};
    QPushButton* cmd_ClearTabs = nullptr;
    QPushButton* cmd_Tabs_Apply = nullptr;
    // Page Setup
    QRadioButton* opt_Orientation[2] = {};
    QLineEdit* txt_Margin[4] = {};
    QRadioButton* opt_MarginUnits[2] = {};
    QComboBox* cbo_PaperSize = nullptr;
    QLabel* lbl_CustomSize = nullptr;
    QLineEdit* txt_CustomSize[2] = {};
    // Format Picture
    QLabel* Lbl_OriginalSize[2] = {};
    QLineEdit* txt_Scale[2] = {};
    QLineEdit* txt_Size[2] = {};
    QCheckBox* chk_AspectRatio = nullptr;
    QPushButton* cmd_ResetSize = nullptr;

protected:
    void reject() override;

private:
    FormatDialogParts p_;

    QWidget* buildParagraphPanel();
    QWidget* buildTabsPanel();
    QWidget* buildSetupPanel();
    QWidget* buildPicturePanel();
    void loadParagraph();
    void loadTabs();
    void loadSetup();
    void LoadPictureSize();
    bool applyParagraph();
    void applyTabs();
    void RestoreSavedTabs();
    bool applySetup();
    bool ResizeSelectedPicture();
    bool takePendingPictureEntry();
    bool takeScale(int index);
    bool takeSize(int index);
    void showScale(int index);
    void showSize(int index, double inches);
    void refuse(const QString& text, QWidget* box);

    QString mode_;
    RichTextBox* target_ = nullptr;
    // Paragraph: the indents that read as mixed, left alone unless typed.
    bool indentMixed_[3] = {};
    // Tabs: the stops read at opening (nothing when they were mixed) and the list's unit.
    std::optional<QList<int>> savedTabs_;
    int tabUnit_ = 0;
    // Picture: scales in percent, the sizes at opening in inches, the lock
    // and which boxes were typed in.
    double scale_[2] = {100, 100};
    double reference_[2] = {0, 0};
    bool aspectLock_ = true;
    bool edited_ = false;
    QLineEdit* editedBox_ = nullptr;  // the box typed in last
};

// Shows form_Paragraph modally in FormatDialogMode on target.
void ShowFormatDialog(QObject* target, Session& session, Settings& settings, QWidget* parent);
