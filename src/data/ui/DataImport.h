#pragma once
// The data import screen, which reads the rows of a text file or an ODBC data
// source and imports them into the target. CurrentScreen names the target
// when it opens ("DataEntryTemplate", "Item Data Update", "Parameter Data
// Update", "Update Measurement Units"). A units import sets UnitsImportFlag
// when it ends with its count (also after Cancel Import), not when a "Missing
// Fields" question stopped it.
#include <QWidget>
#include <functional>

#include "model/analysis/StateGroups.h"

class SpreadGrid;
struct ItemRecord;
// An opener that takes imported sampled values: the grid they go into, and
// the change that recomputes from it once they are in.
class SampledValuesTarget {
public:
    virtual SpreadGrid* sampledValuesGrid() const = 0;
    virtual void sampledValuesChanged() = 0;

protected:
    ~SampledValuesTarget() = default;
};

// Shows the import screen modally in front of opener; a parameter import takes
// the parameters of item, a sampled-values import fills the grid by the layout
// it is told ("Data", "Cells", "Means", "Mixed").
void ShowDataImport(Analysis& analysis, Session& session, Settings& settings,
                    const ItemRecord& item, const QString& dataEntryLayout, QWidget* opener);

// Replaces the opening (tests) and returns the one it replaced; an empty
// function brings the screen back.
using DataImportOpener = std::function<void(Analysis&, Session&, Settings&, const ItemRecord&,
                                            const QString&, QWidget*)>;
DataImportOpener setDataImport(DataImportOpener window);

class Data_Import;
// The commands of the screen: the import of the rows into the target (Import
// Data) and the import profiles (the File menu, by its index); a test may
// replace them.
enum class DataImportCommand { ImportRows, NewProfile, OpenProfile, SaveProfile, SaveProfileAs };
void RunDataImportCommand(Data_Import& screen, DataImportCommand command);
std::function<void(Data_Import&, DataImportCommand)> setDataImportCommand(
    std::function<void(Data_Import&, DataImportCommand)> command);
