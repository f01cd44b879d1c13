#pragma once
// The Ordane worksheet (form_Ordane), which defines one parameter's tolerance
// limits by equations: a grid of variables, an equation section and the two
// limit equations, evaluated as one script. It edits the working equation set
// and the template record; OK clears ErrorFlag, Cancel sets it.
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <QWidget>

#include "core/OrdaneProgram.h"
#include "document/OrdaneSheetFile.h"
#include "model/analysis/StateGroups.h"
#include "platform/script/ScriptEngine.h"
#include "tools/OrdaneLimitEquations.h"
#include "tools/OrdaneWorksheetOpening.h"
#include "tools/OrdaneWorksheetParts.h"
#include "ui/EquationHighlighter.h"
#include "ui/SubWorksheetDialog.h"
#include "ui/WorksheetServices.h"
#include "ui/WorksheetToolbar.h"

class QAction;
class QMenu;
class QToolBar;
class OrdaneIdentificationPanel;
class OrdaneResultsPanel;
class OrdaneVariableGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class RichTextBox;
class SpreadGrid;

// Replaces the worksheet (tests; the stand-in answers true for OK) and returns
// the opening it replaced; an empty function brings the worksheet back.
std::function<bool(ParameterSide, QWidget*)> setOrdaneWorksheet(
    std::function<bool(ParameterSide, QWidget*)> worksheet);

class OrdaneWorksheet final : public SubWorksheetDialog {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        ReportBuilding& reports;
        ReportViewing& viewing;
        DatabaseWindows& databases;
        ToolWindows& tools;
        WindowFitting& fitting;
        WorksheetNavigation& navigation;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : reports(all.reports),
              viewing(all.viewing),
              databases(all.databases),
              tools(all.tools),
              fitting(all.fitting),
              navigation(all.navigation) {}
    };

    // side: the parameter whose limits it defines, named in its header.
    OrdaneWorksheet(const OrdaneWorksheetParts& parts, const Services& services, ParameterSide side,
                    QWidget* parent = nullptr);
    ~OrdaneWorksheet() override;
    // The parts of the groups that the worksheet works on.
    static OrdaneWorksheetParts partsOf(const StateGroups& groups);

    void mnu_Exit_Click(int index);  // 0 OK, 1 Cancel
    // COMPUTE. fromActivation: the worksheet became active again; a refusal
    // told for the same worksheet before is not told again.
    void cmd_Evaluate_Click(bool fromActivation = false);
    void cmd_Refresh_Click();
    void AddVariablesFromEquation();
    void MarkVariablesNotInEquations(const QString& equationText);
    // What activation does: the limits evaluated again.
    void Form_Activate();

    // The worksheet file: the File menu's commands, the writer and the
    // reader. The writer and the reader tell their failure and set ErrorFlag.
    void mnu_File_New_Click();
    void mnu_File_Open_Click();
    void mnu_File_Save_Click();
    void mnu_File_SaveAs_Click();
    void mnu_DefaultLocation_Click();
    bool SaveSpecFile();
    bool GetSpecFile(const QString& path);
    // The worksheet as a worksheet file holds it, and back.
    OrdaneSheetData sheetData() const;
    const QString& specFileName() const { return SpecFileName; }
    const QString& specFolder() const { return SpecFolder; }
    bool sheetChanged() { return SpecChanged = CheckChanges(); }

    // The other commands of the menus and the toolbar.
    void mnu_Edit_Click();
    void mnu_Edit_Action_Click(int index);
    void mnu_Undo_Click();
    void mnu_Font_Click();
    void mnu_Notes_Click();
    void mnu_Print_Click(int index);
    void mnu_Run_Action_Click(int index);
    void mnu_CFacCalculator_Click();
    void mnu_View_Click();
    void mnu_Help_Subtopic_Click(int index);
    void tb_ButtonClick(const QString& key);
    void SetUpOrdaneToolbar();
    // Fills OrdaneReport, OrdaneVariableColumns and OrdaneVariableCount of the
    // session the sheet is written from, from the worksheet.
    void CollectOrdaneReportData(Session& sheet) const;
    QToolBar* toolbar() const { return tb; }

    // The program of the last evaluation that got as far as building one.
    const QString& lastProgram() const { return lastProgram_; }
    // The text shown for the last failure of the interpreter; empty after a run.
    QString evaluationMessage() const;

    SpreadGrid* grid() const { return SS; }
    RichTextBox* equationSection() const { return txt_eqn; }

