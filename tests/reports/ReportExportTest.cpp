// The preview window's export: every report kind built again as it was
// previewed, and the rich-text and HTML files written from it.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QScrollBar>

#include "document/AnalysisReader.h"
#include "model/OrdaneSets.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "platform/Rtf.h"
#include "reports/AnalysisReport.h"
#include "reports/ComputationReport.h"
#include "reports/CorrelationReport.h"
#include "reports/EnvironmentReport.h"
#include "reports/InterfaceReport.h"
#include "reports/ModuleReport.h"
#include "reports/MultivariateReport.h"
#include "reports/OperatorBiasReport.h"
#include "reports/RandomSampleReport.h"
#include "reports/ReliabilityReport.h"
#include "reports/ReportRebuild.h"
#include "reports/ReportWriterFixture.h"
#include "reports/SamplingReport.h"
#include "reports/SmpcReport.h"
#include "reports/StressResponseReport.h"
#include "reports/SystemReport.h"
#include "reports/TemplateReport.h"
#include "reports/ToleranceLimitReport.h"
#include "reports/UserSourceReport.h"
#include "support/Fixtures.h"
#include "support/Screenshots.h"
#include "support/StateComparison.h"

namespace {

// Trims the ends and turns any run of spaces, tabs and line breaks into one space. Two texts that
// differ only in where a line breaks or a column starts compare equal; a missing or changed word
// still shows.
QString squeezed(QString text) {
    return text.simplified();
}

// A file that cannot be opened reads as an empty array, the same as an empty file. A test that
// must tell the two apart asks QFile::exists as well, or compares with content known not to be
// empty.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fixture of the export tests: the sample analysis is loaded, preview() writes a report into doc_
// as a screen would, and window() opens a preview window over that document. The tests then change
// the session or click an export and compare the outcome with doc_.
class ReportExportTest : public ReportWriterTest {
protected:
    void SetUp() override {
        ReportWriterTest::SetUp();
        // A fatal failure in SetUp keeps googletest from running the test body, so no test works
        // on an analysis that was not read.
        ASSERT_TRUE(
            ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
        // Set after the file is read, so nothing the read puts into the settings can replace it.
        settings.DateFormatString = QStringLiteral("dd-mmm-yyyy");
        // Whatever it is asked for, the provider answers with the same empty picture in a
        // rectangle of 7200 by 4320, so a report with a diagram gets the same space on the page in
        // the preview and in the rebuild.
        setSystemDiagramProvider([this](const QString&) {
            return std::optional<SystemDiagramPicture>(
                SystemDiagramPicture{QPicture(), QRectF(0, 0, 7200, 4320)});
        });
    }
    void TearDown() override {
        // The provider is kept outside the fixture and its lambda captures this, so it has to be
        // gone before the fixture is.
        setSystemDiagramProvider({});
        ReportWriterTest::TearDown();
    }
    // A preview of the kind, as the screen that owns it writes it.
    void preview(const QString& kind, const std::function<bool(ReportDocument&)>& write) {
        // RebuildReport takes no kind as an argument, so the session must name the kind that was
        // previewed. Writing a document without setting it here would have the export build some
        // other report.
        session.ReportKind = kind;
        // The tests that rebuild a report start the second document with this same orientation;
        // page counts could not be compared otherwise.
        StartReportDocument(session, settings, doc_, ExportOrientation(kind));
        // ASSERT_TRUE returns from this helper and not from the test that called it. After a
        // failed writer the test goes on with a document on which EndDoc was not called, so later
        // failures in the same test may just follow from this one.
        ASSERT_TRUE(write(doc_)) << kind.toStdString();
        doc_.EndDoc();
    }
    // One set of entries for both source reports, UserSS and ModuleSS. Figures are held as text,
    // the way they are typed. The view is returned by value, so a caller can change its copy, as
    // the ModuleSS entry does with rootVariable.
    static UserSourceReportView sourceView() {
        UserSourceReportView v;
        v.parameterData.parameterName = QStringLiteral("Bridge Voltage");
        v.sourceName = QStringLiteral("Vb");
        v.referenceValue[0] = QStringLiteral("10");
        v.biasUncertainty = QStringLiteral("0.4");
        v.errorLimit = QStringLiteral("0.8");
        v.fixed = QStringLiteral("0.8");
        v.offsetUnits = QStringLiteral("V");
        v.typeACaption = typeACaptions();
        v.typeAValue[3] = QStringLiteral("0.02");
        v.typeAValue[2] = QStringLiteral("3");
        v.sampleValues = {QStringLiteral("10.01"), QStringLiteral("10.02"), QStringLiteral("9.99")};
        v.sampleHeading = QStringLiteral("Value");
        return v;
    }
    // The window belongs to windows_; the returned pointer is for use within the test and must not
    // be deleted. A parent, if one is given, has to outlive the fixture, because a Qt parent
    // deletes its children too.
    PrintSS* window(QWidget* parent = nullptr) {
        auto* w = new PrintSS(PrintSS::partsOf(groups_), PrintSS::hostOver(groups_), doc_, parent);
        windows_.emplace_back(w);
        return w;
    }
    // Declared in the derived class, so it is destroyed before the members of the base class: the
    // windows go while the document and the data groups they were built over still exist.
    std::vector<std::unique_ptr<PrintSS>> windows_;
};

// Each kind goes through the same round: preview, PDF, a disturbed session table, rebuild into a
// fresh document, second PDF. Page count and words of the two PDFs must agree. Fonts and positions
// are not compared.
TEST_F(ReportExportTest, EveryKindIsBuiltAgainAsItWasPreviewed) {
    session.PrintText =
        QStringLiteral("{\\rtf1\\ansi Checked against the reference.\\par Twice.\\par}");
    // The order counts, since the kinds covered are compared with RebuildableReportKinds() as a
    // list at the end. A new rebuildable kind needs its entry at the same place here. The entries
    // share one session, so what one of them sets stays for those after it unless something
    // changes it.
    const std::vector<std::pair<QString, std::function<bool(ReportDocument&)>>> kinds{
        {ReportKinds::Analysis,
         [this](ReportDocument& d) {
             // Cleared first so that the report has sections 1, 3 and 9 and no others, whatever
             // was selected before.
             session.ReportSectionSelected.fill(false);
             session.ReportSectionSelected[1] = session.ReportSectionSelected[3] =
                 session.ReportSectionSelected[9] = true;
             session.AnalysisReportHeader = true;
             return BuildAnalysisReport(analysis, session, settings, d);
         }},
        {ReportKinds::Notes,
         [this](ReportDocument& d) {
             // The preview is written here as plain text taken from PrintText. The comparison
             // looks at pages and words, so bold or a typeface in the rebuilt notes would not
             // count as a difference.
             d.Text(rtfToPlainText(session.PrintText));
             return true;
         }},
        {ReportKinds::Environment,
         [this](ReportDocument& d) {
             return PrintEnvironmentReport(analysis, session, settings, d);
         }},
        {ReportKinds::Correlations,
         [this](ReportDocument& d) {
             // The view is local to this call and RebuildReport is not handed it. Whatever the
             // report prints from it must therefore be kept somewhere the rebuild can reach, or
             // the two texts differ.
             CorrelationReportView v;
             v.pairs = {
                 {QStringLiteral("SU Bias"), QStringLiteral("MTE Bias"), QStringLiteral("0.30")}};
             v.coefficient = QStringLiteral("0.30");
             return PrintCorrelationReport(analysis, session, settings, d, v);
         }},
        {ReportKinds::Sampling,
         [this](ReportDocument& d) {
             // The session slot and the module passed to the writer agree here, both 12. The case
             // where they differ has its own test below.
             session.CurrentModule = 12;
             SamplingReportView v;
             v.systemName = QStringLiteral("DC Voltage");
             v.total = QStringLiteral("0.012");
             return PrintSamplingReport(analysis, session, settings, d, 12, v);
         }},
        {ReportKinds::Random,
         [this](ReportDocument& d) {
             return PrintRandomSampleReport(analysis, session, settings, d, ParameterSide::Subject, 3, 2,
                                            1, 12.0);
         }},
        {ReportKinds::CompError,
         [this](ReportDocument& d) {
             session.CurrentModule = 12;
             return PrintComputationReport(analysis, session, settings, d, 12, 1);
         }},
        {ReportKinds::Interface,
         [this](ReportDocument& d) {
             session.CurrentModule = 1;
             return PrintInterfaceReport(analysis, session, settings, d, 1, 1);
         }},
        {ReportKinds::Operator,
         [this](ReportDocument& d) {
             return PrintOperatorReport(analysis, session, settings, d,
                                        OperatorReportViewFromTables(analysis, session, settings));
         }},
        {ReportKinds::Stress,
         [this](ReportDocument& d) {
             return PrintStressReport(analysis, session, settings, d,
                                      StressReportViewFromTables(analysis), 1);
         }},
        {ReportKinds::Smpc,
         [this](ReportDocument& d) { return PrintSmpcReport(analysis, session, settings, d); }},
        {ReportKinds::SysModule,
         [this](ReportDocument& d) {
             session.CurrentModule = 1;
             return PrintModuleReport(analysis, session, settings, d, 1, 1);
         }},
        {ReportKinds::System,
         [this](ReportDocument& d) { return PrintSystemReport(analysis, session, settings, d); }},
        {ReportKinds::UserWorksheet,
         [this](ReportDocument& d) {
             return PrintUserWorksheetReport(analysis, session, settings, d, std::nullopt, 1);
         }},
        {ReportKinds::UserSS,
         [this](ReportDocument& d) {
             return PrintUserSourceReport(analysis, session, settings, d, QStringLiteral("User"),
                                          sourceView(), 1);
         }},
        {ReportKinds::ModuleSS,
         [this](ReportDocument& d) {
             UserSourceReportView v = sourceView();
             v.rootVariable = false;
             return PrintUserSourceReport(analysis, session, settings, d, QStringLiteral("Module"),
                                          v, 1);
         }},
        {ReportKinds::Template,
         [this](ReportDocument& d) {
             // PrintTemplateReport is handed no view, so the unit and the parameter are first
             // brought into the session, a load before each put, and the item identification is
             // made after both. The report comes last because it prints what these steps have
             // prepared.
             LoadSUUnitID(analysis, session);
             PutTemplateUnitID(session);
             LoadSUParameter(analysis, session);
             PutTemplateParameter(analysis, session);
             PrintItemIdentification(analysis, session, settings, ParameterSide::Subject,
 session.TransferItem, session.TransferParameter);
             return PrintTemplateReport(analysis, session, settings, d, ParameterSide::Subject);
         }},
        {ReportKinds::Ordane,
         [this](ReportDocument& d) {
             // The sheet is handed no template either, so the one for SU has to be loaded before
             // it is written.
             LoadToleranceTemplate(analysis, session, QStringLiteral("SU"));
             return PrintToleranceLimitSheet(analysis, session, settings, d);
         }},
        {ReportKinds::Reliability,
         [this](ReportDocument& d) {
             ReliabilityReportData r;
             r.modelText = QStringLiteral("Exponential");
             r.interval = r.plotTime = QStringLiteral("12");
             r.units = QStringLiteral("Months");
             r.a = QStringLiteral("0.0088");
             return PrintReliabilityReport(analysis, session, settings, d, r);
         }},
    };
    QStringList covered;
    for (const auto& [kind, write] : kinds) {
        preview(kind, write);
        const QString name = QStringLiteral("rebuild_") + kind;
        // Read back before the session is disturbed, and under its own name: the suffixes _a and
        // _b keep the preview and the rebuild of a kind in separate files.
        const RenderedPdf previewed =
            renderAndReadPdf(doc_, scratch(name + QStringLiteral("_a.pdf")), QString());
        // Another report written between the preview and its export changes nothing.
        session.ReportTable.redim(30, 5);
        // A rebuild that read the table without filling it first would print this text or lose its
        // own rows, and the comparison below would fail.
        session.ReportTable[1][1] = QStringLiteral("left by another report");
        // A fresh document, so the rebuild has no help from what is already in doc_.
        ReportDocument rebuilt;
        StartReportDocument(session, settings, rebuilt, ExportOrientation(kind));
        ASSERT_TRUE(RebuildReport(analysis, session, settings, rebuilt)) << kind.toStdString();
        EXPECT_FALSE(session.ErrorFlag);
        // Whatever the rebuild does with PreviewRendering while it works, it must have put it back
        // to 0 by the time it returns.
        EXPECT_EQ(session.PreviewRendering, 0);
        rebuilt.EndDoc();
        const RenderedPdf again =
            renderAndReadPdf(rebuilt, scratch(name + QStringLiteral("_b.pdf")), QString());
        // Checked before the comparisons, because two PDFs that both failed to be read could
        // compare equal and let the kind pass.
        ASSERT_TRUE(previewed.error.isEmpty() && again.error.isEmpty()) << kind.toStdString();
        EXPECT_EQ(again.pages, previewed.pages) << kind.toStdString();
        EXPECT_EQ(squeezed(again.text), squeezed(previewed.text)) << kind.toStdString();
        covered << kind;
    }
    // Equal as lists, so a kind that is missing, extra or out of order fails here.
    EXPECT_EQ(covered, RebuildableReportKinds());
}

// A report of one module is built again for the module it was written for,
// not for the slot the session shows when the export is asked for.
TEST_F(ReportExportTest, AModuleReportIsBuiltAgainForItsOwnModule) {
    // The mark is a phrase the preview must contain. It shows that the writer really printed its
    // module report; two texts that both lacked it could still be equal.
    struct Case {
        QString kind;
        std::function<bool(ReportDocument&)> write;
        const char* mark;
    };
    const Case cases[] = {
        {ReportKinds::Sampling,
         [this](ReportDocument& d) {
             return PrintSamplingReport(analysis, session, settings, d, 3, SamplingReportView{});
         },
         "Module Information:"},
        {ReportKinds::CompError,
         [this](ReportDocument& d) {
             return PrintComputationReport(analysis, session, settings, d, 1, 1);
         },
         "Module Identification Data:"},
        {ReportKinds::Interface,
         [this](ReportDocument& d) {
             return PrintInterfaceReport(analysis, session, settings, d, 1, 1);
         },
         "System Identification Data:"},
        {ReportKinds::SysModule,
         [this](ReportDocument& d) {
             return PrintModuleReport(analysis, session, settings, d, 1, 1);
         },
         "Module 1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        // Slot 12 differs from the module of each case, 3 for Sampling and 1 for the others. A
        // rebuild that took the module from the session would build Sampling for 12 instead of 3.
        // It is set again in each round, so no case depends on what the one before it left.
        session.CurrentModule = 12;
        // doc_ serves all the cases, and the text taken from it below must be that of this case
        // alone.
        doc_.clear();
        preview(c.kind, c.write);
        const QString previewed = doc_.plainText();
        ASSERT_TRUE(previewed.contains(QLatin1String(c.mark)));
        ReportDocument rebuilt;
        StartReportDocument(session, settings, rebuilt, ExportOrientation(c.kind));
        ASSERT_TRUE(RebuildReport(analysis, session, settings, rebuilt));
        rebuilt.EndDoc();
        EXPECT_EQ(squeezed(rebuilt.plainText()), squeezed(previewed));
        // The rebuild may use another module while it works, but the slot the user was looking at
        // has to be there again afterwards.
        EXPECT_EQ(session.CurrentModule, 12);
    }
}

// Printing computes on copies: the full report with every section and every
// report built again leave the analysis and the session as they were, but
// for what a report leaves for its readers.
TEST_F(ReportExportTest, PrintingLeavesTheAnalysisAndTheSessionAsTheyWere) {
    // Sections are numbered from 1; element 0 is left as it is.
    for (std::size_t i = 1; i < session.ReportSectionSelected.size(); ++i)
        session.ReportSectionSelected[i] = true;
    // The names that are allowed to differ after a report. A writer that changes any other value
    // of the session or the analysis fails the test by name; adding a name here gives up the check
    // on it.
    const QStringList left = {QStringLiteral("ReportTable"), QStringLiteral("ReportTableLastRow"),
                              QStringLiteral("CurrentReportName"), QStringLiteral("ErrorFlag"),
                              QStringLiteral("ReportProduced")};
    // Compares a snapshot with the state as it is now and drops the permitted names. The snapshot
    // holds the settings as well, but the comparison covers the analysis and the session.
    const auto differences = [&](const ProcessState& before) {
        QStringList names =
            differingAnalysisValues(before, analysis) + differingSessionValues(before, session);
        for (const QString& name : left)
            names.removeAll(name);
        return names;
    };
    {
        // Taken before StartReportDocument, so changes made while a document is started are caught
        // as well as those of the writer.
        const auto before = std::make_unique<ProcessState>(ProcessState{analysis, session, settings});
        ReportDocument doc;
        StartReportDocument(session, settings, doc, 0);
        ASSERT_TRUE(BuildAnalysisReport(analysis, session, settings, doc));
        doc.EndDoc();
        // The names are joined and compared with an empty text so that a failure prints which
        // values changed.
        EXPECT_EQ(differences(*before).join(QLatin1Char(' ')).toStdString(), "");
    }
    for (const QString& kind : RebuildableReportKinds()) {
        SCOPED_TRACE(kind.toStdString());
        // Set before the snapshot is taken; otherwise the test's own change would be reported as a
        // difference.
        session.ReportKind = kind;
        const auto before = std::make_unique<ProcessState>(ProcessState{analysis, session, settings});
        ReportDocument doc;
        StartReportDocument(session, settings, doc, ExportOrientation(kind));
        // The result is not looked at: no report of this kind was previewed here, and whether or
        // not the rebuild succeeds, the state must be unchanged.
        RebuildReport(analysis, session, settings, doc);
        doc.EndDoc();
        EXPECT_EQ(differences(*before).join(QLatin1Char(' ')).toStdString(), "");
    }
}

TEST_F(ReportExportTest, AKindWithoutAWriterIsToldAndWritesNothing) {
    preview(ReportKinds::Environment, [this](ReportDocument& d) {
        return PrintEnvironmentReport(analysis, session, settings, d);
    });
    // The kind is changed after the preview was written, so doc_ holds a finished report while the
    // session names a kind that has no writer.
    session.ReportKind = ReportKinds::ParameterTemplate;
    const QString path = scratch(QStringLiteral("template.rtf"));
    ui_->fileAnswers.push_back(path);
    window()->mnu_Export_Action_Click(0);
    // Asserted before the prompts are indexed. The two stand in the order they came up: the file
    // name is asked for first, and the missing writer is told after that.
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[0].kind, RecordedPrompt::Kind::SaveFile);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Save File"));
    EXPECT_EQ(ui_->prompts[1].text, QStringLiteral("The Report Type is not registered."));
    EXPECT_EQ(ui_->prompts[1].title, QStringLiteral("No Report Available"));
    EXPECT_EQ(ui_->prompts[1].icon, MsgIcon::Information);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(session.ErrorFlag);
}

TEST_F(ReportExportTest, TheUserWorksheetExportsInLandscapeEveryOtherInPortrait) {
    // Goes through the list of rebuildable kinds, so a kind added there is checked here too and
    // must give 0 unless this condition is changed.
    for (const QString& kind : RebuildableReportKinds())
        EXPECT_EQ(ExportOrientation(kind), kind == ReportKinds::UserWorksheet ? 1 : 0)
            << kind.toStdString();
}

TEST_F(ReportExportTest, AFullReportToRichTextAndHtmlFiles) {
    // These sections are added to whatever is already selected; nothing is cleared first.
    for (int i : {1, 2, 3, 4, 9, 10, 18})
        session.ReportSectionSelected[std::size_t(i)] = true;
    preview(ReportKinds::Analysis, [this](ReportDocument& d) {
        session.AnalysisReportHeader = true;
        return BuildAnalysisReport(analysis, session, settings, d);
    });
    PrintSS* w = window();
    // The extension is forced onto the chosen name.
    ui_->fileAnswers.push_back(scratch(QStringLiteral("full report")));
    w->mnu_Export_Action_Click(0);
    const QString rtfPath = scratch(QStringLiteral("full report.rtf"));
    ASSERT_TRUE(QFile::exists(rtfPath));
    // Latin-1 maps each byte to one character, so no byte of the file is lost before the text is
    // tested for being rich text. That test comes before the conversion, so a file that is not
    // rich text ends the test here.
    const QString rtf = QString::fromLatin1(fileBytes(rtfPath));
    ASSERT_TRUE(isRtfText(rtf));
    const QString text = rtfToPlainText(rtf);
    for (const char* part :
         {"Measurement Process", "Operator", "Stress Response", "System Analysis Summary:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;

    // The second export is made from the same window, so the first one must leave it and its
    // document usable. Index 0 of the menu writes rich text, index 1 HTML.
    ui_->fileAnswers.push_back(scratch(QStringLiteral("full report.htm")));
    w->mnu_Export_Action_Click(1);
    const QString html = QString::fromUtf8(fileBytes(scratch(QStringLiteral("full report.htm"))));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Stress Response")));
    // The two file questions do not count as messages; an empty list means that neither export had
    // anything to tell the user.
    EXPECT_TRUE(ui_->messageTexts().empty());
    // Looked at: the pages as a PDF and the HTML file beside them.
    pdfText(QStringLiteral("export_full_report"));
    // Without the variable no copy is made, and the result of the test does not depend on it.
    const QString folder = qEnvironmentVariable("VELMORAN_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QFile::copy(scratch(QStringLiteral("full report.htm")),
                    folder + QStringLiteral("/export_full_report.htm"));
}

TEST_F(ReportExportTest, NotesGoToRichTextAsStoredAndToHtmlAsText) {
    // The two spaces after \b0 matter: the first ends the control word, the second is text. The
    // HTML check below therefore looks for "Bold notes." with one space.
    session.PrintText =
        QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\b Bold\\b0  notes.\\par}");
    session.ReportKind = ReportKinds::Notes;
    // PrintRichTextDocument sets up and fills the document by itself, so preview() is not used and
    // the kind is set by hand above.
    PrintRichTextDocument(session, settings, doc_);
    const QString shownBefore = doc_.plainText();
    PrintSS* w = window();
    ui_->fileAnswers.push_back(scratch(QStringLiteral("notes.rtf")));
    w->mnu_Export_Action_Click(0);
    // The file must equal PrintText byte for byte, which rules out rich text generated anew from
    // the document. PrintText is not empty, so a file that was not written fails here as well.
    EXPECT_EQ(fileBytes(scratch(QStringLiteral("notes.rtf"))), session.PrintText.toLatin1());
    ui_->fileAnswers.push_back(scratch(QStringLiteral("notes.htm")));
    w->mnu_Export_Action_Click(1);
    const QString html = QString::fromUtf8(fileBytes(scratch(QStringLiteral("notes.htm"))));
    EXPECT_TRUE(html.contains(QStringLiteral("Bold notes.")));
    EXPECT_FALSE(html.contains(QStringLiteral("\\rtf1")));
    // The preview keeps its formatted document.
    EXPECT_EQ(doc_.plainText(), shownBefore);
    EXPECT_TRUE(ui_->messageTexts().empty());
}

TEST_F(ReportExportTest, CancelWritesNothingAndAFailedWriteIsTold) {
    preview(ReportKinds::Environment, [this](ReportDocument& d) {
        return PrintEnvironmentReport(analysis, session, settings, d);
    });
    const int pages = doc_.pageCount();
    PrintSS* w = window();
    // An answer without a value stands for a cancelled file dialog.
    ui_->fileAnswers.push_back(std::nullopt);
    w->mnu_Export_Action_Click(0);
    EXPECT_EQ(ui_->prompts.size(), 1u);
    // Holds only as long as this test puts no file of its own into the scratch folder before this
    // line, a PDF of the preview for instance.
    EXPECT_TRUE(QDir(scratch(QString())).entryList(QDir::Files).isEmpty());

    // The folder does not exist, so the file cannot be created.
    const QString unwritable = scratch(QStringLiteral("no such folder/report.htm"));
    ui_->fileAnswers.push_back(unwritable);
    w->mnu_Export_Action_Click(1);
    ASSERT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_TRUE(ui_->messageTexts()[0].contains(QStringLiteral("could not be written")));
    EXPECT_FALSE(QFile::exists(unwritable));
    // After the failed write the preview still has its pages and the wait cursor is off again.
    EXPECT_EQ(doc_.pageCount(), pages);
    EXPECT_FALSE(ui_->hourglass());
}

TEST_F(ReportExportTest, ThePreviewOfTheFullReportAtTheScreensSize) {
    for (std::size_t i = 1; i < session.ReportSectionSelected.size(); ++i)
        session.ReportSectionSelected[i] = true;
    preview(ReportKinds::Analysis, [this](ReportDocument& d) {
        session.AnalysisReportHeader = true;
        return BuildAnalysisReport(analysis, session, settings, d);
    });
    PrintSS* w = window();
    // The window opens maximized, and resize() gives the wanted size only once that state is taken
    // away.
    w->setWindowState(Qt::WindowNoState);
    w->resize(1280, 800);
    w->show();
    // Layout and painting happen in the event loop; before it has run, the scroll bars would not
    // yet show their final state.
    QApplication::processEvents();
    for (auto* area : w->findChildren<QAbstractScrollArea*>())
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    saveScreenshot(w->grab().toImage(), QStringLiteral("print_preview_full_report.png"));
    w->showPage(5);
    QApplication::processEvents();
    saveScreenshot(w->grab().toImage(), QStringLiteral("print_preview_full_report_page5.png"));
    pdfText(QStringLiteral("full_report_all_sections"));
}

}  // namespace
