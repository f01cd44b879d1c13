/*
 * Turns two fixed caption tables into the flat node list behind the Analysis Guide's topic tree.
 * buildNodes indexes the branch table by parent caption, walks the roots in order and hands each
 * to addBranch, which looks the caption up and recurses into its children. Captions are the only
 * link between the tables, so a branch's parent must be spelled exactly like the root or child it
 * hangs under. guideTopicNodes builds the list on its first call and shares it afterwards, while
 * guideTopicName works on the tag alone and reads neither table.
 */
#include "tools/guide/GuideTopicTree.h"

#include <QHash>
#include <initializer_list>

namespace {

// One row of the branch table. It owns no text and no array: the literals have static storage, and
// the arrays behind the lists last as long as kBranches because they are part of its initializer.
// A Branch filled inside a function from a local braced list would not have that guarantee.
struct Branch {
    const char* parent;
    // The order here is the order of the nodes under the parent. A child that has children of its
    // own gets a separate row with its caption as parent.
    std::initializer_list<const char*> children;
};

// The top level, in display order. Each caption is also looked up as a parent in kBranches; "The
// Analysis Guide" has no row there, so it becomes a root with nothing below it.
const char* const kRoots[] = {
    "The Analysis Guide",    "Fundamentals",     "Velmoran Features",           "Using Velmoran",
    "Analysis Descriptions", "Analysis Reports", "Nomenclature and Terminology"};

// Each parent with its children in order.
const Branch kBranches[] = {
    {"Fundamentals",
     {"Why Estimate Uncertainty?", "Facts and Fallacies", "Standards and Guidelines",
      "Uncertainty Analysis Concepts"}},
    {"Standards and Guidelines",
     {"Uncertainty Analysis Guidelines", "Measurement Assurance Standards", "Velmoran Compliance"}},
    {"Uncertainty Analysis Concepts",
     {"Basic Concepts", "Errors and Distributions", "Error and Uncertainty",
      "General Analysis Process", "Bayesian (SMPC) Analysis Methodology",
      "Estimating Uncertainty Growth", "Sample Size Evaluation", "Using Uncertainty Estimates"}},
    {"Errors and Distributions",
     {"Background", "The Normal Distribution", "The Lognormal Distribution",
      "The Exponential Distribution", "The Quadratic Distribution", "The Cosine Distribution",
      "The U-Shaped Distribution", "The Uniform (Rectangular) Distribution",
      "The Triangular Distribution", "The Student's t Distribution",
      "Choosing the Appropriate Distribution"}},
    {"Error and Uncertainty",
     {"Conceptual Development", "Standard Uncertainty", "Quantifying Uncertainty",
      "Degrees of Freedom", "Combining Uncertainties", "Expanded Uncertainty"}},
    {"Quantifying Uncertainty",
     {"Type A Estimates", "Type B Estimates", "Mixed Estimates",
      "A Critical Look at Conservative Estimates"}},
    {"General Analysis Process", {"The Basic Approach", "Error Modeling", "Uncertainty Modeling"}},
    {"Error Modeling",
     {"Developing the Error Model", "Identifying the Measurement Process Errors"}},
    {"Uncertainty Modeling",
     {"Developing the Uncertainty Model", "Estimating Process Uncertainties",
      "Correlations between Measurement Process Errors", "Accounting for Cross-Correlations",
      "Cylinder Volume Example", "A Note on Combining Uncertainties"}},
    {"Velmoran Features",
     {"Structured Analysis Procedures",
      "User-Interactive Analysis Worksheets",
      "Bias Uncertainty Estimation",
      "Built-In Ordane",
      "Statistical Sample Analysis",
      "Normality Testing",
      "Outlier Testing",
      "Bayesian Analysis (SMPC)",
      "Error Distribution Plots",
      "Automatic Uncertainty Combination",
      "Computed Confidence Limits and Confidence Levels",
      "Type B Degrees of Freedom Calculator",
      "Error Source Correlations",
      "Reliability Models",
      "Uncertainty Growth Estimates",
      "Multivariate Analysis",
      "Automatic Error Source Coefficient Computation",
      "System Analysis",
      "Instrument Database",
      "Measurement Units Database",
      "Pareto Diagrams for Sensitivity Analysis",
      "Analysis Description",
      "Analysis Notes",
      "Analysis Files",
      "Reports and Exports",
      "Data Imports",
      "External Application Launcher",
      "Interface with Tresvik",
      "Interface with Brevant"}},
    {"Using Velmoran",
     {"The Basic Analysis Procedure",
      "Setup Options",
      "Analysis Formats",
      "Projecting Uncertainty Growth",
      "Interpreting Pareto Diagrams",
      "Using the Error Source Uncertainty Worksheet",
      "Using the Type B Degrees of Freedom Calculator",
      "Using the Correlation Analysis Screen",
      "Using Ordane",
      "Developing and Using Notes",
      "Using Scratchpads",
      "Using the Sample Size Evaluator",
      "Opening and Saving Analysis Files",
      "The Instrument Database",
      "The Units Database",
      "Importing Data",
      "Applying Uncertainty Estimates",
      "The Run Menu",
      "Running External Applications",
      "Interfacing with Tresvik",
      "Interfacing with Brevant",
      "Analysis Examples"}},
    {"The Basic Analysis Procedure",
     {"Define the Measurement Configuration", "Describe What's Being Measured",
      "Describe the Measuring System", "Describe the Measurement Process",
      "Describe Who's Making the Measurement", "Enter the Measurement Data",
      "Analyze the Measurement Results", "Perform SMPC As Appropriate", "Save the Analysis",
      "Report the Results"}},
    {"Analysis Formats",
     {"Direct Measurements", "Multivariate Measurements", "System Uncertainty Analysis"}},
    {"Direct Measurements",
     {"When to Estimate Uncertainty for Direct Measurements", "Main Screen Functions",
      "Specifying the Measurement Configuration", "Estimating Parameter Bias Uncertainty",
      "Estimating Repeatability Uncertainty", "Estimating Resolution Uncertainty",
      "Estimating Operator Bias Uncertainty", "Estimating Digital Sampling Uncertainty",
      "Estimating Computation Error Uncertainty",
      "Estimating Uncertainty due to Environmental Factors",
      "Estimating Uncertainty due to Shipping and Handling Stress",
      "Estimating User Defined Uncertainty", "Accounting for Correlations",
      "Computing the Combined Uncertainty", "Applying SMPC Analysis",
      "Choosing the Sample Source"}},
    {"Main Screen Functions",
     {"Title Bar", "Menu Bar", "Tool Bar", "Analysis Procedure", "Subject Parameter Information",
      "Error Source Table", "Subject Parameter Uncertainty Growth",
      "Main Screen Display Precision"}},
    {"Estimating Parameter Bias Uncertainty",
     {"Using the Main Screen", "Using the Bias Uncertainty Worksheet",
      "Using the Parameter Template"}},
    {"Estimating User Defined Uncertainty",
     {"Using the Main Screen Error Source Table", "Using the User Defined Error Worksheet"}},
    {"Using the User Defined Error Worksheet",
     {"Title, Menu and Toolbar", "Procedure Checklist", "Parameter Value Equation",
      "Sensitivity Coefficient Equation", "Root Variables Data Table", "Computed Parameter Value",
      "Combined Uncertainty and Degrees of Freedom", "Use as Measuring System Option"}},
    {"Multivariate Measurements",
     {"When to Estimate Uncertainty for Multivariate Measurements",
      "Selecting the Measurement Configuration", "Specifying the Subject Parameter",
      "Labeling the User Defined Variable (Optional)", "Developing the Parameter Value Equation",
      "Identifying Error Sources", "Entering the Parameter Value Equation",
      "Entering Root Variables", "Developing Error Source Uncertainty Estimates",
      "Computing Sensitivity Coefficients", "Correlating Error Sources",
      "Computing the Combined Multivariate Uncertainty",
      "Building and Using Root Variables Lists (Optional)",
      "Building and Using Equipment Used Lists (Optional)", "Selecting the Sample Source"}},
    {"Entering the Parameter Value Equation",
     {"Entering Nested Variables", "Using Built-in Mathematical Functions and Operators"}},
    {"System Uncertainty Analysis",
     {"When to Estimate System Uncertainty", "Developing the System Model",
      "Defining the System Input", "The System Model Screen", "Defining System Modules",
      "Estimating System Uncertainty"}},
    {"Developing the System Model",
     {"Developing the System Diagram", "Developing the Module Equations",
      "Developing Error Models (Optional)"}},
    {"Defining System Modules",
     {"Entering the Module Output Equations", "Entering Module Parameter Information",
      "Using the Gains-Losses Calculator", "Estimating Component Uncertainties",
      "Correlating Module Errors", "Estimating Module Uncertainty"}},
    {"Projecting Uncertainty Growth", {"Reliability Model Applicability"}},
    {"Developing and Using Notes",
     {"Notes Overview", "Notes Formatting Features", "Finding and Replacing Text",
      "Inserting Objects", "Dragging and Dropping from External Sources",
      "Saving and Opening Notes Files", "Opening RTF Files"}},
    {"Notes Formatting Features",
     {"Setting Font Properties", "Formatting Text", "Formatting Paragraphs", "Formatting Tabs"}},
    {"The Instrument Database",
     {"The Instrument Database Screen", "Opening the Instrument Database", "Item Updates",
      "Selecting Items from the Database", "Parameter Updates",
      "Selecting Parameters from the Database", "Creating a New Database"}},
    {"Item Updates",
     {"Item Update Overview", "Adding New Items", "Updating Existing Items", "Deleting Items",
      "Item Data Fields Descriptions"}},
    {"Parameter Updates",
     {"Parameter Update Overview", "Adding New Parameters", "Updating Existing Parameters",
      "Deleting Parameters", "Parameter Data Fields Descriptions"}},
    {"Analysis Examples",
     {"Example 1 - Direct Measurement Analysis", "Example 2 - Two Sample Analysis",
      "Example 3 - Estimating Correlations", "Example 4 - Direct Calibration",
      "Example 5 - Working with Standards", "Example 6 - Multivariate Analysis",
      "Example 7 - Using the Instrument Database", "Example 8 - SMPC Single Sample Analysis",
      "Example 9 - SMPC Two Sample Analysis", "Example 10 - System Analysis"}},
    {"Analysis Descriptions",
     {"Analysis Description Guidelines", "Adding Notes and Graphics", "Inserting Reports",
      "Opening and Saving Analysis Description Files", "Printing Analysis Descriptions"}},
    {"Analysis Description Guidelines",
     {"A Suggested Outline", "Administrative Information", "Measurement Description",
      "Uncertainty Analysis Description", "Sources and References"}},
    {"Analysis Reports",
     {"Report Options", "Printing and Viewing Reports", "Selecting Fonts", "Saving Reports"}},
    {"Nomenclature and Terminology",
     {"Compliance with the GUM", "Glossary of Terms and Definitions",
      "User Specified Nomenclature"}},
};

// Two branch nodes keep their closed book when selected.
bool keepsClosedBook(const QString& caption) {
    // The match is on the whole caption and is case-sensitive. If either caption is reworded in
    // kBranches it must be reworded here too; otherwise the node silently gets the open book,
    // picture 3, when selected.
    return caption == QLatin1String("Errors and Distributions") ||
           caption == QLatin1String("General Analysis Process");
}

// Appends everything below parent, depth first, and leaves adding parent itself to the caller. The
// recursion ends only at captions without a row, so a caption must never appear among its own
// descendants: that would recurse without end. A caption listed under two parents would get the
// same branch in both places, with two nodes sharing one key.
void addBranch(QList<GuideTopicNode>& nodes, const QHash<QString, const Branch*>& branches,
               const QString& parent) {
    const auto it = branches.constFind(parent);
    // No row means a leaf, which is the normal end of a path and not an error. A misspelled parent
    // in the table therefore shows up only as a missing branch.
    if (it == branches.constEnd())
        return;
    for (const char* child : (*it)->children) {
        // This local copy is what the recursive call receives as parent. Passing a reference to
        // the caption inside nodes instead would break as soon as a push_back moved the list's
        // storage.
        const QString caption = QString::fromUtf8(child);
        // The node goes in before its own children, so a reader who takes the list from front to
        // back has met a parent before any node that names it. Leaves and branches alike get the
        // closed book, and apart from the two exceptions all of them open when selected.
        nodes.push_back({caption, parent, 1, keepsClosedBook(caption) ? 0 : 3});
        addBranch(nodes, branches, caption);
    }
}

// Joins the two tables into the final list. It starts with "The Analysis Guide" at index 0,
// "Fundamentals" at 1, its first children at 2 and 3, "Standards and Guidelines" at 4, the three
// children of that at 5 to 7, and only then "Uncertainty Analysis Concepts" at 8.
QList<GuideTopicNode> buildNodes() {
    QHash<QString, const Branch*> branches;
    // The loop variable has to be a reference, since its address is stored: it points into
    // kBranches, which outlives the hash. With a copy, the pointers would dangle after each pass.
    // Inserting a parent a second time replaces the first row, so all children of one parent
    // belong in a single row. The order of the rows themselves does not affect the result.
    for (const Branch& b : kBranches)
        branches.insert(QString::fromUtf8(b.parent), &b);
    QList<GuideTopicNode> nodes;
    for (const char* root : kRoots) {
        const QString caption = QString::fromUtf8(root);
        // A root has an empty parent, shows the stack of books and has no picture of its own for
        // being selected; keepsClosedBook is not asked about roots.
        nodes.push_back({caption, QString(), 2, 0});
        addBranch(nodes, branches, caption);
    }
    return nodes;
}

}  // namespace

const QList<GuideTopicNode>& guideTopicNodes() {
    // Built once, on the first call, and the language makes that initialization safe against
    // concurrent first calls. The returned reference stays valid until static objects are
    // destroyed at exit, so callers need not copy the list.
    static const QList<GuideTopicNode> nodes = buildNodes();
    return nodes;
}

QString guideTopicName(const QString& tag) {
    // The test looks for "?" anywhere, but the cut is always at the end, so the rule fits tags
    // that end in the mark: "Why Estimate Uncertainty?" becomes "Why Estimate Uncertainty". It is
    // the one caption in the tables with a "?". Other tags come back unchanged, and so does an
    // empty one.
    return tag.contains(QLatin1Char('?')) ? tag.left(tag.size() - 1) : tag;
}
