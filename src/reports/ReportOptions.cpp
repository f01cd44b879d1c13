/*
 * Runs the modal window in which the cover data and the report's items are chosen.
 * ShowReportOptions binds the caller's state, partsOf picks the fields the dialog works with, and
 * hostOver wraps larger actions, such as writing or previewing the report, as callbacks. The
 * constructor builds the widgets first and then loads them; Form_Load also keeps the opening texts
 * and ticks, against which hasChanges compares. coverTexts and coverBoxes tie the eleven cover
 * texts to their boxes by position, and storeCover uses the same pairing to write the texts back.
 */
#include "reports/ReportOptions.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "document/ProgramSettings.h"
#include "document/SettingsReaders.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/AnalysisReport.h"
#include "reports/AnalysisResults.h"
#include "reports/PrintPreviewWindow.h"
#include "ui/ContextHelp.h"
#include "ui/DialogSetUp.h"
#include "ui/ReportFontsAndLabels.h"
#include "ui/SharedResources.h"
#include "ui/WorksheetServices.h"

namespace {

// Typing stops at the limit; deleting and replacing a selection never do, and
// a paste is cut to what fits. A longer text set by the program stays whole.
class TypingLimit final : public QObject {
public:
    // The box is the parent, so the limiter lives exactly as long as its box and nobody has to
    // delete it. before_ starts with the text already there, as no change notice has come yet.
    TypingLimit(QLineEdit* box, int limit) : QObject(box), box_(box), limit_(limit) {
        before_ = box->text();
        // The box's own text: a cut made while an edit is announced comes
        // before the edit's own change notice.
        connect(box, &QLineEdit::textChanged, this, [this] { before_ = box_->text(); });
        // QLineEdit sends textEdited before textChanged, so before_ still holds the text from
        // before the keystroke when edited runs.
        connect(box, &QLineEdit::textEdited, this, &TypingLimit::edited);
        box->installEventFilter(this);
    }

protected:
    // The selection waits for the next turn of the event loop, because a mouse press that brings
    // the focus goes on to place the cursor and would undo it. With box_ as the timer's context,
    // the call is dropped if the box is gone by then.
    bool eventFilter(QObject*, QEvent* event) override {
        // Entering a box selects its whole text.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, box_, [b = box_] { b->selectAll(); });
        // The event is only watched; false lets the box handle it as usual.
        return false;
    }

private:
    // Cuts an insertion to the room left, wherever it was made. With limit 12 and "ABCDEFGHIJ",
    // pasting "wxyz" after the C gives head 3, tail 7, inserted 4 and room 2: the box gets
    // "ABCwxDEFGHIJ" with the cursor at 5.
    void edited(const QString& now) {
        const QString old = before_;
        // The second test lets a text that is already too long shrink: with limit 12, 15
        // characters may become 14. Typing a sixteenth fails both tests and finds no room, so the
        // old text comes back.
        if (now.size() <= limit_ || now.size() <= old.size()) {
            before_ = now;
            return;
        }
        // The typed or pasted part lies between what both texts share at
        // their start and at their end.
        qsizetype head = 0;
        while (head < old.size() && head < now.size() && old[head] == now[head])
            ++head;
        // The tail may not reach into the head, or repeated letters would count twice: from "aa"
        // to "aaa" the head is 2, the tail 0 and the insertion 1.
        qsizetype tail = 0;
        while (tail < old.size() - head && tail < now.size() - head &&
               old[old.size() - 1 - tail] == now[now.size() - 1 - tail])
            ++tail;
        const qsizetype inserted = now.size() - head - tail;
        const qsizetype room = std::max<qsizetype>(0, limit_ - head - tail);
        const QString cut =
            now.left(head) + now.mid(head, std::min(inserted, room)) + now.right(tail);
        // setText sends textChanged but not textEdited, so this does not call edited again, and
        // the textChanged handler brings before_ up to the cut text.
        box_->setText(cut);
        // setText leaves the cursor at the end; this puts it back behind the part that was kept.
        box_->setCursorPosition(int(head + std::min(inserted, room)));
    }

