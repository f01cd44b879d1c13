#pragma once
// The user-defined error source's results as plain functions over the stored
// values: the snapshot that Cancel puts back, the tie between standard
// uncertainty, confidence and limits, storing the result in its row of the
// main table, and passing it to the measuring parameter.
#include <QString>
#include <QStringList>
#include <memory>

#include "core/CombinedUncertainty.h"
#include "model/AnalysisTypes.h"
#include "model/Tables.h"
#include "model/Types.h"

struct Analysis;
struct AnalysisNotes;
struct MainTable;
struct ParameterRecord;
struct RootVariableTables;
struct Session;
struct Settings;

// What the snapshot keeps and puts back: the root variables' tables, the
// notes, the session's lists that follow the root variables (named as the
// session names them), and the main table's mark of the result serving as
// the measuring system.
struct UserWorksheetSnapshotParts {
    RootVariableTables& root;
    AnalysisNotes& notes;
    struct SessionLists {
        FlagList& RootVariableFlags;
        DoubleList& UserDofCalcResult;
        QStringList& RootScratchpadTitles;
        IntList& RootScratchpadStates;
        TextTable2& CoefficientMessages;
    } session;
    qint16& asMeasuringSystem;
};

// Everything the worksheet can change while it is open: every root-variable
// table, the correlations of the root variables and the result's scalars.
class UserWorksheetSnapshot {
public:
    UserWorksheetSnapshot();
    ~UserWorksheetSnapshot();
    UserWorksheetSnapshot(const UserWorksheetSnapshot&) = delete;
    UserWorksheetSnapshot& operator=(const UserWorksheetSnapshot&) = delete;

    void take(const UserWorksheetSnapshotParts& parts);
    // Rows first to last of the per-row tables as they are now, the other
    // rows kept, at today's row count; the tables of several entries per row
    // and the scalars whole. A range outside the rows records only the count.
    void takeRows(const UserWorksheetSnapshotParts& parts, int first, int last);
    void restore(const UserWorksheetSnapshotParts& parts) const;
    int rowCount() const;
    double combinedUncertainty() const;
    bool asMeasuringSystem() const;
    const QString& parameterEquation() const;
    // Row i's coefficient equation as taken; empty beyond the rows taken.
    QString coefficientEquation(int row) const;

private:
    struct Tables;
    std::unique_ptr<Tables> t_;
};

// Standard uncertainty, confidence and limits of a root variable or of the
// result are tied by the degrees of freedom d: Student's t when 0 < d < 4999,
// the normal distribution otherwise, the square root of 3 at exactly 100 %.
bool UserStudentsTApplies(double dof);
// k for a confidence in percent; 0 when the confidence is not in (0, 100].
double UserCoverageFactor(double confidencePct, double dof);
// The confidence in percent of +-limits; 0 when limits or u is not positive.
double UserConfidenceFromLimits(double limits, double u, double dof);

// The change detection's tolerance on the combined uncertainty.
inline constexpr double kCombinedUncertaintyTolerance = 1e-13;

// Writes the user-defined result into row r of the main error-source table:
// the standard uncertainty (displayed units), whether the row is defined, its
// degrees of freedom plus one, and its limits from a held confidence or its
// confidence from held limits.
struct StoredRowChange {
    bool limitsChanged = false;
    bool confidenceChanged = false;
};
StoredRowChange StoreUserResultRow(MainTable& mainTable, int r, double displayedUncertainty,
                                   double dof);

// What passing the result on reads and writes: the result, the two
// parameters, the main table, the working parameter, the rows' types and the
// measuring parameter's bias uncertainty.
struct UserResultTransferParts {
    const RootVariableTables& root;
    ParameterRecord& measuringParameter;
    const ParameterRecord& subjectParameter;
    MainTable& mainTable;
    ParameterRecord& templateParameter;
    RowTexts& componentTypes;
    double& measuringBiasStdUncertainty;
    // On the main screen the limits keep the uncertainty's full precision.
    const QString& currentScreen;
};

// Passes the combined uncertainty into the measuring parameter's bias data
// and row 2 of the main table, and moves the inclusion in the total from
// row 12 to row 2. true when that inclusion moved. The total is left to the
// caller.
bool PassUserResultToMeasuringParameter(const UserResultTransferParts& parts);
// The same over the groups, the combined uncertainty computed again after;
// what it returned goes to total when given.
bool TransferUserResultToMeasuringParameter(Analysis& analysis, Session& session,
                                            CombinedUncertaintyResult* total = nullptr);
