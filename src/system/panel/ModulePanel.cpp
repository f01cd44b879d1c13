/*
 * Turns the stored module tables into the texts the module panel shows, and writes the grid's and
 * the identification list's entries back. Both views share the code: a ModulePanelColumns layout
 * says which grid column holds what, and cells are read and entered through it. The functions that
 * check names store nothing, and StoreParameterNames stores names without checking them, so a
 * caller has to check first. Rows and modules count from 1 while the lists passed in and out count
 * from 0, hence the many `- 1` offsets.
 */
#include "system/panel/ModulePanel.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "core/EquationEvaluator.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "system/ModuleEquations.h"
#include "core/ModuleTables.h"
#include "system/panel/ModuleInput.h"

namespace {

// Slot 0 passes this test, because the tables have a slot before the first module that module 1
// reads as its predecessor. Functions that need a real module, or that read slot m - 1, also test
// m < 1.
bool validSlot(int m) {
    return m >= 0 && m <= kLastModuleSlot;
}

}  // namespace

const ModulePanelColumns& ModulePanelColumnsFor(const QString& screen) {
    // Any screen other than SystemGUI gets the grid view's columns, an unknown name included.
    return screen == Screen::SystemGUI ? kDiagramViewColumns : kGridViewColumns;
}

PanelColumnKind PanelColumnKindOf(const ModulePanelColumns& c, int column) {
    // Returning here for 0 and below keeps such a column from matching a layout field that is
    // itself 0.
    if (column <= 0)
        return PanelColumnKind::None;
    using K = PanelColumnKind;
    const std::pair<int, PanelColumnKind> kinds[] = {{c.description, K::Description},
                                                     {c.name, K::Name},
                                                     {c.stdUncertainty, K::StdUncertainty},
                                                     {c.confidence, K::Confidence},
                                                     {c.limits, K::Limits},
                                                     {c.coefficient, K::Coefficient},
                                                     {c.component, K::Component}};
    for (const auto& [at, kind] : kinds) {
        if (column == at)
            return kind;
    }
    return PanelColumnKind::None;
}

std::vector<ModuleParameterRowView> ParameterGridView(const Analysis& a, int m) {
    // The result has an entry for each parameter row whatever happens, so a caller can index it by
    // row - 1 even for a module out of range, whose entries are all blank.
    std::vector<ModuleParameterRowView> rows(kLastParameterRow);
    if (!validSlot(m))
        return rows;
    for (int r = 1; r <= kLastParameterRow; ++r) {
        ModuleParameterRowView& v = rows[std::size_t(r - 1)];
        v.description = a.notes.ModuleParameterDescription.at(m, r);
        v.name = a.system[m].row(r).ModuleParameterName;
        // A row without a name keeps its numeric cells blank, even if the table still holds
        // numbers for it.
        if (!v.name.trimmed().isEmpty())
            v.cells = StoredParameterRowCells(a, m, r);
    }
    return rows;
}

