/*
 * Moves, empties and refills what is stored for one module slot or one parameter row, across
 * containers of several shapes. Each listed field has one entry in slotFields() or rowFields(),
 * which pairs a move and a set function with the values it takes after a reset, a deletion or an
 * insertion. The commands copy or reset the chain's own ChainModule or ParameterRow, then run
 * those tables over the same slot or row. Row commands change the caller's Analysis and Session in
 * place, whereas module commands work on copies through onCopies and commit them at the end.
 */
#include "system/ModuleSlot.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <variant>

#include "model/ModuleCorrelationTables.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "core/ModuleTables.h"

namespace {

// Bundles the two state objects so that one function signature can reach a field in either. It
// holds references, so writes land in the caller's objects or, inside onCopies, in the copies.
struct Groups {
    Analysis& a;
    Session& s;
};

// A field's value after an operation; monostate: the operation leaves it.
using Value = std::variant<std::monostate, double, QString>;
// A marker to be skipped, not a value to write: assignValue would throw std::bad_variant_access on
// it, so code that may meet it tests for monostate first.
const Value kKeep{};
Value T(const char* text) {
    return QString::fromLatin1(text);
}

// Numbers travel as double and are cast to the cell's own type, so one 0.0 serves integer and
// floating cells alike. A text value given to a number cell, or the reverse, still compiles and
// throws std::bad_variant_access when the entry is run.
template <class C>
void assignValue(C& cell, const Value& v) {
    if constexpr (std::is_same_v<C, QString>)
        cell = std::get<QString>(v);
    else
        cell = static_cast<C>(std::get<double>(v));
}
// For a container whose slot entry is itself a table: overload resolution prefers this more
// specialised template, and all cells get the same value. The ub bounds are the last valid
// indexes, hence the <= in the loops.
template <class C>
void assignValue(Table3<C>& t, const Value& v) {
    for (int i = 0; i <= t.ub0(); ++i)
        for (int j = 0; j <= t.ub1(); ++j)
            for (int k = 0; k <= t.ub2(); ++k)
                assignValue(t.at(i, j, k), v);
}

// Slot-wide containers: one entry per slot, or every entry of the slot.
template <class C, std::size_t N>
void moveSlot(std::array<C, N>& c, int to, int from) {
    // A negative slot becomes a huge std::size_t and fails the bound, so one comparison covers
    // both ends. A slot the array does not have is passed over without an error.
    if (std::size_t(to) < N && std::size_t(from) < N)
        c[std::size_t(to)] = c[std::size_t(from)];
}
template <class C, std::size_t N>
void setSlot(std::array<C, N>& c, int s, const Value& v) {
    if (std::size_t(s) < N)
        assignValue(c[std::size_t(s)], v);
}
template <class C>
void moveSlot(Table2<C>& t, int to, int from) {
    // Index 0 is just a probe for the slot; the loop then walks the whole second dimension. If
    // either slot lies outside the table, nothing is copied.
    if (!t.contains(to, 0) || !t.contains(from, 0))
        return;
    for (int j = 0; j <= t.ub1(); ++j)
        t.at(to, j) = t.at(from, j);
}
template <class C>
void setSlot(Table2<C>& t, int s, const Value& v) {
    if (t.contains(s, 0))
        for (int j = 0; j <= t.ub1(); ++j)
            assignValue(t.at(s, j), v);
}
template <class C>
void moveSlot(Table3<C>& t, int to, int from) {
    // A slot is a whole plane here: with ub1() = 2 and ub2() = 4 a move copies 3 x 5 = 15 cells.
    if (!t.contains(to, 0, 0) || !t.contains(from, 0, 0))
        return;
    for (int j = 0; j <= t.ub1(); ++j)
        for (int k = 0; k <= t.ub2(); ++k)
            t.at(to, j, k) = t.at(from, j, k);
}
template <class C>
void setSlot(Table3<C>& t, int s, const Value& v) {
    if (t.contains(s, 0, 0))
        for (int j = 0; j <= t.ub1(); ++j)
            for (int k = 0; k <= t.ub2(); ++k)
                assignValue(t.at(s, j, k), v);
}
// Brings a shorter list to kLastModuleSlot + 1 entries, because a QStringList must not be indexed
// past its end. A longer list keeps its size.
void growList(QStringList& l) {
    while (l.size() <= kLastModuleSlot)
        l.append(QString());
}
// Once the list has grown, 0 to kLastModuleSlot are valid indexes, and callers must keep to that
// range; the list overloads do not test the slot as the table overloads do.
void moveSlot(QStringList& l, int to, int from) {
    growList(l);
    l[to] = l[from];
}
void setSlot(QStringList& l, int s, const Value& v) {
    growList(l);
    assignValue(l[s], v);
}

// Row-wide containers: the cell of the row, or every entry of its last index.
template <class C>
void moveRow(Table2<C>& t, int ts, int tr, int fs, int fr) {
    // A table that lacks the target or the source row is left as it is, so tables of different
    // sizes can share the loops over rows 1 to kLastParameterRow.
    if (t.contains(ts, tr) && t.contains(fs, fr))
        t.at(ts, tr) = t.at(fs, fr);
}
template <class C>
void setRow(Table2<C>& t, int s, int r, const Value& v) {
    if (t.contains(s, r))
        assignValue(t.at(s, r), v);
}
template <class C>
void moveRow(Table3<C>& t, int ts, int tr, int fs, int fr) {
    if (!t.contains(ts, tr, 0) || !t.contains(fs, fr, 0))
        return;
    for (int k = 0; k <= t.ub2(); ++k)
        t.at(ts, tr, k) = t.at(fs, fr, k);
}
template <class C>
void setRow(Table3<C>& t, int s, int r, const Value& v) {
    if (t.contains(s, r, 0))
        for (int k = 0; k <= t.ub2(); ++k)
            assignValue(t.at(s, r, k), v);
}

// One table entry: how to move and set a field, plus its value for each way of emptying a slot.
// Plain function pointers hide the container type, so fields of different shapes fit into one
// vector.
struct SlotField {
    void (*move)(Groups&, int to, int from);
    void (*set)(Groups&, int s, const Value&);
    Value reset;     // after ResetSystemModule
    Value freed;     // in the slot a module deletion empties
    Value inserted;  // in the slot a module insertion opens
};

// The Get argument only supplies its type. The lambdas capture nothing and call a fresh Get{},
// which lets them convert to plain function pointers, and the matching moveSlot and setSlot
// overloads are chosen at compile time from the type that Get returns.
template <class Get>
SlotField slotField(Get, Value reset, Value freed, Value inserted) {
    return {[](Groups& g, int to, int from) { moveSlot(Get{}(g), to, from); },
            [](Groups& g, int s, const Value& v) { setSlot(Get{}(g), s, v); }, std::move(reset),
            std::move(freed), std::move(inserted)};
}

// Five values are needed because cleared and inserted concern one row of a module that stays,
// while reset, freed and insertedModule concern the rows of a whole slot.
struct RowField {
    void (*move)(Groups&, int ts, int tr, int fs, int fr);
    void (*set)(Groups&, int s, int r, const Value&);
    Value reset;           // after ResetSystemModule
    Value cleared;         // a row emptied by a row deletion
    Value freed;           // in the slot a module deletion empties
    Value inserted;        // a row opened by a row insertion
    Value insertedModule;  // the rows of a slot a module insertion opens
};

// The values are passed in the order of the members. All five have the same type, so a swapped
// pair would still compile and show up only as wrong contents.
template <class Get>
RowField rowField(Get, Value reset, Value cleared, Value freed, Value inserted,
                  Value insertedModule) {
    return {[](Groups& g, int ts, int tr, int fs, int fr) { moveRow(Get{}(g), ts, tr, fs, fr); },
            [](Groups& g, int s, int r, const Value& v) { setRow(Get{}(g), s, r, v); },
            std::move(reset),
            std::move(cleared),
            std::move(freed),
            std::move(inserted),
            std::move(insertedModule)};
}

// The auto& return hands back the field itself, which move and set need in order to change it in
// place. The expression starts with a. or s., the members of Groups.
#define VM_GET(expr) \
    [](Groups & g) -> auto& { \
        return g.expr; \
    }
// The same value after a reset, in a freed and in an inserted slot.
#define VM_SLOT(expr, v) slotField(VM_GET(expr), v, v, v)
// Left by a reset; the given value in a freed or inserted slot.
#define VM_SLOT_KEPT(expr, v) slotField(VM_GET(expr), kKeep, v, v)
#define VM_SLOT3(expr, reset, freed, inserted) slotField(VM_GET(expr), reset, freed, inserted)
#define VM_ROW(expr, v) rowField(VM_GET(expr), v, v, v, v, v)
#define VM_ROW5(expr, reset, cleared, freed, inserted, insertedModule) \
    rowField(VM_GET(expr), reset, cleared, freed, inserted, insertedModule)

// The slot's digital sampling worksheets move whole; a reset, a freed and an
// inserted slot take the values of a reset (the field's Value is not used).
bool inSamplingSlots(int m) {
    return m >= 0 && std::size_t(m) < Sampling::size();
}
SlotField samplingField() {
    // Holds a number rather than kKeep so that ResetSystemModule does not skip the field; the set
    // function ignores it and writes SamplingSlot::resetValues().
    const Value any = 0.0;
    return {[](Groups& g, int to, int from) {
                if (inSamplingSlots(to) && inSamplingSlots(from))
                    g.a.sampling[std::size_t(to)] = g.a.sampling[std::size_t(from)];
            },
            [](Groups& g, int s, const Value&) {
                if (inSamplingSlots(s))
                    g.a.sampling[std::size_t(s)] = SamplingSlot::resetValues();
            },
            any, any, any};
}

// Everything a slot holds outside its parameter rows.
const std::vector<SlotField>& slotFields() {
    // Built once, on the first call, and shared afterwards. A per-slot field outside the chain
    // module has to be listed here: an unlisted one would stay in its old slot when moveModule
    // runs and then describe a different module.
    static const std::vector<SlotField> fields = [] {
        const Value z = 0.0;
        const Value one = 1.0;
        const Value empty = QString();
        const Value f3 = T("#,##0.000");
        std::vector<SlotField> f = {
            // The module (its own values move and reset whole, outside this list).
            VM_SLOT(a.system.SystemModuleTable.ModuleName, empty),
            VM_SLOT(a.system.SystemModuleTable.ModuleOutputValue, z),
            VM_SLOT(a.system.SystemModuleTable.ModuleOutputUncertainty, z),
            VM_SLOT(a.system.ModuleLastRow, z),
            VM_SLOT(a.system.ModuleShown, z),
            VM_SLOT(s.ModuleChanged, z),
            VM_SLOT(a.notes.ModuleNotes, empty),
            VM_SLOT(a.notes.SamplingNotes, empty),
            VM_SLOT(a.notes.ComputationNotes, empty),
            // Its files and library texts.
            VM_SLOT3(s.ModuleTitle, T("(Untitled)"), T("(Untitled)"), empty),
            VM_SLOT_KEPT(s.ModuleFilePath, T("(Untitled)")),
            VM_SLOT(s.ModuleFileName, empty),
            VM_SLOT(s.ModuleFileFolder, empty),
            VM_SLOT(a.system.ModuleLibraryData[0], empty),
            VM_SLOT(a.system.ModuleLibraryData[1], empty),
            VM_SLOT(a.system.ModuleLibraryData[2], empty),
            VM_SLOT(a.system.ModuleLibraryData[3], empty),
            VM_SLOT(a.system.ModuleLibraryData[4], empty),
            VM_SLOT(a.system.ModuleLibraryData[5], empty),
            VM_SLOT(a.system.ModuleLibraryData[6], empty),
            VM_SLOT(a.system.ModuleLibraryData[7], empty),
            VM_SLOT(a.system.ModuleLibraryData[8], empty),
            VM_SLOT(a.system.ModuleLibraryData[9], empty),
            // Its correlations and paired samples.
            VM_SLOT(a.system.ModulePairCompensating, z),
            VM_SLOT(a.system.ModulePairCounts, z),
            VM_SLOT(a.system.ModuleCorrelations, z),
            VM_SLOT(a.system.ModulePairSamplesX, empty),
            VM_SLOT(a.system.ModulePairSamplesY, empty),
            VM_SLOT(a.system.ModulePairSampleCount, z),
            // Its digital sampling.
            samplingField(),
            // Its interface gains and losses.
            VM_SLOT(a.interfaces.InterfaceCount, z),
            VM_SLOT(a.interfaces.InterfaceTotalLossDb, z),
            VM_SLOT(a.interfaces.InterfaceTotalLossPct, z),
            VM_SLOT(a.notes.InterfaceDescription, empty),
            VM_SLOT(a.interfaces.InterfaceGainDb, z),
            VM_SLOT(a.interfaces.InterfaceGainDbFormat, f3),
            VM_SLOT(a.interfaces.InterfaceGainPct, z),
            VM_SLOT(a.interfaces.InterfaceGainPctFormat, T("#,##0.00")),
            VM_SLOT(a.interfaces.InterfaceMultiplier, z),
            VM_SLOT(a.interfaces.InterfaceMultiplierFormat, T("#,##0.00")),
            VM_SLOT(a.interfaces.InterfaceFixedIncrement, z),
            VM_SLOT(a.interfaces.InterfaceFixedIncrementFormat, T("#,##0.00")),
            VM_SLOT(a.interfaces.InterfaceSignalLevel, z),
            VM_SLOT(a.interfaces.InterfaceSignalLevelFormat, f3),
            // Its computation errors.
            VM_SLOT(a.computation.ComputationRowCount, z),
            VM_SLOT(a.computation.ComputationCorrelations, z),
            VM_SLOT(a.computation.ComputationPairCompensating, z),
            VM_SLOT(a.computation.ComputationPairCounts, z),
            VM_SLOT(a.computation.ComputationPairSamplesX, empty),
            VM_SLOT(a.computation.ComputationPairSamplesY, empty),
            VM_SLOT(a.notes.ComputationDescription, empty),
            VM_SLOT(a.computation.ComputationTypicalValue, z),
            VM_SLOT(a.computation.ComputationTypicalValueFormat, f3),
            VM_SLOT(a.computation.ComputationCalcCount, z),
            VM_SLOT(a.computation.ComputationCalcCountFormat, f3),
            VM_SLOT(a.computation.ComputationDecimalDigits, z),
            VM_SLOT(a.computation.ComputationCoefficient, z),
            VM_SLOT(a.computation.ComputationCoefficientFormat, T("#,##0.0000")),
            VM_SLOT(a.computation.ComputationUncertainty, z),
            VM_SLOT(a.computation.ComputationUncertaintyFormat, T("#,##0.0000")),
            VM_SLOT(a.computation.ComputationTotalUncertainty, z),
            VM_SLOT(a.computation.ComputationTotalFormat, T("#,##0.0000")),
        };
        return f;
    }();
    return fields;
}

// What a parameter row (rows 1 to 30) holds outside the chain's own row,
// which moves and resets whole (ParameterRow).
const std::vector<RowField>& rowFields() {
    // moveModule, setRow and both row commands read this list, so one new entry is enough to make
    // a per-row field follow its row through all of them.
    static const std::vector<RowField> fields = [] {
        const Value z = 0.0;
        const Value one = 1.0;
        const Value empty = QString();
        std::vector<RowField> f = {
            VM_ROW(a.notes.ModuleParameterDescription, empty),
            VM_ROW(s.ModuleRowText, empty),
            VM_ROW(a.notes.ErrorSourceNotes, empty),
            VM_ROW(s.ModuleWorksheetErrorLimit, z),
            VM_ROW(s.ModuleWorksheetErrorLimitFormat, T("#,##0")),
            VM_ROW(s.ModuleWorksheetUseImported, z),
            VM_ROW(s.ModuleTypeBFlag, z),
            VM_ROW(s.ModuleDofCalcDeltaConfidence, z),
            VM_ROW(s.ModuleDofCalcDeltaLimits, z),
            VM_ROW(s.ModuleDofCalcSampleSize, z),
            VM_ROW(s.ModuleDofCalcMethod, one),
            // An inserted row counts 1, a cleared one 0.
            VM_ROW5(s.ModuleDofCalcCountTotal, z, z, z, one, z),
            VM_ROW5(s.ModuleDofCalcCountWithin, z, z, z, one, z),
        };
        return f;
    }();
    return fields;
}

#undef VM_GET
#undef VM_SLOT
#undef VM_SLOT_KEPT
#undef VM_SLOT3
#undef VM_ROW
#undef VM_ROW5

// What a command leaves in a row of the chain, from the row it replaces.
using RowValues = ParameterRow (*)(const ParameterRow&);

// Gives row r the contents for one event: `which` picks the Value member, such as
// &RowField::freed, and `values` must be the ParameterRow function for the same event. Otherwise
// the chain's row and the tables beside it would disagree.
void setRow(Groups& g, int s, int r, Value RowField::*which, RowValues values) {
    ParameterRow& row = g.a.system[std::size_t(s)].row(r);
    row = values(row);
    for (const RowField& f : rowFields()) {
        const Value& v = f.*which;
        if (!std::holds_alternative<std::monostate>(v))
            f.set(g, s, r, v);
    }
}

// The module input row after a reset.
void resetInputRow(Analysis& a, int s) {
    // The input row's description lives in the notes, outside the chain, so resetInput() does not
    // reach it and it is cleared separately.
    a.notes.ModuleParameterDescription.at(s, kModuleInputRow).clear();
    a.system[std::size_t(s)].row(kModuleInputRow).resetInput();
}

// Slot `to` takes everything slot `from` holds.
void moveModule(Groups& g, int to, int from) {
    // This is a copy, not a swap: slot `from` keeps its data until the caller overwrites or
    // empties it. The chain module brings its own rows along, so the row loop below handles just
    // the fields outside it.
    g.a.system[std::size_t(to)] = g.a.system[std::size_t(from)];
    for (const SlotField& f : slotFields())
        f.move(g, to, from);
    for (int r = 1; r <= kLastParameterRow; ++r)
        for (const RowField& f : rowFields())
            f.move(g, to, r, from, r);
    // The loop above runs from row 1 over the parameter rows; the input row's description is
    // carried over by hand.
    g.a.notes.ModuleParameterDescription.at(to, kModuleInputRow) =
        g.a.notes.ModuleParameterDescription.at(from, kModuleInputRow);
}

// A change of the chain worked on copies and taken over whole, so that a
// failure leaves the chain as it was.
template <class Change>
std::optional<Refusal> onCopies(Analysis& analysis, Session& session, const char* what,
                                Change change) {
    // Its destructor ends the hourglass on every way out of this function, the refusal included.
    ModuleBusyPointer busy;
    // `change` sees these copies alone; the caller's objects are first written after it has
    // returned.
    auto a = std::make_unique<Analysis>(analysis);
    auto s = std::make_unique<Session>(session);
    try {
        change(*a, *s);
    } catch (const std::exception& e) {
        // The copies are dropped and the exception's text goes into the message: with `what` =
        // "deleted" it begins "The module could not be deleted:".
        return Refusal{QString(),
                       QStringLiteral("The module could not be %1: %2")
                           .arg(QLatin1String(what), QString::fromLocal8Bit(e.what())),
                       MsgIcon::Critical};
    }
    // Both objects are taken over together because a slot's fields are spread over the two. With
    // one of them left behind, ModuleName and ModuleFilePath could belong to different modules.
    analysis = std::move(*a);
    session = std::move(*s);
    return std::nullopt;
}

}  // namespace

