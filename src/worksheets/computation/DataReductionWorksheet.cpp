#include "worksheets/computation/DataReductionWorksheet.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/EntryHelpers.h"
#include "app/WindowHelpers.h"
#include "app/WorksheetToolbar.h"
#include "core/CombinedUncertainty.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/ComputationErrorHandOver.h"
#include "screens/MainScreenLogic.h"
#include "screens/ScreenFunctions.h"
#include "screens/main/MainScreen.h"

using namespace computation;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kFixedFormat = QStringLiteral("#,##0.000");
const QString kRowFormat = QStringLiteral("#,##0.0000");

int validSlot(int m) {
    return m >= 1 && m <= kMainSlot ? m : kMainSlot;
}

template <class T>
void copySlot(const Table3<T>& from, Table3<T>& to, int m) {
    if (from.empty())
        return;
    if (to.empty() || to.ub2() < from.ub2())
        to.resizeKeep(std::max(to.ub0(), from.ub0()), std::max(to.ub1(), from.ub1()),
                      std::max(to.ub2(), from.ub2()));
    for (int i = 0; i <= to.ub1(); ++i)
        for (int j = 0; j <= to.ub2(); ++j)
            to.at(m, i, j) = from.contains(m, i, j) ? from.at(m, i, j) : T{};
}

}  // namespace

DataReductionWorksheet::DataReductionWorksheet(QWidget* parent) : QDialog(parent) {
    setObjectName(Screen::DataReductionWorksheet);
    setModal(true);
    buildWindow();
    Form_Load();
}

DataReductionWorksheet::~DataReductionWorksheet() = default;

void DataReductionWorksheet::notAvailable(const QString& what) {
    MsgBox(QStringLiteral("%1 of the computation error worksheet is not available yet.").arg(what),
           MsgButtons::OK, MsgIcon::Information, QStringLiteral("Velmoran"));
}

// ---- the window ----

