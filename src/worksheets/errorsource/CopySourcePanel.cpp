/*
 * Lists the other error sources of a system module or of the root analysis and lets the user pick
 * one to copy. The opener sets the context with setSource, fills or hides the module box, and
 * calls FillErrorSourceList; a later change of module refills the list by itself unless the
 * editing state is Loading. A click paints the chosen row, and the button sends copyRequested with
 * the module and the source's number. The panel changes no analysis data: the copying is left to
 * whoever receives the signal. Grid rows, modules and sources count from 1 here, Qt's indexes from
 * 0.
 */
#include "worksheets/errorsource/CopySourcePanel.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <cmath>

#include "core/ErrorSourceComputation.h"
#include "model/analysis/Analysis.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EditCommands.h"
#include "ui/EntryHelpers.h"
#include "ui/WindowHelpers.h"

CopySourcePanel::CopySourcePanel(ErrorSourceEditing& editing, const CopySourceParts& parts,
                                 std::function<int()> openerRows, QWidget* parent)
    : QWidget(parent), e_(editing), p_(parts), openerRows_(std::move(openerRows)) {
    auto* l = new QVBoxLayout(this);
    ss_ErrorSources = new SpreadGrid(this);
    ss_ErrorSources->setObjectName(QStringLiteral("ss_ErrorSources"));
    ss_ErrorSources->setMaxCols(6);
    ss_ErrorSources->setMaxRows(30);
    ss_ErrorSources->setHorizontalHeaderLabels(
        {QStringLiteral("Index"), QStringLiteral("Description"), QStringLiteral("Variable"),
         QStringLiteral("Measurement\nArea"), QStringLiteral("Adjusted\nMean Value"),
         QStringLiteral("Standard\nUncertainty")});
    // The index is narrow, the description takes what the others leave: the
    // list never scrolls sideways.
    QHeaderView* h = ss_ErrorSources->horizontalHeader();
    h->setMinimumSectionSize(40);
    h->setSectionResizeMode(QHeaderView::Fixed);
    // Must follow the call that fixes all sections, which would otherwise undo the stretch of the
    // description column.
    h->setSectionResizeMode(1, QHeaderView::Stretch);
    ss_ErrorSources->setColumnWidth(0, 52);
    for (int c = 2; c < 6; ++c)
        ss_ErrorSources->setColumnWidth(c, 132);
    ss_ErrorSources->setMinimumHeight(150);
    ss_ErrorSources->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own selection is off because ss_ErrorSources_Click paints the highlight through the
    // cells' colours.
    ss_ErrorSources->setSelectionMode(QAbstractItemView::NoSelection);
    ss_ErrorSources->viewport()->setCursor(Qt::ArrowCursor);
    // Qt reports the row from 0 and the handler counts from 1, where 0 means no row.
    connect(ss_ErrorSources, &QTableWidget::cellClicked, this,
            [this](int row, int) { ss_ErrorSources_Click(row + 1); });
    l->addWidget(ss_ErrorSources, 1);
    auto* row = new QHBoxLayout;
    pnl_SysModule = new QFrame(this);
    pnl_SysModule->setObjectName(QStringLiteral("pnl_SysModule"));
    auto* ml = new QHBoxLayout(pnl_SysModule);
    ml->setContentsMargins(0, 0, 0, 0);
    QLabel* moduleCaption = captionLabel(pnl_SysModule, QStringLiteral("System Module"));
    moduleCaption->setObjectName(QStringLiteral("Lbl_SysModule"));
    cbo_SysModule = new QComboBox(pnl_SysModule);
    cbo_SysModule->setObjectName(QStringLiteral("cbo_SysModule"));
    cbo_SysModule->setMinimumWidth(200);
    ml->addWidget(moduleCaption);
    ml->addWidget(cbo_SysModule);
    row->addWidget(pnl_SysModule);
    row->addStretch();
    QToolButton* info = infoButton(this, 0, this, [this](int i) { emit infoRequested(i); });
    row->addWidget(info);
    cmd_ImportError = new QPushButton(QStringLiteral("  Copy Selected Error Source"), this);
    cmd_ImportError->setObjectName(QStringLiteral("cmd_ImportError"));
    connect(cmd_ImportError, &QPushButton::clicked, this, [this] { cmd_ImportError_Click(); });
    // Filling or setting the box also raises this signal. With Loading set, those changes do not
    // rebuild the list, so the opener has to call FillErrorSourceList once it is done.
    connect(cbo_SysModule, &QComboBox::currentIndexChanged, this, [this] {
        if (!e_.Loading)
            FillErrorSourceList();
    });
    row->addWidget(cmd_ImportError);
    l->addLayout(row);
}