    QLineEdit* box_;
    int limit_;
    QString before_;
};

// Draws one 13 by 13 check box picture. The pressed grey goes before the white background, and
// disabled only greys the frame and the tick when white is set. A QPixmap needs the running GUI
// application, so the pictures cannot be made before it exists.
QPixmap drawCheck(bool checked, bool pressed, bool disabled, bool white) {
    const int size = 13;
    QPixmap pic(size, size);
    pic.fill(Qt::transparent);
    QPainter p(&pic);
    const QColor back = pressed ? QColor(192, 192, 192)
                                : (white ? Qt::white : QColor(disabled ? 224 : 255, 255, 255));
    const QColor line = disabled ? QColor(160, 160, 160) : QColor(64, 64, 64);
    p.fillRect(0, 0, size, size, back);
    p.setPen(line);
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, so 12 keeps
    // the frame on the last pixels, 0 to 12.
    p.drawRect(0, 0, size - 1, size - 1);
    if (checked) {
        QPen pen(disabled ? QColor(160, 160, 160) : Qt::black, 2);
        p.setPen(pen);
        p.drawLine(3, 6, 5, 9);
        p.drawLine(5, 9, 10, 3);
    }
    return pic;
}

}  // namespace

// Pictures of the grid's cells, shared by the grid code.
CheckPictures reportCheckPictures(bool enabled) {
    // The order is unticked, ticked, unticked pressed, ticked pressed. Passing enabled as the
    // pressed state makes a disabled cell's pressed pictures the same as its resting ones, so it
    // shows no reaction to the mouse.
    return {drawCheck(false, false, !enabled, true), drawCheck(true, false, !enabled, true),
            drawCheck(false, enabled, !enabled, true), drawCheck(true, enabled, !enabled, true)};
}
// A button cell has no tick, so both states share a picture; only the pressed pair differs, by its
// grey background.
CheckPictures reportButtonPictures() {
    const QPixmap p = drawCheck(false, false, false, true);
    return {p, p, drawCheck(false, true, false, true), drawCheck(false, true, false, true)};
}

// Looks the limit up by the box's object name, so renaming a box in buildWindow means renaming it
// here too.
int PrintOpt::typingLimit(const QString& name) {
    static const std::pair<const char*, int> limits[] = {
        {"ReportTitleBox", 71},    {"OrganizationBox", 41},   {"SubmitterBox", 26},
        {"ApproverBox", 26},       {"txt_Location", 31},      {"txt_SubmitterTitle", 19},
        {"txt_SubmitterOrg", 19},  {"txt_ApproverTitle", 19}, {"txt_ApproverOrg", 19},
        {"txt_SubmitterDate", 12}, {"txt_ApproverDate", 12}};
    for (const auto& [box, limit] : limits)
        if (name == QLatin1String(box))
            return limit;
    // With a limit of 0, TypingLimit removes whatever would lengthen the text. A new box made with
    // buildWindow's box helper therefore needs its entry in the table.
    return 0;
}

// Picks the fields the dialog works with out of the three state groups. Designated initializers
// must follow the order in which the struct declares its members, so a new field has to go in at
// its declared place.
ReportOptionsParts PrintOpt::partsOf(const StateGroups& groups) {
    Session& s = groups.session;
    return {.cover = groups.analysis.report,
            .analysisFileName = s.AnalysisFileName,
            .currentScreen = s.CurrentScreen,
            .showDescription = s.ShowDescription,
            .printPageHeaders = s.PrintPageHeaders,
            .sectionSelected = s.ReportSectionSelected,
            .notesSelected = s.ReportNotesSelected,
            .paretoSelected = s.ReportParetoSelected,
            .itemSelection = s.ReportItemSelection,
            .optionsVisited = s.ReportOptionsVisited,
            .mainStepDone = s.MainStepDone,
            .userStepDone = s.UserStepDone,
            .systemStepDone = s.SystemStepDone,
            .analysisChanged = s.AnalysisChanged,
            .errorFlag = s.ErrorFlag,
            .reportKind = s.ReportKind,
            .analysisReportHeader = s.AnalysisReportHeader,
            .dataEntryParameter = s.DataEntryParameter,
            .companyLogoFile = groups.settings.CompanyLogoFile,
            .homeFolder = groups.settings.HomeFolder};
}

