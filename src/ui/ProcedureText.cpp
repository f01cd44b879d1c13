/*
 * Holds the bias worksheet's procedure wording as marked-up paragraphs and renders it for the
 * panel and for print. sections() turns a choice into an ordered list of titled texts, and the
 * three functions that take a choice start from it, so panel, printout and title list agree on
 * content. For the panel, ProcedureMarkup joins the texts and ProcedureHtml parses the result; for
 * print, ProcedurePrintRuns first passes each section through printedMarkup, which rewords a few
 * passages by exact match. Both parsers accept the same six codes, a backslash followed by B, b,
 * J, j, H or h.
 */
#include "ui/ProcedureText.h"

#include <algorithm>

namespace {

// Two breaks: the first ends the paragraph's last line, the second leaves the blank line.
// Paragraphs can therefore be concatenated with no separator between them.
const QString kEnd = QStringLiteral("\r\n\r\n");
const QString kLine = QStringLiteral("\r\n");

QString G1() {
    return QStringLiteral("Enter identifying information, e.g., \\BManufacturer\\b, \\BModel\\b, "
                          "\\BSerial Number\\b and \\BParameter Name\\b.") +
           kEnd;
}
QString G2() {
    return QStringLiteral("Select the \\JMeasurement Area\\j, enter the \\BNominal\\b or "
                          "\\BReading\\b value, select the \\JNominal Units\\j, and the "
                          "\\JTolerance Units\\j, and enter \\BRange\\b and \\BFull Scale\\b specs "
                          "(if applicable).") +
           kEnd;
}
QString G3() {
    return QStringLiteral("\\HSpecification Options\\h") + kLine +
           QStringLiteral("Select the basis for computing or entering the parameter's bias "
                          "uncertainty.  If this is to be computed from tolerance limits, select "
                          "\\JToleranced Parameter\\j.  If the uncertainty is to be entered for a "
                          "reference standard, select \\JReference Standard\\j.  If the bias "
                          "uncertainty is to be computed from assumed containment limits, select "
                          "\\JContainment Limits\\j.") +
           kEnd;
}
QString G4() {
    return QStringLiteral("\\HTolerance Display Units\\h") + kLine +
           QStringLiteral("Select either \\JNominal\\j or \\JTolerance\\j units for displaying "
                          "tolerance offsets and/or uncertainties.") +
           kEnd;
}
QString T1() {
    return QStringLiteral("Indicate whether the parameter tolerance is \\JTwo-Sided\\j, "
                          "\\JSingle-Sided Upper\\j or \\JSingle-Sided Lower\\j.") +
           kEnd;
}
QString T2() {
    return QStringLiteral("If the tolerance is two-sided, and the upper and lower tolerance limits "
                          "are symmetrical around the Nominal or Reading value, check the "
                          "\\JSymmetric\\j box.") +
           kEnd;
}
QString T3() {
    return QStringLiteral("Indicate whether the tolerance limit(s) are a \\JLinear\\j combination "
                          "of fixed, range and scale values, an \\JRSS\\j combination of these "
                          "values or some \\JOther\\j combination of values.") +
           kEnd;
}
QString T4() {
    return QStringLiteral("If the tolerance includes an upper fixed limit component, enter it in "
                          "the \\BUpper Limit/Fixed\\b box.  If the tolerance includes a lower "
                          "fixed limit component, enter it in the \\BLower Limit/Fixed\\b box.  "
                          "Also enter \\B% or ppm of Reading or Nominal\\b, \\B% or ppm of "
                          "Range\\b, and \\B% or ppm of Full Scale\\b, if appropriate.") +
           kEnd;
}
// Both heading lines carry their own \H and \h with one CR LF between. printedMarkup searches for
// that exact join, here and in C3 and R3, to merge them into "Percent In-Tolerance at Time of
// Measurement".
QString T5() {
    return QStringLiteral("\\HPercent In-Tolerance\\h") + kLine +
           QStringLiteral("\\HAt Time of Measurement\\h") + kLine +
           QStringLiteral("Enter the probability that the parameter is contained within its "
                          "tolerance limit(s) at the time of measurement.") +
           kEnd;
}
// The plus-minus sign stands in a narrow literal, so the text goes through fromUtf8; the compiler
// must encode such literals as UTF-8 for the sign to come out right.
QString C1() {
    return QString::fromUtf8(
               "If the parameter uncertainty is to be estimated from containment limits, enter "
               "the \u00b1 limit and either the \\BContainment Probability\\b (% Containment) or "
               "\\BCoverage Factor\\b.  If desired, the \\BDegrees of Freedom\\b may be derived "
               "using the \\BType B Degrees of Freedom Calculator\\b, activated by clicking the "
               "\\JEstimate\\j button.") +
           kEnd;
}
// The link's text is "Containment Limits box", with the word box inside it, and that is what
// ProcedureHtml puts in its list of links.
QString C2() {
    return QStringLiteral("\\HAnalysis Type:\\h") + kLine +
           QStringLiteral("Since, for this option, the standard uncertainty is obtained "
                          "heuristically, the Analysis Type is \\BType B\\b.  This category will "
                          "be selected if a nonzero value is entered in the \\JContainment Limits "
                          "box\\j.") +
           kEnd;
}
QString C3() {
    return QStringLiteral("\\HPercent Containment\\h") + kLine +
           QStringLiteral("\\HAt Time of Measurement\\h") + kLine +
           QString::fromUtf8("Enter the probability that the parameter is contained within the "
                             "\u00b1 containment limits at the time of measurement.") +
           kEnd;
}
QString R1() {
    return QStringLiteral("If the parameter is a reference standard, enter either a \\BStandard "
                          "Uncertainty\\b or an \\BExpanded Uncertainty\\b, and a \\BConfidence "
                          "Level\\b or \\BCoverage Factor\\b.  If available, enter a \\BSample "
                          "Size\\b or \\BDegrees of Freedom\\b.") +
           kEnd;
}
// The type names nest a link inside bold. printedMarkup calls this function again to find the
// passage, so an edit here is still found, but the printed wording is a separate text that has to
// be changed along with it.
QString R2() {
    return QStringLiteral("\\HAnalysis Type:\\h") + kLine +
           QStringLiteral("Select \\B\\JType A\\j\\b if the standard uncertainty was obtained "
                          "statistically") +
           kLine +
           QStringLiteral("Select \\B\\JType B\\j\\b if the standard uncertainty was obtained "
                          "heuristically") +
           kLine +
           QStringLiteral("Select \\B\\JType A,B\\j\\b if the standard uncertainty was obtained by "
                          "a combination of statistical and heuristic means.") +
           kEnd;
}
// Ends in four CR LF instead of the usual two, which gives the panel extra space at the bottom;
// printedMarkup trims all four.
QString R3() {
    return QStringLiteral("\\HConfidence Level\\h") + kLine +
           QStringLiteral("\\HAt Time of Measurement\\h") + kLine +
           QString::fromUtf8("Enter the probability that the parameter is contained within the "
                             "\u00b1 expanded uncertainty limits at the time of measurement.") +
           kEnd + kLine + kLine;
}

// Applied to wording only, never to the tags ProcedureHtml writes, which would otherwise show as
// text.
QString html(const QString& s) {
    return s.toHtmlEscaped();
}

// The title is used by the printout alone; ProcedureMarkup passes on just the markup.
struct Section {
    QString title;
    QString markup;
};

// The general flag overrides the other two. Without it, mode off gives the toleranced section,
// followed by containment if the option is on; mode on gives containment with the option and
// reference standards without it. The result therefore holds at least one section for every
// combination.
std::vector<Section> sections(const ProcedureChoice& c) {
    std::vector<Section> out;
    if (c.general) {
        out.push_back({QStringLiteral("General Procedure"), G1() + G2() + G3() + G4()});
        return out;
    }
    if (!c.biasDataMode)
        out.push_back(
            {QStringLiteral("Toleranced Parameter Procedure"), T1() + T2() + T3() + T4() + T5()});
    if (c.biasDataOption)
        out.push_back({QStringLiteral("Working with Containment Limits"), C1() + C2() + C3()});
    if (c.biasDataMode && !c.biasDataOption)
        out.push_back({QStringLiteral("Working with Reference Standards"), R1() + R2() + R3()});
    return out;
}

// The panel's words as the printout has them.
QString printedMarkup(const Section& s, bool general) {
    // The replacements below match the wording of the paragraph functions character for character.
    // If a phrase is changed there and not here, the replacement silently does nothing and the
    // panel's form is printed.
    QString m = s.markup;
    // The two heading lines of a probability print as one heading.
    m.replace(QStringLiteral("\\h\r\n\\HAt Time of Measurement\\h"),
              QStringLiteral(" at Time of Measurement\\h"));
    // On paper there is no link to follow, so the phrase becomes plain bold and the word box drops
    // out of the emphasis.
    m.replace(QStringLiteral("\\JContainment Limits box\\j."),
              QStringLiteral("\\BContainment Limits \\bbox."));
    // The three "Select" lines become one running paragraph. The search text contains CR LF, so
    // this must come before line ends are converted.
    const QString r2Lines = R2();
    if (m.contains(r2Lines)) {
        const QString r2 =
            QStringLiteral("\\HAnalysis Type:\\h") + kLine +
            QStringLiteral("Select \\BType A\\b if the standard uncertainty was obtained "
                           "statistically.  Select \\BType B\\b if the standard uncertainty was "
                           "obtained heuristically.  Select \\BType A,B\\b if the standard "
                           "uncertainty was obtained by a combination of statistical and "
                           "heuristic means.") +
            kEnd;
        m.replace(r2Lines, r2);
    }
    // The general section keeps its closing blank line; the others lose every trailing CR LF,
    // however many they have.
    if (!general) {
        // The section's last sentence ends without a line feed.
        while (m.endsWith(kLine))
            m.chop(kLine.size());
    }
    // Done last, because the searches and the trimming above all look for CR LF pairs.
    m.replace(kLine, QStringLiteral("\n"));
    return m;
}

}  // namespace

