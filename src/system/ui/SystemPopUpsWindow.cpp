#include "system/ui/SystemPopUpsWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "document/AnalysisDefaults.h"
#include "document/AuxiliaryFiles.h"
#include "document/FilePaths.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/ObjectDocument.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/ObjectView.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/ToolbarImages.h"
#include "ui/ContextHelp.h"
#include "ui/HelpTopics.h"
#include "ui/PasteSpecial.h"
#include "ui/WindowHelpers.h"

namespace {

const QString kUntitled = QStringLiteral("(Untitled)");
constexpr int kHelpContext = 671;
const QString kCrLf = QStringLiteral("\r\n");

QString text(const char* s) {
    return QString::fromLatin1(s);
}

QPointer<ObjectPopUp>& slotOf(const ObjectPopUpKind& kind) {
    static QPointer<ObjectPopUp> equation, error, diagram;
    if (&kind == &systemDiagramPopUpKind())
        return diagram;
    if (&kind == &errorEquationPopUpKind())
        return error;
    return equation;
}

// The external applications window goes with the pop-up that opened it.
void closeRunExternal() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("form_RunExternal") && w->isVisible())
            w->close();
    }
}

}  // namespace

const ObjectPopUpKind& systemEquationPopUpKind() {
    static const ObjectPopUpKind k{"SystemEquationPopUp",
                                   "System Equation",
                                   "Equation",
                                   "Module Output Equations for ",
                                   "(UNTITLED)",
                                   "sqn",
                                   "tempSEOLEFile.dgm",
                                   &SystemChain::SystemEquationFile,
                                   &SystemChain::SystemEquationZoom,
                                   &Session::SystemEquationLastFile,
                                   &Session::SystemEquationPopUpOpen,
                                   "Equation",
                                   "The system equation contents have changed.  ",
                                   "Do you want to save changes to ",
                                   "equation",
                                   "The file for the System Equation",
                                   false,
                                   false};
    return k;
}

const ObjectPopUpKind& errorEquationPopUpKind() {
    static const ObjectPopUpKind k{"ErrorEquationPopUp",
                                   "System Error Equation",
                                   "Equation",
                                   "Module Error Models for ",
                                   "(Untitled)",
                                   "erq",
                                   "tempEROLEFile.dgm",
                                   &SystemChain::ErrorEquationFile,
                                   &SystemChain::ErrorEquationZoom,
                                   &Session::ErrorEquationLastFile,
                                   &Session::ErrorEquationPopUpOpen,
                                   "Equation",
                                   "The system error equation contents have changed.  ",
                                   "Do you want to save changes to  ",
                                   "equation",
                                   "The file for the System Error Equation",
                                   true,
                                   true};
    return k;
}

const ObjectPopUpKind& systemDiagramPopUpKind() {
    static const ObjectPopUpKind k{"SystemDiagramPopUp",
                                   "System Diagram",
                                   "Diagram",
                                   "System Diagram for ",
                                   "(Untitled)",
                                   "dgm",
                                   "tempSDOLEFile.dgm",
                                   &SystemChain::SystemDiagramFile,
                                   &SystemChain::SystemDiagramZoom,
                                   &Session::SystemDiagramLastFile,
                                   &Session::SystemDiagramPopUpOpen,
                                   "Diagram",
                                   "The system diagram contents have changed.  ",
                                   "Do you want to save changes to ",
                                   "diagram",
                                   "The file for the System Diagram",
                                   false,
                                   true};
    return k;
}

ObjectPopUp* openObjectPopUp(const ObjectPopUpKind& kind) {
    return slotOf(kind).data();
}

void showObjectPopUp(const ObjectPopUpKind& kind, QWidget* opener, const MainScreenGroups& groups) {
    if (ObjectPopUp* open = openObjectPopUp(kind)) {
        ShowRestoredInFront(open);
        return;
    }
    QWidget* openerWindow = opener ? opener->window() : nullptr;
    const bool modal = openerWindow && openerWindow->isModal();
    auto* w =
        new ObjectPopUp(kind, ObjectPopUp::partsOf(kind, groups), modal ? openerWindow : nullptr);
    slotOf(kind) = w;
    if (modal) {
        w->exec();
    } else {
        w->show();
    }
}

// ---- the window ----

