// The link between the diagram's blocks and the modules of the chain: a
// block's "Number" and "Name" attributes, kept in step with the module
// tables, read from an opened diagram, and the module panel emptied when the
// selection names no module.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidgetItem>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "system/DiagramPage.h"
#include "core/ModuleTables.h"
#include "system/ui/SystemModelGUI.h"

namespace {
const QString kNumberKey = QStringLiteral("Number");
const QString kNameKey = QStringLiteral("Name");
}  // namespace

void SystemModelGUI::ClearModulePanel() {
    panelQuiet_ = true;
    txt_ModuleNumber->clear();
    txt_ModuleName->clear();
    if (cbo_MeasArea->count() > 0)
        cbo_MeasArea->setCurrentIndex(-1);
    measAreaIndex = -1;
    cbo_OutputUnits->clear();
    LastOutputUnits.clear();
    cbo_UncertaintyUnits->clear();
    LastUncertaintyUnits.clear();
    for (int r = 1; r <= ss_ModuleIDData->MaxRows(); ++r)
        ss_ModuleIDData->setCellText(r, 2, QString());
    txt_ModuleEquation->clear();
    CoefficientEquationBox->clear();
    cbo_ParamName->clear();
    PickerIndex = -1;
    lastParamIndex_ = -1;
    ss_data->ClearRange(1, 1, ss_data->MaxCols(), ss_data->MaxRows(), true);
    for (int r = 0; r < ss_modules->rowCount(); ++r)
        for (int c = 0; c < ss_modules->columnCount(); ++c)
            if (QTableWidgetItem* item = ss_modules->item(r, c))
                item->setBackground(Qt::white);
    pnl_ParamName->clear();
    pnl_SSRow->clear();
    txt_InputVariableName->clear();
    pnl_InputSigma->clear();
    pnl_InputCoefficient->clear();
    pnl_InputUncertainty->clear();
    panelQuiet_ = false;
}

void SystemModelGUI::RenumberDiagramModules(int from, int to, const QString& mode) {
    DiagramScene& md = canvas();
    md.clearSelection();
    const bool deleting = mode == QLatin1String("Delete");
    if (!deleting && mode != QLatin1String("Insert"))
        return;
    // The renumbering passes through the number box, which commits the panel
    // into the current module: the panel first shows what the shifted
    // tables hold, so that nothing of the old module lands in another.
    RefreshModuleDisplay();
    TakeModuleSnapshot();
    // One block moves from number `was` to `now`, its name following.
    const auto renumber = [&](int was, int now) {
        const std::vector<int> found = md.findByAttribute(kNumberKey, QString::number(was));
        if (found.empty())
            return;
        const int h = found.front();
        md.select(h);
        SetSelectedObjectKey(kNumberKey, QString::number(now));
        // The number box may have selected other blocks of that number.
        if (md.contains(h))
            md.select(h);
        SetSelectedObjectKey(kNameKey, analysis_.SystemModuleTable.ModuleName[std::size_t(now)]);
    };
    if (deleting) {
        const int count = std::min<int>(analysis_.ModuleCount, kLastModuleSlot - 1);
        for (int n = std::max(to, 1); n <= count; ++n)
            renumber(n + 1, n);
    } else {
        for (int n = std::min(from, kLastModuleSlot - 1); n >= std::max(to, 1); --n)
            renumber(n, n + 1);
    }
}

void SystemModelGUI::ReadModuleNamesFromDiagram() {
    DiagramScene& md = canvas();
    int highest = 0;
    const int c = md.objectCount();
    for (int j = 1; j <= c; ++j) {
        const int h = md.handleAt(j);
        const QString name = md.attribute(h, kNameKey).trimmed();
        if (name.isEmpty())
            continue;
        const int m = diagramModuleNumber(md.attribute(h, kNumberKey));
        // A number past the chain's last module names none: it would take a
        // slot the chain never reaches.
        if (m < 1 || m > kLastChainModule)
            continue;
        analysis_.SystemModuleTable.ModuleName[std::size_t(m)] = name;
        highest = std::max(highest, m);
    }
    // The chain reaches the highest block, so that none of them falls off.
    if (highest > 0)
        analysis_.ModuleCount = qint16(highest);
}

void SystemModelGUI::ClearSelectedObjectKeys() {
    DiagramScene& scratch = MDraw->model();
    const int s = scratch.selectedCount();
    if (s == 0)
        return;
    int h = scratch.walkFirstSelected();
    for (int i = 0; i < s && h; ++i) {
        scratch.setAttribute(h, kNumberKey, QString());
        scratch.setAttribute(h, kNameKey, QString());
        h = scratch.walkNextSelected();
    }
}

void SystemModelGUI::ResetDiagramPage() {
    MetaDraw->scrollToOrigin();
    canvas().setPageSize(QSize(session_.DiagramPageWidth, session_.DiagramPageHeight));
    session_.SystemDiagramState = session_.DiagramPageHeight;
    session_.SystemDiagramStateWidth = session_.DiagramPageWidth;
}
