// The main screen's table at work: typing into its cells, its buttons and
// check boxes, its keys, and the hidden button that other windows press.
#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/MainScreenLogic.h"
#include "core/MainTableCommand.h"
#include "document/MainTableComputations.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/ScreenFunctions.h"
#include "screens/ScreenSwitcher.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenCommands.h"
#include "screens/main/MainScreenEdits.h"
#include "ui/ExitProgram.h"
#include "ui/FrontWindows.h"
#include "worksheets/bias/ToleranceOffsetOpening.h"
#include "worksheets/computation/DataReductionWorksheet.h"
#include "worksheets/dataentry/DataEntryTemplate.h"
#include "worksheets/environment/AncillaryErrorWorksheet.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"
#include "worksheets/operator/OperatorAnalysisWorksheet.h"
#include "worksheets/reliability/ReliabilityModelOpening.h"
#include "worksheets/resolution/ResolutionErrorWorksheet.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"
#include "worksheets/stress/ShippingErrorWorksheet.h"

void Velmoran::connectGridEvents() {
    SS->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
    for (int r = 1; r <= MainGrid::TotalRow; ++r) {
        for (int c = 3; c <= 5; ++c) {
            QTableWidgetItem* it = SS->item(r - 1, c - 1);
            it->setFlags(it->flags() | Qt::ItemIsEditable);
        }
    }
    // Only an edit that the analyst ends reaches the edit procedures; texts
    // written by code do not. A refused entry keeps its cell.
    connect(SS, &SpreadGrid::cellEdited, this, [this](int row, int col) { SS_Change(col, row); });
    connect(SS, &QTableWidget::currentCellChanged, this, [this](int nr, int nc, int r, int c) {
        if (!leavingCell_)
            SS_LeaveCell(c + 1, r + 1, nc + 1, nr + 1);
    });
    connect(SS, &QTableWidget::cellClicked, this, [this](int r, int c) { SS_Click(c + 1, r + 1); });
    connect(SS, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { SS_DblClick(c + 1, r + 1); });
    for (int r = 1; r <= 12; ++r) {
        QCheckBox* box = includeBox(r);
        box->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        connect(box, &QCheckBox::toggled, this, [this, r] { SS_ButtonClicked(7, r); });
        rowButton(r)->installEventFilter(this);
    }
    connect(cmd_LostFocus, &QPushButton::clicked, this, [this] { cmd_LostFocus_Click(); });
}

// Pressed before the main window switches screens: what was typed is kept.
void Velmoran::cmd_LostFocus_Click() {
    session_.UserEdited = true;
    commitTypedCell();
    session_.UserEdited = false;
}

void Velmoran::cmdExit_Click(int index) {
    if (index == 0) {
        commitTypedCell();
        DetectAnalysisChanges(analysis_, session_, Snapshot);
        session_.ExitRequested = true;
        ExitProgram(groups());
    } else if (index == 1) {
        SS_ButtonClicked(1, 1);
    }
}

void Velmoran::CmdFormControl_Click(const RandomSourceResult& result) {
    receiveRandomSource(groups(), *this, result);
}

void Velmoran::CmdFormControl_Click(const DisplayPrecisionResult&) {
    receiveDisplayPrecision(groups(), *this);
}

void Velmoran::CmdFormControl_Click(const NotesResult&) {
    receiveNotes(groups(), *this);
}

void Velmoran::CmdFormControl_Click(const ReportOptionsResult&) {
    receiveReportOptions(groups(), *this);
}

void Velmoran::CmdFormControl_Click(const UserLabelResult& result) {
    rowButton(12)->setText(result.label);
    pnl_Process_Step[9]->setText(result.label);
}

ResultReceiver<ReportOptionsResult> Velmoran::reportOptionsReceiver() {
    return [screen = QPointer<Velmoran>(this)](const ReportOptionsResult& r) {
        if (screen)
            screen->CmdFormControl_Click(r);
    };
}