ObjectPopUpParts ObjectPopUp::partsOf(const ObjectPopUpKind& kind, const StateGroups& groups) {
    Session& s = groups.session;
    return {
        groups.analysis.system, s.*kind.workingCopyGlobal, s.*kind.openFlag,          s.ErrorFlag,
        s.AnalysisChanged,      s.AnalysisFileFolder,      groups.settings.HomeFolder};
}

ObjectPopUp::ObjectPopUp(const ObjectPopUpKind& kind, const ObjectPopUpParts& parts,
                         QWidget* parent)
    : QDialog(parent), kind_(kind), p_(parts) {
    setObjectName(text(kind.windowName));
    setWindowTitle(text(kind.designCaption));
    setHelpPage(this, kHelpContext);
    setAttribute(Qt::WA_DeleteOnClose);
    setSizeGripEnabled(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    buildWindow();
    Form_Load();
}

ObjectPopUp::~ObjectPopUp() {
    // A window closed earlier goes later: the flag may be a new window's.
    if (!slotOf(kind_) || slotOf(kind_) == this)
        p_.open = false;
}

void ObjectPopUp::buildWindow() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menuBar"));
    const bool diagram = &kind_ == &systemDiagramPopUpKind();
    const QString noun = text(kind_.noun);
    const auto item = [this](QWidget* menu, const QString& name, const QString& caption,
                             std::function<void()> run) {
        auto* a = new QAction(caption, menu);
        a->setObjectName(name);
        menu->addAction(a);
        connect(a, &QAction::triggered, this, [run] { run(); });
        return a;
    };
    const auto separator = [](QMenu* menu, const QString& name) {
        menu->addSeparator()->setObjectName(name);
    };
    item(bar, QStringLiteral("mnu_Exit(0)"), QStringLiteral("&OK"), [this] { mnu_Exit_Click(0); });
    item(bar, QStringLiteral("mnu_Exit(1)"), QStringLiteral("&Cancel"),
         [this] { mnu_Exit_Click(1); });

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("CtrlFile"));
    item(file, QStringLiteral("mnu_File_New"), QStringLiteral("&New"),
         [this] { mnu_File_New_Click(); });
    item(file, QStringLiteral("CtrlOpen"),
         diagram ? QStringLiteral("&Open ...") : QStringLiteral("&Open"),
         [this] { CtrlOpen_Click(); });
    item(file, QStringLiteral("CtrlSave"), QStringLiteral("&Save"), [this] { CtrlSave_Click(); });
    item(file, QStringLiteral("CtrlSaveAs"), QStringLiteral("Save &As ..."),
         [this] { CtrlSaveAs_Click(); });
    separator(file, diagram ? QStringLiteral("mnu_PrintSep") : QStringLiteral("mnu_FileSep"));
    item(file, QStringLiteral("mnu_Print"), QStringLiteral("&Print ") + noun,
         [this] { mnu_Print_Click(); });

    item(bar, diagram ? QStringLiteral("mnu_Insert") : QStringLiteral("CtrlInsertEq"),
         QStringLiteral("&Insert"), [this] { CtrlInsertEq_Click(); });

    editMenu_ = bar->addMenu(QStringLiteral("&Edit"));
    editMenu_->setObjectName(QStringLiteral("CtrlEdit"));
    const auto keyed = [this](QAction* a, QKeySequence key) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    };
    keyed(item(editMenu_, QStringLiteral("CtrlCut"), QStringLiteral("Cu&t Object"),
               [this] { CtrlCut_Click(); }),
          QKeySequence(Qt::CTRL | Qt::Key_X));
    keyed(item(editMenu_, QStringLiteral("CtrlCopy"), QStringLiteral("&Copy Object"),
               [this] { CtrlCopy_Click(); }),
          QKeySequence(Qt::CTRL | Qt::Key_C));
    pasteItem_ = item(editMenu_, QStringLiteral("CtrlPaste"), QStringLiteral("&Paste Object"),
                      [this] { CtrlPaste_Click(); });
    keyed(pasteItem_, QKeySequence(Qt::CTRL | Qt::Key_V));
    pasteSpecialItem_ =
        item(editMenu_, QStringLiteral("CtrlPasteSpecial"), QStringLiteral("Paste &Special"),
             [this] { CtrlPasteSpecial_Click(); });
    item(editMenu_, QStringLiteral("CtrlDelete"), QStringLiteral("&Delete Object"),
         [this] { CtrlDelete_Click(); });
    separator(editMenu_, diagram ? QStringLiteral("EditSep1") : QStringLiteral("EditSep2"));
    item(editMenu_, diagram ? QStringLiteral("mnu_Edit_Open") : QStringLiteral("mnu_Open"),
         QStringLiteral("&Open Application"), [this] { mnu_Open_Click(); });
    // Paste is offered exactly when the clipboard holds something to paste.
    connect(editMenu_, &QMenu::aboutToShow, this, [this] {
        const bool can = view_->canPaste(QGuiApplication::clipboard()->mimeData());
        pasteItem_->setEnabled(can);
        pasteSpecialItem_->setEnabled(can);
    });
    // Its key works whatever the clipboard held when the menu was last open.
    connect(editMenu_, &QMenu::aboutToHide, this, [this] {
        pasteItem_->setEnabled(true);
        pasteSpecialItem_->setEnabled(true);
    });

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnu_View"));
    item(view, QStringLiteral("mnu_View_Action(0)"), QStringLiteral("Autosize &") + noun,
         [this] { mnu_View_Action_Click(0); });
    item(view, QStringLiteral("mnu_View_Action(1)"), QStringLiteral("Autosize &Window"),
         [this] { mnu_View_Action_Click(1); });
    separator(view, QStringLiteral("mnu_View_Action(2)"));
    QMenu* zoom = view->addMenu(QStringLiteral("&Zoom"));
    zoom->setObjectName(QStringLiteral("mnu_View_Action(3)"));
    for (int i = 0; i < ObjectView::kZoomSteps; ++i) {
        QAction* a = item(zoom, QStringLiteral("mnu_Zoom(%1)").arg(i),
                          ObjectView::zoomCaptionOfStep(i), [this, i] { mnu_Zoom_Click(i); });
        a->setCheckable(true);
        zoomItems_[std::size_t(i)] = a;
    }
    separator(view, QStringLiteral("mnu_View_Action(4)"));
    item(view, QStringLiteral("mnu_View_Action(5)"), QStringLiteral("&Reset Image"),
         [this] { mnu_View_Action_Click(5); });

    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnu_Options_List"));
    for (int i = 0; i < 2; ++i) {
        QAction* a = item(options, QStringLiteral("mnu_Options(%1)").arg(i),
                          i == 0 ? QStringLiteral("&On Top") : QStringLiteral("&Not On Top"),
                          [this, i] { mnu_Options_Click(i); });
        a->setCheckable(true);
        optionItems_[std::size_t(i)] = a;
    }
    item(bar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), [this] { mnu_Help_Click(); });
    outer->setMenuBar(bar);

    tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("tb"));
    tb->setIconSize(QSize(20, 20));
    outer->addWidget(tb);

    view_ = new ObjectView(this);
    view_->setObjectName(text(kind_.containerName));
    view_->setMinimumSize(120, 80);
    outer->addWidget(view_, 1);
    connect(view_, &ObjectView::updated, this, [this](int code) { Equation_Updated(code); });
    connect(view_, &ObjectView::doubleClicked, this, [this] { mnu_Open_Click(); });
    resize(640, 480);
}

