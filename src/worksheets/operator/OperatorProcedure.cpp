/*
 * Turns the texts of the entry boxes into step marks, enabled states, a focus target and include
 * choices, and supplies the guidance once as markup for the screen and once as font runs for the
 * printer. The functions keep no entries between calls: the worksheet gathers the texts, calls
 * them and applies the results to its widgets. Screen text and printed text are written out
 * separately, so a change of wording has to be made in both. The link texts in the markup also
 * serve as keys and must match the help table or the two command names letter for letter.
 */
#include "worksheets/operator/OperatorProcedure.h"

#include <QHash>

#include "core/InfinityWords.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// All judgements below read a box through this one conversion, so that the marks, the focus choice
// and the include choice agree on what a text is worth.
double number(const QString& text) {
    return ControlNumber(text);
}

// kLine ends a caption so that its text follows directly below; kEnd closes a paragraph and leaves
// a blank line after it.
const QString kLine = QStringLiteral("\r\n");
const QString kEnd = QStringLiteral("\r\n\r\n");
const QString kPlusMinus = QString(QChar(0x00B1));

}  // namespace

// ---- step marks ----

OperatorStepMarks OperatorStepMarksOf(const OperatorStepEntries& e) {
    OperatorStepMarks m;
    const auto done = [](bool d) { return d ? StepState::Done : StepState::NotDone; };
    for (int c = 0; c < 2; ++c) {
        const std::size_t i = std::size_t(c);
        const double F = number(e.fixed[i]), P = number(e.pctResolution[i]),
                     U = number(e.uncertainty[i]);
        // One positive entry is enough when the other two are zero: F = 0, P = 25 and U = 0 give
        // 25, and the step is done. Column c owns the marks 3c to 3c + 2, so column 1 fills 3, 4
        // and 5.
        m.state[std::size_t(3 * c)] = done(F + P + U > 0.0);
        // The product needs both entries: 95 and 1.96 give 186.2 and the step is done, while 95
        // with a factor of 0 gives 0 and leaves it open.
        m.state[std::size_t(3 * c + 1)] =
            done(number(e.confidence[i]) * number(e.coverageFactor[i]) > 0.0);
        // The infinity sign leaves the step not done.
        const QString dof = e.degFreedom[i].trimmed();
        // The infinity sign has its own test, so the result does not depend on what number the
        // conversion makes of it. Both tests read the same trimmed text.
        m.state[std::size_t(3 * c + 2)] = done(number(dof) != 0.0 && !isInfinitySignText(dof));
    }
    const double U0 = number(e.uncertainty[0]), U1 = number(e.uncertainty[1]);
    // A column can be included only while it has an uncertainty of its own, whatever the other
    // column shows.
    m.includeEnabled = {U0 > 0.0, U1 > 0.0};
    // A positive product stands for an uncertainty in both columns. Only this case can give
    // PartlyDone, when one of the two include boxes is checked.
    if (U0 * U1 > 0.0) {
        const int checked = int(e.included[0]) + int(e.included[1]);
        m.state[6] = checked == 2   ? StepState::Done
                     : checked == 1 ? StepState::PartlyDone
                                    : StepState::NotDone;
    } else if (U0 > 0.0) {
        // With an uncertainty in this column alone, the other column's include flag is not looked
        // at, so the step is either done or not done.
        m.state[6] = done(e.included[0]);
    } else if (U1 > 0.0) {
        m.state[6] = done(e.included[1]);
    } else {
        m.state[6] = StepState::NotDone;
    }
    // Step 6 needs one uncertainty and step 7 needs both. With U0 = 0.2 and U1 = 0 the sum is 0.2,
    // which opens step 6, but the product is 0, which keeps step 7 and the correlation box closed.
    m.step6Enabled = U0 + U1 != 0.0;
    m.step7Enabled = m.correlationEnabled = U0 * U1 > 0.0;
    // A stored correlation does not count while an uncertainty is missing, so step 7 is never
    // shown as done and disabled at once.
    m.state[7] = done(m.step7Enabled && e.correlation != 0.0);
    return m;
}

