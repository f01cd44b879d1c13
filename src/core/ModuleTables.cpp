#include "core/ModuleTables.h"

#include "core/EquationTextDetail.h"
#include "model/analysis/Analysis.h"
#include "platform/Rtf.h"

namespace {

QString storedEquationText(const QString& rtf) {
    return rtfToPlainText(rtf)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

}  // namespace

QString StoredEquationText(const QString& rtf) {
    return equationtext::keptText<storedEquationText>(rtf);
}

Refusal ModuleSlotRefusalOf(int slot) {
    return Refusal{QString(), QStringLiteral("There is no module slot %1.").arg(slot),
                   MsgIcon::Critical};
}

Refusal ModuleRowRefusalOf(int row) {
    return Refusal{QString(), QStringLiteral("There is no parameter row %1.").arg(row),
                   MsgIcon::Critical};
}

Refusal ModuleRowCountRefusalOf(int rows) {
    return Refusal{QString(), QStringLiteral("A module cannot hold %1 parameter rows.").arg(rows),
                   MsgIcon::Critical};
}

int CountUsedModules(const SystemChain& system) {
    int n = 0;
    for (int m = 1; m <= kLastChainModule; ++m) {
        if (system.ModuleShown[m] || system.SystemModuleTable.ModuleOutputValue[m] != 0 ||
            system.SystemModuleTable.ModuleOutputUncertainty[m] != 0)
            ++n;
    }
    return n;
}

void CountUsedEntries(SystemChain& system) {
    system.ModuleCount = qint16(CountUsedModules(system));
}