void ObjectPopUp::BuildToolbar() {
    const QString noun = text(kind_.noun);
    const bool plain = kind_.plainImages;
    struct Button {
        QString key;
        QString image;
        QString tip;
        std::function<void()> run;
    };
    const auto b = [](const char* key, const char* image, const QString& tip,
                      std::function<void()> run) {
        return Button{text(key), text(image), tip, std::move(run)};
    };
    const std::vector<Button> buttons = {
        b("OK", "OK", QStringLiteral("OK"), [this] { mnu_Exit_Click(0); }),
        b("cancel", "cancel", QStringLiteral("Cancel"), [this] { mnu_Exit_Click(1); }),
        b(plain ? "new" : "newBlue", plain ? "new" : "newBlue", QStringLiteral("New File"),
          [this] { mnu_File_New_Click(); }),
        b(plain ? "open" : "openBlue", plain ? "open" : "openBlue",
          QStringLiteral("Open ") + noun + QStringLiteral(" File"), [this] { CtrlOpen_Click(); }),
        b(plain ? "save" : "saveBlue", plain ? "save" : "saveBlue", QStringLiteral("Save ") + noun,
          [this] { CtrlSave_Click(); }),
        b(plain ? "saveAs" : "saveAsBlue", plain ? "saveAs" : "saveAsBlue",
          QStringLiteral("Save ") + noun + QStringLiteral(" As..."),
          [this] { CtrlSaveAs_Click(); }),
        b("print", "print", QStringLiteral("Print ") + noun, [this] { mnu_Print_Click(); }),
        {},
        b("cutBlue", plain ? "cut" : "cutBlue", QStringLiteral("Cut Object"),
          [this] { CtrlCut_Click(); }),
        b("copyBlue", plain ? "copy" : "copyBlue", QStringLiteral("Copy Object"),
          [this] { CtrlCopy_Click(); }),
        b("pasteBlue", plain ? "paste" : "pasteBlue", QStringLiteral("Paste Object"),
          [this] { CtrlPaste_Click(); }),
        b("deleteRed", plain ? "delete" : "deleteRed", QStringLiteral("Delete Object"),
          [this] { CtrlDelete_Click(); }),
        b("openApp", "openApp", QStringLiteral("Open Application"), [this] { mnu_Open_Click(); }),
        {},
        b("autosizeDiagram", "autosizeDiagram", QStringLiteral("Autosize ") + noun,
          [this] { mnu_View_Action_Click(0); }),
        b("autosizeWindow", "autosizeWindow", QStringLiteral("Autosize Window"),
          [this] { mnu_View_Action_Click(1); }),
        b("zoomIn", "zoomIn", QStringLiteral("Zoom In"),
          [this] {
              view_->zoomIn();
              syncZoomMarks();
          }),
        b("zoomOut", "zoomOut", QStringLiteral("Zoom Out"),
          [this] {
              view_->zoomOut();
              syncZoomMarks();
          }),
        b("resetImage", "resetImage", QStringLiteral("Reset Image"),
          [this] { mnu_View_Action_Click(5); }),
        {},
        b("onTop", "onTop", noun + QStringLiteral(" On Top"), [this] { mnu_Options_Click(0); }),
        b("notOnTop", "notOnTop", noun + QStringLiteral(" Not On Top"),
          [this] { mnu_Options_Click(1); }),
    };
    tb->clear();
    toolbarRuns_.clear();
    for (const Button& button : buttons) {
        if (button.key.isEmpty()) {
            tb->addSeparator();
            continue;
        }
        QAction* a = tb->addAction(toolbarImage(button.image), button.tip);
        a->setObjectName(QStringLiteral("tb_") + button.key);
        a->setToolTip(button.tip);
        connect(a, &QAction::triggered, this, [this, key = button.key] { tb_ButtonClick(key); });
        toolbarRuns_.emplace_back(button.key, button.run);
    }
}

