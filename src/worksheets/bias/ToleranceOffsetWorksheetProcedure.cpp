// The procedure panel of the bias worksheet: the four procedure buttons, the
// text with its links into the window, and its printout.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QUrl>

#include "model/analysis/BiasGrowth.h"
#include "model/analysis/MainTable.h"
#include "model/analysis/ParameterRecords.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "ui/ProcedureText.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

namespace {

// Keeps the procedure panel in step with the specification option and lets its text operate the
// window. A button selects the general procedure or one of the three options, and the text is then
// built from the resulting choice. A clicked link goes the other way and focuses or changes the
// control it names. The printout is built from the same choice as the text on screen. Button 0 is
// the general procedure, and button n above 0 stands for option n - 1.
const char* const kProcedureCaptions[] = {"General  Procedure", "Toleranced  Parameter",
                                          "Reference  Standard", "Containment  Limits"};

}  // namespace

// Read from the working record at each call, so the result is right once the option's handler has
// set the two bias data flags. Reference standard gives mode true and option false; containment
// limits give both true.
ProcedureChoice ToleranceOffsetWorksheet::procedureChoice() const {
    ProcedureChoice c;
    c.general = generalProcedureShown_;
    c.biasDataMode = p_.copies.templateParameter.BiasDataMode;
    c.biasDataOption = p_.copies.templateParameter.BiasDataOption;
    return c;
}

void ToleranceOffsetWorksheet::ShowProcedureText() {
    procedureMarkup_ = ProcedureMarkup(procedureChoice());
    // The list is emptied before the markup is turned into HTML, so links of the previous text do
    // not stay behind.
    procedureLinks_.clear();
    ht_Procedure->setHtml(ProcedureHtml(procedureMarkup_, &procedureLinks_));
    ui().processEvents();
}

void ToleranceOffsetWorksheet::setProcedureButtonLook(int index, bool selected) {
    QPushButton* b = cmd_ProcedureType[index];
    const QString caption = QString::fromLatin1(kProcedureCaptions[index]);
    // Two blanks between the words keep the caption on two lines.
    QString shown = caption;
    // "General  Procedure" becomes two lines, and a selected button shows them in capitals as
    // well.
    shown.replace(QStringLiteral("  "), QStringLiteral("\n"));
    b->setText(selected ? shown.toUpper() : shown);
    // The widget hands out a copy of its font, so the changed copy has to be set again.
    QFont f = b->font();
    f.setBold(selected);
    b->setFont(f);
    b->setStyleSheet(
        selected ? QStringLiteral("QPushButton { background-color: rgb(110,150,190); color: white;"
                                  " border: 2px solid rgb(60,80,140); border-top-color: "
                                  "rgb(230,240,255); border-left-color: rgb(230,240,255); }")
                 : QStringLiteral("QPushButton { background-color: rgb(140,140,140); color: white;"
                                  " border: 2px solid black; border-top-color: white;"
                                  " border-left-color: white; }"));
    b->setProperty("selectedLook", selected);
}

// Ends with one button in the selected look and the text rebuilt, even when the option was already
// in force. That is how the panel returns from the general procedure to the current option's text.
// An index outside 0 to 3 is ignored.
void ToleranceOffsetWorksheet::cmd_ProcedureType_Click(int index) {
    if (index < 0 || index > 3)
        return;
    generalProcedureShown_ = false;
    for (int i = 0; i < 4; ++i)
        setProcedureButtonLook(i, false);
    if (index == 0) {
        // The general procedure leaves the specification option as it is.
        generalProcedureShown_ = true;
    } else if (!opt_SpecOption[index - 1]->isChecked()) {
        // Checking a radio button from code emits no click, so the handler is called directly.
        // Button 3 checks option 2, containment limits.
        opt_SpecOption[index - 1]->setChecked(true);
        opt_SpecOption_Click(index - 1);
    }
    setProcedureButtonLook(index, true);
    ShowProcedureText();
}

