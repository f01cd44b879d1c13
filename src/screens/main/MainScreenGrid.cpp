// The error-source grid of the main screen: its construction and what the
// full refresh writes into it.
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtGlobal>
#include <stdexcept>

#include "core/CombinedUncertainty.h"
#include "core/MainScreenLogic.h"
#include "core/ParameterBias.h"
#include "core/UncertaintyTypes.h"
#include "document/MainTableComputations.h"
#include "document/TotalRowCells.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/ScreenSwitcher.h"
#include "screens/main/MainScreen.h"
#include "ui/ExitProgram.h"

namespace {

// Colours as the grid's design gives them (Windows numbers are &HBBGGRR).
QColor fromBgr(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
const QColor kBlack = fromBgr(0);
const QColor kGrey = fromBgr(0xA0A0A0);
const QColor kNavy = fromBgr(0x800000);
const QColor kSilver = fromBgr(0xC0C0C0);
const QColor kMaroon = fromBgr(0x80);
const QColor kButtonFace = fromBgr(0xD2D2D2);
const QColor kTypeBack = fromBgr(0xFFF0E6);
const QColor kIncludeBack = fromBgr(0xE1E1E1);
const QColor kTotalCaptionBack = fromBgr(0x808080);
const QColor kWhite = fromBgr(0xFFFFFF);
const QColor kNotComputed(176, 0, 0);

QColor designCaptionColour(int row) {
    if (row == 1 || row == 3 || row == 5)
        return kNavy;
    if (row == 2 || row == 4 || row == 6)
        return kBlack;
    return kMaroon;
}

void setButtonTextColour(QPushButton* b, const QColor& c) {
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, c);
    pal.setColor(QPalette::Button, kButtonFace);
    b->setPalette(pal);
}

}  // namespace

void Velmoran::buildGrid() {
    SS = new SpreadGrid(ControlsPanel);
    SS->setObjectName(QStringLiteral("SS"));
    SS->setMaxRows(MainGrid::Rows);
    SS->setMaxCols(MainGrid::Cols);
    SS->verticalHeader()->hide();
    SS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SS->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The values are typed in a later step of the screen's construction.
    SS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SS->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SS->installEventFilter(this);
    const auto headings = mainGridDesignHeadings(analysis_);
    for (int c = 1; c <= MainGrid::Cols; ++c)
        SS->setHorizontalHeaderItem(c - 1, new QTableWidgetItem(headings[c]));

    for (int r = 1; r <= MainGrid::Rows; ++r) {
        for (int c = 1; c <= MainGrid::Cols; ++c) {
            auto* it = new QTableWidgetItem;
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (c == 2 || c == 6)
                it->setTextAlignment(Qt::AlignCenter);
            else if (c >= 3)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            it->setBackground(c == 2 ? kTypeBack : c == 7 ? kIncludeBack : kWhite);
            if (r == MainGrid::TotalRow && c >= 3 && c <= 5)
                it->setForeground(kMaroon);
            SS->setItem(r - 1, c - 1, it);
        }
    }
    for (int r = 1; r <= 12; ++r) {
        auto* b = new QPushButton(designButtonCaption(r), SS);
        b->setObjectName(QStringLiteral("SS_Button(%1)").arg(r));
        b->setCursor(Qt::PointingHandCursor);
        // A press leaves the focus in the cell being typed, which commits
        // (or refuses) the entry before the button acts.
        b->setFocusPolicy(Qt::NoFocus);
        setButtonTextColour(b, designCaptionColour(r));
        connect(b, &QPushButton::clicked, this, [this, r] { rowButton_Click(r); });
        SS->setCellWidget(r - 1, 0, b);

        auto* holder = new QWidget(SS);
        auto* h = new QHBoxLayout(holder);
        h->setContentsMargins(0, 0, 0, 0);
        auto* box = new QCheckBox(holder);
        box->setObjectName(QStringLiteral("SS_Include(%1)").arg(r));
        // Taking rows in and out by hand comes with the cell edits.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
        h->addWidget(box, 0, Qt::AlignCenter);
        SS->setCellWidget(r - 1, 6, holder);
    }
    QTableWidgetItem* total = SS->item(MainGrid::TotalRow - 1, 0);
    total->setTextAlignment(Qt::AlignCenter);
    total->setForeground(kWhite);
    total->setBackground(kTotalCaptionBack);
    total->setText(QStringLiteral("Combined Uncertainty"));
    auto* exit = new QPushButton(QStringLiteral("Exit"), SS);
    exit->setObjectName(QStringLiteral("SS_Exit"));
    exit->setCursor(Qt::PointingHandCursor);
    exit->setFocusPolicy(Qt::NoFocus);
    exit->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #800000; }"));
    connect(exit, &QPushButton::clicked, this, [this] { SS_ButtonClicked(7, MainGrid::TotalRow); });
    SS->setCellWidget(MainGrid::TotalRow - 1, 6, exit);
}

