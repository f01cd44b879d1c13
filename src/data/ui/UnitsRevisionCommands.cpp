// The units editor's commands that write: adding, renaming, changing and
// deleting areas and units. Each reads the entry fields, makes all of its
// own checks (the toolbar reaches it in any state), writes in one
// transaction and brings the lists up to date.
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "data/UnitsDatabase.h"
#include "data/ui/UnitsRevision.h"
#include "data/ui/UnitsRevisionDetail.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"
#include "ui/EditCommands.h"

using namespace units_editor;

namespace {

// Both strings are read as Latin-1, so a literal passed here must keep to that character set.
// Messages that carry a path, an area or a unit name are built as QString and go to MsgBox
// directly.
void tellMessage(const char* text, const char* title, MsgIcon icon = MsgIcon::Information) {
    MsgBox(QString::fromLatin1(text), MsgButtons::OK, icon, QString::fromLatin1(title));
}

// The argument what begins the sentence, as in "The unit Voltage/mV could not be written to the
// units database", so it needs a capital and no full stop. The text also promises that nothing was
// changed, so call this only for a write that left the database as it was.
void tellWriteFailure(const QString& databasePath, const QString& what,
                      const UnitsDatabaseResult& why) {
    MsgBox(what + QStringLiteral(" could not be written to the units database ") + databasePath +
               QStringLiteral(".") + QLatin1Char('\n') + why.description + QLatin1Char('\n') +
               QStringLiteral("Nothing in the database was changed."),
           MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Units Database Error"));
}

// What an update that renames tells when it was not written: the row is gone,
// the new name is taken (nameField then gets the focus), or the engine refused
// the write of what. True when it was written.
struct UpdateMessages {
    const char* notFound;
    const char* nameTaken;
    const char* nameTakenTitle;
};
// The outcomes are tested in order and w.error is used only when neither NotFound nor NameTaken
// applies. The caller returns on false before it touches a list, so the typed entries stay for
// another try.
bool updateWritten(const QString& databasePath, const UnitsWrite& w, const UpdateMessages& messages,
                   QLineEdit* nameField, const QString& what) {
    if (w.written())
        return true;
    if (w.outcome == UnitsWrite::Outcome::NotFound) {
        tellMessage(messages.notFound, "Update Cancelled");
    } else if (w.outcome == UnitsWrite::Outcome::NameTaken) {
        tellMessage(messages.nameTaken, messages.nameTakenTitle);
        nameField->setFocus();
    } else {
        tellWriteFailure(databasePath, what, w.error);
    }
    return false;
}

}  // namespace

// Only the path and the presence of a file are looked at here. The contents are the business of
// databaseUsable(), which the commands call later, so that a plain entry mistake is told without
// opening the file.
bool UnitsRevision::databaseOpenOrTell() {
    if (databaseFileExists(p_.unitsDatabasePath))
        return true;
    // The editor runs without a database after a refused start: a command
    // that would write says so instead of doing nothing.
    tellMessage("No units database is open, so nothing can be added, changed or deleted.\n"
                "Open a units database or make a new one from the Database menu.",
                "No Units Database");
    return false;
}

bool UnitsRevision::databaseUsable() {
    // A file that exists but is no units database, or cannot be read now, is
    // told before anything is written.
    if (checkUnitsDatabase(p_.unitsDatabasePath) == UnitsDatabaseCheck::Passes)
        return true;
    MsgBox(p_.unitsDatabasePath + QLatin1Char('\n') +
               QStringLiteral("cannot be opened as a units database.  Nothing was changed."),
           MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Units Database Error"));
    return false;
}

// True means refused and already told. The whole text is left selected, so the next key typed
// replaces it. This has to come before ControlNumber() turns the text into a number, because
// readUnitEntries() makes no check of its own.
bool UnitsRevision::multiplierRefused() {
    const std::optional<Refusal> r = unitMultiplierRefusal(MultipliersBox->text());
    if (!r)
        return false;
    MsgBox(r->text, MsgButtons::OK, r->icon, r->title);
    MultipliersBox->setFocus();
    MultipliersBox->selectAll();
    return true;
}

void UnitsRevision::readUnitEntries(double& multiplier, QString& group, QString& description) {
    multiplier = ControlNumber(MultipliersBox->text());
    group = txt_UnitsGroup->text().trimmed();
    description = txt_Description->text().trimmed();
    // The number is written back in one form with a leading blank. Typed text without that blank
    // differs from it, so writeField() runs the field's change handler and state_ may be updated
    // before the calling command tests its edit flags.
    writeField(MultipliersBox, QLatin1Char(' ') + plainNumberText(multiplier));
}

// True means refused and told. The flag area only picks the wording; the test is the same for both
// kinds of name, and an apostrophe at any position is enough.
bool UnitsRevision::quoteRefused(const QString& text, bool area) {
    if (!text.contains(QLatin1Char('\'')))
        return false;
    tellMessage(area ? "Illegal character in measurement area." : "Illegal character in units.",
                "Operation Cancelled");
    return true;
}

// Returns 0 when no name matches to the letter: if the area holds only mV, asking for MV gives 0.
// UpdateUnit() also uses 0 for "no unit selected", so both cases reach the write in the same way.
qint32 UnitsRevision::unitIndexInArea(const QString& area, const QString& unit) {
    QList<UnitRecord> units;
    readAreaUnitRecords(p_.unitsDatabasePath, area, units);
    // The exact name: mV and MV are two units.
    for (const UnitRecord& u : units) {
        if (u.units == unit)
            return u.unitsIndex;
    }
    return 0;
}

// Expects text that is already trimmed, as its callers pass it; an entry of blanks only then
// counts as missing. True means told, with the focus put on the field to fill.
bool UnitsRevision::areaMissing(const QString& area) {
    if (!area.isEmpty())
        return false;
    tellMessage("Please enter a measurement area.", "Missing Data", MsgIcon::Question);
    MeasAreaBox->setFocus();
    return true;
}

// On false the three outputs are untouched and the refusal has been told, so the caller just
// returns.
bool UnitsRevision::readCheckedUnitEntries(double& multiplier, QString& group,
                                           QString& description) {
    if (multiplierRefused())
        return false;
    readUnitEntries(multiplier, group, description);
    return true;
}

// Every false return has told its reason, so AddUnit() and UpdateUnit() add no message. The area
// typed here is checked but does not say where the unit goes: both commands take the area from the
// selection in List0. An empty unit and a multiplier of 0 can pass, and the callers replace them
// with "ppm" and 1.
bool UnitsRevision::readUnitCommandEntries(QString& area, QString& unit, double& multiplier,
                                           QString& group, QString& description) {
    area = MeasAreaBox->text().trimmed();
    unit = UnitsBox->text().trimmed();
    if (areaMissing(area) || !readCheckedUnitEntries(multiplier, group, description))
        return false;
    if (quoteRefused(area, true) || quoteRefused(unit, false))
        return false;
    // A unit of no name is stored as "ppm", which the conversions take as the
    // relative unit: a multiplier of its own would be lost on them.
    if (unit.isEmpty() && multiplier != 0 && multiplier != 1) {
        tellMessage("A unit without a name is stored as ppm, the relative unit, whose "
                    "multiplier is 1.  Please enter the name of the unit.",
                    "Missing Unit");
        UnitsBox->setFocus();
        return false;
    }
    return true;
}

// An area is stored together with its first unit, whose name comes from the primary unit field,
// while the multiplier, group and description come from the unit fields. The text in UnitsBox is
// only checked for an apostrophe and is not stored.
void UnitsRevision::AddMeasurementArea() {
    if (!databaseOpenOrTell())
        return;
    const QString area = MeasAreaBox->text().trimmed();
    const QString unit = UnitsBox->text().trimmed();
    if (areaMissing(area))
        return;
    if (quoteRefused(area, true))
        return;
    const auto tellExisting = [this] {
        tellMessage("The Measurement Area you are attempting to add already exists in the "
                    "database.",
                    "Existing Measurement Area");
        MeasAreaBox->setFocus();
    };
    // A taken name is told here, before the user is sent through the checks of the other entries.
    // The write can still answer NameTaken, and tellExisting serves both places.
    if (state_.AreaEdited && MeasurementAreaExists(p_.unitsDatabasePath, area)) {
        tellExisting();
        return;
    }
    double multiplier = 0;
    QString group, description;
    if (!readCheckedUnitEntries(multiplier, group, description))
        return;
    // Without an edited area name there is nothing to add, and the command ends with no message.
    // The flag is tested after readCheckedUnitEntries(), which may have run the multiplier's
    // change handler.
    if (quoteRefused(unit, false) || !state_.AreaEdited)
        return;
    const QString primary = txt_PrimaryUnits->text().trimmed();
    if (primary.isEmpty()) {
        tellMessage("Please enter a primary unit.", "Missing Unit");
        txt_PrimaryUnits->setFocus();
        return;
    }
    if (quoteRefused(primary, false) || !databaseUsable())
        return;
    // Zero is not written as a multiplier: 0 becomes 1, while 0.001 or 1000 stays as entered.
    if (multiplier == 0)
        multiplier = 1;
    NewUnitRow row;
    row.area = area;
    row.units = primary;
    row.multiplier = multiplier;
    row.unitsGroup = group;
    row.description = description;
    const UnitsWrite w = addAreaWithUnit(p_.unitsDatabasePath, area, row);
    if (w.outcome == UnitsWrite::Outcome::NameTaken) {
        tellExisting();
        return;
    }
    if (!w.written()) {
        tellWriteFailure(p_.unitsDatabasePath, QStringLiteral("The measurement area ") + area,
                         w.error);
        return;
    }
    UnitsDatabaseChanged_ = true;
    // The order matters. fillAreaEntries() leaves List0 without a current row, so selecting the
    // new area is a real change that the list signals. AreaEdited has to be down by then, because
    // Text1_Change() loads no units while an edit flag is up.
    clearUnitLists();
    state_.AreaEdited = false;
    fillAreaEntries();
    List0->setCurrentRow(List0index(area));
}

// Renames the area selected in List0 to the text of MeasAreaBox. The unit row is remembered first,
// since the refill below drops the selection and the units themselves are not altered by a new
// area name.
void UnitsRevision::UpdateMeasurementArea() {
    if (!databaseOpenOrTell())
        return;
    const int unitRow = List1->currentRow();
    const QString old = currentText(List0);
    const QString area = MeasAreaBox->text().trimmed();
    const QString unit = UnitsBox->text().trimmed();
    if (areaMissing(area))
        return;
    // A rename leaves the unit fields as typed: they are not part of it.
    if (quoteRefused(area, true) || quoteRefused(unit, false) || !state_.AreaEdited)
        return;
    // The primary unit only has to be present. Its text is not passed to the rename, so a change
    // typed there is not stored by this command.
    if (txt_PrimaryUnits->text().trimmed().isEmpty()) {
        tellMessage("Please enter a primary unit.", "Missing Unit");
        txt_PrimaryUnits->setFocus();
        return;
    }
    if (!databaseUsable())
        return;
    // An index of 0 stands for "no area selected".
    const qint32 index = old.isEmpty() ? 0 : AreaIndexOfName(p_.unitsDatabasePath, old);
    if (!updateWritten(p_.unitsDatabasePath,
                       renameMeasurementArea(p_.unitsDatabasePath, index, area),
                       {"The Measurement Area you are attempting to update does not exist in the "
                        "database.",
                        "The Measurement Area you are attempting to update to already exists in "
                        "the database.",
                        "Existing Measurement Area"},
                       MeasAreaBox, QStringLiteral("The measurement area ") + area))
        return;
    UnitsDatabaseChanged_ = true;
    state_.AreaEdited = false;
    fillAreaEntries();
    clearUnitLists();
    // Text1_Change() returns at once while any of these three flags is up, so they must be down
    // before the renamed area is selected and its units are read.
    state_.AreaEdited = false;
    state_.UnitEdited = false;
    state_.Deleting = false;
    List0->setCurrentRow(List0index(area));
    // Called directly because setText1() skips the reload when Text1 already holds the name. List1
    // must be filled before the old unit row can be put back.
    Text1_Change();
    // Row 2 of five units is selected again; -1, or a row past the end of the refilled list,
    // leaves the first unit that Text1_Change() selected.
    if (unitRow >= 0 && unitRow < List1->count())
        List1->setCurrentRow(unitRow);
}

// Adds the typed unit to the selected area, or replaces the unit of exactly that name. The lists
// are then patched row by row, where UpdateUnit() reads them again.
void UnitsRevision::AddUnit() {
    if (!databaseOpenOrTell())
        return;
    QString area, unit, group, description;
    double multiplier = 0;
    if (!readUnitCommandEntries(area, unit, multiplier, group, description) || !databaseUsable())
        return;
    const QString target = currentText(List0);
    // The unit goes into the area selected in the list; without one the
    // database would refuse a unit of no area.
    if (target.isEmpty()) {
        tellMessage(
            "No measurement area is selected for the unit.  Please select its measurement "
            "area in the list, or add the measurement area first.",
            "Missing Data", MsgIcon::Question);
        MeasAreaBox->setFocus();
        return;
    }
    // The empty name is stored as "ppm", so the overwrite check looks for that.
    if (unit.isEmpty())
        unit = QStringLiteral("ppm");
    std::optional<UnitRecord> first;
    findAreaUnit(p_.unitsDatabasePath, target, unit, first);
    // Letter case counts: when the first match is MV and mV was typed, exists is false and the
    // command goes on as an addition. A unit that exists may be written again without an edit, but
    // a new one needs UnitEdited.
    const bool exists = first && first->units == unit;
    if (!exists && !state_.UnitEdited)
        return;
    if (multiplier == 0)
        multiplier = 1;
    NewUnitRow row;
    row.areaIndex = AreaIndexOfName(p_.unitsDatabasePath, target);
    row.area = target;
    row.units = unit;
    row.multiplier = multiplier;
    row.unitsGroup = group;
    row.description = description;
    bool replaced = false;
    UnitsDatabaseResult outcome;
    // The old row goes only together with the new one coming in.
    if (AddOrReplaceUnit(p_.unitsDatabasePath, target, unit, replaced, &row, &outcome)) {
        MeasAreaBox->setFocus();
        return;
    }
    if (!outcome.ok())
        return;
    UnitsDatabaseChanged_ = true;
    // SelectAreaAndUnit() makes the old unit the current row of List1, which is the row to take
    // out. Without this step the unit would be listed twice once the new row is appended.
    if (replaced && SelectAreaAndUnit(target, unit))
        removeUnitRow(List1->currentRow());
    state_.UnitEdited = false;
    appendUnitRow(unit, unitsMultiplierText(multiplier), group, description);
    if (!SelectAreaAndUnit(target, unit))
        List0->setCurrentRow(0);
    // Called directly, since choosing a row that is already current sends no signal. When Text1
    // already holds the area, setText1() reads nothing again, so the appended row stays at the end
    // of the columns.
    List0_SelectionChanged();
}

// Rewrites the unit selected in List1 within the area selected in List0. The old names are taken
// from the lists before these are emptied, and the fields supply only the new values.
void UnitsRevision::UpdateUnit() {
    if (!databaseOpenOrTell())
        return;
    const int areaRow = List0->currentRow();
    const QString oldArea = currentText(List0);
    const QString oldUnit = currentText(List1);
    QString area, unit, group, description;
    double multiplier = 0;
    if (!readUnitCommandEntries(area, unit, multiplier, group, description) ||
        !state_.UnitEdited || !databaseUsable())
        return;
    if (multiplier == 0)
        multiplier = 1;
    if (unit.isEmpty())
        unit = QStringLiteral("ppm");
    const qint32 unitIndex = oldUnit.isEmpty() ? 0 : unitIndexInArea(oldArea, oldUnit);
    // The row names no area: the unit is found by unitIndex alone and is not moved to another
    // area.
    NewUnitRow row;
    row.units = unit;
    row.multiplier = multiplier;
    row.unitsGroup = group;
    row.description = description;
    if (!updateWritten(p_.unitsDatabasePath, updateUnitRow(p_.unitsDatabasePath, unitIndex, row),
                       {"The Measurement Unit you are attempting to update does not exist for the "
                        "selected Measurement Area.",
                        "The Measurement Unit you are attempting to update to already exists for "
                        "the selected Measurement Area.",
                        "Existing Unit"},
                       UnitsBox, QStringLiteral("The unit ") + oldArea + QLatin1Char('/') + unit))
        return;
    UnitsDatabaseChanged_ = true;
    state_.UnitEdited = false;
    clearUnitLists();
    List0_SelectionChanged();
    state_.AreaEdited = false;
    state_.UnitEdited = false;
    state_.Deleting = false;
    List0->setCurrentRow(areaRow);
    // This is the call that is sure to refill the columns. List0_SelectionChanged() above goes
    // through setText1(), which returns early when the area name has not changed, and the lists
    // were emptied before it.
    Text1_Change();
    // The unit is looked up by its new name, because after a rename the old one is no longer
    // listed and its row may differ.
    const int j = FindUnitInList(unit);
    if (j >= 0)
        List1->setCurrentRow(j);
}

// ---- deleting ----

void UnitsRevision::DeleteMeasurementArea() {
    // A Delete meant for the text of an entry field deletes there.
    if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        // With 3 of the 7 letters of "Voltage" selected, 3 < 7 and the key deletes in the field.
        // With all 7 selected, or with an empty field (0 < 0), the test fails and the command
        // deletes the area.
        if (field->window() == this && field->selectedText().size() < field->text().size()) {
            EditDelete(field);
            return;
        }
    }
    if (!databaseOpenOrTell() || !databaseUsable())
        return;
    deleteSelectedArea();
}

// Both callers have checked the database before they come here. DeleteUnits() uses this too, when
// the area has no second unit, so the question must name the area and not the unit.
void UnitsRevision::deleteSelectedArea() {
    const QString text = MeasAreaBox->text();
    const QString name = currentText(List0);
    const qint32 index = List0->currentRow() < 0 ? -1 : AreaIndexOfName(p_.unitsDatabasePath, name);
    if (text.contains(QLatin1Char('\''))) {
        MsgBox(QStringLiteral("Illegal character in measurement area."));
        return;
    }
    QStringList areas;
    if (!readMeasurementAreas(p_.unitsDatabasePath, areas).ok() || areas.isEmpty()) {
        tellMessage("No measurement areas found", "Empty Record Set");
        return;
    }
    // The open analysis's parameters find their units in their area: the
    // question says so when that is the area going.
    const bool used = !name.isEmpty() &&
                      name.compare(p_.measurementArea.trimmed(), Qt::CaseInsensitive) == 0;
    // The comparison behind used ignores letter case and the blanks around the analysis's area
    // name. With no area selected it is false.
    const QString question =
        used ? QStringLiteral("The open analysis uses the Measurement Area ") + name +
                   QStringLiteral(": its parameters' units will no longer be found in the "
                                  "database.\n\nAre you sure you want to delete it?")
             : QStringLiteral("Are you sure you want to delete the Measurement Area ") + name +
                   QStringLiteral("?");
    const MsgAnswer answer =
        MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Confirm Action"));
    colourButton(cmdMeasArea[2], true);
    if (answer != MsgAnswer::Yes)
        return;
    const UnitsWrite w = deleteMeasurementArea(p_.unitsDatabasePath, index);
    if (w.outcome == UnitsWrite::Outcome::NotFound) {
        tellMessage("No measurement areas match found", "No Match");
        return;
    }
    if (!w.written()) {
        tellWriteFailure(p_.unitsDatabasePath,
                         QStringLiteral("The deletion of the measurement area ") + name, w.error);
        return;
    }
    UnitsDatabaseChanged_ = true;
    // Deleting holds Text1_Change() back during the refill, so no units are read for an area that
    // is gone. It is lowered again before another area is selected, whose units do have to load.
    state_.Deleting = true;
    clearUnitLists();
    fillAreaEntries();
    state_.AreaEdited = false;
    state_.Deleting = false;
    if (List0->count() > 0) {
        List0->setCurrentRow(0);
        return;
    }
    // Nothing is left: the fields hold no deleted area, and a name typed
    // next is a new area.
    ClearLists();
    // Has to follow the emptying of List0, because it does nothing while an area is listed. With
    // no row left to select, no selection event will come, so the state is told of it by hand.
    noAreaListed();
    state_.areaSelected();
    applyCommandState();
}

void UnitsRevision::DeleteUnits() {
    if (!databaseOpenOrTell() || !databaseUsable())
        return;
    // An area's last unit is not deleted alone: with one unit or none listed the whole area is
    // offered for deletion, with two or more only the selected unit.
    if (List1->count() < 2) {
        deleteSelectedArea();
        state_.Deleting = false;
        return;
    }
    const QString area = currentText(List0);
    const qint32 unitIndex =
        List1->currentRow() < 0 ? -1 : unitIndexInArea(area, currentText(List1));
    const MsgAnswer answer =
        MsgBox(QStringLiteral("Are you sure you want to delete the selected Unit?"),
               MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Confirm Action"));
    colourButton(cmdUnits[2], true);
    if (answer != MsgAnswer::Yes)
        return;
    const UnitsWrite w = deleteUnitRow(p_.unitsDatabasePath, unitIndex);
    // A unit removed meanwhile is said so, and leaves the lists too.
    if (w.outcome == UnitsWrite::Outcome::NotFound) {
        tellMessage("The Measurement Unit you are attempting to delete does not exist for the "
                    "selected Measurement Area.",
                    "No Match");
    } else if (!w.written()) {
        tellWriteFailure(p_.unitsDatabasePath,
                         QStringLiteral("The deletion of the unit ") + area + QLatin1Char('/') +
                             currentText(List1),
                         w.error);
        return;
    }
    UnitsDatabaseChanged_ = true;
    // This row is kept by the selection handlers of all four columns, so it is right whichever
    // column was clicked last.
    const int row = state_.CurrentUnitRow;
    removeUnitRow(row);
    {
        const QSignalBlocker block(List1);
        // Deleting row 3 selects row 2; deleting row 0 selects the unit that moved up into row 0.
        // At least two units were listed, so one is left. The signal is blocked and the handler
        // called once below, which fills the fields and aligns the other columns.
        List1->setCurrentRow(row > 0 ? row - 1 : 0);
    }
    List1_SelectionChanged();
    state_.Deleting = false;
}
