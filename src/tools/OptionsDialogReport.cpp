/*
 * Shows the report options of one report section and prints or previews that report. The
 * constructor builds the widgets and Form_Load fills them from the state behind p_, keeping the
 * opening values aside. ApplyEnvironmentReportOptions carries the widgets back into that state for
 * OK, Preview and Print alike, because the report is built from the state and not from the
 * widgets. Cancel therefore has to write the opening values back, even if the user changed nothing
 * after a preview.
 */
#include "tools/OptionsDialogReport.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/EnvironmentTable.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/Rtf.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "reports/EnvironmentReport.h"
#include "reports/PrintPreviewWindow.h"
#include "ui/DialogFrame.h"
#include "ui/DialogSetUp.h"
#include "ui/EntryHelpers.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetMenus.h"

namespace {

constexpr int kSection = 11;  // the environmental factors section
const QString kCaption = QStringLiteral("Environmental Factors Report Options");

// Selection flags are stored as -1 for set and 0 for clear, and are read back by comparing with 0.
qint16 flagOf(bool set) {
    return set ? qint16(-1) : qint16(0);
}

}  // namespace

// The closures capture the analysis, session and settings that groups refers to, not groups
// itself. They stay usable after this call for as long as that state lives.
EnvironmentReportParts EnvironmentReportOptions::partsOf(const StateGroups& groups) {
    // The report and its preview work on the groups themselves.
    const auto build = [&a = groups.analysis, &s = groups.session,
                        &st = groups.settings](ReportDocument& doc) {
        // The inner function prints from the analysis and session that BuildReportDocument hands
        // it, not from the captured a and s; the settings are the captured ones.
        return BuildReportDocument(a, s, st, doc,
                                   [&st](Analysis& copy, Session& sheet, ReportDocument& d) {
                                       return PrintEnvironmentReport(copy, sheet, st, d);
                                   });
    };
    const auto preview = [&a = groups.analysis, &s = groups.session, &st = groups.settings](
                             const ReportDocument& doc, QWidget* parent, const QString& title) {
        previewReport(a, s, st, doc, parent, title);
    };
    Analysis& a = groups.analysis;
    Session& s = groups.session;
    return {.report = a.report,
            .environment = a.environment,
            .notes = a.notes.EnvironmentNotes,
            .mainTable = a.mainTable,
            .notesSelected = s.ReportNotesSelected[kSection],
            .paretoSelected = s.ReportParetoSelected[kSection],
            .sectionSelected = s.ReportSectionSelected[kSection],
            .itemSelection = s.ReportItemSelection[kSection],
            .paretoDisplay = s.ParetoDisplay,
            .callerScreen = s.CallerScreen,
            .reportKind = s.ReportKind,
            .look = optionDialogLookOf(s, groups.settings),
            .buildReport = build,
            .preview = preview};
}

