/*
 * Shows the guide as a tree of topics on the left and the text of the chosen topic on the right,
 * under its own menu bar and toolbar. A node's caption is also its tag, and that tag is the key by
 * which a topic is loaded. Mouse and keys reach the pane through the tree's signals and
 * showTopicOf; a call by program goes through clickNode, which leaves the key in GuideTopic and
 * presses a hidden button. The header above the pane follows the tree's current node and also
 * names print jobs and previews. Menu items and toolbar buttons share the same handlers, which
 * work on the common analysis, session and settings.
 */
#include "tools/guide/AnalysisGuideScreen.h"

#include <QApplication>
#include <QFrame>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "reports/PrintPreviewWindow.h"
#include "screens/ScreenSwitcher.h"
#include "tools/FindReplace.h"
#include "tools/FrontScreenMenus.h"
#include "tools/RichTextPrinting.h"
#include "tools/guide/GuideTopicPane.h"
#include "tools/guide/GuideTopicTree.h"
#include "ui/DialogFrame.h"
#include "ui/ExitProgram.h"
#include "ui/HelpTopics.h"
#include "ui/MainWindowFrame.h"
#include "ui/MenuTree.h"
#include "ui/OpenWindowOf.h"
#include "ui/ScreenCommands.h"
#include "ui/WorksheetToolbar.h"

namespace {

using Tree = MenuTree<AnalysisGuideScreen>;
using Entry = Tree::Entry;
using G = AnalysisGuideScreen;

const QString kTitle = QStringLiteral("Analysis Guide");
// Stands in the header until a node becomes current, so a print or preview before then carries it
// in its title.
const QString kNoTopic = QStringLiteral("Select a Topic for Viewing");
const QString kPrintTopic = QStringLiteral("&Print Topic");
const QString kPrintSelection = QStringLiteral("&Print Selection");
constexpr int kHelpContext = 67;

// A reference to one instance of the template, so that current() reaches the same slot in the
// constructor, which fills it, and in instance(), which reads it.
constexpr auto& current = OpenWindowOf<AnalysisGuideScreen>;

// ---- the node pictures ----

void drawBook(QPainter& p, const QRect& r, const QColor& cover) {
    // A one-pixel pen makes drawRect cover one pixel more than the rectangle each way: QRect(1,
    // 10, 13, 4) paints x 1 to 14 and y 10 to 14, still inside the 16 by 16 picture.
    p.setPen(cover.darker(160));
    p.setBrush(cover);
    p.drawRect(r);
    p.setPen(Qt::white);
    p.drawLine(r.left() + 2, r.top() + 1, r.left() + 2, r.bottom() - 1);
}

// Draws a node picture afresh at each call, on a transparent ground.
QPixmap picture(int which) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    switch (which) {
        case 1:  // a closed red book
            drawBook(p, QRect(3, 1, 10, 13), QColor(190, 30, 30));
            break;
        case 2:  // a stack of books
            drawBook(p, QRect(1, 10, 13, 4), QColor(40, 80, 170));
            drawBook(p, QRect(2, 5, 12, 4), QColor(190, 30, 30));
            drawBook(p, QRect(1, 1, 13, 3), QColor(30, 130, 60));
            break;
        case 3: {  // an open book
            p.setPen(QColor(120, 20, 20));
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygon({QPoint(0, 3), QPoint(7, 5), QPoint(7, 14), QPoint(0, 12)}));
            p.drawPolygon(QPolygon({QPoint(15, 3), QPoint(8, 5), QPoint(8, 14), QPoint(15, 12)}));
            p.setPen(QColor(150, 150, 150));
            // Three lines of text a page, at y 7, 9 and 11; the left ones fall by a pixel towards
            // the fold and the right ones rise away from it, to match the slant of the pages.
            for (int y = 7; y <= 11; y += 2) {
                p.drawLine(2, y - 1, 5, y);
                p.drawLine(10, y, 13, y - 1);
            }
            break;
        }
        // Any other number leaves the picture blank but still 16 pixels wide, so the caption of
        // such a node lines up with the rest.
        default:
            break;
    }
    return pm;
}

