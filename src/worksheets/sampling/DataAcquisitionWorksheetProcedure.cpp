// The digital sampling worksheet's guidance: the procedure panel with its
// seven step marks and the Notes and Print commands, the row labels that
// open a row's sub-worksheet or lead to its field, their help buttons, the
// highlighting under the pointer and the arrangement when the window loads.
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/analysis/Sampling.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/ToolbarImages.h"
#include "ui/ExitProgram.h"
#include "ui/HelpTopics.h"
#include "ui/ProcedurePanel.h"
#include "ui/ProcedureStepColumn.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"
#include "worksheets/sampling/SamplingSteps.h"

namespace {

// The hover colour is the normal one with 25 added to each channel: 105, 145, 190 becomes 130,
// 170, 215.
const QColor kLabelNormal(0x69, 0x91, 0xBE);
const QColor kLabelOver(0x82, 0xAA, 0xD7);
const QColor kHeader(52, 84, 128);
const QColor kPanel(226, 232, 240);

// The index is the step number from 0, the same number that pnl_Step_Click receives. The two parts
// are the lines of one caption.
const char* const kStepLines[7][2] = {{"Define the Signal", "to be Sampled"},
                                      {"Enter the Sampling", "Full Scale"},
                                      {"Enter the Significant", "Signal Encoding Bits"},
                                      {"Enter the", "Sampling Window"},
                                      {"Estimate Impulse", "Response Uncertainty"},
                                      {"Estimate Sampling", "Noise Uncertainty"},
                                      {"Estimate Sensing", "Error Uncertainty"}};

// The row labels' captions as the window design holds them, and the help
// topics of their buttons.
const char* const kRowCaptions[8] = {nullptr,
                                     "Sampling &Rate",
                                     "Significant &Bits  ",
                                     "&Aperture Time  ",
                                     "&Impulse Response",
                                     "&Sampling Noise  ",
                                     "S&ensing",
                                     "Sampling &Full Scale  "};
// Indexed by row, with slot 0 as filler because rows start at 1. Row 2 gives 612 and row 7 gives
// 610, so the topics don't simply rise with the rows.
const int kInfoTopics[8] = {0, 609, 612, 613, 614, 616, 619, 610};

// Rows 2, 3 and 7 are typed straight into their fields. The answer decides whether a label gets a
// picture and a highlight, and whether a click presses a button or moves the focus.
bool opensWorksheet(int row) {
    return row == 1 || row == 4 || row == 5 || row == 6;
}

// Step 0 and steps 4 to 6 press a sub-worksheet button; the others lead to a field.
bool stepOpensWorksheet(int step) {
    // Steps count from 0 and don't follow the row order: step 0 belongs to row 1, steps 1, 2 and 3
    // to rows 7, 2 and 3, and steps 4 to 6 to the rows of the same number.
    return step == 0 || step >= 4;
}

// Sets two palette roles because plain frames and labels paint with Window and buttons with
// Button. Without the automatic fill a child widget would let its parent's background show
// through.
void setBack(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// As with the background, labels take their text colour from WindowText and buttons from
// ButtonText, so one helper serves both.
void setFore(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

// A hidden picture holder, as the window design keeps its images.
QLabel* hiddenPicture(QWidget* parent, const QString& name, const QPixmap& picture) {
    auto* l = new QLabel(parent);
    // The object name is the key by which pictureOf finds the holder again, so both sides must
    // spell it alike.
    l->setObjectName(name);
    l->setPixmap(picture);
    l->hide();
    return l;
}

// Searches the window's children by name. A name with no holder gives a null pixmap, so a picture
// asked for too early shows up as an empty icon, not as an error.
QPixmap pictureOf(const QWidget* window, const QString& name) {
    if (auto* l = window->findChild<QLabel*>(name))
        return l->pixmap();
    return {};
}

// Marks are -1 for done and 1 for partly done; any other value, 0 included, counts as not done.
StepState stepState(int mark) {
    return mark == -1 ? StepState::Done : mark == 1 ? StepState::PartlyDone : StepState::NotDone;
}

QString stepPictureName(StepState state) {
    return state == StepState::Done         ? QStringLiteral("picDone")
           : state == StepState::PartlyDone ? QStringLiteral("picPartial")
                                            : QStringLiteral("picStep");
}

}  // namespace

// Has to run before buildRowLabel, because the labels fetch their icons from the hidden holders
// made here. In each pair, suffix 0 is the plain picture and suffix 1 the lit one used under the
// pointer.
QWidget* DataAcquisitionWorksheet::buildProcedurePanel() {
    // The pictures the panel and the row labels take their looks from.
    const QPixmap info = style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(14, 14);
    hiddenPicture(this, QStringLiteral("picInfo(0)"), info);
    hiddenPicture(this, QStringLiteral("picInfo(1)"), litPicture(info));
    const QPixmap cmd = toolbarPixmap(QStringLiteral("worksheet"), 16);
    hiddenPicture(this, QStringLiteral("picCmd(0)"), cmd);
    hiddenPicture(this, QStringLiteral("picCmd(1)"), litPicture(cmd));
    const QPixmap notes = toolbarPixmap(QStringLiteral("notes"), 24);
    hiddenPicture(this, QStringLiteral("picNotes(0)"), notes);
    hiddenPicture(this, QStringLiteral("picNotes(1)"), litPicture(notes));
    const QPixmap print = toolbarPixmap(QStringLiteral("print"), 24);
    hiddenPicture(this, QStringLiteral("picPrint(0)"), print);
    hiddenPicture(this, QStringLiteral("picPrint(1)"), litPicture(print));
    // One holder per state, stored under the same names that stepPicture reports.
    for (StepState state : {StepState::Done, StepState::PartlyDone, StepState::NotDone})
        hiddenPicture(this, stepPictureName(state), stepStatePicture(state));

    pnl_Procedure = new QFrame(this);
    pnl_Procedure->setObjectName(QStringLiteral("pnl_Procedure"));
    pnl_Procedure->setFrameShape(QFrame::StyledPanel);
    pnl_Procedure->setFixedWidth(186);
    setBack(pnl_Procedure, kPanel);
    // With tracking on, the panel gets mouse moves while no button is pressed, and the filter lets
    // the worksheet see them.
    pnl_Procedure->setMouseTracking(true);
    pnl_Procedure->installEventFilter(this);
    auto* v = new QVBoxLayout(pnl_Procedure);
    v->setContentsMargins(4, 4, 4, 4);

    StepColumnColours colours;
    colours.header = kHeader;
    colours.headerText = Qt::white;
    colours.commandHover = stepcolours::kButtonHover;
    colours.commandText = Qt::white;
    colours.commandHoverText = QColor(32, 48, 80);
    stepColumn = new ProcedureStepColumn(pnl_Procedure, colours);
    stepColumn->setObjectName(QStringLiteral("stepColumn"));
    v->addWidget(stepColumn);
    pnl_Procedure_Hdr =
        stepColumn->addHeader(QStringLiteral("pnl_Procedure_Hdr"), QStringLiteral("Procedure"));
    pnl_Procedure_Hdr->setMargin(4);
    // Steps are added in order, so the column's own index, the one used by setState and sent with
    // stepClicked, equals the index in these arrays.
    for (int i = 0; i < 7; ++i) {
        ProcedureStep* step =
            stepColumn->addStep(QString::fromLatin1(kStepLines[i][0]) + QStringLiteral("\r\n") +
                                QString::fromLatin1(kStepLines[i][1]));
        // Only the steps that open a sub-worksheet show the hand.
        step->setHandPointer(stepOpensWorksheet(i));
        pnl_Step[std::size_t(i)] = step;
        pnl_StepLabel[std::size_t(i)] = step->label();
    }
    // The pictures are read back from the holders filled at the top of this method, so that part
    // can't move below this call.
    const NotesAndPrintCommands commands = stepColumn->addNotesAndPrint(
        {.notesCaption = QStringLiteral("  Update the Notes"),
         .printCaption = QStringLiteral("   Print the Report"),
         .notes = pictureOf(this, QStringLiteral("picNotes(0)")),
         .print = pictureOf(this, QStringLiteral("picPrint(0)")),
         .notesHover = pictureOf(this, QStringLiteral("picNotes(1)")),
         .printHover = pictureOf(this, QStringLiteral("picPrint(1)"))});
    cmd_Notes = commands.notes;
    cmd_Print = commands.print;
    shp_Notes = commands.notesFrame;
    shp_Print = commands.printFrame;
    // The two commands share what the steps leave down to the total row: the
    // panel never makes the window taller than the table.
    for (QFrame* shape : {shp_Notes, shp_Print}) {
        // With the Ignored policy the frames' size hints don't count towards the height; they
        // stretch into what is left but keep at least 36 pixels.
        shape->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        shape->setMinimumHeight(36);
    }
    connect(stepColumn, &ProcedureStepColumn::stepClicked, this,
            [this](int i) { pnl_Step_Click(i); });
    connect(cmd_Notes, &ProcedureCommand::clicked, this, [this] { cmd_Notes_Click(); });
    connect(cmd_Print, &ProcedureCommand::clicked, this, [this] { cmd_Print_Click(); });
    return pnl_Procedure;
}

// Makes the label for one row from 1 to 7: a help button, the caption and, for rows that open a
// sub-worksheet, a picture. The button and the frame are stored by row so that the highlighting
// can find them later.
QFrame* DataAcquisitionWorksheet::buildRowLabel(int row) {
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("LblErrorSource(%1)").arg(row));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setProperty("caption", QString::fromLatin1(kRowCaptions[row]));
    setBack(frame, kLabelNormal);
    auto* h = new QHBoxLayout(frame);
    h->setContentsMargins(2, 1, 4, 1);
    h->setSpacing(4);
    auto* button = new QToolButton(frame);
    button->setObjectName(QStringLiteral("infoBtn(%1)").arg(row));
    button->setIcon(pictureOf(this, QStringLiteral("picInfo(0)")));
    button->setIconSize(QSize(14, 14));
    button->setAutoRaise(true);
    // Without focus, a click on Help leaves the caret in the field being edited and doesn't end
    // the entry.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(QStringLiteral("Help"));
    setBack(button, kLabelNormal);
    infoBtn[std::size_t(row)] = button;
    connect(button, &QToolButton::clicked, this, [this, row] { infoBtn_Click(row); });
    // The click callback is empty because the clicked signal is already connected above; a second
    // one would open the topic twice. On entry all rows are cleared first, so no two labels stay
    // lit, and only a row with a sub-worksheet lights up.
    new ClickWatcher(
        button, {},
        [this, row] {
            clearHighlights();
            if (opensWorksheet(row))
                highlightRowLabel(row, true);
        },
        [this, row] {
            // Leaving resets just the button. The frame's colour belongs to the frame's own
            // watcher below.
            QToolButton* b = infoBtn[std::size_t(row)];
            b->setIcon(pictureOf(this, QStringLiteral("picInfo(0)")));
            setBack(b, kLabelNormal);
        });
    h->addWidget(button);
    auto* caption = new QLabel(QString::fromLatin1(kRowCaptions[row]), frame);
    caption->setObjectName(QStringLiteral("LblErrorSourceCaption(%1)").arg(row));
    setFore(caption, Qt::white);
    h->addWidget(caption, 1);
    // The picture's name carries the row number, which is how highlightRowLabel finds it.
    if (opensWorksheet(row)) {
        auto* picture = new QLabel(frame);
        picture->setObjectName(QStringLiteral("LblErrorSourcePicture(%1)").arg(row));
        picture->setPixmap(pictureOf(this, QStringLiteral("picCmd(0)")));
        h->addWidget(picture);
        new ClickWatcher(
            frame, [this, row] { LblErrorSource_Click(row); },
            [this, row] { highlightRowLabel(row, true); },
            [this, row] { highlightRowLabel(row, false); });
    } else {
        // These labels lead to their fields and take no highlight.
        new ClickWatcher(
            frame, [this, row] { LblErrorSource_Click(row); }, {}, {}, false);
    }
    LblErrorSource[std::size_t(row)] = frame;
    return frame;
}

void DataAcquisitionWorksheet::highlightRowLabel(int row, bool on) {
    QFrame* label = LblErrorSource[std::size_t(row)];
    QToolButton* b = infoBtn[std::size_t(row)];
    // A row whose label or button hasn't been built yet is skipped, so pointer events during
    // construction do no harm.
    if (!label || !b)
        return;
    const QColor back = on ? kLabelOver : kLabelNormal;
    setBack(label, back);
    setBack(b, back);
    b->setIcon(pictureOf(this, on ? QStringLiteral("picInfo(1)") : QStringLiteral("picInfo(0)")));
    label->setProperty("highlighted", on);
    // Rows 2, 3 and 7 have no picture, so the search finds nothing and only the colours and the
    // help icon change.
    if (auto* picture =
            label->findChild<QLabel*>(QStringLiteral("LblErrorSourcePicture(%1)").arg(row)))
        picture->setPixmap(
            pictureOf(this, on ? QStringLiteral("picCmd(1)") : QStringLiteral("picCmd(0)")));
}

void DataAcquisitionWorksheet::clearHighlights() {
    for (int row = 1; row <= 7; ++row) {
        if (!infoBtn[std::size_t(row)])
            continue;
        // Done here as well because highlightRowLabel returns early when the button exists but its
        // frame isn't stored yet.
        infoBtn[std::size_t(row)]->setIcon(pictureOf(this, QStringLiteral("picInfo(0)")));
        highlightRowLabel(row, false);
    }
}

void DataAcquisitionWorksheet::plainProcedure() {
    stepColumn->clearHighlights();
}

void DataAcquisitionWorksheet::ArrangeControls() {
    setMouseTracking(true);
    installEventFilter(this);
    // The total row ends the table; the window is as tall as its content and
    // opens in the middle of the screen.
    layout()->activate();
    adjustSize();
    // The width is at least 960: a content width of 900 becomes 960, while 1100 stays. The height
    // comes straight from the layout.
    resize(std::max(width(), 960), sizeHint().height());
    // primaryScreen() can be null when no screen is attached; the window then keeps its default
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Half of the spare space goes on each side. On an area 1920 wide starting at 0, a window
        // 960 wide is placed at 480.
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 2);
    }
}