ModuleBusyPointer::ModuleBusyPointer() {
    ui().setHourglass(true);
}

ModuleBusyPointer::~ModuleBusyPointer() {
    ui().setHourglass(false);
}

void ResetSystemModule(Analysis& analysis, Session& session, int s) {
    // An invalid slot is ignored without a message, as this function has no result to carry a
    // refusal.
    if (ModuleSlotRefusal(s))
        return;
    Groups g{analysis, session};
    ChainModule& module = analysis.system[std::size_t(s)];
    module.setValues(ChainModule::resetKeepingInput(module));
    for (const SlotField& f : slotFields()) {
        // ModuleFilePath is the entry that a reset keeps; without this test its set function would
        // throw.
        if (!std::holds_alternative<std::monostate>(f.reset))
            f.set(g, s, f.reset);
    }
    for (int r = 1; r <= kLastParameterRow; ++r)
        setRow(g, s, r, &RowField::reset, ParameterRow::resetValues);
    resetInputRow(analysis, s);
}

std::optional<Refusal> DeleteModuleParameterRow(Analysis& analysis, Session& session, int m,
                                                int r) {
    if (auto refusal = ModuleSlotRefusal(m))
        return refusal;
    if (r < 1 || r > kLastParameterRow) {
        return Refusal{QString(), QStringLiteral("There is no parameter row %1 to delete.").arg(r),
                       MsgIcon::Critical};
    }
    ModuleBusyPointer busy;
    Groups g{analysis, session};
    // Done first, while r still names the row being deleted; after the moves below the same number
    // belongs to the next row.
    ClearParameterCorrelations(analysis, m, r);
    ChainModule& module = analysis.system[std::size_t(m)];
    // Runs upward so that a row is read before it is overwritten: with r = 28, row 29 goes to 28
    // and then row 30 to 29. For r = 30 the loop does nothing and just the emptying of the last
    // row remains.
    for (int i = r; i < kLastParameterRow; ++i) {
        module.row(i) = std::move(module.row(i + 1));
        for (const RowField& f : rowFields())
            f.move(g, m, i, m, i + 1);
    }
    // Takes the pairs with i <= j from the lowest up, the opposite order to an insertion. It stops
    // one short of kLastParameterRow because no row follows the last one.
    for (int i = 1; i < kLastParameterRow; ++i)
        for (int j = i; j < kLastParameterRow; ++j)
            ShiftParameterCorrelations(analysis, m, i, j, QStringLiteral("delete"), r);
    // After the moves the tables beside the chain hold the old last row twice, in rows 29 and 30,
    // so row 30 has to be emptied.
    setRow(g, m, kLastParameterRow, &RowField::cleared, ParameterRow::clearedValues);
    ClearParameterCorrelations(analysis, m, kLastParameterRow);
    return std::nullopt;
}

