#pragma once
// The worksheet's "Measurement Results" group: the units lists of the
// measured values and the deviations, and the grid of the sample with the
// counterpart of every typed value (a measured value's deviation from the
// nominal, and the other way round) in the chosen units.
#include <QColor>
#include <QFrame>
#include <QList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "worksheets/dataentry/Counterparts.h"
#include "worksheets/dataentry/SampleGridLayout.h"
#include "worksheets/dataentry/SampleOutliers.h"
#include "worksheets/dataentry/SampleUnits.h"

class QComboBox;
class QLabel;
class SpreadGrid;
struct GridPasteBlock;
struct ParameterRecord;
struct RandomSamples;

// What the group reads and edits: the samples' units and stored values, the
// subject parameter's units (the defaults of the samples' units), the
// measurement area, the working parameter (its units and nominal value; the
// group writes its tolerance unit factor), and the units database the units
// lists are read from.
struct MeasurementDataParts {
    RandomSamples& samples;
    ParameterRecord& subject;
    const QString& measurementArea;
    ParameterRecord& templateParameter;
    const QString& unitsDatabasePath;
};

// Measured values shown grey stand outside the statistics; red ones are outliers.
inline const QColor kExcludedRowText(192, 192, 192);
inline const QColor kOutlierRowText(255, 0, 0);

class MeasurementDataPanel final : public QFrame {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> loading;
        std::function<bool()> suppressed;
    };
    MeasurementDataPanel(const MeasurementDataParts& parts, Hooks hooks, QWidget* parent);

    // The grid, for the commands that work on its cells.
    SpreadGrid* grid() const { return SS; }

    // The caption names the subject (true) or the measuring parameter.
    void showParameterKind(bool subject);

    // ---- units ----
    // The record's parameter (2 subject, 3 measuring) and the decimals of the
    // nominal value as shown.
    void setParameter(int p, int nominalDecimals);
    // Fills the four units lists for the measurement area and works out the
    // ratios and decimal shifts.
    void loadUnits();
    void MeasUnitsBox_Change();
    void DevUnitsBox_Change();
    QString measurementUnits() const;
    QString deviationUnits() const;
    // True when w is one of the units lists or inside one.
    bool holdsUnitsList(const QWidget* w) const;
    double measurementUnitsRatio() const { return measurementRatio_; }
    double deviationUnitsRatio() const { return deviationRatio_; }
    int measurementDecimalShift() const { return measurementShift_; }
    int deviationDecimalShift() const { return deviationShift_; }
    // A ratio of 0 is read as 1.
    void mendZeroRatios();
    CounterpartUnits counterpartUnits() const;
    // A value or spread in nominal units, in the measured values' units.
    double measuredOf(double nominalUnitsValue) const;
    double measuredSpread(double nominalUnitsSpread) const;

    // ---- the grid ----
    // Shading, columns and captions for the sample type.
    void ShadeGridColumns();
    void layOutColumns(const SampleGridLayout& layout, SampleType type);
    // The record's stored sample into the grid (none when a typed summary stands).
    void loadStoredSample(bool typedSummary);
    // Counterparts of one row from the kept column (1 or 2); the row's texts
    // of columns 1 and 2 as they then stand.
    RowPair updateRow(int row, int column, const CounterpartUnits& units);
    void updateRow(int row, int column) { updateRow(row, column, counterpartUnits()); }
    void refreshRows(int keptColumn);
    void refreshSelectedRows();
    void RefreshAllRows();
    // The rows of the grid as a paste wrote them, for the statistics and the
    // outlier commands, so that neither reads the grid again.
    struct KnownRows {
        QList<SampleRowText> rows;
        QList<OutlierRowState> outliers;
    };
    // The pasted block written with the counterparts of its rows, each cell
    // once, and the other rows refreshed as after any paste. Gives the grid's
    // rows as written, where no blank row is to be removed from among them.
    std::optional<KnownRows> pasteRows(const GridPasteBlock& block, int keptColumn,
                                       SampleType type);
    void showRowValidity(int row, bool notANumber);
    QList<SampleRowText> gridRows(int last) const;
    QList<OutlierRowState> outlierRows(int last) const;

signals:
    // The user chose other units; the rows and the statistics are to follow.
    void measurementUnitsChosen(int previousShift, int shift);
    void deviationUnitsChosen();

private:
    UnitsChoice choiceOf(const QComboBox* list) const;
    bool ratioFromList(QComboBox* list, double& ratio, bool tell);
    bool measurementRatioFromList(bool tell);
    bool deviationRatioFromList(bool tell);
    void ComputeUnitRatios();
    void ComputeAllUnitsDecimalShifts();
    void writeCounterparts(int row, int column, const RowPair& typed, const RowCounterpart& r);
    // fore: the text colour of the row's column 1.
    SampleRowText sampleRow(int row, const QString& measured, const QString& deviation,
                            const QString& stdDeviation, const QString& count,
                            const QColor& fore) const;
    OutlierRowState outlierState(int row, const QString& measured, const QColor& fore) const;
    std::optional<double> writtenMeasured(int row, const QString& text) const;

    MeasurementDataParts parts_;
    Hooks hooks_;
    int p_ = 2;
    int nominalDecimals_ = 0;
    bool filling_ = false;
    double measurementRatio_ = 1.0;
    double deviationRatio_ = 1.0;
    int measurementShift_ = 0;
    int deviationShift_ = 0;
    int previousMeasurementShift_ = 0;
    // The numbers of the texts the worksheet last wrote into each row (entry
    // 0 unused); a cell whose text has changed since is read again.
    struct WrittenRow {
        QString measured, deviation;
        std::optional<double> measuredValue, deviationValue;
    };
    std::vector<WrittenRow> written_;

    QLabel* pnlHeader_1 = nullptr;
    std::array<QLabel*, 2> pnl_UnitsLabel{};
    QComboBox* MeasUnitsBox = nullptr;
    QComboBox* DevUnitsBox = nullptr;
    QComboBox* NominalUnitsBox = nullptr;
    QComboBox* OffsetUnitsBox = nullptr;
    SpreadGrid* SS = nullptr;
};