void ObjectPopUp::tb_ButtonClick(const QString& key) {
    for (const auto& [k, command] : toolbarRuns_) {
        if (k == key) {
            // A copy runs: the command may outlive the table it came from.
            const std::function<void()> run = command;
            run();
            return;
        }
    }
}

// ---- paths and caption ----

QString ObjectPopUp::pathGlobal() const {
    return p_.system.*kind_.pathGlobal;
}

void ObjectPopUp::setPathGlobal(const QString& path) {
    p_.system.*kind_.pathGlobal = path;
}

QString ObjectPopUp::workingFolder() const {
    return p_.homeFolder + QStringLiteral("/Temp");
}

QString ObjectPopUp::workingCopyPath() const {
    return workingFolder() + QLatin1Char('/') + text(kind_.workingCopy);
}

bool ObjectPopUp::isInWorkingFolder(const QString& path) const {
    // The folder as the file system sees it, not by its name.
    if (p_.homeFolder.isEmpty())
        return false;
    const QString folder = GetFolder(path);
    return !folder.isEmpty() && isSameFile(folder, workingFolder());
}

bool ObjectPopUp::countsAsUntitled(const QString& path) const {
    const QString name = GetFileName(path);
    return path.trimmed().isEmpty() || path == kUntitled || name.trimmed().isEmpty() ||
           name == kUntitled || isInWorkingFolder(path);
}

void ObjectPopUp::setCaption(const QString& filePart) {
    setWindowTitle(text(kind_.captionPrefix) + filePart);
}

void ObjectPopUp::syncZoomMarks() {
    const int checked = view_->checkedZoomStep();
    for (int i = 0; i < ObjectView::kZoomSteps; ++i)
        zoomItems_[std::size_t(i)]->setChecked(i == checked);
}

