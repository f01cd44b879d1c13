#pragma once
// The "Reference Values" group of the error-source worksheet: the
// measurement area, the nominal and uncertainty units, and the nominal value
// with its three references (the last one the sample mean, shown only).
#include <QGroupBox>
#include <array>
#include <functional>
#include <optional>

#include "platform/ui/WidgetDeclarations.h"
#include "worksheets/errorsource/ErrorSourceEditing.h"

// The texts the group shows.
struct ReferenceTexts {
    QString area, nominalUnits, offsetUnits;
    std::array<QString, 4> names, values;
};

class ReferenceValuesPanel : public QGroupBox, private ErrorSourceTabState {
    Q_OBJECT
public:
    // The lists come from the units database at unitsDatabasePath;
    // sampleInGrid tells whether the sample grid holds values.
    ReferenceValuesPanel(ErrorSourceEditing& editing, const ErrorSourceFlags& flags,
                         const QString& unitsDatabasePath, std::function<bool()> sampleInGrid,
                         QWidget* parent = nullptr);

    ReferenceTexts texts() const;
    QString nominalUnits() const;
    QString offsetUnits() const;
    QString referenceText(int k) const;
    void setReferenceText(int k, const QString& text);
    // The same for a result: the box is rewritten only when its text changes.
    void showReferenceText(int k, const QString& text);
    // The caption and the name of the sample-mean reference.
    void setSampleMeanName(const QString& name);

    // The area, units and references of the working copy.
    void showSource();
    // The area, units and references an imported result brings; the own
    // ones are kept for restoreOwnUnits.
    void showImported(const QString& area, const QString& nominalUnits, const QString& offsetUnits,
                      const QString& nominal, const QString& estimated);
    // Fills the lists again after the units were revised, keeping the picks.
    void refillUnitLists(const QString& area, const QString& nominal, const QString& offset);
    void clearArea();
    // References 1 and 2 shown.
    void showOwnReferences(bool shown);
    // While imported results are used the area and units are theirs:
    // closed to change, and references 1 and 2 hidden.
    void useImportedUnits(bool imported);
    // The own area and units into the working copy again, after an import.
    void restoreOwnUnits();
    // The names and values of references 1 to 3 into the working copy.
    void takeReferences();
    // The values again in the nominal units.
    void reshowValues(const QString& units);
    void ComputeUnitsDecimalShift();
    // The leave handling of a box of the group; other boxes are left alone.
    void leaveBox(QObject* box);

signals:
    // The nominal value was typed while the grid holds no sample.
    void nominalValueTyped();
    // The limit and the uncertainty are to be computed again.
    void limitInputsChanged();
    // A reference was left while the grid holds a sample.
    void sampleInputsChanged();
    // The nominal value of relative uncertainty units changed.
    void relativeUnitsChanged();
    void nominalUnitsChanged();
    void offsetUnitsChanged();
    void infoRequested(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QString& unitsDatabasePath_;
    std::function<bool()> sampleInGrid_;
    QComboBox *MeasAreaBox = nullptr, *NominalUnitsBox = nullptr, *OffsetUnitsBox = nullptr;
    std::array<QLineEdit*, 4> ReferenceNameBox{}, ReferenceValueBox{};
    // The values shown as results, by what their boxes were last seen to show.
    std::array<ShownText*, 4> shownReference_{};
    std::array<QLabel*, 4> pnl_ReferenceName{};
    int AreaListPosition = -1;
    int NominalUnitsListPosition = -1;
    int OffsetUnitsListPosition = -1;
    struct OwnUnits {
        QString area, nominalUnits, offsetUnits;
        double unitFactor = 1.0;
        qint16 decimalShift = 0;
    };
    std::optional<OwnUnits> ownUnits_;

    bool keyDown(QObject* box, int key);
    void checkRelativeUnits();
    void MeasAreaBox_LostFocus();
    void NominalUnitsBox_LostFocus();
    void OffsetUnitsBox_LostFocus();
    void ReferenceValueBox_Change(int k);
    void ReferenceValueBox_LostFocus(int k);
};