void Velmoran::CmdFormControl_Click(const SourceRowResult& result) {
    receiveSourceRow(groups(), *this, result);
}

void Velmoran::CmdFormControl_Click(const ReliabilityModelResult& result) {
    receiveReliabilityModel(groups(), *this, result);
}

void Velmoran::showReliabilityModelWorksheet(bool subject) {
    const QPointer<Velmoran> screen(this);
    ShowReliabilityModelWorksheet(
        groups(), this, subject,
        [screen](const ReliabilityModelResult& r) {
            if (screen)
                screen->CmdFormControl_Click(r);
        },
        [screen] {
            if (screen)
                reliabilityModelCancelled(screen->groups(), *screen);
        });
}

void Velmoran::CmdFormControl_Click(const OperatorResult& result) {
    receiveOperatorBias(groups(), *this, result);
}

void Velmoran::CmdFormControl_Click(const UserDefinedResult& result) {
    receiveUserDefined(groups(), *this, result);
}

void Velmoran::CmdFormControl_Click(const ResolutionResult& result) {
    receiveResolution(groups(), *this, result);
}

void Velmoran::CmdFormControl_Click(const EnvironmentResult& result) {
    receiveEnvironment(groups(), *this, result);
}

void Velmoran::CmdFormControl_Click(const BiasResult& result) {
    receiveBias(groups(), *this, result);
}

void Velmoran::SS_ButtonClicked(int col, int row) {
    if (FormLoading || ControlsUpdating)
        return;
    // The grid's buttons take no focus, so a value still being typed is
    // taken first; a refused one keeps its cell and the press does nothing.
    if (!SS->endEdit()) {
        if (col == 7 && row >= 1 && row <= 12) {
            ControlsUpdating = true;
            includeBox(row)->setChecked(analysis_.IncludeInTotal[row - 1]);
            ControlsUpdating = false;
        }
        return;
    }
    if (col == 7) {
        if (row == MainGrid::TotalRow) {
            DetectAnalysisChanges(analysis_, session_, Snapshot);
            session_.ExitRequested = true;
            ExitProgram(groups());
        } else if (row >= 1 && row <= 12) {
            analysis_.IncludeInTotal[row - 1] = includeBox(row)->isChecked();
            ApplyIncludeInTotal(groups(), *this, row);
        }
        setPainting(true);
        refreshStepMarks();
        session_.UserEdited = true;
        growthChanged();
        if (row >= 1 && row <= 12)
            ShadeErrorSourceRow(row);
        return;
    }
    if (col == 1) {
        NavigatorStepBack(session_, true);
        setPainting(false);
        dispatchWorksheet(groups(), *this, row);
        setPainting(true);
    }
}

void Velmoran::SS_Change(int col, int row) {
    if (col < 3 || col > 5 || row < 1 || row > MainGrid::TotalRow)
        return;
    const QString text = SS->cellText(row, col);
    // The analyst typed this: the first key's marks, whatever opened the editor.
    const bool wasEdited = session_.UserEdited;
    const bool limitsEntered = row <= 12 && session_.RowErrorLimitsEntered[row - 1];
    const bool stdUncertaintyEntered = row <= 12 && session_.RowStdUncertaintyEntered[row - 1];
    session_.UserEdited = true;
    if (row <= 12 && col != 4) {
        session_.RowErrorLimitsEntered[row - 1] = col == 5;
        session_.RowStdUncertaintyEntered[row - 1] = col == 3;
    }
    setPainting(false);
    bool accepted = true;
    if (col == 5)
        accepted = EditErrorLimitsCell(groups(), *this, row, text);
    else if (col == 4)
        accepted = EditConfidenceCell(groups(), *this, row, text);
    else
        accepted = EditStdUncertaintyCell(groups(), *this, row, text);
    if (accepted) {
        // An accepted entry is the text to go back to after a later refusal.
        GridCellText = SS->cellText(row, col);
        // The row's derived values show at once, not only once the cell is left,
        // and so does the growth panel's projection of the new total. The
        // entry stays pending for the leave, which the projection would clear.
        refreshStepMarks();
        if (row <= 12)
            ShadeErrorSourceRow(row);
        const bool pending = session_.UserEdited;
        session_.UserEdited = true;
        growthChanged();
        session_.UserEdited = pending;
    } else {
        // A refused entry is no edit: what was pending stays as it was, and
        // the cell keeps the focus.
        session_.UserEdited = wasEdited;
        if (row <= 12) {
            session_.RowErrorLimitsEntered[row - 1] = limitsEntered;
            session_.RowStdUncertaintyEntered[row - 1] = stdUncertaintyEntered;
        }
        SS->rejectEdit();
    }
    setPainting(true);
}