void DataAcquisitionWorksheet::RefreshStepCheckMarks() {
    // Gathers what the marks depend on and leaves the rules to SamplingStepMarks. The numbers are
    // read from the displayed texts, so this must run after an entry is committed, as
    // commitEditing does. Row 7 supplies an entry but no coefficient.
    sampling::StepInputs in;
    for (int row = 1; row <= 7; ++row)
        in.entry[std::size_t(row)] = ControlNumber(SamplingErrorBox[std::size_t(row)]->text());
    for (int row = 1; row <= 6; ++row)
        in.coefficient[std::size_t(row)] = ControlNumber(CoefficientBox[std::size_t(row)]->text());
    in.impulseUncertainty = ControlNumber(SamplingSigmaPanel[4]->text());
    // These two come from the module's stored record, not from a field here. The response time,
    // for one, is written by the impulse response worksheet when it stores its results.
    in.signalSamplingUncertainty = p_.sampling[std::size_t(m_)].SignalSamplingUncertainty;
    in.impulseResponseTime = p_.sampling[std::size_t(m_)].ImpulseResponseTime;
    const std::array<int, 7> marks = sampling::SamplingStepMarks(in);
    for (int i = 0; i < 7; ++i)
        stepColumn->setState(i, stepState(marks[std::size_t(i)]));
}