// Each callback keeps its own copy of g, but g refers to the analysis, session and settings, so
// the callbacks work on the live state. Those three, and the tools captured by reference below,
// must outlive the host.
ReportOptionsHost PrintOpt::hostOver(const StateGroups& g, const WorksheetServices& services) {
    ReportOptionsHost host;
    host.reportItems = [g](const QString& screen) {
        return FillReportItems(g.analysis, g.session, screen);
    };
    host.loadDefaultCover = [g] { LoadReportOptions(g.analysis.report, g.settings); };
    host.saveDefaultCover = [g] { return SaveReportOptions(g.analysis.report); };
    host.computeResults = [g] { PrintAnalysisResults(g.analysis, g.session, g.settings); };
    host.writeReport = [g](ReportDocument& doc) {
        StartReportDocument(g.session, g.settings, doc);
        doc.setOrientation(0);
        return BuildAnalysisReport(g.analysis, g.session, g.settings, doc);
    };
    host.preview = [g](const ReportDocument& doc, QWidget* parent, const QString& title) {
        previewReport(g.analysis, g.session, g.settings, doc, parent, title);
    };
    host.showFontsOrLabels = [g](int item, int fontsItem) {
        return showReportFontsOrLabels(g.session, g.settings, item, fontsItem);
    };
    // The notes editor on the item's notes, of the module slot when one is
    // given, as the module's own windows open them.
    host.editNotes = [g, &tools = services.tools](QWidget* owner, const QString& contextKey,
                                                  int module) {
        // editNotes takes only the key and the owner, so the slot has to be in the session before
        // the call. 0 means that no slot was given and leaves the current module alone.
        if (module)
            g.session.CurrentModule = module;
        tools.editNotes(contextKey, owner);
    };
    host.setUpDialog = [g](QWidget* dialog) { setUpOptionDialog(g.session, g.settings, dialog); };
    return host;
}

PrintOpt::PrintOpt(const ReportOptionsParts& parts, ReportOptionsHost host, QWidget* opener,
                   ResultReceiver<ReportOptionsResult> receiver)
    : QDialog(opener), receiver_(std::move(receiver)), p_(parts), host_(std::move(host)) {
    setObjectName(QStringLiteral("PrintOpt"));
    setWindowTitle(QStringLiteral("Report Options"));
    setHelpPage(this, 543);  // the Help menu's page
    setModal(true);
    // The opening screen is noted before the window is built; Form_Load decides by it whether
    // Select is shown.
    screen_ = p_.currentScreen;
    buildWindow();
    Form_Load();
}

PrintOpt::~PrintOpt() = default;

// The order is a contract with coverBoxes: the same index must mean the same field in both, such
// as 3 for the submitter and 7 for the approver. The pointers lead into cover and hold only while
// it lives.
std::array<QString*, 11> PrintOpt::coverTexts(ReportCover& cover) {
    return {&cover.ReportTitle,         &cover.ReportOrganization,   &cover.ReportLocation,
            &cover.ReportSubmitter,     &cover.ReportSubmitterTitle, &cover.ReportSubmitterOrg,
            &cover.ReportSubmitterDate, &cover.ReportApprover,       &cover.ReportApproverTitle,
            &cover.ReportApproverOrg,   &cover.ReportApproverDate};
}

// The boxes in the order of coverTexts. The members are filled in by buildWindow, so this may be
// called only after it. The read-only file name box is left out, as it is not a cover text.
std::array<QLineEdit*, 11> PrintOpt::coverBoxes() const {
    return {ReportTitleBox,     OrganizationBox,  txt_Location,      SubmitterBox,
            txt_SubmitterTitle, txt_SubmitterOrg, txt_SubmitterDate, ApproverBox,
            txt_ApproverTitle,  txt_ApproverOrg,  txt_ApproverDate};
}

