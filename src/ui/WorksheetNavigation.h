#pragma once
// The worksheets a worksheet opens beside itself, the main screen it closes
// back to, and the program's commands it runs (Run menu, options, saving).
#include <QString>
#include <functional>
#include <optional>

#include "model/analysis/StateTypes.h"

struct EnvironmentParameterResult;
struct ErrorSourceOpening;
class QWidget;
class SpreadGrid;

class WorksheetNavigation {
public:
    virtual ~WorksheetNavigation();

    // An item of the Run menu.
    virtual void runMenuCommand(int index) = 0;
    // The options dialog on a tab, for callerScreen.
    virtual void showOptions(const QString& callerScreen, int tab) = 0;
    // The correlation worksheet on the operator pair; true when its changes
    // were kept.
    virtual bool editOperatorCorrelation(QWidget* parent) = 0;
    // The correlation worksheet in a context, modal over parent; true when
    // its changes were kept.
    virtual bool editCorrelations(const QString& context, QWidget* parent) = 0;
    // A worksheet closes back to the main screen.
    virtual void backToMainScreen() = 0;
    // The summary of an analysis file read into the open analysis, which
    // keeps all else; false when the file was refused.
    virtual bool readAnalysisSummary(const QString& path) = 0;
    // The data import, modal over opener, into the grid of the sampled-values
    // target opener is, laid out as dataEntryLayout says.
    virtual void importSampledValues(const QString& dataEntryLayout, QWidget* opener) = 0;
    // The equipment used list, modal over opener; the row its Select took,
    // nothing when it closed otherwise.
    virtual std::optional<EquipmentRowCells> showEquipmentList(QWidget* opener) = 0;
    // The environment error source worksheet on environment parameter
    // parameter (1-based), modal over parent; OK hands the stored parameter to
    // receiver, Cancel calls cancelled.
    virtual void editEnvironmentParameter(
        int parameter, QWidget* parent,
        const std::function<void(const EnvironmentParameterResult&)>& receiver,
        const std::function<void()>& cancelled) = 0;
    // The error-source worksheet of a root variable, as opening asks.
    virtual void openErrorSourceWorksheet(const ErrorSourceOpening& opening) = 0;
    // The root variables list (or, with CurrentScreen "ErrorComments", the
    // comments page) over userGrid, modal over parent; true when its OK
    // replaced the root variables.
    virtual bool showRootVariableList(QWidget* parent, SpreadGrid* userGrid) = 0;
    // The analysis saved to its file, or to one the analyst names.
    virtual void saveAnalysis(bool saveAs) = 0;
};