void DataReductionWorksheet::buildMenus() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));
    bar->addAction(QStringLiteral("&OK"), this, [this] { mnu_Exit_Click(1); })
        ->setObjectName(QStringLiteral("mnu_Exit(1)"));
    bar->addAction(QStringLiteral("&Cancel"), this, [this] { mnu_Exit_Click(2); })
        ->setObjectName(QStringLiteral("mnu_Exit(2)"));
    const auto later = [this](QMenu* menu, const char* item) {
        const QString text = QString::fromLatin1(item);
        if (text == QLatin1String("-")) {
            menu->addSeparator();
            return;
        }
        menu->addAction(text, this, [this, text] {
            notAvailable(QStringLiteral("The command \"%1\"").arg(QString(text).remove(QLatin1Char('&'))));
        });
    };
    QMenu* print = bar->addMenu(QStringLiteral("&Print"));
    print->setObjectName(QStringLiteral("mnu(1)"));
    for (const char* item : {"&Print", "Pre&view", "&Include Notes", "-", "Report &Fonts",
                             "Report &Nomenclature"})
        later(print, item);

    mnuEdit = bar->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnu(2)"));
    mnu_Edit_Undo = mnuEdit->addAction(QStringLiteral("&Undo"), this, [this] { mnu_Edit_Undo_Click(); });
    mnu_Edit_Undo->setObjectName(QStringLiteral("mnu_Edit_Undo"));
    mnu_Edit_Undo->setEnabled(false);
    mnuEdit->addSeparator();
    const struct {
        const char* caption;
        QKeySequence key;
    } items[] = {{nullptr, {}},
                 {"Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
                 {"&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
                 {"&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
                 {"&Delete", QKeySequence(Qt::Key_Delete)},
                 {"Select &All", QKeySequence(Qt::CTRL | Qt::Key_A)},
                 {nullptr, {}},
                 {"&Insert Row", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
                 {"&Delete Row", QKeySequence(Qt::SHIFT | Qt::Key_Delete)}};
    for (int i = 1; i <= 8; ++i) {
        if (!items[i].caption) {
            mnuEdit->addSeparator();
            continue;
        }
        QAction* a = mnuEdit->addAction(QString::fromLatin1(items[i].caption), this,
                                        [this, i] { mnu_Edit_Click(i); });
        a->setObjectName(QStringLiteral("mnu_Edit(%1)").arg(i));
        a->setShortcut(items[i].key);
        // The grid's own keys; a cell being edited keeps its text keys.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        SS->addAction(a);
        mnu_Edit[std::size_t(i)] = a;
    }
    connect(mnuEdit, &QMenu::aboutToShow, this, [this] { mnu_Edit_Opened(); });

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnu(3)"));
    for (const char* item : {"System &Diagram", "&System Equation", "System &Error Equation", "-",
                             "&Pareto Diagram"})
        later(view, item);
    mnu_View = view->menuAction();
    mnu_Pareto = bar->addAction(QStringLiteral("Pareto &Diagram"), this,
                                [this] { notAvailable(QStringLiteral("The Pareto diagram")); });
    mnu_Pareto->setObjectName(QStringLiteral("mnu(4)"));
    QMenu* run = bar->addMenu(QStringLiteral("&Run"));
    run->setObjectName(QStringLiteral("mnu(5)"));
    for (const char* item : {"&External Application", "&Spreadsheet", "&Calculator", "-",
                             "Run &Options"})
        later(run, item);
    bar->addAction(QStringLiteral("Correl&ations"), this,
                   [this] { notAvailable(QStringLiteral("The Correlations command")); })
        ->setObjectName(QStringLiteral("mnu(6)"));
    bar->addAction(QStringLiteral("&Notes"), this,
                   [this] { notAvailable(QStringLiteral("The notes")); })
        ->setObjectName(QStringLiteral("mnu(7)"));
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnu(8)"));
    for (const char* item : {"&Estimating Computation Error Uncertainty", "&Detailed Procedure",
                             "&Procedure Steps", "-", "Analysis Guide Topic"})
        later(help, item);
    layout()->setMenuBar(bar);
}

void DataReductionWorksheet::buildWindow() {
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(4);
    outer->setContentsMargins(6, 0, 6, 6);
    tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("tb"));
    outer->addWidget(tb);

    auto* body = new QHBoxLayout;
    body->setSpacing(8);
    pnl_Procedure = new QFrame(this);
    pnl_Procedure->setObjectName(QStringLiteral("pnl_Procedure"));
    pnl_Procedure->setFixedWidth(170);
    auto* steps = new QVBoxLayout(pnl_Procedure);
    steps->setContentsMargins(4, 4, 4, 4);
    steps->setSpacing(2);
    pnl_Procedure_Hdr = new QLabel(QStringLiteral("Procedure"), pnl_Procedure);
    pnl_Procedure_Hdr->setObjectName(QStringLiteral("pnl_Procedure_Hdr"));
    pnl_Procedure_Hdr->setAlignment(Qt::AlignCenter);
    pnl_Procedure_Hdr->setStyleSheet(
        QStringLiteral("background: rgb(0, 0, 128); color: white; font-weight: bold; padding: 3px"));
    steps->addWidget(pnl_Procedure_Hdr);
    steps->addSpacing(2);
    const char* labels[] = {"Describe the\nCalculated Variable", "Enter a Typical\nCalculated Value",
                            "Enter the Approx.\nNo. of Calculations",
                            "Enter the Precision\nof Each Calculation",
                            "Enter the Value's\nSensitivity Coefficient"};
    for (std::size_t i = 0; i < 5; ++i) {
        auto* panel = new QWidget(pnl_Procedure);
        panel->setStyleSheet(QStringLiteral("background: white"));
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(2, 1, 2, 1);
        pnl_Step[i] = new QLabel(QStringLiteral("\u25A1"), panel);
        pnl_Step[i]->setObjectName(QStringLiteral("pnl_Step(%1)").arg(i));
        pnl_Step[i]->setFixedWidth(16);
        pnl_StepLabel[i] = new QLabel(QString::fromUtf8(labels[i]), panel);
        pnl_StepLabel[i]->setObjectName(QStringLiteral("pnl_StepLabel(%1)").arg(i));
        QFont f = pnl_StepLabel[i]->font();
        f.setPointSizeF(std::max(7.0, f.pointSizeF() - 1.0));
        pnl_StepLabel[i]->setFont(f);
        row->addWidget(pnl_Step[i]);
        row->addWidget(pnl_StepLabel[i], 1);
        steps->addWidget(panel);
    }
    steps->addSpacing(8);
    cmd_Notes = new QPushButton(QStringLiteral("Notes"), pnl_Procedure);
    cmd_Notes->setObjectName(QStringLiteral("cmd_Notes"));
    connect(cmd_Notes, &QPushButton::clicked, this, [this] { notAvailable(QStringLiteral("The notes")); });
    cmd_Print = new QPushButton(QStringLiteral("Print"), pnl_Procedure);
    cmd_Print->setObjectName(QStringLiteral("cmd_Print"));
    connect(cmd_Print, &QPushButton::clicked, this,
            [this] { notAvailable(QStringLiteral("Printing")); });
    steps->addWidget(cmd_Notes);
    steps->addWidget(cmd_Print);
    steps->addStretch(1);
    body->addWidget(pnl_Procedure);

    auto* right = new QVBoxLayout;
    SS = new SpreadGrid(this);
    SS->setObjectName(QStringLiteral("SS"));
    SS->setMaxRows(kRows);
    SS->setMaxCols(6);
    const int widths[] = {0, 250, 115, 100, 90, 115, 115};
    for (int c = 1; c <= 6; ++c)
        SS->setColWidth(c, widths[c]);
    SS->horizontalHeader()->setMinimumHeight(38);
    SS->SetOddEvenRowColor(QColor(240, 240, 240), Qt::black, Qt::white, Qt::black);
    SS->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: rgb(225, 220, 190); }"));
    for (int c = 2; c <= 6; ++c)
        SS->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    SS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SS->setSelectionMode(QAbstractItemView::ContiguousSelection);
    int gridWidth = SS->verticalHeader()->sizeHint().width() + 2 * SS->frameWidth() +
                    SS->verticalScrollBar()->sizeHint().width() + 4;
    for (int c = 1; c <= 6; ++c)
        gridWidth += widths[c];
    SS->setMinimumWidth(gridWidth);
    for (int r = 1; r <= kRows; ++r)
        SS->setRowHeight(r, 22);
    connect(SS, &SpreadGrid::cellEdited, this, [this](int r, int c) { SS_Change(r, c); });
    // A double-click edits inside the cell: the arrows move within its text.
    connect(SS, &QTableWidget::cellDoubleClicked, this,
            [this](int, int) { SS->setArrowsExitEditMode(false); });
    connect(SS, &QTableWidget::currentCellChanged, this,
            [this](int r, int c, int, int) {
                focusCellText_ = r >= 0 && c >= 0 ? SS->cellText(r + 1, c + 1) : QString();
                cellLeft(r + 1);
            });
    right->addWidget(SS, 1);

    auto* result = new QHBoxLayout;
    result->addStretch(1);
    pnl_UncertaintyLabel = new QLabel(QStringLiteral("Total Computation Uncertainty"), this);
    pnl_UncertaintyLabel->setObjectName(QStringLiteral("pnl_UncertaintyLabel"));
    pnl_UncertaintyLabel->setStyleSheet(QStringLiteral("font-weight: bold"));
    result->addWidget(pnl_UncertaintyLabel);
    DataReductionSigmaPanel = new QLabel(this);
    DataReductionSigmaPanel->setObjectName(QStringLiteral("DataReductionSigmaPanel"));
    DataReductionSigmaPanel->setFrameShape(QFrame::Panel);
    DataReductionSigmaPanel->setFrameShadow(QFrame::Sunken);
    DataReductionSigmaPanel->setMinimumWidth(130);
    DataReductionSigmaPanel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DataReductionSigmaPanel->setStyleSheet(QStringLiteral("background: white; font-weight: bold"));
    result->addWidget(DataReductionSigmaPanel);
    DataReductionUnitsPanel = new QLabel(this);
    DataReductionUnitsPanel->setObjectName(QStringLiteral("DataReductionUnitsPanel"));
    DataReductionUnitsPanel->setMinimumWidth(120);
    result->addWidget(DataReductionUnitsPanel);
    right->addLayout(result);
    body->addLayout(right, 1);
    outer->addLayout(body, 1);
    buildMenus();
    // The qt application's focus decides Insert Row and Delete Row.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != this)
            return;
        const bool grid = now == SS || SS->isAncestorOf(now);
        for (int i : {7, 8})
            mnu_Edit[std::size_t(i)]->setEnabled(grid);
        if (grid)
            for (int i : {1, 2, 3, 4, 5})
                mnu_Edit[std::size_t(i)]->setEnabled(true);
    });
    resize(gridWidth + 170 + 30, 720);
}

