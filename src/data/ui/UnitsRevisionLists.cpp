// The units editor's lists and entry fields: the refill of the unit columns,
// the selections that keep them in step, the question about an edit not yet
// written, and the command state after each event.
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "data/UnitsDatabase.h"
#include "data/ui/UnitsRevision.h"
#include "data/ui/UnitsRevisionDetail.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "ui/EntryHelpers.h"

using namespace units_editor;

namespace {

// Row -1, meaning no selection, has no item and gives an empty text. The selection handlers rely
// on this to blank the entry fields.
QString textAt(const QListWidget* list, int row) {
    const QListWidgetItem* item = list->item(row);
    return item ? item->text() : QString();
}

}  // namespace

// ---- look-ups ----

bool UnitsRevision::AreaExists(const QString& area) const {
    return MeasurementAreaExists(p_.unitsDatabasePath, area);
}

// A missing database file counts as "no such unit", and so does a failed look-up that leaves first
// empty.
bool UnitsRevision::UnitExists(const QString& area, const QString& unit) const {
    if (!databaseFileExists(p_.unitsDatabasePath))
        return false;
    std::optional<UnitRecord> first;
    findAreaUnit(p_.unitsDatabasePath, area, unit, first);
    // Of two names that differ only in letter case, the first stored counts.
    return first && first->units == unit;
}

// True only if the named unit is stored and one of its values differs. An unknown area or unit
// gives false, since there is nothing to compare with; a new name is noticed through AreaExists()
// and UnitExists() instead.
bool UnitsRevision::UnitFieldsChanged() const {
    if (!databaseFileExists(p_.unitsDatabasePath))
        return false;
    const QString area = MeasAreaBox->text().trimmed();
    if (!AreaExists(area))
        return false;
    const QString unit = UnitsBox->text().trimmed();
    if (!UnitExists(area, unit))
        return false;
    std::optional<UnitRecord> stored;
    if (!findAreaUnit(p_.unitsDatabasePath, area, unit, stored).ok() || !stored)
        return false;
    // Multipliers are compared as numbers, so the leading blank that readUnitEntries() writes does
    // not count as a change. Group and description are compared as trimmed text.
    const double m = ControlNumber(MultipliersBox->text());
    const QString g = txt_UnitsGroup->text().trimmed();
    const QString d = txt_Description->text().trimmed();
    // A stored Null never counts as changed.
    return m != stored->multiplier || (!stored->unitsGroupNull && g != stored->unitsGroup) ||
           (!stored->descriptionNull && d != stored->description);
}

// The functions hold this, so they must not be kept beyond the life of the window. They read the
// database and the fields when called, not when this object is made.
UnitsLookups UnitsRevision::lookups() const {
    return {[this](const QString& area) { return AreaExists(area); },
            [this](const QString& area, const QString& unit) { return UnitExists(area, unit); },
            [this] { return UnitFieldsChanged(); }};
}

// The match is exact, including letter case. The -1 for "not listed" can go straight to
// setCurrentRow(), which then leaves no row current.
int UnitsRevision::List0index(const QString& area) const {
    for (int i = 0; i < List0->count(); ++i) {
        if (List0->item(i)->text() == area)
            return i;
    }
    return -1;
}

int UnitsRevision::FindUnitInList(const QString& unit) const {
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->text() == unit)
            return i;
    }
    return -1;
}

// Both rows are looked up before either moves, so false leaves the selection alone. The unit is
// sought in List1 as it stands, so the columns must already show the units of this area.
bool UnitsRevision::SelectAreaAndUnit(const QString& area, const QString& unit) {
    const int i = List0index(area);
    const int j = FindUnitInList(unit);
    if (i < 0 || j < 0)
        return false;
    List0->setCurrentRow(i);
    List1->setCurrentRow(j);
    return true;
}

// ---- the lists ----

void UnitsRevision::clearUnitLists() {
    for (QListWidget* list : {List1, List2, List3, List4}) {
        const QSignalBlocker block(list);
        list->clear();
    }
}

