/*
 * Builds a modal box of three tabs and fills it with facts read from the machine and the settings.
 * The constructor creates the widgets with an empty value column in the grid; Form_Load then
 * adapts the fonts, writes the version and the grid's values, and places the window, so it has to
 * run before the box is shown. Rows of the grid are addressed by number, which ties the list of
 * item names to the functions that produce the values. Choosing another drive rewrites just the
 * three drive rows.
 */
#include "screens/AboutBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/Profile.h"
#include "platform/SystemInfo.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/Fonts.h"

namespace {

// Must equal the number of entries in itemNames(), because systemPage() indexes that list once for
// each row.
constexpr int kRows = 11;
const QString kBullet = QStringLiteral(" \u2022 ");

// The parent owns the label. The object name is what findChild and style sheets can find it by.
QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLabel* makePicture(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setPixmap(
        parent->style()->standardIcon(QStyle::SP_ComputerIcon, nullptr, parent).pixmap(48, 48));
    return l;
}

// A font sized in pixels reports a point size of -1, so its size is left alone and just the weight
// changes. A 10 point font with factor 1.6 becomes 16 points.
QFont enlarged(QFont f, double factor, bool bold) {
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * factor);
    f.setBold(bold);
    return f;
}

// A framed page panel, and its heading: the picture, the product's name in
// large type and the version label under it.
QFrame* pagePanel(const QString& name, QWidget* page) {
    auto* frame = new QFrame(page);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

// Returns a layout that belongs to no widget yet; the caller must add it to the frame's own
// layout. The version label is passed in because one page keeps a pointer to it for later, while
// the other gives it a fixed text.
QHBoxLayout* productHeading(QFrame* frame, const QString& pictureName, const QString& nameLabel,
                            QLabel* version) {
    auto* name = makeLabel(nameLabel, QStringLiteral("Velmoran"), frame);
    name->setFont(enlarged(name->font(), 1.6, true));
    auto* nameColumn = new QVBoxLayout;
    nameColumn->addWidget(name);
    nameColumn->addWidget(version);
    auto* head = new QHBoxLayout;
    head->addWidget(makePicture(pictureName, frame));
    head->addSpacing(12);
    head->addLayout(nameColumn, 1);
    return head;
}

// Turns the free share into the used share: 4 available of 16 gives (1 - 0.25) * 100, shown as
// "75%". The total must be above 0, which memoryRowTexts() checks before calling.
QString percentText(double available, double total) {
    return formatNumber((1.0 - available / total) * 100.0, QStringLiteral("##0")) +
           QStringLiteral("%");
}

QString screenResolutionText() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // Qt gives the size in device-independent pixels, so the ratio brings it back to physical
    // ones: 1280 by 720 at a ratio of 1.5 reads "1920 X 1080".
    const QSize size = screen->size() * screen->devicePixelRatio();
    return QString::number(size.width()) + QStringLiteral(" X ") + QString::number(size.height());
}

}  // namespace

// Falls back in steps: the processor's name, then its architecture unless that is empty or
// "unknown", then a fixed text, so the row is never blank.
QString processorText(const SystemInfo& info) {
    if (!info.ProcessorName().isEmpty())
        return info.ProcessorName();
    if (!info.ProcessorArchitecture().isEmpty() &&
        info.ProcessorArchitecture() != QStringLiteral("unknown"))
        return info.ProcessorArchitecture();
    return QStringLiteral("Unknown Processor");
}

// Rounds to whole thousands before formatting: 1536400 bytes become 1536 and read "1,536 KB".
QString kilobytesText(double bytes) {
    return formatNumber(double(qRound64(bytes / 1000.0)), QStringLiteral("###,0")) +
           QStringLiteral(" KB");
}

// The order is the grid's row order, since Form_Load() writes the entries downwards from row 3.
// The tests on the totals also keep percentText() from dividing by zero.
QStringList memoryRowTexts(const MemoryFigures& memory) {
    return {kilobytesText(memory.totalPhysical), kilobytesText(memory.availablePhysical),
            memory.totalPhysical > 0 ? percentText(memory.availablePhysical, memory.totalPhysical)
                                     : QStringLiteral("Unknown"),
            memory.totalPageFile > 0 ? percentText(memory.availablePageFile, memory.totalPageFile)
                                     : QString()};
}