QPushButton* Velmoran::rowButton(int row) const {
    return qobject_cast<QPushButton*>(SS->cellWidget(row - 1, 0));
}

QCheckBox* Velmoran::includeBox(int row) const {
    QWidget* holder = SS->cellWidget(row - 1, 6);
    return holder ? holder->findChild<QCheckBox*>() : nullptr;
}

QPushButton* Velmoran::exitButton() const {
    return qobject_cast<QPushButton*>(SS->cellWidget(MainGrid::TotalRow - 1, 6));
}

void Velmoran::rowButton_Click(int row) {
    SS_ButtonClicked(1, row);
}

bool Velmoran::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SS && event->type() == QEvent::Resize)
        layOutGrid();
    // A modal window over the screen runs its own event loop: a grid held
    // still for a worksheet would stay unpainted under it, buttons and all.
    if (watched == SS && event->type() == QEvent::WindowBlocked)
        setPainting(true);
    if (watched == SS && event->type() == QEvent::KeyPress &&
        gridKeyPressed(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == SS && event->type() == QEvent::FocusOut) {
        // Focus that goes to the cell's own editor is no leaving.
        QWidget* to = QApplication::focusWidget();
        if (!to || !SS->isAncestorOf(to))
            commitTypedCell();
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int r = 1; r <= 12; ++r) {
            if (watched == rowButton(r)) {
                SS_DblClick(1, r);
                return true;
            }
        }
    }
    return MainScreenPage::eventFilter(watched, event);
}

// Columns 2, 4, 6 and 7 as wide as their captions with two blanks either
// side; 1, 3 and 5 share the rest; the rows share the height.
void Velmoran::layOutGrid() {
    const QFontMetrics fm(SS->font());
    const auto width = [&](const char* caption) {
        return fm.horizontalAdvance(QString::fromLatin1(caption));
    };
    const int gridWidth = SS->width() - 2 * SS->frameWidth();
    const MainGridColumns c =
        mainGridColumnWidths(gridWidth, width("  Type  "), width("  Confidence  "),
                             width("  Degrees of  "), width("  in Total  "), 1);
    for (int col = 1; col <= MainGrid::Cols; ++col)
        SS->setColumnWidth(col - 1, std::max(10, c.width[col]));
    const int headerHeight = 3 * fm.height();
    SS->horizontalHeader()->setFixedHeight(headerHeight);
    const int h = mainGridRowHeight(SS->height() - 2 * SS->frameWidth(), headerHeight, 1);
    for (int r = 0; r < MainGrid::Rows; ++r)
        SS->setRowHeight(r, std::max(fm.height() + 4, h));
    layOutGrowthRow(c);
}

// The growth row under the grid: the time and its units end where column 2
// ends, the growth sigma, confidence and limit stand under columns 3 to 5.
void Velmoran::layOutGrowthRow(const MainGridColumns& c) {
    const int spacing = growthGrid_->horizontalSpacing();
    const int frame = SS->frameWidth();
    const int label = c.width[1] / 2;
    for (QWidget* w : {static_cast<QWidget*>(pnl_Lbl[4]), pnl_Lbl[5]->parentWidget(),
                       static_cast<QWidget*>(pnl_Lbl[14])})
        w->setFixedWidth(label + frame);
    pnl_TimeBox->setFixedWidth(std::max(20, c.width[1] - label - spacing));
    TimeUnitsBox->setFixedWidth(std::max(20, c.width[2]));
    UGrowthLimitsPanel->setFixedWidth(std::max(20, c.width[3] - spacing));
    UGrowthConfPanel->setFixedWidth(std::max(20, c.width[4] - spacing));
    const int limitWidth = std::max(20, c.width[5] - spacing);
    UGrowthSigmaPanel->setFixedWidth(limitWidth);
    pnl_InTolProbability->setFixedWidth(limitWidth);
    pnl_AverageUncertainty->setFixedWidth(limitWidth);
    growthGrid_->setColumnStretch(6, 1);
}

