/*
 * Builds the about box from a session and settings prepared by each test, then checks its pages,
 * system rows, fonts, placement and screenshots. Tests that need the window go through load(),
 * which creates, fills and shows it and returns the system grid, so whatever the window depends on
 * is set before that call. Machine figures are compared with values the test obtains itself, so
 * the expectations follow the hardware. The row formatters are also checked without a window, on
 * fixed figures.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSysInfo>
#include <QTabWidget>

#include "platform/Profile.h"
#include "platform/SystemInfo.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/AboutBox.h"
#include "support/GroupsUnderTest.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"

namespace {

// A figure of /proc/meminfo in bytes, read here apart from the program's
// reader; 0 where the machine gives no such table.
double meminfoBytes(const char* key) {
    QFile f("/proc/meminfo");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        // The colon keeps a key from matching a longer name: "Active:" does not match
        // "Active(anon):". For "MemTotal: 16303756 kB" the text after the colon is trimmed and cut
        // at the first blank, and 16303756 * 1024 gives 16,695,046,144 bytes.
        if (line.startsWith(QByteArray(key) + ':'))
            return line.mid(qstrlen(key) + 1).trimmed().split(' ').front().toDouble() * 1024;
    }
    return 0;
}

class AboutBoxTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        // Fixed separators keep expected texts such as "8,000,000 KB" independent of the machine's
        // locale.
        settings.ThousandsSeparator = ",";
        settings.DecimalSeparator = ".";
        useNumberSeparatorsOf(settings);
    }
    // A second call replaces box_ and destroys the earlier window, so widget pointers taken from
    // it dangle. The result is null if the window has no grid of that name.
    SpreadGrid* load() {
        box_ = std::make_unique<AboutBox>(AboutBox::partsOf(session, settings));
        box_->Form_Load();
        box_->show();
        // Pending show and layout events are handled here, before tests read sizes and positions.
        QApplication::processEvents();
        return box_->findChild<SpreadGrid*>("ss_SysInfo");
    }
    std::unique_ptr<AboutBox> box_;
};

TEST_F(AboutBoxTest, PagesCaptionsAndVersion) {
    WriteProfileString("User ID", "Service Update", "4 (March)");
    load();
    EXPECT_EQ(box_->windowTitle(), "About ZVK's Velmoran");
    auto* tabs = box_->findChild<QTabWidget*>("tabOptions");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    // The blanks and the & belong to the caption; the & marks the letter used as keyboard
    // shortcut.
    EXPECT_EQ(tabs->tabText(0), "    &General    ");
    EXPECT_EQ(tabs->tabText(1), "     &Velmoran    ");
    EXPECT_EQ(tabs->tabText(2), "    &System Information    ");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(box_->findChild<QLabel*>("Label1")->text(), "Velmoran 3.0");
    EXPECT_EQ(box_->findChild<QLabel*>("Lbl_Version")->text(),
              "Version 3.0\nService Update 4 (March)");
    EXPECT_EQ(box_->findChild<QLabel*>("Lbl_ZVKDataHdr(2)")->text(), "Training Information:");
    EXPECT_TRUE(box_->findChild<QLabel*>("Lbl_WarningMsg")->text().contains("Warning:"));
}

TEST_F(AboutBoxTest, SystemRowsComeFromProcAndQSysInfo) {
    SpreadGrid* ss = load();
    ASSERT_NE(ss, nullptr);
    // The checks below address rows up to 11, so a different count ends the test here. cellText
    // counts rows and columns from 1, while horizontalHeaderItem counts columns from 0.
    ASSERT_EQ(ss->MaxRows(), 11);
    EXPECT_EQ(ss->horizontalHeaderItem(0)->text(), "Item");
    EXPECT_EQ(ss->horizontalHeaderItem(1)->text(), "Value");
    EXPECT_EQ(ss->cellText(1, 1), " \u2022 Operating System");
    EXPECT_EQ(ss->cellText(11, 1), " \u2022 Logged On As");

    const QString kernel = QSysInfo::kernelVersion();
    EXPECT_TRUE(ss->cellText(1, 2).contains(QSysInfo::prettyProductName()));
    EXPECT_TRUE(ss->cellText(1, 2).contains(kernel));
    EXPECT_FALSE(ss->cellText(2, 2).isEmpty());
    // Total memory is steady enough for an exact comparison, unlike the usage in row 5, where just
    // the ending is checked. Without a table the figure is 0 and row 3 is expected to read "0 KB".
    const double memory = meminfoBytes("MemTotal");
    EXPECT_EQ(ss->cellText(3, 2), kilobytesText(memory));
    EXPECT_TRUE(ss->cellText(3, 2).endsWith(" KB"));
    if (memory > 0) {
        EXPECT_TRUE(ss->cellText(5, 2).endsWith("%"));
    } else {
        EXPECT_EQ(ss->cellText(5, 2), "Unknown");
    }
    // Qt gives the size in device-independent pixels; the ratio turns it into physical ones, so
    // 1280 x 720 at 1.5 becomes "1920 X 1080".
    const QSize screen = QGuiApplication::primaryScreen()->size() *
                         QGuiApplication::primaryScreen()->devicePixelRatio();
    EXPECT_EQ(ss->cellText(10, 2), QString("%1 X %2").arg(screen.width()).arg(screen.height()));
    EXPECT_EQ(ss->cellText(11, 2),
              SystemInfoInstance().UserName() + " on " + QSysInfo::machineHostName());

    // The drive rows follow the drive list, which a bare container leaves empty.
    auto* drives = box_->findChild<QComboBox*>("Drive1");
    ASSERT_NE(drives, nullptr);
    EXPECT_EQ(drives->count(), driveList().size());
    const DriveFigures d = driveFigures(drives->currentText());
    EXPECT_FALSE(ss->cellText(7, 2).isEmpty());
    EXPECT_EQ(ss->cellText(7, 2), d.type);
    EXPECT_EQ(ss->cellText(8, 2), kilobytesText(d.totalBytes));
    // The free space moves while others write to the drive.
    EXPECT_TRUE(ss->cellText(9, 2).endsWith(" KB"));
}

TEST_F(AboutBoxTest, MemoryAndDriveTexts) {
    // A KB here is 1000 bytes, rounded to a whole number: 16,695,046,144 bytes give 16,695,046.
    // Below, 499 bytes round to 0 and 1500 to 2.
    EXPECT_EQ(kilobytesText(16303756.0 * 1024), "16,695,046 KB");
    EXPECT_EQ(kilobytesText(499.0), "0 KB");
    EXPECT_EQ(kilobytesText(1500.0), "2 KB");
    MemoryFigures m;
    m.totalPhysical = 8e9;
    m.availablePhysical = 2e9;
    m.totalPageFile = 4e9;
    m.availablePageFile = 3e9;
    // The percentages are the used share: (8e9 - 2e9) / 8e9 = 75% of memory and (4e9 - 3e9) / 4e9
    // = 25% of the page file.
    EXPECT_EQ(memoryRowTexts(m), (QStringList{"8,000,000 KB", "2,000,000 KB", "75%", "25%"}));
    // No physical total: "Unknown"; no swap: an empty row.
    EXPECT_EQ(memoryRowTexts(MemoryFigures{}), (QStringList{"0 KB", "0 KB", "Unknown", ""}));
    DriveFigures d{"/mnt/share", "Remote", 2.5e12, 1e6};
    EXPECT_EQ(driveRowTexts(d), (QStringList{"Remote", "2,500,000,000 KB", "1,000 KB"}));
}

TEST_F(AboutBoxTest, SmallFontsEnlargeFontsAndGrid) {
    SpreadGrid* ss = load();
    // The sizes are kept as plain numbers because the next load() destroys the window they come
    // from.
    const double title = box_->findChild<QLabel*>("Label1")->font().pointSizeF();
    const double text = box_->findChild<QLabel*>("Lbl_Version")->font().pointSizeF();
    const int column = ss->ColWidth(2);
    session.SmallFontsFlag = true;
    ss = load();
    EXPECT_NEAR(box_->findChild<QLabel*>("Label1")->font().pointSizeF(), title * 1.2, 0.01);
    EXPECT_NEAR(box_->findChild<QLabel*>("Lbl_Version")->font().pointSizeF(), text * 1.2, 0.01);
    EXPECT_EQ(ss->ColWidth(2), qRound(column * 1.2));
}

TEST_F(AboutBoxTest, TypingIntoTheGridChangesNothing) {
    SpreadGrid* ss = load();
    box_->findChild<QTabWidget*>("tabOptions")->setCurrentIndex(2);
    // SetActiveCell takes the column first and cellText the row first, so both address row 3 of
    // the value column.
    ss->SetActiveCell(2, 3);
    ss->setFocus();
    const QString before = ss->cellText(3, 2);
    // In Qt's item views a typed letter or F2 can open an editor. The events go straight to the
    // grid, so the test does not hang on which window has the system's focus.
    for (int key : {int(Qt::Key_X), int(Qt::Key_Delete), int(Qt::Key_F2), int(Qt::Key_Return)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_X ? "x" : "");
        QApplication::sendEvent(ss, &press);
    }
    QApplication::processEvents();
    EXPECT_EQ(ss->cellText(3, 2), before);
    // Comparing the text alone would miss an edit that put the same text back.
    EXPECT_FALSE(ss->ChangeMade());
}

TEST_F(AboutBoxTest, PlacedAtAThirdOfTheFreeHeightOnLargerScreens) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The two scales lie on either side of 0.85. With 900 pixels free, 1.0 expects the top at 300
    // and 0.8 expects it at 450; the tolerance of 1 absorbs rounding.
    for (double scale : {1.0, 0.8}) {
        session.ScreenScaleY = scale;
        load();
        const int free = area.height() - box_->frameGeometry().height();
        EXPECT_NEAR(box_->frameGeometry().top() - area.top(), scale >= 0.85 ? free / 3 : free / 2,
                    1)
            << scale;
    }
}

TEST_F(AboutBoxTest, Screenshot) {
    load();
    auto* tabs = box_->findChild<QTabWidget*>("tabOptions");
    for (int i = 0; i < 3; ++i) {
        tabs->setCurrentIndex(i);
        // The page switch is laid out before the window is grabbed.
        QApplication::processEvents();
        const QImage shot = box_->grab().toImage();
        expectShowsWindow(*box_, shot);
        saveScreenshot(shot, QString("about-box-%1.png").arg(i));
    }
}

}  // namespace
