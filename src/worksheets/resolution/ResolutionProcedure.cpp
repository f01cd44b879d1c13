/*
 * Holds the help texts of the three procedure topics and gives them out in two forms. Each text is
 * built from literal pieces with inline marks: a backslash with B or H switches bold or a heading
 * on, and the small letter switches it off. TopicMarkup hands out the marked text as it is, while
 * TopicPrintRuns cuts the same text at its marks into runs of one font, after a title. An edit to
 * a topic thus reaches both outputs, as long as its marks stay paired.
 */
#include "worksheets/resolution/ResolutionProcedure.h"

namespace resolution {

namespace {
const QString kLine = QStringLiteral("\r\n");
// Two line ends in a row finish a paragraph and leave an empty line; TopicPrintRuns turns both
// into plain newlines.
const QString kEnd = QStringLiteral("\r\n\r\n");

QString heading(const char* h) {
    // The heading is read as Latin-1. The line end stands outside the marks, so it is not part of
    // the bold run in print.
    return QStringLiteral("\\H") + QString::fromLatin1(h) + QStringLiteral("\\h") + kLine;
}
QString step(int n) {
    return QStringLiteral("\\BStep %1\\b").arg(n) + kLine;
}

QString general() {
    return QStringLiteral(
               "The uncertainty due to resolution error is estimated from limits that bound the "
               "errors which the resolution of a reading or output may cause, together with an "
               "error containment probability.  How both are found depends on whether the reading "
               "or output is in \\Banalog\\b or \\Bdigital\\b format.") +
           kEnd +
           QStringLiteral(
               "Whatever the format, the precision with which a reading or nominal value is "
               "perceived or recorded is shown in the \\BTypical Reading\\b box, in nominal "
               "units.") +
           kEnd;
}

// The escape \xB1 is the plus-minus sign. A hex escape takes in any hex digits that follow it, so
// a digit or a letter from a to f may not come right after it; here a space does.
QString analog() {
    return heading("Background") +
           QStringLiteral(
               "For analog displays, \xB1 containment limits are set for the precision with which "
               "displayed values can be resolved, and a confidence level or containment "
               "probability is applied to them.  The worksheet offers two ways of doing this: "
               "\\BCompute from Resolution Increment\\b and \\BUser-Entered Limits\\b.") +
           kEnd + heading("Compute from Resolution Increment") + step(1) +
           QStringLiteral(
               "Enter the limit of indicated resolution in the \\BSmallest Increment of "
               "Resolution\\b box.  For example, if the markings of a scale are 0.1 mm apart, "
               "enter 0.1 with the \\BResolution Units\\b mm, or 0.01 with cm.") +
           kEnd + step(2) +
           QStringLiteral(
               "Check the \\BCompute from Resolution Increment\\b box, so that the resolution "
               "limits are computed from the increment.") +
           kEnd + step(3) +
           QStringLiteral(
               "Estimate the probability that the resolution error lies within the Resolution "
               "Limits and enter it in the \\BConfidence Level\\b box.") +
           kEnd + heading("User-Entered Limits") +
           QStringLiteral(
               "When the increment does not give appropriate limits, other limits may be used.") +
           kEnd + step(1) +
           QStringLiteral("Clear the \\BCompute from Resolution Increment\\b box.") + kEnd +
           step(2) +
           QStringLiteral(
               "Enter in the \\B\xB1 Resolution Limits\\b box the precision to which readings can "
               "be resolved, in the units shown beside it.  For example, if a scale with an "
               "increment of 0.1 g can be read to \xB1 0.02 g, and the units are grams, enter "
               "0.02.") +
           kEnd + step(3) +
           QStringLiteral(
               "Enter the probability that readings are resolved within the \xB1 limits in the "
               "\\BConfidence Level\\b box.") +
           kEnd +
           QStringLiteral(
               "The uncertainty due to resolution error is computed and shown in the "
               "\\BResolution Uncertainty\\b box.") +
           kEnd + QStringLiteral("\\BNote\\b") + kLine +
           QStringLiteral(
               "When no probability is known but the number of standard uncertainties that span "
               "the \xB1 limits is, enter that number in the \\BCoverage Factor\\b box.") +
           kEnd;
}

QString digital() {
    return heading("Background") +
           QStringLiteral(
               "For digital displays, the \xB1 Resolution Limits are half the Smallest Increment "
               "of Resolution, the Confidence Level is 100 %, and the distribution of resolution "
               "errors is uniform.") +
           kEnd + heading("Procedure") +
           QStringLiteral(
               "Enter the limit of indicated resolution in the \\BSmallest Increment of "
               "Resolution\\b box.  For example, if a readout shows steps of 0.01 mm, enter 0.01 "
               "with the \\BResolution Units\\b mm, or 0.001 with cm.  Velmoran then computes the "
               "uncertainty due to resolution error and shows it in the \\BResolution "
               "Uncertainty\\b box.") +
           kEnd;
}
}  // namespace

QString TopicMarkup(Topic topic) {
    switch (topic) {
        case Topic::Analog:
            return analog() + kLine;
        case Topic::Digital:
            return digital() + kLine;
        default:
            return general() + kLine;
    }
}

QString TopicPrintTitle(Topic topic) {
    switch (topic) {
        case Topic::Analog:
            return QStringLiteral("Procedure for Analog Displays");
        case Topic::Digital:
            return QStringLiteral("Procedure for Digital Displays");
        default:
            return QStringLiteral("General Remarks");
    }
}

std::vector<PrintRun> TopicPrintRuns(Topic topic) {
    std::vector<PrintRun> runs;
    runs.push_back({TopicPrintTitle(topic) + (topic == Topic::General ? QStringLiteral("\n")
                                                                      : QStringLiteral("\n\n")),
                    true, 12});
    QString m = TopicMarkup(topic);
    // Takes off the one line end that TopicMarkup adds to each topic. A change there needs the
    // same change here.
    m.chop(kLine.size());
    m.replace(kLine, QStringLiteral("\n"));
    QString run;
    bool bold = false;
    // A run gets the bold setting that was in force while its text was gathered, so flush must
    // come before the setting changes. Empty runs, as between two marks side by side, are dropped.
    const auto flush = [&] {
        if (!run.isEmpty())
            runs.push_back({run, bold, 10});
        run.clear();
    };
    for (int i = 0; i < m.size(); ++i) {
        // Text such as "in \Banalog\b or" gives three runs: "in " plain, "analog" bold and " or"
        // plain. A backslash before another character, or at the very end, is printed as text.
        if (m[i] == QLatin1Char('\\') && i + 1 < m.size() &&
            QStringLiteral("BbHh").contains(m[i + 1])) {
            flush();
            // B and H both mean bold in print. The capital switches it on, the small letter off.
            bold = m[i + 1].isUpper();
            ++i;
            continue;
        }
        run += m[i];
    }
    // The text after the last mark has no further mark to end it.
    flush();
    return runs;
}

}  // namespace resolution
