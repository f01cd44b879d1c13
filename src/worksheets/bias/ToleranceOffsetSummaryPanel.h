#pragma once
// The bias worksheet's summary data and its details: the measurement area and
// units lists, the nominal value and range boxes, and the item and parameter
// grids on their tabs. Its edits change the working copy's identification,
// units and ranges; the limits and the recompute they need are the window's.
#include <QWidget>
#include <optional>
#include <array>

#include "model/TemplateLimits.h"
#include "platform/ui/WidgetDeclarations.h"
#include "worksheets/bias/ToleranceOffsetPanel.h"

class QFont;
class SpreadGrid;
struct BiasSheetEditing;
struct BiasWorksheetState;
struct ParameterRecordFields;

// The entries of the interval-units lists of both grids.
const QStringList& IntervalUnitNames();

// Shows the worksheet's title on the window of the main screen.
void ShowBiasWorksheetTitle(const BiasWorksheetState& state, const ParameterRecordFields& t);

class ToleranceOffsetSummaryPanel final : public QWidget {
    Q_OBJECT
public:
    ToleranceOffsetSummaryPanel(const ToleranceOffsetPanelParts& parts, BiasWorksheetState& state,
                                BiasSheetEditing& editing, QWidget* parent);

    // The working copy shown: the lists filled for its area and units, the
    // grids and the range boxes.
    void loadUnits();
    void fillParameterGrid();
    void fillItemGrid();
    QString paraCell(int row) const;
    // The nominal value and units the parameter grid shows; nullopt before
    // the grid has that cell.
    std::optional<QString> shownNominal() const;
    // Before another item's parameter is shown: no area, no units, empty cells.
    void clearForNewItem();
    // The area list anew from the units database, the working area selected.
    void refillAreaList();
    void clearUnitLists();
    // The nominal value and range boxes' numbers shown with the working units.
    void reshowDataUnits();
    // The lists follow the area and units the combination worksheet left,
    // which the working copy then takes.
    void showUnitsChangedFrom(const QString& area, const QString& nominalUnits,
                              const QString& toleranceUnits);
    void rememberArea();
    // The box being edited taken before a command goes on; false when the
    // box is not one of the panel's.
    bool commitEntry(QLineEdit* box);

    QString nominalText() const;
    void setNominalText(const QString& text);
    QString nominalUnitsText() const;
    QString toleranceUnitsText() const;
    int nominalUnitsIndex() const;
    int toleranceUnitsIndex() const;
    // "Tolerance Units", "Uncertainty Units" or "Containment Units".
    void setToleranceUnitsCaption(const QString& caption);

    // Edit > Delete: true when the item grid has the focus and took it.
    bool deleteInItemGrid(QWidget* focus);
    // 0 area, 1 nominal units, 2 tolerance units; 3 the nominal value box.
    void focusControl(int which);
    // The grids' rows and captions fitted to the fonts of the shown window.
    void fitGridRows();
    void finishLayout(const QFont& captionFont, double screenScaleY);

signals:
    // A change needs the limit of a side, the limits of bias data (the
    // nominal units changed), the tolerance units applied, or a recompute.
    void limitNeeded(LimitSide side);
    void nominalUnitsChanged();
    void toleranceUnitsChanged();
    void recomputeNeeded();
    void infoClicked(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSummary(QWidget* summaryHost);
    void buildDetails();
    void connectGrids();
    void setParaCell(int row, const QString& text);
    QComboBox* listOfRow(int row) const;
    void syncListCell(int row);
    void listStateChanged(QObject* list);
    void listCellChosen(int row);
    void itemCellChanged(int row);
    void paraCellChanged(int row);
    void paraCellLeft(int row);
    void nominalValueChanged();
    void rangeOrScaleChanged(int row);
    void areaChosen();
    void nominalUnitsChosen();
    void toleranceUnitsChosen();
    void showRangeAndScale();
    void dataLostFocus(int index);
    QString revisionDateText() const;

    const ToleranceOffsetPanelParts p_;
    BiasWorksheetState& state_;
    BiasSheetEditing& editing_;
    bool fillingGrid_ = false;
    int measAreaIndex_ = -1;

    QGroupBox* pnl_Summary = nullptr;
    QComboBox* cbo_MeasArea = nullptr;
    QComboBox* cbo_NominalUnits = nullptr;
    QComboBox* cbo_ToleranceUnits = nullptr;
    QLabel* pnl_DataLabel6 = nullptr;
    // txt_Data(0) upper range limit, (1) lower range limit, (2) full scale,
    // (3) nominal value.
    std::array<QLineEdit*, 4> txt_Data{};
    QTabWidget* tab_Details = nullptr;
    SpreadGrid* ss_para = nullptr;
    SpreadGrid* ss_Item = nullptr;
    std::array<QToolButton*, 2> gridInfo_{};
};