// One unit takes the same row number in all four columns, and the handlers read its parts by that
// number. Adding to or removing from a single column would mix the values of different units.
void UnitsRevision::appendUnitRow(const QString& units, const QString& multiplier,
                                  const QString& group, const QString& description) {
    const QString texts[] = {units, multiplier, group, description};
    QListWidget* columns[] = {List1, List2, List3, List4};
    for (int c = 0; c < 4; ++c) {
        const QSignalBlocker block(columns[c]);
        columns[c]->addItem(texts[c]);
    }
}

void UnitsRevision::removeUnitRow(int row) {
    for (QListWidget* list : {List1, List2, List3, List4}) {
        const QSignalBlocker block(list);
        // takeItem() hands the item over to the caller, so it is deleted here. For a row that does
        // not exist it returns null, and deleting null does nothing.
        delete list->takeItem(row);
    }
}

void UnitsRevision::alignUnitColumns(QListWidget* leader, int row) {
    // The position is read before anything moves. In each other column the row is set first and
    // the scroll bar second, because setCurrentRow() may itself scroll the list to show the row.
    const int top = leader->verticalScrollBar()->value();
    for (QListWidget* list : {List1, List2, List3, List4}) {
        if (list == leader)
            continue;
        const QSignalBlocker block(list);
        list->setCurrentRow(row);
        list->verticalScrollBar()->setValue(top);
    }
}