void Velmoran::SS_Click(int col, int row) {
    GridRow = row;
    GridCol = col;
    GridCellText = SS->cellText(row, col);
    session_.CurrentErrorSource = static_cast<qint16>(row - 1);
    if (col == 5)
        session_.TemplateParameter.PrecisionColumn = QStringLiteral("Limits");
    else if (col == 4)
        session_.TemplateParameter.PrecisionColumn = QStringLiteral("Confidence");
    else if (col == 3)
        session_.TemplateParameter.PrecisionColumn = QStringLiteral("Sigma");
}

void Velmoran::SS_DblClick(int col, int row) {
    if (warnDoubleClick(col))
        return;
    GridRow = row;
    GridCol = col;
}

void Velmoran::SS_LeaveCell(int col, int row, int newCol, int newRow) {
    if (FormLoading || newRow < 0)
        return;
    leavingCell_ = true;
    if (newCol == 2) {
        // The Type column takes no input.
        SS->SetActiveCell(5, newRow);
        newCol = 5;
    }
    setPainting(false);
    GridRow = newRow;
    GridCol = newCol;
    if (row >= 1 && col >= 1)
        commitGridCell(groups(), *this, col, row);
    GridCellText = SS->cellText(newRow, newCol);
    if (newRow >= 1)
        session_.CurrentErrorSource = static_cast<qint16>(newRow - 1);
    if (row >= 1 && row <= 12)
        ShadeErrorSourceRow(row);
    setPainting(true);
    leavingCell_ = false;
}

void Velmoran::commitTypedCell() {
    // A message about the entry being taken moves the focus; that is no
    // other control taking over.
    if (SS->announcingEdit())
        return;
    if (GridRow > 0 && GridCol > 0) {
        leavingCell_ = true;
        commitGridCell(groups(), *this, GridCol, GridRow);
        leavingCell_ = false;
    }
}

bool Velmoran::gridKeyPressed(QKeyEvent* event) {
    const int col = SS->currentColumn() + 1, row = SS->currentRow() + 1;
    int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        key = kKeyEnter;
    else if (key == Qt::Key_Tab)
        key = kKeyTab;
    else if (key == Qt::Key_Left)
        key = kKeyLeft;
    else if (key == Qt::Key_Right)
        key = kKeyRight;
    else if (key == Qt::Key_Delete)
        key = kKeyDelete;
    else if (key == Qt::Key_Backspace)
        key = kKeyBackspace;
    const GridKeyEffect e = gridKey(groups(), key, col, row);
    if (e.pressButton) {
        SS_ButtonClicked(col, row);
        return true;
    }
    if (e.moveCol > 0) {
        SS->SetActiveCell(e.moveCol, e.moveRow);
        return true;
    }
    return false;
}

// ---- what the cell edits and the receiver ask of the window ----

QString Velmoran::cellText(int row, int col) const {
    return SS->cellText(row, col);
}

void Velmoran::activateCell(int col, int row) {
    leavingCell_ = true;
    SS->SetActiveCell(col, row);
    leavingCell_ = false;
}

