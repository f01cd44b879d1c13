#pragma once
// The module's identity in the System GUI window: the "System / Model
// Definition" page (system name, module number and name, the output's
// measurement area and units, Define the System Input) and the "Module ID
// Data" page (the identification grid).
#include <QObject>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

#include "system/ui/SystemViewShared.h"
#include "ui/WorksheetServices.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class SpreadGrid;

class ModuleIdentityPanel final : public QObject {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        DatabaseWindows& databases;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : databases(all.databases) {}
    };

    // Places a control of the module data panel at its design place (twips).
    using Placer = std::function<void(QWidget*, const QRect&)>;
    // The units lists' choice as last stored, which a change is told by.
    struct ShownUnits {
        int measAreaIndex = -1;
        QString output;
        QString uncertainty;
    };
    // The pages go onto a tab strip on `moduleData`; `moduleTabs` and
    // `identification` are the names the module commands know them by.
    // `quiet` is set while the window writes its module panel itself. The
    // host runs the units editor.
    ModuleIdentityPanel(const SystemDefinitionParts& parts, const Services& services, bool& quiet,
                        QWidget* moduleData, const Placer& place, QTabWidget*& moduleTabs,
                        SpreadGrid*& identification, QObject* parent);
    ~ModuleIdentityPanel() override;

    QString moduleNumber() const;
    void setModuleNumber(const QString& text);
    QString moduleName() const;
    // The box shows a module's name; nothing is typed in it yet.
    void setModuleName(const QString& text);
    // Whether the box's text is other than what it was last filled with (a
    // name typed), or was marked as typed (a block renamed on the diagram);
    // the edit is taken with the answer.
    bool takeModuleNameEdit();
    void markModuleNameTyped();
    void setSystemName(const QString& text);
    void setModuleNumberEnabled(bool enabled);
    void setModuleNameEnabled(bool enabled);
    void focusModuleNumber();
    void focusModuleName();
    void focusSystemName();
    // The module number the box holds: 1 to 10, else 0.
    int moduleInBox() const;
    // The box's module for the File menu's module commands: 0, the user
    // told, when the box holds none or one out of range.
    int moduleCommandNumber();
    // The box's module for Insert and Delete Module: 0, the user told, when
    // the box holds no number from 1 to 10.
    int moduleNumberForCommand();
    // No measurement area chosen.
    void clearMeasArea();
    // Every field empty, the units forgotten.
    void clear();
    ShownUnits shownUnits() const { return units_; }
    void setShownUnits(const ShownUnits& units) { units_ = units; }
    // The measurement areas of the units database.
    void fillMeasurementAreas();
    // Edit > Update Units over the three lists; false when nothing changed.
    bool runUpdateUnits(QWidget* parent);

    // The current module's area and units shown (slot 0 the system input's).
    void fillUnits();
    void cbo_MeasArea_Change();
    void FillModuleUnitsCombos();
    void cbo_OutputUnits_Change();
    void cbo_UncertaintyUnits_Change();
    void ShowModuleIdentification();
    void StoreModuleIdentification();
    // "Find Module File" from the File Name and File Location rows.
    void ss_ModuleIDData_RightClick(int column, int row);
    // The Tab key leaves the identity fields out while an equation is
    // being edited.
    void SetTabStops(bool flag);
    // The identification grid: labels bold and dark blue on light grey,
    // the values editable, 40 and 60 % of the width.
    void setUpIdentificationGrid();
    void fitIdentificationColumns();

signals:
    // The number or the name box was left after an entry.
    void moduleNumberEntered();
    void moduleNameEntered();
    void moduleNumberChanged(const QString& text);
    void sysInputClicked();
    // The system's tables, or the whole module shown, follow a change.
    void tablesOutdated();
    void moduleOutdated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the name box was last filled with, and whether a name set since
    // counts as typed.
    QString filledName_;
    bool nameMarkedTyped_ = false;
    void connectFields();
    // A module of the chain is shown.
    bool moduleShown() const;

    SystemDefinitionParts p_;
    Services services_;
    bool& quiet_;
    QTabWidget* tab_ModuleData = nullptr;
    QLineEdit* txt_SystemName = nullptr;
    QLineEdit* txt_ModuleNumber = nullptr;
    QLineEdit* txt_ModuleName = nullptr;
    QComboBox* cbo_MeasArea = nullptr;
    QComboBox* cbo_OutputUnits = nullptr;
    QComboBox* cbo_UncertaintyUnits = nullptr;
    QPushButton* cmdSysInput = nullptr;
    SpreadGrid* ss_ModuleIDData = nullptr;
    ShownUnits units_;
};