void PrintOpt::buildWindow() {
    // The layout has to exist before buildMenus runs, since that hangs the menu bar on layout().
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(8);
    buildMenus();
    tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("tb"));
    tb->setIconSize(QSize(20, 20));
    outer->addWidget(tb);
    buildToolbar();

    const auto box = [this](const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        // The object name must be set before this line, because typingLimit searches by it.
        new TypingLimit(b, typingLimit(b->objectName()));
        return b;
    };
    const auto caption = [this](const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    };
    const auto check = [this](const QString& name, const QString& text) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(name);
        if (SharedResources::isLoaded())
            c->setCursor(SharedResources::instance().customPointer());
        return c;
    };
    // Ticks 0 to 4 get no text, as includeColumn puts an "Include" label above them; only 5 and 6
    // carry their own.
    for (int i = 0; i < 7; ++i)
        chkInclude[i] = check(QStringLiteral("chkInclude(%1)").arg(i), QString());
    chkInclude[5]->setText(QStringLiteral("Include &Analysis Description"));
    chkInclude[6]->setText(QStringLiteral("Include &Logo (See Options)"));
    chkDefault[0] = check(QStringLiteral("chkDefault(0)"), QStringLiteral("&Use Default"));
    chkDefault[1] = check(QStringLiteral("chkDefault(1)"), QStringLiteral("Set De&fault"));

    Panel3D2 = new QGroupBox(QStringLiteral("   Administrative Data"), this);
    Panel3D2->setObjectName(QStringLiteral("Panel3D2"));
    auto* g = new QGridLayout(Panel3D2);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    ReportTitleBox = box("ReportTitleBox");
    OrganizationBox = box("OrganizationBox");
    txt_Location = box("txt_Location");
    SubmitterBox = box("SubmitterBox");
    txt_SubmitterTitle = box("txt_SubmitterTitle");
    txt_SubmitterOrg = box("txt_SubmitterOrg");
    txt_SubmitterDate = box("txt_SubmitterDate");
    ApproverBox = box("ApproverBox");
    txt_ApproverTitle = box("txt_ApproverTitle");
    txt_ApproverOrg = box("txt_ApproverOrg");
    txt_ApproverDate = box("txt_ApproverDate");
    txt_FileName = new QLineEdit(this);
    txt_FileName->setObjectName(QStringLiteral("txt_FileName"));
    txt_FileName->setReadOnly(true);

    // r is the next free grid row. Each block takes two, captions above boxes: title 0 and 1,
    // company 2 and 3, submitter 4 and 5, approver 6 and 7, file name 8 and 9, which leaves row 10
    // for the default ticks.
    int r = 0;
    const auto includeColumn = [&](int row, int index) {
        auto* l = new QLabel(QStringLiteral("Include"), this);
        l->setAlignment(Qt::AlignCenter);
        g->addWidget(l, row, 4);
        g->addWidget(chkInclude[index], row + 1, 4, Qt::AlignCenter);
    };
    g->addWidget(caption(" Report Title"), r, 0, 1, 4);
    g->addWidget(ReportTitleBox, r + 1, 0, 1, 4);
    includeColumn(r, 0);
    r += 2;
    g->addWidget(caption(" Company"), r, 0, 1, 2);
    g->addWidget(caption(" Location"), r, 2, 1, 2);
    g->addWidget(OrganizationBox, r + 1, 0, 1, 2);
    g->addWidget(txt_Location, r + 1, 2, 1, 2);
    includeColumn(r, 1);
    r += 2;
    // Captures r by reference and moves it on by two, so the order of the calls decides which
    // person stands on top.
    const auto person = [&](const char* who, QLineEdit* name, QLineEdit* title, QLineEdit* org,
                            QLineEdit* date, int index) {
        g->addWidget(caption(who), r, 0);
        g->addWidget(caption(" Title"), r, 1);
        g->addWidget(caption(" Organization"), r, 2);
        g->addWidget(caption(" Date"), r, 3);
        g->addWidget(name, r + 1, 0);
        g->addWidget(title, r + 1, 1);
        g->addWidget(org, r + 1, 2);
        g->addWidget(date, r + 1, 3);
        includeColumn(r, index);
        r += 2;
    };
    person(" Submitted By", SubmitterBox, txt_SubmitterTitle, txt_SubmitterOrg, txt_SubmitterDate,
           2);
    person(" Approved By", ApproverBox, txt_ApproverTitle, txt_ApproverOrg, txt_ApproverDate, 3);
    g->addWidget(caption(" File Name"), r, 0, 1, 4);
    g->addWidget(txt_FileName, r + 1, 0, 1, 4);
    includeColumn(r, 4);
    r += 2;
    auto* defaults = new QHBoxLayout;
    defaults->addWidget(chkDefault[0]);
    defaults->addSpacing(20);
    defaults->addWidget(chkDefault[1]);
    defaults->addStretch(1);
    defaults->addWidget(chkInclude[6]);
    g->addLayout(defaults, r, 0, 1, 5);
    // Spare width is shared 3 to 2 to 2 to 2. Column 4 has no stretch, so the "Include" column
    // stays narrow.
    for (int c = 0; c < 4; ++c)
        g->setColumnStretch(c, c == 0 ? 3 : 2);
    outer->addWidget(Panel3D2);

    Panel3D3 = new QGroupBox(QStringLiteral("   Report Options"), this);
    Panel3D3->setObjectName(QStringLiteral("Panel3D3"));
    auto* lower = new QVBoxLayout(Panel3D3);
    ss = new SpreadGrid(Panel3D3);
    ss->setObjectName(QStringLiteral("ss"));
    // One grid row per report item, so a grid row's number is also the item's number.
    ss->setMaxRows(kReportItemCount);
    ss->setMaxCols(5);
    ss->verticalHeader()->hide();
    ss->setSelectionMode(QAbstractItemView::NoSelection);
    ss->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ss->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ss->setColWidth(1, 34);
    ss->setColWidth(2, 300);
    for (int c = 3; c <= 5; ++c) {
        ss->setColWidth(c, 70);
        ss->setColAlignment(c, Qt::AlignCenter);
    }
    ss->horizontalHeader()->setStretchLastSection(true);
    lower->addWidget(ss);
    lower->addWidget(chkInclude[5]);
    outer->addWidget(Panel3D3, 1);
    // The signal gives the row first and the handler takes the column first. Both are int, so the
    // compiler would not notice a mix-up.
    connect(ss, &SpreadGrid::checkChanged, this,
            [this](int row, int column) { ss_ButtonClicked(column, row); });

    // clicked answers the user's clicks and not setChecked, so the ticks that Form_Load sets do
    // not run these handlers; toggled would.
    for (int i = 0; i < 7; ++i)
        connect(chkInclude[i], &QCheckBox::clicked, this, [this, i] { chkInclude_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(chkDefault[i], &QCheckBox::clicked, this, [this, i] { chkDefault_Click(i); });
}

void PrintOpt::buildMenus() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));
    layout()->setMenuBar(bar);
    const auto item = [this, bar](const QString& name, const QString& text, auto run) {
        QAction* a = bar->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    mnu_Exit[0] =
        item(QStringLiteral("mnu_Exit(0)"), QStringLiteral("&OK"), [this] { mnu_Exit_Click(0); });
    mnu_Exit[1] = item(QStringLiteral("mnu_Exit(1)"), QStringLiteral("&Cancel"),
                       [this] { mnu_Exit_Click(1); });
    mnu_Print =
        item(QStringLiteral("mnu_Print"), QStringLiteral("&Print"), [this] { mnu_Print_Click(); });
    mnu_View =
        item(QStringLiteral("mnu_View"), QStringLiteral("Pre&view"), [this] { mnu_View_Click(); });
    mnu_Select = item(QStringLiteral("mnu_Select"), QStringLiteral("&Select"),
                      [this] { mnu_Select_Click(); });
    QMenu* options = bar->addMenu(QStringLiteral("Op&tions"));
    options->setObjectName(QStringLiteral("mnu_Options"));
    const char* const captions[] = {"&Fonts", "&Nomenclature", "-", "Organization &Logo"};
    // The separator keeps index 2, so the logo command is 3 here and in tb_ButtonClick. It gets a
    // name and a place in the array but no handler.
    for (int i = 0; i < 4; ++i) {
        QAction* a =
            i == 2 ? options->addSeparator() : options->addAction(QString::fromLatin1(captions[i]));
        a->setObjectName(QStringLiteral("mnu_Options_Action(%1)").arg(i));
        if (i != 2)
            connect(a, &QAction::triggered, this, [this, i] { mnu_Options_Action_Click(i); });
        mnu_Options_Action[i] = a;
    }
    mnu_Help =
        item(QStringLiteral("mnu_Help"), QStringLiteral("&Help"), [this] { mnu_Help_Click(); });
}