OperatorStepFocus OperatorLimitStepFocus(const QString& fixed, const QString& pctResolution,
                                         const QString& uncertainty) {
    const double F = number(fixed), P = number(pctResolution), U = number(uncertainty);
    // The order of these tests matters. Fixed limits with an uncertainty but no resolution
    // percentage lead to the percentage box, the one limit entry still open; the broader test on U
    // below would otherwise catch this case.
    if (U > 0.0 && F > 0.0 && P <= 0.0)
        return OperatorStepFocus::PctResolutionBox;
    if (U > 0.0)
        return OperatorStepFocus::FixedBox;
    // Fixed limits without an uncertainty still need a confidence level, so F = 0.5 with U = 0
    // goes to that box. A percentage without F and U falls through to the fixed box.
    if (F > 0.0)
        return OperatorStepFocus::ConfidenceLevelBox;
    return OperatorStepFocus::FixedBox;
}

std::array<bool, 2> OperatorIncludesFromUncertainties(const QString& u0, const QString& u1) {
    const double U0 = number(u0), U1 = number(u1);
    // These are the same tests that judge mark 6. Once the worksheet has stored the choices
    // returned here, that step comes out as done.
    if (U0 * U1 > 0.0)
        return {true, true};
    if (U0 > 0.0)
        return {true, false};
    if (U1 > 0.0)
        return {false, true};
    return {false, false};
}

// ---- the procedure text ----

QString OperatorProcedureMarkup(int page) {
    // Any page other than 1 gets the subject's wording, also the -1 of a tab widget without a
    // page.
    const QString w = page == 1 ? QStringLiteral("Measuring") : QStringLiteral("Subject");
    // In the markup, \H and \h enclose a heading, \B and \b bold words, and \J and \j a link. The
    // enclosed link text is what the click handler receives, so this one must come out as "Subject
    // Parameter" or "Measuring Parameter", both keys of the help table.
    const QString parameterLink = QStringLiteral("\\J") + w + QStringLiteral(" Parameter\\j");
    QString t;
    t += QStringLiteral("\\HBackground\\h") + kEnd;
    t += QStringLiteral("Operators who make the same measurement with the same equipment may "
                        "perceive different values.  This may come from individual perspective "
                        "or from preferences in the way the measurement is set up and carried "
                        "out.  This source of error is called \\BOperator Bias\\b.") +
         kEnd;

    t += QStringLiteral("\\HEstimating Operator Bias\\h") + kEnd;
    t += QStringLiteral("The sign and size of operator bias usually cannot be determined.  It is "
                        "therefore treated as a source of uncertainty, estimated by the steps "
                        "below.") +
         kEnd;
    t += QStringLiteral("Like other uncertainties, the uncertainty due to operator bias is "
                        "estimated from \\JError Limits\\j and a \\JContainment Probability\\j.") +
         kEnd;
    t += QStringLiteral("\\BFixed Limits\\b") + kLine;
    // The sign is built from its code point and joined in, so the source text itself stays plain
    // ASCII.
    t += QStringLiteral("The limits may be fixed ") + kPlusMinus +
         QStringLiteral(" limits known from experience.  Enter them in the \\BFixed\\b box.") +
         kEnd;
    t += QStringLiteral("\\B% or ppm of Resolution\\b") + kLine;
    t += QStringLiteral("The limits may also be estimated as a fraction of the resolution of the ") +
         parameterLink +
         QStringLiteral(".  Enter the percent or ppm of the resolution that experience shows to "
                        "be reasonable.") +
         kEnd;
    t += QStringLiteral("\\BConf. Level\\b") + kLine;
    t += QStringLiteral("Enter the probability that operator biases lie within the limits in the "
                        "\\BConf. Level\\b box.  This updates the \\BCov. Factor\\b box.") +
         kEnd;
    t += QStringLiteral("\\BCov. Factor\\b") + kLine;
    t += QStringLiteral("Or enter the number of standard uncertainties that span the limits in "
                        "the \\BCov. Factor\\b box.  This updates the \\BConf. Level\\b box.") +
         kEnd;
    t += QStringLiteral("\\BDegrees of Freedom\\b") + kLine;
    // Two links that differ by one word: "Degrees of Freedom" opens a help topic, "Degrees of
    // Freedom button" presses the calculator button of the current page.
    t += QStringLiteral("The \\BType B Degrees of Freedom Calculator\\b can estimate the "
                        "uncertainty together with its \\JDegrees of Freedom\\j.  Click the "
                        "\\JDegrees of Freedom button\\j to open it, and choose the option that "
                        "best fits what is known of the operator bias of the ") +
         parameterLink + QStringLiteral(".") + kEnd;
    t += QStringLiteral("\\BNote:\\b  The error limits must be set before the calculator is "
                        "used.") +
         kEnd;

    t += QStringLiteral("\\HUncertainty\\h") + kEnd;
    // The parameter is named with w as plain words here, not with parameterLink, so it is no link
    // in this sentence.
    t += QStringLiteral("The \\BUncertainty\\b box shows the \\JStandard Uncertainty\\j of the "
                        "operator bias of the ") +
         w + QStringLiteral(" Parameter.") + kEnd;

    t += QStringLiteral("\\HCorrelated Biases\\h") + kEnd;
    t += QStringLiteral("When the operator biases of the two parameters are not independent, "
                        "their uncertainties cannot be combined by root-sum-square: their "
                        "correlation must be accounted for (see \\JCorrelations\\j).") +
         kEnd;
    // "Correlations menu" in the last sentence is a worksheet command and has no entry in the help
    // table; the two unit names have one.
    t += QStringLiteral("Correlation arises, for example, when one person operates both the "
                        "\\JSubject Unit\\j and the \\JMeasuring Unit\\j.  \\BExample 2\\b and "
                        "\\BExample 6\\b illustrate this.  The \\BCorrelation Analysis\\b "
                        "worksheet is opened with the \\JCorrelations menu\\j.") +
         kEnd;
    return t;
}