std::array<QString, 8> ParameterRowTexts(const ModuleParameterRowView& row, const ModulePanelColumns& c) {
    std::array<QString, 8> t;
    // The array is indexed by column number, so element 0 stays empty. A layout column outside 1
    // to 7 is skipped and never written past the end.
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

ModuleInputView ModuleInputViewOf(const Analysis& a, const Session& session, int m) {
    ModuleInputView v;
    if (!validSlot(m) || m < 1)
        return v;
    const std::size_t s = std::size_t(m);
    v.variable = a.system[m].row(kModuleInputRow).ModuleParameterName;
    // Zero and negative values are shown as "0.000" with the units, whatever the stored format is.
    const auto withUnits = [](double value, const QString& format, const QString& units) {
        return value > 0.0 ? formatNumber(value, format) + QLatin1Char(' ') + units
                           : QStringLiteral("0.000 ") + units;
    };
    if (m == 1) {
        // A factor of 0 counts as 1, as in InputSigmaFactor; otherwise an unset factor would show
        // every uncertainty as 0.
        const double factor = a.records.SUParameter.ToleranceUnitFactor == 0.0
                                  ? 1.0
                                  : a.records.SUParameter.ToleranceUnitFactor;
        const double x = factor * session.BiasStdUncertainty[ParameterSide::Subject];
        v.stdUncertainty =
            withUnits(x, SignificantDigitsFormat(x, 0.1, 4), a.records.SUParameter.OffsetUnits);
    } else {
        // The previous module's uncertainty as copied forward (before its
        // units factor), or what the analyst typed over it since, in the
        // previous module's uncertainty units.
        const double f = a.system[s - 1].ModuleFactor == 0.0 ? 1.0 : a.system[s - 1].ModuleFactor;
        // The stored value is multiplied back into the units of the box: with a factor of 1000, a
        // stored 0.002 is shown as 2. EnterInputSigma divides by the same factor and picks the
        // format from the box's value, so the format is applied after the multiplication.
        v.stdUncertainty = withUnits(f * a.system[s].ModuleInputUncertainty,
                                     a.system[s].ModuleInputUncertaintyFormat,
                                     a.system[s - 1].ModuleUncertaintyUnits);
    }
    v.coefficient =
        formatNumber(a.system[s].ModuleInputCoefficient, a.system[s].ModuleInputCoefficientFormat);
    const double k = a.system[s].ModuleInputComponent;
    // A component of 0 leaves the text empty, without units.
    if (k != 0.0) {
        v.component = formatNumber(k, a.system[s].ModuleInputComponentFormat);
        if (!a.system[s].ModuleOutputUnits.trimmed().isEmpty())
            v.component += QLatin1Char(' ') + a.system[s].ModuleOutputUnits.trimmed();
    }
    return v;
}

namespace {

// One entry per module of the chain, or one empty entry when it has none.
template <typename Text>
QStringList moduleEntries(const SystemChain& system, Text text) {
    // The clamp keeps a count read from the tables inside the chain's slots: a negative count
    // gives no modules, and one too large stops at kLastChainModule. The blank entry added below
    // means the caller never gets an empty list.
    const int n = std::clamp<int>(system.ModuleCount, 0, kLastChainModule);
    QStringList entries;
    for (int i = 1; i <= n; ++i)
        entries.append(text(i));
    if (entries.isEmpty())
        entries.append(QString());
    return entries;
}

}  // namespace

QStringList ModuleNameEntries(const SystemChain& system) {
    // Entry 0 is module 1, since slot 0 is skipped.
    return moduleEntries(
        system, [&system](int i) { return system.SystemModuleTable.ModuleName[std::size_t(i)]; });
}

QStringList ModuleNumberEntries(const SystemChain& system) {
    return moduleEntries(system, [](int i) { return QString::number(i); });
}

void StoreParameterNames(Analysis& a, int m, const QStringList& descriptions,
                         const QStringList& names) {
    // Module 0 is refused as well, because the input row below reads slot m - 1.
    if (!validSlot(m) || m < 1)
        return;
    int n = 0;
    // The search runs from the bottom, so n is the last named row and gaps above it count: the
    // names "a", "", "b" give n = 3. It also keeps n within the size of `names`, which makes the
    // direct indexing below valid.
    for (int r = std::min<int>(kLastParameterRow, int(names.size())); r >= 1; --r)
        if (!names[r - 1].trimmed().isEmpty()) {
            n = r;
            break;
        }
    a.system[std::size_t(m)].ModuleRowCount = qint16(n);
    // A text that shows what the row holds is no entry: the row keeps it, and
    // the label a file gave it beside its name.
    for (int r = 1; r <= n; ++r) {
        QString& description = a.notes.ModuleParameterDescription.at(m, r);
        // The comparison uses the untrimmed text, so a stored description with outer blanks
        // survives when the grid hands it back unchanged. A missing entry reads as empty and
        // clears the description.
        if (descriptions.value(r - 1) != description)
            description = descriptions.value(r - 1).trimmed();
        ParameterRow& row = a.system[m].row(r);
        const QString name = names[r - 1].trimmed();
        // The label is overwritten only together with a changed name; writing it each time would
        // lose a label that differs from the name.
        if (name != row.ModuleParameterName) {
            row.ModuleParameterName = name;
            row.ModuleParameterLabel = name;
        }
    }
    // The module input's nominal value is the previous module's output value, copied with its
    // format. For module 1 it comes from slot 0.
    a.system[m].row(kModuleInputRow).ModuleParameterNominal =
        a.system.SystemModuleTable.ModuleOutputValue[std::size_t(m - 1)];
    a.system[m].row(kModuleInputRow).ModuleParameterNominalFormat =
        a.system[std::size_t(m - 1)].ModuleOutputValueFormat;
    for (int r = n + 1; r <= kLastParameterRow; ++r) {
        ParameterRow& row = a.system[m].row(r);
        // Only a name taken out of the grid clears its row: a row without
        // a name is shown blank, and storing the same grid again changes
        // nothing of it.
        if (row.ModuleParameterName.isEmpty())
            continue;
        row.ModuleParameterName.clear();
        row.ModuleParameterLabel.clear();
        row.ModuleParameterNominal = 0.0;
        row.ModuleParameterNominalFormat = QStringLiteral("#,##0.0000");
    }
}

Refusals EnterPanelCell(Analysis& a, Session& session, int m, int row,
                        const ModulePanelColumns& columns, int column, const QString& typed,
                        ParameterRowCells& cells) {
    // The numeric columns that the row's entry computes from.
    using K = PanelColumnKind;
    using R = ParameterRowColumn;
    const std::pair<PanelColumnKind, ParameterRowColumn> entered[] = {
        {K::StdUncertainty, R::StdUncertainty},
        {K::Confidence, R::Confidence},
        {K::Limits, R::Limits},
        {K::Coefficient, R::Coefficient},
        {K::Component, R::Component}};
    const PanelColumnKind kind = PanelColumnKindOf(columns, column);
    const auto* found = std::find_if(std::begin(entered), std::end(entered),
                                     [kind](const auto& e) { return e.first == kind; });
    // Description, name and unknown columns end here with no message and nothing stored; names are
    // stored by StoreParameterNames.
    if (found == std::end(entered))
        return {};
    const ParameterRowColumn which = found->second;
    // Beyond this its square, and so the module's uncertainty, is no number.
    if (std::fabs(ControlNumber(typed)) > kLargestPanelValue)
        return {Refusal{kInputRefusalTitle, kLargestPanelValueText, MsgIcon::Exclamation}};
    Refusals out = EnterParameterRowValue(a, m, row, which, typed, cells);
    // A typed coefficient would be replaced by the derivative at the next recalculation if the
    // output equation uses the row's name. Storing it as an equation with "=" makes the
    // recalculation return the typed value. A name that the equation does not use needs none, as
    // its coefficient is kept anyway, and a blank entry removes the equation so that the
    // derivative applies again.
    if (out.empty() && which == ParameterRowColumn::Coefficient && validSlot(m) && row >= 1 &&
        row <= kLastParameterRow) {
        const QString name = a.system[m].row(row).ModuleParameterName.trimmed();
        const QString equation = StoredEquationText(a.system[std::size_t(m)].ModuleEquationRtf);
        if (!name.isEmpty() && EquationUsesName(session, equation, name))
            a.system[m].row(row).ModuleCoefficientEquationRtf =
                typed.trimmed().isEmpty()
                    ? QString()
                    : QStringLiteral("= ") +
                          QString::number(a.system[m].row(row).ModuleParameterCoefficient, 'g', 17);
    }
    return out;
}

namespace {

// The library field of each identification row; -1 for the module file's
// name and folder, which the session keeps.
constexpr std::array<int, 12> kIdentificationFields{9, 0, 7, 1, 2, 3, 4, 5, 6, -1, -1, 8};

}  // namespace

QStringList ModuleIdentificationView(const SystemChain& system, const SlotTexts& fileNames,
                                     const SlotTexts& fileFolders, int m) {
    QStringList texts;
    for (int row = 1; row <= int(kIdentificationFields.size()); ++row) {
        // A module out of range still gets one blank text for each row, so the list has the same
        // length in every case.
        if (!validSlot(m)) {
            texts.append(QString());
            continue;
        }
        const std::size_t s = std::size_t(m);
        // The file name and folder rows must be tested before the field table is used, because
        // their entries there are -1 and would index far outside ModuleLibraryData.
        if (row == kIdentificationFileNameRow) {
            texts.append(fileNames[s]);
        } else if (row == kIdentificationFileFolderRow) {
            texts.append(fileFolders[s]);
        } else {
            const QStringList& list =
                system.ModuleLibraryData[std::size_t(kIdentificationFields[std::size_t(row - 1)])];
            // A library list can be shorter than the module's slot; the missing entry is shown
            // blank.
            texts.append(m < list.size() ? list[m] : QString());
        }
    }
    return texts;
}

void StoreModuleIdentification(SystemChain& system, SlotTexts& fileNames, SlotTexts& fileFolders,
                               int m, const QStringList& texts) {
    if (!validSlot(m))
        return;
    const std::size_t s = std::size_t(m);
    for (int row = 1; row <= int(kIdentificationFields.size()); ++row) {
        // A list with fewer texts than rows stores blanks for the rest, so a caller must pass the
        // full set to keep the other fields.
        const QString text = texts.value(row - 1);
        if (row == kIdentificationFileNameRow) {
            fileNames[s] = text;
        } else if (row == kIdentificationFileFolderRow) {
            fileFolders[s] = text;
        } else {
            QStringList& list =
                system.ModuleLibraryData[std::size_t(kIdentificationFields[std::size_t(row - 1)])];
            // The list is filled up with blanks to reach the slot: with 2 entries and m = 4, three
            // are added and index 4 becomes valid.
            while (list.size() <= m)
                list.append(QString());
            list[m] = text;
        }
    }
}

QString ModuleUncertaintyText(const Analysis& a, int m) {
    if (!validSlot(m))
        return QString();
    const std::size_t s = std::size_t(m);
    // The blank before the units is there even when the units are empty.
    return formatNumber(a.system.SystemModuleTable.ModuleOutputUncertainty[s],
                        a.system[s].ModuleOutputUncertaintyFormat) +
           QLatin1Char(' ') + a.system[s].ModuleUncertaintyUnits;
}

std::optional<Refusal> ParameterNameRefusal(const ModuleEquations& equations,
                                            const QStringList& names, int row) {
    const QString name = names.value(row - 1).trimmed();
    // A blank name is accepted, since it marks an unused row.
    if (name.isEmpty())
        return std::nullopt;
    const QString why = equations.nameRefusal(name);
    if (!why.isEmpty())
        return Refusal{QStringLiteral("Invalid Variable Name"), why, MsgIcon::Exclamation};
    // The other rows are compared as the grid shows them, not as the tables store them, so two new
    // names that clash are caught before either is stored. Letter case and outer blanks do not
    // count: "X1" in row 2 and "x1 " in row 5 clash, and a check of row 5 names row 2. The row
    // itself is skipped, or each name would clash with itself.
    for (int i = 1; i <= std::min<int>(kLastParameterRow, int(names.size())); ++i) {
        if (i != row && names[i - 1].trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return Refusal{kDuplicateVariableTitle,
                           QStringLiteral("A variable with the same name as you entered in row "
                                          "%1 already exists in row %2.  ")
                               .arg(row)
                               .arg(i),
                           MsgIcon::Exclamation};
    }
    return std::nullopt;
}

bool NameIsInputVariable(const QString& name, const QString& inputVariable) {
    const QString n = name.trimmed();
    // The test for an empty name comes first, as a blank row would otherwise match a blank input
    // variable.
    return !n.isEmpty() && n.compare(inputVariable.trimmed(), Qt::CaseInsensitive) == 0;
}

QString InputVariableQuestion(int row) {
    return QStringLiteral(
               "The variable you entered in row %1 is the same as the module input "
               "variable.  This may prevent the sensitivity coefficient from being "
               "computed.\r\n\r\nDo you want to use the same name for both variables "
               "(not recommended)?")
        .arg(row);
}

QStringList RowNames(const Analysis& a, int m, int first, int last) {
    QStringList names;
    if (!validSlot(m))
        return names;
    // The range is cut to the parameter rows: 0 to 40 gives the rows from 1 to kLastParameterRow,
    // and a first row beyond the last gives an empty list. Blank names are kept, so entry i
    // belongs to row max(first, 1) + i.
    for (int r = std::max(first, 1); r <= std::min(last, int(kLastParameterRow)); ++r)
        names << a.system[m].row(r).ModuleParameterName;
    return names;
}

QList<bool> NamesNotInEquation(Session& session, const QString& equation,
                               const QStringList& names) {
    QStringList trimmed;
    QList<bool> included;
    for (const QString& n : names) {
        trimmed.append(n.trimmed());
        // Blank names are left out of the test, but they keep their place in both lists so that
        // the marks line up with `names`.
        included.append(!trimmed.last().isEmpty());
    }
    QList<bool> marks;
    MarkNamesNotInEquation(session, equation, trimmed, included, marks);
    // Filling up with false gives each name a mark, so a caller can index the result by the
    // position in `names`.
    while (marks.size() < names.size())
        marks.append(false);
    return marks;
}
