/*
 * Searches and replaces in a rich text box or a grid from one modal dialog, whose buttons all
 * arrive in cmd_Click. In rich text SearchPosition moves through the range from rangeStart_ to
 * SearchEnd, and a replacement shifts the end by its change in length; foundStart_ and foundText_
 * tie Replace to the hit selected last. In a grid the search compares whole cells of one column,
 * and FoundRow marks where it stands. Replace All collects its rich text hits through
 * findOccurrences and edits them in one pass. Closing gives the focus back to the target.
 */
#include "tools/FindReplace.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/ContextHelp.h"
#include "ui/DialogFrame.h"
#include "ui/EntryHelpers.h"
#include "ui/Fonts.h"
#include "ui/HelpTopics.h"
#include "ui/OpenWindowOf.h"
#include "ui/SharedResources.h"

namespace {

const QColor kNormal(230, 230, 230);
const QColor kHover(240, 240, 240);
constexpr int kHelpContext = 333;

const QString kFindFirst = QStringLiteral("&Find First");
const QString kFindNext = QStringLiteral("Find &Next");
const QString kFindFirstAgain = QStringLiteral("Find Fi&rst");
const QString kNotFound = QStringLiteral("Search text not found.");
const QString kTableSearched = QStringLiteral("The table has been searched and ");

// The slot that holds the open dialog: ShowFindReplace fills and empties it, FindReplaceWindow
// reads it.
constexpr auto& openDialog = OpenWindowOf<FindReplaceDialog>;

QString colourText(const QColor& c) {
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The analysis guide's topic text is only searched, never changed.
bool isGuideTopicText(const QTextEdit* box) {
    if (box->objectName() != QLatin1String("txt_Contents"))
        return false;
    // The guide is a page inside the main window.
    for (const QWidget* w = box->parentWidget(); w; w = w->parentWidget())
        if (w->objectName() == QLatin1String("form_Start"))
            return true;
    return false;
}

}  // namespace

FindReplaceParts FindReplaceDialog::partsOf(const QPointer<QObject>& target,
                                            const Session& session) {
    return {.target = target,
            .proposedText = session.FindSelectedText,
            .callerScreen = session.CallerScreen,
            .fitToScreen = [&session](QWidget* dialog) {
                // The session is captured by reference and must still exist when the constructor
                // calls this. Without the flag the size set by buildControls stays.
                if (session.LargeFontsFlag)
                    FitFormToScreen(session, dialog);
            }};
}

FindReplaceDialog::FindReplaceDialog(const FindReplaceParts& parts, QWidget* owner)
    : QDialog(owner), p_(parts) {
    setObjectName(QStringLiteral("form_Find"));
    setWindowTitle(QStringLiteral("Find/Replace"));
    setHelpPage(this, kHelpContext);
    // Which of these casts succeeds decides the kind of search in the handlers below.
    rich_ = qobject_cast<QTextEdit*>(p_.target.data());
    grid_ = qobject_cast<SpreadGrid*>(p_.target.data());
    buildControls();
    if (p_.fitToScreen)
        p_.fitToScreen(this);

    if (grid_) {
        pnl_Search->setEnabled(false);
        pnl_SearchHdr->setEnabled(false);
        opt_Search[0]->setEnabled(false);
        opt_Search[1]->setEnabled(false);
        chk_Match[0]->setEnabled(false);
        // Row 0 stands before the first row, so the first search starts at row 1.
        FoundRow = 0;
    } else if (rich_) {
        const QTextCursor c = rich_->textCursor();
        if (c.hasSelection()) {
            opt_Search[0]->setChecked(true);
            // A selection becomes the search range: one from 10 to 25 lets the search run from 10
            // and take hits that end at 25 or before.
            SearchPosition = c.selectionStart();
            SearchEnd = c.selectionEnd();
        } else {
            opt_Search[0]->setEnabled(false);
            opt_Search[1]->setChecked(true);
            SearchPosition = 0;
            // characterCount() includes the closing paragraph mark, so "abc" counts 4 and the last
            // position a hit may end at is 3.
            SearchEnd = rich_->document()->characterCount() - 1;
        }
        // Stays put while SearchPosition moves on, so a search that runs out can start over at the
        // right place.
        rangeStart_ = SearchPosition;
        findOnly_ = isGuideTopicText(rich_);
    }
    // Off before the proposed text is put in below: its textChanged handler turns the find button
    // on, and doing this later would turn it off again.
    cmd[0]->setEnabled(false);
    cmd[2]->setEnabled(false);
    cmd[3]->setEnabled(false);
    if (findOnly_) {
        for (QWidget* w : {static_cast<QWidget*>(pnl_Label[2]), static_cast<QWidget*>(pnl_Replace),
                           static_cast<QWidget*>(shp[2]), static_cast<QWidget*>(shp[3])})
            w->hide();
        setWindowTitle(QStringLiteral("Find"));
    }
    if (!p_.proposedText.isEmpty())
        txt_What->setText(p_.proposedText);
    setFindCaption(kFindFirst);
    // Found text stays highlighted while the dialog has the focus.
    if (rich_) {
        QPalette p = rich_->palette();
        p.setColor(QPalette::Inactive, QPalette::Highlight,
                   p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   p.color(QPalette::Active, QPalette::HighlightedText));
        rich_->setPalette(p);
    }
    paintButtons(-1);
}

void FindReplaceDialog::buildControls() {
    QVBoxLayout* root = ColumnLayout(this, {8, 8, 8, 8}, 8);

    SSPanel10 = new QLabel(QStringLiteral("  Find"), this);
    SSPanel10->setObjectName(QStringLiteral("SSPanel10"));
    SSPanel10->setFrameShape(QFrame::Panel);
    SSPanel10->setFrameShadow(QFrame::Raised);
    QFont bold = SSPanel10->font();
    bold.setBold(true);
    SSPanel10->setFont(bold);
    SSPanel10->setMinimumHeight(SSPanel10->sizeHint().height() + 6);
    root->addWidget(SSPanel10);

    auto* body = new QHBoxLayout;
    body->setSpacing(12);
    root->addLayout(body, 1);
    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    body->addLayout(left, 1);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(6);
    left->addLayout(fields);
    // box is a reference to the member pointer, so the call both creates the field and stores it
    // in txt_What or txt_Replace.
    const auto textPanel = [this](const char* panelName, const char* boxName, QLineEdit*& box) {
        QFrame* panel = NamedFrame(this, QLatin1String(panelName), QFrame::Panel, QFrame::Sunken);
        auto* l = new QHBoxLayout(panel);
        // Four pixels in from the left, eight narrower than the panel, centred.
        l->setContentsMargins(4, 2, 4, 2);
        box = new QLineEdit(panel);
        box->setObjectName(QLatin1String(boxName));
        box->setFrame(false);
        box->setMinimumWidth(200);
        box->installEventFilter(this);
        l->addWidget(box, 0, Qt::AlignVCenter);
        return panel;
    };
    pnl_What = textPanel("pnl_What", "txt_What", txt_What);
    pnl_Replace = textPanel("pnl_Replace", "txt_Replace", txt_Replace);
    pnl_Label[0] = new QLabel(QStringLiteral("&Find What:"), this);
    pnl_Label[0]->setObjectName(QStringLiteral("pnl_Label(0)"));
    pnl_Label[0]->setBuddy(txt_What);
    pnl_Label[2] = new QLabel(QStringLiteral("Replace &With:"), this);
    pnl_Label[2]->setObjectName(QStringLiteral("pnl_Label(2)"));
    pnl_Label[2]->setBuddy(txt_Replace);
    fields->addWidget(pnl_Label[0], 0, 0);
    fields->addWidget(pnl_What, 0, 1);
    fields->addWidget(pnl_Label[2], 1, 0);
    fields->addWidget(pnl_Replace, 1, 1);

    auto* options = new QHBoxLayout;
    options->setSpacing(12);
    left->addLayout(options);
    auto* checks = new QVBoxLayout;
    const char* checkCaptions[2] = {"Find Whole Word &Only", "&Match Case"};
    for (int i = 0; i < 2; ++i) {
        chk_Match[i] = new QCheckBox(QString::fromLatin1(checkCaptions[i]), this);
        chk_Match[i]->setObjectName(QStringLiteral("chk_Match(%1)").arg(i));
        checks->addWidget(chk_Match[i]);
    }
    checks->addStretch(1);
    options->addLayout(checks);

    pnl_Search = NamedFrame(this, QStringLiteral("pnl_Search"), QFrame::Panel, QFrame::Sunken);
    QVBoxLayout* search = ColumnLayout(pnl_Search, {2, 2, 6, 4}, 2);
    pnl_SearchHdr = new QLabel(QStringLiteral("  Search"), pnl_Search);
    pnl_SearchHdr->setObjectName(QStringLiteral("pnl_SearchHdr"));
    pnl_SearchHdr->setFrameShape(QFrame::Panel);
    pnl_SearchHdr->setFrameShadow(QFrame::Raised);
    search->addWidget(pnl_SearchHdr);
    const char* optionCaptions[2] = {"Selected &Text", "Whole &Document"};
    for (int i = 0; i < 2; ++i) {
        opt_Search[i] = new QRadioButton(QString::fromLatin1(optionCaptions[i]), pnl_Search);
        opt_Search[i]->setObjectName(QStringLiteral("opt_Search(%1)").arg(i));
        search->addWidget(opt_Search[i]);
        connect(opt_Search[i], &QRadioButton::clicked, this, [this, i] { opt_Search_Click(i); });
    }
    options->addWidget(pnl_Search, 1);
    left->addStretch(1);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    body->addLayout(buttons);
    const char* captions[5] = {"&Find Next", "&Cancel", "&Replace", "Replace &All", "&Help"};
    const QCursor hand = SharedResources::instance().customPointer();
    for (int i = 0; i < 5; ++i) {
        shp[i] = new QFrame(this);
        shp[i]->setObjectName(QStringLiteral("shp(%1)").arg(i));
        auto* l = new QVBoxLayout(shp[i]);
        l->setContentsMargins(1, 1, 1, 1);
        cmd[i] = new QPushButton(QString::fromLatin1(captions[i]), shp[i]);
        cmd[i]->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        // Auto-default is off on all five and only cmd[0] is made the default below, so Return in
        // either text field presses the find button.
        cmd[i]->setAutoDefault(false);
        cmd[i]->setCursor(hand);
        // All five get the same minimum width, measured on a caption that cmd[0] takes on later,
        // so that a change of caption doesn't move the layout. A caption 70 wide gives 94 and
        // falls back to 104; one of 90 gives 114.
        cmd[i]->setMinimumWidth(std::max(104, cmd[i]->fontMetrics().horizontalAdvance(
                                                   QStringLiteral("Find Fi&rst")) + 24));
        cmd[i]->setMinimumHeight(cmd[i]->fontMetrics().height() + 12);
        cmd[i]->installEventFilter(this);
        l->addWidget(cmd[i]);
        buttons->addWidget(shp[i]);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    cmd[0]->setDefault(true);
    buttons->addStretch(1);
    setMouseTracking(true);

    connect(txt_What, &QLineEdit::textChanged, this, [this] { txt_What_Change(); });
    connect(txt_Replace, &QLineEdit::textChanged, this, [this] { txt_Replace_Change(); });
    setFixedSize(sizeHint());
}

void FindReplaceDialog::paintButtons(int hovered) {
    // Every button is painted on each call, so the one hovered before goes back to normal without
    // being remembered.
    for (int i = 0; i < 5; ++i) {
        const QString c = colourText(i == hovered ? kHover : kNormal);
        shp[i]->setStyleSheet(
            QStringLiteral("QFrame { border: 1px solid rgb(96, 96, 96); background: %1; }").arg(c));
        cmd[i]->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 2px outset %1;"
                                             " padding: 2px 8px; }"
                                             "QPushButton:pressed { border-style: inset; }"
                                             "QPushButton:disabled { color: rgb(150, 150, 150); }")
                                  .arg(c));
    }
}

void FindReplaceDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    txt_What->setFocus();
}

bool FindReplaceDialog::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == txt_What || watched == txt_Replace) && event->type() == QEvent::FocusIn)
        SelectAllText(static_cast<QWidget*>(watched));
    // Colours the buttons on Enter and Leave but consumes nothing; the event still goes on to the
    // base class.
    for (int i = 0; i < 5; ++i) {
        if (watched != cmd[i])
            continue;
        if (event->type() == QEvent::Enter)
            paintButtons(i);
        else if (event->type() == QEvent::Leave)
            paintButtons(-1);
    }
    return QDialog::eventFilter(watched, event);
}

void FindReplaceDialog::done(int result) {
    // Cancel, the close box and Esc all end here: the target gets the focus back.
    QWidget* target = rich_ ? static_cast<QWidget*>(rich_.data()) : grid_.data();
    QDialog::done(result);
    // The base call hides the dialog first, so the focus goes to a window that is no longer
    // blocked by it.
    if (target)
        target->setFocus();
}

void FindReplaceDialog::setFindCaption(const QString& caption) {
    cmd[0]->setText(caption);
}

void FindReplaceDialog::setReplaceEnabled(bool on) {
    cmd[2]->setEnabled(on);
    cmd[3]->setEnabled(on);
}