// Gives the name of the picture for the step's present state, not the picture itself; an index
// outside 0 to 6 gives an empty string.
QString DataAcquisitionWorksheet::stepPicture(int index) const {
    if (index < 0 || index > 6)
        return {};
    return stepPictureName(pnl_Step[std::size_t(index)]->state());
}

// Leads to the same places as the row labels, but by step number: step 0 presses the button of row
// 1, and step 1 moves to the full scale field of row 7. QPushButton::click() does nothing on a
// disabled button, so a blocked sub-worksheet stays blocked from here too.
void DataAcquisitionWorksheet::pnl_Step_Click(int index) {
    switch (index) {
        case 0:
            cmdErrorSource[1]->click();
            break;
        case 1:
            SamplingErrorBox[7]->setFocus();
            break;
        case 2:
            SamplingErrorBox[2]->setFocus();
            break;
        case 3:
            SamplingErrorBox[3]->setFocus();
            break;
        case 4:
        case 5:
        case 6:
            cmdErrorSource[std::size_t(index)]->click();
            break;
        default:
            break;
    }
}

void DataAcquisitionWorksheet::LblErrorSource_Click(int row) {
    // The row is used as an array index below, so anything outside 1 to 7 is dropped first.
    if (row < 1 || row > 7)
        return;
    if (opensWorksheet(row))
        cmdErrorSource[std::size_t(row)]->click();
    else
        SamplingErrorBox[std::size_t(row)]->setFocus();
}

void DataAcquisitionWorksheet::infoBtn_Click(int index) {
    // The range check also protects the topic table. An index outside it opens no topic and goes
    // to the deletion of the help index files.
    if (index >= 1 && index <= 7) {
        ShowHelpTopic(kInfoTopics[index]);
        return;
    }
    DeleteHelpIndexFiles();
}