// Leaves List0 with no current row and sends no signal, so the caller has to select an area. Names
// of blanks only are not listed. A failed read is told after the list has been filled with
// whatever was read.
void UnitsRevision::fillAreaEntries() {
    QStringList areas;
    const UnitsDatabaseResult r = readMeasurementAreas(p_.unitsDatabasePath, areas);
    {
        const QSignalBlocker block(List0);
        List0->clear();
        for (const QString& a : areas) {
            if (!a.trimmed().isEmpty())
                List0->addItem(a);
        }
        List0->setCurrentRow(-1);
    }
    if (!r.ok())
        MsgBox(QStringLiteral("The measurement areas could not be read from the units database ") +
                   p_.unitsDatabasePath + QStringLiteral(".") + QLatin1Char('\n') + r.description,
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Units Database Error"));
}

// Text1 is emptied with its signals blocked and without Text1_Change(), as there is no area whose
// units could be read. An area typed later then differs from Text1 and loads normally.
void UnitsRevision::noAreaListed() {
    if (List0->count() > 0)
        return;
    state_.SelectedAreaIndex = -1;
    state_.SelectedUnitIndex = -1;
    const QSignalBlocker block(Text1);
    Text1->clear();
}

// The lists are emptied silently, but writeField() runs the change handler of each field whose
// text changes. The edit flags may move through this, so callers set the state again afterwards.
void UnitsRevision::ClearLists() {
    for (QListWidget* list : {List0, List1, List2, List3, List4}) {
        const QSignalBlocker block(list);
        list->clear();
    }
    for (QLineEdit* field :
         {MeasAreaBox, txt_UnitsGroup, MultipliersBox, txt_PrimaryUnits, UnitsBox, txt_Description})
        writeField(field, QString());
}

void UnitsRevision::FillAreaList(const QString& area) {
    ClearLists();
    fillAreaEntries();
    // With UnitEdited up, emptying Text1 does not start a read. Text1 must be empty first: if it
    // still held the area being selected, the later setText1() would see no change and the cleared
    // columns would stay empty.
    state_.UnitEdited = true;
    setText1(QString());
    SetListIndexByText(List0, area);
    state_.AreaEdited = false;
    state_.UnitEdited = false;
    state_.Deleting = false;
    setText1(currentText(List0));
    writeField(MeasAreaBox, currentText(List0));
    state_.SelectedAreaIndex = List0->currentRow();
    // Writing MeasAreaBox runs its change handler, which reports a field change to state_. The
    // name came from the list and was not typed, so the flag is lowered once more.
    state_.AreaEdited = false;
    applyCommandState();
}

void UnitsRevision::setText1(const QString& text) {
    if (Text1->text() == text)
        return;
    Text1->setText(text);
    Text1_Change();
}

// Reloads the unit columns for the area named in Text1, unless an edit or a deletion is under way.
// Callers that need the reload must lower the three flags first, or the old rows stay.
void UnitsRevision::Text1_Change() {
    if (state_.AreaEdited || state_.UnitEdited || state_.Deleting)
        return;
    // The columns are enabled again after a good read, or when a failed one still gave some rows.
    // A failure without rows leaves them disabled.
    for (QListWidget* list : {List1, List2, List3})
        list->setEnabled(false);
    clearUnitLists();
    const QString area = Text1->text().trimmed();
    QList<UnitRecord> units;
    UnitsDatabaseResult r;
    if (!area.isEmpty())
        r = readAreaUnitRecords(p_.unitsDatabasePath, area, units);
    if (r.ok() && units.isEmpty()) {
        if (!area.isEmpty())
            MsgBox(QStringLiteral("No units found"), MsgButtons::OK, MsgIcon::Information,
                   QStringLiteral("Empty Record Set"));
        for (QListWidget* list : {List1, List2, List3})
            list->setEnabled(true);
        return;
    }
    if (!r.ok())
        MsgBox(QStringLiteral("The units of ") + area +
                   QStringLiteral(" could not be read from the units database ") +
                   p_.unitsDatabasePath + QStringLiteral(".") + QLatin1Char('\n') + r.description,
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Units Database Error"));
    // A unit without a group lists with an empty group.
    for (const UnitRecord& u : units)
        appendUnitRow(u.units, unitsMultiplierText(u.multiplier), u.unitsGroup, u.description);
    if (r.ok()) {
        for (QListWidget* list : {List1, List2, List3})
            list->setEnabled(true);
        // This may run txt_PrimaryUnits_Change(), which can overwrite the unit and multiplier
        // fields. Selecting the first unit must therefore come later, so that the fields end with
        // the values of that unit.
        writeField(txt_PrimaryUnits, QLatin1Char(' ') + primaryUnitOf(units));
    }
    writeField(MeasAreaBox, area);
    if (!units.isEmpty()) {
        for (QListWidget* list : {List1, List2, List3})
            list->setEnabled(true);
        {
            const QSignalBlocker block(List1);
            List1->setCurrentRow(0);
        }
        List1_SelectionChanged();
    }
}

// ---- selections ----

void UnitsRevision::List0_SelectionChanged() {
    // Uses up the one selection change that a focus handler declared void after the user chose to
    // keep an edit. The flag is lowered here, so the next selection counts again.
    if (state_.ignoreNextSelection) {
        state_.ignoreNextSelection = false;
        return;
    }
    // The flags go down before setText1(), since Text1_Change() would otherwise refuse to load the
    // units. They are lowered again further on because writing the fields runs change handlers.
    state_.AreaEdited = false;
    state_.UnitEdited = false;
    state_.Deleting = false;
    const QString area = currentText(List0);
    setText1(area);
    writeField(MeasAreaBox, area);
    state_.SelectedAreaIndex = List0->currentRow();
    state_.AreaEdited = false;
    state_.UnitEdited = false;
    state_.areaSelected();
    applyCommandState();
}

// List1 leads the four columns: its row decides what the others select and what the fields show.
// Callers that block its signal call this themselves.
void UnitsRevision::List1_SelectionChanged() {
    if (state_.ignoreNextSelection) {
        state_.ignoreNextSelection = false;
        return;
    }
    const int row = List1->currentRow();
    state_.CurrentUnitRow = row;
    state_.SelectedUnitIndex = row;
    alignUnitColumns(List1, row);
    writeField(UnitsBox, textAt(List1, row));
    writeField(MultipliersBox, textAt(List2, row));
    writeField(txt_UnitsGroup, textAt(List3, row));
    writeField(txt_Description, textAt(List4, row));
    // The four writes above report field changes to state_. Filling the fields from the list is no
    // edit, so the flag is cleared after them and before the commands are set.
    state_.UnitEdited = false;
    state_.unitSelected();
    applyCommandState();
}

void UnitsRevision::companionSelectionChanged(QListWidget* list) {
    if (state_.ignoreNextSelection) {
        state_.ignoreNextSelection = false;
        return;
    }
    // Yes means staying with the edit, so the click is undone. Otherwise the clicked row becomes
    // the unit for all the columns.
    if (state_.UnitEdited && ConfirmPendingChanges()) {
        // The edit stays in the fields; the column goes back to its unit.
        const QSignalBlocker block(list);
        list->setCurrentRow(state_.SelectedUnitIndex);
        return;
    }
    const int row = list->currentRow();
    state_.CurrentUnitRow = row;
    // List1 is moved silently and its handler called by hand, so the shared work runs once. If the
    // row is the same, that handler is skipped and only the columns and fields below are brought
    // into line.
    if (List1->currentRow() != row) {
        {
            const QSignalBlocker block(List1);
            List1->setCurrentRow(row);
        }
        List1_SelectionChanged();
    }
    alignUnitColumns(list, row);
    writeField(UnitsBox, textAt(List1, row));
    writeField(MultipliersBox, textAt(List2, row));
    writeField(txt_UnitsGroup, textAt(List3, row));
    writeField(txt_Description, textAt(List4, row));
    state_.unitSelected();
    applyCommandState();
}

void UnitsRevision::List0_GotFocus(Qt::FocusReason reason) {
    // Leaving for another area puts both kinds of edit at stake, so either one asks.
    // List1_GotFocus() asks only about a unit edit, because another unit does not change the area.
    if (state_.AreaEdited || state_.UnitEdited) {
        if (ConfirmPendingChanges()) {
            {
                const QSignalBlocker block(List0);
                List0->setCurrentRow(state_.SelectedAreaIndex);
            }
            // Only the click that brought the focus is void.
            state_.ignoreNextSelection = reason == Qt::MouseFocusReason;
            return;
        }
    }
    state_.SelectedAreaIndex = List0->currentRow();
    // Reached with nothing edited, or when the user gives the edit up: the flags are cleared and
    // the area field returns to the name in the list.
    List0_SelectionChanged();
}

void UnitsRevision::List1_GotFocus(Qt::FocusReason reason) {
    if (state_.UnitEdited && ConfirmPendingChanges()) {
        {
            const QSignalBlocker block(List1);
            List1->setCurrentRow(state_.SelectedUnitIndex);
        }
        // A click is followed by its own selection change, which has to be ignored. Focus gained
        // by the keyboard brings none, and a flag raised then would swallow the next real
        // selection.
        state_.ignoreNextSelection = reason == Qt::MouseFocusReason;
        return;
    }
    state_.SelectedUnitIndex = List1->currentRow();
}

bool UnitsRevision::ConfirmPendingChanges() {
    return MsgBox(pendingEditQuestion(state_.AreaEdited, state_.UnitEdited), MsgButtons::YesNo,
                  MsgIcon::Question, QStringLiteral("Add/Update Database")) == MsgAnswer::Yes;
}

// ---- fields ----

void UnitsRevision::writeField(QLineEdit* field, const QString& text) {
    // An unchanged text runs no handler, so code that needs the handler in any case must call it
    // itself, as txt_PrimaryUnits_Change() does for UnitsBox.
    if (field->text() == text)
        return;
    endFieldEntry();
    {
        // The signal is blocked and fieldChanged() called afterwards, so the handler runs once for
        // a write by the program.
        const QSignalBlocker block(field);
        field->setText(text);
    }
    fieldChanged(field);
}

void UnitsRevision::fieldChanged(QLineEdit* field) {
    if (field == MeasAreaBox)
        MeasAreaBox_Change();
    else if (field == UnitsBox)
        UnitsBox_Change();
    else if (field == MultipliersBox)
        MultipliersBox_Change();
    else if (field == txt_Description)
        txt_Description_Change();
    else if (field == txt_UnitsGroup)
        txt_UnitsGroup_Change();
    else if (field == txt_PrimaryUnits)
        txt_PrimaryUnits_Change();
}

// Compares the lists with the rows last recorded in state_, which tells a change of the fields
// alone from one that comes with a new selection.
bool UnitsRevision::selectionUnchanged() const {
    return List0->currentRow() == state_.SelectedAreaIndex &&
           List1->currentRow() == state_.SelectedUnitIndex;
}

void UnitsRevision::UpdateUnitCommands() {
    state_.unitFieldChanged(selectionUnchanged(), MeasAreaBox->text().trimmed(),
                            UnitsBox->text().trimmed(), lookups());
    applyCommandState();
}

void UnitsRevision::MeasAreaBox_Change() {
    if (state_.FieldEventsSuppressed)
        return;
    state_.areaFieldChanged(List0->currentRow(), MeasAreaBox->text(), UnitsBox->text(),
                            lookups());
    applyCommandState();
}

void UnitsRevision::UnitsBox_Change() {
    if (state_.FieldEventsSuppressed)
        return;
    state_.unitsNameChanged(selectionUnchanged(), MeasAreaBox->text().trimmed(),
                            UnitsBox->text().trimmed(), lookups());
    applyCommandState();
}

void UnitsRevision::MultipliersBox_Change() {
    if (!state_.FieldEventsSuppressed)
        UpdateUnitCommands();
}

void UnitsRevision::txt_Description_Change() {
    UpdateUnitCommands();
}

void UnitsRevision::txt_UnitsGroup_Change() {
    if (state_.FieldEventsSuppressed)
        return;
    state_.unitFieldChanged(selectionUnchanged(), MeasAreaBox->text(), UnitsBox->text(),
                            lookups());
    applyCommandState();
}

void UnitsRevision::txt_PrimaryUnits_Change() {
    if (state_.FieldEventsSuppressed)
        return;
    // On false only the commands are refreshed. On true the unit fields follow the primary unit:
    // multiplier 1 and the same name.
    if (!state_.primaryUnitChanged(selectionUnchanged(), MeasAreaBox->text(),
                                   txt_PrimaryUnits->text(), lookups())) {
        applyCommandState();
        return;
    }
    writeField(MultipliersBox, QStringLiteral("1"));
    // The units field repeats the primary unit, and its rule follows, also
    // when its text was the same already.
    {
        const QSignalBlocker block(UnitsBox);
        UnitsBox->setText(txt_PrimaryUnits->text());
    }
    UnitsBox_Change();
}

// Position 0 is add, 1 update and 2 delete in every array, so their order must stay the same.
// Buttons and menu items are asked for separately and may differ for one command. Call this after
// each change of state_, as nothing else here enables or disables them.
void UnitsRevision::applyCommandState() {
    endFieldEntry();
    const UnitsCommand area[] = {UnitsCommand::AddArea, UnitsCommand::UpdateArea,
                                 UnitsCommand::DeleteArea};
    const UnitsCommand unit[] = {UnitsCommand::AddUnit, UnitsCommand::UpdateUnit,
                                 UnitsCommand::DeleteUnit};
    QAction* unitItems[] = {mnu_Add, mnu_Update, mnu_Delete};
    for (int i = 0; i < 3; ++i) {
        cmdMeasArea[i]->setEnabled(state_.button(area[i]));
        mnu_EditOptions[i]->setEnabled(state_.menuItem(area[i]));
        cmdUnits[i]->setEnabled(state_.button(unit[i]));
        unitItems[i]->setEnabled(state_.menuItem(unit[i]));
    }
}
