/*
 * Builds report documents, prints them, and shows a finished one page by page in a modal preview
 * window. previewReport bundles analysis, session and settings into groups, and PrintSS reaches
 * the program through the parts and the host made from them. The window paints, copies and prints
 * the document it was given by reference, while an export has the host build the report again into
 * a separate document. Document and session must therefore outlive the window, which holds in
 * previewReport because exec() blocks until it closes. Navigation goes through showPage(), which
 * keeps the chosen page in shownPage_.
 */
#include "reports/PrintPreviewWindow.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

#include "document/FilePaths.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/ReportProgress.h"
#include "reports/ReportFrame.h"
#include "reports/ReportRebuild.h"
#include "reports/ReportWorkingCopy.h"
#include "ui/RunCommands.h"
#include "ui/WorksheetMenus.h"

namespace {

const QString kCaption = QStringLiteral("Print Preview");

}  // namespace

// ---- printing a report built anew for each copy ----
bool PrintReportCopies(QWidget* parent, const QString& title,
                       const std::function<bool(ReportDocument&)>& build,
                       const std::function<void()>& prepare) {
    // A null printer means that the dialog gave none; prepare and build have not run at that
    // point.
    std::unique_ptr<ReportPrinter> printer = chooseReportPrinter(parent, title);
    if (!printer)
        return false;
    if (prepare)
        prepare();
    const ReportProgress progress(title);
    for (int copy = 0; copy < printer->copies(); ++copy) {
        // The document is declared inside the loop so that each copy starts empty and is built
        // from scratch.
        ReportDocument doc;
        // Cancellation is tested after the build and again after the print job, since the user may
        // cancel during either of these long steps.
        if (!build(doc) || progress.cancelled() || !printer->printCopy(doc) ||
            progress.cancelled())
            break;
        ui().processEvents();
    }
    // A copy that could not be built or printed ends the loop but still gives true here; false is
    // kept for a cancelled dialog or a cancelled progress window.
    return !progress.cancelled();
}

// EndDoc() runs even when write returned false, so the document is closed on either outcome and
// the result alone tells whether it may be used.
bool BuildReportDocument(Session& session, Settings& settings, ReportDocument& doc,
                         const std::function<bool(ReportDocument&)>& write, int orientation) {
    const ReportProgress progress(kCaption);
    StartReportDocument(session, settings, doc, orientation);
    const bool written = write(doc);
    // Waiting events are handled here and again after EndDoc(), ahead of the cancelled() test, so
    // that a click still in the queue can count.
    ui().processEvents();
    doc.EndDoc();
    ui().processEvents();
    // A cancelled report is neither printed nor shown.
    return written && !progress.cancelled();
}

// Delegates to the overload above with a callback that swaps in the working copies; starting the
// document still acts on the caller's own session.
bool BuildReportDocument(const Analysis& analysis, Session& session, Settings& settings,
                         ReportDocument& doc,
                         const std::function<bool(Analysis&, Session&, ReportDocument&)>& write,
                         int orientation) {
    return BuildReportDocument(
        session, settings, doc,
        [&](ReportDocument& d) {
            // The copy is made inside the callback, so after StartReportDocument has set up the
            // session, and it lives just until write returns.
            ReportWorkingCopy copy(analysis, session, settings, d);
            return write(copy.analysis(), copy.session(), d);
        },
        orientation);
}

void PreviewWorksheetReport(Analysis& analysis, const Session& session, Settings& settings,
                            const ReportDocument& doc, QWidget* parent, const QString& title,
                            int section) {
    const auto k = std::size_t(section);
    // The copied session has to live as long as the preview, which keeps references into it;
    // previewReport returns after the window is closed, so a local owner is enough. The analysis
    // is passed on uncopied.
    auto shown = std::make_unique<Session>(session);
    shown->ReportSectionSelected[k] = true;
    shown->WorksheetOpenForReport[k] = -1;
    previewReport(analysis, *shown, settings, doc, parent, title);
}
// ---- end: printing a report built anew for each copy ----

RichTextPageSettings richTextPageOf(const Settings& settings) {
    return {.orientation = settings.PageOrientation,
            .paperSizeCode = settings.PaperSizeCode,
            .margins = settings.PageMargins};
}

