// The summary report of a program started as the user starts it, after the
// subject's unit was typed into its template.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include "app/Copyright.h"
#include "app/LinkWindow.h"
#include "app/SingleInstance.h"
#include "app/ToolbarForm.h"
#include "model/State.h"
#include "platform/ui/PrintPreview.h"
#include "screens/main/MainScreen.h"
#include "screens/template/ParameterTemplate.h"
#include "support/TestEnvironment.h"
#include "ui/SharedResources.h"

namespace {

class SummaryAfterTheTemplateTest : public ShellTest {
protected:
    void TearDown() override {
        setPreviewHandler({});
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->parentWidget())
                windows << w;
        }
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        releaseSingleInstance();
        SharedResources::unload();
        LinkWindow::unload();
        ShellTest::TearDown();
    }
    ToolbarForm* start() {
        auto* startup = new Copyright();
        if (!startup->Form_Load({})) {
            delete startup;
            return nullptr;
        }
        ToolbarForm* form = nullptr;
        QObject::connect(startup, &Copyright::mainWindowOpened,
                         [&form](ToolbarForm* f) { form = f; });
        startup->Timer1_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return form;
    }
};

TEST_F(SummaryAfterTheTemplateTest, SubjectUnitBlockHoldsWhatTheTemplateShows) {
    ToolbarForm* form = start();
    ASSERT_NE(form, nullptr);
    form->selectTab(3);
    auto* t = qobject_cast<ParameterTemplate*>(form->host->currentPage());
    ASSERT_NE(t, nullptr);
    t->findChild<QLineEdit*>("ManufacturerBox")->setText("Fluke");
    t->findChild<QLineEdit*>("ModelNumberBox")->setText("8846A");
    form->selectTab(2);
    auto* main = qobject_cast<Velmoran*>(form->host->currentPage());
    ASSERT_NE(main, nullptr);
    QStringList lines;
    setPreviewHandler([&](const ReportDocument& d) { lines = d.plainText().split('\n'); });
    main->PrintSummaryReport(true);
    const qsizetype block = lines.indexOf("Subject Unit");
    ASSERT_GE(block, 0) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.value(block + 1), "Manufacturer:\tFluke");
    EXPECT_EQ(lines.value(block + 2), "Model Number:\t8846A");
}

}  // namespace
