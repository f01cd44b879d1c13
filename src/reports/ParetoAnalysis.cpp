/*
 * Builds the ranked table of error components for one screen key and later swaps the names its
 * rows show. BuildParetoAnalysis picks a context function, which sizes the component lists, fills
 * in names, sigmas and inclusion flags and adds the weights; fillTable then turns the weights into
 * percentages and ranks them. The steps share one ParetoAnalysis, so sizing must come before
 * weighing and weighing before the table. A context whose total uncertainty is zero stops after
 * its names and captions, which leaves the table empty. The naming functions work on finished rows
 * by matching their text and recompute no weight.
 */
#include "reports/ParetoAnalysis.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/CombinedUncertainty.h"
#include "core/Statistics.h"
#include "core/UncertaintyTypes.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "reports/AnalysisResults.h"
#include "reports/WorksheetReports.h"

namespace {

using Matrix = std::vector<std::vector<double>>;

const QString kUncertainty = QStringLiteral("Uncertainty");
const QString kWeightFormat = QStringLiteral("##0.000");

// The matrix of a table, with the table's own bounds, so that elements the
// table does not hold count as absent.
Matrix matrixOf(const DoubleTable2& t) {
    // ub0 and ub1 are the highest valid indexes, not sizes, hence the + 1: upper bounds of 11 give
    // a matrix of 12 by 12.
    Matrix m(std::size_t(t.ub0() + 1), std::vector<double>(std::size_t(t.ub1() + 1)));
    for (int i = 0; i <= t.ub0(); ++i)
        for (int j = 0; j <= t.ub1(); ++j)
            m[i][j] = t.at(i, j);
    return m;
}

// Reads past either end give a default value (0, false or an empty string) instead of failing, so
// lists shorter than the component count can be read with the same index. The result is returned
// by value because the fallback is a temporary.
template <class List>
auto listAt(const List& list, int i) -> std::decay_t<decltype(list[0])> {
    return i >= 0 && i < list.size() ? list[i] : std::decay_t<decltype(list[0])>{};
}

template <class T>
T cell2(const Table2<T>& t, int i, int j) {
    return t.contains(i, j) ? t.at(i, j) : T{};
}

template <class T>
T cell3(const Table3<T>& t, int i, int j, int k) {
    return t.contains(i, j, k) ? t.at(i, j, k) : T{};
}

// Allocates count + 1 entries so that the index count itself is valid: 13 gives entries 0 to 13. A
// negative count becomes 0, which still leaves entry 0 for fillTable to read. Earlier weights and
// their total are wiped, so this must run before the first addWeight.
void dimension(ParetoAnalysis& a, int count) {
    a.componentCount = std::max(0, count);
    const auto n = std::size_t(a.componentCount + 1);
    a.componentName = QStringList(qsizetype(n));
    a.componentSigma.assign(n, 0.0);
    a.componentIncluded.assign(n, 0);
    a.componentWeight.assign(n, 0.0);
    a.componentType = QStringList(qsizetype(n));
    a.weightTotal = 0.0;
}

QString typeAt(const QStringList& types, int i) {
    return listAt(types, i);
}

// The only place that adds to weightTotal. Call it at most once per component after sizing: a
// second call would replace the weight but count both values in the total, and the percentages
// would come out too small.
void addWeight(ParetoAnalysis& a, int i, double w, const QString& type) {
    a.componentWeight[i] = w;
    a.componentType[i] = type;
    a.weightTotal += w;
}

// ---- the main table's totals ----

// The combined uncertainty as the main screen computes it, asked for quietly
// and on copies, so that the main screen's table stays exactly as it was.
std::array<double, 13> quietMainStdUncertainties(const Analysis& analysis, const Session& session) {
    auto copy = std::make_unique<Analysis>(analysis);
    auto quiet = std::make_unique<Session>(session);
    // The flag is set on the copied session only, so the caller's session does not stay in the
    // quiet state afterwards.
    quiet->ParetoComputing = true;
    // Asked for quietly, it has nothing to tell.
    (void)ComputeCombinedUncertainty(*copy, *quiet);
    std::array<double, 13> out{};
    const RowDoubles u = copy->mainTable.column(&ErrorSourceRow::ErrorSourceStdUncertainty);
    // The target is fixed at 13 values, twelve sources and the total at index 12, so the column
    // must not yield more than that; with fewer, the rest stay 0.
    std::copy(u.begin(), u.end(), out.begin());
    return out;
}

// ---- contexts ----

void mainTable(const Analysis& analysis, Session& session, ParetoAnalysis& a) {
    a.caption = QStringLiteral("Measurement Process Uncertainty Pareto Chart");
    dimension(a, 13);
    const QStringList& defaults = paretoDefaultNames();
    for (int i = 0; i <= 10; ++i)
        a.componentName[i] = defaults[i];
    // Source 11 is named from the user worksheet's label, with a fixed text when that is blank. It
    // lies outside the eleven default names, which is why ApplyNomenclature finds no position for
    // it and leaves it alone.
    const QString label = analysis.root.UserWorksheetLabels[2].trimmed();
    a.componentName[11] = label.isEmpty() ? QStringLiteral("User Defined") : label;
    // The rows start out with the default names, and ApplyNomenclature relies on currentNames
    // matching what the rows show.
    a.currentNames = defaults;
    a.naming = ParetoNaming::Nomenclature;
    a.nomenclatureSwitching = session.CallerScreen == Screen::MainScreen;

    // Element 12 is the combined total. When it is zero there is nothing to share out, so the
    // weights stay 0 and no row is made, while the names and caption are already set.
    const std::array<double, 13> u = quietMainStdUncertainties(analysis, session);
    if (u[12] == 0.0)
        return;
    const QStringList types =
        AssignUncertaintyTypes(analysis, session, a.componentCount, a.context);
    const Matrix rho = matrixOf(analysis.correlation.MainCorrelation);
    // Inclusion is held as an integer flag, -1 for included and 0 for left out, in the same form
    // as componentIncluded.
    std::vector<int> include(12);
    for (int i = 0; i < 12; ++i)
        include[i] = analysis.mainTable.rows[i].IncludeInTotal ? -1 : 0;
    const std::vector<double> sigma(u.begin(), u.begin() + 12);
    for (int i = 0; i < 12; ++i) {
        // The sigma is kept for sources left out of the total too, but only included ones get a
        // weight. The range passed is 0 to 11 here, whereas the other contexts count their
        // components from 1.
        a.componentSigma[i] = sigma[i];
        a.componentIncluded[i] = include[i];
        if (include[i])
            addWeight(a, i, CombinedUncertaintySensitivity(sigma, rho, include, i, 0, 11),
                      typeAt(types, i));
    }
}

void userWorksheet(const Analysis& analysis, Session& session, const Settings& settings,
                   ParetoAnalysis& a) {
    const bool uncertainty = session.ParetoValueName == kUncertainty;
    dimension(a, analysis.root.RootVariableCount);
    const int n = a.componentCount;
    a.naming = ParetoNaming::RootVariables;
    a.nameCaption0 = QStringLiteral("Show Root Variable Names");
    a.nameCaption1 = QStringLiteral("Show Root Variable Descriptions");
    const QString label = analysis.root.UserWorksheetLabels[2].trimmed();
    const QString kind = uncertainty ? QStringLiteral(" Uncertainty Pareto Diagram")
                                     : QStringLiteral(" Sensitivity Pareto Diagram");
    a.caption = (label.isEmpty() ? QStringLiteral("Error Source") : label) + kind;
    // Any stored option other than 1 counts as 0, that is, names rather than descriptions.
    a.nameOption = settings.UserDefinedNamesOption == 1 ? 1 : 0;
    for (int i = 1; i <= n; ++i)
        a.componentName[i] = a.nameOption == 1 ? listAt(analysis.notes.RootVariableDescriptions, i)
                                               : listAt(analysis.root.RootVariableNames, i);

    // A zero unit factor counts as 1 here only; only whether the total is 0 matters.
    if (analysis.root.UserCombinedUncertainty == 0.0)
        return;
    const QStringList types = AssignUncertaintyTypes(analysis, session, n, a.context);
    for (int i = 1; i <= n; ++i) {
        // The sigma is the variable's share in the result: a coefficient of 2 and a standard
        // uncertainty of 0.5 give 1.0. Excluded variables keep the 0 set by dimension.
        a.componentIncluded[i] = listAt(analysis.root.RootIncluded, i) ? -1 : 0;
        if (a.componentIncluded[i])
            a.componentSigma[i] = listAt(analysis.root.RootSensitivityCoefficient, i) *
                                  listAt(analysis.root.RootStdUncertainty, i);
    }
    const Matrix rho = matrixOf(analysis.root.UserCorrelation);
    // The sensitivity chart weighs each variable by the size of its coefficient, excluded ones
    // too: coefficients -3 and 1 give weights 3 and 1, shown as 75.000 and 25.000. The uncertainty
    // chart gives excluded variables a weight of 0, so they get no row.
    for (int i = 1; i <= n; ++i) {
        double w = 0.0;
        if (!uncertainty)
            w = std::abs(listAt(analysis.root.RootSensitivityCoefficient, i));
        else if (a.componentIncluded[i])
            w = CombinedUncertaintySensitivity(a.componentSigma, rho, a.componentIncluded, i, 1,
                                               n);
        addWeight(a, i, w, typeAt(types, i));
    }
}

// Module 1 has its own wording for the input. ToggleModuleParameterNames must recognise both texts
// when it turns them back into the stored name.
QString moduleInputName(int m) {
    return m == 1 ? QStringLiteral("System Input") : QStringLiteral("Module %1 Input").arg(m);
}

void systemModule(const Analysis& analysis, const Settings& settings, ParetoAnalysis& a) {
    const int m = a.module;
    if (m < 0 || m > 13)
        return;
    a.caption = QStringLiteral("Module %1 Uncertainty Pareto Chart").arg(m);
    // The module's input is added as one more component after its parameter rows: with 4 as the
    // last row, n is 5, components 1 to 4 are parameters and 5 is the input. The clamp keeps n
    // between 1 and 31.
    const int n = std::clamp(int(analysis.system.ModuleLastRow[m]), 0, 30) + 1;
    dimension(a, n);
    a.naming = ParetoNaming::ModuleParameters;
    a.nameCaption0 = QStringLiteral("Show Parameter Names");
    a.nameCaption1 = QStringLiteral("Show Parameter Descriptions");
    a.nameOption = settings.SysNamesOption == 1 ? 1 : 0;
    for (int r = 1; r < n; ++r)
        a.componentName[r] =
            a.nameOption == 1 ? cell2(analysis.notes.ModuleParameterDescription, m, r)
                              : analysis.system.rowValue(m, r, &ParameterRow::ModuleParameterName);
    // The input's stored name is in row 31 however many rows the module uses, so it is read from
    // there and not from row n.
    a.componentName[n] = a.nameOption == 1
                             ? moduleInputName(m)
                             : analysis.system.rowValue(m, 31, &ParameterRow::ModuleParameterName);

    if (analysis.system.SystemModuleTable.ModuleOutputUncertainty[m] == 0.0)
        return;
    // Both system screens list the same module rows, so both take their types.
    const QStringList types = ModuleUncertaintyTypes(analysis, m, n);
    // Row and column n stay 0, so the input is treated as uncorrelated with every parameter.
    Matrix rho(std::size_t(n + 1), std::vector<double>(std::size_t(n + 1)));
    for (int r = 1; r < n; ++r) {
        const double c = analysis.system.rowValue(m, r, &ParameterRow::ModuleParameterCoefficient);
        // A zero coefficient means that the parameter takes no part. Otherwise the product keeps
        // the coefficient's sign, which matters once correlations are combined.
        if (c != 0.0) {
            a.componentIncluded[r] = -1;
            a.componentSigma[r] =
                analysis.system.rowValue(m, r, &ParameterRow::ModuleParameterStdUncertainty) * c;
        }
        for (int j = 1; j < n; ++j)
            rho[r][j] = cell3(analysis.system.ModuleCorrelations, m, r, j);
    }
    // The input is always included, with its uncertainty component taken as it is and not
    // multiplied by a coefficient. All sigmas must be in place before the weighing below, since
    // each weight is computed from the whole set.
    a.componentIncluded[n] = -1;
    a.componentSigma[n] = analysis.system[m].ModuleInputComponent;
    for (int r = 1; r < n; ++r) {
        if (a.componentIncluded[r])
            addWeight(a, r,
                      CombinedUncertaintySensitivity(a.componentSigma, rho, a.componentIncluded,
                                                     r, 1, n),
                      typeAt(types, r));
    }
    addWeight(a, n,
              CombinedUncertaintySensitivity(a.componentSigma, rho, a.componentIncluded, n, 1, n),
              QString());
}

// Weights of components that are all included and uncorrelated but for rho.
void weighAll(ParetoAnalysis& a, const Matrix& rho, const QStringList& types) {
    const int n = a.componentCount;
    for (int i = 1; i <= n; ++i)
        addWeight(a, i,
                  CombinedUncertaintySensitivity(a.componentSigma, rho, a.componentIncluded, i, 1,
                                                 n),
                  typeAt(types, i));
}

void computation(const Analysis& analysis, Session& session, ParetoAnalysis& a) {
    a.caption = QStringLiteral("Computation Uncertainty Pareto Chart");
    const int m = a.module;
    if (m < 0 || m > 13)
        return;
    const int n = std::clamp(int(analysis.computation.ComputationRowCount[m]), 0, 30);
    dimension(a, n);
    // Finds the last described row among all 30, not the number of described rows. With
    // descriptions in rows 1 and 3 and n = 5, rows 1 to 3 take part, the blank row 2 included, and
    // rows 4 and 5 do not.
    int described = 0;
    for (int i = 1; i <= 30; ++i) {
        if (!cell2(analysis.notes.ComputationDescription, m, i).trimmed().isEmpty())
            described = i;
    }
    for (int i = 1; i <= n; ++i)
        a.componentName[i] = cell2(analysis.notes.ComputationDescription, m, i);
    if (analysis.computation.ComputationTotalUncertainty[m] == 0.0)
        return;
    // Rows without a description below the last described one take no part.
    const int rows = std::min(described, n);
    Matrix rho(std::size_t(n + 1), std::vector<double>(std::size_t(n + 1)));
    for (int i = 1; i <= rows; ++i) {
        a.componentSigma[i] = cell2(analysis.computation.ComputationUncertainty, m, i);
        a.componentIncluded[i] = -1;
        for (int j = i + 1; j <= rows; ++j)
            rho[i][j] = cell3(analysis.computation.ComputationCorrelations, m, i, j);
    }
    weighAll(a, rho, AssignUncertaintyTypes(analysis, session, n, a.context));
}

// ---- the table ----

double shownWeight(const ParetoRow& row) {
    // Reads the formatted text back, so the ranking follows the rounded figures the user sees:
    // 33.3331 and 33.3334 both show as 33.333 and compare as equal.
    return TextNumber(row.weight);
}

void fillTable(ParetoAnalysis& a) {
    a.rows.clear();
    if (a.weightTotal != 0.0)
        for (double& w : a.componentWeight)
            w /= a.weightTotal;
    for (int i = 0; i <= a.componentCount; ++i) {
        if (a.componentWeight[i] > 0.0)
            a.rows << ParetoRow{a.componentName[i], a.componentType[i],
                                formatNumber(a.componentWeight[i] * 100.0, kWeightFormat)};
    }
    // A selection sort on the weights as shown: only a strictly greater one
    // moves up, so equal shown weights keep their order. Each shown weight
    // is read once.
    const qsizetype n = a.rows.size();
    std::vector<double> shown(static_cast<std::size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        shown[i] = shownWeight(a.rows[i]);
    // For shown weights 20, 50, 30 the first pass swaps 20 with 50 and the second swaps 20 with
    // 30, giving 50, 30, 20. The numbers in shown must be swapped along with the rows, or later
    // passes would compare the wrong weights.
    for (qsizetype i = 0; i + 1 < n; ++i) {
        double largest = shown[i];
        qsizetype d = -1;
        for (qsizetype j = i + 1; j < n; ++j) {
            if (shown[j] > largest) {
                largest = shown[j];
                d = j;
            }
        }
        if (d >= 0) {
            a.rows.swapItemsAt(i, d);
            std::swap(shown[i], shown[d]);
        }
    }
}

// The worksheet whose screen the context is, when it bound its chart.
const WorksheetReports* boundPareto(const QString& context) {
    // A screen that matches but has no bound chart does not end the search. Without any match the
    // result is nullptr, and BuildParetoAnalysis falls back to its own contexts.
    for (const WorksheetDescriptor& w : worksheetList())
        if (w.screen && *w.screen == context)
            if (const WorksheetReports* bound = boundWorksheetPart<WorksheetReports>(w.id);
                bound && bound->pareto)
                return bound;
    return nullptr;
}

void writeOption(const char* key, int value) {
    WriteProfileString(QStringLiteral("ReportOptions"), QString::fromLatin1(key),
                       QString::number(value));
}

}  // namespace

void SizeParetoComponents(ParetoAnalysis& a, int count) {
    dimension(a, count);
}

// Sets no inclusion flags itself: the worksheet fills componentSigma and componentIncluded between
// SizeParetoComponents and this call, because sizing clears both.
void WeighParetoComponents(ParetoAnalysis& a, const QStringList& types, const Matrix& rho) {
    weighAll(a, rho, types);
}

const QStringList& paretoDefaultNames() {
    // The order is part of the contract: a name's position is its source number in the main table,
    // and ApplyNomenclature pairs this list with currentNames by position.
    static const QStringList names{
        QStringLiteral("SU Bias"),        QStringLiteral("MTE Bias"),
        QStringLiteral("SU Random"),      QStringLiteral("MTE Random"),
        QStringLiteral("SU Resolution"),  QStringLiteral("MTE Resolution"),
        QStringLiteral("Operator Bias"),  QStringLiteral("Digital Sampling"),
        QStringLiteral("Computation"),    QStringLiteral("Environment"),
        QStringLiteral("Stress Response")};
    return names;
}

ParetoAnalysis BuildParetoAnalysis(const Analysis& analysis, Session& session,
                                   const Settings& settings, const QString& context, int module) {
    ParetoAnalysis a;
    a.context = context;
    a.module = module;
    // A chart bound by a worksheet comes first, even for a screen that also has a branch below. A
    // key that matches nothing gets zero components, so its table and caption stay empty.
    if (const WorksheetReports* bound = boundPareto(context))
        bound->pareto(analysis, session, a);
    else if (context == Screen::MainScreen)
        mainTable(analysis, session, a);
    else if (context == Screen::UserErrorWorksheet)
        userWorksheet(analysis, session, settings, a);
    else if (context == Screen::SystemModules || context == Screen::SystemGUI)
        systemModule(analysis, settings, a);
    else if (context == Screen::DataReductionWorksheet)
        computation(analysis, session, a);
    else
        dimension(a, 0);
    fillTable(a);
    // From here on componentCount is the number of ranked rows. It must change after fillTable,
    // which still needs it as the last component index, and it no longer bounds the component
    // lists, which keep their full size.
    a.componentCount = int(a.rows.size());
    return a;
}

void ApplyNomenclature(const Settings& settings, ParetoAnalysis& a, int kind) {
    ApplyNomenclature(settings.ReportNomenclature, a, kind);
}

void ApplyNomenclature(const ReportWords& words, ParetoAnalysis& a, int kind) {
    if (a.context != Screen::MainScreen)
        return;
    const QStringList& defaults = paretoDefaultNames();
    // Going back to the defaults looks up each row's text in currentNames and takes the default at
    // the same position. That works only while currentNames still holds the names in the rows, so
    // it is reset after the loop.
    if (kind == 0) {
        for (ParetoRow& row : a.rows) {
            const qsizetype k = a.currentNames.indexOf(row.name);
            if (k >= 0)
                row.name = defaults[k];
        }
        a.currentNames = defaults;
        return;
    }
    // The new names are worked out first because the rows then take theirs from currentNames. The
    // list must already have its eleven entries, as mainTable leaves it.
    for (qsizetype k = 0; k < defaults.size(); ++k)
        a.currentNames[k] = ApplyReportNomenclature(words, defaults[k]);
    for (ParetoRow& row : a.rows) {
        const qsizetype k = defaults.indexOf(row.name);
        if (k >= 0)
            row.name = a.currentNames[k];
    }
}

void ToggleRootVariableNames(const Analysis& analysis, int& namesOption, ParetoAnalysis& a,
                             int option) {
    if (a.naming != ParetoNaming::RootVariables)
        return;
    // namesOption tells which form the rows show now, so it has to be read before it is
    // overwritten below. The rows always switch away from that form whatever option says, so
    // option must be the other one.
    const bool descriptions = namesOption == 1;
    for (ParetoRow& row : a.rows) {
        // The comparison uses the row's old text throughout, so a new name that happens to equal
        // another variable's text is not converted again. If several variables match, the last one
        // decides.
        QString renamed = row.name;
        for (int j = 1; j <= analysis.root.RootVariableCount; ++j) {
            const QString name = listAt(analysis.root.RootVariableNames, j);
            const QString description = listAt(analysis.notes.RootVariableDescriptions, j);
            if ((descriptions ? description : name) == row.name)
                renamed = descriptions ? name : description;
        }
        row.name = renamed;
    }
    namesOption = option;
    a.nameOption = option == 1 ? 1 : 0;
    writeOption("UserDefinedNamesOption", option);
}

void ToggleRootVariableNames(const Analysis& analysis, Settings& settings, ParetoAnalysis& a,
                             int option) {
    ToggleRootVariableNames(analysis, settings.UserDefinedNamesOption, a, option);
}

void ToggleModuleParameterNames(const Analysis& analysis, int& namesOption, ParetoAnalysis& a,
                                int option) {
    if (a.naming != ParetoNaming::ModuleParameters)
        return;
    const int m = a.module;
    const int last =
        std::clamp(int(analysis.system.ModuleLastRow[std::clamp(m, 0, 13)]), 0, 30) + 1;
    // The input is handled apart from the parameters, since its name comes from row 31 and its
    // description is a built text, not a note.
    const QString inputName = analysis.system.rowValue(m, 31, &ParameterRow::ModuleParameterName);
    for (ParetoRow& row : a.rows) {
        if (namesOption == 1) {
            if (row.name == QStringLiteral("Module %1 Input").arg(m) ||
                row.name == QStringLiteral("System Input")) {
                row.name = inputName;
                continue;
            }
            // The search stops at the first match, so a name just assigned is not compared with
            // the remaining rows and turned into something else.
            for (int j = 1; j <= last; ++j) {
                if (row.name == cell2(analysis.notes.ModuleParameterDescription, m, j)) {
                    row.name = analysis.system.rowValue(m, j, &ParameterRow::ModuleParameterName);
                    break;
                }
            }
        } else {
            if (row.name == inputName) {
                row.name = moduleInputName(m);
                continue;
            }
            for (int j = 1; j <= last; ++j) {
                if (row.name ==
                    analysis.system.rowValue(m, j, &ParameterRow::ModuleParameterName)) {
                    row.name = cell2(analysis.notes.ModuleParameterDescription, m, j);
                    break;
                }
            }
        }
    }
    // Stored only after the loop, which reads namesOption for each row to know the direction of
    // the change.
    namesOption = option;
    a.nameOption = option == 1 ? 1 : 0;
    writeOption("SysNamesOption", option);
}

void ToggleModuleParameterNames(const Analysis& analysis, Settings& settings, ParetoAnalysis& a,
                                int option) {
    ToggleModuleParameterNames(analysis, settings.SysNamesOption, a, option);
}

QString paretoTableText(const QList<ParetoRow>& rows) {
    const QChar tab(QLatin1Char('\t'));
    const QChar lf(QLatin1Char('\n'));
    QString text = QStringLiteral("No.") + tab + QStringLiteral("Error Component") + tab +
                   QStringLiteral("Type") + tab + QStringLiteral("Weight (%)") + lf;
    // The rank is simply the position in rows plus one, so the list must already be sorted. An
    // empty type still keeps its field between two tabs, and an empty list gives the heading line
    // alone.
    for (qsizetype i = 0; i < rows.size(); ++i)
        text += QString::number(i + 1) + tab + rows[i].name + tab + rows[i].type + tab +
                rows[i].weight + lf;
    return text;
}
