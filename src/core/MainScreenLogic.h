#pragma once
// What the main screen's error-source table shows, worked out without the
// window: the grid's measures, headings and captions, the bias rows, the
// degrees-of-freedom and Type columns and the colours of the rows. The window
// (MainScreen.h) writes these results into its grid.
#include <QString>
#include <array>
#include "core/SearchResult.h"
#include "model/AnalysisTypes.h"
#include "model/ParameterSide.h"
#include "model/analysis/StateGroups.h"

struct BiasGrowth;
struct MainTable;
struct ErrorSourceRow;
struct ParameterRecord;
struct ParameterRecords;

namespace MainGrid {
inline constexpr int Rows = 13;  // twelve sources and the total
inline constexpr int Cols = 7;
inline constexpr int TotalRow = 13;
// The grid's columns, from 1.
enum Column : int {
    SourceColumn = 1,
    TypeColumn,
    StdUncertaintyColumn,
    ConfidenceColumn,
    LimitsColumn,
    DegreesOfFreedomColumn,
    IncludeColumn,
};
}  // namespace MainGrid

// Any value at or above this stands for infinite.
inline constexpr double kInfiniteValue = 1e99;
inline const QString kInfiniteText = QStringLiteral("infinite");
inline const QString kInfinitySign = QString(QChar(0x221E));
// Shown in place of a value that could not be computed.
inline const QString kNotComputedText = QStringLiteral("not computed");

// ---- construction ----
struct MainGridColumns {
    std::array<int, 8> width{};  // columns 1 to 7; 0 is the hidden header
};
// Columns 2, 4, 6 and 7 take the widths of their captions; 3 and 5 share
// what is left with column 1, which takes twice a share less four pixels.
MainGridColumns mainGridColumnWidths(int gridWidth, int w2, int w4, int w6, int w7, int px);
// The height of each of the thirteen rows below the header.
int mainGridRowHeight(int gridHeight, int headerHeight, int px);
// 10 above a vertical scale of 1.4, 8 above 1, else 7.
int mainPanelFontSize(double screenScaleY);
bool mainToolbarShown(double screenScaleY);
// Rows 2 to 6 take their small-screen captions below a scale of 0.8.
bool isSmallMainScreen(double screenScaleX, double screenScaleY);

// The units of the two value headings: the subject parameter's offset units,
// or its nominal units when it has none.
QString mainHeadingUnits(const ParameterRecord& subject);
QString mainHeadingUnits(const Analysis& analysis);
QString stdUncertaintyHeading(const QString& units);
QString errorLimitsHeading(const QString& units);
// The seven headings as built when the screen is set up; the unit headings
// there fall back on the measuring parameter's offset units.
std::array<QString, 8> mainGridDesignHeadings(const Analysis& analysis);

// ErrorSourceNames, rows 0 to 12.
void fillErrorSourceNames(RowTexts& names);
void fillErrorSourceNames(Session& session);
// Column-1 captions of rows 1 to 12 from the design; row 12's is replaced by
// the user-defined label at each refresh.
QString designButtonCaption(int row);
// The caption of rows 2 to 6 after the short-caption step; the others keep theirs.
QString fittedButtonCaption(int row, bool smallScreen, const QString& current);
// Caption of the total row.
QString totalRowCaption(const Analysis& analysis);

// ---- contents ----
// Row 3 under "MTE" and row 4 under "SU" do not apply.
bool rowNotUsed(const MainTable& mainTable, int row);
bool rowNotUsed(const Analysis& analysis, int row);

struct DegreesOfFreedomCell {
    QString text;
    bool symbolFont = false;
};
// Column 6 of source row i + 1 (i = 0 to 12).
DegreesOfFreedomCell degreesOfFreedomCell(const Analysis& analysis, int i);

// The Type text of rows 1 to 12 and the total's, from ComponentUncertaintyType;
// the total's is written back into element 12.
struct TypeColumn {
    std::array<QString, 14> text;  // rows 1 to 13
    std::array<bool, 14> visible{};
};
TypeColumn typeColumn(const MainTable& mainTable, RowTexts& componentTypes);
TypeColumn typeColumn(const Analysis& analysis, Session& session);