// Rows as tall as their caption wrapped at the width the tree leaves it.
class WrappingNodeDelegate final : public QStyledItemDelegate {
public:
    // The tree is also the QObject parent, so it deletes the delegate and the kept pointer does
    // not outlive it.
    explicit WrappingNodeDelegate(QTreeWidget* tree) : QStyledItemDelegate(tree), tree_(tree) {}
    // Measures the caption itself because its height depends on how deep the node sits: each level
    // of indentation narrows the line and may add a row of text.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize hint = QStyledItemDelegate::sizeHint(option, index);
        int depth = 0;
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
            ++depth;
        // The top level is indented too, as the root is decorated, hence depth + 1. With a
        // viewport of 250, an indentation of 20 and 16-pixel icons, a node one level down has 250
        // - 40 - 16 - 28 = 166 pixels.
        const int room = tree_->viewport()->width() - tree_->indentation() * (depth + 1) -
                         tree_->iconSize().width() - 28;
        // A tree this narrow leaves no width to wrap in, so the style's own height stands.
        if (room <= 0)
            return hint;
        // The height of 10000 is only a bound large enough not to limit the wrapped text; the
        // result is the height really used.
        const QRect text = option.fontMetrics.boundingRect(
            QRect(0, 0, room, 10000), Qt::TextWordWrap, index.data(Qt::DisplayRole).toString());
        // The row never gets lower than the style asks for. Text 30 high with a hint of 18 gives
        // 34; text 12 high keeps 18.
        hint.setHeight(std::max(hint.height(), text.height() + 4));
        return hint;
    }

private:
    QTreeWidget* tree_;
};

// A selected number of 0 means no separate picture; Qt then derives the selected look from the
// normal one.
QIcon nodeIcon(int normal, int selected) {
    QIcon icon(picture(normal));
    if (selected)
        icon.addPixmap(picture(selected), QIcon::Selected);
    return icon;
}

}  // namespace

