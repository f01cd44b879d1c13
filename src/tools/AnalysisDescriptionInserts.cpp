// The description's Insert menu: a report composed in the report options, the
// Ordane definition of either parameter, a picture or a text file, each put
// into the text at the caret. Reports come as RTF straight from their
// document: no temporary file is written or read, and the clipboard is left
// as the user had it.
#include <QDir>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Rtf.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/RichTextBox.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/ReportOptions.h"
#include "reports/ReportWorkingCopy.h"
#include "reports/ToleranceLimitReport.h"
#include "tools/AnalysisDescription.h"
#include "tools/RichTextEditor.h"

namespace {

// A text file inserted whole is no larger than a description document may be.
constexpr qint64 kMaxInsertBytes = 32 * 1024 * 1024;

}  // namespace

void form_Description::mnu_Insert_Action_Click(int index) {
    switch (index) {
        case 0:
            // Pictures stand where embedded objects and equations stood.
            editor_->run(RichTextCommand::InsertPicture);
            break;
        case 1:
            InsertSelectedReport();
            break;
        case 3:
            InsertOrdaneDefinition(QStringLiteral("SU"));
            break;
        case 4:
            InsertOrdaneDefinition(QStringLiteral("MTE"));
            break;
        case 5:
            chooseTextFile();
            break;
        default:
            break;
    }
}

void form_Description::insertDocument(int p, const RtfDocument& doc) {
    QTextCursor c(txt_Notes->document());
    const int end = int(txt_Notes->document()->characterCount() - 1);
    c.setPosition(std::clamp(p, 0, end));
    txt_Notes->setTextCursor(c);
    txt_Notes->setFocus();
    insertRtfDocument(c, doc);
    txt_Notes->setTextCursor(c);
}

void form_Description::insertRtfAt(int p, const QString& rtf) {
    if (!txt_Notes->fits(rtfToPlainText(rtf)))
        return;
    RtfDocument doc;
    if (!readRtf(rtf, doc))
        doc.appendText(rtf, RtfCharFormat{});
    insertDocument(p, doc);
}

void form_Description::InsertSelectedReport() {
    const int p = txt_Notes->textCursor().selectionStart();
    // Select hands the report to this screen, at p, while the options are open.
    QPointer<form_Description> self(this);
    setReportInsertionReceiver([self, p](const QString& rtf) {
        if (self)
            self->insertRtfAt(p, rtf);
    });
    session_.CurrentScreen = Screen::AnalysisDescription;
    ShowReportOptions(analysis_, session_, settings_, services(), this);
    session_.CurrentScreen = Screen::AnalysisDescription;
    setReportInsertionReceiver([self](const QString& rtf) {
        if (self)
            self->insertRtfAt(self->txt_Notes->textCursor().selectionStart(), rtf);
    });
    ui().setHourglass(false);
}

void form_Description::InsertOrdaneDefinition(const QString& kind) {
    const int p = txt_Notes->textCursor().selectionStart();
    EditorHourglass busy;
    ReportDocument doc;
    bool built = false;
    {
        // The sheet is printed from a copy: the template copies, the working
        // Ordane set and ActiveParameterIndex of the analysis stay as they are.
        ReportWorkingCopy copy(analysis_, session_, settings_, doc);
        LoadToleranceTemplate(copy.analysis(), copy.session(), kind);
        built =
            BuildReportDocument(copy.session(), settings_, doc, [this, &copy](ReportDocument& d) {
                return PrintToleranceLimitSheet(copy.analysis(), copy.session(), settings_, d);
            });
    }
    if (!built)
        return;
    insertRtfAt(p, doc.toRtf());
}

void form_Description::chooseTextFile() {
    FileDialogRequest r;
    r.title = QStringLiteral("Insert Text File");
    r.filter = QStringLiteral(
        "Text Files (*.txt)|*.txt|Rich Text Files (*.rtf)|*.rtf|All Files "
        "(*.*)|*.*");
    r.mustExist = true;
    const std::optional<QString> path = ui().openFileName(r);
    if (!path || path->trimmed().isEmpty())
        return;
    InsertTextFile(path->trimmed());
}

void form_Description::InsertTextFile(const QString& path) {
    const int p = txt_Notes->textCursor().selectionStart();
    RichTextFileContent content;
    QString why;
    if (!readRichTextFile(path, kMaxInsertBytes, content, why)) {
        ui().setHourglass(false);
        MsgBox(QStringLiteral("The file \"%1\" %2\n\nNothing was inserted.")
                   .arg(QDir::toNativeSeparators(path), why),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Insert Text File"));
        return;
    }
    if (content.rich) {
        insertRtfAt(p, content.text);
        return;
    }
    if (!txt_Notes->fits(txt_Notes->toPlainText() + content.text))
        return;
    QTextCursor c(txt_Notes->document());
    c.setPosition(std::clamp(p, 0, int(txt_Notes->document()->characterCount() - 1)));
    c.insertText(content.text);
    txt_Notes->setTextCursor(c);
    txt_Notes->setFocus();
}