void DataReductionWorksheet::BuildToolbar() {
    const auto run = [this](const char* key) {
        return [this, key] { tb_ButtonClick(QString::fromLatin1(key)); };
    };
    std::vector<WorksheetToolbarEntry> entries = {
        {"OK", "OK", run("OK")},
        {"cancel", "Cancel", run("cancel")},
        {nullptr, nullptr, {}},
        {"print", "Print Report", run("print")},
        {"preview", "Preview Report", run("preview")},
        {nullptr, nullptr, {}},
        {"undo", "Undo", run("undo")},
        {"cutBlue", "Cut", run("cutBlue")},
        {"copyBlue", "Copy", run("copyBlue")},
        {"pasteBlue", "Paste", run("pasteBlue")},
        {"deleteRed", "Delete", run("deleteRed")},
        {"insertRow", "Insert Row", run("insertRow")},
        {"deleteRow", "Delete Row", run("deleteRow")},
        {nullptr, nullptr, {}},
        {"run", "Run External Application", run("run")},
        {"spreadsheet", "Run Spreadsheet", run("spreadsheet")},
        {"calculator", "Run Calculator", run("calculator")}};
    if (m_ != kMainSlot) {
        entries.push_back({nullptr, nullptr, {}});
        entries.push_back({"sysDiagram", "System Diagram", run("sysDiagram")});
        entries.push_back({"sysEqn", "System Equation", run("sysEqn")});
        entries.push_back({"sysErrEqn", "System Error Equation", run("sysErrEqn")});
    }
    entries.push_back({nullptr, nullptr, {}});
    entries.push_back({"help", "Help", run("help")});
    BuildWorksheetToolbar(tb, entries);
}

