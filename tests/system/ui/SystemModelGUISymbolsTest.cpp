// Instrument symbols dropped on the System GUI's canvas: each a shape and
// its caption grouped, centred on the drop point, its name in the name box.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <cmath>

#include "platform/ui/DiagramCanvas.h"
#include "system/DiagramPage.h"
#include "system/ui/SystemGUIWindowFixture.h"
#include "system/ui/SystemModelGUI.h"

namespace {

class SystemModelGUISymbolsTest : public SystemGUIWindowTest {
protected:
    // The unit of the screen the window runs on: a fourteenth of its width.
    double unit() {
        const QScreen* s = QGuiApplication::primaryScreen();
        return std::nearbyint(s->geometry().width() * double(session.TwipsPerPixelX) / 14.0);
    }
    // Drops the symbol at pixel (px, py) of the canvas; the group drawn.
    int drop(const char* key, int px, int py) {
        const int before = md().objectCount();
        gui_->MetaDraw_DragDrop(QStringLiteral("symbol:") + QString::fromLatin1(key),
                                px * double(session.TwipsPerPixelX), py * double(session.TwipsPerPixelY));
        return md().objectCount() == before + 1 ? md().handleAt(md().objectCount()) : 0;
    }
};

TEST_F(SystemModelGUISymbolsTest, EverySymbolIsAGroupCentredOnTheDropPoint) {
    SystemModelGUI& f = openWindow();
    const double w = unit();
    for (const DiagramSymbol& sym : kDiagramSymbols) {
        md().clear();
        f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("4"));
        const int g = drop(sym.key, 200, 150);
        ASSERT_NE(g, 0) << sym.key;
        const DiagramNode* n = md().node(g);
        ASSERT_EQ(n->object.kind, DiagramKind::Group) << sym.key;
        ASSERT_EQ(n->members.size(), 2u) << sym.key;
        EXPECT_EQ(n->object.text, QString::fromLatin1(sym.displayName));
        // The caption: 7 points, wrapped, inside the shape's box.
        const DiagramObject& caption = n->members[1].object;
        EXPECT_EQ(caption.kind, DiagramKind::Text) << sym.key;
        EXPECT_EQ(caption.style.fontSize, 7.0f);
        EXPECT_EQ(caption.style.textLayout, 2);
        EXPECT_EQ(diagramNodeBounds(n->members[0]), diagramNodeBounds(n->members[1])) << sym.key;
        // No module yet: no link, the name box has the full name.
        EXPECT_TRUE(md().attribute(g, QStringLiteral("Number")).isEmpty());
        EXPECT_TRUE(md().attribute(g, QStringLiteral("Name")).isEmpty());
        EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleName")->text(), QString::fromLatin1(sym.displayName));
        EXPECT_TRUE(f.findChild<QLineEdit*>("txt_ModuleNumber")->text().isEmpty());
        EXPECT_EQ(md().selectedCount(), 0);
        // Centred on the drop point (half a twip off where the size is odd);
        // the programmable gain amplifier half a unit above it.
        const QRect r = md().bounds(g);
        const double X = md().toDrawingX(200), Y = md().toDrawingY(150);
        const double raise = QLatin1String(sym.key) == QLatin1String("pgAmp") ? w / 2.0 : 0.0;
        EXPECT_LE(std::fabs((r.left() + r.right()) / 2.0 - X), 0.5) << sym.key;
        EXPECT_LE(std::fabs((r.top() + r.bottom()) / 2.0 - (Y - raise)), 1.0) << sym.key;
    }
}

TEST_F(SystemModelGUISymbolsTest, ShapesAreThoseOfTheirKind) {
    openWindow();
    const double w = unit();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double sw = screen->geometry().width() * double(session.TwipsPerPixelX);
    const double sh = screen->geometry().height() * double(session.TwipsPerPixelY);
    struct Case {
        const char* key;
        int kind;
        double width, height;
        int turns;
    };
    const Case cases[] = {
        {"sensor", DiagramKind::Ellipse, w, w, 0},
        {"analogMUX", DiagramKind::Rectangle, std::nearbyint(sw / 16), std::nearbyint(sh / 5), 0},
        {"Interface", DiagramKind::Rectangle, std::nearbyint(sw / 18), w, 0},
        {"cable", DiagramKind::RoundedRectangle, w, std::nearbyint(w / 2), 0},
        {"amplifier", DiagramKind::Triangle, w, w, 1},
    };
    for (const Case& c : cases) {
        const int g = drop(c.key, 300, 200);
        ASSERT_NE(g, 0) << c.key;
        const DiagramObject& shape = md().node(g)->members[0].object;
        EXPECT_EQ(shape.kind, c.kind) << c.key;
        EXPECT_EQ(shape.x2 - shape.x1, c.width) << c.key;
        EXPECT_EQ(shape.y2 - shape.y1, c.height) << c.key;
        EXPECT_EQ(shape.quarterTurns, c.turns) << c.key;
        if (c.kind == DiagramKind::RoundedRectangle) {
            EXPECT_EQ(shape.cornerX, std::nearbyint(c.width / 6));
            EXPECT_EQ(shape.cornerY, std::nearbyint(c.height / 6));
        }
    }
}

TEST_F(SystemModelGUISymbolsTest, ADropBesideThePageOrOfAnUnknownSymbolDrawsNothing) {
    SystemModelGUI& f = openWindow();
    const int page = md().pageSize().width() / session.TwipsPerPixelX;
    f.findChild<QLineEdit*>("txt_ModuleName")->setText(QStringLiteral("Kept"));
    EXPECT_EQ(drop("sensor", page + 40, 10), 0);
    EXPECT_EQ(drop("sensor", -5, 10), 0);
    EXPECT_EQ(drop("Sensor", 20, 20), 0);
    f.MetaDraw_DragDrop(QStringLiteral("symbol:sensor"), qInf(), 100);
    EXPECT_EQ(md().objectCount(), 0);
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleName")->text(), "Kept");
    // One drop is one undo step.
    ASSERT_NE(drop("filter", 50, 50), 0);
    md().undoStack().undo();
    EXPECT_EQ(md().objectCount(), 0);
}

}  // namespace