// Sections need no separator, since each one already ends with a blank line.
QString ProcedureMarkup(const ProcedureChoice& choice) {
    QString text;
    for (const Section& s : sections(choice))
        text += s.markup;
    return text;
}

QStringList ProcedurePrintTitles(const ProcedureChoice& choice) {
    QStringList titles;
    for (const Section& s : sections(choice))
        titles << s.title;
    return titles;
}

// One pass over the markup: plain characters collect in run, and a code or line break flushes them
// before writing its own output. Link text is held back in linkText until \j, so each \J needs its
// \j for the text to appear. Numbers start at the list's current size, so pass an empty list to
// have them begin at 0; with a null list every anchor is "#0".
QString ProcedureHtml(const QString& markup, QStringList* links) {
    QString out;
    QString run;
    QString linkText;
    bool inLink = false;
    // Link text is stored unescaped, so that links receives the plain wording; it is escaped when
    // the anchor is written. Other text is escaped here.
    auto flush = [&] {
        if (inLink)
            linkText += run;
        else
            out += html(run);
        run.clear();
    };
    for (int i = 0; i < markup.size(); ++i) {
        const QChar ch = markup[i];
        // A backslash that comes last or precedes any other character is ordinary text and falls
        // through to run.
        if (ch == QLatin1Char('\\') && i + 1 < markup.size()) {
            const QChar code = markup[i + 1];
            const QString codes = QStringLiteral("BbJjHh");
            if (codes.contains(code)) {
                flush();
                // Steps onto the code letter; the loop's own increment then passes it.
                ++i;
                switch (code.unicode()) {
                    case 'B':
                        out += QStringLiteral("<b>");
                        break;
                    case 'b':
                        out += QStringLiteral("</b>");
                        break;
                    case 'H':
                        out += QStringLiteral("<b><u>");
                        break;
                    case 'h':
                        out += QStringLiteral("</u></b>");
                        break;
                    case 'J':
                        inLink = true;
                        linkText.clear();
                        break;
                    case 'j': {
                        inLink = false;
                        // Read before the append, so the number equals the position the text is
                        // about to take: 0 for the first link in an empty list.
                        const int k = links ? static_cast<int>(links->size()) : 0;
                        if (links)
                            links->append(linkText);
                        out += QStringLiteral("<a href=\"#%1\">%2</a>").arg(k).arg(html(linkText));
                        break;
                    }
                    default:
                        break;
                }
                continue;
            }
        }
        // Dropping the CR lets the LF alone stand for the pair, giving one break per CR LF.
        if (ch == QLatin1Char('\r'))
            continue;
        if (ch == QLatin1Char('\n')) {
            flush();
            out += QStringLiteral("<br>");
            continue;
        }
        run += ch;
    }
    // Writes the text after the last code or break.
    flush();
    return out;
}