void DataReductionWorksheet::tb_ButtonClick(const QString& key) {
    static const std::pair<const char*, int> edits[] = {{"cutBlue", 1},   {"copyBlue", 2},
                                                        {"pasteBlue", 3}, {"deleteRed", 4},
                                                        {"insertRow", 7}, {"deleteRow", 8}};
    if (key == QLatin1String("OK"))
        mnu_Exit_Click(1);
    else if (key == QLatin1String("cancel"))
        mnu_Exit_Click(2);
    else if (key == QLatin1String("undo"))
        mnu_Edit_Undo_Click();
    else {
        for (const auto& [k, i] : edits)
            if (key == QLatin1String(k)) {
                mnu_Edit_Click(i);
                return;
            }
        notAvailable(QStringLiteral("This command"));
    }
}

// ---- loading ----

void DataReductionWorksheet::Form_Load() {
    loading_ = true;
    openerScreen_ = CurrentScreen;
    m_ = validSlot(CurrentModule);
    const int m = m_;
    BuildToolbar();
    const bool main = m == kMainSlot;
    mnu_View->setVisible(!main);
    mnu_Pareto->setVisible(main);

    const auto heading = [](const char* a, const char* b) {
        return QString::fromUtf8(a) + kCrLf + QString::fromUtf8(b);
    };
    SS->setColHeaderText(1, heading("Error Source", "Description"));
    SS->setColHeaderText(2, heading("Typical Value", "(Optional)"));
    SS->setColHeaderText(3, heading("Approx.", "No. Calcs"));
    SS->setColHeaderText(4, heading("Decimal", "Digits"));
    SS->setColHeaderText(5, heading("Sensitivity", "Coefficient"));
    SS->setColHeaderText(6, heading("Computation", "Uncertainty"));

    // The slot as it stands, for Cancel: before the opening recomputes it.
    snap_.rowCount = ComputationRowCount[std::size_t(m)];
    for (int r = 1; r <= kRows; ++r) {
        const std::size_t k = std::size_t(r);
        snap_.description[k] = ComputationDescription.at(m, r);
        snap_.typical[k] = ComputationTypicalValue.at(m, r);
        snap_.typicalFormat[k] = ComputationTypicalValueFormat.at(m, r);
        snap_.calcs[k] = ComputationCalcCount.at(m, r);
        snap_.calcFormat[k] = ComputationCalcCountFormat.at(m, r);
        snap_.digits[k] = ComputationDecimalDigits.at(m, r);
        snap_.coefficient[k] = ComputationCoefficient.at(m, r);
        snap_.coefficientFormat[k] = ComputationCoefficientFormat.at(m, r);
        snap_.uncertainty[k] = ComputationUncertainty.at(m, r);
        snap_.uncertaintyFormat[k] = ComputationUncertaintyFormat.at(m, r);
    }
    snap_.total = ComputationTotalUncertainty[std::size_t(m)];
    snap_.totalFormat = ComputationTotalFormat[std::size_t(m)];
    snap_.notesSelected = ReportNotesSelected[8];
    snap_.correlations = ComputationCorrelations;
    snap_.counts = ComputationPairCounts;
    snap_.compensating = ComputationPairCompensating;
    if (std::size_t(m) < ComputationPairSamplesX.size()) {
        snap_.samplesX = ComputationPairSamplesX[std::size_t(m)];
        snap_.samplesY = ComputationPairSamplesY[std::size_t(m)];
    }

    // Every filled row recomputed and stored: the tables hold what is shown.
    ComputeComputationSlot(m);
    for (int r = 1; r <= kRows; ++r)
        showRow(r);
    DataReductionUnitsPanel->setText(ModuleUncertaintyUnits[std::size_t(m)]);
    ComputeTotalUncertainty();
    SS->setChangeMade(false);
    mnu_Edit[7]->setEnabled(false);
    mnu_Edit[8]->setEnabled(false);
    worksheetChanged_ = false;
    gridEdited_ = false;
    currentGridRow_ = 1;
    SS->SetActiveCell(1, 1);
    focusCellText_ = SS->cellText(1, 1);
    setWindowTitle(kDataReductionCaption + QStringLiteral("Error Source 1"));
    loading_ = false;
}

