#pragma once
// The template's unit and parameter identification frames: the item's boxes,
// the parameter's name and qualifiers, the measurement area and units lists,
// the nominal value, range, full scale, and the calibration and recall
// intervals with their up-down buttons. The controls are laid into the
// window's own frames, so the panel is an owner of controls, not a widget.
#include <QObject>
#include <QString>
#include <array>
#include <optional>

#include "model/Records.h"
#include "model/analysis/StateGroups.h"

class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;
class TemplateEntryCheck;

class TemplateIdentificationPanel final : public QObject {
    Q_OBJECT
public:
    // host is the window the controls belong to; screenUpdating is the
    // window's flag that holds the handlers while it fills its controls.
    TemplateIdentificationPanel(const StateGroups& groups, bool& screenUpdating,
                                TemplateEntryCheck& entries, QWidget* host);

    QWidget* buildUnitFrame();
    QWidget* buildParameterFrame();
    void connectHandlers();

    // What the panel shows, from the template copies.
    void showIdentification();
    void showHeaders(bool subject);
    void fillIntervalUnitLists();
    void fillUnitLists();
    void showIntervalUnits();
    void showCalInterval();
    void showCalIntervalUnits();
    void showRecallIntervalUnits();
    // The area and both units lists as the template copies name them.
    void refillTakenUnits(bool emptyOffsetUnits);
    // The area list anew from the units database, the units lists of the area
    // with the units the template had where the database still has them.
    void refillUnitLists(const QString& nominal, const QString& tolerance);
    void clearUnitSelections();
    // Another item: no area is chosen and the units lists are empty.
    void forgetUnits();
    // After the equation worksheet: the combos show the area and units it left.
    void RestoreUnitsSelection(QString& area, QString& nominalUnits, QString& toleranceUnits);
    // The tolerance units follow relative nominal units.
    void lockToleranceUnits(bool ppm);
    void setToleranceUnitsCaption(const QString& caption);

    QString description() const;
    QString measurementAreaText() const;
    QString nominalUnitsText() const;
    QString toleranceUnitsText() const;
    // The units the tolerance values are shown in.
    QString shownUnits() const;
    double nominalUnitRatio() const { return NominalUnitRatio; }
    void setNominalUnitRatio(double ratio) { NominalUnitRatio = ratio; }
    void takeNominalUnitRatio();
    void focusItem();
    void focusParameter();
    // Commits the calibration interval as leaving it would; false for another box.
    bool commitCalInterval(QLineEdit* box);
    // Commits a text field (a name, a number of the item) as leaving it
    // would; false for another box. Its text is never read as a number.
    bool commitTextEntry(QLineEdit* box);

    // 0 recall interval, 1 area, 2 nominal, 3 tolerance, 4 calibration interval units.
    void cmd_DropDown_Pressed(int index);
    void IdentificationBox_Change(QLineEdit* box);
    void IdentificationBox_LostFocus();
    void UnitsCombo_GotFocus(QComboBox* combo);
    void MeasurementAreaBox_SelectionChanged();
    void MeasurementAreaBox_SelectionConfirmed();
    void MeasurementAreaBox_LostFocus();
    void NominalUnitsBox_SelectionChanged();
    void NominalUnitsBox_SelectionConfirmed();
    void OffsetUnitsBox_SelectionChanged();
    void OffsetUnitsBox_SelectionConfirmed();
    void CalIntervalUnitsBox_SelectionChanged();
    void RecallIntervalUnitsBox_SelectionChanged();
    void IntervalUnitsBox_SelectionConfirmed(QComboBox* combo);
    void NominalValueBox_Change();
    void NominalValueBox_LostFocus();
    void RangeLimitBox_Change(int index);
    void RangeLimitBox_LostFocus(int index);
    void UpperScaleLimitBox_LostFocus();
    void RecallIntervalBox_Change();
    void RecallIntervalBox_LostFocus();
    void CalIntervalBox_Change();
    void Spin1_UpClick();
    void Spin1_DownClick();
    void Spin2_UpClick();
    void Spin2_DownClick();
    // After new nominal units: the values re-labelled, the factor and the
    // bias values in the new units, the fixed parts and limits shown anew.
    void ShowValuesWithUnits();

signals:
    void stepsChanged();
    // The limits or the uncertainty follow what was typed.
    void valuesChanged();
    void limitsChanged();
    void unitCaptionsChanged();
    // New tolerance units: the fixed parts and the bias values follow.
    void toleranceUnitsChanged(double oldFactor, int shift);
    // New nominal units: c converts from the old units, shift the decimals.
    void nominalUnitsChanged(const QString& oldUnits, double c, int shift);
    void pctInToleranceShown(const QString& text);
    // An area chosen back gave the parameters back: the tolerances and their
    // units show them again.
    void specificationGivenBack();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool refuseUnlessNumber(QLineEdit* box, const QString& restore);
    void colourByText(QComboBox* combo);
    void spinInterval(QLineEdit* box, int step);

    Analysis& analysis_;
    Session& session_;
    Settings& settings_;
    bool& ScreenUpdating;
    TemplateEntryCheck& entries_;
    QWidget* host_;

    // The list index each units combo had when it got the focus or when its
    // choice was last applied; -1 makes the next selection count as new.
    int LastAreaIndex = -1;
    // The last choice of an area and what it changed: the area chosen back
    // right after it, nothing done in between, gives all of it back.
    struct AreaHeld {
        QString area;
        ParameterRecord subject, measuring, working;
        bool operator==(const AreaHeld&) const = default;
    };
    struct AreaChoice {
        int from = -1, to = -1;
        AreaHeld before, after;
    };
    AreaHeld areaHeld() const;
    std::optional<AreaChoice> lastAreaChoice_;
    int LastNominalUnitsIndex = -1;
    int LastOffsetUnitsIndex = -1;
    int LastIntervalUnitsIndex = -1;  // shared by the two interval-units combos
    double NominalUnitRatio = 1.0;
    // The interval stores at each key: a refused entry goes back to this, and
    // the text shown on entering, typed again, reads as this.
    double CalIntervalAtEntry = 0.0;
    QString CalIntervalFormatAtEntry;
    std::optional<QString> CalIntervalTextAtEntry;

    QLabel *pnl_Unit_Hdr = nullptr, *pnl_Parameter_Hdr = nullptr;
    QLineEdit *ManufacturerBox, *ModelNumberBox, *OptionBox, *SerialNumberBox, *DescriptionBox,
        *ClassCodeBox, *txt_ClassDescription, *PIDNumberBox, *ControlNumberBox, *LocationBox,
        *BuildingBox, *RoomNumberBox, *DepartmentBox, *DeptNumberBox, *UserBox, *SystemIDBox,
        *RecallIntervalBox;
    QComboBox* RecallIntervalUnitsBox = nullptr;
    QLineEdit *ParameterNameBox, *Qualifier1Box, *Qualifier2Box, *NominalValueBox,
        *UpperScaleLimitBox, *CalIntervalBox;
    std::array<QLineEdit*, 2> RangeLimitBox{};
    QComboBox *MeasurementAreaBox, *NominalUnitsBox, *OffsetUnitsBox, *CalIntervalUnitsBox;
    std::array<QToolButton*, 2> Spin1{}, Spin2{};  // up, down
};
