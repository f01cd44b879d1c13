/*
 * Builds and runs the modal dialog in which an analyst pairs two error sources, types their
 * samples and sets a correlation coefficient. The tables sit behind the sources object, so the
 * window code shown here works on the pair on show without knowing which context it serves.
 * Construction goes from widgets to connections to loading; loading takes copies of the tables,
 * and an exit compares against those copies to decide whether to ask, keep or restore. The error
 * flag carries the outcome: closed with it set the dialog is rejected, otherwise accepted. The
 * free functions at the end set up the session before the window exists and turn that result into
 * a bool.
 */
#include "worksheets/correlation/CorrelationWorksheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/ToolbarImages.h"
#include "ui/ContextHelp.h"
#include "ui/EditCommands.h"
#include "ui/EntryHelpers.h"
#include "ui/ProcedureText.h"
#include "ui/RunExternal.h"
#include "ui/SharedResources.h"
#include "ui/WindowTop.h"
#include "ui/WorksheetServices.h"

namespace {

// The blanks at both ends are part of the tab's text, so code that looks a tab up by its caption
// has to compare against these constants and not against the bare words.
const QString kErrorListTab = QStringLiteral("    Error List    ");
const QString kPairsTab = QStringLiteral("    Correlated Pairs    ");

// A source's name, which may be long: it takes the width the layout gives it
// and shows what does not fit as an ellipsis, the whole name as its tip.
// text() stays the whole name, which the pair selection reads.
class NameLabel final : public QLabel {
public:
    using QLabel::QLabel;
    // Both size hints report the minimum width set on the label instead of the width of its text.
    // With a minimum of 160 the hint stays 160 for a name of any length, so a long name cannot
    // push the columns or the window wider.
    QSize minimumSizeHint() const override {
        return {minimumWidth(), QLabel::minimumSizeHint().height()};
    }
    QSize sizeHint() const override {
        return {minimumWidth(), QLabel::sizeHint().height()};
    }

protected:
    // Replaces QLabel's own painting, so the frame, the margin and the text colour have to be
    // handled here as well; without the drawFrame call the sunken border would be gone.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawFrame(&p);
        const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
        // The tip is worked out again at each painting, so it follows a resize: elidedText gives
        // back the same text when it fits, and the tip is then emptied, while a shortened name
        // puts the whole name in the tip.
        setToolTip(shown == text() ? QString() : text());
        p.setPen(palette().color(foregroundRole()));
        p.drawText(r, int(alignment()), shown);
    }
};

// The sample grid's column headings are the sources' names: one too long for
// its column ends in an ellipsis; the heading's text stays the whole name.
class NameHeader final : public QHeaderView {
public:
    explicit NameHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    // Shortens the text in the paint option only. The model's heading is not touched, so code that
    // reads the heading still gets the full name.
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        // The section's own place is given to the option only after this.
        QStyleOptionHeader section = *option;
        // A copy of the option gets a rectangle of the section's size. Its position at 0, 0 does
        // not matter, because only the width of the label area is used below, and the caller's
        // option keeps its own rectangle.
        section.rect = QRect(0, 0, sectionSize(logicalIndex), height());
        const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &section, this);
        // Four pixels are kept free beside the label area: a label 100 wide leaves 96 for the
        // text. In a very narrow column the difference would be negative, and max holds it at 0.
        option->text = option->fontMetrics.elidedText(option->text, Qt::ElideRight,
                                                      std::max(0, label.width() - 4));
    }
};

