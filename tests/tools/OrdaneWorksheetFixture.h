/*
 * Puts a two-sided subject parameter into the session's template copy and gives the tests a
 * worksheet built over the shared groups. SetUp fills the session but opens nothing, so a test can
 * still change session or records before it calls openSheet. The lookup and typing helpers work on
 * sheet_ and need a worksheet to exist. Opening again replaces the worksheet and keeps the
 * session, which shows what an earlier OK handed back.
 */
#pragma once
// The Ordane worksheet opened on a two-sided subject parameter (10 V, limits
// in mV) over the units database of the fixtures.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ServicesUnderTest.h"
#include "support/TestSeparators.h"
#include "support/WidgetDriving.h"
#include "tools/OrdaneWorksheet.h"
#include "tools/OwnGroupsWorksheetTest.h"

class OrdaneWorksheetTest : public OwnGroupsWorksheetTest {
protected:
    void SetUp() override {
        OwnGroupsWorksheetTest::SetUp();
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        session.ActiveParameterIndex = 0;
        session.TemplateParameter = analysis.records.SUParameter;
        session.TemplateItem.Manufacturer = QStringLiteral("Fluke");
        // Six digits less this offset of 3 open the worksheet at precision 3.
        session.TemplateParameter.UnitDigitOffset = 3;
        session.LimitDisplayDigits = 6;
        session.TemplateParameter.UpperToleranceOffset = 0.00001;
        session.TemplateParameter.LowerToleranceOffset = -0.00001;
        session.OrdaneLimitEquations[1] = QStringLiteral("L2 = 0.01");
        session.OrdaneLimitEquations[2] = QStringLiteral("L1 = 0.01");
    }
    void TearDown() override {
        // The worksheet goes first, while the groups it was built over are still there.
        sheet_.reset();
        setOrdaneWorksheet({});
        OwnGroupsWorksheetTest::TearDown();
    }
    OrdaneWorksheet& openSheet() {
        // The new worksheet is built before the assignment deletes the old one, so both exist for
        // a moment.
        sheet_ = std::make_unique<OrdaneWorksheet>(OrdaneWorksheet::partsOf(groups_),
                                                   servicesOver(groups_), ParameterSide::Subject);
        sheet_->Form_Activate();
        return *sheet_;
    }
    template <class W>
    W* in(const QString& name) {
        W* w = sheet_->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString shown(const char* name) { return in<QLabel>(QString::fromLatin1(name))->text(); }
    void setRows(const QStringList& names, int from = 1) {
        for (int i = 0; i < names.size(); ++i)
            sheet_->grid()->setCellText(from + i, 1, names[i]);
    }
    void setSection(const QString& text) {
        sheet_->equationSection()->setPlainText(text);
        leaveField(sheet_->equationSection());
    }
    void setEquation(const char* box, const QString& text) {
        typeInto(in<QLineEdit>(QString::fromLatin1(box)), text);
    }
    std::unique_ptr<OrdaneWorksheet> sheet_;
};
