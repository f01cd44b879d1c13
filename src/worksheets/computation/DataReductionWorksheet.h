#pragma once
// The computation error worksheet ("Computation Error Uncertainty
// Worksheet"): thirty calculated variables of one module slot in a grid,
// each row's rounding error and the slot's total. Modal; it works on slot
// CurrentModule (12 for row 9 of the main table, 1 to 10 for a module). OK
// stores the grid into the slot and hands the total to the opener; Cancel
// puts the slot back as it was at opening.
#include <QDialog>
#include <QString>
#include <array>

#include "model/Tables.h"
#include "worksheets/computation/ComputationErrors.h"

// The window's caption, followed by the current row ("Error Source 3").
inline const QString kDataReductionCaption =
    QStringLiteral("Computation Error Uncertainty Worksheet - ");

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;
class SpreadGrid;

class DataReductionWorksheet final : public QDialog {
    Q_OBJECT
public:
    explicit DataReductionWorksheet(QWidget* parent = nullptr);
    ~DataReductionWorksheet() override;

    void mnu_Exit_Click(int index);  // 1 OK, 2 Cancel
    // The Edit menu's commands by index: 1 Cut, 2 Copy, 3 Paste, 4 Delete,
    // 5 Select All, 7 Insert Row, 8 Delete Row.
    void mnu_Edit_Click(int index);
    void mnu_Edit_Undo_Click();
    // The Edit menu opened: which commands apply to the focused control.
    void mnu_Edit_Opened();
    void tb_ButtonClick(const QString& key);

    // A grid cell that the user changed (the grid's own announcement).
    void SS_Change(int row, int column);
    void ComputeRowUncertainty(int row);
    void ComputeTotalUncertainty();
    void RecomputeAllRows();
    void StoreGridRows();

    int slot() const { return m_; }
    double RowUnitUncertainty(int row) const;
    bool worksheetChanged() const { return worksheetChanged_; }
    bool exitCancelled() const { return exitCancelled_; }
    const computation::TotalUncertainty& total() const { return total_; }

    SpreadGrid* SS = nullptr;
    QLabel *DataReductionSigmaPanel = nullptr, *DataReductionUnitsPanel = nullptr;
    QLabel* pnl_UncertaintyLabel = nullptr;
    QWidget* pnl_Procedure = nullptr;
    QLabel* pnl_Procedure_Hdr = nullptr;
    std::array<QLabel*, 5> pnl_Step{}, pnl_StepLabel{};
    QPushButton *cmd_Notes = nullptr, *cmd_Print = nullptr;
    QToolBar* tb = nullptr;
    std::array<QAction*, 9> mnu_Edit{};  // 1 to 8, 6 the separator
    QAction* mnu_Edit_Undo = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction *mnu_View = nullptr, *mnu_Pareto = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // What the program last wrote into a numeric cell: while the cell still
    // shows that text, the value stands as computed, not as rounded.
    struct Shown {
        QString text;
        double value = 0.0;
        QString format;
    };
    // The slot as it was at opening, for Cancel.
    struct Snapshot {
        qint16 rowCount = 0;
        std::array<QString, 31> description, typicalFormat, calcFormat, coefficientFormat,
            uncertaintyFormat;
        std::array<double, 31> typical{}, calcs{}, coefficient{}, uncertainty{};
        std::array<qint16, 31> digits{};
        double total = 0.0;
        QString totalFormat;
        qint32 notesSelected = 0;
        Table3<double> correlations;
        Table3<qint16> counts, compensating;
        Table3<QString> samplesX, samplesY;
    };

    void buildWindow();
    void buildMenus();
    void BuildToolbar();
    void Form_Load();
    void showRow(int r);
    void putValue(int r, int c, double value, const QString& format);
    double cellValue(int r, int c) const;
    QString cellFormat(int r, int c) const;
    bool gridFocused() const;
    void cellLeft(int newRow);
    void deriveCoefficient(int r);
    void gridEdited();
    void moveRowState(int at, int count);
    bool pasteRefused(const std::array<std::array<QString, 7>, 31>& before);
    std::array<std::array<QString, 7>, 31> gridTexts() const;
    void putGridTexts(const std::array<std::array<QString, 7>, 31>& texts);
    void cmdOK();
    void cmdCancel();
    void restoreSlot();
    void closeWindow(int result);
    void notAvailable(const QString& what);

    int m_ = computation::kMainSlot;
    bool loading_ = false;
    bool closing_ = false;
    bool worksheetChanged_ = false;
    bool gridEdited_ = false;
    bool exitCancelled_ = false;
    int currentGridRow_ = 1;
    QString openerScreen_;
    QString focusCellText_;
    std::array<std::array<Shown, 7>, 31> shown_{};
    std::array<double, 31> rowUnit_{};
    // A typed uncertainty on a row without a number of calculations, which
    // the row formula cannot give: it stands until the row gets one.
    std::array<bool, 31> typedU_{};
    computation::TotalUncertainty total_;
    Snapshot snap_;
};

// Opens the worksheet modally for CurrentModule, as row 9 of the main table
// does for slot 12.
void ShowDataReductionWorksheet(QWidget* parent);