EnvironmentReportOptions::EnvironmentReportOptions(const EnvironmentReportParts& parts,
                                                   QWidget* parent)
    : QDialog(parent), p_(parts) {
    SetUpModalWindow(this, QStringLiteral("form_Options"), kCaption);

    auto* outer = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    addMenuCommand(bar, QStringLiteral("mnu_OK"), QStringLiteral("&OK"), this,
                   [this] { mnu_OK_Click(); });
    addMenuCommand(bar, QStringLiteral("mnu_Cancel"), QStringLiteral("&Cancel"), this,
                   [this] { mnu_Cancel_Click(); });
    addMenuCommand(bar, QStringLiteral("mnu_Print"), QStringLiteral("&Print"), this,
                   [this] { mnu_Print_Click(); });
    addMenuCommand(bar, QStringLiteral("mnu_Preview"), QStringLiteral("Pre&view"), this,
                   [this] { mnu_Preview_Click(); });
    outer->setMenuBar(bar);

    pnl_ReportOptions = NamedFrame(this, QStringLiteral("pnl_ReportOptions"), QFrame::StyledPanel);
    outer->addWidget(pnl_ReportOptions);
    auto* panel = new QVBoxLayout(pnl_ReportOptions);

    SSPanel2 = LabelPanel(pnl_ReportOptions, QStringLiteral("SSPanel2"),
                          QStringLiteral("Customize the Environmental Factors Report"));
    SSPanel2->setAlignment(Qt::AlignCenter);
    panel->addWidget(SSPanel2);

    auto* titleRow = new QGridLayout;
    auto* titleLabel = new QLabel(QStringLiteral("Report Title"), pnl_ReportOptions);
    titleLabel->setObjectName(QStringLiteral("Lbl_ReportTitle"));
    chk_IncludeTitle = new QCheckBox(QStringLiteral("Include"), pnl_ReportOptions);
    chk_IncludeTitle->setObjectName(QStringLiteral("chk_IncludeTitle"));
    txt_ReportTitle = new QLineEdit(pnl_ReportOptions);
    txt_ReportTitle->setObjectName(QStringLiteral("txt_ReportTitle"));
    txt_ReportTitle->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    titleLabel->setBuddy(txt_ReportTitle);
    titleRow->addWidget(titleLabel, 0, 0);
    titleRow->addWidget(chk_IncludeTitle, 0, 1, Qt::AlignRight);
    titleRow->addWidget(
        PanelWith(pnl_ReportOptions, QStringLiteral("pnl_ReportTitle"), txt_ReportTitle), 1, 0, 1,
        2);
    panel->addLayout(titleRow);

    // The position is the meaning elsewhere: chk_RptElement[0] is the notes box and [1] the Pareto
    // box, so the order here must not change.
    const char* elements[] = {"Notes", "Pareto Diagram"};
    for (int i = 0; i < 2; ++i) {
        chk_RptElement[i] = new QCheckBox(QString::fromLatin1(elements[i]), pnl_ReportOptions);
        chk_RptElement[i]->setObjectName(QStringLiteral("chk_RptElement(%1)").arg(i));
        panel->addWidget(chk_RptElement[i]);
    }

    pnl_ParetoOptions = new QFrame(pnl_ReportOptions);
    pnl_ParetoOptions->setObjectName(QStringLiteral("pnl_ParetoOptions"));
    auto* pareto = new QVBoxLayout(pnl_ParetoOptions);
    pareto->setContentsMargins(fontMetrics().averageCharWidth() * 3, 0, 0, 0);
    const char* displays[] = {"Show Table and Diagram", "Show Table Only", "Show Diagram Only"};
    // Sharing one parent makes the radio buttons exclude one another. The index of the checked one
    // is the value stored in paretoDisplay, so the captions must keep this order.
    for (int i = 0; i < 3; ++i) {
        opt_ParetoDisplay[i] =
            new QRadioButton(QString::fromLatin1(displays[i]), pnl_ParetoOptions);
        opt_ParetoDisplay[i]->setObjectName(QStringLiteral("opt_ParetoDisplay(%1)").arg(i));
        pareto->addWidget(opt_ParetoDisplay[i]);
    }
    panel->addWidget(pnl_ParetoOptions);
    panel->addStretch(1);

    // Must come last, since it fills widgets created above.
    Form_Load();
}

void EnvironmentReportOptions::Form_Load() {
    // No total uncertainty, no Pareto chart to print.
    const bool pareto = p_.mainTable.rows[12].ErrorSourceStdUncertainty != 0.0;
    chk_RptElement[1]->setEnabled(pareto);
    for (QRadioButton* o : opt_ParetoDisplay)
        o->setEnabled(pareto);

    txt_ReportTitle->setText(p_.report.ReportTitle);

    // The notes are RTF, which holds markup even when no text is visible, so the emptiness test
    // runs on the plain text.
    const QString notes = TrimWhitespaceLines(rtfToPlainText(p_.notes)).trimmed();
    if (notes.isEmpty()) {
        chk_RptElement[0]->setEnabled(false);
        chk_RptElement[0]->setChecked(false);
    } else {
        chk_RptElement[0]->setChecked(p_.notesSelected != 0);
    }
    // The box can be checked while disabled, when the flag is set but the uncertainty is 0.
    // ApplyEnvironmentReportOptions therefore tests isEnabled as well.
    chk_RptElement[1]->setChecked(p_.paretoSelected != 0);
    chk_IncludeTitle->setChecked(p_.report.ShowReportTitle != 0);

    // The opening values come from the state, not from the boxes. With empty notes and a stored
    // flag of -1 the box shows unchecked, yet openNotes_ is -1 and Cancel brings that back.
    openSection_ = p_.sectionSelected;
    openNotes_ = p_.notesSelected;
    openPareto_ = p_.paretoSelected;
    openTitle_ = p_.report.ReportTitle;
    openShowTitle_ = flagOf(p_.report.ShowReportTitle != 0);

    setUpOptionDialog(p_.look, this);
    const int display = p_.paretoDisplay;
    // A stored value outside 0 to 2 falls back to the first button. With 5 stored, button 0 is
    // checked and OK writes 0, while Cancel puts the 5 back from openParetoDisplay_.
    opt_ParetoDisplay[display >= 0 && display <= 2 ? display : 0]->setChecked(true);
    openParetoDisplay_ = p_.paretoDisplay;
    ui().setHourglass(false);
}

