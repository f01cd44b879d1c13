/*
 * Keeps the sentences of the six main screen lists and works back from a sentence to what it
 * stands for. functionListItems hands out a list, processItemRow searches the UN list so that a
 * sentence's position gives its table row, and sampleItemRefusal uses that row to turn down a
 * sample the configuration lacks. The texts therefore serve as keys as well as labels, and
 * rewording or moving one changes what the lookups return.
 */
#include "screens/main/FunctionLists.h"

// The lists are built on the first call and live until the program ends, so a caller may keep the
// returned reference.
const QStringList& functionListItems(FunctionList list) {
    static const QStringList db = {QStringLiteral("Select the Subject Item"),
                                   QStringLiteral("Select the Measuring Item")};
    static const QStringList pl = {QStringLiteral("Show the Subject Parameter Distribution"),
                                   QStringLiteral("Show the Measuring Parameter Distribution"),
                                   QStringLiteral("Show the Measurement Error Distribution"),
                                   QStringLiteral("View the Pareto Chart")};
    static const QStringList ex = {QStringLiteral("Show the Print Options"),
                                   QStringLiteral("Run an External Application"),
                                   QStringLiteral("Use a Spreadsheet for Offline Work"),
                                   QStringLiteral("Use a Calculator for Offline Work"),
                                   QStringLiteral("Update Units"),
                                   QStringLiteral("View Notes")};
    static const QStringList op = {QStringLiteral("Set the Measurement Configuration"),
                                   QStringLiteral("Define the Subject Parameter Reliability Model"),
                                   QStringLiteral("Define the Measuring Parameter Reliability Model"),
                                   QStringLiteral("Set the Subject Parameter % In-tolerance"),
                                   QStringLiteral("Set the Measuring Parameter % In-tolerance"),
                                   QStringLiteral("Set the Displayed Precision"),
                                   QStringLiteral("Set the Option for Displaying Bold Fonts")};
    // The order here carries the row numbers. An item put in before the samples would shift them
    // off rows 3 and 4, which sampleItemRefusal tests by number.
    static const QStringList un = {QStringLiteral("Tolerance the Subject Parameter"),
                                   QStringLiteral("Tolerance the Measuring Parameter"),
                                   QStringLiteral("Enter the Subject Parameter Sample"),
                                   QStringLiteral("Enter the Measuring Parameter Sample"),
                                   QStringLiteral("Define the Subject Parameter Resolution"),
                                   QStringLiteral("Define the Measuring Parameter Resolution"),
                                   QStringLiteral("Estimate the Operator Bias Uncertainty"),
                                   QStringLiteral("Estimate the Data Sampling Uncertainty"),
                                   QStringLiteral("Estimate the Computation Error Uncertainty"),
                                   QStringLiteral("Estimate the Uncertainty Due To Environment"),
                                   QStringLiteral("Estimate the Uncertainty Due To Stress"),
                                   QStringLiteral("Establish a User Defined Error Model")};
    static const QStringList setup = {QStringLiteral("Set General Preferences"),
                                      QStringLiteral("Select Report Options"),
                                      QStringLiteral("Select Report Fonts"),
                                      QStringLiteral("Set Preferred Labels for Reports"),
                                      QStringLiteral("View/Establish File Locations"),
                                      QStringLiteral("Choose the Measurement Units Database"),
                                      QStringLiteral("Choose the Preferred Startup Screen")};
    // The template argument is spelled out so that references pass through. Left to deduction,
    // pickByList would return a copy and this function a reference to a temporary. The six
    // arguments have one type, so the compiler would not notice two of them swapped.
    return pickByList<const QStringList&>(list, db, pl, ex, op, un, setup);
}

int processItemRow(const QString& item) {
    // The items follow the table's rows 1 to 12.
    const int i = functionListItems(FunctionList::UN).indexOf(item);
    // The index counts from 0 and the rows from 1: "Estimate the Operator Bias Uncertainty" has
    // index 6 and gives row 7. A text not found has index -1 and gives 0, which is no row of the
    // list.
    return i < 0 ? 0 : i + 1;
}

// The match is on the whole sentence and is case sensitive. An unknown sentence gets row 0 and so
// is not refused, and neither is a sample under any configuration other than the one named for it.
std::optional<ListRefusal> sampleItemRefusal(const QString& item, const QString& configuration) {
    const int row = processItemRow(item);
    if (row == 3 && configuration == QLatin1String("MTE"))
        return ListRefusal{QStringLiteral("Not available with the MTE measurement configuration."),
                           QStringLiteral("Subject Parameter Sample")};
    if (row == 4 && configuration == QLatin1String("SU"))
        return ListRefusal{QStringLiteral("Not available with the SU measurement configuration."),
                           QStringLiteral("Measurement Parameter Sample")};
    return std::nullopt;
}
