// The resolution worksheet's procedure pane, its printout and the Notes and
// Help menus.
#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QTextBrowser>

#include "platform/ui/PrintPreview.h"
#include "ui/FullFormDisplay.h"
#include "ui/HelpTopics.h"
#include "ui/ProcedureText.h"
#include "worksheets/resolution/ResolutionErrorWorksheet.h"

using namespace resolution;

namespace {
const QString kSettingKey = QStringLiteral("Resolution");
}

void ResolutionErrorWorksheet::setUpProcedure() {
    // The width the window has now counts as the width with the pane open. showPane returns to it,
    // so it must be read before the first showPane call can narrow the window.
    fullWidth_ = width();
    // The captions are kept as built because cmd_ProcedureType_Click writes capitals over the
    // buttons and needs the originals to undo that.
    for (std::size_t i = 0; i < 3; ++i)
        topicCaptions_[i] = cmd_ProcedureType[i]->text();
    showPane(FullFormDisplayShown(kSettingKey));
    cmd_ProcedureType_Click(0);
}

void ResolutionErrorWorksheet::showPane(bool shown) {
    mnu_ShowProcedure->setText(shown ? QStringLiteral("Hide &Procedure")
                                     : QStringLiteral("View &Procedure"));
    pnl_Procedure->setVisible(shown);
    mnu_Print->setEnabled(shown);
    mnu_Preview->setEnabled(shown);
    if (shown) {
        resize(fullWidth_, height());
    } else {
        // Twice the frame's left offset plus the frame.
        const int left = pnl_ResolutionError->geometry().left() > 0
                             ? pnl_ResolutionError->geometry().left()
                             : 9;
        // With a left offset of 12 and a frame 400 wide, the narrow window is 2 * 12 + 400 = 424.
        // An offset that is not above 0 counts as 9.
        resize(2 * left + pnl_ResolutionError->width(), height());
    }
}

void ResolutionErrorWorksheet::cmd_ProcedureType_Click(int index) {
    topic_ = index == 1 ? Topic::Analog : index == 2 ? Topic::Digital : Topic::General;
    ShowResolutionProcedure();
    // One button at a time is bold and in capitals, so each click also resets the other two.
    for (std::size_t i = 0; i < 3; ++i) {
        QPushButton* b = cmd_ProcedureType[i];
        QFont f = b->font();
        f.setBold(int(i) == index);
        b->setFont(f);
        b->setText(int(i) == index ? topicCaptions_[i].toUpper() : topicCaptions_[i]);
    }
}

void ResolutionErrorWorksheet::ShowResolutionProcedure() {
    txt_Procedure->setHtml(ProcedureHtml(TopicMarkup(topic_), nullptr));
}

void ResolutionErrorWorksheet::mnu_ShowProcedure_Click() {
    // The menu caption is the state. This text must match the one showPane sets for a hidden pane,
    // letter for letter, or the pane could no longer be opened from the menu.
    const bool show = mnu_ShowProcedure->text() == QLatin1String("View &Procedure");
    showPane(show);
    SaveFullFormDisplay(kSettingKey, show);
}

void ResolutionErrorWorksheet::PrintResolutionProcedure(bool preview) {
    ReportDocument doc;
    services_.reports.startReportDocument(doc);
    doc.setHeader(windowTitle() + QStringLiteral("||Velmoran"));
    doc.setHdrFontName(txt_Procedure->font().family());
    doc.setHdrFontSize(9);
    doc.StartDoc();
    for (const PrintRun& run : TopicPrintRuns(topic_)) {
        doc.setFontBold(run.bold);
        doc.setFontSize(run.size);
        doc.Text(run.text);
    }
    doc.EndDoc();
    // The document is complete after EndDoc, so the preview and the printout get the same runs.
    if (preview)
        services_.viewing.previewDocument(doc, this, windowTitle());
    else
        printReport(doc, this, windowTitle());
}

void ResolutionErrorWorksheet::mnu_Print_Click() {
    PrintResolutionProcedure(false);
}

void ResolutionErrorWorksheet::mnu_Preview_Click() {
    PrintResolutionProcedure(true);
}

void ResolutionErrorWorksheet::mnu_Notes_Click() {
    services_.tools.editNotes(QStringLiteral("ResolutionError"), this);
}

void ResolutionErrorWorksheet::mnu_Help_Click() {
    ShowHelpTopic(144);
}
