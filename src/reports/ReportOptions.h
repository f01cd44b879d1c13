#pragma once
// The report options dialog, PrintOpt: the cover texts of the analysis report
// and which of them are printed, the logo and the analysis description, the
// report items grid with its notes and Pareto cells, and Print, Preview and
// (from the analysis description) Select. Always modal; CurrentScreen tells it
// who opened it and what OK reports back.
#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>

#include "model/AnalysisTypes.h"
#include "model/Types.h"
#include "model/WorksheetResults.h"
#include "model/analysis/StateGroups.h"
#include "model/analysis/StateTypes.h"
#include "reports/ReportItems.h"
#include "reports/ReportOptionsOpening.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QToolBar;
class ReportDocument;
class SpreadGrid;
struct ReportCover;
struct WorksheetServices;

// What the dialog reads and edits: the analysis' cover texts and their
// include flags, the session's report choices and the marks the dialog
// leaves, and the logo of the settings.
struct ReportOptionsParts {
    ReportCover& cover;
    const QString& analysisFileName;
    // Who opened it, and so what OK reports back.
    const QString& currentScreen;
    qint16& showDescription;
    qint16& printPageHeaders;
    ReportSectionFlags& sectionSelected;
    IntegerArray<kReportItemCount + 1>& notesSelected;
    IntegerArray<kReportItemCount + 1>& paretoSelected;
    // The checks of the grid and the cover, kept for the next opening.
    ReportItemChecks& itemSelection;
    IntList& optionsVisited;
    IntList& mainStepDone;
    IntList& userStepDone;
    IntList& systemStepDone;
    bool& analysisChanged;
    bool& errorFlag;
    // The report the preview window shows.
    QString& reportKind;
    bool& analysisReportHeader;
    // The data entry parameter whose notes the editor opens on.
    qint16& dataEntryParameter;
    QString& companyLogoFile;
    const QString& homeFolder;
};

// What the dialog asks of the program around it.
struct ReportOptionsHost {
    // Which report items the analysis can fill, for the opener's screen.
    std::function<ReportItemRules(const QString& screen)> reportItems;
    // The default cover texts of the settings file into the cover.
    std::function<void()> loadDefaultCover;
    // The cover texts as the defaults of the settings file; false when the
    // file could not be written.
    std::function<bool()> saveDefaultCover;
    // The results the analysis report prints, computed.
    std::function<void()> computeResults;
    // The analysis report written into doc, started in portrait; false when
    // it could not be written.
    std::function<bool(ReportDocument& doc)> writeReport;
    // The preview window over a finished document.
    std::function<void(const ReportDocument& doc, QWidget* parent, const QString& title)> preview;
    // The Report Fonts item at fontsItem and Preferred Labels after it.
    std::function<bool(int item, int fontsItem)> showFontsOrLabels;
    // The notes editor on the context key (of a module slot, when not 0),
    // modal over owner.
    std::function<void(QWidget* owner, const QString& contextKey, int module)> editNotes;
    // The fonts, the fit and the place of an option dialog.
    std::function<void(QWidget* dialog)> setUpDialog;
};

class PrintOpt : public QDialog {
    Q_OBJECT
public:
    // receiver: the main screen's, told when the options are kept or printed.
    PrintOpt(const ReportOptionsParts& parts, ReportOptionsHost host, QWidget* opener = nullptr,
             ResultReceiver<ReportOptionsResult> receiver = {});
    ~PrintOpt() override;
    // The parts of the groups that the dialog works on, and its host over them.
    static ReportOptionsParts partsOf(const StateGroups& groups);
    static ReportOptionsHost hostOver(const StateGroups& groups, const WorksheetServices& services);
    // Whether OK, or a print that went through, closed the dialog.
    bool kept() const { return kept_; }

