#pragma once
// The Pareto analysis: the error components that combine into one
// uncertainty of the analysis, ranked by their weight in per cent. Eight
// contexts (the main table, the user-defined worksheet, a system module, the
// stress response, computation, digital sampling and environment
// worksheets) are told apart by their screen key; a worksheet's chart is the
// one its folder binds for its screen. Every context reads the analysis
// tables and changes nothing in them.
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>
#include "model/Types.h"
#include "model/analysis/StateGroups.h"

struct ParetoRow {
    QString name;    // the component's label as the table shows it
    QString type;    // its evaluation type, "A", "B", "A,B" or empty
    QString weight;  // its weight in percent as shown ("##0.000")
};

// Which pair of naming buttons the window shows for the context.
enum class ParetoNaming { None, Nomenclature, RootVariables, ModuleParameters };

struct ParetoAnalysis {
    QString context;  // the screen key it was built for
    int module = 12;  // the module slot it was built for
    // The window caption; empty for a key that is no context (the caption
    // stays as designed).
    QString caption;
    // Per component, indexes 0 to componentCount (the main table uses 0 to
    // 11, every other context 1 to componentCount).
    int componentCount = 0;
    QStringList componentName;
    std::vector<double> componentSigma;
    std::vector<int> componentIncluded;
    std::vector<double> componentWeight;  // normalised once the table is filled
    QStringList componentType;
    double weightTotal = 0.0;
    // The ranked table, rank 1 first: only components with a positive weight.
    QList<ParetoRow> rows;

    ParetoNaming naming = ParetoNaming::None;
    // The naming buttons' captions (button 0, button 1) and the one selected.
    QString nameCaption0, nameCaption1;
    int nameOption = 0;
    // Main table opened from the main screen: the nomenclature buttons act.
    bool nomenclatureSwitching = false;
    // The main table's current names of sources 0 to 10.
    QStringList currentNames;
};

// The designed window caption, kept for a key that is no context.
inline const QString kParetoDesignedCaption = QStringLiteral("Process Uncertainty Pareto Chart");

// The default names of the main table's sources 0 to 10.
const QStringList& paretoDefaultNames();

// The module slot of the main analysis, for the contexts that have no other.
inline constexpr int kParetoMainSlot = 12;

// Builds the component list, the weights and the ranked table of the context
// (a screen key: "Velmoran", "UserErrorWorksheet", "SystemModules",
// "System GUI", "ShippingErrorWorksheet", "DataReductionWorksheet",
// "DataAcquisitionWorksheet", "AncillaryErrorWorksheet"). The user-defined
// context reads ParetoValueName ("Uncertainty" or the sensitivity chart);
// the module contexts and the computation and sampling worksheets rank the
// rows of the module slot given (12 the main analysis), which the other
// contexts do not read. The main table's totals are recomputed quietly and
// the analysis is left as it was.
ParetoAnalysis BuildParetoAnalysis(const Analysis& analysis, Session& session,
                                   const Settings& settings, const QString& context, int module);

// For a worksheet's chart: sizes the components 1 to count (names, sigmas,
// inclusion and weights empty), and weighs components 1 to count, all
// included, with their types and correlations (rho[i][j]; none when empty).
void SizeParetoComponents(ParetoAnalysis& a, int count);
void WeighParetoComponents(ParetoAnalysis& a, const QStringList& types,
                           const std::vector<std::vector<double>>& rho = {});

// The main-table names: kind 0 the default names, 1 the report nomenclature.
// The user-defined source keeps its label. Other contexts: nothing.
void ApplyNomenclature(const ReportWords& words, ParetoAnalysis& a, int kind);
void ApplyNomenclature(const Settings& settings, ParetoAnalysis& a, int kind);
// The table rows' names in the other form (0 names, 1 descriptions); the new
// option is stored in namesOption (the settings' UserDefinedNamesOption or
// SysNamesOption) and written to the settings file at once. Other contexts:
// nothing.
void ToggleRootVariableNames(const Analysis& analysis, int& namesOption, ParetoAnalysis& a,
                             int option);
void ToggleModuleParameterNames(const Analysis& analysis, int& namesOption, ParetoAnalysis& a,
                                int option);
void ToggleRootVariableNames(const Analysis& analysis, Settings& settings, ParetoAnalysis& a,
                             int option);
void ToggleModuleParameterNames(const Analysis& analysis, Settings& settings, ParetoAnalysis& a,
                                int option);

// The table as text: a heading line ("No.", "Error Component", "Type",
// "Weight (%)") and one line per row (rank, name, type, weight), fields
// separated by tabs, every line ended by a line feed alone.
QString paretoTableText(const QList<ParetoRow>& rows);