QStringList driveRowTexts(const DriveFigures& drive) {
    return {drive.type, kilobytesText(drive.totalBytes), kilobytesText(drive.freeBytes)};
}

// The position in this list fixes the grid row: entry 0 is row 1. Inserting or moving a name means
// changing the row numbers in Form_Load() and Drive1_Change() as well, and kRows if the count
// changes.
const QStringList& AboutBox::itemNames() {
    static const QStringList names = {QStringLiteral("Operating System"),
                                      QStringLiteral("Processor Class"),
                                      QStringLiteral("Total Physical Memory"),
                                      QStringLiteral("Available Physical Memory"),
                                      QStringLiteral("Memory Utilization"),
                                      QStringLiteral("Swap File Utilization"),
                                      QStringLiteral("Drive Type"),
                                      QStringLiteral("Total Disk Space"),
                                      QStringLiteral("Free Disk Space"),
                                      QStringLiteral("Screen Resolution"),
                                      QStringLiteral("Logged On As")};
    return names;
}

// The home folder is held by reference, so the settings must outlive both these parts and the box
// that copies them.
AboutBoxParts AboutBox::partsOf(const Session& session, const Settings& settings) {
    return {.screenScaleY = session.ScreenScaleY,
            .smallFonts = session.SmallFontsFlag,
            .homeFolder = settings.HomeFolder};
}

AboutBox::AboutBox(const AboutBoxParts& parts, QWidget* parent) : QDialog(parent), p_(parts) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About ZVK's Velmoran"));
    setModal(true);

    tabOptions = new QTabWidget(this);
    tabOptions->setObjectName(QStringLiteral("tabOptions"));
    tabOptions->addTab(generalPage(), QStringLiteral("    &General    "));
    tabOptions->addTab(programPage(), QStringLiteral("     &Velmoran    "));
    tabOptions->addTab(systemPage(), QStringLiteral("    &System Information    "));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(tabOptions);
    // Ties the window to the layout's size hint: the user can't resize it, and it follows when the
    // fonts and the grid grow.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected after the pages are built, because systemPage() is what creates Drive1.
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
}

// The page is created without a parent; addTab() in the constructor takes it over. The other two
// pages work the same way.
QWidget* AboutBox::generalPage() {
    auto* page = new QWidget;
    QFrame* panel = pagePanel(QStringLiteral("SSPanel(1)"), page);
    auto* logo = makePicture(QStringLiteral("pnl_Logo"), panel);
    auto* name = makeLabel(QStringLiteral("Label1"), QStringLiteral("Velmoran 3.0"), panel);
    name->setFont(enlarged(name->font(), 2.0, true));
    auto* top = new QHBoxLayout(panel);
    top->addWidget(logo);
    top->addSpacing(12);
    top->addWidget(name, 1);

    QFrame* notice = pagePanel(QStringLiteral("SSPanel(2)"), page);
    auto* warning = makeLabel(
        QStringLiteral("Lbl_WarningMsg"),
        QStringLiteral("<b>Warning:</b>&nbsp;&nbsp;This program is protected by copyright law. "
                       "Reproducing or distributing it, or any part of it, without the "
                       "permission of its owner is forbidden and may be prosecuted."),
        notice);
    warning->setTextFormat(Qt::RichText);
    warning->setWordWrap(true);
    auto* noticeLayout = new QVBoxLayout(notice);
    noticeLayout->addWidget(warning);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(panel);
    layout->addWidget(notice);
    layout->addStretch(1);
    return page;
}