void DataReductionWorksheet::showRow(int r) {
    const int m = m_;
    SS->setCellText(r, 1, ComputationDescription.at(m, r));
    const auto stored = [&](int c, double v, const QString& format) {
        Shown& s = shown_[std::size_t(r)][std::size_t(c)];
        s.value = v;
        s.format = format;
        s.text = storedValueText(v, format);
        SS->setCellText(r, c, s.text);
    };
    stored(2, ComputationTypicalValue.at(m, r), ComputationTypicalValueFormat.at(m, r));
    stored(3, ComputationCalcCount.at(m, r), ComputationCalcCountFormat.at(m, r));
    const qint16 d = ComputationDecimalDigits.at(m, r);
    putValue(r, 4, d, QStringLiteral("0"));
    stored(5, ComputationCoefficient.at(m, r), ComputationCoefficientFormat.at(m, r));
    putValue(r, 6, ComputationUncertainty.at(m, r), ComputationUncertaintyFormat.at(m, r));
    const RowUncertainty row = rowUncertainty(ComputationCalcCount.at(m, r), d,
                                              ComputationCoefficient.at(m, r));
    rowUnit_[std::size_t(r)] = row.perUnit;
    typedU_[std::size_t(r)] =
        keepsTypedUncertainty(ComputationCalcCount.at(m, r), ComputationUncertainty.at(m, r));
}

void DataReductionWorksheet::putValue(int r, int c, double value, const QString& format) {
    Shown& s = shown_[std::size_t(r)][std::size_t(c)];
    s.value = value;
    s.format = format;
    s.text = value == 0.0 ? QString() : formatNumber(value, format);
    SS->setCellText(r, c, s.text);
}

double DataReductionWorksheet::cellValue(int r, int c) const {
    const QString t = SS->cellText(r, c);
    const Shown& s = shown_[std::size_t(r)][std::size_t(c)];
    if (!t.isEmpty() && t == s.text)
        return s.value;
    return ControlNumber(t);
}

QString DataReductionWorksheet::cellFormat(int r, int c) const {
    const QString t = SS->cellText(r, c);
    if (t.trimmed().isEmpty())
        return QStringLiteral("#,##0");
    const Shown& s = shown_[std::size_t(r)][std::size_t(c)];
    if (t == s.text && !s.format.isEmpty())
        return s.format;
    return DecimalFormatQuiet(ControlDecimalPlaces(t));
}

