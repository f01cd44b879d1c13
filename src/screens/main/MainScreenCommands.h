#pragma once
// The main screen's receivers of what its worksheets and dialogs report back,
// the dispatch of a row's button to its worksheet and the grid's keyboard and
// cell-leaving rules, without the window.
#include <QString>

#include "model/WorksheetResults.h"
#include "model/analysis/StateGroups.h"

class MainScreenView;

// A random source's row from the data entry worksheet: written once, with
// SMPC and the total after it.
void receiveRandomSource(const StateGroups& groups, MainScreenView& view,
                         const RandomSourceResult& result);
// The main screen's dialogs and the notes and report options windows closed:
// the growth panel, the step marks and what they depend on follow.
void receiveDisplayPrecision(const StateGroups& groups, MainScreenView& view);
void receiveNotes(const StateGroups& groups, MainScreenView& view);
void receiveReportOptions(const StateGroups& groups, MainScreenView& view);
void receiveSmpcResults(const StateGroups& groups, MainScreenView& view);
// A computed source's row (digital sampling, computation error, stress
// response): written once, with the total after it.
void receiveSourceRow(const StateGroups& groups, MainScreenView& view,
                      const SourceRowResult& result);
// A reliability model kept for the subject or the measuring parameter: that
// parameter's bias row, the table and the reliability boxes.
void receiveReliabilityModel(const StateGroups& groups, MainScreenView& view,
                             const ReliabilityModelResult& result);
// The reliability model worksheet closed without one: the caption back.
void reliabilityModelCancelled(const StateGroups& groups, MainScreenView& view);
// The operator bias row from its worksheet: written once, with the total,
// its degrees of freedom and the growth after it.
void receiveOperatorBias(const StateGroups& groups, MainScreenView& view,
                         const OperatorResult& result);

// The user-defined result in its row of the main table (and, when it goes on
// to the measuring parameter, in row 2), with the total after it; the view's
// cells follow when there is a view. Also what a save from the worksheet
// stores.
void storeUserDefinedRow(const StateGroups& groups, MainScreenView* view,
                         const UserDefinedResult& result);
// As OK takes it: the row stored, the source defined and the measuring
// parameter's bias ready for the bias worksheet that follows.
void acceptUserDefinedRow(const StateGroups& groups, MainScreenView* view,
                          const UserDefinedResult& result);
// The user-defined worksheet's OK: the row accepted, the table refreshed and,
// for a result passed on, the measuring parameter's bias worksheet opened.
void receiveUserDefined(const StateGroups& groups, MainScreenView& view,
                        const UserDefinedResult& result);
// Its Cancel: the caption back, nothing passed on.
void userDefinedCancelled(const StateGroups& groups, MainScreenView& view);
// Its File menu's open: another analysis opened and the worksheet again.
void openAnalysisForUserWorksheet(const StateGroups& groups, MainScreenView& view);
// Rows 5 and 6 from the resolution worksheet: the limits and confidence
// written once, the standard uncertainty by the readout's shape, the total
// after it. A cancelled worksheet only gives the caption and the cursor back.
void receiveResolution(const StateGroups& groups, MainScreenView& view,
                       const ResolutionResult& result);
void receiveResolutionCancel(const StateGroups& groups, MainScreenView& view);
// Row 10 from the environment worksheet: its combination written once, the
// row's limits or confidence following from the other, the total after it.
void receiveEnvironment(const StateGroups& groups, MainScreenView& view,
                        const EnvironmentResult& result);

// A parameter's bias from the bias worksheet: its row written once, the
// table's units, the total and the row's marks after it.
void receiveBias(const StateGroups& groups, MainScreenView& view, const BiasResult& result);
// The bias worksheet of row errorSource + 1 closed without a result: the
// caption and the row's cell come back.
void receiveBiasCancelled(const StateGroups& groups, MainScreenView& view, int errorSource);
// Back from a parameter's template (0 the subject, 1 the measuring
// parameter): its bias row, then its resolution row, recomputed as their
// worksheets' reports do, the rows' values as they stand. After a load that
// failed (loadFailed) the bias row only gets its cell back and the resolution
// row nothing.
void receiveParameterTemplate(const StateGroups& groups, MainScreenView& view, int parameter,
                              bool loadFailed);

// Sets the context that the worksheet of source row 1..12 expects and opens
// it through the view; rows 3 and 4 open nothing where the configuration does
// not use them.
void dispatchWorksheet(const StateGroups& groups, MainScreenView& view, int row);

// A double-click on the buttons' column (0 or 1) warns; true when it did.
bool warnDoubleClick(int col);
inline const QString kDoubleClickTitle = QStringLiteral("Double-Click Violation");

// What a key in the grid asks for, after the typing flags were set.
struct GridKeyEffect {
    bool pressButton = false;      // run the button handler on the active cell
    int moveCol = 0, moveRow = 0;  // the cell to make active, 0 for none
};
inline constexpr int kKeyBackspace = 8, kKeyTab = 9, kKeyEnter = 13, kKeyLeft = 37, kKeyRight = 39,
                     kKeyDelete = 46;
GridKeyEffect gridKey(const StateGroups& groups, int key, int col, int row);

// Commits the value typed into the cell being left (columns 3 to 5).
void commitGridCell(const StateGroups& groups, MainScreenView& view, int col, int row);