void ObjectPopUp::centreOnScreen() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect avail = s->availableGeometry();
    const QRect frame = frameGeometry();
    move(avail.left() + (avail.width() - frame.width()) / 2,
         avail.top() + (avail.height() - frame.height()) / 2);
}

// ---- loading and first activation ----

void ObjectPopUp::Form_Load() {
    view_->setSizing(true);
    BuildToolbar();
    // However small the object, the menus and the toolbar stay whole.
    const auto* bar = findChild<QMenuBar*>(QStringLiteral("menuBar"));
    setMinimumWidth(std::max(bar ? bar->sizeHint().width() : 0, tb->sizeHint().width()));
    const QString global = pathGlobal();
    const QString name = GetFileName(global);
    fileMissing_ = !name.isEmpty() && name != kUntitled && !QFileInfo(global).isFile();
    objectPath_ = global;
    pathAtLoad_ = global;
    const QString copy = p_.workingCopy;
    const bool fromCopy = !copy.isEmpty() && QFileInfo(copy).isFile();
    loadPath_ = fromCopy ? copy : objectPath_;
    setCaption(countsAsUntitled(objectPath_) ? text(kind_.untitledAtLoad) : objectPath_);
    centreOnScreen();
    activated_ = false;
    objectChanged_ = false;
    objectEmpty_ = true;
    const float zoom = p_.system.*kind_.zoomGlobal;
    view_->setZoomFactor(zoom == 0.0f ? 1.0 : double(zoom));
    view_->setSizeMode(ObjectView::SizeMode::Stretch);
    view_->hideScrollBars();
    const QString loadName = GetFileName(loadPath_);
    if (loadName.isEmpty() || loadName == kUntitled || (!fromCopy && fileMissing_))
        return;
    ObjectDocument document;
    if (!readObjectFile(loadPath_, document, loadMessage_))
        return;
    view_->setSizeMode(ObjectView::SizeMode::Natural);
    if (!document.isEmpty())
        takeDocument(document);
}

void ObjectPopUp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    view_->setContainer(view_->isEmpty() ? view_->rect() : view_->container());
    // The first activation runs once the window is up, as it would on screen.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void ObjectPopUp::Form_Activate() {
    // Pending messages run below: the window may be closed by one of them,
    // and then nothing of the activation may follow its Cancel or OK.
    const QPointer<ObjectPopUp> self(this);
    const auto closed = [&self] { return !self || !self->isVisible() || slotOf(self->kind_) != self; };
    // Closed before it came to be activated.
    if (closed())
        return;
    if (!view_->isEmpty()) {
        const int step = ObjectView::zoomStepOfFactor(view_->zoomFactor());
        view_->applyZoom(step < 0 ? 3 : step);
        syncZoomMarks();
    }
    optionItems_[1]->setChecked(true);
    if (!loadMessage_.isEmpty()) {
        MsgBox(loadMessage_, MsgButtons::OK, MsgIcon::Exclamation, windowTitle());
        loadMessage_.clear();
    }
    if (fileMissing_) {
        const QString question =
            text(kind_.missingFirst) + kCrLf + pathGlobal() + kCrLf +
            QStringLiteral("could not be located.  Do you want to find this file?");
        const MsgAnswer a =
            MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Missing file"));
        bool giveUp = true;
        if (a == MsgAnswer::Yes) {
            p_.errorFlag = false;
            locatingFile_ = true;
            view_->setResizePaused(true);
            CtrlOpen_Click();
            ui().processEvents();
            if (closed())
                return;
            locatingFile_ = false;
            view_->setResizePaused(false);
            giveUp = p_.errorFlag;
        }
        if (giveUp) {
            // The window goes on untitled; the analysis keeps naming the file
            // until another object or file takes its place (OK).
            pathGivenUp_ = true;
            objectPath_ = kUntitled;
            setCaption(kUntitled);
        }
    }
    mnu_View_Action_Click(1);
    if (closed())
        return;
    initialObjectWidth_ = view_->container().width();
    initialObjectHeight_ = view_->container().height();
    p_.open = true;
    view_->setSizing(false);
    if (kind_.centreOnActivation && !isMaximized() && !isMinimized())
        centreOnScreen();
    mnu_Options_Click(1);
}