// Returned as a plain QLabel, but the object is a NameLabel, so a caller who needs a usable width
// must set a minimum or give its column a stretch. The parent owns it.
QLabel* panel(QWidget* parent, const QString& name, const QString& caption = QString()) {
    auto* l = new NameLabel(caption, parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMargin(2);
    return l;
}

QLabel* heading(QWidget* parent, const QString& name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    // A label does not paint its background by default; without this the Window colour set below
    // would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(225, 220, 190));
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    l->setMargin(3);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLineEdit* resultBox(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(70);
    return e;
}

}  // namespace

CorrelationWorksheetParts CorrelationWorksheet::partsOf(const StateGroups& groups) {
    Session& s = groups.session;
    return {.pairIndex = s.CorrelationPairIndex,
            .firstSource = s.CorrelationFirstSource,
            .secondSource = s.CorrelationSecondSource,
            .coefficient = s.CorrelationCoefficient,
            .pairsTable = s.CorrelationPairsTable,
            .userEdited = s.UserEdited,
            .errorFlag = s.ErrorFlag,
            .analysisChanged = s.AnalysisChanged,
            .reportKind = s.ReportKind};
}

// Reads the context name out of the session, so CorrelationContext must already hold the wanted
// context when this is called.
std::unique_ptr<CorrelationSources> CorrelationWorksheet::sourcesOf(const StateGroups& groups) {
    return makeCorrelationSources(groups.analysis, groups.session,
                                  groups.session.CorrelationContext);
}

// The window takes over the sources object, which must not be null, since loading calls it without
// a check. Form_Load comes last because it fills the widgets and hides menu entries that must
// exist by then; signals it raises while filling reach whatever connectControls has connected.
CorrelationWorksheet::CorrelationWorksheet(const CorrelationWorksheetParts& parts,
                                           std::unique_ptr<CorrelationSources> sources,
                                           const Services& services, QWidget* parent)
    : QDialog(parent), p_(parts), sources_(std::move(sources)), services_(services) {
    setHelpPage(this, 57);
    setObjectName(Screen::CorrelationWorksheet);
    setWindowTitle(QStringLiteral("Correlation Analysis"));
    buildWindow();
    connectControls();
    Form_Load();
}

CorrelationWorksheet::~CorrelationWorksheet() {
    // Ended here, before the members and child widgets are destroyed, so that a late signal cannot
    // run a handler on a window that is partly gone.
    disconnect(focusWatch_);
}

void CorrelationWorksheet::buildWindow() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 2, 6, 6);
    outer->setSpacing(4);
    buildMenus();
    tb = AddWindowToolbar(this, outer);

    auto* body = new QHBoxLayout;
    body->setSpacing(8);
    outer->addLayout(body, 1);

    // Left: the sources and the pairs, and the hypertext list of the pairs.
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    body->addLayout(left, 1);
    tab_Lists = new QTabWidget(this);
    tab_Lists->setObjectName(QStringLiteral("tab_Lists"));
    pnl_VariablesList = new QWidget(tab_Lists);
    pnl_VariablesList->setObjectName(QStringLiteral("pnl_VariablesList"));
    auto* listLayout = new QVBoxLayout(pnl_VariablesList);
    listLayout->setContentsMargins(2, 2, 2, 2);
    pnl_VariablesHdr = heading(pnl_VariablesList, QStringLiteral("pnl_VariablesHdr"),
                               QStringLiteral("Error List"));
    listLayout->addWidget(pnl_VariablesHdr);
    VariableList = new QListWidget(pnl_VariablesList);
    VariableList->setObjectName(QStringLiteral("VariableList"));
    VariableList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listLayout->addWidget(VariableList);
    tab_Lists->addTab(pnl_VariablesList, kErrorListTab);

    ss_Pairs = new SpreadGrid(tab_Lists);
    ss_Pairs->setObjectName(QStringLiteral("ss_Pairs"));
    ss_Pairs->verticalHeader()->setDefaultSectionSize(22);
    ss_Pairs->setMaxCols(3);
    ss_Pairs->setMaxRows(kPairsRows);
    // The pairs are shown here but not typed; their values come from the tables through the pairs
    // list.
    ss_Pairs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ss_Pairs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ss_Pairs->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tab_Lists->addTab(ss_Pairs, kPairsTab);
    tab_Lists->setMinimumHeight(290);
    left->addWidget(tab_Lists, 3);

    pnl_CorrelatedPairs = new QWidget(this);
    pnl_CorrelatedPairs->setObjectName(QStringLiteral("pnl_CorrelatedPairs"));
    auto* pairsLayout = new QVBoxLayout(pnl_CorrelatedPairs);
    pairsLayout->setContentsMargins(0, 0, 0, 0);
    pairsLayout->setSpacing(0);
    Panel3D2 = heading(pnl_CorrelatedPairs, QStringLiteral("Panel3D2"),
                       QStringLiteral("Correlated Pairs"));
    pairsLayout->addWidget(Panel3D2);
    CoefficientList = new QTextBrowser(pnl_CorrelatedPairs);
    CoefficientList->setObjectName(QStringLiteral("CoefficientList"));
    CoefficientList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CoefficientList->setLineWrapMode(QTextEdit::WidgetWidth);
    pairsLayout->addWidget(CoefficientList);
    left->addWidget(pnl_CorrelatedPairs, 2);

    // Right: the pair on show, its samples and its coefficient.
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    body->addLayout(right, 1);
    pnlHeader[0] = heading(this, QStringLiteral("pnlHeader_0"),
                           QStringLiteral("Drag and Drop from the Error List to Errors 1 and 2"));
    right->addWidget(pnlHeader[0]);
    auto* select = new QGridLayout;
    select->setHorizontalSpacing(4);
    select->setVerticalSpacing(3);
    // Pointers to the member pointers, so that one loop can create both rows and still fill the
    // named members. Pass e = 0 makes pnl_Select_0 with the caption "Error 1" and fills
    // Variable1Box and Index1Box.
    QLabel** names[2] = {&Variable1Box, &Variable2Box};
    QLabel** indexes[2] = {&Index1Box, &Index2Box};
    for (int e = 0; e < 2; ++e) {
        pnl_Select[std::size_t(e)] = heading(this, QStringLiteral("pnl_Select_%1").arg(e),
                                             QStringLiteral("Error %1").arg(e + 1));
        pnl_Select[std::size_t(e)]->setMinimumWidth(70);
        *names[e] = panel(this, QStringLiteral("Variable%1Box").arg(e + 1));
        (*names[e])->setMinimumWidth(160);
        auto* indexLabel = new QLabel(QStringLiteral("Index:"), this);
        indexLabel->setObjectName(QStringLiteral("Label_Index%1").arg(e + 1));
        *indexes[e] = panel(this, QStringLiteral("Index%1Box").arg(e + 1));
        (*indexes[e])->setAlignment(Qt::AlignCenter);
        (*indexes[e])->setMinimumWidth(40);
        select->addWidget(pnl_Select[std::size_t(e)], e, 0);
        select->addWidget(*names[e], e, 1);
        select->addWidget(indexLabel, e, 2);
        select->addWidget(*indexes[e], e, 3);
    }
    select->setColumnStretch(1, 1);
    right->addLayout(select);

    pnlHeader[1] =
        heading(this, QStringLiteral("pnlHeader_1"), QStringLiteral("Enter Correlation Data"));
    right->addWidget(pnlHeader[1]);
    SS = new SpreadGrid(this);
    SS->setObjectName(QStringLiteral("SS"));
    SS->verticalHeader()->setDefaultSectionSize(22);
    SS->setMaxCols(2);
    SS->setMaxRows(kSampleRows);
    SS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Put in before the resize mode is set, because the mode belongs to the header object: a
    // header installed afterwards would not have the stretch, and the two columns would not share
    // the width.
    SS->setHorizontalHeader(new NameHeader(SS));
    SS->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    SS->SetOddEvenRowColor(QColor(250, 245, 220), Qt::black, QColor(255, 250, 230), Qt::black);
    SS->setMinimumHeight(200);
    right->addWidget(SS, 1);

    SS->setArrowsExitEditMode(true);
    // The readings of a column are typed one below the other.
    SS->setEnterMovesDown(true);
    pnl_Controls = new QWidget(this);
    pnl_Controls->setObjectName(QStringLiteral("pnl_Controls"));
    setHelpPage(pnl_Controls, 635);  // the page its info button opens
    auto* controls = new QGridLayout(pnl_Controls);
    controls->setContentsMargins(0, 2, 0, 0);
    controls->setHorizontalSpacing(6);
    controls->setVerticalSpacing(3);
    btnInfo = new QPushButton(QStringLiteral("?"), pnl_Controls);
    btnInfo->setObjectName(QStringLiteral("btnInfo"));
    btnInfo->setFixedWidth(28);
    // Enter in a box must not press it.
    btnInfo->setAutoDefault(false);
    btnInfo->setToolTip(QStringLiteral("Information"));
    btnInfo->setCursor(SharedResources::instance().customPointer());
    // Highlighted while the pointer is over it.
    btnInfo->setStyleSheet(
        QStringLiteral("QPushButton:hover { background-color: rgb(255, 255, "
                       "200); color: rgb(0, 0, 160); font-weight: bold; }"));
    auto* errors = new QLabel(QStringLiteral("Errors"), pnl_Controls);
    errors->setObjectName(QStringLiteral("Label_Errors"));
    Label5 = new NameLabel(QStringLiteral("Sample #1"), pnl_Controls);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label6 = new NameLabel(QStringLiteral("Sample #2"), pnl_Controls);
    Label6->setObjectName(QStringLiteral("Label6"));
    auto* errorsRow = new QHBoxLayout;
    errorsRow->addWidget(btnInfo);
    errorsRow->addWidget(errors, 1);
    controls->addLayout(errorsRow, 0, 0);
    controls->addWidget(Label5, 0, 1);
    controls->addWidget(Label6, 0, 2);
    const QString rowCaptions[2] = {QStringLiteral("Mean Value"),
                                    QStringLiteral("Std Uncertainty")};
    for (int r = 0; r < 2; ++r) {
        auto* caption = new QLabel(rowCaptions[r], pnl_Controls);
        caption->setObjectName(r == 0 ? QStringLiteral("MeanValuePanel")
                                      : QStringLiteral("StdDeviationPanel"));
        controls->addWidget(caption, r + 1, 0);
        // The columns count from 1 to match the sample numbers, so slot 0 of both arrays is not
        // filled here. For r = 0 and c = 2 the box is named MeanValueBox_2, is kept in
        // MeanValueBox[2] and sits in grid row 1, column 2.
        for (int c = 1; c <= 2; ++c) {
            QLineEdit* box = resultBox(pnl_Controls, (r == 0 ? QStringLiteral("MeanValueBox_%1")
                                                             : QStringLiteral("StdDeviationBox_%1"))
                                                         .arg(c));
            (r == 0 ? MeanValueBox : StdDeviationBox)[std::size_t(c)] = box;
            controls->addWidget(box, r + 1, c);
        }
    }
    auto* sizeCaption = new QLabel(QStringLiteral("Sample Size"), pnl_Controls);
    sizeCaption->setObjectName(QStringLiteral("SampleSizePanel"));
    SampleSizeBox = resultBox(pnl_Controls, QStringLiteral("SampleSizeBox"));
    auto* coefficientCaption = new QLabel(QStringLiteral("Correlation Coe&fficient"), pnl_Controls);
    coefficientCaption->setObjectName(QStringLiteral("CoefficientPanel"));
    CoefficientBox = new QLineEdit(pnl_Controls);
    CoefficientBox->setObjectName(QStringLiteral("CoefficientBox"));
    CoefficientBox->setAlignment(Qt::AlignRight);
    // The ampersand in the caption makes a shortcut key, and the buddy is what sends the focus to
    // the coefficient box when it is pressed.
    coefficientCaption->setBuddy(CoefficientBox);
    controls->addWidget(sizeCaption, 3, 0);
    controls->addWidget(SampleSizeBox, 3, 1);
    controls->addWidget(coefficientCaption, 4, 0);
    controls->addWidget(CoefficientBox, 4, 1);
    chk = new QCheckBox(QStringLiteral("Compensating Biases"), pnl_Controls);
    chk->setObjectName(QStringLiteral("chk"));
    controls->addWidget(chk, 4, 2);
    controls->setColumnStretch(1, 1);
    controls->setColumnStretch(2, 1);
    right->addWidget(pnl_Controls);

    // The dragged name, which follows the pointer over the window.
    Lbl_Drag = new QLabel(this);
    Lbl_Drag->setObjectName(QStringLiteral("Lbl_Drag"));
    Lbl_Drag->setFrameShape(QFrame::Box);
    Lbl_Drag->setMargin(2);
    Lbl_Drag->setAutoFillBackground(true);
    // The label lies under the pointer during a drag. Being transparent to the mouse, it is passed
    // over when Qt looks for the widget at that point, so the name boxes beneath it can still be
    // found as the target.
    Lbl_Drag->setAttribute(Qt::WA_TransparentForMouseEvents);
    Lbl_Drag->hide();
    setAcceptDrops(true);
    Variable1Box->setAcceptDrops(true);
    Variable2Box->setAcceptDrops(true);

    BuildToolbar();
    resize(980, 660);
}