enum class CellShade { Normal, Silver, Hidden };
// Columns 3 to 6 of row 1 to 12.
CellShade rowValueShade(const Analysis& analysis, const Settings& settings, int row);

// A bias row as one parameter's data give it.
struct BiasRowInput {
    double biasStdUncertainty = 0;  // nominal units
    QString distribution;
    double halfWidth = 0;  // nominal units
    bool biasDataMode = false;
    double pctInTolerance = 0;
    double errorLimits = 0;
    double sampleSize = 0;
    double uniformUpperLimit = 0;
    bool subject = true;  // the subject's t factor stops at a sample of 5000
};
struct BiasRowValues {
    double u = 0;
    double limits = 0;
    bool computed = true;  // false when the data give no finite number
};
// u and the limits in the subject parameter's tolerance units: c is the row's
// confidence in percent, f the subject's tolerance-unit factor.
BiasRowValues computeBiasRow(const BiasRowInput& in, double c, double f);

// Texts of columns 3 to 5 of the two bias rows.
struct BiasRowCells {
    QString stdUncertainty, confidence, limits;
    bool computed = true;
};
struct BiasRowsDisplay {
    std::array<BiasRowCells, 2> row;  // 0 the subject, 1 the measuring parameter
    QString units;
};
// Recomputes u and the limits of rows 1 and 2 into the tables (a row that
// cannot be computed keeps its stored values) and leaves the working record
// with the subject parameter's offset, limit, nominal value and sidedness.
BiasRowsDisplay RefreshBiasRowValues(Analysis& analysis, Session& session);
// What that reads and writes: the records (the subject's tolerance-unit factor
// of 0 becomes 1), the tables, the distributions' half-widths, the working
// record (TemplateParameter), the two bias uncertainties and the measuring
// parameter's upper offset last typed into row 2.
struct BiasRowParts {
    ParameterRecords& records;
    MainTable& mainTable;
    const BiasGrowth& bias;
    ParameterRecord& working;
    const BySide<double>& biasStdUncertainty;
    const double& measuringGridUpperLimit;
};
BiasRowParts biasRowPartsOf(Analysis& analysis, Session& session);
BiasRowsDisplay RefreshBiasRowValues(const BiasRowParts& parts);

// The total row's limits after its confidence level changed; failed when the
// confidence is above 100 %. The limits also go to totalErrorLimits.
SearchResult totalErrorLimitsForConfidence(MainTable& mainTable, double& totalErrorLimits);
SearchResult totalErrorLimitsForConfidence(Analysis& analysis, Session& session);

// A value in its format, or "infinite".
QString valueOrInfinite(double value, const QString& format);
// A source row's uncertainty or limits: "infinite", or the value in its
// format with at least two significant digits.
QString rowUncertaintyText(double value, const QString& format);
// The same in the form of its row: when the value beside it in the row (its
// limits, or the uncertainty beside the limits) shows in exponent form, so
// does this one, that a row reads in one form.
QString rowUncertaintyText(double value, const QString& format, double beside,
                           const QString& besideFormat);
// A source row's uncertainty and limits cells, in the one form of the row.
QString rowUncertaintyCell(const ErrorSourceRow& row);
QString rowLimitsCell(const ErrorSourceRow& row);
// A row handed a worksheet's total keeps at least the decimals the worksheet
// showed it with (shownFormat, a decimal format) in its uncertainty and its
// limits, unless the analyst set the table's precision.
void keepShownDecimals(ErrorSourceRow& row, const QString& shownFormat);

// The mean of the chosen sample source and its deviation from nominal (in
// the nominal's units or in tolerance units, as DeviationUnits says); not
// shown where the source has no mean.
struct ComputedMean {
    bool shown = false;
    double mean = 0.0;
    double deviation = 0.0;
};
ComputedMean computedMeanOf(const Analysis& analysis, const Session& session);