bool ObjectPopUp::takeDocument(const ObjectDocument& document) {
    if (!view_->setDocument(document))
        MsgBox(QStringLiteral("The picture \"") + document.fileName +
                   QStringLiteral("\" could not be read. It is kept as it is and shown by its "
                                  "icon."),
               MsgButtons::OK, MsgIcon::Exclamation, windowTitle());
    view_->setSizeMode(ObjectView::SizeMode::Natural);
    objectEmpty_ = view_->isEmpty();
    return !objectEmpty_;
}

// ---- on top ----

void ObjectPopUp::setTopmost(bool on) {
    onTop_ = on;
    // Through the platform window, so that a modal run is not ended by the
    // hide that changing the widget's flags brings.
    if (QWindow* w = windowHandle())
        w->setFlag(Qt::WindowStaysOnTopHint, on);
}

void ObjectPopUp::restoreOnTop() {
    setTopmost(optionItems_[0]->isChecked());
}

void ObjectPopUp::mnu_Options_Click(int index) {
    if (index != 0 && index != 1)
        return;
    optionItems_[0]->setChecked(index == 0);
    optionItems_[1]->setChecked(index == 1);
    setTopmost(index == 0);
}

// ---- the object ----

void ObjectPopUp::CtrlInsertEq_Click() {
    setTopmost(false);
    FileDialogRequest request;
    request.title = QStringLiteral("Insert Object");
    request.filter = QStringLiteral("All Files (*)|*");
    request.mustExist = true;
    request.folder = p_.analysisFileFolder;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen || chosen->isEmpty()) {
        restoreOnTop();
        return;
    }
    ObjectDocument document;
    QString message;
    if (!documentFromFile(*chosen, document, message)) {
        MsgBox(message);
        restoreOnTop();
        return;
    }
    takeDocument(document);
    view_->applyZoom(3);
    syncZoomMarks();
    objectChanged_ = true;
    restoreOnTop();
}

void ObjectPopUp::CtrlPaste_Click() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QStringList forms = view_->pasteForms(data);
    if (forms.isEmpty())
        return;
    ObjectDocument document;
    QString message;
    if (!view_->documentFromClipboard(data, forms.first(), document, message)) {
        MsgBox(message);
        return;
    }
    CtrlDelete_Click();
    takeDocument(document);
    objectChanged_ = true;
    view_->applyZoom(3);
    syncZoomMarks();
    view_->autosizeWindow();
    view_->homeContainer();
}

void ObjectPopUp::CtrlPasteSpecial_Click() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QStringList forms = view_->pasteForms(data);
    if (forms.isEmpty())
        return;
    setTopmost(false);
    const std::optional<QString> form = choosePasteSpecialForm(this, forms);
    ObjectDocument document;
    QString message;
    if (form && !view_->documentFromClipboard(data, *form, document, message))
        MsgBox(message);
    if (!document.isEmpty()) {
        takeDocument(document);
        objectChanged_ = true;
        view_->applyZoom(3);
        syncZoomMarks();
    } else if (view_->isEmpty()) {
        MsgBox(QStringLiteral("Object not created."));
    }
    restoreOnTop();
}

void ObjectPopUp::CtrlCut_Click() {
    if (view_->isEmpty())
        return;
    CtrlCopy_Click();
    CtrlDelete_Click();
}

void ObjectPopUp::CtrlCopy_Click() {
    if (view_->isEmpty())
        return;
    QGuiApplication::clipboard()->setMimeData(view_->mimeData());
}

void ObjectPopUp::CtrlDelete_Click() {
    // A deleted object is a change: OK keeps the empty holder, so that the
    // next showing does not bring the object back.
    if (!view_->isEmpty())
        objectChanged_ = true;
    view_->clear();
    objectEmpty_ = true;
    view_->hideScrollBars();
}