QWidget* AboutBox::programPage() {
    auto* page = new QWidget;
    QFrame* frame = pagePanel(QStringLiteral("SSPanel(3)"), page);
    // Stays empty until Form_Load() has read the service update.
    Lbl_Version = makeLabel(QStringLiteral("Lbl_Version"), QString(), frame);
    QHBoxLayout* head =
        productHeading(frame, QStringLiteral("Image1"), QStringLiteral("Label3"), Lbl_Version);

    // Headings and contacts are paired by index, so both arrays and the loop's limit of 3 must
    // change together.
    const QString headings[] = {QStringLiteral("Technical Support:"), QStringLiteral("Sales:"),
                                QStringLiteral("Training Information:")};
    const QString contacts[] = {
        QStringLiteral("Ask the supplier of your copy of Velmoran\nfor support by telephone, "
                       "fax or e-mail."),
        QStringLiteral("Ask the supplier of your copy of Velmoran."),
        QStringLiteral("Courses on measurement uncertainty analysis with Velmoran\nare "
                       "offered by its supplier.")};
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    for (int i = 0; i < 3; ++i) {
        auto* h = makeLabel(QStringLiteral("Lbl_ZVKDataHdr(%1)").arg(i), headings[i], frame);
        // Factor 1.0 changes just the weight. Setting a font here also marks the label as having
        // its own, so AboutEnlargedLayout() scales it separately.
        h->setFont(enlarged(h->font(), 1.0, true));
        grid->addWidget(h, i, 0, Qt::AlignTop);
        grid->addWidget(makeLabel(QStringLiteral("Lbl_ZVKData(%1)").arg(i), contacts[i], frame), i,
                        1, Qt::AlignTop);
    }
    auto* origin = makeLabel(
        QStringLiteral("Lbl_ZVKData(3)"),
        QStringLiteral("Velmoran is designed, developed and produced in the United States of "
                       "America"),
        frame);
    origin->setWordWrap(true);

    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(head);
    layout->addSpacing(8);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(origin);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(frame);
    pageLayout->addStretch(1);
    return page;
}

QWidget* AboutBox::systemPage() {
    auto* page = new QWidget;
    QFrame* frame = pagePanel(QStringLiteral("SSPanel(4)"), page);
    QHBoxLayout* head =
        productHeading(frame, QStringLiteral("Image2"), QStringLiteral("Label7"),
                       makeLabel(QStringLiteral("Label8"), QStringLiteral("Version 3.0"), frame));
    Drive1 = new QComboBox(frame);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Drive1->setMinimumWidth(180);
    head->addWidget(Drive1, 0, Qt::AlignBottom);

    auto* panel = new QFrame(frame);
    panel->setObjectName(QStringLiteral("pnl_SysInfo"));
    ss_SysInfo = new SpreadGrid(panel);
    ss_SysInfo->setObjectName(QStringLiteral("ss_SysInfo"));
    ss_SysInfo->setMaxCols(2);
    ss_SysInfo->setMaxRows(kRows);
    ss_SysInfo->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Value")});
    ss_SysInfo->verticalHeader()->hide();
    // The grid shows; it takes no typing.
    ss_SysInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ss_SysInfo->setColWidth(1, 190);
    ss_SysInfo->setColWidth(2, 400);
    ss_SysInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ss_SysInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Grid rows count from 1 and the name list from 0, hence r - 1. The value column is left empty
    // for Form_Load().
    for (int r = 1; r <= kRows; ++r) {
        ss_SysInfo->setCellText(r, 1, kBullet + itemNames()[r - 1]);
        for (int c = 1; c <= 2; ++c)
            ss_SysInfo->setCellLocked(r, c, true);
    }
    // With both scroll bars off, the fixed size has to hold the header, the frame and all the
    // rows, or the last rows could not be reached. The width repeats the column widths 190 and 400
    // set above.
    int height = ss_SysInfo->horizontalHeader()->sizeHint().height() + 2 * ss_SysInfo->frameWidth();
    for (int r = 1; r <= kRows; ++r)
        height += ss_SysInfo->RowHeight(r);
    ss_SysInfo->setFixedSize(190 + 400 + 2 * ss_SysInfo->frameWidth(), height);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(ss_SysInfo);

    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(head);
    layout->addWidget(panel);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(frame);
    return page;
}