QString Velmoran::gridCellText() const {
    return GridCellText;
}

void Velmoran::setGridCellText(const QString& text) {
    GridCellText = text;
}

bool Velmoran::formLoading() const {
    return FormLoading;
}

void Velmoran::setPainting(bool on) {
    SS->setUpdatesEnabled(on);
}

void Velmoran::setScreenCaption() {
    SetScreenCaption(analysis_, session_, this, QStringLiteral("Main Screen"));
}

void Velmoran::refreshTable() {
    RefreshErrorSourceTable();
}

void Velmoran::refreshBiasRows() {
    RefreshBiasRows();
}

void Velmoran::refreshIncludeColumn() {
    RefreshIncludeInTotalColumn();
}

void Velmoran::fillDegreesOfFreedomColumn() {
    FillDegreesOfFreedomColumn();
}

void Velmoran::fillTypeColumn() {
    FillTypeColumn();
}

void Velmoran::shadeRow(int row) {
    ShadeErrorSourceRow(row);
}

void Velmoran::showTotalErrorLimits() {
    ShowTotalErrorLimits();
}

void Velmoran::setTypeCellGreyed(int row, bool greyed) {
    setCellFore(row, 2, greyed ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::black));
}

void Velmoran::showUnitHeadings(const QString& units) {
    SS->horizontalHeaderItem(2)->setText(stdUncertaintyHeading(units));
    SS->horizontalHeaderItem(4)->setText(errorLimitsHeading(units));
}

void Velmoran::showParameterName() {
    ParameterNameBox->setText(analysis_.SUParameter.ParameterName + QLatin1Char(' '));
    pnl_Qualifier[0]->setText(analysis_.SUParameter.Qualifier1 + QLatin1Char(' '));
    pnl_Qualifier[1]->setText(analysis_.SUParameter.Qualifier2 + QLatin1Char(' '));
}

void Velmoran::showReliabilityBoxes() {
    txt_RelModel->setText(analysis_.SUParameter.ReliabilityModel);
    txt_CalInterval->setText(analysis_.SUParameter.CalInterval > 0.0
                                 ? formatNumber(analysis_.SUParameter.CalInterval,
                                                analysis_.SUParameter.CalIntervalFormat) +
                                       QLatin1Char(' ') + analysis_.SUParameter.IntervalUnits
                                 : QString());
    TimeUnitsBox->setText(analysis_.SUParameter.IntervalUnits);
}

QString Velmoran::growthSigmaText() const {
    return UGrowthSigmaBox->text();
}

// Rows 8, 9 and 11: the computed source's row comes back to this screen.
ResultReceiver<SourceRowResult> Velmoran::sourceRowReceiver() {
    return [screen = QPointer<Velmoran>(this)](const SourceRowResult& r) {
        if (screen)
            screen->CmdFormControl_Click(r);
    };
}

// Closed without a result: the row's cell is current again and the grid paints.
CancelReceiver Velmoran::rowCancelReceiver(int row) {
    return [screen = QPointer<Velmoran>(this), row] {
        if (screen) {
            screen->activateCell(3, row);
            screen->setPainting(true);
        }
    };
}