std::optional<Refusal> InsertModuleParameterRow(Analysis& analysis, Session& session, int m,
                                                int r) {
    if (auto refusal = ModuleSlotRefusal(m))
        return refusal;
    if (r < 1 || r > kLastParameterRow) {
        return Refusal{QString(),
                       QStringLiteral("There is no parameter row %1 to insert at.").arg(r),
                       MsgIcon::Critical};
    }
    ModuleBusyPointer busy;
    Groups g{analysis, session};
    // From the highest pair down: every entry is read before it is overwritten.
    for (int i = kLastParameterRow; i >= 1; --i)
        for (int j = kLastParameterRow; j >= i; --j)
            ShiftParameterCorrelations(analysis, m, i, j, QStringLiteral("insert"), r);
    ChainModule& module = analysis.system[std::size_t(m)];
    // Runs downward so that a row is read before it is overwritten: with r = 28, row 29 goes to 30
    // and then row 28 to 29. An upward loop would spread row 28 over all the rows after it.
    for (int i = kLastParameterRow; i > r; --i) {
        module.row(i) = std::move(module.row(i - 1));
        for (const RowField& f : rowFields())
            f.move(g, m, i, m, i - 1);
    }
    // The chain's row takes the same values as a cleared one, while the tables beside it take
    // `inserted`; the two differ in the ModuleDofCalc counts, which start at 1 here.
    setRow(g, m, r, &RowField::inserted, ParameterRow::clearedValues);
    ClearParameterCorrelations(analysis, m, r);
    return std::nullopt;
}