    // Cover text boxes.
    QLineEdit* ReportTitleBox;
    QLineEdit* OrganizationBox;
    QLineEdit* txt_Location;
    QLineEdit* SubmitterBox;
    QLineEdit* txt_SubmitterTitle;
    QLineEdit* txt_SubmitterOrg;
    QLineEdit* txt_SubmitterDate;
    QLineEdit* ApproverBox;
    QLineEdit* txt_ApproverTitle;
    QLineEdit* txt_ApproverOrg;
    QLineEdit* txt_ApproverDate;
    QLineEdit* txt_FileName;
    // 0 title, 1 organisation, 2 submitter, 3 approver, 4 file name,
    // 5 analysis description, 6 logo.
    std::array<QCheckBox*, 7> chkInclude{};
    // 0 use default, 1 set default.
    std::array<QCheckBox*, 2> chkDefault{};
    SpreadGrid* ss;
    QToolBar* tb;
    QGroupBox* Panel3D2;
    QGroupBox* Panel3D3;
    // Menu items: mnu_Exit 0 OK, 1 Cancel.
    std::array<QAction*, 2> mnu_Exit{};
    QAction* mnu_Print;
    QAction* mnu_View;
    QAction* mnu_Select;
    std::array<QAction*, 4> mnu_Options_Action{};
    QAction* mnu_Help;

    // Commands.
    void mnu_Exit_Click(int index);
    void mnu_Print_Click();
    void mnu_View_Click();
    void mnu_Select_Click();
    void mnu_Options_Action_Click(int index);
    void mnu_Help_Click();
    void tb_ButtonClick(const QString& key);
    void chkInclude_Click(int index);
    void chkDefault_Click(int index);
    // The grid's notification that a check changed (column, row from 1).
    void ss_ButtonClicked(int column, int row);

    // The eleven cover boxes in the order of the cover texts.
    std::array<QLineEdit*, 11> coverBoxes() const;
    // The cover texts in the order of the boxes.
    static std::array<QString*, 11> coverTexts(ReportCover& cover);
    // True when a box, the defaults or the cover checks 0 to 5 changed.
    bool hasChanges() const;
    // Some include check of column 1 is checked.
    bool AnyItemChecked() const;
    // The typing limit of a cover box.
    static int typingLimit(const QString& boxName);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void buildWindow();
    void buildMenus();
    void buildToolbar();
    void Form_Load();
    void prepareGrid();
    void ShowDefaultChecks();
    void StoreItemSelection();
    void includeRow(int row, bool included);
    void setSubItem(int row, bool enabled);
    void openNotes(int row);
    void enableReportCommands();
    // The boxes and checks into the report settings (OK, Print and Preview).
    void storeCover();
    // The grid into the section, notes and Pareto flags, as Print and Preview take them.
    void takeGridChoices();
    // Builds the report into doc as the preview and print do; false when it
    // failed (the user has been told).
    bool buildReport(ReportDocument& doc);
    bool chooseLogo();
    bool entered() const;
    void finish(int result);

    ResultReceiver<ReportOptionsResult> receiver_;
    ReportOptionsParts p_;
    ReportOptionsHost host_;
    QString screen_;
    ReportItemRules rules_;
    bool loading_ = false;
    bool busy_ = false;
    bool suppressPreview_ = false;
    bool defaultsApplied_ = false;
    bool finishing_ = false;
    bool kept_ = false;
    // The report that Select built, as RTF.
    QString selectedReport_;
    std::array<bool, kReportItemCount + 1> subEnabled_{};
    // Opening values.
    std::array<QString, 11> openTexts_;
    std::array<QString, 11> openBoxes_;
    std::array<qint16, 6> openFlags_{};
    std::array<qint16, kReportItemCount + 1> openNotes_{};
};

// Where Select hands the report (RTF) for the analysis description to insert
// at its caret; the description window installs it. Nothing installed: Select
// tells that the description cannot take it.
void setReportInsertionReceiver(std::function<void(const QString& rtf)> receiver);
