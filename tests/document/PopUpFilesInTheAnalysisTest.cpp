// The object pop-ups' files in the analysis file: their paths and zooms are
// kept, their working copies never.
#include "document/AnalysisFileFixture.h"

namespace {

class PopUpFilesInTheAnalysisTest : public AnalysisFileTest {};

}  // namespace

TEST_F(PopUpFilesInTheAnalysisTest, PathsAndZoomsComeBackAndWorkingCopiesStayOut) {
    analysis.SystemDiagramFile = scratch("work/Plant, 2 \"wire\".dgm");
    analysis.ErrorEquationFile = scratch("work/Errors.erq");
    analysis.SystemEquationFile = "(Untitled)";
    analysis.SystemDiagramZoom = 0.5f;
    analysis.SystemEquationZoom = 3.0f;
    analysis.ErrorEquationZoom = 1.25f;
    const QString copy = settings.HomeFolder + "/Temp/tempSEOLEFile.dgm";
    session.SystemEquationLastFile = copy;
    writeBytes(copy, "object");
    const QByteArray written = writeBack("work/Chain.vlm");
    EXPECT_FALSE(written.contains("tempSEOLEFile"));

    ResetAnalysis(analysis, session, settings);
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(session.SystemEquationLastFile.isEmpty());
    readBytes(written);
    ASSERT_FALSE(session.ErrorFlag);
    EXPECT_EQ(analysis.SystemDiagramFile, scratch("work/Plant, 2 \"wire\".dgm"));
    EXPECT_EQ(analysis.ErrorEquationFile, scratch("work/Errors.erq"));
    EXPECT_EQ(analysis.SystemEquationFile, "(Untitled)");
    EXPECT_FLOAT_EQ(analysis.SystemDiagramZoom, 0.5f);
    EXPECT_FLOAT_EQ(analysis.SystemEquationZoom, 3.0f);
    EXPECT_FLOAT_EQ(analysis.ErrorEquationZoom, 1.25f);
    EXPECT_TRUE(session.SystemEquationLastFile.isEmpty());
}
