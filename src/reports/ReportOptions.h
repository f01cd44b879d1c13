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

#include "model/WorksheetResults.h"
#include "model/analysis/StateGroups.h"
#include "reports/ReportItems.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QToolBar;
class ReportDocument;
class SpreadGrid;

class PrintOpt : public QDialog {
    Q_OBJECT
public:
    // receiver: the main screen's, told when the options are kept or printed.
    PrintOpt(Analysis& analysis, Session& session, Settings& settings, QWidget* opener = nullptr,
             ResultReceiver<ReportOptionsResult> receiver = {});
    ~PrintOpt() override;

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
    void mnu_Exit_Click(Analysis& analysis, Session& session, int index);
    void mnu_Print_Click(Analysis& analysis, Session& session, Settings& settings);
    void mnu_View_Click(Analysis& analysis, Session& session, Settings& settings);
    void mnu_Select_Click(Analysis& analysis, Session& session, Settings& settings);
    void mnu_Options_Action_Click(Session& session, Settings& settings, int index);
    void mnu_Help_Click();
    void tb_ButtonClick(Analysis& analysis, Session& session, Settings& settings,
                        const QString& key);
    void chkInclude_Click(Session& session, Settings& settings, int index);
    void chkDefault_Click(Analysis& analysis, Settings& settings, int index);
    // The grid's notification that a check changed (column, row from 1).
    void ss_ButtonClicked(const Analysis& analysis, Session& session, int column, int row);

    // The eleven cover boxes in the order of the cover texts.
    std::array<QLineEdit*, 11> coverBoxes() const;
    // The cover texts in the order of the boxes.
    static std::array<QString*, 11> coverTexts(Analysis& analysis);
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
    void buildWindow(Analysis& analysis, Session& session, Settings& settings);
    void buildMenus(Analysis& analysis, Session& session, Settings& settings);
    void buildToolbar(Analysis& analysis, Session& session, Settings& settings);
    void Form_Load(Analysis& analysis, Session& session);
    void prepareGrid(const Analysis& analysis, Session& session);
    void ShowDefaultChecks(Session& session);
    void StoreItemSelection(Session& session);
    void includeRow(int row, bool included);
    void setSubItem(int row, bool enabled);
    void openNotes(Session& session, int row);
    void enableReportCommands();
    // The boxes and checks into the report settings (OK, Print and Preview).
    void storeCover(Analysis& analysis, Session& session);
    // The grid into the section, notes and Pareto flags, as Print and Preview take them.
    void takeGridChoices(Session& session);
    // Builds the report into doc as the preview and print do; false when it
    // failed (the user has been told).
    bool buildReport(const Analysis& analysis, Session& session, Settings& settings,
                     ReportDocument& doc);
    bool chooseLogo(Session& session, Settings& settings);
    bool entered() const;
    void finish(int result);

    ResultReceiver<ReportOptionsResult> receiver_;
    Analysis& analysis_;
    Session& session_;
    Settings& settings_;
    QString screen_;
    ReportItemRules rules_;
    bool loading_ = false;
    bool busy_ = false;
    bool suppressPreview_ = false;
    bool defaultsApplied_ = false;
    bool finishing_ = false;
    // The report that Select built, as RTF.
    QString selectedReport_;
    std::array<bool, kReportItemCount + 1> subEnabled_{};
    // Opening values.
    std::array<QString, 11> openTexts_;
    std::array<QString, 11> openBoxes_;
    std::array<qint16, 6> openFlags_{};
    std::array<qint16, kReportItemCount + 1> openNotes_{};
};

// Shows the dialog modally for the screen in CurrentScreen.
void ShowReportOptions(Analysis& analysis, Session& session, Settings& settings, QWidget* opener,
                       ResultReceiver<ReportOptionsResult> receiver = {});

// Where Select hands the report (RTF) for the analysis description to insert
// at its caret; the description window installs it. Nothing installed: Select
// tells that the description cannot take it.
void setReportInsertionReceiver(std::function<void(const QString& rtf)> receiver);
