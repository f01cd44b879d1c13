#include "system/panel/ModulePanel.h"

#include <algorithm>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "platform/numbers/NumberFormatter.h"
#include "system/ModuleTables.h"

namespace {

bool validSlot(int m) {
    return m >= 0 && m <= kLastModuleSlot;
}

}  // namespace

const ModulePanelColumns& ModulePanelColumnsFor(const QString& screen) {
    return screen == Screen::SystemGUI ? kDiagramViewColumns : kGridViewColumns;
}

PanelColumnKind PanelColumnKindOf(const ModulePanelColumns& c, int column) {
    if (column <= 0)
        return PanelColumnKind::None;
    if (column == c.description)
        return PanelColumnKind::Description;
    if (column == c.name)
        return PanelColumnKind::Name;
    if (column == c.stdUncertainty)
        return PanelColumnKind::StdUncertainty;
    if (column == c.confidence)
        return PanelColumnKind::Confidence;
    if (column == c.limits)
        return PanelColumnKind::Limits;
    return PanelColumnKind::None;
}

std::vector<ParameterRowView> ParameterGridView(const Analysis& a, int m) {
    std::vector<ParameterRowView> rows(kLastParameterRow);
    if (!validSlot(m))
        return rows;
    for (int r = 1; r <= kLastParameterRow; ++r) {
        ParameterRowView& v = rows[std::size_t(r - 1)];
        v.description = a.ModuleParameterDescription.at(m, r);
        v.name = a.ModuleParameterName.at(m, r);
        if (!v.name.trimmed().isEmpty())
            v.cells = StoredParameterRowCells(a, m, r);
    }
    return rows;
}

std::array<QString, 8> ParameterRowTexts(const ParameterRowView& row, const ModulePanelColumns& c) {
    std::array<QString, 8> t;
    const auto put = [&t](int column, const QString& text) {
        if (column > 0 && column < int(t.size()))
            t[std::size_t(column)] = text;
    };
    put(c.description, row.description);
    put(c.name, row.name);
    put(c.stdUncertainty, row.cells.stdUncertainty);
    put(c.confidence, row.cells.confidence);
    put(c.limits, row.cells.limits);
    put(c.coefficient, row.cells.coefficient);
    put(c.component, row.cells.component);
    return t;
}

ModuleInputView ModuleInputViewOf(const Analysis& a, int m) {
    ModuleInputView v;
    if (!validSlot(m))
        return v;
    const std::size_t s = std::size_t(m);
    v.variable = a.ModuleParameterName.at(m, kModuleInputRow);
    v.stdUncertainty = formatNumber(a.ModuleInputUncertainty[s], a.ModuleInputUncertaintyFormat[s]);
    v.coefficient = formatNumber(a.ModuleInputCoefficient[s], a.ModuleInputCoefficientFormat[s]);
    v.component = formatNumber(a.ModuleInputComponent[s], a.ModuleInputComponentFormat[s]);
    return v;
}

QStringList ModuleIdentificationView(const Analysis& a, int m) {
    QStringList texts;
    for (std::size_t k = 0; k < 12; ++k)
        texts.append(validSlot(m) && k < a.ModuleLibraryData.size() &&
                             m < a.ModuleLibraryData[k].size()
                         ? a.ModuleLibraryData[k][m]
                         : QString());
    return texts;
}

QString ModuleUncertaintyText(const Analysis& a, int m) {
    if (!validSlot(m))
        return QString();
    const std::size_t s = std::size_t(m);
    return formatNumber(a.SystemModuleTable.ModuleOutputUncertainty[s],
                        a.ModuleOutputUncertaintyFormat[s]) +
           QLatin1Char(' ') + a.ModuleUncertaintyUnits[s];
}

int LastNamedRow(const Analysis& a, int m) {
    if (!validSlot(m))
        return 0;
    for (int r = kLastParameterRow; r >= 1; --r)
        if (!a.ModuleParameterName.at(m, r).trimmed().isEmpty())
            return r;
    return 0;
}