double DataReductionWorksheet::RowUnitUncertainty(int row) const {
    return row >= 0 && row <= kRows ? rowUnit_[std::size_t(row)] : 0.0;
}

// ---- the row and the total ----

void DataReductionWorksheet::ComputeRowUncertainty(int row) {
    if (row < 1 || row > kRows)
        return;
    const std::size_t k = std::size_t(row);
    const double N = cellValue(row, 3);
    const RowUncertainty r = rowUncertainty(N, cellValue(row, 4), cellValue(row, 5));
    rowUnit_[k] = r.perUnit;
    if (typedU_[k] && keepsTypedUncertainty(N, cellValue(row, 6)))
        return;
    typedU_[k] = false;
    putValue(row, 6, r.u, r.format);
    SS->setRow(row);
    SS->setCol(6);
}

void DataReductionWorksheet::ComputeTotalUncertainty() {
    const bool wasInvalid = total_.invalid;
    const int n = LastFilledRow(SS, 6);
    RowValues u{};
    for (int i = 1; i <= n; ++i)
        u[std::size_t(i)] = cellValue(i, 6);
    total_ = combineRows(m_, u, n);
    ComputationRowCount[std::size_t(m_)] = qint16(n);
    if (total_.invalid) {
        DataReductionSigmaPanel->setText(kNotComputedText);
        DataReductionSigmaPanel->setToolTip(kInvalidCorrelationTitle);
        if (!wasInvalid && !loading_)
            MsgBox(kComputationInvalidText, MsgButtons::OK, MsgIcon::Exclamation,
                   kInvalidCorrelationTitle);
        return;
    }
    DataReductionSigmaPanel->setText(total_.text);
    DataReductionSigmaPanel->setToolTip(QString());
}

void DataReductionWorksheet::StoreGridRows() {
    const int m = m_;
    for (int r = 1; r <= kRows; ++r) {
        ComputationDescription.at(m, r) = SS->cellText(r, 1);
        ComputationTypicalValue.at(m, r) = cellValue(r, 2);
        ComputationTypicalValueFormat.at(m, r) = cellFormat(r, 2);
        ComputationCalcCount.at(m, r) = cellValue(r, 3);
        ComputationCalcCountFormat.at(m, r) = cellFormat(r, 3);
        ComputationDecimalDigits.at(m, r) = storedDigits(cellValue(r, 4));
        ComputationCoefficient.at(m, r) = cellValue(r, 5);
        ComputationCoefficientFormat.at(m, r) = cellFormat(r, 5);
        ComputationUncertainty.at(m, r) = cellValue(r, 6);
        ComputationUncertaintyFormat.at(m, r) = cellFormat(r, 6);
    }
    // The total from the rows as they stand, not from the panel's text.
    ComputeTotalUncertainty();
    ComputationTotalUncertainty[std::size_t(m)] = total_.value;
    ComputationTotalFormat[std::size_t(m)] = total_.format;
}

// ---- OK and Cancel ----

void DataReductionWorksheet::mnu_Exit_Click(int index) {
    if (index == 1)
        cmdOK();
    else
        cmdCancel();
}

void DataReductionWorksheet::cmdOK() {
    SS->endEdit();
    ComputeTotalUncertainty();
    if (total_.invalid) {
        MsgBox(kComputationInvalidText, MsgButtons::OK, MsgIcon::Exclamation,
               kInvalidCorrelationTitle);
        return;
    }
    closing_ = true;
    const bool main = m_ == kMainSlot;
    if (!main)
        ReportNotesSelected[8] = snap_.notesSelected;
    StoreGridRows();
    ui().processEvents();
    ComputationWorksheetUpdated = true;
    ComputeDataReductionUncertainty();
    if (SS->ChangeMade() || gridEdited_)
        AnalysisChanged = true;
    CorrelationPairIndex = {1, 2};
    if (main) {
        const int s = CurrentErrorSource;
        ui().processEvents();
        ComputeCombinedUncertainty();
        if (s >= 0 && s <= 11) {
            const bool defined = ErrorSourceStdUncertainty[std::size_t(s)] > 0.0;
            ErrorSourceDefined[std::size_t(s)] = defined;
            if (defined) {
                if (ProcessStepDone.size() < 10)
                    ProcessStepDone.resize(10);
                ProcessStepDone[6] = -1;
            }
        }
        FormControlCommand = s;
        if (Velmoran* v = Velmoran::instance())
            CmdFormControl_Click(v);
    }
    // A module's row is written above; the System Model windows, once they
    // exist, refresh their display from it.
    ui().processEvents();
    closeWindow(QDialog::Accepted);
}

