// The selected sections of the full analysis report, printed from the
// largest hand-written fixture analysis.
#include <QRegularExpression>
#include <QSet>

#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "platform/ItemNotation.h"
#include "reports/AnalysisReport.h"
#include "reports/RandomSampleReport.h"
#include "reports/ReportWriterFixture.h"
#include "reports/SystemReport.h"
#include "support/Fixtures.h"

namespace {

// The analysis as the analysis file holds it: every saved field.
QByteArray savedAnalysis(Analysis& analysis, Session& session) {
    // Comparing two of these byte arrays compares everything the section writer stores. State that
    // is not written, such as a flag of the running session, needs a check of its own.
    ItemWriter w;
    writeAnalysisSections(w, analysis, session);
    return w.bytes();
}

// Each test selects sections by index, calls build() and then reads the finished pages back from
// doc_ by their header titles or placed texts.
class FullReportSectionsTest : public ReportWriterTest {
protected:
    void SetUp() override {
        ReportWriterTest::SetUp();
        ASSERT_TRUE(
            ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
        // Starts with no section selected, so that a test prints just the ones it turns on.
        session.ReportSectionSelected.fill(false);
        // The report gets an empty picture in a 7200 by 4320 frame whatever name it asks for, so
        // these tests do not depend on a real drawing of the system.
        setSystemDiagramProvider([](const QString&) {
            QPicture picture;
            return std::optional<SystemDiagramPicture>(
                SystemDiagramPicture{picture, QRectF(0, 0, 7200, 4320)});
        });
    }
    void TearDown() override {
        // The provider is not a member of the fixture, so it is reset here and not left to the
        // tests that run next.
        setSystemDiagramProvider({});
        ReportWriterTest::TearDown();
    }
    bool build() {
        StartReportDocument(session, settings, doc_);
        // The result is kept until after EndDoc(), so the document is closed even when the build
        // fails.
        const bool ok = BuildAnalysisReport(analysis, session, settings, doc_);
        doc_.EndDoc();
        return ok;
    }
    // The page titles in page order, a title once for each run of pages.
    QStringList sectionTitles() const {
        QStringList titles;
        for (int p = 1; p <= doc_.pageCount(); ++p) {
            // Takes what follows the first "||": "Uncertainty Analysis Report||Computation
            // Uncertainty" gives "Computation Uncertainty".
            const QString title = doc_.pageHeader(p).section(QStringLiteral("||"), 1);
            if (titles.isEmpty() || titles.last() != title)
                titles << title;
        }
        return titles;
    }
    // The first page whose header carries the title.
    int firstPageOf(const QString& title) const {
        for (int p = 1; p <= doc_.pageCount(); ++p)
            if (doc_.pageHeader(p).endsWith(title))
                return p;
        // Pages count from 1, so 0 means that no page carries the title.
        return 0;
    }
};

TEST_F(FullReportSectionsTest, EverySectionOnAPageOfItsOwnInOrder) {
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19})
        session.ReportSectionSelected[std::size_t(i)] = true;
    ASSERT_TRUE(build());
    const QStringList expected{settings.ReportNomenclature[9] + QStringLiteral(" Data"),
                               settings.ReportNomenclature[3] + QStringLiteral(" Data"),
                               QStringLiteral("Digital Sampling Uncertainty"),
                               QStringLiteral("Computation Uncertainty"),
                               settings.ReportNomenclature[6] + QStringLiteral(" Uncertainty"),
                               QStringLiteral("Stress Response Uncertainty"),
                               QStringLiteral("System Analysis Results"),
                               QStringLiteral("System Module Analysis Results")};
    // Starting at 1 demands that the first expected section opens on page 2 or later.
    int last = 1;
    for (const QString& title : expected) {
        const int page = firstPageOf(title);
        EXPECT_GT(page, last) << title.toStdString();
        // A missing title gives page 0; the maximum keeps the bound where it was, so the titles
        // after it are still checked against the last page found.
        last = std::max(last, page);
    }
    // Every module report starts a page of its own, at its top.
    QSet<int> modulePages;
    // Anchored at the start and with the two spaces after the colon, so that a text merely
    // mentioning a module is not taken for a heading.
    const QRegularExpression moduleHeading(QStringLiteral("^Module \\d+:  "));
    for (const auto& t : doc_.placedTexts())
        if (moduleHeading.match(t.text).hasMatch()) {
            EXPECT_LT(t.rect.top(), doc_.MarginTop() + 2000) << t.text.toStdString();
            modulePages << t.page;
        }
    // The set holds each page once. Two modules starting on one page would make it smaller than
    // the module count.
    EXPECT_EQ(modulePages.size(), int(analysis.system.ModuleCount));
    pdfText(QStringLiteral("full_report_fixture"));
}