void Velmoran::setCellText(int row, int col, const QString& text) {
    if (QTableWidgetItem* it = SS->item(row - 1, col - 1)) {
        it->setText(text);
        const bool failed = text == kNotComputedText;
        it->setToolTip(failed ? QStringLiteral("This value could not be computed from the data.")
                              : QString());
        if (failed)
            it->setForeground(kNotComputed);
    }
}

void Velmoran::setCellFore(int row, int col, const QColor& colour) {
    if (QTableWidgetItem* it = SS->item(row - 1, col - 1)) {
        if (it->text() != kNotComputedText)
            it->setForeground(colour);
    }
}

QColor Velmoran::cellBack(int row, int col) const {
    const QTableWidgetItem* it = SS->item(row - 1, col - 1);
    return it ? it->background().color() : kWhite;
}

template <class F>
void Velmoran::refreshStep(const char* name, F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        refreshFailures_ << QString::fromLatin1(name) + QStringLiteral(": ") +
                                QString::fromLocal8Bit(e.what());
        qWarning("Main screen refresh, %s: %s", name, e.what());
    }
}

void Velmoran::applyConfigurationColours() {
    const QString& config = analysis_.MeasurementConfiguration;
    const bool mte = config == QLatin1String("MTE");
    const bool su = config == QLatin1String("SU");
    pnl_Process_Step[0]->setEnabled(!mte);
    pnl_Process_Check[0]->setEnabled(!mte);
    pnl_Process_Step[1]->setEnabled(!su);
    pnl_Process_Check[1]->setEnabled(!su);
    setButtonTextColour(rowButton(3), mte ? kGrey : kNavy);
    setButtonTextColour(rowButton(4), su ? kGrey : kBlack);
    if (!settings_.BlankZerosOption) {
        for (int c = 2; c <= 6; ++c) {
            setCellFore(3, c, mte ? kGrey : kBlack);
            setCellFore(4, c, su ? kGrey : kBlack);
        }
    }
}