void Velmoran::showWorksheet(int row) {
    if (row == 1 || row == 2) {
        // The bias worksheet stands in front; Cancel gives the row back its cell.
        const QPointer<Velmoran> screen(this);
        ShowToleranceOffsetWorksheet(
            groups(),
            [screen, g = groups()](const BiasResult& r) {
                if (screen) {
                    screen->CmdFormControl_Click(r);
                } else {
                    // The screen went while the worksheet was open: the
                    // analysis takes the row all the same.
                    WriteBiasRow(g.analysis, r);
                    tellBiasOutcome(g.session, RecomputeMainTableRow(g.analysis, g.session,
                                                                     g.settings, r.errorSource));
                }
            },
            [screen, e = row - 1] {
                if (screen)
                    receiveBiasCancelled(screen->groups(), *screen, e);
            });
        return;
    }
    if (row == 3 || row == 4) {
        showDataEntryTemplate(groups(),
                              [screen = QPointer<Velmoran>(this)](const RandomSourceResult& r) {
                                  if (screen)
                                      screen->CmdFormControl_Click(r);
                              });
        return;
    }
    if (row == 7) {
        // Beside the main window; an open one comes to the front.
        const QPointer<Velmoran> screen(this);
        OperatorMainTable table{[screen] {
                                    if (screen)
                                        recombineTotal(screen->groups(), *screen);
                                },
                                [screen](int col, int r) {
                                    if (screen)
                                        screen->activateCell(col, r);
                                }};
        ShowOperatorAnalysisWorksheet(
            groups(),
            [screen](const OperatorResult& r) {
                if (screen)
                    screen->CmdFormControl_Click(r);
            },
            std::move(table));
        return;
    }
    if (row == 5 || row == 6) {
        // Modal; OK hands the row's limits and confidence back.
        const QPointer<Velmoran> screen(this);
        ShowResolutionErrorWorksheet(
            groups(), this, {ControlNumber(ComputedMeanBox->text()), cellText(row, 4)},
            [screen](const ResolutionResult& r) {
                if (screen)
                    screen->CmdFormControl_Click(r);
            },
            [screen] {
                if (screen)
                    receiveResolutionCancel(screen->groups(), *screen);
            });
        return;
    }
    if (row == 11) {
        // Modal; OK reports the row back.
        ShowShippingErrorWorksheet(groups(), this, sourceRowReceiver(), rowCancelReceiver(row),
                                   [screen = QPointer<Velmoran>(this)] {
                                       if (screen)
                                           screen->setPainting(true);
                                   });
        return;
    }
    if (row == 8) {
        // Modal: the worksheet brings the navigator back when it closes.
        ShowDataAcquisitionWorksheet(groups(), this, sourceRowReceiver(), rowCancelReceiver(row),
                                     [screen = QPointer<Velmoran>(this)] {
                                         if (screen)
                                             screen->setPainting(true);
                                     });
        return;
    }
    if (row == 10) {
        // Modal: the worksheet brings the navigator back when it closes.
        ShowAncillaryErrorWorksheet(
            groups(), this, [screen = QPointer<Velmoran>(this)](const EnvironmentResult& r) {
                if (screen)
                    screen->CmdFormControl_Click(r);
            });
        return;
    }
    if (row == 12) {
        const QPointer<Velmoran> screen(this);
        ShowUserErrorWorksheet(groups(),
                               {[screen](const UserDefinedResult& r) {
                                    if (screen)
                                        screen->CmdFormControl_Click(r);
                                },
                                [screen] {
                                    if (screen)
                                        userDefinedCancelled(screen->groups(), *screen);
                                },
                                [screen] {
                                    if (screen)
                                        openAnalysisForUserWorksheet(screen->groups(), *screen);
                                },
                                [screen](const UserDefinedResult& r, bool asOk) {
                                    if (!screen)
                                        return;
                                    if (asOk)
                                        acceptUserDefinedRow(screen->groups(), screen.data(), r);
                                    else
                                        storeUserDefinedRow(screen->groups(), screen.data(), r);
                                }});
        return;
    }
    // ---- begin: computation error worksheet ----
    if (row == 9) {
        // Modal; OK reports the row back.
        ShowDataReductionWorksheet(groups(), this, sourceRowReceiver(), rowCancelReceiver(row),
                                   [screen = QPointer<Velmoran>(this)] {
                                       if (screen)
                                           screen->setPainting(true);
                                   });
        return;
    }
    // ---- end: computation error worksheet ----
    // Every row has its worksheet: nothing opened, the navigator comes back.
    NavigatorComeBack(session_);
}