// May run several times while the dialog is open, once for each preview or print and again for OK.
// With Include unchecked, the stored title stays as it was and an edit in the text box is not
// taken over.
void EnvironmentReportOptions::ApplyEnvironmentReportOptions() {
    if (chk_IncludeTitle->isChecked()) {
        p_.report.ReportTitle = txt_ReportTitle->text();
        p_.report.ShowReportTitle = -1;
    } else {
        p_.report.ShowReportTitle = 0;
    }
    auto& row = p_.itemSelection;
    const bool notes = chk_RptElement[0]->isChecked();
    // Each choice is kept twice, as the section's own flag and in its item row (3 for notes, 5 for
    // Pareto); both must change together.
    row[3] = p_.notesSelected = flagOf(notes);
    const bool pareto = chk_RptElement[1]->isEnabled() && chk_RptElement[1]->isChecked();
    row[5] = p_.paretoSelected = flagOf(pareto);
    // Once true, chosen_ stays true for this dialog. Previewing with Notes checked, then
    // unchecking it and pressing OK, clears row[3] but still marks the section selected.
    chosen_ = chosen_ || notes || pareto;
    if (chosen_) {
        p_.sectionSelected = true;
        row[1] = -1;
    }
    p_.paretoDisplay = 0;
    for (int i = 0; i < 3; ++i) {
        if (opt_ParetoDisplay[i]->isChecked())
            p_.paretoDisplay = i;
    }
}

void EnvironmentReportOptions::mnu_OK_Click() {
    ApplyEnvironmentReportOptions();
    // Item 1 is also set when there is a total variance to report, even with both boxes unchecked.
    if (p_.environment.EnvTotalVariance > 0.0)
        p_.itemSelection[1] = -1;
    accept();
}

// Undoes whatever an earlier preview or print applied. The item row has no copy of its own:
// entries 1, 3 and 5 are rebuilt from the saved section, notes and Pareto values, so a section
// that was unselected at opening gives row[1] = 0.
void EnvironmentReportOptions::mnu_Cancel_Click() {
    p_.notesSelected = openNotes_;
    p_.paretoSelected = openPareto_;
    p_.sectionSelected = openSection_;
    auto& row = p_.itemSelection;
    row[1] = flagOf(openSection_);
    row[3] = openNotes_;
    row[5] = openPareto_;
    p_.report.ReportTitle = openTitle_;
    p_.report.ShowReportTitle = openShowTitle_;
    p_.paretoDisplay = openParetoDisplay_;
    reject();
}

void EnvironmentReportOptions::mnu_Print_Click() {
    if (p_.callerScreen == Screen::AncillaryErrorWorksheet)
        PrintEnvironmentalFactorsReport(false);
}

void EnvironmentReportOptions::mnu_Preview_Click() {
    if (p_.callerScreen == Screen::AncillaryErrorWorksheet)
        PrintEnvironmentalFactorsReport(true);
}

// The preview tests the data before applying the options, so with nothing to print it leaves the
// state untouched. Printing makes the same test, but from a callback of PrintReportCopies.
void EnvironmentReportOptions::PrintEnvironmentalFactorsReport(bool preview) {
    // Only the environment parameters 1 to 10 can hold data.
    const auto nothing = [this] {
        // Returns true after telling the user, so a caller only has to stop.
        if (!environment::nothingToPrint(p_.environment))
            return false;
        MsgBox(QStringLiteral("Insufficient environmental error sources data."), MsgButtons::OK,
               MsgIcon::Information, QStringLiteral("Nothing to Print"));
        return true;
    };
    if (preview) {
        if (nothing())
            return;
        // The options and the report kind must be in the state before the document is built, since
        // the builder works on that state.
        ApplyEnvironmentReportOptions();
        p_.reportKind = ReportKinds::Environment;
        ReportDocument doc;
        p_.buildReport(doc);
        p_.preview(doc, this, kCaption);
        ui().processEvents();
        return;
    }
    // The printer dialog comes first; the data are tested once it was accepted.
    bool empty = false;
    // The two callbacks share empty by reference: the second sets it and the first reads it. With
    // no data the builder returns false without building anything, and the options stay unapplied.
    PrintReportCopies(
        this, kCaption, [&](ReportDocument& doc) { return !empty && p_.buildReport(doc); },
        [&] {
            empty = nothing();
            if (!empty)
                ApplyEnvironmentReportOptions();
        });
}