// Each section yields a bold 12-point title run ending in a line feed, then body runs that split
// wherever a code stands. The codes differ only in being opening or closing: links and headings
// print bold just as \B does.
std::vector<PrintRun> ProcedurePrintRuns(const ProcedureChoice& choice) {
    std::vector<PrintRun> runs;
    for (const Section& s : sections(choice)) {
        runs.push_back({s.title + QStringLiteral("\n"), true, 12});
        const QString m = printedMarkup(s, choice.general);
        QString run;
        // A nesting depth, not a flag: \B\J raises it to 2, \j lowers it to 1 and the text stays
        // bold until \b. It starts at 0 for each section.
        int bold = 0;
        // Adjacent codes leave nothing between them, and such empty runs are skipped.
        auto flush = [&] {
            if (!run.isEmpty())
                runs.push_back({run, bold > 0, 10});
            run.clear();
        };
        for (int i = 0; i < m.size(); ++i) {
            const QChar ch = m[i];
            if (ch == QLatin1Char('\\') && i + 1 < m.size() &&
                QStringLiteral("BbJjHh").contains(m[i + 1])) {
                // Must precede the change of depth, so that the collected text keeps the weight it
                // was read under.
                flush();
                const QChar code = m[++i];
                // Upper-case codes open and lower-case ones close; a closing code with no opener
                // leaves the depth at 0.
                if (code.isUpper())
                    ++bold;
                else
                    bold = std::max(0, bold - 1);
                continue;
            }
            run += ch;
        }
        flush();
    }
    return runs;
}