protected:
    void cancelCommand() override { mnu_Exit_Click(1); }
    bool closingItself() const override { return ClosingFromMenu; }
    bool keptOpen() const override { return CloseCancelled; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    const OrdaneWorksheetParts p_;
    Services services_;
    const ParameterSide side_;

    // How the equation boxes are formatted: the words, the screen, the font.
    EquationBoxFormat equationFormat() const;

    ToolbarCommands toolbarCommands();
    struct Snapshot {
        std::array<QString, 7> identification;
        QString area, nominalUnits, toleranceUnits;
        int limitOption = -1;
        bool symmetric = false;
        QString upperEquation, lowerEquation, section;
        int precision = 0;
        QList<std::array<QString, 4>> grid;
        bool operator==(const Snapshot&) const = default;
    };

    void buildWindow();
    void buildMenus();
    void Form_Load();

    // Equation section.
    void sectionLeft();
    void formatSection();
    QString sectionText() const;
    // Grid.
    void gridCellChanged();

    OrdaneLimitInputs limitInputs() const;
    void tell(const Refusal& refusal);

    // The worksheet file.
    void applySheet(const OrdaneSheetData& sheet);
    // The save question of New, Open, OK and Cancel; false when the command
    // stops there (Cancel, or a save that did not happen).
    bool offerToSave();
    bool saveAs();
    void setCaption();
    // Menus, toolbar and the edit commands.
    void buildFileMenu(QMenu* menu);
    void buildEditMenu(QMenu* menu);
    void buildRunMenu(QMenu* menu);
    void buildHelpMenu(QMenu* menu);
    void gridFocusChanged(bool grid, bool section);
    void markEdited();
    void refreshNotesMark();
    void applyLayout();
    void fitToScreen();
    void FocusEquation();

    enum class ExitChoice { Stay, Ok, Cancel };
    bool okCommand();
    ExitChoice cancelWithQuestion();
    Snapshot snapshot() const;
    void SetAsSaved();
    bool CheckChanges() const;

    // The parameter description and the results row; the controls of the
    // frame's own, under the names that the other windows and the tests find.
    OrdaneIdentificationPanel* ident_ = nullptr;
    OrdaneResultsPanel* results_ = nullptr;
    OrdaneVariableGrid* vars_ = nullptr;
    OrdaneLimitEquations* limits_ = nullptr;
    QLabel* pnlHeader = nullptr;
    QPushButton* cmd_Refresh = nullptr;
    QPushButton* cmd_Evaluate = nullptr;
    QPushButton* cmd_AddVariables = nullptr;
    RichTextBox* txt_eqn = nullptr;
    SpreadGrid* SS = nullptr;
    QLineEdit* txt_Focus = nullptr;

    // Form-level state.
    bool FormLoading = false;
    bool FormatPending = false;
    bool EquationChanged = false;
    OrdaneEquationEdits edits_;
    bool SuppressEquationEvents = false;
    bool ClosingFromMenu = false;
    bool CloseCancelled = false;
    bool activated_ = false;
    bool evaluating_ = false;
    QString SpecFileName = QStringLiteral("(Untitled)");
    QString SpecFolder;
    QString SpecFilePath;
    bool SpecChanged = false;
    QToolBar* tb = nullptr;
    QMetaObject::Connection focusConnection_;
    QMenu* mnu_Edit = nullptr;
    QAction* mnu_Undo = nullptr;
    std::array<QAction*, 12> mnu_Edit_Action{};
    std::array<QAction*, 6> mnu_Print{};
    QAction* mnu_Notes = nullptr;
    double unitFactor_ = 1.0;  // the template's factor, 0 read as 1; written on OK only
    // How the last COMPUTE ended; OK hands back no limits of a failed one.
    OrdaneLimitResult::Outcome lastOutcome_ = OrdaneLimitResult::Outcome::Silent;
    bool toldInEvaluation_ = false;  // the last COMPUTE showed a message
    Snapshot SavedSnapshot;
    qint16 includeNotesAtLoad_ = 0;
    std::optional<Refusal> lastTold_;
    QString lastProgram_;
    ScriptEngine engine_;
};