std::optional<Refusal> InsertSystemModule(Analysis& analysis, Session& session, int k) {
    const int n = analysis.system.ModuleCount;
    if (n >= kLastChainModule) {
        return Refusal{QString(),
                       QStringLiteral("System already has maximum number of allowable modules."),
                       MsgIcon::None};
    }
    // std::max(n, 1) lets an empty chain accept k = 1. Otherwise k must be an existing module:
    // with n = 3, k = 4 is refused, so a module cannot be appended this way.
    if (n < 0 || k < 1 || k > std::max(n, 1)) {
        return Refusal{QString(), QStringLiteral("There is no module %1 to insert at.").arg(k),
                       MsgIcon::Critical};
    }
    return onCopies(analysis, session, "inserted", [k, n](Analysis& a, Session& s) {
        Groups g{a, s};
        // Runs from the last module down: with n = 4 and k = 2 the copies are 4 to 5, 3 to 4 and 2
        // to 3. Slot k then still holds the old module and is overwritten by the steps below.
        for (int b = n; b >= k; --b)
            moveModule(g, b + 1, b);
        a.system[std::size_t(k)].setValues(ChainModule::insertedValues());
        // There is no monostate test here or in DeleteSystemModule, because all slot fields have a
        // real value for inserted and freed. An entry with kKeep there would throw and turn the
        // command into a refusal.
        for (const SlotField& f : slotFields())
            f.set(g, k, f.inserted);
        for (int r = 1; r <= kLastParameterRow; ++r)
            setRow(g, k, r, &RowField::insertedModule, ParameterRow::insertedModuleValues);
        // The first module's input is the system input: its value stays.
        const double nominal = a.system[k].row(kModuleInputRow).ModuleParameterNominal;
        const QString format = a.system[k].row(kModuleInputRow).ModuleParameterNominalFormat;
        resetInputRow(a, k);
        if (k == 1) {
            a.system[k].row(kModuleInputRow).ModuleParameterNominal = nominal;
            a.system[k].row(kModuleInputRow).ModuleParameterNominalFormat = format;
        }
        a.system.ModuleCount = qint16(std::min(n + 1, kLastChainModule));
        s.AnalysisChanged = true;
    });
}