void PrintOpt::buildToolbar() {
    // The pictures must be loaded before ImageList is read for the buttons.
    LoadToolbarImages();
    const auto& images = SharedResources::instance().ImageList;
    const std::pair<const char*, const char*> buttons[] = {{"OK", "OK"},
                                                           {"cancel", "Cancel"},
                                                           {nullptr, nullptr},
                                                           {"print", "Print Report"},
                                                           {"preview", "Preview"},
                                                           {nullptr, nullptr},
                                                           {"font", "Report Font"},
                                                           {"notes", "Report Nomenclature"},
                                                           {"logo", "Report Logo"},
                                                           {nullptr, nullptr},
                                                           {"help", "Help"}};
    // A key serves three times: to find the picture, as the end of the object name, and as the
    // word tb_ButtonClick compares. A null key stands for a separator.
    for (const auto& [key, tip] : buttons) {
        if (!key) {
            tb->addSeparator();
            continue;
        }
        const QString k = QString::fromLatin1(key);
        QAction* a = tb->addAction(QIcon(images.value(k)), QString::fromLatin1(tip));
        a->setObjectName(QStringLiteral("tb_") + k);
        a->setToolTip(QString::fromLatin1(tip));
        connect(a, &QAction::triggered, this, [this, k] { tb_ButtonClick(k); });
    }
}

