// While a modal worksheet opened from the main table is over the main
// screen, the table goes on painting: its row buttons keep their captions.
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <functional>

#include "screens/main/MainScreenFixture.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "worksheets/computation/DataReductionWorksheet.h"
#include "worksheets/environment/AncillaryErrorWorksheet.h"
#include "worksheets/resolution/ResolutionErrorWorksheet.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"
#include "worksheets/stress/ShippingErrorWorksheet.h"

namespace {

// More than one colour where the screen shows the button: its caption is
// drawn on its face.
bool showsACaption(QWidget* screen, QWidget* button) {
    // The picture is taken from the screen, not from the button, so anything that keeps the button
    // from being drawn in its place shows up here.
    const QImage picture =
        screen->grab(QRect(button->mapTo(screen, QPoint(0, 0)), button->size())).toImage();
    const QRgb first = picture.pixel(0, 0);
    // One pixel that differs from the corner pixel is enough, so a border counts as well as a
    // letter; a face of one flat colour gives false.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != first)
                return true;
    return false;
}

class MainGridUnderModalTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        ResetAnalysis(analysis, session, settings);
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    }
    // Checks the grid while the modal of type T is open, then cancels it.
    template <class T>
    static std::function<void(Velmoran&, bool&, bool&)> checkUnder(std::function<void(T*)> cancel) {
        // The flags and the screen are held by reference, so they must live until the modal has
        // opened; the cancel step is copied.
        return [cancel](Velmoran& v, bool& painting, bool& captions) {
            whenModalOpens<T>([&v, &painting, &captions, cancel](T* w) {
                painting = v.table().grid()->updatesEnabled();
                captions = true;
                // Rows 1 to 12 have the buttons checked here; after the first blank one the rest
                // are no longer grabbed.
                for (int r = 1; r <= 12; ++r)
                    captions = captions && showsACaption(&v, v.table().rowButton(r));
                // The modal is closed last, since the checks only mean something while it is open.
                cancel(w);
            });
        };
    }
    WindowBindingsOf bindings_{session, settings};
};

TEST_F(MainGridUnderModalTest, TheRowButtonsKeepTheirCaptions) {
    const struct {
        const char* name;
        int row;
        std::function<void(Velmoran&, bool&, bool&)> arm;
    } cases[] = {
        {"resolution", 5, checkUnder<ResolutionErrorWorksheet>([](ResolutionErrorWorksheet* w) {
             w->mnu_Click(1);
         })},
        {"digital sampling", 8,
         checkUnder<DataAcquisitionWorksheet>(
             [](DataAcquisitionWorksheet* w) { w->cmd_Cancel(); })},
        {"computation", 9, checkUnder<DataReductionWorksheet>([](DataReductionWorksheet* w) {
             w->mnu_Exit_Click(2);
         })},
        {"environmental factors", 10,
         checkUnder<AncillaryErrorWorksheet>([](AncillaryErrorWorksheet* w) { w->cmd_Cancel(); })},
        {"stress response", 11, checkUnder<ShippingErrorWorksheet>([](ShippingErrorWorksheet* w) {
             w->mnu_Exit_Click(2);
         })},
    };
    Velmoran& v = openScreen();
    v.show();
    QApplication::processEvents();
    // Without a caption before any modal opens, the later checks would say nothing about the
    // modal.
    ASSERT_TRUE(showsACaption(&v, v.table().rowButton(9)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both start false, so a modal that never opens fails the case.
        bool painting = false, captions = false;
        // Arming has to come before the click, because the click is what opens the modal.
        c.arm(v, painting, captions);
        v.table().SS_ButtonClicked(1, c.row);
        // Deferred deletions are run by hand, so a closed worksheet is gone before the next case
        // opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_TRUE(painting);
        EXPECT_TRUE(captions);
        EXPECT_TRUE(v.table().grid()->updatesEnabled());
    }
}

}  // namespace