void FindReplaceDialog::txt_What_Change() {
    const bool any = !txt_What->text().isEmpty();
    cmd[0]->setEnabled(any);
    if (any)
        setFindCaption(kFindFirst);
}

void FindReplaceDialog::txt_Replace_Change() {
    // A replacement text alone enables both buttons, even before any hit. Replace then changes
    // nothing, as there is no remembered hit to overwrite, and goes on to the first search.
    setReplaceEnabled(!txt_Replace->text().isEmpty());
}

void FindReplaceDialog::opt_Search_Click(int index) {
    if (!rich_)
        return;
    const QTextCursor c = rich_->textCursor();
    // Choosing the selection when nothing is selected falls to the other branch and searches the
    // whole document.
    if (index == 0 && c.hasSelection()) {
        SearchPosition = c.selectionStart();
        SearchEnd = c.selectionEnd();
    } else {
        SearchPosition = 0;
        SearchEnd = rich_->document()->characterCount() - 1;
    }
    rangeStart_ = SearchPosition;
}

void FindReplaceDialog::cmd_Click(int index) {
    // Pending events are handled before the action, so the target pointers are tested only after
    // this.
    QApplication::processEvents();
    switch (index) {
    case 1:
        reject();
        return;
    case 4:
        ShowHelpTopic(kHelpContext);
        return;
    default:
        break;
    }
    if (grid_) {
        FindInGrid(index);
        return;
    }
    if (!rich_)
        return;
    if (index == 0) {
        findNextRich();
    } else if (index == 2) {
        // The result isn't needed: whether or not a hit was replaced, the search goes on to the
        // next one.
        replaceFoundRich();
        findNextRich();
    } else if (index == 3) {
        replaceAllRich();
    }
}

