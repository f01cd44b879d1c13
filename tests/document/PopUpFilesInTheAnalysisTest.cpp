// The object pop-ups' files in the analysis file: their paths and zooms are
// kept, their working copies never.
#include "document/AnalysisDocument.h"
#include "document/AnalysisFileFixture.h"
#include "platform/ObjectDocument.h"

namespace {

class PopUpFilesInTheAnalysisTest : public AnalysisFileTest {};

}  // namespace

TEST_F(PopUpFilesInTheAnalysisTest, PathsAndZoomsComeBackAndWorkingCopiesStayOut) {
    analysis.system.SystemDiagramFile = scratch("work/Plant, 2 \"wire\".dgm");
    analysis.system.ErrorEquationFile = scratch("work/Errors.erq");
    analysis.system.SystemEquationFile = "(Untitled)";
    analysis.system.SystemDiagramZoom = 0.5f;
    analysis.system.SystemEquationZoom = 3.0f;
    analysis.system.ErrorEquationZoom = 1.25f;
    const QString copy = settings.HomeFolder + "/Temp/tempSEOLEFile.dgm";
    session.SystemEquationLastFile = copy;
    writeBytes(copy, "object");
    const QByteArray written = writeBack("work/Chain.vlm");
    EXPECT_FALSE(written.contains("tempSEOLEFile"));

    ResetAnalysis(analysis, session, settings);
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(session.SystemEquationLastFile.isEmpty());
    readBytes(written);
    ASSERT_FALSE(readFailed);
    EXPECT_EQ(analysis.system.SystemDiagramFile, scratch("work/Plant, 2 \"wire\".dgm"));
    EXPECT_EQ(analysis.system.ErrorEquationFile, scratch("work/Errors.erq"));
    EXPECT_EQ(analysis.system.SystemEquationFile, "(Untitled)");
    EXPECT_FLOAT_EQ(analysis.system.SystemDiagramZoom, 0.5f);
    EXPECT_FLOAT_EQ(analysis.system.SystemEquationZoom, 3.0f);
    EXPECT_FLOAT_EQ(analysis.system.ErrorEquationZoom, 1.25f);
    EXPECT_TRUE(session.SystemEquationLastFile.isEmpty());
}

// An object held only in a pop-up's working copy is kept beside the analysis
// when the analysis is saved, and the analysis names it; an empty holder, an
// object already in a file of its own and a file of the same name already
// there are left alone.
TEST_F(PopUpFilesInTheAnalysisTest, AnObjectHeldOnlyInItsWorkingCopyIsKeptBesideTheSavedAnalysis) {
    const ObjectDocument picture{QByteArray("\x89PNG pixels", 11), "image/png", "plant.png"};
    const auto workingCopy = [&](const char* name, const ObjectDocument& d) {
        const QString path = settings.HomeFolder + "/Temp/" + name;
        QString message;
        EXPECT_TRUE(writeObjectFile(path, d, message)) << message.toStdString();
        return path;
    };
    session.SystemDiagramLastFile = workingCopy("tempSDOLEFile.dgm", picture);
    session.ErrorEquationLastFile = workingCopy("tempEEOLEFile.erq", ObjectDocument{});
    session.SystemEquationLastFile = workingCopy("tempSEOLEFile.sqn", picture);
    analysis.system.SystemEquationFile = scratch("work/Own.sqn");
    writeBytes(scratch("work/Chain.dgm"), "a file of the user's");
    session.AnalysisFileFolder = scratch("work");
    session.AnalysisFileName = "Chain.vlm";

    ASSERT_EQ(SaveAnalysis(analysis, session, settings), FileOutcome::Done);
    EXPECT_EQ(analysis.system.SystemDiagramFile, scratch("work/Chain 2.dgm"));
    ObjectDocument kept;
    QString message;
    ASSERT_TRUE(readObjectFile(analysis.system.SystemDiagramFile, kept, message))
        << message.toStdString();
    EXPECT_EQ(kept, picture);
    EXPECT_EQ(fileBytes(scratch("work/Chain.dgm")), "a file of the user's");
    EXPECT_EQ(analysis.system.ErrorEquationFile, "(Untitled)");
    EXPECT_FALSE(QFile::exists(scratch("work/Chain.erq")));
    EXPECT_EQ(analysis.system.SystemEquationFile, scratch("work/Own.sqn"));

    // The saved analysis names the kept file; a second save keeps no second copy.
    SaveAnalysis(analysis, session, settings);
    EXPECT_FALSE(QFile::exists(scratch("work/Chain 3.dgm")));
    ResetAnalysis(analysis, session, settings);
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, scratch("work/Chain.vlm")));
    EXPECT_EQ(analysis.system.SystemDiagramFile, scratch("work/Chain 2.dgm"));
}