namespace {

// The printout written run by run.
class PrintedText {
public:
    // A heading brings its own single line end, so no endParagraph follows it and the text starts
    // on the next line.
    void heading(const QString& text) { runs_.push_back({text + QLatin1Char('\n'), true, 12}); }
    void subHeading(const QString& text) {
        runs_.push_back({text + QLatin1Char('\n'), true, 10});
    }
    // The run goes in with its blanks as given, and the object is returned so that text and bold
    // pieces can be chained into one sentence.
    PrintedText& text(const QString& text) {
        runs_.push_back({text, false, 10});
        return *this;
    }
    PrintedText& bold(const QString& text) {
        runs_.push_back({text, true, 10});
        return *this;
    }
    // Two line ends close the paragraph and leave one blank line. The method returns nothing, so
    // it can only stand at the end of a chain.
    void endParagraph() { runs_.push_back({QStringLiteral("\n\n"), false, 10}); }
    std::vector<PrintRun> runs() const { return runs_; }

private:
    std::vector<PrintRun> runs_;
};

}  // namespace

std::vector<PrintRun> OperatorProcedurePrintRuns() {
    PrintedText p;
    p.heading(QStringLiteral("Background"));
    // A run has a single weight, so a sentence is cut wherever bold begins or ends. The blanks
    // beside a bold word belong to the neighbouring plain runs and must be kept there.
    p.text(QStringLiteral("Operators who make the same measurement with the same equipment may "
                          "perceive different values.  This may come from individual "
                          "perspective or from preferences in the way the measurement is set "
                          "up and carried out.  This source of error is called "))
        .bold(QStringLiteral("Operator Bias"))
        .text(QStringLiteral("."))
        .endParagraph();

    p.heading(QStringLiteral("Estimating Operator Bias"));
    p.text(QStringLiteral("The sign and size of operator bias usually cannot be determined.  It "
                          "is therefore treated as a source of uncertainty, estimated by the "
                          "steps below."))
        .endParagraph();
    p.text(QStringLiteral("Like other uncertainties, the uncertainty due to operator bias is "
                          "estimated from "))
        .bold(QStringLiteral("Error Limits"))
        .text(QStringLiteral(" and a "))
        .bold(QStringLiteral("Containment Probability"))
        .text(QStringLiteral("."))
        .endParagraph();
    p.subHeading(QStringLiteral("Fixed Limits"));
    p.text(QStringLiteral("The limits may be fixed ") + kPlusMinus +
           QStringLiteral(" limits known from experience.  Enter them in the "))
        .bold(QStringLiteral("Fixed"))
        .text(QStringLiteral(" box."))
        .endParagraph();
    p.subHeading(QStringLiteral("% or ppm of Resolution"));
    // The printout does not depend on the tab shown, so it names both parameters where the panel
    // names only its own.
    p.text(QStringLiteral("The limits may also be estimated as a fraction of the resolution of "
                          "the "))
        .bold(QStringLiteral("Subject Parameter"))
        .text(QStringLiteral(" or "))
        .bold(QStringLiteral("Measuring Parameter"))
        .text(QStringLiteral(".  Enter the percent or ppm of the resolution that experience "
                             "shows to be reasonable."))
        .endParagraph();
    p.subHeading(QStringLiteral("Conf. Level"));
    p.text(QStringLiteral("Enter the probability that operator biases lie within the limits in "
                          "the "))
        .bold(QStringLiteral("Conf. Level"))
        .text(QStringLiteral(" box.  This updates the "))
        .bold(QStringLiteral("Cov. Factor"))
        .text(QStringLiteral(" box."))
        .endParagraph();
    p.subHeading(QStringLiteral("Cov. Factor"));
    p.text(QStringLiteral("Or enter the number of standard uncertainties that span the limits in "
                          "the "))
        .bold(QStringLiteral("Cov. Factor"))
        .text(QStringLiteral(" box.  This updates the "))
        .bold(QStringLiteral("Conf. Level"))
        .text(QStringLiteral(" box."))
        .endParagraph();
    p.subHeading(QStringLiteral("Degrees of Freedom"));
    p.text(QStringLiteral("The "))
        .bold(QStringLiteral("Type B Degrees of Freedom Calculator"))
        .text(QStringLiteral(" can estimate the uncertainty together with its "))
        .bold(QStringLiteral("Degrees of Freedom"))
        .text(QStringLiteral(".  Click the "))
        .bold(QStringLiteral("Degrees of Freedom button"))
        .text(QStringLiteral(" to open it, and choose the option that best fits the contribution "
                             "of operator bias to errors in perceiving or interpreting the "
                             "readings of the "))
        .bold(QStringLiteral("Subject Parameter"))
        .text(QStringLiteral(" or "))
        .bold(QStringLiteral("Measuring Parameter"))
        .text(QStringLiteral("."))
        .endParagraph();
    p.bold(QStringLiteral("Note:"))
        .text(QStringLiteral("  The error limits must be set before the calculator is used."))
        .endParagraph();

    p.heading(QStringLiteral("Uncertainty"));
    p.text(QStringLiteral("The "))
        .bold(QStringLiteral("Uncertainty"))
        .text(QStringLiteral(" box shows the "))
        .bold(QStringLiteral("Standard Uncertainty"))
        .text(QStringLiteral(" of the operator bias of the subject or the measuring parameter."))
        .endParagraph();

    p.heading(QStringLiteral("Correlated Biases"));
    p.text(QStringLiteral("When the operator biases of the two parameters are not independent, "
                          "their uncertainties cannot be combined by root-sum-square: their "
                          "correlation must be accounted for (see "))
        .bold(QStringLiteral("Correlations"))
        .text(QStringLiteral(")."))
        .endParagraph();
    // On paper there is nothing to click, so this paragraph points to the menu bar where the panel
    // has a link.
    p.text(QStringLiteral("Correlation arises, for example, when one person operates both the "
                          "subject unit and the measuring unit.  "))
        .bold(QStringLiteral("Example 2"))
        .text(QStringLiteral(" and "))
        .bold(QStringLiteral("Example 6"))
        .text(QStringLiteral(" illustrate this.  The "))
        .bold(QStringLiteral("Correlation Analysis"))
        .text(QStringLiteral(" worksheet is opened by clicking "))
        .bold(QStringLiteral("Correlations"))
        .text(QStringLiteral(" on the menu bar."))
        .endParagraph();
    return p.runs();
}

std::optional<int> OperatorLinkHelpContext(const QString& link) {
    // Built at the first call and kept for later ones. A link is looked up by its whole text, so
    // different capitals or an extra blank make it unknown.
    static const QHash<QString, int> contexts{
        {QStringLiteral("Error Limits"), 298},
        {QStringLiteral("Containment Probability"), 342},
        {QStringLiteral("Degrees of Freedom"), 289},
        {QStringLiteral("Subject Parameter"), 150},
        {QStringLiteral("Measuring Parameter"), 176},
        {QStringLiteral("Standard Uncertainty"), 500},
        {QStringLiteral("Correlations"), 639},
        {QStringLiteral("Subject Unit"), 640},
        {QStringLiteral("Measuring Unit"), 641},
    };
    // The find, unlike a lookup with a default value, tells an unknown link from one with a
    // number. The caller then opens no help for it.
    const auto it = contexts.constFind(link);
    if (it == contexts.constEnd())
        return std::nullopt;
    return *it;
}