void PrintRichTextDocument(const RichTextPageSettings& page, const QString& text,
                           ReportDocument& doc) {
    // The page settings go in before StartDoc(), so that the text is laid out on the right paper.
    // The margins array runs left, right, top, bottom from index 0, which is why the indices below
    // are out of sequence.
    doc.setOrientation(page.orientation);
    doc.setPaperSize(page.paperSizeCode);
    doc.setMarginBottom(page.margins[3]);
    doc.setMarginLeft(page.margins[0]);
    doc.setMarginRight(page.margins[1]);
    doc.setMarginTop(page.margins[2]);
    doc.StartDoc();
    doc.RichText(text);
    doc.EndDoc();
}

void PrintRichTextDocument(const Session& session, const Settings& settings, ReportDocument& doc) {
    PrintRichTextDocument(richTextPageOf(settings), session.PrintText, doc);
}

// ---------------------------------------------------------------- window

PreviewWindowParts PrintSS::partsOf(const StateGroups& groups) {
    // The parts are references into the session, not copies: the window sees later changes to
    // ReportKind and PrintText, and the session must outlive it.
    return {.reportKind = groups.session.ReportKind, .printText = groups.session.PrintText};
}

PreviewWindowHost PrintSS::hostOver(const StateGroups& groups) {
    // groups is captured by value, but its members refer to the caller's objects, so the callbacks
    // work on the live session and remain valid as long as those objects do.
    return {[groups](ReportDocument& exported) {
                Session& session = groups.session;
                StartReportDocument(session, groups.settings, exported,
                                    ExportOrientation(session.ReportKind));
                // Cleared first so that a flag left by earlier work is not taken for this
                // rebuild's answer. It is read before built, because a raised flag means an
                // unregistered report type, and is cleared again so that it does not leak into
                // later work.
                session.ErrorFlag = false;
                const bool built =
                    RebuildReport(groups.analysis, session, groups.settings, exported);
                if (session.ErrorFlag) {
                    session.ErrorFlag = false;
                    return ReportRebuilt::NotRegistered;
                }
                return built ? ReportRebuilt::Built : ReportRebuilt::Failed;
            },
            [groups](int index) { runMenuCommand(groups, index); }};
}