// ---- rich text ----

QTextDocument::FindFlags FindReplaceDialog::searchFlags() const {
    QTextDocument::FindFlags flags;
    if (chk_Match[0]->isChecked())
        flags |= QTextDocument::FindWholeWords;
    if (chk_Match[1]->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    return flags;
}

bool FindReplaceDialog::searchRich(int from, int to) {
    const QString what = txt_What->text();
    if (what.isEmpty())
        return false;
    const QTextCursor c = rich_->document()->find(what, from, searchFlags());
    // A hit has to end inside the range: with to at 20, one from 18 to 22 counts as none.
    if (c.isNull() || c.selectionEnd() > to)
        return false;
    rich_->setTextCursor(c);
    // Place and text are remembered together so that replaceFoundRich can tell this hit from a
    // selection the user made since.
    foundStart_ = c.selectionStart();
    foundText_ = c.selectedText();
    return true;
}

void FindReplaceDialog::foundRich() {
    FoundOnce = true;
    if (!ReplaceAllActive)
        ++OccurrenceCount;
    // The next search starts behind the hit, so hits don't overlap: "cat" found at 4 moves the
    // position to 7.
    SearchPosition = foundStart_ + int(foundText_.size());
    setFindCaption(kFindNext);
    setReplaceEnabled(true);
    activateWindow();
}

void FindReplaceDialog::findNextRich() {
    QTextCursor c = rich_->textCursor();
    // Dropped before searching, so a search without result leaves nothing highlighted and nothing
    // for Replace to act on.
    c.clearSelection();
    rich_->setTextCursor(c);
    if (searchRich(SearchPosition, SearchEnd)) {
        foundRich();
        return;
    }
    setFindCaption(kFindFirst);
    setReplaceEnabled(false);
    const QString what = txt_What->text();
    if (ReplaceAllActive) {
        replaceAllReport();
        ReplaceAllDone = true;
        SearchPosition = rangeStart_;
        return;
    }
    // After an earlier hit the user may start over; with none since the last restart the search
    // just reports below.
    if (FoundOnce) {
        const QString text =
            (OccurrenceCount > 0 ? QStringLiteral("No further occurrences of ")
                                 : QStringLiteral("No occurrences of ")) +
            what + QStringLiteral(" were found.") +
            QStringLiteral("\nDo you want to resume searching at the beginning of the document?");
        if (MsgBox(text, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Resume Search")) ==
            MsgAnswer::Yes) {
            // Starting over means the start of the range, which is the selection's start when
            // Selected Text is chosen. The count restarts at 0 and foundRich makes it 1.
            if (searchRich(rangeStart_, SearchEnd)) {
                OccurrenceCount = 0;
                foundRich();
                return;
            }
            MsgBox(kNotFound);
        }
        FoundOnce = false;
        OccurrenceCount = 0;
        SearchPosition = rangeStart_;
        return;
    }
    if (!what.trimmed().isEmpty())
        MsgBox(kNotFound);
    SearchPosition = rangeStart_;
}

bool FindReplaceDialog::replaceFoundRich() {
    QTextCursor c = rich_->textCursor();
    QString replacement = txt_Replace->text();
    // Acts only on the hit that searchRich selected and that still stands unchanged: if the user
    // has moved the selection or edited the text, nothing is replaced. An empty replacement is
    // turned down too, and the at(0) calls below rely on both texts having a character.
    if (replacement.isEmpty() || foundText_.isEmpty() || !c.hasSelection() ||
        c.selectionStart() != foundStart_ || c.selectedText() != foundText_)
        return false;
    // Found text that begins with anything but a small letter gets a capital.
    const QChar first = foundText_.at(0);
    // With "dog" as the replacement, "Cat" becomes "Dog" and "cat" becomes "dog"; "9 lives" also
    // gives "Dog", because a digit is its own capital.
    if (first.toUpper() == first)
        replacement[0] = replacement.at(0).toUpper();
    c.insertText(replacement);
    rich_->setTextCursor(c);
    // Replacing "cat" at 10 with "horse" grows the text by 2: the search goes on at 15, behind the
    // new text, and an end of 50 becomes 52. Without the move a replacement that contains the
    // search text would be found again.
    const int grown = int(replacement.size()) - int(foundText_.size());
    SearchPosition = foundStart_ + int(replacement.size());
    SearchEnd += grown;
    // No hit is remembered now, so a second Replace can't change the same place again.
    foundStart_ = -1;
    foundText_.clear();
    return true;
}

void FindReplaceDialog::replaceAllRich() {
    const QString what = txt_What->text();
    const QString with = txt_Replace->text();
    if (what.isEmpty() || with.isEmpty())
        return;
    OccurrenceCount = 0;
    ReplaceAllDone = false;
    ReplaceAllActive = true;
    // The occurrences as Find Next would meet them one by one: the one it
    // found last, then each from there to the end of the range. They are
    // replaced in one pass and one undo step; the text between keeps its
    // formats.
    std::vector<TextOccurrence> hits;
    // Starts where the search stands, not at the start of the range; earlier hits, apart from the
    // one still selected, stay as they are.
    int from = SearchPosition;
    const QTextCursor selected = rich_->textCursor();
    // The selected hit lies before SearchPosition and would be missed by the scan, so it is put in
    // first when it still stands.
    if (foundStart_ >= 0 && !foundText_.isEmpty() && selected.hasSelection() &&
        selected.selectionStart() == foundStart_ && selected.selectedText() == foundText_) {
        hits.push_back({foundStart_, int(foundText_.size()), foundText_.at(0)});
        from = foundStart_ + int(foundText_.size());
    }
    findOccurrences(*rich_->document(), what, from, SearchEnd, searchFlags(), hits);
    int caret = selected.position();
    if (!hits.empty()) {
        QTextCursor edit(rich_->document());
        edit.beginEditBlock();
        int grown = 0;
        // Back to front, because a replacement shifts only what follows it: the positions of the
        // hits still to come stay valid.
        for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
            QString replacement = with;
            // Found text that begins with anything but a small letter gets a capital.
            if (hit->first.toUpper() == hit->first)
                replacement[0] = replacement.at(0).toUpper();
            edit.setPosition(hit->start);
            edit.setPosition(hit->start + hit->length, QTextCursor::KeepAnchor);
            edit.insertText(replacement);
            grown += int(replacement.size()) - hit->length;
        }
        edit.endEditBlock();
        // The caret after the last replacement, as the last Replace leaves it.
        const TextOccurrence& last = hits.back();
        // In "cat cat" both hits replaced with "horse" grow the text by 4, so the caret lands at 4
        // + 3 + 4 = 11, the end of "horse horse".
        caret = std::clamp(last.start + last.length + grown, 0,
                           rich_->document()->characterCount() - 1);
        SearchEnd += grown;
    }
    QTextCursor c(rich_->document());
    c.setPosition(caret);
    rich_->setTextCursor(c);
    foundStart_ = -1;
    foundText_.clear();
    // Set before the report, which reads it, and cleared again afterwards.
    OccurrenceCount = int(hits.size());
    replaceAllReport();
    ReplaceAllDone = true;
    SearchPosition = rangeStart_;
    ReplaceAllActive = false;
    OccurrenceCount = 0;
    setFindCaption(kFindFirst);
    setReplaceEnabled(false);
}

void FindReplaceDialog::replaceAllReport() {
    const QString what = txt_What->text();
    QString text;
    if (OccurrenceCount == 1)
        text = QStringLiteral("One occurrence of ") + what + QStringLiteral(" was found.");
    else if (OccurrenceCount > 1)
        text = QString::number(OccurrenceCount) + QStringLiteral(" occurrences of ") + what +
               QStringLiteral(" were found and replaced.");
    else
        text = QStringLiteral("No occurrences of ") + what + QStringLiteral(" were found.");
    MsgBox(text, MsgButtons::OK, MsgIcon::Information, QStringLiteral("Action Completed"));
}

// ---- grid ----

int FindReplaceDialog::searchedColumn(const SpreadGrid& grid, const QString& callerScreen) {
    // The diagram view's parameter grid holds its names in column 1.
    if (callerScreen == Screen::UserErrorWorksheet || callerScreen == Screen::Ordane ||
        callerScreen == Screen::SystemGUI)
        return 1;
    if (callerScreen == Screen::SystemModules)
        return 2;
    // A grid that reports an active column of 0 or less is searched in column 1.
    return std::max(1, grid.ActiveCol());
}

QString FindReplaceDialog::comparable(const QString& text) const {
    // Gives one side of the comparison; the other has to come through here too, as FindInGrid does
    // with the search text, or a text with small letters would never match when case is ignored.
    return chk_Match[1]->isChecked() ? text : text.toUpper();
}

void FindReplaceDialog::FindInGrid(int index) {
    const QString what = comparable(txt_What->text());
    const int column = searchedColumn(*grid_, p_.callerScreen);
    const int lastRow = LastFilledRow(grid_, column);
    grid_->setCol(column);
    const QString replacement = txt_Replace->text();
    if (index == 0) {
        findNextInGrid(column, lastRow, what);
    } else if (index == 2) {
        // Both tests are needed: a search that runs out puts FoundRow back to 0 but leaves
        // CellFound as it was.
        if (CellFound && FoundRow > 0) {
            grid_->setCellText(FoundRow, column, replacement);
            grid_->setChangeMade(true);
        }
        CellFound = false;
        findNextInGrid(column, lastRow, what);
    } else if (index == 3) {
        CellFound = false;
        OccurrenceCount = 0;
        // Runs over the whole column from row 1 wherever the last search stopped, and visits each
        // row once, so a replacement equal to the search text isn't met again.
        for (int row = 1; row <= lastRow; ++row) {
            if (comparable(grid_->cellText(row, column)) == what) {
                grid_->setCellText(row, column, replacement);
                ++OccurrenceCount;
            }
        }
        if (OccurrenceCount > 0)
            grid_->setChangeMade(true);
        const QString tail = OccurrenceCount == 0   ? QStringLiteral("no replacements were made.")
                             : OccurrenceCount == 1 ? QStringLiteral("one replacement was made.")
                                                    : QString::number(OccurrenceCount) +
                                                          QStringLiteral(" replacements were made.");
        MsgBox(kTableSearched + tail, MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Replace Finished"));
        FoundRow = 0;
        OccurrenceCount = 0;
    }
}

void FindReplaceDialog::findNextInGrid(int column, int lastRow, const QString& what) {
    // Goes on behind the last hit: with FoundRow 3 the first row looked at is 4.
    for (int row = FoundRow + 1; row <= lastRow; ++row) {
        if (comparable(grid_->cellText(row, column)) != what)
            continue;
        FoundRow = row;
        ++OccurrenceCount;
        CellFound = true;
        // SetActiveCell takes the column first, unlike cellText and setCellText.
        grid_->SetActiveCell(column, row);
        setFindCaption(kFindNext);
        cmd[2]->setEnabled(true);
        return;
    }
    cmd[2]->setEnabled(false);
    // A count of 0 means no hit since the last restart; otherwise the end of the table was reached
    // after hits, and the caption offers the first one again. Both ways FoundRow returns to 0, so
    // the next press starts at row 1.
    if (OccurrenceCount == 0) {
        MsgBox(QStringLiteral("The search reached the last row in the table and found no matches."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Search Text Not Found"));
        FoundRow = 0;
        setFindCaption(kFindFirst);
        return;
    }
    setFindCaption(kFindFirstAgain);
    const QString tail = OccurrenceCount == 1
                             ? QStringLiteral("one instance of the search text was found.")
                             : QString::number(OccurrenceCount) +
                                   QStringLiteral(" instances of the search text were found.");
    MsgBox(kTableSearched + tail, MsgButtons::OK, MsgIcon::Information,
           QStringLiteral("Search Finished"));
    OccurrenceCount = 0;
    FoundRow = 0;
}

// ---- the test of one position ----

bool FindReplaceDialog::Match(const QString& text) {
    if (text.isEmpty() || (!rich_ && !grid_))
        return false;
    const QString target = rich_ ? rich_->toPlainText() : grid_->Text();
    const Qt::CaseSensitivity cs =
        chk_Match[1]->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Only the first hit from SearchPosition on is tested; if the whole-word test fails, no later
    // one is tried.
    const qsizetype at = target.indexOf(text, std::max(0, SearchPosition), cs);
    if (at < 0)
        return false;
    if (chk_Match[0]->isChecked()) {
        // Word characters run from "0" to "z" in character-code order.
        const auto wordChar = [&](qsizetype i) {
            // Outside the text there is no word character, so a hit at either end counts as
            // bounded there.
            if (i < 0 || i >= target.size())
                return false;
            // The range also takes in the signs between the digits and letters: "_" is 95, between
            // 48 and 122, and so bounds no word, while "é" lies outside and does.
            const char16_t u = target.at(i).unicode();
            return u >= u'0' && u <= u'z';
        };
        if (wordChar(at - 1) || wordChar(at + text.size()))
            return false;
    }
    if (rich_) {
        QTextCursor c = rich_->textCursor();
        c.setPosition(int(at));
        c.setPosition(int(at + text.size()), QTextCursor::KeepAnchor);
        rich_->setTextCursor(c);
    }
    return true;
}

// ---- every occurrence at once ----

void findOccurrences(const QTextDocument& document, const QString& what, int from, int to,
                     QTextDocument::FindFlags flags, std::vector<TextOccurrence>& out) {
    // An empty text would be found at the same offset for ever, as the offset advances by the
    // length of the hit.
    if (what.isEmpty())
        return;
    const Qt::CaseSensitivity cs =
        flags & QTextDocument::FindCaseSensitively ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool wholeWords = flags & QTextDocument::FindWholeWords;
    const qsizetype length = what.size();
    // As the document's own find looks, block by block: its plain text has a
    // character for each position, a line break where a block ends (which no
    // search text holds, so that no occurrence spans two blocks) and a blank
    // for a non-breaking space; a whole word is bounded by no letter or digit.
    const QString text = document.toPlainText();
    const qsizetype end = std::min<qsizetype>(to, text.size());
    qsizetype offset = std::max(0, from);
    while (offset <= text.size()) {
        const qsizetype at = text.indexOf(what, offset, cs);
        // Hits come in ascending order, so the first one that ends past the range ends the search.
        if (at < 0 || at + length > end)
            return;
        const qsizetype after = at + length;
        // For "cat" in "cats cat" the hit at 0 is followed by "s"; the search goes on at 4 and
        // takes the one at 5.
        if (wholeWords && ((at > 0 && text.at(at - 1).isLetterOrNumber()) ||
                           (after < text.size() && text.at(after).isLetterOrNumber()))) {
            offset = after + 1;
            continue;
        }
        // The first character is taken from the document, not from what, because the capital rule
        // in replaceAllRich depends on how the hit itself is written.
        out.push_back({int(at), int(length), text.at(at)});
        offset = after;
    }
}

// ---- opening ----

void ShowFindReplace(QObject* target, const Session& session, QWidget* owner) {
    // Any other kind of target opens no window.
    if (!qobject_cast<QTextEdit*>(target) && !qobject_cast<SpreadGrid*>(target))
        return;
    const QPointer<QObject> on(target);
    FindReplaceDialog dialog(FindReplaceDialog::partsOf(on, session), owner);
    // The slot is filled only while exec() runs and emptied before the dialog on the stack is
    // destroyed, so FindReplaceWindow gives null once it has closed.
    openDialog() = &dialog;
    dialog.exec();
    openDialog() = nullptr;
}

FindReplaceDialog* FindReplaceWindow() {
    return openDialog().data();
}
