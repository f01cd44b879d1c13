#pragma once
// What the units editor decides without its window: the texts of its lists,
// the primary unit of an area, the question about an edit not yet written,
// and which of its six area and unit commands are enabled after each event.
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "platform/Refusal.h"

struct UnitRecord;

// A multiplier as the units list shows it: the plain number for 0 and for
// 0.00001 to 100000, otherwise mantissa with two decimals and exponent
// ("1.00E-06", "-2.00E+00").
QString unitsMultiplierText(double multiplier);

// Why the multiplier field cannot be written: a text that is no number
// greater than 0 ("abc", "1e309", "nan", "-2", "0"), which would be stored as
// the multiplier 1 or as a conversion of the wrong sign. Nothing for the empty
// field, which stands for 1.
std::optional<Refusal> unitMultiplierRefusal(const QString& text);

// The area's primary unit: the first unit whose multiplier reads exactly "1"
// and that is not "ppm" in any letter case; else such a "ppm" unit; else "".
QString primaryUnitOf(const QList<UnitRecord>& units);

// The question asked before a list selection drops an edit not yet written.
QString pendingEditQuestion(bool areaEdited, bool unitEdited);

enum class UnitsCommand { AddArea, UpdateArea, DeleteArea, AddUnit, UpdateUnit, DeleteUnit };

// The look-ups on which the command state rests; the window answers them
// from the database.
struct UnitsLookups {
    std::function<bool(const QString& area)> areaExists;
    std::function<bool(const QString& area, const QString& unit)> unitExists;
    std::function<bool()> unitFieldsChanged;
};

// The edit state of the editor and the enabled state of its commands. A
// command has a button and an Edit menu item; most rules set both, the end
// of a unit selection only the buttons.
class UnitsEditorState {
public:
    // The area field changed; the text edited in the fields an area, only
    // while the area list still stands on the selected area.
    bool AreaEdited = false;
    // A unit field changed while the selection stayed.
    bool UnitEdited = false;
    // A deletion is rebuilding the lists.
    bool Deleting = false;
    // While set, the field handlers do nothing (Close Database).
    bool FieldEventsSuppressed = false;
    // The rows whose data the fields hold.
    int SelectedAreaIndex = 0;
    int SelectedUnitIndex = 0;
    // The row of the unit lists last loaded into the fields.
    int CurrentUnitRow = 0;
    // The answer Yes to the pending-edit question keeps the edit: the next
    // selection event of a list is void.
    bool ignoreNextSelection = false;

    bool button(UnitsCommand c) const { return buttons_[index(c)]; }
    bool menuItem(UnitsCommand c) const { return menu_[index(c)]; }

    // The end of an area selection (rule A).
    void areaSelected();
    // The area field changed (rule B). listIndex: the area list's current row.
    void areaFieldChanged(int listIndex, const QString& area, const QString& unit,
                          const UnitsLookups& look);
    // A unit field changed (rule C); areaText and unitText as the field
    // shows them, trimmed or not as the field's rule wants.
    void unitFieldChanged(bool selectionUnchanged, const QString& area, const QString& unit,
                          const UnitsLookups& look);
    // The units field changed: rule C, then all unit commands on (rule D).
    void unitsNameChanged(bool selectionUnchanged, const QString& area, const QString& unit,
                          const UnitsLookups& look);
    // The primary unit field changed (rule E); true when the window is to
    // put "1" and the primary unit into the multiplier and units fields.
    bool primaryUnitChanged(bool selectionUnchanged, const QString& area, const QString& primary,
                            const UnitsLookups& look);
    // The end of a unit selection (rule F, buttons only).
    void unitSelected();
    // Everything off, as when no database is open.
    void disableAll();

private:
    static int index(UnitsCommand c) { return static_cast<int>(c); }
    void set(UnitsCommand c, bool on, bool menuToo = true);

    // Every command starts enabled, until the first event sets the state.
    std::array<bool, 6> buttons_{true, true, true, true, true, true};
    std::array<bool, 6> menu_{true, true, true, true, true, true};
};
