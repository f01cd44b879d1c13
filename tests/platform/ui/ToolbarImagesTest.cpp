/*
 * Renders toolbar pictures by key and judges them by their pixels, so no reference images are
 * needed. Small helpers turn a key into a 32-bit image and measure its opacity and colour; the
 * tests use them to compare pictures with one another and disabled ones with their enabled
 * partners. The key list is checked by count, order and 1-based index. The last test draws the
 * whole list on one sheet, reads the sheet back and saves it for viewing.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSet>

#include "platform/ui/ToolbarImages.h"
#include "support/Screenshots.h"

namespace {

// The fixed ARGB32 format gives each picture the same byte layout, which comparing raw bytes
// between keys depends on.
QImage picture(const QString& key, int size = 32) {
    return toolbarPixmap(key, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

int visiblePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 40 ? 1 : 0;
    return n;
}

// A pure grey has HSV saturation 0, so the limit of 60 lets a faint tint pass as grey. Nearly
// transparent pixels are left out, as in visiblePixels.
bool hasColour(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            if (c.alpha() > 40 && c.hsvSaturation() > 60)
                return true;
        }
    return false;
}

TEST(ToolbarImagesTest, TheKeysComeInTheirOrder) {
    const QStringList& keys = toolbarImageKeys();
    ASSERT_EQ(keys.size(), 122);
    EXPECT_EQ(keys.first(), "exit");
    EXPECT_EQ(keys.last(), "saveModuleAsDisabled");
    // A set drops duplicates, so 122 entries here mean that no key is listed twice.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 122);
    // The index is the key's place in the list counted from 1, and 0 means unknown. "OK" gives 68
    // but "Ok" gives 0, so the lookup must respect case.
    const struct {
        const char* key;
        int index;
    } indices[] = {{"exit", 1},        {"OK", 68},         {"cancel", 69},
                   {"function", 54},   {"functions", 73},  {"scratchPad", 88},
                   {"deleteRed", 100}, {"newModule", 115}, {"opnModuleDisabled", 120},
                   {"Ok", 0},          {"picExit", 0},     {"", 0}};
    for (const auto& i : indices)
        EXPECT_EQ(toolbarImageIndex(QString::fromLatin1(i.key)), i.index) << i.key;
    EXPECT_TRUE(toolbarImage("Ok").isNull());
    EXPECT_TRUE(toolbarPixmap("nothing", 16).isNull());
}

TEST(ToolbarImagesTest, EveryKeyHasAPictureOfItsOwn) {
    // Maps the pixels of a picture to the key that first showed them.
    QHash<QByteArray, QString> seen;
    for (const QString& key : toolbarImageKeys()) {
        SCOPED_TRACE(key.toStdString());
        const QImage image = picture(key);
        ASSERT_EQ(image.size(), QSize(32, 32));
        EXPECT_GT(visiblePixels(image), 40);
        EXPECT_FALSE(toolbarImage(key).isNull());
        EXPECT_EQ(toolbarPixmap(key, 16).size(), QSize(16, 16));
        // 32 x 32 pixels of 4 bytes leave no padding at the row ends, so equal pictures give equal
        // bytes. The array holds its own copy and outlives the image.
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()),
                               image.sizeInBytes());
        // "functions" is the one key allowed to share a picture. This relies on the list order:
        // "function" is at 54 and "functions" at 73, so the first is already in the map.
        if (key == "functions") {
            EXPECT_EQ(seen.value(bytes), "function");
            continue;
        }
        EXPECT_FALSE(seen.contains(bytes)) << "same picture as " << seen.value(bytes).toStdString();
        seen.insert(bytes, key);
    }
}

TEST(ToolbarImagesTest, DisabledPicturesAreTheirEnabledOnesGreyed) {
    // The pairs are spelled out because adding "Disabled" to the enabled key does not always give
    // the other: openModule goes with opnModuleDisabled.
    const struct {
        const char* disabled;
        const char* enabled;
    } pairs[] = {{"insertRowDisabled", "insertRow"},
                 {"deleteRowDisabled", "deleteRow"},
                 {"cancelDisabled", "cancel"},
                 {"newModuleDisabled", "newModule"},
                 {"opnModuleDisabled", "openModule"},
                 {"saveModuleDisabled", "saveModule"},
                 {"saveModuleAsDisabled", "saveModuleAs"}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.disabled);
        const QImage enabled = picture(QString::fromLatin1(p.enabled));
        const QImage disabled = picture(QString::fromLatin1(p.disabled));
        // The enabled picture must have colour, or a picture that was grey from the start would
        // pass as greyed.
        EXPECT_TRUE(hasColour(enabled));
        EXPECT_FALSE(hasColour(disabled));
        // The same shape: what is drawn in one is drawn in the other.
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const int a = qAlpha(enabled.pixel(x, y));
                const int b = qAlpha(disabled.pixel(x, y));
                // Alpha above 8 must stay visible, and alpha 0 must stay empty. From 1 to 8 either
                // result passes, so a faint edge may vanish: 5 and 0 pass, 0 and 3 fail.
                ASSERT_TRUE(a > 8 ? b > 0 : a > 0 || b == 0) << x << "," << y;
            }
        }
    }
}

// All pictures on one sheet, at toolbar size and enlarged, with their keys.
TEST(ToolbarImagesTest, ContactSheet) {
    const QStringList& keys = toolbarImageKeys();
    const int columns = 8;
    const int cellW = 150;
    const int cellH = 60;
    // Rounds up so that a last, partly filled row gets its space: 122 keys give (122 + 7) / 8 = 16
    // rows.
    const int rows = (static_cast<int>(keys.size()) + columns - 1) / columns;
    QImage sheet(columns * cellW, rows * cellH, QImage::Format_ARGB32);
    sheet.fill(QColor(236, 236, 236));
    QPainter p(&sheet);
    QFont f = p.font();
    f.setPixelSize(10);
    p.setFont(f);
    for (int i = 0; i < keys.size(); ++i) {
        const int x = (i % columns) * cellW;
        const int y = (i / columns) * cellH;
        p.drawPixmap(x + 6, y + 8, toolbarPixmap(keys[i], 16));
        p.drawPixmap(x + 28, y + 4, toolbarPixmap(keys[i], 24));
        p.drawPixmap(x + 56, y + 4, toolbarPixmap(keys[i], 48));
        p.setPen(Qt::black);
        p.drawText(QRect(x + 2, y + 34, 54, 24), Qt::AlignLeft | Qt::TextWordWrap,
                   QString::number(i + 1) + QLatin1Char(' ') + keys[i]);
    }
    p.end();
    // Every picture draws at each of the three sizes, where the sheet puts it.
    for (int i = 0; i < keys.size(); ++i) {
        const int x = (i % columns) * cellW;
        const int y = (i / columns) * cellH;
        // These rectangles repeat the drawPixmap positions above and must change with them. The
        // caption's area lies outside all three, so its text can't stand in for an empty picture.
        for (const QRect& r : {QRect(x + 6, y + 8, 16, 16), QRect(x + 28, y + 4, 24, 24),
                               QRect(x + 56, y + 4, 48, 48)})
            EXPECT_TRUE(showsSomething(sheet, r)) << keys[i].toStdString() << " " << r.width();
    }
    saveScreenshot(sheet, QStringLiteral("toolbar-images.png"));
}

}  // namespace
