// The environment error source worksheet's procedure panel: its four topic
// buttons, the guidance text with its links, and the printed topic.
#include <QFont>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/ui/PrintPreview.h"
#include "reports/PrintPreviewWindow.h"
#include "ui/HelpTopics.h"
#include "ui/ProcedureText.h"
#include "worksheets/environment/AncillaryOffsetCalc.h"
#include "worksheets/environment/EnvironmentProcedure.h"
#include "worksheets/environment/ReportOutput.h"

namespace {

const QString kPrintHeader = QStringLiteral("Environment Error Source Worksheet||");
// The position in this table is the button index used everywhere in the panel: by the click
// handler, the highlight and the cmd_Procedure array. The loops below run over a fixed 0 to 3, so
// the table needs exactly four entries in this order.
const char* const kButtonCaptions[] = {"General", "Environment  Parameter  Data",
                                       "Correction  Uncertainty", "Variation  Uncertainty"};
constexpr int kMeasurementAreaHelp = 502;
constexpr int kTypeBEstimateHelp = 294;

}  // namespace

void AncillaryOffsetCalc::buildProcedureButtons(QWidget* panel, QVBoxLayout* layout) {
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(kButtonCaptions[i]), panel);
        b->setObjectName(QStringLiteral("cmd_Procedure(%1)").arg(i));
        // An auto-default button in a dialog can be pressed by the Enter key; turning this off
        // keeps Enter from switching the topic.
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(b->font().pointSizeF());
        b->setFont(f);
        b->setStyleSheet(QStringLiteral(
            "QPushButton { color: rgb(255,255,255); background-color: rgb(0,96,128); "
            "border: 1px solid rgb(0,64,96); padding: 3px; }"));
        connect(b, &QPushButton::clicked, this, [this, i] { cmd_Procedure_Click(i); });
        layout->addWidget(b);
        cmd_Procedure[std::size_t(i)] = b;
    }
}

// Stores the normalised topic, which PrintProcedure later reads to print what is on the screen.
// The link list is emptied first and refilled by the conversion to HTML. VariationMode is read at
// this moment, so the text changes with the mode only when this is called again.
void AncillaryOffsetCalc::ShowProcedureText(int topic) {
    ProcedureTopic = environment::procedureTopic(topic);
    procedureLinks_.clear();
    txt_Procedure->setHtml(ProcedureHtml(
        environment::procedureMarkup(ProcedureTopic, VariationMode != 0), &procedureLinks_));
}

void AncillaryOffsetCalc::HighlightProcedureButton(int index) {
    highlightedButton_ = index;
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = cmd_Procedure[std::size_t(i)];
        // The caption comes from the table, not from the button, since upper-casing the button's
        // own text could not be undone. An index outside 0 to 3 leaves every button normal.
        const QString caption = QString::fromLatin1(kButtonCaptions[i]);
        QFont f = b->font();
        f.setBold(i == index);
        b->setFont(f);
        b->setText(i == index ? caption.toUpper() : caption);
    }
}

// Button order differs from topic numbering: button 0 shows topic -1, button 1 topic 2, button 2
// topic 0 and button 3 topic 1. The last two also pass 3 or 4 to the options menu handler.
void AncillaryOffsetCalc::cmd_Procedure_Click(int index) {
    switch (index) {
        case 0:
            ShowProcedureText(-1);
            break;
        case 1:
            ShowProcedureText(2);
            break;
        case 2:
        case 3:
            // The mode and its topic.
            mnu_Options_Action_Click(index + 1);
            ShowProcedureText(index - 2);
            break;
        default:
            return;
    }
    HighlightProcedureButton(index);
}

void AncillaryOffsetCalc::txt_Procedure_LinkClick(const QString& link) {
    // These strings must match the link texts in the topics exactly, case included; other links do
    // nothing.
    if (link == QLatin1String("Deg Freedom") || link == QLatin1String("Sample Size"))
        mnu_External_Click(0);
    else if (link == QLatin1String("measurement area"))
        ShowHelpTopic(kMeasurementAreaHelp, link);
    else if (link == QLatin1String("Type B Estimate"))
        ShowHelpTopic(kTypeBEstimateHelp, link);
}

void AncillaryOffsetCalc::PrintProcedure(bool preview) {
    const int topic = ProcedureTopic;
    const bool variation = VariationMode != 0;
    const QString family = txt_Procedure->font().family();
    const auto write = [topic, variation, family](ReportDocument& doc) {
        // The topic's own heading is left out of the printed pieces, so the page header carries
        // its title.
        doc.setHeader(kPrintHeader + environment::procedureTitle(topic));
        doc.setHdrFontName(family);
        doc.setHdrFontSize(9);
        doc.setHdrFontBold(true);
        doc.setPageBorder(8);
        doc.setFontName(family);
        doc.StartDoc();
        for (const auto& piece : environment::procedurePrintPieces(topic, variation)) {
            if (piece.superscript) {
                doc.setFontBold(false);
                doc.SuperscriptText(piece.text, piece.size);
                continue;
            }
            doc.setFontBold(piece.bold);
            doc.setFontSize(piece.size);
            doc.Text(piece.text);
        }
        doc.setFontBold(false);
        doc.setFontSize(10);
        return true;
    };
    PreviewOrPrintReport(services_.viewing, this, windowTitle(), preview,
                         [this, &write](ReportDocument& doc) {
                             // The reference to write is valid only until PrintProcedure returns.
                             return services_.reports.buildPlainReport(doc, write);
                         });
}
