#pragma once
// The options dialog form_Options with its five pages: General, Applications,
// Report Fonts, Files and Nomenclature. The load fills every page from the
// settings file and the process values; OK checks and writes them all at
// once (tools/OptionsDialogSettings), Cancel and the close box write nothing.
#include <QDialog>
#include <array>
#include <vector>

#include "platform/ui/WidgetDeclarations.h"
#include "tools/OptionsDialogSettings.h"
#include "ui/Fonts.h"

class QTreeWidget;
class SpreadGrid;

// What the dialog edits, its settings and the default report fonts, and
// what it reads of the session: the page it opens on (OptionsTabIndex) and
// the screen values that fit it to the screen, as they are at the opening.
struct OptionsDialogParts {
    OptionsSettings settings;
    ReportFontTable& defaultReportFonts;
    const int& tabIndex;
    ScreenFit screen;
};

class form_Options final : public QDialog {
    Q_OBJECT
public:
    explicit form_Options(const OptionsDialogParts& parts, QWidget* parent = nullptr);
    // The parts of the session and the settings that the dialog works on.
    static OptionsDialogParts partsOf(const Session& session, Settings& settings);

    // The text of a Files entry: its caption, a TAB and its location.
    QString fileEntryText(int entry) const;
    // What the pages hold now.
    OptionsValues pageValues() const;
    const ReportFontTable& workingReportFonts() const { return WorkingReportFonts; }

    void cmd_OK_Click();
    void cmd_Cancel_Click();
    void cmd_Help_Click();
    void cmd_Files_Click();
    void cmd_FontOptions_Click(int index);
    void cmd_FontDefaults_Click(int index);
    // The Applications page: 0 the spreadsheet's Browse, 1 the calculator's
    // Browse, 2 the equation editor's Browse, 3 the desktop calculator check box.
    void choosePreferredProgram(int control);

    QTabWidget* tab_Opts = nullptr;
    std::array<QLineEdit*, 5> txt_UserData{};  // 0 to 2 the user, 4 the screen font
    QTreeWidget* Lst_StartupScreen = nullptr;
    QLineEdit* txt_SpreadsheetName = nullptr;
    QLineEdit* txt_SpreadsheetProgram = nullptr;
    QLineEdit* txt_CalculatorName = nullptr;
    QLineEdit* txt_CalculatorProgram = nullptr;
    QCheckBox* chk_DefaultCalculator = nullptr;
    QLineEdit* txt_EqEditorName = nullptr;
    QLineEdit* txt_EqEditorProgram = nullptr;
    QWidget* pnl_EquationEditor = nullptr;
    std::array<QLineEdit*, 5> txt_FontOptions{};
    std::array<QPushButton*, 5> cmd_FontOptions{};
    std::array<QPushButton*, 2> cmd_FontDefaults{};
    QCheckBox* chk_FontDefaults = nullptr;
    QTreeWidget* Lst_Files = nullptr;
    QPushButton* cmd_Files = nullptr;
    QCheckBox* chk_AutoSave = nullptr;
    QLineEdit* txt_Autosave = nullptr;
    SpreadGrid* ss_Names = nullptr;
    std::array<QRadioButton*, 2> opt_Nomenclature{};  // 0 default, 1 preferred
    QCheckBox* chk_BoldFonts = nullptr;
    QComboBox* cbo_GraphicsFormat = nullptr;
    QPushButton* cmd_Help = nullptr;
    QPushButton* cmd_OK = nullptr;
    QPushButton* cmd_Cancel = nullptr;

private:
    QWidget* buildGeneralPage();
    QWidget* buildApplicationsPage();
    QWidget* buildReportFontsPage();
    QWidget* buildFilesPage();
    QWidget* buildNomenclaturePage();
    void buildHiddenControls();
    void Form_Load();
    void showFontSummaries();
    void setFileEntry(int entry, const QString& caption, const QString& location);
    void chooseEquationEditor();

    std::vector<QLabel*> programLabels_;  // lined up across the three groups
    OptionsValues loaded_;                // as the load found them
    ReportFontTable WorkingReportFonts{};
    bool LoadingControls = false;
    OptionsDialogParts p_;
};