// Just stores the context; the list shows it after the next FillErrorSourceList. sourceRow is the
// source being edited, counted from 1, which the list leaves out.
void CopySourcePanel::setSource(bool moduleContext, int sourceRow) {
    moduleContext_ = moduleContext;
    sourceRow_ = sourceRow;
}

void CopySourcePanel::showModules(const QStringList& names) {
    // Clearing a filled box and adding the first name each change its current index, so outside
    // Loading the list may be rebuilt twice here.
    cbo_SysModule->clear();
    cbo_SysModule->addItems(names);
}

void CopySourcePanel::hideModules() {
    pnl_SysModule->hide();
}

void CopySourcePanel::selectCurrentModule() {
    // Module 3 is index 2 in the box. A current module of 0 or less selects the first entry.
    if (cbo_SysModule->count() > 0)
        cbo_SysModule->setCurrentIndex(p_.currentModule > 0 ? p_.currentModule - 1 : 0);
}

// Collects the rows first and then writes them to the grid, so that the old highlight can be taken
// off and the grid sized in between. Both contexts fill the same six columns, with the source's
// own number in the first.
void CopySourcePanel::FillErrorSourceList() {
    SpreadGrid* g = ss_ErrorSources;
    // A number in its stored format; the general form without one.
    const auto shown = [](double v, const QString& format) {
        return format.trimmed().isEmpty() ? plainNumberText(v) : formatNumber(v, format);
    };
    QList<std::array<QString, 6>> rows;
    int n = 0;
    if (moduleContext_) {
        // The opener's module parameter grid gives the count, whichever
        // module is listed.
        n = openerRows_ ? openerRows_() : 0;
        // The box decides the module when it has a choice; otherwise the current module is listed.
        // cmd_ImportError_Click picks the module the same way, and the two must agree, or the
        // number sent would belong to another module's list.
        const int m = cbo_SysModule->count() > 0 && cbo_SysModule->currentIndex() >= 0
                          ? cbo_SysModule->currentIndex() + 1
                          : p_.currentModule;
        for (int i = 1; i <= n; ++i) {
            // The edited source is left out in its own module alone: with source 2 of module 1
            // open, module 3 still lists its row 2.
            if (m == p_.currentModule && i == sourceRow_)
                continue;
            // The count comes from the opener's module, so the listed one may have fewer rows; the
            // loop ends at the first that does not exist.
            if (!SystemChain::hasRow(m, i))
                break;
            const QString name = p_.system[m].row(i).ModuleParameterName.trimmed();
            std::array<QString, 6> row;
            row[0] = QString::number(i);
            row[1] = p_.notes.ModuleParameterDescription.at(m, i).trimmed();
            row[2] = name;
            // Without a variable name the area and mean stay blank, while the description and a
            // nonzero uncertainty are still shown.
            if (!name.isEmpty()) {
                row[3] = p_.system[m].row(i).ModuleWorksheetMeasArea;
                row[4] = WithUnits(shown(p_.system[m].row(i).ModuleWorksheetSampleMean +
                                             p_.system[m].row(i).ModuleWorksheetCorrection,
                                         p_.system[m].row(i).ModuleWorksheetSampleMeanFormat),
                                   p_.system[m].row(i).ModuleParameterNominalUnits);
            }
            // The uncertainty as it acts on the module's output, in offset units: a coefficient of
            // -2, an uncertainty of 0.01 and a unit factor of 1000 give 20. The sign is dropped
            // because an uncertainty has none.
            const double u = std::fabs(p_.system[m].row(i).ModuleParameterCoefficient) *
                             p_.system[m].row(i).ModuleParameterStdUncertainty *
                             p_.system[m].row(i).ModuleWorksheetUnitFactor;
            if (u != 0.0)
                row[5] =
                    WithUnits(shown(u, p_.system[m].row(i).ModuleParameterStdUncertaintyFormat),
                              p_.system[m].row(i).ModuleWorksheetOffsetUnits);
            rows.append(row);
        }
    } else {
        n = p_.root.RootVariableCount;
        for (int i = 1; i <= n; ++i) {
            if (i == sourceRow_)
                continue;
            std::array<QString, 6> row;
            row[0] = QString::number(i);
            row[1] = p_.notes.RootVariableDescriptions.value(i).trimmed();
            row[2] = p_.root.RootVariableNames.value(i).trimmed();
            row[3] = p_.root.RootMeasurementArea.value(i);
            row[4] = WithUnits(
                shown(p_.root.RootMeanValue.value(i) + p_.root.RootCorrectionFactor.value(i),
                      p_.root.RootMeanValueFormat.value(i)),
                p_.root.RootNominalUnits.value(i));
            // Unlike the module list, no coefficient enters here; the stored uncertainty is just
            // converted to offset units.
            const double u = p_.root.RootStdUncertainty.value(i);
            if (u != 0.0)
                row[5] = WithUnits(shown(u * p_.root.RootOffsetUnitFactor.value(i),
                                         p_.root.RootStdUncertaintyFormat.value(i)),
                                   p_.root.RootOffsetUnits.value(i));
            rows.append(row);
        }
    }
    // n counts the edited source as well, although its row is left out, so there must be at least
    // two.
    cmd_ImportError->setEnabled(n > 1);
    // The highlight goes with the rows it was on.
    if (SelectedListRow > 0)
        ss_ErrorSources_Click(0);
    SelectedListRow = 0;
    // The grid grows but does not shrink, so the clearing below must cover all its rows, or a
    // shorter list would leave old entries at the end.
    if (g->MaxRows() < rows.size())
        g->setMaxRows(static_cast<int>(rows.size()));
    g->ClearRange(1, 1, g->MaxCols(), g->MaxRows(), true);
    for (int k = 0; k < rows.size(); ++k)
        for (int c = 0; c < 6; ++c)
            g->setCellText(k + 1, c + 1, rows[k][static_cast<std::size_t>(c)]);
}