// Sets the window up from the session's preselected pair. The list must be filled and the copies
// taken before a pair is shown or edited, since the copies are what a later cancel goes back to.
void CorrelationWorksheet::Form_Load() {
    VariableList->clear();
    const QStringList names = sources_->sourceNames();
    VariableList->addItems(names);
    // A count of 0 makes the lookup below fall straight through to its default, so a context that
    // does not search by name starts with list positions 1 and 2.
    const int sourceCount = sources_->findsPairByName() ? int(names.size()) : 0;
    sources_->saveCopies();

    p_.pairIndex = {1, 2};
    // Gives the list position, counted from 1, of the first entry with this name, blanks at the
    // ends ignored, or the default passed in. With the list A, B, C, a first source "C" gives 3
    // and a second source "A" gives 1.
    auto find = [&](const QString& name, int index) {
        for (int i = 1; i <= sourceCount; ++i)
            if (names[i - 1].trimmed() == name.trimmed())
                return i;
        return index;
    };
    Variable1Box->setText(p_.firstSource);
    Variable2Box->setText(p_.secondSource);
    if (!names.isEmpty()) {
        p_.pairIndex[0] = qint16(find(p_.firstSource, 1));
        p_.pairIndex[1] = qint16(find(p_.secondSource, 2));
    }
    // The boxes show list positions, so they are filled before the offset is taken off. With an
    // offset of 1, positions 3 and 1 stay on show while pairIndex becomes 2 and 0, the indexes
    // into the tables.
    Index1Box->setText(QString::number(p_.pairIndex[0]));
    Index2Box->setText(QString::number(p_.pairIndex[1]));
    const int offset = sources_->indexOffset();
    p_.pairIndex[0] = qint16(p_.pairIndex[0] - offset);
    p_.pairIndex[1] = qint16(p_.pairIndex[1] - offset);
    p_.userEdited = false;
    setWindowTitle(sources_->caption());

    ShowPairCoefficient();
    FillPairList();
    if (VariableList->count() > 0)
        VariableList->setCurrentRow(0);

    SS->setColHeaderText(1, QStringLiteral("Error 1"));
    SS->setColHeaderText(2, QStringLiteral("Error 2"));
    ss_Pairs->setColHeaderText(1, QStringLiteral("Error 1"));
    ss_Pairs->setColHeaderText(2, QStringLiteral("Error 2"));
    ss_Pairs->setColHeaderText(3, QStringLiteral("Correlation\nCoefficient"));
    tab_Lists->setCurrentIndex(0);

    // Shown while the sample grid has the focus.
    for (int i = 4; i <= 7; ++i)
        mnu_Edit_Action[std::size_t(i)]->setVisible(false);
    enableEntries();
    // Remembered so that a cancel can put the flag back as it was: an analysis that already had
    // changes waiting when the worksheet opened still counts as changed afterwards.
    SavedAnalysisChanged = p_.analysisChanged;
}

void CorrelationWorksheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event each time the window is shown again, so the flag limits the activation
    // work to the first one.
    if (!activated_) {
        activated_ = true;
        Form_Activate();
    }
}

void CorrelationWorksheet::Form_Activate() {
    // Only at the first showing: a message box that returns the activation
    // must not reload the pair over what the analyst typed.
    if (VariableList->count() > 0) {
        SetPairIndexes();
        ShowPairCoefficient();
    }
}

// The answer comes from comparing the tables with their copies, not from noting keystrokes, so an
// edit that was put back to its old value counts as no change. It is only current once the pair on
// show has been stored.
void CorrelationWorksheet::DetectChanges() {
    CorrelationsChanged = sources_->changed();
}

void CorrelationWorksheet::RestoreTables() {
    sources_->restore();
    p_.analysisChanged = SavedAnalysisChanged;
}

// Checks the text before it is stored. "0.5" passes without a message; "1.5" brings up the
// message, and the entry is then selected so that typing replaces it. A false answer means the
// caller must stop.
bool CorrelationWorksheet::coefficientAccepted() {
    if (isCoefficientText(CoefficientBox->text()))
        return true;
    MsgBox(QStringLiteral("The correlation coefficient must be a number from -1 to 1."),
           MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Illegal Entry"));
    CoefficientBox->setFocus();
    CoefficientBox->selectAll();
    return false;
}

// Index 0 is OK and 1 is Cancel; with another index the pair is stored but the window stays open.
// ExitCancelled tells closeEvent that the analyst is staying, either because the coefficient was
// refused or because the question was answered with Cancel.
void CorrelationWorksheet::mnu_Exit_Click(int index) {
    p_.errorFlag = false;
    ExitCancelled = false;
    if (!coefficientAccepted()) {
        ExitCancelled = true;
        return;
    }
    // The pair on show may not be in the tables yet. It has to be written before the compare, or a
    // last edit would be missed and Cancel would drop it without asking.
    StorePairData();
    DetectChanges();
    if (index == 0) {
        if (CorrelationsChanged)
            p_.analysisChanged = true;
        // Called on OK whether or not something changed, whereas the changed flag of the analysis
        // is only raised for a real difference and is never lowered here.
        sources_->closedKeepingChanges();
    } else if (index == 1) {
        if (CorrelationsChanged) {
            const MsgAnswer a = MsgBox(
                QStringLiteral(
                    "Do you want to retain the changes you have made to the correlations?"),
                MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Accept Changes"));
            if (a == MsgAnswer::Yes) {
                p_.analysisChanged = true;
                sources_->closedKeepingChanges();
            } else if (a == MsgAnswer::No) {
                RestoreTables();
                p_.errorFlag = true;
            } else {
                // The window stays with its edits in the tables: nothing is restored and the error
                // flag remains clear, so the analyst can carry on and leave later.
                ExitCancelled = true;
                return;
            }
        } else {
            // Nothing differs, so no question is asked, but the exit still counts as a cancel: the
            // error flag makes the dialog close as rejected.
            RestoreTables();
            p_.errorFlag = true;
        }
    } else {
        return;
    }
    closeWorksheet();
}

void CorrelationWorksheet::closeWorksheet() {
    // Set before the dialog is finished, so that a reject or close event arriving during the
    // closing does not run Cancel a second time.
    closing_ = true;
    // The base class is named on purpose: this window's own reject does nothing once closing_ is
    // set, and calling it would leave the dialog open.
    if (p_.errorFlag)
        QDialog::reject();
    else
        accept();
    UnloadRunExternal();
}

void CorrelationWorksheet::reject() {
    // Esc and the close box run Cancel; the window stays when the analyst
    // cancels the question.
    if (!closing_)
        mnu_Exit_Click(1);
}

void CorrelationWorksheet::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // Runs the same steps as the Cancel command. When it returns without ExitCancelled,
    // closeWorksheet has already finished the dialog and the event only has to be accepted;
    // otherwise the event is ignored and the window remains.
    mnu_Exit_Click(1);
    if (ExitCancelled)
        event->ignore();
    else
        event->accept();
}

bool ShowCorrelationWorksheet(const StateGroups& groups, const WorksheetServices& services,
                              QWidget* parent, const QString& context) {
    // Must come before the window is built, because sourcesOf picks the class for the tables from
    // this field.
    groups.session.CorrelationContext = context;
    bool kept = false;
    {
        // The inner block destroys the window before the pending events are processed below, so it
        // no longer exists when they run and the windows behind it can repaint before the opener
        // goes on. The result is therefore kept in a variable outside the block.
        CorrelationWorksheet w(CorrelationWorksheet::partsOf(groups),
                               CorrelationWorksheet::sourcesOf(groups), services, parent);
        ui().setHourglass(false);
        // OK, or Cancel answered by keeping the changes, accepts.
        kept = w.exec() == QDialog::Accepted;
    }
    ui().processEvents();
    return kept;
}

bool OpenOperatorCorrelation(const StateGroups& groups, const WorksheetServices& services,
                             QWidget* parent) {
    groups.session.CorrelationFirstSource = QStringLiteral("Subject Parameter");
    groups.session.CorrelationSecondSource = QStringLiteral("Measuring Parameter");
    // The names and the coefficient are set before the worksheet opens, since loading reads the
    // preselected pair from the session.
    groups.session.CorrelationCoefficient = groups.analysis.operatorWorksheet.OperatorCorrelation;
    groups.session.ErrorFlag = false;
    const bool kept =
        ShowCorrelationWorksheet(groups, services, parent, QStringLiteral("Operator"));
    // A cancel leaves the flag set as its normal outcome. It is cleared so that code running later
    // does not take the cancel for an error; the caller learns of it from the return value.
    groups.session.ErrorFlag = false;
    // Read again because the worksheet may have changed OperatorCorrelation since it was copied
    // above. After a cancel this step is skipped.
    if (kept)
        groups.session.CorrelationCoefficient =
            groups.analysis.operatorWorksheet.OperatorCorrelation;
    return kept;
}

// Two sources pass silently; one or none brings up the message here, so a caller only has to stop
// on false and needs no message of its own.
bool EnoughSourcesToCorrelate(int sourceCount) {
    if (sourceCount >= 2)
        return true;
    MsgBox(QStringLiteral("At least two error sources are needed to establish a correlation."),
           MsgButtons::OK, MsgIcon::Information, QStringLiteral("Nothing to correlate"));
    return false;
}
