// The main way of working, end to end: the 100 mV range of a 6.5-digit DMM
// calibrated against a multifunction calibrator, entered through the windows,
// saved, opened again and printed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <ostream>
#include <vector>

#include "model/Screens.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreen.h"
#include "screens/template/ParameterTemplate.h"
#include "support/StartedProgram.h"
#include "support/WidgetDriving.h"
#include "ui/FrontWindows.h"
#include "worksheets/dataentry/DataEntryTemplate.h"
#include "worksheets/environment/AncillaryErrorWorksheet.h"
#include "worksheets/resolution/ResolutionErrorWorksheet.h"

namespace {

class HundredMillivoltBudgetTest : public StartedProgramTest {
protected:
    void TearDown() override {
        setPreviewHandler({});
        StartedProgramTest::TearDown();
    }
    ParameterTemplate* templateOn(ToolbarForm* form, int tab) {
        form->selectTab(tab);
        return qobject_cast<ParameterTemplate*>(form->host->currentPage());
    }
    static void pick(QWidget* w, const char* name, const QString& text) {
        auto* combo = w->findChild<QComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(combo, nullptr) << name;
        enterField(combo);
        const int i = combo->findText(text);
        ASSERT_GE(i, 0) << name << " " << text.toStdString();
        combo->setCurrentIndex(i);
        emit combo->activated(i);
        leaveField(combo);
    }
    static void type(QWidget* w, const char* name, const QString& text) {
        auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        typeInto(box, text);
    }
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

// The figures of the budget by closed forms, in mV.
struct Reference {
    std::vector<double> u;   // rows 1 to 12, 0 for a row without a source
    std::vector<double> dof; // infinite as 0
    double total = 0, nu = 0, k = 0, limits = 0;
};

double normalQuantile(double p) {
    return boost::math::quantile(boost::math::normal(), p);
}

const char* const kReadings[] = {"100.0000", "100.0045", "100.0018", "100.0032", "100.0005",
                                 "100.0041", "100.0012", "100.0027", "100.0009", "100.0036"};

Reference reference() {
    Reference r;
    r.u.assign(12, 0.0);
    r.dof.assign(12, 0.0);
    // The DMM: +-(0.0050 % of the 100 mV reading + 0.0035 % of the 100 mV
    // range), 95 % in tolerance, normal.
    r.u[0] = (0.0050e-2 * 100 + 0.0035e-2 * 100) / normalQuantile(0.975);
    // The calibrator: +-(0.0006 % of 100 mV + 0.0004 mV), 99 %, normal.
    r.u[1] = (0.0006e-2 * 100 + 0.0004) / normalQuantile(0.995);
    // Repeatability: the sample standard deviation of ten readings.
    double mean = 0;
    for (const char* x : kReadings)
        mean += QString::fromLatin1(x).toDouble() / 10.0;
    double ss = 0;
    for (const char* x : kReadings)
        ss += (QString::fromLatin1(x).toDouble() - mean) * (QString::fromLatin1(x).toDouble() - mean);
    r.u[2] = std::sqrt(ss / 9.0);
    r.dof[2] = 9;
    // Resolution: half of the last digit, 0.0001 mV, uniform.
    r.u[4] = 0.00005 / std::sqrt(3.0);
    // Temperature: +-2 degC at 95 %, normal, times 0.0005 mV per degC.
    r.u[9] = 0.0005 * 2.0 / normalQuantile(0.975);
    double v = 0;
    for (double u : r.u)
        v += u * u;
    r.total = std::sqrt(v);
    // Welch-Satterthwaite: the readings are the only finite degrees of
    // freedom; Student's t takes them to the nearest whole number.
    const double nu = std::pow(r.total, 4) / (std::pow(r.u[2], 4) / r.dof[2]);
    r.nu = std::nearbyint(nu);
    r.k = boost::math::quantile(boost::math::complement(boost::math::students_t(r.nu), 0.025));
    r.limits = r.k * r.total;
    return r;
}

// The number of decimals a shown figure has.
int decimalsOf(const QString& shown) {
    const qsizetype dot = shown.indexOf('.');
    return dot < 0 ? 0 : int(shown.size() - dot - 1);
}

// What the main screen's total row and the printed summary show.
struct Shown {
    QString u, limits, dof;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
    *os << "u " << s.u.toStdString() << ", limits " << s.limits.toStdString() << ", dof "
        << s.dof.toStdString();
}

Shown totalRow(Velmoran* main) {
    constexpr int t = 13;
    return {main->table().cellText(t, 3), main->table().cellText(t, 5),
            main->table().cellText(t, 6)};
}

// The line of the summary report that begins with caption, by its columns.
QStringList reportLine(Velmoran* main, const QString& caption) {
    QStringList lines;
    setPreviewHandler([&](const ReportDocument& doc) { lines = doc.plainText().split('\n'); });
    main->PrintSummaryReport(true);
    setPreviewHandler({});
    for (const QString& line : lines) {
        if (line.startsWith(caption + '\t'))
            return line.split('\t');
    }
    return {QStringLiteral("(no line %1 in)").arg(caption), lines.join('\n')};
}

// The reference shown with the decimals the program shows a figure with.
QString asShown(double reference, const QString& shown) {
    return QString::number(reference, 'f', decimalsOf(shown));
}

TEST_F(HundredMillivoltBudgetTest, TheScreenTheReopenedFileAndTheReportShowTheClosedForms) {
    ToolbarForm* form = start();
    ASSERT_NE(form, nullptr);
    // The subject: the DMM's 100 mV range.
    ParameterTemplate* t = templateOn(form, 3);
    ASSERT_NE(t, nullptr);
    type(t, "ManufacturerBox", "Acme");
    type(t, "ModelNumberBox", "DMM-65");
    type(t, "ParameterNameBox", "DC Voltage");
    type(t, "Qualifier1Box", "100 mV range");
    pick(t, "MeasurementAreaBox", "DC Voltage");
    pick(t, "NominalUnitsBox", "mV");
    pick(t, "OffsetUnitsBox", "mV");
    type(t, "NominalValueBox", "100");
    type(t, "RangeLimitBox(0)", "0");
    type(t, "RangeLimitBox(1)", "100");
    ASSERT_TRUE(t->findChild<QCheckBox*>("chk_Symmetry")->isChecked());
    type(t, "UpperPctReadingBox", "0.0050");
    type(t, "UpperPctRangeBox", "0.0035");
    type(t, "PctInToleranceBox", "95");
    // The measuring parameter: the calibrator's 100 mV output.
    t = templateOn(form, 4);
    ASSERT_NE(t, nullptr);
    type(t, "ManufacturerBox", "Acme");
    type(t, "ModelNumberBox", "CAL-20");
    type(t, "ParameterNameBox", "DC Voltage");
    pick(t, "NominalUnitsBox", "mV");
    pick(t, "OffsetUnitsBox", "mV");
    type(t, "NominalValueBox", "100");
    type(t, "UpperPctReadingBox", "0.0006");
    type(t, "UpperFixedBox", "0.0004");
    type(t, "PctInToleranceBox", "99");

    form->selectTab(2);
    auto* main = qobject_cast<Velmoran*>(form->host->currentPage());
    ASSERT_NE(main, nullptr);
    // Repeatability: ten readings typed into the data entry template.
    main->table().SS_ButtonClicked(1, 3);
    settle();
    auto* d = qobject_cast<DataEntryTemplate*>(frontWorksheet(Screen::DataEntryTemplate));
    ASSERT_NE(d, nullptr);
    auto* grid = d->findChild<SpreadGrid*>("SS");
    for (int i = 0; i < 10; ++i) {
        grid->setCellText(i + 1, 1, QString::fromLatin1(kReadings[i]));
        d->SS_CellChanged(i + 1, 1);
    }
    d->findChild<QAction*>("mnu_Exit_0")->trigger();
    settle();
    // The DMM's resolution: 0.0001 mV, a digital display.
    whenModalOpens<ResolutionErrorWorksheet>([](ResolutionErrorWorksheet* w) {
        w->opt_DisplayType[1]->click();
        typeInto(w->txt_Resolution, QStringLiteral("0.0001"));
        w->mnu_Click(0);
    });
    main->table().SS_ButtonClicked(1, 5);
    settle();
    // Temperature: +-2 degC at 95 %, 0.0005 mV per degC.
    whenModalOpens<AncillaryErrorWorksheet>([](AncillaryErrorWorksheet* w) {
        typeInto(w->cell(AncillaryErrorWorksheet::Name, 0), "Temperature");
        typeInto(w->cell(AncillaryErrorWorksheet::Limit, 0), "2");
        typeInto(w->cell(AncillaryErrorWorksheet::Confidence, 0), "95");
        typeInto(w->cell(AncillaryErrorWorksheet::Coefficient, 0), "0.0005");
        w->cmd_OK();
    });
    main->table().SS_ButtonClicked(1, 10);
    settle();
    EXPECT_TRUE(ui_->messages().empty()) << ui_->messageTexts().front().toStdString();

    const Reference r = reference();
    ASSERT_LT(r.nu, 5000) << "a budget whose degrees of freedom the screen shows";
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i + 1);
        EXPECT_TRUE(analysis.mainTable.rows[i].IncludeInTotal);
        EXPECT_NEAR(analysis.mainTable.rows[i].ErrorSourceStdUncertainty, r.u[i], 1e-12);
        if (r.u[i] > 0) {
            EXPECT_EQ(main->table().cellText(i + 1, 3),
                      asShown(r.u[i], main->table().cellText(i + 1, 3)));
        }
    }
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, r.total, 1e-12);
    EXPECT_EQ(analysis.mainTable.TotalDegreesOfFreedom, r.nu);
    EXPECT_NEAR(session.TotalErrorLimits, r.limits, 1e-10);
    const Shown before = totalRow(main);
    EXPECT_EQ(before.u, asShown(r.total, before.u));
    EXPECT_EQ(before.limits, asShown(r.limits, before.limits));
    EXPECT_EQ(before.dof, QString::number(r.nu));

    // Saved, and opened again by the File menu.
    const QString path = scratch("dmm-100mV.vlm");
    ui_->fileAnswers = {path};
    main->mnu_File_Action_Click(3);
    ASSERT_TRUE(QFile::exists(path));
    ui_->fileAnswers = {path};
    main->mnu_File_Action_Click(2);
    settle();
    main = qobject_cast<Velmoran*>(form->host->currentPage());
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(session.AnalysisFileName.endsWith(QStringLiteral("dmm-100mV.vlm")))
        << session.AnalysisFileName.toStdString();
    EXPECT_EQ(totalRow(main), before);
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, r.total, 1e-12);
    EXPECT_NEAR(session.TotalErrorLimits, r.limits, 1e-10);

    // Printed: the summary's combined row shows the same figures.
    const QStringList combined = reportLine(main, QStringLiteral("Combined Uncertainty"));
    ASSERT_GE(combined.size(), 5) << combined.join('|').toStdString();
    EXPECT_EQ((Shown{combined[1], combined[4], combined[3]}), before);
    EXPECT_EQ(combined[2], "95.00");
    EXPECT_TRUE(ui_->messages().empty()) << ui_->messageTexts().front().toStdString();
}

}  // namespace
