#pragma once
// The options dialog in its report mode: the small panel with which the
// environmental factors worksheet chooses what its report prints (title,
// notes, Pareto chart and its display), and prints or previews it. The
// choices go into the process-wide report settings; nothing is written to the
// settings file.
#include <QDialog>
#include <array>

#include "model/analysis/StateGroups.h"
#include "platform/ui/WidgetDeclarations.h"

class EnvironmentReportOptions final : public QDialog {
    Q_OBJECT
public:
    EnvironmentReportOptions(Analysis& analysis, Session& session, Settings& settings,
                             QWidget* parent = nullptr);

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

    Analysis& analysis_;
    Session& session_;
    Settings& settings_;
    bool chosen_ = false;  // notes or Pareto chosen by some apply of this opening
    // The settings at opening, for Cancel.
    bool openSection_ = false;
    qint16 openNotes_ = 0;
    qint16 openPareto_ = 0;
    QString openTitle_;
    qint16 openShowTitle_ = 0;
    int openParetoDisplay_ = 0;
};
