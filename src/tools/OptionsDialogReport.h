#pragma once
// The options dialog in its report mode: the small panel with which the
// environmental factors worksheet chooses what its report prints (title,
// notes, Pareto chart and its display), and prints or previews it. The
// choices go into the process-wide report settings; nothing is written to the
// settings file.
#include <QDialog>
#include <array>
#include <functional>

#include "model/analysis/StateGroups.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/DialogSetUp.h"

class ReportDocument;
struct EnvironmentFactors;
struct MainTable;
struct ReportCover;

// What the panel reads and edits: the report cover's title and its switch,
// the environment values, notes and main-table total its choices depend on,
// the session's report choices of the environmental factors section, which
// it sets, the caller it prints for, the look it is laid out by; and how its
// report comes about.
struct EnvironmentReportParts {
    ReportCover& report;
    const EnvironmentFactors& environment;
    const QString& notes;
    const MainTable& mainTable;
    // The section's notes and Pareto switches (-1 on), whether the section is
    // chosen, and its row of item checks.
    qint16& notesSelected;
    qint16& paretoSelected;
    bool& sectionSelected;
    std::array<qint16, 6>& itemSelection;
    int& paretoDisplay;
    const QString& callerScreen;
    // The report the preview window shows.
    QString& reportKind;
    OptionDialogLook look;
    // The report built whole into a document; false when it could not be.
    std::function<bool(ReportDocument&)> buildReport;
    // The preview window over a built document.
    std::function<void(const ReportDocument&, QWidget* parent, const QString& title)> preview;
};

class EnvironmentReportOptions final : public QDialog {
    Q_OBJECT
public:
    explicit EnvironmentReportOptions(const EnvironmentReportParts& parts,
                                      QWidget* parent = nullptr);
    // The parts of the groups that the panel works on.
    static EnvironmentReportParts partsOf(const StateGroups& groups);

    // Copies the panel's choices into the report settings.
    void ApplyEnvironmentReportOptions();
    void mnu_OK_Click();
    void mnu_Cancel_Click();
    void mnu_Print_Click();
    void mnu_Preview_Click();
    void PrintEnvironmentalFactorsReport(bool preview);

    QFrame* pnl_ReportOptions = nullptr;
    QLabel* SSPanel2 = nullptr;
    QCheckBox* chk_IncludeTitle = nullptr;
    QLineEdit* txt_ReportTitle = nullptr;
    std::array<QCheckBox*, 2> chk_RptElement{};  // 0 notes, 1 Pareto diagram
    QFrame* pnl_ParetoOptions = nullptr;
    std::array<QRadioButton*, 3> opt_ParetoDisplay{};

private:
    void Form_Load();

    EnvironmentReportParts p_;
    bool chosen_ = false;  // notes or Pareto chosen by some apply of this opening
    // The settings at opening, for Cancel.
    bool openSection_ = false;
    qint16 openNotes_ = 0;
    qint16 openPareto_ = 0;
    QString openTitle_;
    qint16 openShowTitle_ = 0;
    int openParetoDisplay_ = 0;
};