void ObjectPopUp::mnu_Open_Click() {
    setTopmost(false);
    serverOpened_ = true;
    if (view_->isEmpty())
        return;
    QString reason;
    if (!view_->openInApplication(workingFolder(), reason)) {
        serverOpened_ = false;
        MsgBox(reason, MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Open Application"));
        restoreOnTop();
    }
}

void ObjectPopUp::Equation_Updated(int code) {
    restoreOnTop();
    if (view_->isEmpty())
        return;
    // Every change the object's program saves is a change of the object.
    if (code == 0 && !view_->sizing()) {
        objectChanged_ = true;
        ui().processEvents();
    }
    if (serverOpened_) {
        serverOpened_ = false;
        view_->resetImage();
        syncZoomMarks();
        view_->homeContainer();
    }
}

// ---- the view ----

void ObjectPopUp::mnu_View_Action_Click(int index) {
    if (view_->isEmpty() && !view_->forceResize())
        return;
    if (index == 0) {
        if (view_->autosizeObject()) {
            syncZoomMarks();
            for (int i = 0; i < 3; ++i) {
                view_->autosizeWindow();
                ui().processEvents();
            }
        }
    } else if (index == 1) {
        for (int i = 0; i < 3; ++i) {
            view_->autosizeWindow();
            if (i < 2)
                ui().processEvents();
        }
    } else if (index == 5) {
        view_->resetImage();
        syncZoomMarks();
    } else {
        return;
    }
    view_->homeContainer();
}

void ObjectPopUp::mnu_Zoom_Click(int index) {
    view_->applyZoom(index);
    syncZoomMarks();
}

// ---- files ----

void ObjectPopUp::CheckChanges() {
    // An empty holder has nothing to save: Save would only say so.
    if (!objectChanged_ || view_->isEmpty())
        return;
    saveDeclined_ = false;
    const bool named = !countsAsUntitled(objectPath_);
    QString question = text(kind_.questionFirst);
    if (named)
        question += text(kind_.questionNamed) + GetFileName(objectPath_) + QStringLiteral("?");
    else
        question += QStringLiteral("Do you want to save changes to file?");
    question += kCrLf + kCrLf + QStringLiteral("You need to do this if you want the ") +
                text(kind_.questionNoun) + QStringLiteral(" to be ") +
                QStringLiteral("associated with the current analysis file for future use.");
    const MsgAnswer a = MsgBox(question, MsgButtons::YesNoCancel, MsgIcon::Question,
                               QStringLiteral("Save ") + text(kind_.noun));
    if (a == MsgAnswer::Yes)
        CtrlSave_Click();
    else if (a == MsgAnswer::Cancel)
        closeCancelled_ = true;
    else
        saveDeclined_ = true;
}

void ObjectPopUp::CtrlSave_Click() {
    const QString name = GetFileName(objectPath_);
    if (name.isEmpty() || name == kUntitled) {
        CtrlSaveAs_Click();
        return;
    }
    if (objectEmpty_) {
        MsgBox(QStringLiteral("Nothing to save"));
        return;
    }
    QString message;
    if (!writeObjectFile(objectPath_, view_->document(), message)) {
        MsgBox(message, MsgButtons::OK, MsgIcon::Critical, QStringLiteral("File Write Error"));
        p_.errorFlag = true;
        return;
    }
    objectChanged_ = false;
}

void ObjectPopUp::CtrlSaveAs_Click() {
    setTopmost(false);
    QString path = objectPath_;
    p_.errorFlag = SaveAuxiliaryFileAs(AuxiliaryFolders{p_.analysisFileFolder, p_.homeFolder}, path,
                                       text(kind_.extension)) != FileOutcome::Done;
    if (!p_.errorFlag) {
        // The new name holds only once the object is written there.
        const QString before = objectPath_;
        objectPath_ = path;
        const bool wasChanged = objectChanged_;
        objectChanged_ = true;
        CtrlSave_Click();
        if (objectChanged_ && (objectEmpty_ || p_.errorFlag)) {
            objectPath_ = before;
            objectChanged_ = wasChanged;
        } else {
            setCaption(objectPath_);
        }
    }
    restoreOnTop();
}

void ObjectPopUp::CtrlOpen_Click() {
    setTopmost(false);
    closeCancelled_ = false;
    CheckChanges();
    if (closeCancelled_) {
        closeCancelled_ = false;
        p_.errorFlag = true;
        restoreOnTop();
        return;
    }
    const bool kept = objectChanged_;
    QString path = objectPath_;
    p_.errorFlag = OpenAuxiliaryFile(AuxiliaryFolders{p_.analysisFileFolder, p_.homeFolder}, path,
                                     text(kind_.extension)) != FileOutcome::Done;
    if (p_.errorFlag) {
        objectChanged_ = kept;
        if (!view_->sizing())
            restoreOnTop();
        return;
    }
    ObjectDocument document;
    QString message;
    if (!readObjectFile(path, document, message)) {
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation, windowTitle());
        p_.errorFlag = true;
        restoreOnTop();
        return;
    }
    objectPath_ = path;
    view_->clear();
    takeDocument(document);
    setCaption(objectPath_);
    restoreOnTop();
    view_->applyZoom(3);
    syncZoomMarks();
    view_->homeContainer();
    if (!isMaximized())
        centreOnScreen();
}