// Multiplies the current sizes, so it should run once for a box; a second call would bring the
// factor to 1.44.
void AboutBox::AboutEnlargedLayout() {
    constexpr double kFactor = 1.2;
    // Fonts set on a control of their own grow with it; the rest inherit the window's.
    QList<QWidget*> own;
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->testAttribute(Qt::WA_SetFont))
            own.append(w);
    }
    // The fonts are copied before the window's font changes. Read afterwards, a size inherited
    // from the window would be scaled twice: 10 points to 12, then to 14.4.
    QList<QFont> fonts;
    for (QWidget* w : own)
        fonts.append(w->font());
    QFont base = font();
    base.setPointSizeF(base.pointSizeF() * kFactor);
    setFont(base);
    for (qsizetype i = 0; i < own.size(); ++i) {
        QFont f = fonts[i];
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * kFactor);
        own[i]->setFont(f);
    }
    ss_SysInfo->setUpdatesEnabled(false);
    // Widths and heights are added up from what the grid reports after each change, so the total
    // includes the rounding. Columns of 190 and 400 become 228 and 480.
    int width = 2 * ss_SysInfo->frameWidth();
    for (int c = 1; c <= ss_SysInfo->MaxCols(); ++c) {
        ss_SysInfo->setColWidth(c, qRound(ss_SysInfo->ColWidth(c) * kFactor));
        width += ss_SysInfo->ColWidth(c);
    }
    // The header's hint is read after the new fonts are in place, so it allows for the larger
    // text.
    int height = ss_SysInfo->horizontalHeader()->sizeHint().height() + 2 * ss_SysInfo->frameWidth();
    for (int r = 1; r <= ss_SysInfo->MaxRows(); ++r) {
        ss_SysInfo->setRowHeight(r, qRound(ss_SysInfo->RowHeight(r) * kFactor));
        height += ss_SysInfo->RowHeight(r);
    }
    ss_SysInfo->setFixedSize(width, height);
    ss_SysInfo->setUpdatesEnabled(true);
}

// Fonts and grid sizes are settled first and the texts filled next; the size and position come
// last because they depend on both.
void AboutBox::Form_Load() {
    AdaptFormFonts(p_.screenScaleY, this);
    if (p_.smallFonts)
        AboutEnlargedLayout();
    const QString update =
        GetProfileString(QStringLiteral("User ID"), QStringLiteral("Service Update"), {}, 60);
    // When no service update is found, the second line ends after its caption.
    Lbl_Version->setText(QStringLiteral("Version 3.0\nService Update ") + update);

    const SystemInfo& info = SystemInfoInstance();
    ss_SysInfo->setCellText(1, 2, info.OSVersion());
    ss_SysInfo->setCellText(2, 2, processorText(info));
    const QStringList memory = memoryRowTexts(MemoryStatusInstance().read());
    for (int i = 0; i < memory.size(); ++i)
        ss_SysInfo->setCellText(3 + i, 2, memory[i]);
    ss_SysInfo->setCellText(10, 2, screenResolutionText());
    ss_SysInfo->setCellText(11, 2, info.UserName() + QStringLiteral(" on ") + info.ComputerName());

    {
        // Clearing and refilling the list would otherwise fire the change signal and read figures
        // for drives that are selected just in passing. The rows are filled by one direct call
        // once the block has ended.
        const QSignalBlocker block(Drive1);
        Drive1->clear();
        Drive1->addItems(driveList());
        const QString current = driveOf(p_.homeFolder.isEmpty() ? QDir::homePath() : p_.homeFolder);
        // findText() gives -1 when the drive is not in the list, and the first entry is then
        // chosen.
        Drive1->setCurrentIndex(std::max(0, Drive1->findText(current)));
    }
    Drive1_Change();

    tabOptions->setCurrentIndex(0);
    // The size must be settled before placing, as the position is worked out from it.
    adjustSize();
    placeOnScreen();
}

void AboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window's final size is known once it is shown.
    placeOnScreen();
}

// Uses the area left free by taskbars and offsets from its corner. With 1040 of height available
// and a window 440 high, 600 is free: the top lies 200 down at a scale of 0.85 or more, and 300
// down below that. Without a screen the box stays where it is.
void AboutBox::placeOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const int freeHeight = area.height() - frameGeometry().height();
        const int left = area.left() + (area.width() - frameGeometry().width()) / 2;
        const int top = area.top() + (p_.screenScaleY >= 0.85 ? freeHeight / 3 : freeHeight / 2);
        move(left, top);
    }
}

// Runs on the user's choice and once from Form_Load(). The figures are read anew each time, and
// the three texts go to rows 7 to 9.
void AboutBox::Drive1_Change() {
    const QStringList rows = driveRowTexts(driveFigures(Drive1->currentText()));
    for (int i = 0; i < rows.size(); ++i)
        ss_SysInfo->setCellText(7 + i, 2, rows[i]);
}

void ShowAboutBox(const StateGroups& groups, QWidget* parent) {
    // Without a parent the active window is used, which may itself be null. The box lives on the
    // stack and exec() returns when it closes, so the settings it refers to stay valid throughout.
    AboutBox box(AboutBox::partsOf(groups.session, groups.settings),
                 parent ? parent : QApplication::activeWindow());
    box.Form_Load();
    box.exec();
}