// The order of the steps matters. The menus come before checkStartupItem, which uses the actions
// that buildMenus finds; the widgets come before the font loop, which sees only those that exist;
// and the tree is filled before its selection signals are connected, so that filling it cannot
// load a topic.
AnalysisGuideScreen::AnalysisGuideScreen(const MainScreenInfo& info, const StateGroups& groups,
                                         QWidget* parent)
    : MainScreenPage(info, parent), GroupMembers(groups) {
    current() = this;
    session_.CurrentScreen = Screen::AnalysisGuide;
    // The main window's empty menu stays out of sight while the guide is in front.
    if (const auto* main = parent ? dynamic_cast<MainWindowFrame*>(parent->window()) : nullptr) {
        // Kept so that the destructor can show the same menu again. Without a parent, or in
        // another kind of window, nothing is hidden and nothing is restored.
        mainMenu_ = main->emptyMenu();
        if (mainMenu_)
            mainMenu_->menuAction()->setVisible(false);
    }

    QVBoxLayout* outer = ColumnLayout(this, QMargins(), 0);
    buildMenus();
    outer->setMenuBar(MenuBar);
    tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("tb"));
    tb->setIconSize(QSize(16, 16));
    buildToolbar();
    outer->addWidget(tb);

    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setHandleWidth(2);
    // Neither side can be dragged down to nothing.
    Splitter->setChildrenCollapsible(false);
    outer->addWidget(Splitter, 1);

    const QFont arial(QStringLiteral("Arial"));
    auto header = [&](const QString& name, const QString& caption, QWidget* owner) {
        auto* l = new QLabel(caption, owner);
        l->setObjectName(name);
        l->setFont(arial);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Raised);
        l->setMargin(3);
        // Captions appear letter for letter, even if one contains something that looks like
        // markup.
        l->setTextFormat(Qt::PlainText);
        // Without this a long topic name in the header would set the least width of its side of
        // the splitter.
        l->setMinimumWidth(1);
        return l;
    };
    auto* left = new QWidget(Splitter);
    QVBoxLayout* leftLayout = ColumnLayout(left, QMargins(), 1);
    pnl_TopicsHdr = header(QStringLiteral("pnl_TopicsHdr"), QStringLiteral("Topics"), left);
    leftLayout->addWidget(pnl_TopicsHdr);
    trv_Topics = new QTreeWidget(left);
    trv_Topics->setObjectName(QStringLiteral("trv_Topics"));
    trv_Topics->setFont(arial);
    trv_Topics->setHeaderHidden(true);
    trv_Topics->setColumnCount(1);
    // The nodes keep the order in which guideTopicNodes lists them.
    trv_Topics->setSortingEnabled(false);
    trv_Topics->setRootIsDecorated(true);
    // Long captions wrap within the tree's width rather than scroll sideways.
    trv_Topics->setWordWrap(true);
    // Uniform heights would give every row the height of one, and wrapped captions would be cut
    // off.
    trv_Topics->setUniformRowHeights(false);
    trv_Topics->setTextElideMode(Qt::ElideNone);
    trv_Topics->header()->setStretchLastSection(true);
    trv_Topics->header()->setSectionResizeMode(QHeaderView::Stretch);
    trv_Topics->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    trv_Topics->setItemDelegate(new WrappingNodeDelegate(trv_Topics));
    // Rows take their wrapped height again whenever the tree's width changes.
    connect(trv_Topics->header(), &QHeaderView::sectionResized, trv_Topics,
            [this] { QTimer::singleShot(0, trv_Topics, [this] { trv_Topics->doItemsLayout(); }); });
    leftLayout->addWidget(trv_Topics, 1);

    auto* right = new QWidget(Splitter);
    QVBoxLayout* rightLayout = ColumnLayout(right, QMargins(), 1);
    pnl_ContentsHdr = header(QStringLiteral("pnl_ContentsHdr"), kNoTopic, right);
    rightLayout->addWidget(pnl_ContentsHdr);
    pnl_Contents = NamedFrame(right, QStringLiteral("pnl_Contents"), QFrame::StyledPanel);
    auto* contentsLayout = new QVBoxLayout(pnl_Contents);
    contentsLayout->setContentsMargins(4, 0, 1, 0);
    txt_Contents = new GuideTopicPane(settings_.HomeFolder, pnl_Contents);
    txt_Contents->setFont(arial);
    txt_Contents->setFrameShape(QFrame::NoFrame);
    contentsLayout->addWidget(txt_Contents);
    rightLayout->addWidget(pnl_Contents, 1);
    // Both are already children of the splitter; adding them in turn settles which is on the left.
    // The stretch factors then give extra width to the contents, while the topics keep theirs.
    Splitter->addWidget(left);
    Splitter->addWidget(right);
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);

    // Never shown: clickNode presses it by program, and its handler loads the topic named in
    // GuideTopic.
    cmd_Click = new QPushButton(QStringLiteral("Click Node"), this);
    cmd_Click->setObjectName(QStringLiteral("cmd_Click"));
    cmd_Click->hide();
    connect(cmd_Click, &QPushButton::clicked, this, &AnalysisGuideScreen::cmd_Click_Click);

    // Large screens: every control in 8 points.
    if (session_.ScreenScaleY > 1.0) {
        // Only the size changes in the copied font, so the Arial set above stays.
        for (QWidget* w : findChildren<QWidget*>()) {
            QFont f = w->font();
            f.setPointSize(8);
            w->setFont(f);
        }
    }
    checkStartupItem(settings_.StartupScreenIndex);
    buildTree();

    connect(trv_Topics, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { trv_Topics_NodeClick(node); });
    // Keys move the selection as a click would, without opening or closing.
    connect(trv_Topics, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node, QTreeWidgetItem*) {
                // The tree reports no node when the current one goes away, for example when it is
                // cleared; the pane then keeps its topic.
                if (!node)
                    return;
                // A mouse press changes the current node before the release sends itemClicked.
                // Press on B: B is shown here and remembered. Release: trv_Topics_NodeClick finds
                // B remembered and does not load it twice. With the keys no button is down, so
                // nothing is remembered.
                shownOnPress_ = QApplication::mouseButtons() != Qt::NoButton ? node : nullptr;
                showTopicOf(node);
            });
    connect(txt_Contents, &QTextEdit::selectionChanged, this,
            &AnalysisGuideScreen::txt_Contents_SelChange);
    SetScreenCaption(analysis_, session_, this, kTitle);
}

