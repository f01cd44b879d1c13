#pragma once
// The System Model window's "System / Module Definition" page: the system's
// name, the module's name and number (with its spinner), its output
// measurement area and its output and uncertainty units.
#include <QString>
#include <QWidget>
#include <memory>

#include "system/ui/SystemViewShared.h"
#include "ui/WorksheetServices.h"

class QComboBox;
class QLineEdit;

class SystemModelDefinitionPanel final : public QWidget {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        DatabaseWindows& databases;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : databases(all.databases) {}
    };

    // `quiet` is the window's flag for its own updates, set meanwhile and
    // honoured by the controls' handlers; the host runs the units editor.
    SystemModelDefinitionPanel(const SystemDefinitionParts& parts, const Services& services,
                               bool& quiet);
    ~SystemModelDefinitionPanel() override;

    // The lists of the window's first showing: the chain's numbers and the
    // measurement areas.
    void load();
    // Module m's names, area and units; the module's units factor follows.
    void showModule(int m);
    // The chain's numbers, m chosen.
    void showModuleNumbers(int m);
    // The number list of an analysis just read or started: "1".
    void resetModuleNumbers();
    // m chosen in the number list, without its handler.
    void setModuleNumber(int m);
    // The module chosen in the number list, from 1 (0 for none).
    int selectedModule() const;
    bool hasModuleNumbers() const;
    void setModuleChoiceEnabled(bool enabled);
    QString area() const;
    QString outputUnits() const;
    QString uncertaintyUnits() const;
    QString moduleName() const;
    // Module m's entry of the names list renamed.
    void showModuleName(int m, const QString& name);
    // The focus on the system's name box or the module's name.
    void focusName(bool systemName);
    void focusArea();
    // Update Units with `opener` as the units editor's owner: false when
    // the editor changed nothing.
    bool updateUnits(QWidget* opener);
    // The module number spinner: down to the module before, up to the next.
    void spn_ModuleNumber_Click(bool up);

signals:
    // Module n chosen in the lists, another than the one shown.
    void moduleChosen(int n);
    // A digit added a module to the chain: the module shown again.
    void chainGrown();
    void moduleRenamed();
    void systemNameChanged();
    // Another area: the module shown again with its first units.
    void areaChanged();
    void unitsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cbo_ModuleNumber_KeyDown(int digit);
    void cbo_ModuleName_Picked(int index);
    void cbo_ModuleName_LostFocus();
    void MeasAreaBox_Change();
    int currentModule() const;

    SystemDefinitionParts p_;
    Services services_;
    bool& quiet_;
    QLineEdit* SystemNameBox{};
    QComboBox* cbo_ModuleName{};
    QComboBox* cbo_ModuleNumber{};
    QComboBox* MeasAreaBox{};
    QComboBox* OutputUnitsBox{};
    QComboBox* OffsetUnitsBox{};
    QWidget* spn_ModuleNumber{};
    // The module whose name the name box was filled with, and that name: a
    // text left in the box renames that module, and only when typed over.
    int nameModule_ = 0;
    QString filledName_;
};