TEST_F(FullReportSectionsTest, PrintingChangesNothingOfTheAnalysis) {
    for (std::size_t i = 1; i < session.ReportSectionSelected.size(); ++i)
        session.ReportSectionSelected[i] = true;
    // Cleared first, so that a print that marks the analysis as changed shows up below.
    session.AnalysisChanged = false;
    const QByteArray before = savedAnalysis(analysis, session);
    // These are copies and not references, so they still hold the old values if the print
    // overwrites the originals.
    const ItemRecord suItem = session.ParameterItem[ParameterSide::Subject];
    const ParameterRecord suParameter = analysis.records.SUParameter,
                          mteParameter = analysis.records.MTEParameter;
    const QString systemName = analysis.system.SystemName;
    const auto moduleNames = analysis.system.SystemModuleTable.ModuleName;
    ASSERT_TRUE(build());
    EXPECT_EQ(savedAnalysis(analysis, session), before);
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_TRUE(session.ParameterItem[ParameterSide::Subject] == suItem);
    EXPECT_TRUE(analysis.records.SUParameter == suParameter);
    EXPECT_TRUE(analysis.records.MTEParameter == mteParameter);
    EXPECT_EQ(analysis.system.SystemName, systemName);
    EXPECT_TRUE(analysis.system.SystemModuleTable.ModuleName == moduleNames);
    // The last two checks want the session's full-report state at rest again once the print is
    // over.
    EXPECT_EQ(session.LoadingForReport, false);
    EXPECT_EQ(session.UserWorksheetInFullReport, 0);
}

TEST_F(FullReportSectionsTest, WithoutTheCoverTheFirstSectionOpensPageOne) {
    session.AnalysisReportHeader = false;
    // Two sections are selected, and the one with the lower index has to come first.
    session.ReportSectionSelected[4] = session.ReportSectionSelected[8] = true;
    ASSERT_TRUE(build());
    EXPECT_EQ(firstPageOf(settings.ReportNomenclature[3] + QStringLiteral(" Data")), 1);
    EXPECT_FALSE(session.AnalysisReportHeader);
    EXPECT_EQ(sectionTitles().value(0), settings.ReportNomenclature[3] + QStringLiteral(" Data"));

    // The module reports alone: the first module opens page 1, no blank page.
    restart();
    session.ReportSectionSelected.fill(false);
    session.ReportSectionSelected[19] = true;
    ASSERT_TRUE(build());
    EXPECT_EQ(doc_.pageHeader(1),
              QStringLiteral("Uncertainty Analysis Report||System Module Analysis Results"));
    // A header alone could stand on a blank page, so the first four lines of text must hold
    // something too.
    EXPECT_FALSE(doc_.plainText().section(QChar('\n'), 0, 3).trimmed().isEmpty());
}

TEST_F(FullReportSectionsTest, EnvironmentSectionOnlyWithACoefficient) {
    session.ReportSectionSelected[11] = true;
    // The section is selected throughout; with all ten coefficients zero it is still left out, and
    // a single non-zero one brings it back.
    for (int i = 1; i <= 10; ++i)
        analysis.environment.EnvParamCoefficient[i] = 0;
    ASSERT_TRUE(build());
    EXPECT_EQ(firstPageOf(QStringLiteral("Environmental/Ancillary Factors")), 0);
    restart();
    analysis.environment.EnvParamCoefficient[3] = 0.5;
    ASSERT_TRUE(build());
    EXPECT_EQ(firstPageOf(QStringLiteral("Environmental/Ancillary Factors")), 1);
}

TEST_F(FullReportSectionsTest, EachParameterPrintsItsOwnDegreesOfFreedomOption) {
    // The fixture's measuring parameter shows its bias data; the subject
    // parameter, printed before it, has the other option.
    for (const bool mte : {true, false}) {
        restart();
        session.ReportSectionSelected[3] = session.ReportSectionSelected[4] = true;
        session.ParameterDegFreedomOption[ParameterSide::Subject] = !mte;
        session.ParameterDegFreedomOption[ParameterSide::Measuring] = mte;
        // The option in use starts with the subject's value, the opposite of the measuring one.
        // The measuring page can therefore only come out right if the print goes by that
        // parameter's own option.
        session.DegFreedomOption = !mte;
        ASSERT_TRUE(build());
        const int mtePage = firstPageOf(settings.ReportNomenclature[3] + QStringLiteral(" Data"));
        ASSERT_GT(mtePage, 1);
        // Collects the text from the measuring parameter's first page on, which keeps the
        // subject's lines, printed earlier with the other label, out of the check.
        QString mteText;
        for (const auto& t : doc_.placedTexts())
            if (t.page >= mtePage)
                mteText += t.text + QLatin1Char('\n');
        EXPECT_EQ(mteText.contains(QStringLiteral("Degrees of Freedom:")), mte) << mte;
        EXPECT_EQ(mteText.contains(QStringLiteral("Sample Size:")), !mte) << mte;
        // The option in use is as before the print.
        EXPECT_EQ(session.DegFreedomOption, !mte);
    }
}

TEST_F(FullReportSectionsTest, ASampleWhoseMeanAndNominalAreZeroGetsFourDecimals) {
    session.ReportSectionSelected[5] = true;
    analysis.samples.DataEntrySampleMean[2] = 0;
    analysis.records.SUParameter.NominalValue = 0;
    ASSERT_TRUE(build());
    // Four decimals and the one more every mean is printed with.
    bool found = false;
    for (const QString& line : doc_.plainText().split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Sample Mean:  "))) {
            // The blank after the fifth decimal matters: without it 0.000000 would pass as well.
            EXPECT_TRUE(line.startsWith(QStringLiteral("Sample Mean:  0.00000 ")))
                << line.toStdString();
            found = true;
        }
    // Without this the test would pass when no mean is printed at all.
    EXPECT_TRUE(found);
}

}  // namespace