AnalysisGuideScreen::~AnalysisGuideScreen() {
    // Undoes the constructor's hiding, so the main window has its menu again once the guide is
    // gone.
    if (mainMenu_)
        mainMenu_->menuAction()->setVisible(true);
}

AnalysisGuideScreen* AnalysisGuideScreen::instance() {
    return current().data();
}

// A quarter of the screen, rounded down to a multiple of 12 twips. A screen of 20490 twips gives
// 5122.5, which holds 426 whole twelves, so 5112.
int AnalysisGuideScreen::initialTopicsWidth(int screenWidthTwips) {
    return int(std::floor(screenWidthTwips * 0.25 / 12)) * 12;
}

// Sets the splitter at the first showing only; later ones keep whatever width the user has dragged
// it to.
void AnalysisGuideScreen::showEvent(QShowEvent* event) {
    MainScreenPage::showEvent(event);
    if (widthSet_)
        return;
    widthSet_ = true;
    // At least 1, because the width is divided by it below.
    const int perPixel = std::max(1, int(session_.TwipsPerPixelX));
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int screenTwips = (s ? s->geometry().width() : width()) * perPixel;
    // At 15 twips a pixel, a screen 1366 pixels wide is 20490 twips; the topics get 5112 / 15 =
    // 340 pixels.
    const int topics = initialTopicsWidth(screenTwips) / perPixel;
    Splitter->setSizes({topics, std::max(1, Splitter->width() - topics)});
}

// ---- menus and toolbar ----

void AnalysisGuideScreen::buildMenus() {
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    // Keeps the bar inside this page on desktops that would otherwise move it to a global menu
    // bar.
    MenuBar->setNativeMenuBar(false);

    std::vector<Entry> file;
    // The position in this list is the index that mnu_File_Action_Click switches on, and the
    // toolbar passes the same numbers; a new order must be made in all three.
    static const char* const kFile[] = {"&New Analysis", "&Open Analysis...", "&Save Analysis",
                                        "Save Analysis &As..."};
    for (int i = 0; i < 4; ++i)
        file.push_back({"mnu_File_Action", i, kFile[i], Tree::at(&G::mnu_File_Action_Click, i)});
    file.push_back(Tree::sep("FileSep1"));
    file.push_back({"mnu_File_Print", 0, "&Print Topic", Tree::at(&G::mnu_File_Print_Click, 0)});
    file.push_back({"mnu_File_Print", 1, "Print Pre&view", Tree::at(&G::mnu_File_Print_Click, 1)});
    file.push_back(Tree::sep("FileSep2"));
    file.push_back({"mnu_Exit", -1, "E&xit", Tree::call(&G::mnu_Exit_Click)});

    const std::vector<Entry> startup =
        startupScreenEntries<G>("mnu_Setup_Start", &G::mnu_Setup_Start_Click);
    const std::vector<Entry> goTo =
        frontScreenGoToEntries<G>("Analysis &Description", &G::mnu_Go_Click);

    auto menu = [this](const char* name, const char* caption, const std::vector<Entry>& entries) {
        addMenuTreeMenu(*this, MenuBar, name, caption, entries);
    };
    // These commands sit on the bar itself without a drop-down, so choosing one runs it at once.
    auto command = [this](const char* name, const char* caption, void (G::*run)()) {
        QAction* a = MenuBar->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, run);
    };
    menu("mnu_File", "&File", file);
    menu("mnu_Options_Start", "&Startup Screen", startup);
    command("mnu_Find", "Fin&d", &G::mnu_Find_Click);
    menu("mnu_GoTo", "&Go To", goTo);
    command("mnu_Help", "&Help", &G::mnu_Help_Click);
    // Each row finds its item by name and index, with -1 for items that have no index, so the
    // menus must be complete by now.
    giveStandardKeys(*this, MenuBar,
                     {{"mnu_File_Action", 0, QKeySequence::New},
                      {"mnu_File_Action", 1, QKeySequence::Open},
                      {"mnu_File_Action", 2, QKeySequence::Save},
                      {"mnu_File_Action", 3, QKeySequence::SaveAs},
                      {"mnu_File_Print", 0, QKeySequence::Print},
                      {"mnu_Exit", -1, QKeySequence::Quit},
                      {"mnu_Find", -1, QKeySequence::Find},
                      {"mnu_Help", -1, QKeySequence::HelpContents}});
    // Kept for checkStartupItem, which moves the check mark, and for txt_Contents_SelChange, which
    // renames the print item. Both use the pointers untested, so names and counts here must agree
    // with the entries above.
    for (int i = 0; i < 7; ++i)
        mnu_Setup_Start[i] = findMenuItem(MenuBar, QStringLiteral("mnu_Setup_Start"), i);
    for (int i = 0; i < 2; ++i)
        mnu_File_Print[i] = findMenuItem(MenuBar, QStringLiteral("mnu_File_Print"), i);
}

