#pragma once
// A sampling sub-worksheet: a modal window over the digital sampling
// worksheet that edits the slot CurrentModule (12 where none is in range).
// Its OK and Cancel end it; Cancel may ask about the changes and stay open.
#include <QString>
#include <array>
#include <memory>

#include "core/SamplingReportTable.h"
#include "ui/SubWorksheetDialog.h"
#include "ui/WorksheetServices.h"

struct Sampling;
struct StateGroups;
struct SystemChain;

// What a sampling sub-worksheet and the signal worksheet read and edit: the
// sampling slots (they write the one they open on), the modules whose names, outputs and units it
// shows, the measurement area and the units database its unit lists read,
// the frequency units' multipliers, and the session values they share with
// other windows.
struct SamplingSubWorksheetParts {
    Sampling& sampling;
    const SystemChain& system;
    const QString& measurementArea;
    const QString& unitsDatabasePath;
    // The module it opens for, as CurrentModule gives it.
    int currentModule = 0;
    // The signal worksheet fills them where they are not yet.
    std::array<double, 6>& frequencyUnitMultipliers;
    bool& userEdited;
    bool& errorFlag;
    bool& analysisChanged;
};

class SamplingSubWorksheet : public SubWorksheetDialog {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        WorksheetNavigation& navigation;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : navigation(all.navigation) {}
    };

    virtual void cmd_OK() = 0;
    virtual void cmd_Cancel() = 0;

    bool stayOpen() const { return stayOpen_; }

    // The parts of the groups that the worksheets work on.
    static SamplingSubWorksheetParts partsOf(const StateGroups& groups);

protected:
    SamplingSubWorksheet(const SamplingSubWorksheetParts& parts, const Services& services,
                         const QString& name, QWidget* parent);

    void cancelCommand() override { cmd_Cancel(); }
    bool closingItself() const override { return closing_; }
    bool keptOpen() const override { return stayOpen_; }

    // "Sampling <what> Worksheet" where no module is current, else "Sampling
    // <what> Uncertainty for" the module's name.
    void setModuleTitle(const QString& what);
    // Ends the window with result, the external programs unloaded first.
    void closeWindow(int result);
    // Cancel's question about the changes: Yes ends the window by OK, Cancel
    // keeps it open. True for No: the caller then drops the changes.
    bool dropChanges(const QString& question);
    // An item of the Run menu, for the menus and the toolbar.
    std::function<void(int)> runCommand() {
        return [this](int i) { services_.navigation.runMenuCommand(i); };
    }

    SamplingSubWorksheetParts p_;
    Services services_;
    int m_ = 12;
    bool closing_ = false;
    bool stayOpen_ = false;
};
