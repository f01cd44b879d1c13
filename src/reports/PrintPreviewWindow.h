#pragma once
// The preview window of every report, Print_SS: the finished pages at 100 %,
// page by page, with Close, Copy, export and the Run menu; and the page
// set-up that every report document starts with (ReportDocumentStart.h).
#include <QDialog>
#include <functional>
#include "model/analysis/StateGroups.h"
#include "reports/ReportDocumentStart.h"

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QPrintPreviewWidget;
class ReportDocument;

// ---- printing a report built anew for each copy ----
// The printer dialog, then one document per copy chosen there, each built
// whole (started and ended) by build and printed as a job of its own;
// prepare, when given, runs once the dialog is accepted. A copy that cannot
// be built or printed ends the printing: the next would fail alike, and the
// printer has said why. False when the dialog was cancelled.
bool PrintReportCopies(QWidget* parent, const QString& title,
                       const std::function<bool(ReportDocument&)>& build,
                       const std::function<void()>& prepare = {});
// One document built whole: started in the orientation, written by write
// (false when the report could not be written), ended.
bool BuildReportDocument(Session& session, Settings& settings, ReportDocument& doc,
                         const std::function<bool(ReportDocument&)>& write, int orientation = 0);
// The same, with write working on copies of the open analysis and session:
// what a report section computes stays out of the open analysis.
bool BuildReportDocument(const Analysis& analysis, Session& session, Settings& settings,
                         ReportDocument& doc,
                         const std::function<bool(Analysis&, Session&, ReportDocument&)>& write,
                         int orientation = 0);
// The preview of an open worksheet's report section: the preview works on a
// copy of the session in which the section is selected and has the
// worksheet's details (the preview window rebuilds from them), so that the
// analyst's report choices stay as they are.
void PreviewWorksheetReport(Analysis& analysis, const Session& session, Settings& settings,
                            const ReportDocument& doc, QWidget* parent, const QString& title,
                            int section);
// ---- end: printing a report built anew for each copy ----

// Lays out a rich text as one document with the page settings of the
// rich-text editors (PageOrientation, PaperSizeCode, PageMargins).
void PrintRichTextDocument(const QString& richText, const Settings& settings, ReportDocument& doc);
// The same for the session's PrintText.
void PrintRichTextDocument(const Session& session, const Settings& settings, ReportDocument& doc);

// Shows the preview window (Print_SS) modally.
void previewReport(Analysis& analysis, Session& session, Settings& settings,
                   const ReportDocument& document, QWidget* parent, const QString& title);

// What the preview reads: the kind of the report shown ("Guide" has no copy
// and no export) and the notes' text, which a rich-text export writes as stored.
struct PreviewWindowParts {
    const QString& reportKind;
    const QString& printText;
};

// How a report built again for an export came out.
enum class ReportRebuilt { Built, Failed, NotRegistered };

// What the preview asks of the program around it.
struct PreviewWindowHost {
    // The report shown, built again into a fresh document started for its
    // export; not ended.
    std::function<ReportRebuilt(ReportDocument& exported)> rebuildForExport;
    // An item of the Run menu.
    std::function<void(int index)> runMenu;
};

class PrintSS : public QDialog {
    Q_OBJECT
public:
    PrintSS(const PreviewWindowParts& parts, PreviewWindowHost host, const ReportDocument& document,
            QWidget* parent = nullptr, const QString& title = QString());
    ~PrintSS() override;
    // The parts of the groups that the preview reads, and its host over them.
    static PreviewWindowParts partsOf(const StateGroups& groups);
    static PreviewWindowHost hostOver(const StateGroups& groups);

    int currentPage() const;  // 1-based
    void showPage(int page);

    // Menu handlers.
    void mnu_Exit_Click();
    void mnu_Copy_Click();
    void mnu_Export_Action_Click(int index);
    void mnu_run_option_Click(int index);

private:
    void pageShown();
    PreviewWindowParts p_;
    PreviewWindowHost host_;
    const ReportDocument& document_;
    QString title_;
    QPrinter* printer_ = nullptr;
    QPrintPreviewWidget* view_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    int shownPage_ = 1;
};