// Each button calls its menu item's handler with the same index, so both ways behave alike. Rows
// without a key divide the groups.
void AnalysisGuideScreen::buildToolbar() {
    ClearWorksheetToolbar(tb);
    BuildWorksheetToolbar(tb,
                          {{"exit", "Exit Velmoran", [this] { mnu_Exit_Click(); }},
                           {nullptr, nullptr, {}},
                           {"new", "New Analysis", [this] { mnu_File_Action_Click(0); }},
                           {"open", "Open Analysis File", [this] { mnu_File_Action_Click(1); }},
                           {"save", "Save Analysis", [this] { mnu_File_Action_Click(2); }},
                           {"saveAs", "Save Analysis As...", [this] { mnu_File_Action_Click(3); }},
                           {"print", "Print Topic", [this] { mnu_File_Print_Click(0); }},
                           {"preview", "Preview Topic", [this] { mnu_File_Print_Click(1); }},
                           {nullptr, nullptr, {}},
                           {"find", "Find in Topic", [this] { mnu_Find_Click(); }},
                           {nullptr, nullptr, {}},
                           {"help", "Show Help Menu", [this] { mnu_Help_Click(); }}});
}

void AnalysisGuideScreen::buildTree() {
    trv_Topics->clear();
    // Nodes made so far, by caption, so that a child can find its parent.
    QHash<QString, QTreeWidgetItem*> items;
    for (const GuideTopicNode& n : guideTopicNodes()) {
        // A parent must be listed before its children: one not met yet is looked up as null, and
        // the child lands at the top level. If two nodes share a caption, later children go to the
        // second.
        QTreeWidgetItem* parent = n.parent.isEmpty() ? nullptr : items.value(n.parent);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(trv_Topics);
        item->setText(0, n.caption);
        item->setData(0, Qt::UserRole, n.caption);  // the tag
        item->setIcon(0, nodeIcon(n.picture, n.selectedPicture));
        items.insert(n.caption, item);
    }
}