void Velmoran::RefreshErrorSourceTable() {
    refreshFailures_.clear();
    refreshStep("caption", [&] {
        SetScreenCaption(analysis_, session_, this, QStringLiteral("Main Screen"));
        session_.ScreenUpdating = true;
        TimeUnitsBox->setText(analysis_.SUParameter.IntervalUnits);
        TimeBox->setText(plainNumberText(analysis_.UGrowthTime));
    });
    if (!session_.KeepConfigurationColours)
        refreshStep("configuration colours", [&] { applyConfigurationColours(); });

    refreshStep("parameter bias", [&] {
        session_.ToleranceRecomputeNeeded = true;
        const QString distribution = session_.TemplateParameter.Distribution;
        if (!session_.TemplateUpdateInProgress) {
            session_.CurrentParameterKind = QStringLiteral("SU");
            session_.TemplateParameter.Distribution = analysis_.SUParameter.Distribution;
            if (!session_.SUParameterUndefined) {
                LoadSUParameter(analysis_, session_);
                PutTemplateParameter(analysis_, session_);
                runParameterBias(analysis_, session_);
            }
            session_.CurrentParameterKind = QStringLiteral("MTE");
            session_.ActiveParameterIndex = 1;
            session_.TemplateParameter.Distribution = analysis_.MTEParameter.Distribution;
            LoadMTEParameter(analysis_, session_);
            PutTemplateParameter(analysis_, session_);
            runParameterBias(analysis_, session_);
            session_.CurrentParameterKind.clear();
        }
        session_.TemplateParameter.Distribution = distribution;
    });
    refreshStep("subject parameter", [&] { showSubjectParameterPanels(); });
    for (ParameterRecord* p :
         {&analysis_.MTEParameter, &analysis_.SUParameter, &session_.TemplateParameter}) {
        if (p->ToleranceUnitFactor == 0.0)
            p->ToleranceUnitFactor = 1.0;
    }
    pnl_Lbl[3]->setText(settings_.BoldFontsOption ? QStringLiteral("Mean Dev. from Nominal")
                                                  : QStringLiteral("Mean Deviation from Nominal"));
    refreshStep("formats", [&] {
        for (int i = 0; i < MainGrid::Rows; ++i) {
            analysis_.ErrorSourceStdUncertaintyFormat[i] =
                DecimalFormat(analysis_.ErrorSourceStdUncertaintyDigits[i]);
            analysis_.ErrorSourceLimitsFormat[i] =
                DecimalFormat(analysis_.ErrorSourceLimitsDigits[i]);
            analysis_.ErrorSourceConfidenceFormat[i] =
                DecimalFormat(analysis_.ErrorSourceConfidenceDigits[i]);
        }
    });
    refreshStep("results panel", [&] {
        MeanDevUnitsBox->setText(analysis_.DeviationUnits != QLatin1String("Nominal")
                                     ? analysis_.SUParameter.OffsetUnits
                                     : analysis_.SUParameter.NominalUnits);
        session_.UserEdited = true;
        ControlsUpdating = true;
        const int source = analysis_.MeanOption[0];
        if (source >= 1 && source <= 4)
            MeanOptionButton[source]->setChecked(true);
        ControlsUpdating = false;
    });
    refreshStep("bias rows", [&] { RefreshBiasRows(); });

    refreshStep("total confidence", [&] {
        if (analysis_.TotalConfidence == 0.0) {
            analysis_.TotalConfidence = 95.0;
            analysis_.TotalConfidenceFormat = QStringLiteral("##0.00");
        }
        setCellText(MainGrid::TotalRow, 4,
                    formatNumber(analysis_.TotalConfidence, analysis_.TotalConfidenceFormat));
        UGrowthConfBox->setText(
            formatNumber(analysis_.UGrowthValues[0], analysis_.TotalConfidenceFormat));
    });
    const QString units = mainHeadingUnits(analysis_);
    SS->horizontalHeaderItem(2)->setText(stdUncertaintyHeading(units));
    SS->horizontalHeaderItem(4)->setText(errorLimitsHeading(units));
    refreshStep("source rows", [&] {
        for (int r = 3; r <= 12; ++r) {
            const int i = r - 1;
            setCellText(r, 3,
                        rowUncertaintyText(analysis_.ErrorSourceStdUncertainty[i],
                                           analysis_.ErrorSourceStdUncertaintyFormat[i]));
            const double c = analysis_.ErrorSourceConfidence[i] < 0.0
                                 ? 95.0
                                 : analysis_.ErrorSourceConfidence[i];
            setCellText(r, 4, formatNumber(c, analysis_.ErrorSourceConfidenceFormat[i]));
            setCellText(r, 5,
                        rowUncertaintyText(analysis_.ErrorSourceLimits[i],
                                           analysis_.ErrorSourceLimitsFormat[i]));
        }
    });
    bool totalComputed = false;
    refreshStep("combined uncertainty", [&] {
        runCombinedUncertainty(analysis_, session_, settings_);
        analysis_.ErrorSourceLimits[12] = session_.TotalErrorLimits;
        totalComputed = true;
    });
    refreshStep("total row", [&] { showTotalRowCells(totalComputed); });
    refreshStep("results values", [&] { RefreshResultsPanel(); });
    refreshStep("degrees of freedom", [&] { FillDegreesOfFreedomColumn(); });
    refreshStep("types", [&] {
        AssignUncertaintyTypes(analysis_, session_, 10, Screen::MainScreen);
        FillTypeColumn();
    });
    refreshStep("growth panel", [&] {
        ControlsUpdating = true;
        if (analysis_.InToleranceReference >= 0 && analysis_.InToleranceReference <= 1)
            opt_InTolReference[analysis_.InToleranceReference]->setChecked(true);
        chk_ParameterAdjusted->setChecked(analysis_.ParameterAdjusted != 0);
        ControlsUpdating = false;
        session_.UserEdited = true;
        analysis_.MeanOption[1] = analysis_.UseEstimatedValue ? 1 : 0;
        txt_RelModel->setText(analysis_.SUParameter.ReliabilityModel);
        txt_CalInterval->setText(analysis_.SUParameter.CalInterval > 0.0
                                     ? formatNumber(analysis_.SUParameter.CalInterval,
                                                    analysis_.SUParameter.CalIntervalFormat) +
                                           QLatin1Char(' ') + analysis_.SUParameter.IntervalUnits
                                     : QString());
        TimeBox_Change();
    });
    const QString label = analysis_.UserWorksheetLabels[1];
    rowButton(12)->setText(label.isEmpty() ? designButtonCaption(12) : label);
    pnl_Process_Step[9]->setText(label);
    refreshStep("shading", [&] {
        ReportGrowthSigma = ControlNumber(UGrowthSigmaBox->text());
        ShadeAllErrorSourceRows();
    });
    const QString caption = totalRowCaption(analysis_);
    SS->item(MainGrid::TotalRow - 1, 0)->setText(caption);
    opt_InTolReference[1]->setText(caption);
    session_.ScreenUpdating = false;
    session_.SuppressDataMessages = false;
}

