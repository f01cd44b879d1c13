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
#include "system/ui/ModuleEquationsPanel.h"
#include "system/ui/ModuleIdentityPanel.h"
#include "system/ui/ParameterGridPanel.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemTablesPanel.h"

namespace {
const QString kNumberKey = QStringLiteral("Number");
const QString kNameKey = QStringLiteral("Name");
}  // namespace

void SystemModelGUI::ClearModulePanel() {
    panelQuiet_ = true;
    identity_->clear();
    equationsPanel_->clear();
    grid_->clear();
    tables_->clearModuleMarks();
    grid_->setStatus(QString(), QString());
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
    ModuleReference.take();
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
        SetSelectedObjectKey(kNameKey,
                             analysis_.system.SystemModuleTable.ModuleName[std::size_t(now)]);
    };
    if (deleting) {
        const int count = std::min<int>(analysis_.system.ModuleCount, kLastModuleSlot - 1);
        for (int n = std::max(to, 1); n <= count; ++n)
            renumber(n + 1, n);
    } else {
        for (int n = std::min(from, kLastModuleSlot - 1); n >= std::max(to, 1); --n)
            renumber(n, n + 1);
    }
}