// Stores document by reference and copies the title. The build order matters: printer before the
// view that uses it, page label before the signal that updates it, and the first updatePreview()
// after both connections.
PrintSS::PrintSS(const PreviewWindowParts& parts, PreviewWindowHost host,
                 const ReportDocument& document, QWidget* parent, const QString& title)
    : QDialog(parent), p_(parts), host_(std::move(host)), document_(document), title_(title) {
    setObjectName(QStringLiteral("Print_SS"));
    setWindowTitle(kCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // Where no window manager maximizes it, it still takes the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size());
    setWindowState(windowState() | Qt::WindowMaximized);

    auto* bar = new QMenuBar(this);
    QAction* close = bar->addAction(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("mnu_Exit"));
    connect(close, &QAction::triggered, this, &PrintSS::mnu_Exit_Click);
    QAction* copy = bar->addAction(QStringLiteral("Cop&y"));
    copy->setObjectName(QStringLiteral("mnu_Copy"));
    connect(copy, &QAction::triggered, this, &PrintSS::mnu_Copy_Click);
    QMenu* exportMenu = bar->addMenu(QStringLiteral("&Export to File"));
    exportMenu->setObjectName(QStringLiteral("mnu_Export"));
    const QStringList exports{QStringLiteral("&Rich Text File"), QStringLiteral("&HTML File")};
    // The position in this list is the index given to mnu_Export_Action_Click, where 0 means rich
    // text and anything else HTML; reordering the captions would swap the formats.
    for (int i = 0; i < exports.size(); ++i) {
        QAction* a = exportMenu->addAction(exports[i]);
        a->setObjectName(QStringLiteral("mnu_Export_Action_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnu_Export_Action_Click(i); });
    }
    addRunMenu(bar,
               {.menu = QStringLiteral("mnu_Run"),
                .item = QStringLiteral("mnu_Run_Option_%1"),
                .separator = 3},
               this, [this](int i) { mnu_run_option_Click(i); });
    // The entries are hidden rather than left out, so the actions still exist under their object
    // names. A menu is hidden through its menuAction(), since that is its entry in the bar.
    if (p_.reportKind == QLatin1String("Guide")) {
        copy->setVisible(false);
        exportMenu->menuAction()->setVisible(false);
    }

    // QPrinter is not a QObject and gets no parent, so the destructor has to delete it. Full page
    // puts the painter's origin at the paper's corner instead of at the printable area.
    printer_ = new QPrinter(QPrinter::HighResolution);
    printer_->setFullPage(true);
    printer_->setPageLayout(document_.pageLayout());
    printer_->setDocName(title_);
    view_ = new QPrintPreviewWidget(printer_, this);
    view_->setObjectName(QStringLiteral("vs_Print"));
    view_->setViewMode(QPrintPreviewWidget::SinglePageView);
    // A custom zoom keeps the factor fixed when the window is resized, where the fitting modes
    // would rescale the page.
    view_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    view_->setZoomFactor(1.0);
    // The view emits this each time it regenerates its preview, and all pages are painted again
    // from the document.
    connect(view_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* p) { document_.paintPages(p); });

    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("PreviewTools"));
    QAction* print = tools->addAction(QStringLiteral("&Print..."));
    print->setObjectName(QStringLiteral("PrintButton"));
    connect(print, &QAction::triggered, this, [this] { printReport(document_, this, title_); });
    tools->addSeparator();
    // Makes one navigation action. page is a function from the current page to the wanted one,
    // evaluated at the click, so it starts from where the user has scrolled; it may step outside
    // the document because showPage() clamps.
    const auto step = [this](const QString& text, const char* name, auto page) {
        QAction* a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, page] { showPage(page(currentPage())); });
        return a;
    };
    // Counted once, as the document is finished and held const; an empty one counts as one page.
    const int last = std::max(1, document_.pageCount());
    tools->addAction(step(QStringLiteral("First Page"), "FirstPage", [](int) { return 1; }));
    tools->addAction(
        step(QStringLiteral("Previous Page"), "PreviousPage", [](int p) { return p - 1; }));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("PageLabel"));
    pageLabel_->setContentsMargins(8, 0, 8, 0);
    tools->addWidget(pageLabel_);
    tools->addAction(step(QStringLiteral("Next Page"), "NextPage", [](int p) { return p + 1; }));
    tools->addAction(step(QStringLiteral("Last Page"), "LastPage", [last](int) { return last; }));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    layout->addWidget(tools);
    layout->addWidget(view_, 1);
    // Connected before updatePreview(), so that the first generated preview is already positioned
    // and labelled.
    connect(view_, &QPrintPreviewWidget::previewChanged, this, &PrintSS::pageShown);
    view_->updatePreview();
    showPage(1);
}

PrintSS::~PrintSS() {
    // The view uses the printer, so it has to go first; left to the parent's child cleanup it
    // would be destroyed after the printer. Nulling view_ lets pageShown() and currentPage()
    // recognise that it is gone.
    delete view_;
    view_ = nullptr;
    delete printer_;
}

int PrintSS::currentPage() const {
    // The page the user scrolled to, or the one last chosen.
    return view_ && view_->pageCount() > 0 ? std::max(1, view_->currentPage()) : shownPage_;
}

// In a five-page document, Next on page 5 asks for 6 and gets 5, and Previous on page 1 asks for 0
// and gets 1. The inner max keeps the upper bound at 1 for an empty document, as clamp needs
// bounds in order.
void PrintSS::showPage(int page) {
    shownPage_ = std::clamp(page, 1, std::max(1, document_.pageCount()));
    view_->setCurrentPage(shownPage_);
    // Called directly so that label and scroll position follow even if the view sends no
    // previewChanged.
    pageShown();
}

// Every page is shown from its top-left corner.
void PrintSS::pageShown() {
    if (!view_)
        return;
    // The preview widget offers no scrolling of its own, so its inner graphics view is looked up
    // among its children. Without it just the label is updated.
    auto* graphics = view_->findChild<QGraphicsView*>();
    if (graphics && graphics->scene()) {
        QList<QGraphicsItem*> pages;
        for (QGraphicsItem* item : graphics->scene()->items())
            if (!item->parentItem())
                pages << item;
        // The scene lists its items in stacking order, so they are sorted by height in the scene
        // to make the list index match the page number.
        std::sort(pages.begin(), pages.end(), [](QGraphicsItem* a, QGraphicsItem* b) {
            return a->sceneBoundingRect().top() < b->sceneBoundingRect().top();
        });
        const int index = shownPage_ - 1;
        if (index >= 0 && index < pages.size()) {
            const QRectF page = pages[index]->sceneBoundingRect();
            // The visible area in scene units, which takes the zoom into account.
            const QSizeF seen =
                graphics->mapToScene(graphics->viewport()->rect()).boundingRect().size();
            const double gap = page.width() * 0.02;
            // centerOn() wants the point for the middle of the viewport, so half the visible size
            // is added to the wanted corner. With a page 600 wide at 0 and 800 visible, the gap is
            // 12 and the centre 388, so the view starts at -12, as far as the scroll range allows.
            graphics->centerOn(page.left() - gap + seen.width() / 2,
                               page.top() - gap + seen.height() / 2);
        }
    }
    pageLabel_->setText(
        QStringLiteral("Page %1 of %2").arg(shownPage_).arg(std::max(1, document_.pageCount())));
}

