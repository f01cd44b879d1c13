// The modal sub-worksheets' close: Esc and the close box run Cancel, a close
// is refused when Cancel's question kept the window open, and a close while
// the window ends itself goes through without asking.
#include "ui/SubWorksheetDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <ostream>

namespace {

// Cancel asks its question; keepOpen stands for the answer Cancel.
class FakeSubWorksheet final : public SubWorksheetDialog {
public:
    bool keepOpen = false;
    bool closing = false;
    int cancels = 0;

protected:
    void cancelCommand() override {
        ++cancels;
        stayOpen_ = keepOpen;
        if (stayOpen_)
            return;
        closing = true;
        done(QDialog::Rejected);
    }
    bool closingItself() const override { return closing; }
    bool keptOpen() const override { return stayOpen_; }

private:
    bool stayOpen_ = false;
};

enum class Way { Escape, CloseBox };

struct CloseCase {
    const char* label;
    Way way;
    bool keepOpen;
    bool closingItself;
    int cancels;
    bool stillOpen;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.label;
}

class SubWorksheetDialogTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(SubWorksheetDialogTest, ClosesThroughCancel) {
    const CloseCase& c = GetParam();
    FakeSubWorksheet w;
    w.keepOpen = c.keepOpen;
    w.closing = c.closingItself;
    w.show();
    if (c.way == Way::Escape) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&w, &escape);
    } else {
        EXPECT_EQ(w.close(), !c.stillOpen);
    }
    EXPECT_EQ(w.cancels, c.cancels);
    EXPECT_EQ(w.isVisible(), c.stillOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SubWorksheetDialogTest,
    ::testing::Values(CloseCase{"EscapeRunsCancel", Way::Escape, false, false, 1, false},
                      CloseCase{"EscapeKeptOpenByCancel", Way::Escape, true, false, 1, true},
                      CloseCase{"CloseBoxRunsCancel", Way::CloseBox, false, false, 1, false},
                      CloseCase{"CloseBoxRefusedByCancel", Way::CloseBox, true, false, 1, true},
                      CloseCase{"CloseByCodeGoesThrough", Way::CloseBox, true, true, 0, false}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.label; });

}  // namespace