void ObjectPopUp::mnu_File_New_Click() {
    closeCancelled_ = false;
    CheckChanges();
    if (closeCancelled_) {
        closeCancelled_ = false;
        return;
    }
    if (saveDeclined_)
        objectChanged_ = false;
    pathGivenUp_ = false;
    view_->clear();
    view_->setSizeMode(ObjectView::SizeMode::Clip);
    view_->setContainer(QRect(0, 0, initialObjectWidth_, initialObjectHeight_));
    objectEmpty_ = true;
    objectPath_ = kUntitled;
    setCaption(kUntitled);
    view_->setForceResize(true);
    mnu_View_Action_Click(1);
    view_->setForceResize(false);
    view_->hideScrollBars();
}

void ObjectPopUp::mnu_Print_Click() {
    if (view_->isEmpty()) {
        MsgBox(QStringLiteral("Nothing to print."), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Print Failed"));
        return;
    }
    ReportDocument page;
    page.StartDoc();
    page.addPicture(view_->objectPicture());
    page.EndDoc();
    setTopmost(false);
    // printReport tells the user when the printer fails.
    printReport(page, this, windowTitle());
    restoreOnTop();
}

void ObjectPopUp::mnu_Help_Click() {
    ShowHelpTopic(kHelpContext);
}

// ---- closing ----

void ObjectPopUp::mnu_Exit_Click(int index) {
    if (index == 1) {
        setPathGlobal(pathAtLoad_);
        closeWindow();
        return;
    }
    if (index != 0)
        return;
    closeCancelled_ = false;
    CheckChanges();
    if (closeCancelled_) {
        closeCancelled_ = false;
        return;
    }
    // Only when nothing could come back is an empty holder left unwritten.
    const QString copy = workingCopyPath();
    const bool write = !view_->isEmpty() || QFileInfo::exists(copy) ||
                       !countsAsUntitled(objectPath_) || !p_.workingCopy.isEmpty();
    if (write && !p_.homeFolder.isEmpty()) {
        QString message;
        if (!writeObjectFile(copy, view_->document(), message)) {
            // The object may live nowhere else: the window stays open.
            MsgBox(message + kCrLf + kCrLf +
                       QStringLiteral("The window stays open; save the object to a file of its "
                                      "own before you close it."),
                   MsgButtons::OK, MsgIcon::Critical, QStringLiteral("File Write Error"));
            return;
        }
        p_.workingCopy = copy;
    }
    // A file given up at the opening stays named while nothing came in its
    // place.
    const QString path =
        pathGivenUp_ && objectPath_ == kUntitled && !objectChanged_ && view_->isEmpty()
            ? pathAtLoad_
            : objectPath_;
    if (!p_.analysisChanged)
        p_.analysisChanged = objectChanged_ || path != pathAtLoad_;
    setPathGlobal(path);
    p_.system.*kind_.zoomGlobal = float(view_->zoomFactor());
    closeWindow();
}

void ObjectPopUp::closeWindow() {
    p_.open = false;
    closeRunExternal();
    closingByCommand_ = true;
    close();
}

void ObjectPopUp::unload() {
    closingByCommand_ = true;
    p_.open = false;
    close();
}

void ObjectPopUp::reject() {
    // Escape is the Cancel of the window.
    mnu_Exit_Click(1);
}

void ObjectPopUp::closeEvent(QCloseEvent* event) {
    // The close box is Cancel; a close by other code asks and writes nothing.
    if (!closingByCommand_ && event->spontaneous()) {
        setPathGlobal(pathAtLoad_);
        closeRunExternal();
    }
    p_.open = false;
    view_->releaseApplicationCopy();
    // The next showing loads the window afresh.
    if (slotOf(kind_) == this)
        slotOf(kind_).clear();
    // Not QDialog's own handler, which would run Cancel again; the hide that
    // follows ends a modal run.
    event->accept();
}