void PrintSS::mnu_Exit_Click() {
    accept();
}

void PrintSS::mnu_Copy_Click() {
    // The page shown, as a picture; only this command writes the clipboard.
    QGuiApplication::clipboard()->setImage(document_.pageImage(currentPage() - 1, 150));
}

// Asks for a path, then either writes stored notes directly or has the host rebuild the report,
// ends that document and saves it. Cancelling the dialog leaves without a message.
void PrintSS::mnu_Export_Action_Click(int index) {
    const bool rtf = index == 0;
    FileDialogRequest request;
    request.title = QStringLiteral("Save File");
    request.filter = rtf ? QStringLiteral("Rich Text Files (*.rtf)|*.rtf")
                         : QStringLiteral("HTML Files (*.htm)|*.htm");
    request.folder = QDir::currentPath();
    request.promptOverwrite = true;
    const std::optional<QString> chosen = ui().saveFileName(request);
    if (!chosen)
        return;
    QString path = chosen->trimmed(), fileName, folder;
    QString extension = rtf ? QStringLiteral("rtf") : QStringLiteral("htm");
    // The path may be changed here, so the messages and the saving below use the normalized one;
    // an empty result ends the export quietly.
    NormalizeFilePath(path, fileName, folder, extension);
    if (path.isEmpty())
        return;
    // Switches the hourglass off before the message box opens. It also serves the notes branch,
    // where the hourglass has not been switched on yet.
    const auto failed = [&path](const FileFailure& failure) {
        ui().setHourglass(false);
        MsgBox(QStringLiteral("The report could not be written to \"%1\".\n\n%2")
                   .arg(QDir::toNativeSeparators(path), failure.description),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Export to File"));
    };
    FileFailure failure;
    // Notes go to a rich-text file as they are stored.
    if (p_.reportKind == ReportKinds::Notes && rtf) {
        if (!saveFileAtomically(path, p_.printText.toLatin1(), &failure))
            failed(failure);
        return;
    }
    // From here on each way out has to switch the hourglass off again, directly or through
    // failed().
    ui().setHourglass(true);
    // The export is a document of its own: the preview stays as it is.
    ReportDocument exported;
    const ReportRebuilt rebuilt = host_.rebuildForExport(exported);
    if (rebuilt == ReportRebuilt::NotRegistered) {
        ui().setHourglass(false);
        MsgBox(QStringLiteral("The Report Type is not registered."), MsgButtons::OK,
               MsgIcon::Information, QStringLiteral("No Report Available"));
        return;
    }
    // A failed rebuild shows no message here and leaves no file, since saving comes later.
    if (rebuilt == ReportRebuilt::Failed) {
        ui().setHourglass(false);
        return;
    }
    // The host hands the document back still open, so it must be ended before it can be saved.
    exported.EndDoc();
    if (!exported.saveExport(path, rtf ? 4 : 1, &failure)) {
        failed(failure);
        return;
    }
    ui().setHourglass(false);
}

void PrintSS::mnu_run_option_Click(int index) {
    host_.runMenu(index);
}

void previewReport(Analysis& analysis, Session& session, Settings& settings,
                   const ReportDocument& document, QWidget* parent, const QString& title) {
    // An installed handler receives the document in place of the window, and nothing is shown or
    // waited for here.
    if (previewHandlerInUse()) {
        previewHandlerInUse()(document);
        return;
    }
    const StateGroups groups{analysis, session, settings};
    PrintSS window(PrintSS::partsOf(groups), PrintSS::hostOver(groups), document, parent, title);
    window.exec();
}