// Walks the tree from the top, each node before its children, and returns the first exact match,
// or null when there is none.
QTreeWidgetItem* AnalysisGuideScreen::nodeOf(const QString& key) const {
    for (QTreeWidgetItemIterator it(trv_Topics); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    return nullptr;
}

// ---- topics ----

void AnalysisGuideScreen::showTopicOf(QTreeWidgetItem* node) {
    if (!node)
        return;
    txt_Contents->LoadGuideTopic(node->data(0, Qt::UserRole).toString(), true);
    setContentsHeader();
}

void AnalysisGuideScreen::setContentsHeader() {
    // Reads the tree, not the pane, so a caller has to make the node current before it calls this.
    // Without a current node the old text stays.
    if (QTreeWidgetItem* selected = trv_Topics->currentItem())
        pnl_ContentsHdr->setText(selected->data(0, Qt::UserRole).toString());
}

// Opens or closes the node at each click, then makes sure that its topic is shown, loading it just
// once.
void AnalysisGuideScreen::trv_Topics_NodeClick(QTreeWidgetItem* node) {
    if (!node)
        return;
    node->setExpanded(!node->isExpanded());
    if (trv_Topics->currentItem() != node) {
        // A click by program: the selection follows without a second fetch.
        const QSignalBlocker quiet(trv_Topics);
        trv_Topics->setCurrentItem(node);
    } else if (shownOnPress_ == node) {
        // The press has already loaded the topic. Forgetting the node lets a second click on it,
        // which changes no selection, load the topic again.
        shownOnPress_ = nullptr;
        return;
    }
    showTopicOf(node);
}

// Shows a topic by its key as if the user had chosen it. An unknown key gives false and leaves
// GuideTopic, the selection and the pane as they were.
bool AnalysisGuideScreen::clickNode(const QString& key) {
    QTreeWidgetItem* node = nodeOf(key);
    if (!node)
        return false;
    // Must be set before the button is pressed, as cmd_Click_Click takes its key from here.
    GuideTopic = key;
    {
        // Selecting the node by program shows nothing itself; the button does.
        const QSignalBlocker quiet(trv_Topics);
        trv_Topics->setCurrentItem(node);
        // Opens each ancestor so that the node can be seen; the node itself stays open or closed
        // as it was.
        for (QTreeWidgetItem* p = node->parent(); p; p = p->parent())
            p->setExpanded(true);
    }
    trv_Topics->scrollToItem(node);
    // The handler runs within this call, so the topic has been requested and the header set by the
    // time true is returned.
    cmd_Click->click();
    return true;
}

void AnalysisGuideScreen::cmd_Click_Click() {
    txt_Contents->LoadGuideTopic(GuideTopic, true);
    setContentsHeader();
}

void AnalysisGuideScreen::txt_Contents_SelChange() {
    // Only the Print item changes its name, since only printTopic heeds the selection; the preview
    // takes the whole topic.
    mnu_File_Print[0]->setText(txt_Contents->textCursor().hasSelection() ? kPrintSelection
                                                                         : kPrintTopic);
}

// ---- File ----

void AnalysisGuideScreen::mnu_File_Action_Click(int index) {
    switch (index) {
        case 0:
            // ErrorFlag tells the rest of the session how the last file command went; each case
            // sets it, and for the other three any outcome but Done counts as an error.
            session_.ErrorFlag = !NewAnalysis(analysis_, session_, settings_);
            if (!session_.ErrorFlag) {
                // The new analysis's name, not the one it replaced.
                SetScreenCaption(analysis_, session_, this, kTitle);
                ui().processEvents();
            }
            break;
        case 1:
            ui().setHourglass(true);
            // Stays set for the whole opening and is cleared on success and failure alike.
            session_.ScreenUpdating = true;
            session_.ErrorFlag = OpenAnalysis(analysis_, session_, settings_) != FileOutcome::Done;
            if (!session_.ErrorFlag) {
                SetScreenCaption(analysis_, session_, this, kTitle);
                ui().processEvents();
                // Cleared after the waiting events have run, so that a change they flag does not
                // leave a newly opened analysis marked as changed.
                session_.AnalysisChanged = false;
            }
            session_.ScreenUpdating = false;
            break;
        case 2:
            session_.ErrorFlag = SaveAnalysis(analysis_, session_, settings_) != FileOutcome::Done;
            ui().processEvents();
            break;
        case 3:
            session_.ErrorFlag = SaveAnalysisAs(analysis_, session_, settings_) != FileOutcome::Done;
            ui().processEvents();
            // Save As may give the analysis another name, so the caption is set again; plain Save
            // leaves it alone.
            SetScreenCaption(analysis_, session_, this, kTitle);
            break;
        default:
            break;
    }
    // Reached from every case, so the hourglass that opening turns on goes off whatever the
    // outcome.
    ui().setHourglass(false);
}

void AnalysisGuideScreen::mnu_File_Print_Click(int index) {
    if (index == 0)
        printTopic();
    else if (index == 1)
        previewTopic();
}

namespace {

// The page settings of a printed topic, which they keep afterwards.
void setTopicPage(Settings& settings) {
    settings.PageOrientation = 0;
    settings.PaperSizeCode = 1;
    settings.PageMargins = {1440, 1440, 1440, 1440};
}

}  // namespace

void AnalysisGuideScreen::printTopic() {
    const QString title = kTitle + QStringLiteral(" - ") + pnl_ContentsHdr->text();
    std::unique_ptr<ReportPrinter> printer = chooseReportPrinter(this, title);
    // No printer was chosen: leaves before the session or the page settings are touched.
    if (!printer)
        return;
    ui().setHourglass(true);
    session_.ReportKind = ReportKinds::Guide;
    // What the item says: the selection while there is one.
    session_.PrintText = txt_Contents->textCursor().hasSelection() ? txt_Contents->SelRTF()
                                                                   : txt_Contents->TextRTF();
    setTopicPage(settings_);
    ReportDocument doc;
    // The text and the page reach this call through the session and the settings, so both must be
    // set first; it lays them out into doc, which is then printed.
    PrintRichTextDocument(session_, settings_, doc);
    ui().processEvents();
    printDocumentCopies(*printer, doc);
    ui().setHourglass(false);
}

void AnalysisGuideScreen::previewTopic() {
    session_.ReportKind = ReportKinds::Guide;
    // The whole topic, even while part of it is selected.
    session_.PrintText = txt_Contents->TextRTF();
    setTopicPage(settings_);
    ReportDocument doc;
    PrintRichTextDocument(session_, settings_, doc);
    ui().processEvents();
    previewReport(analysis_, session_, settings_, doc, this,
                  kTitle + QStringLiteral(" - ") + pnl_ContentsHdr->text());
    ui().setHourglass(false);
}

void AnalysisGuideScreen::mnu_Exit_Click() {
    // Set before the call, so that whatever ExitProgram runs already finds the request.
    session_.ExitRequested = true;
    ExitProgram(groups());
}

// ---- Startup Screen, Go To, Find, Help ----

void AnalysisGuideScreen::checkStartupItem(int index) {
    // Leaves one item checked at most; an index outside 0 to 6 clears them all.
    for (int i = 0; i < 7; ++i)
        mnu_Setup_Start[i]->setChecked(i == index);
}

void AnalysisGuideScreen::mnu_Setup_Start_Click(int index) {
    if (chooseStartupScreen(settings_, index))
        checkStartupItem(index);
}

void AnalysisGuideScreen::mnu_Go_Click(int index) {
    goToFromFrontScreen(groups(), this, Screen::AnalysisGuide, 1, index);
}

void AnalysisGuideScreen::mnu_Find_Click() {
    ShowFindReplace(txt_Contents, session_, this);
}

void AnalysisGuideScreen::mnu_Help_Click() {
    DeleteHelpIndexFiles();
    ShowHelpTopic(kHelpContext);
}

// Only hands over a factory; a screen is built when the registry calls it, with the parent given
// then. The worksheet services go unused here.
void registerAnalysisGuideScreen() {
    registerMainScreen(1,
                       [](const MainScreenInfo& info, const MainScreenGroups& groups,
                          const WorksheetServices&, QWidget* parent) -> MainScreenPage* {
                           return new AnalysisGuideScreen(info, groups, parent);
                       });
}