void Velmoran::showTotalRowCells(bool computed) {
    const TotalRowCells& t = session_.TotalRowDisplay;
    setCellText(MainGrid::TotalRow, 3,
                computed ? shownTotalUncertaintyText(session_) : kNotComputedText);
    setCellText(MainGrid::TotalRow, 5,
                computed ? shownTotalLimitsText(session_) : kNotComputedText);
    if (computed && !session_.CombinedVarianceInvalid) {
        setCellFore(MainGrid::TotalRow, 3, kMaroon);
        setCellFore(MainGrid::TotalRow, 5, kMaroon);
    }
    if (t.smpcCaptionsWritten) {
        ComputedMeanBox->setText(t.computedMeanText);
        ComputedMeanDeviationBox->setText(t.computedMeanDeviationText);
    }
}

void Velmoran::RecomputeTotalRow() {
    runCombinedUncertainty(analysis_, session_, settings_);
    analysis_.ErrorSourceLimits[12] = session_.TotalErrorLimits;
    showTotalRowCells(true);
    RefreshResultsPanel();
    FillDegreesOfFreedomColumn();
    AssignUncertaintyTypes(analysis_, session_, 10, Screen::MainScreen);
    FillTypeColumn();
    session_.UserEdited = true;
    TimeBox_Change();
}

void Velmoran::RefreshBiasRows() {
    const BiasRowsDisplay d = RefreshBiasRowValues(analysis_, session_);
    for (int i : {1, 0}) {
        const int r = i + 1;
        setCellText(r, 5, d.row[i].limits);
        setCellText(r, 4, d.row[i].confidence);
        setCellText(r, 3, d.row[i].stdUncertainty);
    }
    SS->horizontalHeaderItem(2)->setText(stdUncertaintyHeading(d.units));
    SS->horizontalHeaderItem(4)->setText(errorLimitsHeading(d.units));
    FillDegreesOfFreedomColumn();
}

void Velmoran::FillDegreesOfFreedomColumn() {
    for (int i = 0; i < MainGrid::Rows; ++i) {
        const DegreesOfFreedomCell cell = degreesOfFreedomCell(analysis_, i);
        setCellText(i + 1, 6, cell.text);
    }
}

void Velmoran::FillTypeColumn() {
    const TypeColumn t = typeColumn(analysis_, session_);
    for (int r = 1; r <= MainGrid::TotalRow; ++r) {
        setCellText(r, 2, t.text[r]);
        QColor fore = kBlack;
        if (!t.visible[r])
            fore = cellBack(r, 2);
        else if (rowNotUsed(analysis_, r))
            fore = kGrey;
        setCellFore(r, 2, fore);
    }
}

void Velmoran::ShadeErrorSourceRow(int row) {
    const QColor back = cellBack(row, 3);
    QColor fore = kBlack;
    switch (rowValueShade(analysis_, settings_, row)) {
        case CellShade::Silver:
            fore = kSilver;
            break;
        case CellShade::Hidden:
            fore = back;
            break;
        case CellShade::Normal:
            break;
    }
    for (int c = 3; c <= 6; ++c)
        setCellFore(row, c, fore);
}

void Velmoran::ShadeAllErrorSourceRows() {
    for (int r = 1; r <= 12; ++r)
        ShadeErrorSourceRow(r);
}

void Velmoran::RefreshIncludeInTotalColumn() {
    ControlsUpdating = true;
    for (int r = 1; r <= 12; ++r) {
        includeBox(r)->setChecked(analysis_.IncludeInTotal[r - 1]);
        setCellFore(r, 2, analysis_.IncludeInTotal[r - 1] ? kBlack : cellBack(r, 2));
    }
    ControlsUpdating = false;
}

void Velmoran::ShowTotalErrorLimits() {
    const SearchResult limits = totalErrorLimitsForConfidence(analysis_, session_);
    if (limits.failed)
        session_.ErrorFlag = true;
    setCellText(MainGrid::TotalRow, 5,
                formatNumber(limits.value, analysis_.ErrorSourceLimitsFormat[12]));
}