// Fills the widgets from p_ and records the state at opening. It needs the finished window, and
// loading_ is set for as long as values are being put in.
void PrintOpt::Form_Load() {
    loading_ = true;
    const auto texts = coverTexts(p_.cover);
    const auto boxes = coverBoxes();
    for (int i = 0; i < 11; ++i) {
        openTexts_[i] = *texts[i];
        boxes[i]->setText(texts[i]->trimmed());
        // Read back from the box after trimming, so blanks around a stored text do not count as a
        // change in hasChanges; openTexts_ keeps the text untrimmed.
        openBoxes_[i] = boxes[i]->text();
    }
    txt_FileName->setText(p_.analysisFileName);
    // The order is that of chkInclude's indexes, and storeCover must keep to it. Index 6, the logo
    // tick, goes with printPageHeaders.
    const qint16 flags[7] = {p_.cover.ShowReportTitle,   p_.cover.ShowOrganization,
                             p_.cover.ShowSignatures[0], p_.cover.ShowSignatures[1],
                             p_.cover.ShowFileName,      p_.showDescription,
                             p_.printPageHeaders};
    for (int i = 0; i < 7; ++i)
        chkInclude[i]->setChecked(flags[i] != 0);
    // Any value but 0 becomes -1, the form in which storeCover writes a set flag.
    for (int i = 0; i < 6; ++i)
        openFlags_[i] = flags[i] != 0 ? -1 : 0;
    prepareGrid();
    for (int r = 1; r <= kReportItemCount; ++r)
        openNotes_[r] = p_.notesSelected[r];
    chkDefault[0]->setChecked(false);
    chkDefault[1]->setChecked(false);
    mnu_Select->setVisible(screen_ == Screen::AnalysisDescription);
    enableReportCommands();
    // Room for the grid's rows down to the analysis-description check.
    const int rowHeight = ss->verticalHeader()->defaultSectionSize();
    // Ten of the 22 rows are asked for and the rest scroll. With a header of 24 and rows of 20
    // pixels this gives 24 + 200 + 4 = 228.
    ss->setMinimumHeight(ss->horizontalHeader()->sizeHint().height() + 10 * rowHeight + 4);
    // The five columns beside the vertical scroll bar, never a horizontal one.
    int width = 2 * ss->frameWidth() + ss->verticalScrollBar()->sizeHint().width();
    for (int c = 1; c <= 5; ++c)
        width += ss->ColWidth(c);
    ss->setMinimumWidth(width);
    // Fonts, a fit to the screen under large fonts, and the centre of the screen.
    host_.setUpDialog(this);
    // loading_ ends before ShowDefaultChecks runs, and busy_ is cleared as the very last step.
    loading_ = false;
    ShowDefaultChecks();
    // Print and Preview follow the remembered ticks.
    enableReportCommands();
    busy_ = false;
}