// Each link text is matched exactly, and one that matches nothing does nothing. Links that belong
// to the other kind of data are passed over, so sidedness and combination need a toleranced
// parameter, while the estimate and the categories need bias data.
void ToleranceOffsetWorksheet::ht_Procedure_LinkClicked(const QString& text) {
    const ParameterRecord& t = p_.copies.templateParameter;
    // An option already checked is left alone, so its handler does not run again. Otherwise it is
    // checked first, as a click by the user would have done before the handler.
    auto select = [this](QRadioButton* o, const std::function<void()>& handler) {
        if (o->isChecked())
            return;
        o->setChecked(true);
        handler();
    };
    const bool tolerance = !t.BiasDataMode;
    // The same guard for sidedness, whose options belong to the limits panel.
    auto selectSidedness = [this](int index) {
        if (limits_->sidednessChecked(index))
            return;
        limits_->checkSidedness(index);
        sidednessClicked(index);
    };
    if (text == QLatin1String("Measurement Area")) {
        summary_->focusControl(0);
    } else if (text == QLatin1String("Nominal Units")) {
        summary_->focusControl(1);
    } else if (text == QLatin1String("Tolerance Units")) {
        summary_->focusControl(2);
    } else if (text == QLatin1String("Toleranced Parameter")) {
        select(opt_SpecOption[0], [this] { opt_SpecOption_Click(0); });
    } else if (text == QLatin1String("Reference Standard")) {
        select(opt_SpecOption[1], [this] { opt_SpecOption_Click(1); });
    } else if (text == QLatin1String("Containment Limits")) {
        // This link chooses the option, while the one ending in "box" just moves the focus to the
        // entry.
        select(opt_SpecOption[2], [this] { opt_SpecOption_Click(2); });
    } else if (text == QLatin1String("Containment Limits box")) {
        standard_->focusExpandedUncertainty();
    } else if (text == QLatin1String("Nominal")) {
        display_->select(0);
    } else if (text == QLatin1String("Tolerance")) {
        display_->select(1);
    } else if (text == QLatin1String("Two-Sided")) {
        if (tolerance)
            selectSidedness(0);
    } else if (text == QLatin1String("Single-Sided Upper")) {
        if (tolerance)
            selectSidedness(1);
    } else if (text == QLatin1String("Single-Sided Lower")) {
        if (tolerance)
            selectSidedness(2);
    } else if (text == QLatin1String("Symmetric")) {
        if (tolerance && t.TwoSided) {
            // The link works as a toggle: the box takes the opposite of what the record holds, and
            // the click handler then carries it through. A single-sided parameter has no symmetry
            // to toggle.
            limits_->setSymmetryChecked(!t.SymmetricSpecs);
            editing_.committing = false;
            limits_->symmetryClicked();
        }
    } else if (text == QLatin1String("Linear") || text == QLatin1String("RSS") ||
               text == QLatin1String("Other")) {
        // The combination index follows the link: Linear 0, RSS 1, Other 2.
        const int i = text == QLatin1String("Linear") ? 0 : text == QLatin1String("RSS") ? 1 : 2;
        if (tolerance)
            limits_->selectCombination(i);
    } else if (text == QLatin1String("Estimate")) {
        if (!tolerance)
            standard_->CmdSampleSize_Click();
    } else if (text == QLatin1String("Type A") || text == QLatin1String("Type B") ||
               text == QLatin1String("Type A,B")) {
        // Type A is category 0, Type B is 1 and Type A,B is 2.
        const int i = text == QLatin1String("Type A") ? 0 : text == QLatin1String("Type B") ? 1 : 2;
        if (!tolerance)
            standard_->selectCategory(i);
    }
}

// Builds a new document at each call, with the header set up before the document starts and the
// text written before it ends.
ReportDocument ToleranceOffsetWorksheet::procedureDocument() const {
    ReportDocument doc;
    services_.reports.startReportDocument(doc);
    doc.setHeader(QStringLiteral("Parameter Bias Uncertainty Worksheet||"));
    doc.setHdrFontName(ht_Procedure->font().family());
    doc.setHdrFontSize(9);
    doc.setHdrFontBold(true);
    doc.StartDoc();
    for (const PrintRun& run : ProcedurePrintRuns(procedureChoice())) {
        // Weight and size are set for every run, so a bold heading does not carry over into the
        // text after it.
        doc.setFontBold(run.bold);
        doc.setFontSize(run.size);
        doc.Text(run.text);
    }
    doc.EndDoc();
    return doc;
}

// Preview and printer get a document built the same way, so the preview shows what would be
// printed.
void ToleranceOffsetWorksheet::PrintProcedure(bool preview) {
    const ReportDocument doc = procedureDocument();
    if (preview)
        services_.viewing.previewDocument(doc, this,
                                          QStringLiteral("Parameter Bias Uncertainty Worksheet"));
    else
        printReport(doc, this, QStringLiteral("Parameter Bias Uncertainty Worksheet"));
}

void ToleranceOffsetWorksheet::mnu_Print_Procedure_Click() {
    PrintProcedure(false);
}

void ToleranceOffsetWorksheet::mnu_Preview_Click() {
    PrintProcedure(true);
}
