/*
 * Builds the guidance topics as lists of typed text segments and turns them into marked-up text
 * for the screen or into font-tagged pieces for the printer. Both renderers go through topicOf,
 * which normalises the topic number, picks a builder function and gets a freshly built Topic back.
 * The builders chain calls on that Topic, so the order of calls is the reading order. No state is
 * kept between calls. The mode and the kind of output change the wording of topic 2 only.
 */
#include "worksheets/environment/EnvironmentProcedure.h"

namespace environment {

namespace {

// What a segment is, not how it looks: the markup and the print renderer each give a kind their
// own form. Both switch over it without a default, so a new kind needs a case in both or its text
// silently disappears.
enum class Kind { Plain, Bold, Link, Heading, Superscript, Break };

struct Seg {
    Kind kind;
    QString text;
};

// Chained builder for one topic. Each call appends segments and returns the same object, and
// nothing is put between them, so spaces around bold words and links must be part of the
// neighbouring texts.
class Topic {
public:
    Topic& p(const QString& t) { return add(Kind::Plain, t); }
    Topic& b(const QString& t) { return add(Kind::Bold, t); }
    Topic& link(const QString& t) { return add(Kind::Link, t); }
    Topic& heading(const QString& t) { return add(Kind::Heading, t); }
    Topic& sup(const QString& t) { return add(Kind::Superscript, t); }
    // A break carries no text; each renderer supplies its own line end, CR LF in the markup and a
    // single newline in print.
    Topic& br() { return add(Kind::Break, {}); }
    // A paragraph's end: the line break and the empty line after it.
    Topic& end() { return br().br(); }
    // A bold label on a line of its own above its paragraph.
    Topic& label(const QString& t) { return b(t).br(); }
    std::vector<Seg> segs;

private:
    Topic& add(Kind k, const QString& t) {
        segs.push_back({k, t});
        return *this;
    }
};

// The literals are decoded as UTF-8 because some hold the ± sign, which takes two bytes and would
// come out as two characters if read as Latin-1.
QString s(const char* t) { return QString::fromUtf8(t); }

// Shared by the correction and variation topics. It leaves the paragraph open: correction() ends
// it at once, while variation() adds a sentence first.
void exampleCoefficient(Topic& t) {
    t.p(s("5.3 x 10")).sup(s("-6")).p(s(" per degree F."));
}

// Also shared by both topics, but this one closes its own paragraph, so the caller goes straight
// on to the next label.
void subjectValue(Topic& t) {
    t.label(s("Subject Parameter Value"))
        .p(s("The value chosen on the main screen under "))
        .b(s("Sample Source"))
        .p(s(" when the subject parameter is estimated from measurements.  Without measurement "
             "values, the nominal subject parameter value from the "))
        .b(s("Subject Parameter Bias Uncertainty Worksheet"))
        .p(s(" or the "))
        .b(s("Subject Parameter Template"))
        .p(s(" is used."))
        .end();
}

Topic general() {
    Topic t;
    t.heading(s("Tolerance Worksheet for Environment Parameters")).end();
    t.p(s("This worksheet estimates the uncertainty due to environmental or ancillary factors."))
        .end();
    t.p(s("It serves either for the uncertainty in an environmental or ancillary "))
        .b(s("correction"))
        .p(s(" or for the uncertainty due to environmental or ancillary "))
        .b(s("variations"))
        .p(s("."))
        .end();
    // Only a heading that is the topic's first segment is dropped in print, so this second one is
    // printed, bold in size 12.
    t.heading(s("Worksheet Layout")).end();
    t.label(s("Upper Section"))
        .p(s("The upper section is the "))
        .b(s("Environment Parameter Data Section"))
        .p(s(".  Its description and data-entry procedure come with the "))
        .b(s("Environment Parameter Data"))
        .p(s(" button above.  The terminology of that description depends on the option chosen "
             "for the lower section."))
        .end();
    t.label(s("Lower Section"))
        .p(s("Its content depends on the use.  For a correction it is the "))
        .b(s("Parameter Correction Uncertainty Section"))
        .p(s(", for variations the "))
        .b(s("Environment Variation Uncertainty Section"))
        .p(s(".  Their descriptions come with the "))
        .b(s("Parameter Correction Uncertainty"))
        .p(s(" or the "))
        .b(s("Environment Variation Uncertainty"))
        .p(s(" button, and from the "))
        .b(s("Options Menu"))
        .p(s("."))
        .end();
    return t;
}

// The one topic that varies. The mode picks the terms for tolerances or for variations, and the
// printed form has its own shorter labels. Printed, the value and units labels no longer depend on
// the mode: both modes give "Nominal or Reading" and "Units".
Topic parameterData(bool variation, bool printed) {
    const QString value = printed ? s("Nominal or Reading")
                                  : (variation ? s("Nominal or Baseline Value")
                                               : s("Nominal or Reading Value"));
    const QString unitsList =
        printed ? s("Units") : (variation ? s("Uncertainty Units") : s("Tolerance Units"));
    const QString limits = variation ? s("Confidence Limits") : s("Tolerance Limits");
    const QString object = variation ? s("environmental variation") : s("parameter");
    const QString contained =
        variation ? s("environmental variations") : s("errors in the parameter");
    // Both flags matter only for variations: "Conf. Level" in print and "Confidence Level" on the
    // screen. For a correction it is "In-Tolerance Probability" either way.
    const QString box = variation ? (printed ? s("Conf. Level") : s("Confidence Level"))
                                  : s("In-Tolerance Probability");
    // Either text stops after "or " and is completed further down by "as the result of a" and the
    // Type B link; keep that ending when rewording.
    const QString source =
        variation ? s("This probability may be determined from a history of measured "
                      "environmental variations or ")
                  : s("This probability may be determined from service history for the "
                      "environment parameter or ");
    Topic t;
    t.heading(s("Environment Parameter Data")).end();
    t.p(s("This section develops the uncertainty estimate of the environment parameter by the "
          "following procedure:"))
        .end();
    // The text "measurement area" is also a key: the link handler compares it to open the help
    // topic, and the print renderer compares it to leave the words unbolded. Rewording it means
    // changing both.
    t.label(s("Step 1")).p(s("Choose the ")).link(s("measurement area")).p(s(" in the "))
        .b(s("Measurement Area")).p(s(" list.")).end();
    t.label(s("Step 2")).p(s("Choose the units of the ")).p(value).p(s(" in the "))
        .b(printed ? s("Measurement Units") : s("Nominal Units")).p(s(" list.")).end();
    t.label(s("Step 3")).p(s("Enter the ")).b(value).p(s(" and the ")).b(s("Full Scale"))
        .p(s(" and ")).b(s("Range")).p(s(" values, where they apply.")).end();
    t.label(s("Step 4")).p(s("Enter fixed ± limits, where they apply, in the ")).b(s("Fixed"))
        .p(s(" box.")).end();
    t.label(s("Step 5")).p(s("Choose the units of the fixed limits in the ")).b(unitsList)
        .p(s(" list.")).end();
    // The chain is broken here so that the middle of the sentence can differ. Each branch stops
    // right after the bold "% of Reading", and the shared " box." completes both.
    t.label(s("Step 6"));
    if (printed)
        t.p(s("Enter a ")).b(s("% of nominal")).p(s(", baseline or ")).b(s("% of reading"))
            .p(s(" specification, where it applies, in the ")).b(s("% of Reading"));
    else
        t.p(s("Enter a % of nominal, baseline or reading specification, where it applies, in the "))
            .b(s("% of Reading"));
    t.p(s(" box.")).end();
    t.label(s("Step 7")).p(s("The same for ")).b(s("% of Scale")).p(s(" and "))
        .b(s("% of Range")).p(s(".")).end();
    // The same term serves twice: in lower case within the sentence, as "tolerance limits", and
    // capitalised after the ± sign as the label, " ± Tolerance Limits".
    t.p(s("The ")).p(limits.toLower()).p(s(" of the ")).p(object)
        .p(s(" will appear under the label ")).b(s(" ± ") + limits).p(s(".")).end();
    t.label(s("Step 8")).p(s("Enter the probability that the ")).p(contained)
        .p(s(" lie within the limits in the ")).b(box).p(s(" box.")).end();
    t.p(source).p(s("as the result of a ")).link(s("Type B Estimate")).p(s(".")).end();
    t.p(s("The ")).b(s("Type B Degrees of Freedom Calculator"))
        .p(s(" can be used for such an estimate.  It is reached by clicking "));
    // On the screen both links lead to the same menu action in the link handler; the printed text
    // names just the first.
    if (printed)
        t.link(s("Deg Freedom"));
    else
        t.link(s("Deg Freedom")).p(s(" or ")).link(s("Sample Size"));
    t.p(s(" on the menu bar.")).end();
    t.label(s("Note"))
        .p(s("When no containment probability is known but the number of standard uncertainties "
             "that span the limits is, enter that number in the "))
        .b(s("Coverage Factor")).p(s(" box.")).end();
    return t;
}

Topic correction() {
    Topic t;
    t.heading(s("Environment Parameter Correction:")).end();
    t.p(s("The correction uncertainty section computes a correction value for the environment "
          "parameter and the uncertainty of that correction by the following procedure:"))
        .end();
    t.label(s("Reference Value"))
        .p(s("The value of the environment parameter at which the subject parameter needs no "
             "correction."))
        .end();
    t.label(s("Engineering Coefficient"))
        .p(s("The environment correction coefficient, usually a fraction or percentage per "
             "environment unit.  For example, the thermal expansion coefficient of steel is "
             "about "));
    exampleCoefficient(t);
    t.end();
    t.label(s("Coefficient Units Adjustment"))
        .p(s("A conversion factor, needed when the measurement units chosen in the "))
        .b(s("Tolerance Data Section"))
        .p(s(" differ from those of the coefficient.  For example, 1.8 (deg F / deg C) when the "
             "units are deg C."))
        .end();
    t.label(s("Deviation from Reference"))
        .p(s("Computed as the difference between the reading value of the "))
        .b(s("Tolerance Data Section"))
        .p(s(" and the reference value."))
        .end();
    subjectValue(t);
    // With the text's formulas, a coefficient of 5.3E-06, an adjustment of 1.8 and a subject value
    // of 100 give a correction coefficient of 0.000954. A reading 2 units above the reference then
    // gives a correction of 0.001908.
    t.label(s("Correction Coefficient"))
        .p(s("The product of the engineering coefficient, the coefficient units adjustment and the "
             "subject parameter value."))
        .end();
    t.label(s("Correction"))
        .p(s("The correction to apply to the subject parameter: the product of the correction "
             "coefficient and the deviation from reference."))
        .end();
    t.label(s("Correction Uncertainty"))
        .p(s("The uncertainty of the correction: the product of the correction coefficient and "
             "the parameter's bias uncertainty."))
        .end();
    t.label(s("Apply Correction to SU Measurements"))
        .p(s("Tick this box when the correction concerns subject parameter measurements or "
             "values; the correction is added or subtracted as appropriate."))
        .end();
    t.p(s("For example, a gage block measured at a temperature higher than that of its use reads "
          "long: its reported values are reduced by the correction."))
        .end();
    t.label(s("Apply Correction to MP Measurements"))
        .p(s("The same for the box of the measuring parameter measurements or values."))
        .end();
    return t;
}

Topic variation() {
    Topic t;
    t.heading(s("Environmental Variation Uncertainty:")).end();
    t.p(s("The environmental uncertainty section computes the uncertainty due to environmental or "
          "ancillary variations by the following procedure:"))
        .end();
    t.label(s("Engineering Coefficient"))
        .p(s("The coefficient that relates the environment parameter to the subject or measuring "
             "parameter, in units of its own.  For example, a device with a thermal expansion "
             "coefficient of "));
    exampleCoefficient(t);
    // Continues the paragraph that exampleCoefficient left open, hence the leading spaces.
    t.p(s("  In a room whose temperature varies, 5.3E-06 is entered.")).end();
    t.label(s("Coefficient Units Adjustment"))
        .p(s("A conversion factor, needed when the measurement units chosen in the "))
        .b(s("Environment Parameter Data Section"))
        .p(s(" differ from those of the engineering coefficient; for example 1.8 (deg F / deg C)."))
        .end();
    t.label(s("Variation Limits"))
        .p(s("The bounding limits of the environmental variation, the same as the variation limits "
             "shown in the "))
        .b(s("Environment Parameter Data Section"))
        .p(s(".  For example, a temperature varying by ± 4 degrees Celsius gives 4."))
        .end();
    subjectValue(t);
    t.label(s("Variation Coefficient"))
        .p(s("The product of the engineering coefficient, the coefficient units adjustment and the "
             "subject parameter value."))
        .end();
    // The same product as the correction coefficient. With 0.000954 and variation limits of 4, the
    // error limits described next come to 0.003816.
    t.label(s("Error Limits"))
        .p(s("The limits of variation that the artifact experiences: the product of the variation "
             "coefficient and the variation limits."))
        .end();
    t.label(s("Variation Uncertainty"))
        .p(s("The uncertainty in the value of the artifact due to the environmental variations, "
             "from the variation coefficient and the uncertainty of the variation."))
        .end();
    return t;
}

// Normalises the number itself, so callers may pass any int. The default branch is topic 1, the
// one value left after the three cases.
Topic topicOf(int topic, bool variationMode, bool printed) {
    switch (procedureTopic(topic)) {
        case -1:
            return general();
        case 0:
            return correction();
        case 2:
            return parameterData(variationMode, printed);
        default:
            return variation();
    }
}

}  // namespace

// Maps any number to one of the four topics: -1, 0 and 2 stay, and everything else, such as 3 or
// -5, becomes 1. Applying it twice changes nothing, so callers may normalise a number that already
// is.
int procedureTopic(int topic) {
    return topic == -1 || topic == 0 || topic == 2 ? topic : 1;
}

// Plain title for the printed page header. It is kept apart from the headings inside the topics,
// two of which end in a colon, so a renamed topic has to be changed in both places.
QString procedureTitle(int topic) {
    switch (procedureTopic(topic)) {
        case -1:
            return s("Tolerance Worksheet for Environment Parameters");
        case 0:
            return s("Environment Parameter Correction");
        case 2:
            return s("Environment Parameter Data");
        default:
            return s("Environmental Variation Uncertainty");
    }
}

// Screen form of a topic. An upper-case letter after the backslash opens a style and the same
// letter in lower case closes it. Texts are copied without escaping, so a topic's own words must
// not contain these marks or a caret.
QString procedureMarkup(int topic, bool variationMode) {
    QString out;
    for (const Seg& g : topicOf(topic, variationMode, false).segs) {
        switch (g.kind) {
            case Kind::Plain:
                out += g.text;
                break;
            case Kind::Bold:
                out += QStringLiteral("\\B") + g.text + QStringLiteral("\\b");
                break;
            case Kind::Link:
                out += QStringLiteral("\\J") + g.text + QStringLiteral("\\j");
                break;
            case Kind::Heading:
                out += QStringLiteral("\\H") + g.text + QStringLiteral("\\h");
                break;
            case Kind::Superscript:
                // A superscript has an opening mark but no closing one. In the example coefficient
                // this gives "10^-6 per degree F.", where only the space that starts the next
                // segment sets the exponent apart.
                out += QLatin1Char('^') + g.text;
                break;
            case Kind::Break:
                out += QStringLiteral("\r\n");
                break;
        }
    }
    // Added to every topic. As each topic already ends with a paragraph end of two breaks, the
    // text finishes with six.
    return out + QStringLiteral("\r\n\r\n\r\n\r\n");
}

// Print form of a topic: a list of runs, each with one font setting. The caller writes them in
// order and sets the font for each, so the order must be kept.
std::vector<ProcedurePrintPiece> procedurePrintPieces(int topic, bool variationMode) {
    std::vector<ProcedurePrintPiece> out;
    // Joins text to the previous run when weight and size are equal and neither is a superscript.
    // After the bold "Fixed" in step 4, " box." and two breaks become one run, " box.\n\n". A
    // superscript stays alone because the caller prints it with a different call.
    const auto put = [&out](const QString& text, bool bold, double size, bool sup = false) {
        if (!out.empty() && out.back().bold == bold && out.back().size == size &&
            !out.back().superscript && !sup)
            out.back().text += text;
        else
            out.push_back({text, bold, size, sup});
    };
    const std::vector<Seg> segs = topicOf(topic, variationMode, true).segs;
    std::size_t i = 0;
    // The heading line and the empty line after it stay on the screen.
    if (!segs.empty() && segs[0].kind == Kind::Heading) {
        // Each topic opens with a heading and two breaks, so printing starts at segment 3.
        i = 1;
        while (i < segs.size() && segs[i].kind == Kind::Break)
            ++i;
    }
    for (; i < segs.size(); ++i) {
        const Seg& g = segs[i];
        switch (g.kind) {
            case Kind::Plain:
                put(g.text, false, 10);
                break;
            case Kind::Bold:
                put(g.text, true, 10);
                break;
            case Kind::Link:
                // Links cannot be clicked on paper, so they print as bold words, except this one,
                // which is plain and merges with its surroundings: step 1 gives the single run
                // "\nChoose the measurement area in the ".
                put(g.text, g.text != QLatin1String("measurement area"), 10);
                break;
            case Kind::Heading:
                put(g.text, true, 12);
                break;
            case Kind::Superscript:
                put(g.text, false, 8, true);
                break;
            case Kind::Break:
                // A break counts as plain text in size 10, even after a bold label or a size 12
                // heading, so it starts a new run there and plain text that follows joins it.
                put(QStringLiteral("\n"), false, 10);
                break;
        }
    }
    return out;
}

}  // namespace environment