void PrintOpt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // On a short screen the grid gives up rows (it scrolls) before the dialog
    // runs past the screen's foot.
    const int rowHeight = ss->verticalHeader()->defaultSectionSize();
    // The floor given here is four rows, against the ten Form_Load asks for: with a header of 24
    // and rows of 20 pixels, 108 instead of 228.
    keepWindowOnScreen(this, ss, ss->horizontalHeader()->sizeHint().height() + 4 * rowHeight + 4);
}

// Works on the menu items only. The toolbar's buttons are separate actions that stay enabled,
// which is why tb_ButtonClick asks the menu items before it prints or previews.
void PrintOpt::enableReportCommands() {
    const bool any = AnyItemChecked();
    mnu_Print->setEnabled(any);
    mnu_View->setEnabled(any);
    mnu_Select->setEnabled(any);
}

// The keys are those of buildToolbar, and an unknown one does nothing. Fonts, nomenclature and
// logo go by their index in the options menu: 0, 1 and 3.
void PrintOpt::tb_ButtonClick(const QString& key) {
    if (key == QLatin1String("OK"))
        mnu_Exit_Click(0);
    else if (key == QLatin1String("cancel"))
        mnu_Exit_Click(1);
    // The buttons do what their menu items can: nothing ticked, no report.
    else if (key == QLatin1String("print")) {
        if (mnu_Print->isEnabled())
            mnu_Print_Click();
    } else if (key == QLatin1String("preview")) {
        if (mnu_View->isEnabled())
            mnu_View_Click();
    }
    else if (key == QLatin1String("font"))
        mnu_Options_Action_Click(0);
    else if (key == QLatin1String("notes"))
        mnu_Options_Action_Click(1);
    else if (key == QLatin1String("logo"))
        mnu_Options_Action_Click(3);
    else if (key == QLatin1String("help"))
        mnu_Help_Click();
}

// Compares with the state at opening and not with a record of edits, so a letter typed and deleted
// again is no change. Applied defaults count at once, whatever the boxes show.
bool PrintOpt::hasChanges() const {
    if (defaultsApplied_)
        return true;
    const auto boxes = coverBoxes();
    for (int i = 0; i < 11; ++i)
        if (boxes[i]->text() != openBoxes_[i])
            return true;
    for (int i = 0; i < 6; ++i)
        if (chkInclude[i]->isChecked() != (openFlags_[i] != 0))
            return true;
    return false;
}

// True when a cover box holds at least one character, even a blank, or when an item is ticked.
bool PrintOpt::entered() const {
    for (QLineEdit* b : coverBoxes())
        if (!b->text().isEmpty())
            return true;
    return AnyItemChecked();
}

// Writes the boxes and ticks into p_ in the order Form_Load read them. The texts go as the boxes
// show them, so a stored text with blanks around it comes back trimmed even if nobody touched it.
void PrintOpt::storeCover() {
    const auto texts = coverTexts(p_.cover);
    const auto boxes = coverBoxes();
    for (int i = 0; i < 11; ++i)
        *texts[i] = boxes[i]->text();
    const auto flag = [this](int i) -> qint16 { return chkInclude[i]->isChecked() ? -1 : 0; };
    p_.cover.ShowReportTitle = flag(0);
    p_.cover.ShowOrganization = flag(1);
    p_.cover.ShowSignatures[0] = flag(2);
    p_.cover.ShowSignatures[1] = flag(3);
    p_.cover.ShowFileName = flag(4);
    p_.showDescription = flag(5);
    p_.printPageHeaders = flag(6);
}

bool ShowReportOptions(Analysis& analysis, Session& session, Settings& settings,
                       const WorksheetServices& services, QWidget* opener,
                       ResultReceiver<ReportOptionsResult> receiver) {
    // Refers to the caller's three objects without copying them. They outlast the dialog and its
    // callbacks, because exec returns only once the window is closed.
    const StateGroups groups{analysis, session, settings};
    PrintOpt dialog(PrintOpt::partsOf(groups), PrintOpt::hostOver(groups, services), opener,
                    std::move(receiver));
    dialog.exec();
    // The outcome is read while the dialog still exists; it is destroyed on return, before its
    // parent, the opener.
    return dialog.kept();
}