void DataReductionWorksheet::cmdCancel() {
    SS->endEdit();
    exitCancelled_ = false;
    if (m_ != kMainSlot)
        ReportNotesSelected[8] = snap_.notesSelected;
    if (worksheetChanged_) {
        const MsgAnswer a =
            MsgBox(QStringLiteral("Do you want to retain computation error changes?"),
                   MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Changes Made"));
        if (a == MsgAnswer::Yes) {
            cmdOK();
            return;
        }
        if (a != MsgAnswer::No) {
            exitCancelled_ = true;
            return;
        }
    }
    closing_ = true;
    restoreSlot();
    ui().processEvents();
    exitCancelled_ = false;
    closeWindow(QDialog::Rejected);
}

void DataReductionWorksheet::restoreSlot() {
    const int m = m_;
    ComputationRowCount[std::size_t(m)] = snap_.rowCount;
    for (int r = 1; r <= kRows; ++r) {
        const std::size_t k = std::size_t(r);
        ComputationDescription.at(m, r) = snap_.description[k];
        ComputationTypicalValue.at(m, r) = snap_.typical[k];
        ComputationTypicalValueFormat.at(m, r) = snap_.typicalFormat[k];
        ComputationCalcCount.at(m, r) = snap_.calcs[k];
        ComputationCalcCountFormat.at(m, r) = snap_.calcFormat[k];
        ComputationDecimalDigits.at(m, r) = snap_.digits[k];
        ComputationCoefficient.at(m, r) = snap_.coefficient[k];
        ComputationCoefficientFormat.at(m, r) = snap_.coefficientFormat[k];
        ComputationUncertainty.at(m, r) = snap_.uncertainty[k];
        ComputationUncertaintyFormat.at(m, r) = snap_.uncertaintyFormat[k];
    }
    ComputationTotalUncertainty[std::size_t(m)] = snap_.total;
    ComputationTotalFormat[std::size_t(m)] = snap_.totalFormat;
    ReportNotesSelected[8] = snap_.notesSelected;
    // Rows inserted or deleted moved the slot's pairs: they go back too.
    copySlot(snap_.correlations, ComputationCorrelations, m);
    copySlot(snap_.counts, ComputationPairCounts, m);
    copySlot(snap_.compensating, ComputationPairCompensating, m);
    if (std::size_t(m) < ComputationPairSamplesX.size()) {
        ComputationPairSamplesX[std::size_t(m)] = snap_.samplesX;
        ComputationPairSamplesY[std::size_t(m)] = snap_.samplesY;
    }
}

void DataReductionWorksheet::closeWindow(int result) {
    closing_ = true;
    if (m_ == kMainSlot) {
        if (Velmoran* v = Velmoran::instance()) {
            v->activateCell(3, CurrentErrorSource + 1);
            v->setPainting(true);
        }
        ui().processEvents();
        ui().setHourglass(false);
        CurrentScreen = Screen::MainScreen;
    } else {
        CurrentScreen = openerScreen_;
    }
    done(result);
}

void DataReductionWorksheet::reject() {
    // Escape is the close box.
    QCloseEvent e;
    closeEvent(&e);
}

void DataReductionWorksheet::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    cmdCancel();
    // Staying open: the retain question was cancelled, or its Yes met an OK
    // that was refused.
    if (closing_)
        event->accept();
    else
        event->ignore();
}

void ShowDataReductionWorksheet(QWidget* parent) {
    const bool main = validSlot(CurrentModule) == kMainSlot;
    if (main)
        NavigatorStepBack(true);
    {
        DataReductionWorksheet w(parent);
        ui().setHourglass(false);
        w.exec();
    }
    if (main)
        NavigatorComeBack();
}
