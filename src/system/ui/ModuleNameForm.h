#pragma once
// The module name dialog: shows the current module's name and takes a new
// one. Accept stores the new name, trimmed, and marks the analysis changed
// when the name differs; Cancel and the close box change nothing. Modal.
#include <QDialog>
#include <array>
#include <memory>

#include "platform/ui/WidgetDeclarations.h"
#include "ui/WorksheetServices.h"

struct StateGroups;

// What the dialog reads and edits: the chain's module names, the module
// whose name it changes and the analysis' changed mark.
struct ModuleNameParts {
    std::array<QString, 14>& names;
    const int& currentModule;
    bool& analysisChanged;
};

class ModuleNameForm final : public QDialog {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        WindowFitting& fitting;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : fitting(all.fitting) {}
    };

    ModuleNameForm(const ModuleNameParts& parts, const Services& services,
                   QWidget* parent = nullptr);
    ~ModuleNameForm() override;
    // The parts of the groups that the dialog works on.
    static ModuleNameParts partsOf(const StateGroups& groups);

    // 0 Accept, 1 Cancel.
    void btnClose_Click(int index);

    std::array<QLabel*, 2> LblName{};
    std::array<QFrame*, 2> pnlName{};
    std::array<QLineEdit*, 2> txtName{};
    std::array<QPushButton*, 2> btnClose{};

private:
    ModuleNameParts p_;
    Services services_;
};

// Shows a fresh dialog for CurrentModule modally; returns when it has closed.
void ShowModuleNameForm(const StateGroups& groups, const WorksheetServices& services,
                        QWidget* owner);