// Moves the highlight to the given row; a row outside the grid just removes it. The old row is
// restored before the new one's colour is read, so a second click on the same row remembers its
// real colour and not the black of the highlight.
void CopySourcePanel::ss_ErrorSources_Click(int row) {
    SpreadGrid* g = ss_ErrorSources;
    const auto item = [g](int r, int c) {
        // QTableWidget gives null for a cell that was not set, so an item is made for it; setItem
        // hands its ownership to the table.
        QTableWidgetItem* it = g->item(r - 1, c - 1);
        if (!it) {
            it = new QTableWidgetItem;
            g->setItem(r - 1, c - 1, it);
        }
        return it;
    };
    const int last = g->MaxCols();
    if (SelectedListRow > 0 && SelectedListRow <= g->MaxRows()) {
        for (int c = 1; c <= last; ++c) {
            item(SelectedListRow, c)->setBackground(SelectedListRowColour);
            item(SelectedListRow, c)->setForeground(Qt::black);
        }
    }
    if (row < 1 || row > g->MaxRows())
        return;
    SelectedListRow = row;
    const QBrush before = item(row, 1)->background();
    // An item without a brush still reports black as its colour, so the palette's base colour is
    // remembered instead. The colour of the first cell stands for the whole row.
    SelectedListRowColour =
        before.style() == Qt::NoBrush ? g->palette().color(QPalette::Base) : before.color();
    for (int c = 1; c <= last; ++c) {
        item(row, c)->setBackground(Qt::black);
        item(row, c)->setForeground(Qt::white);
    }
}

void CopySourcePanel::cmd_ImportError_Click() {
    const int row = ss_ErrorSources->ActiveRow();
    // The number is read from the index column because list position and source number differ once
    // the edited source is left out: with source 2 of 4 open, the second list row holds source 3.
    // A row without a positive number sends nothing.
    const int index =
        row > 0 ? static_cast<int>(ControlNumber(ss_ErrorSources->cellText(row, 1))) : 0;
    if (index <= 0)
        return;
    // Module 0 tells the receiver that the number is a root variable.
    const int module = moduleContext_
                           ? (cbo_SysModule->currentIndex() >= 0 ? cbo_SysModule->currentIndex() + 1
                                                                 : p_.currentModule)
                           : 0;
    emit copyRequested(module, index);
}