std::optional<Refusal> DeleteSystemModule(Analysis& analysis, Session& session, int k) {
    const int n = analysis.system.ModuleCount;
    if (n < 1 || n > kLastChainModule || k < 1 || k > n) {
        return Refusal{QString(), QStringLiteral("There is no module %1 to delete.").arg(k),
                       MsgIcon::Critical};
    }
    return onCopies(analysis, session, "deleted", [k, n](Analysis& a, Session& s) {
        Groups g{a, s};
        // Runs from k up: with n = 4 and k = 2, module 3 goes to 2 and 4 to 3, which leaves slot 4
        // as a duplicate to be emptied next. Deleting the last module copies nothing.
        for (int b = k; b < n; ++b)
            moveModule(g, b, b + 1);
        a.system[std::size_t(n)].setValues(ChainModule::resetValues());
        for (const SlotField& f : slotFields())
            f.set(g, n, f.freed);
        for (int r = 1; r <= kLastParameterRow; ++r)
            setRow(g, n, r, &RowField::freed, ParameterRow::freedValues);
        resetInputRow(a, n);
        // Deleting the only module leaves a chain of one emptied module, not a chain of none.
        a.system.ModuleCount = qint16(std::max(n - 1, 1));
        const int last = a.system.ModuleCount;
        // The module that now ends the chain must not keep a coefficient of 0, so it gets 1 and a
        // matching format. When n was 1, this is the slot that has just been emptied.
        if (a.system[std::size_t(last)].ModuleCoefficient == 0.0) {
            a.system[std::size_t(last)].ModuleCoefficient = 1.0;
            a.system[std::size_t(last)].ModuleCoefficientFormat = QStringLiteral("##0.000");
        }
        s.AnalysisChanged = true;
    });
}
