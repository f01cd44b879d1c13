#pragma once
// The Ordane worksheet's parameter description: the item and parameter
// texts, the measurement area and the nominal and tolerance units lists. Its
// controls stand in the worksheet's own grid, beside the limit options, so it
// lays them into the grid it is handed.
#include <QObject>
#include <QString>
#include <array>
#include <functional>

#include "tools/OrdaneWorksheetParts.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;
class DatabaseWindows;

class OrdaneIdentificationPanel final : public QObject {
    Q_OBJECT
public:
    // The panel's parts and the worksheet's host, which the units database
    // editor opens from. loading: the worksheet's set-up runs. The controls go into rows
    // 0 to 5 of grid; owner is the window they stand in.
    OrdaneIdentificationPanel(const OrdaneIdentificationParts& parts, DatabaseWindows& databases,
                              std::function<bool()> loading, QGridLayout* grid, QWidget* owner);

    // The item's four texts and the parameter's three, in that order.
    std::array<QString, 7> identification() const;
    void setIdentification(const std::array<QString, 4>& item, const std::array<QString, 3>& param);
    // From the template record, and back into it.
    void ShowParameterIdentification();
    void GetItemData();
    void focusFirst();

    QString area() const;
    QString nominalUnits() const;
    QString toleranceUnits() const;
    int nominalUnitsIndex() const;
    int toleranceUnitsIndex() const;
    // The tolerance units the limits are shown in: set at load, taken from
    // the list when the limits are shown again.
    void setSelectedToleranceUnits(const QString& units) { selectedToleranceUnits_ = units; }
    QString selectedToleranceUnits() const { return selectedToleranceUnits_; }
    QString takeToleranceUnits();

    // The lists for the analysis's area and the record's units.
    void fillUnits();
    // The lists for a worksheet file's area and units.
    void applySheetUnits(const QString& area, const QString& nominal, const QString& tolerance);
    // The lists again after the units database was edited.
    void reviseUnits();

    // The area box left (or Enter) after the user changed it: both units
    // lists refilled for the new area.
    void cbo_MeasArea_LostFocus();
    void cmd_DropDown_Click(int index);
    // The decimal-digit offset between the nominal and the tolerance units
    // of the boxes, for the shared MeasurementArea, into UnitDigitOffset.
    void CalcUnitDiff();
    int unitDigitOffsetFor(const QString& area) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void areaListSelected(int index);

    const OrdaneIdentificationParts p_;
    DatabaseWindows& databases_;

    std::function<bool()> loading_;
    QString selectedArea_;
    QString selectedToleranceUnits_;
    int areaListIndex_ = -1;

    std::array<QLineEdit*, 4> txt_ItemText{};
    std::array<QLineEdit*, 3> txt_ParamText{};
    QComboBox* cbo_MeasArea = nullptr;
    QComboBox* cbo_NomUnits = nullptr;
    QComboBox* cbo_TolUnits = nullptr;
};
