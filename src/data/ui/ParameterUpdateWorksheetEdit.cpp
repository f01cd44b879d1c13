// The parameter worksheet's writes: Add, Update and Delete of the item's
// rows, the rows read again after each, the entries cleared, and the import.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "data/InstrumentQueries.h"
#include "data/ParameterRecordStore.h"
#include "data/ui/ParameterUpdateWorksheet.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/ui/DataGrid.h"

namespace {

// Writes the worksheet's entries to the database, deletes rows, and reads the item's rows again
// afterwards. A write gathers the item names, checks the required boxes, reads the entries and
// calls the record store; showStored then reports a failure or notes the new keys and reloads. Add
// and Update lead into each other: a duplicate can be rewritten in place, and a row that is not
// found can be added. userEdited works as a permit for one write, and AddingRecord is up while
// rows are being replaced.
const QString kMissingField = QStringLiteral("Missing Field");
const QString kCrLf = QStringLiteral("\r\n");

// Clears a group of options, none checked.
void uncheck(QRadioButton* r) {
    // Qt keeps the checked button of an auto-exclusive group checked, so setChecked(false) would
    // have no effect on it. Exclusivity is lifted for the one call and then restored.
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
}

// Prefers the store's own reason, then the database's description, then a fixed sentence, so the
// message box is not left blank.
QString failureText(const ParameterWrite& w) {
    if (!w.why.isEmpty())
        return w.why;
    return w.result.description.isEmpty() ? QStringLiteral(
                                                "The instrument database could not "
                                                "be written.")
                                          : w.result.description;
}

}  // namespace

// Tells the user itself, so a caller just returns on false.
bool ParameterUpdateWorksheet::databaseOpen() {
    if (p_.db.open)
        return true;
    MsgBox(QStringLiteral("Database not opened yet."), MsgButtons::OK);
    return false;
}

// Stops at the first empty box, in the order manufacturer, model number, parameter name, and puts
// the focus there. A box holding three blanks passes with trimmed false and fails with trimmed
// true; the commands use the first form, the writes the second.
bool ParameterUpdateWorksheet::requiredBoxesFilled(bool trimmed) {
    const std::pair<int, const char*> required[] = {
        {1, "The Manufacturer field is empty.  Please enter the Manufacturer."},
        {2, "The Model Number field is empty.  Please enter the Model Number."},
        {6, "The Parameter Name field is empty.  Please enter the Parameter Name."}};
    for (const auto& [box, text] : required) {
        const QString t = FieldBox[box]->text();
        if ((trimmed ? t.trimmed() : t).isEmpty()) {
            MsgBox(QLatin1String(text), MsgButtons::OK, MsgIcon::Critical, kMissingField);
            FieldBox[box]->setFocus();
            return false;
        }
    }
    return true;
}

// Besides returning the names, this overwrites templateItem, from which ClearParameterFields later
// refills the boxes. The writes call it before the trimmed check, so templateItem changes even
// when that check stops them.
ParameterItemNames ParameterUpdateWorksheet::itemNames() {
    ItemRecord& item = p_.templateItem;
    item.Manufacturer = FieldBox[1]->text().trimmed();
    item.ModelNumber = FieldBox[2]->text().trimmed();
    item.Option = FieldBox[0]->text().trimmed();
    item.SerialNumber = FieldBox[3]->text().trimmed();
    item.ControlNumber = FieldBox[5]->text().trimmed();
    item.RevisionDate = FieldBox[34]->text().trimmed();
    return {item.Manufacturer, item.ModelNumber, item.Option, item.SerialNumber,
            item.ControlNumber};
}

// Collects the entries for the store and updates the shared records and members on the way, so
// calling it is not a mere read.
ParameterEntries ParameterUpdateWorksheet::readEntries() {
    ParameterEntries e;
    for (int i = 0; i < kParameterBoxCount; ++i) {
        // A position without a box keeps the default text in the entries.
        if (FieldBox[i])
            e.box[static_cast<std::size_t>(i)] = FieldBox[i]->text();
    }
    p_.records.MeasurementArea = MeasAreaBox->currentText();
    p_.templateParameter.NominalUnits = NominalUnitsBox->currentText();
    p_.templateParameter.OffsetUnits = OffsetUnitsBox->currentText();
    // With none of the three options checked, ToleranceCategoryText keeps its earlier value, and
    // that value is what gets stored.
    for (int i = 0; i < 3; ++i) {
        if (TolOption[i]->isChecked())
            ToleranceCategoryText = toleranceCategoryOf(i);
    }
    // Stays -1 when none of options 3 to 5 is checked, and specOptionCode receives that -1.
    int spec = -1;
    for (int i = 3; i <= 5; ++i) {
        if (TolOption[i]->isChecked())
            spec = i;
    }
    ReliabilityModelName = ReliabilityModelsBox->currentText();
    p_.templateParameter.IntervalUnits = IntervalUnitsBox->currentText();
    ResolutionUnitsText = cbo_ResUnits->currentText();

    e.measurementArea = p_.records.MeasurementArea;
    e.nominalUnits = p_.templateParameter.NominalUnits;
    e.offsetUnits = p_.templateParameter.OffsetUnits;
    e.toleranceCategory = ToleranceCategoryText;
    e.specOption = specOptionCode(spec);
    e.symmetric = chk_Symmetric->isChecked();
    e.reliabilityModel = ReliabilityModelName;
    e.intervalUnits = p_.templateParameter.IntervalUnits;
    // No display type chosen stores the analog one, the column's default.
    e.resolution =
        resolutionCodes(optResDisplayType[1]->isChecked(), optResDigitalType[1]->isChecked());
    e.resolutionUnitsIndex = cbo_ResUnits->currentIndex();
    e.resolutionIncrementEntered = chk_ResIncrEntered->isChecked();
    // Taken from the clock, not parsed from box 34, so the stored date does not depend on the date
    // format.
    e.revisionDate = QDate::currentDate();
    return e;
}

void ParameterUpdateWorksheet::showStored(const ParameterWrite& w) {
    if (w.outcome != ParameterWrite::Outcome::Stored) {
        // closeWindow reads this flag, so a failed write that is still standing makes the
        // worksheet answer false to its opener.
        p_.db.errorFlag = true;
        MsgBox(failureText(w), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Update Error"));
        return;
    }
    // writeWithTodaysDate and the Return command judge the write by this flag. The keys are noted
    // before the reload because reloadRows looks for CurrentParameterIndex; after an Add that
    // brings the new row to the front.
    rowStored_ = true;
    CurrentItemIndex = w.itemIndex;
    CurrentParameterIndex = w.parameterIndex;
    reloadRows(CurrentItemIndex, true);
}

void ParameterUpdateWorksheet::AddParameterRecord() {
    // The permit is used up before anything else happens, so a second call does nothing until a
    // command raises it again.
    if (!p_.userEdited)
        return;
    p_.userEdited = false;
    const qint32 itemBefore = CurrentItemIndex;
    const ParameterItemNames item = itemNames();
    if (!requiredBoxesFilled(true))
        return;
    const ParameterEntries entries = readEntries();
    // The outcome decides what follows: a missing item ends the write, a duplicate needs the
    // user's consent, and both success and other failures go to showStored.
    const ParameterWrite w = addParameterRow(p_.db.itemSortKey, p_.db.path, item, entries);
    switch (w.outcome) {
        case ParameterWrite::Outcome::NoItem:
            MsgBox(QStringLiteral("Can't add the parameter to the database.  No item found."),
                   MsgButtons::OK);
            p_.db.errorFlag = true;
            return;
        case ParameterWrite::Outcome::Duplicate:
            if (MsgBox(QStringLiteral("A parameter with the same Parameter Name, Qualifier 1 and "
                                      "Qualifier 2 already exists in the database.") +
                           kCrLf +
                           QStringLiteral("Do you want to update this parameter with the current "
                                          "data?"),
                       MsgButtons::YesNo, MsgIcon::Question,
                       QStringLiteral("Overwrite Parameter")) == MsgAnswer::Yes) {
                // The row that is there already is rewritten in place.
                p_.userEdited = false;
                // Goes straight to the shared write, which does not test userEdited, with the key
                // of the existing row. That need not be the row in front.
                storeParameterRow(w.parameterIndex);
            } else {
                CurrentItemIndex = itemBefore;
            }
            return;
        default:
            showStored(w);
            return;
    }
}

void ParameterUpdateWorksheet::UpdateParameterRecord() {
    if (!p_.userEdited)
        return;
    p_.userEdited = false;
    // Without a current row there is no key to update; the error flag is the sole sign of it, as
    // no message is shown.
    if (Data1.recordCount() == 0 || Data1.currentRow() < 0) {
        p_.db.errorFlag = true;
        return;
    }
    // An earlier refusal is cleared here, so the flag reflects this update.
    p_.db.errorFlag = false;
    CurrentParameterIndex = Data1.keyAt(Data1.currentRow());
    storeParameterRow(CurrentParameterIndex);
}

// Rewrites the row with the given key from the boxes. UpdateParameterRecord passes the row in
// front, AddParameterRecord the duplicate it found.
void ParameterUpdateWorksheet::storeParameterRow(qint32 key) {
    const ParameterItemNames item = itemNames();
    if (!requiredBoxesFilled(true))
        return;
    const ParameterEntries entries = readEntries();
    const ParameterWrite w = updateParameterRow(p_.db.itemSortKey, p_.db.path, item, key, entries);
    switch (w.outcome) {
        case ParameterWrite::Outcome::NoItem:
            MsgBox(QStringLiteral("Can't update the parameter in the database.  No item found."),
                   MsgButtons::OK);
            p_.db.errorFlag = true;
            return;
        case ParameterWrite::Outcome::NotFound:
            if (MsgBox(QStringLiteral("Can't find the parameter in the database.  The parameter "
                                      "can't be updated.") +
                           kCrLf + QStringLiteral("Do you want to add it to the database?"),
                       MsgButtons::YesNo, MsgIcon::Question,
                       QStringLiteral("Parameter Not Found")) == MsgAnswer::Yes) {
                // UpdateParameterRecord has used up the permit, so it is raised again or the Add
                // would return at once. Should that Add meet a duplicate, it can come back here;
                // each turn asks the user first, and No ends it.
                p_.userEdited = true;
                AddParameterRecord();
            }
            return;
        default:
            showStored(w);
            return;
    }
}

// Replaces the grid's rows with those of one item, either in the chosen sort or as the database
// returns them. The error flag is put back afterwards, so trouble in reading does not change the
// verdict on the write before it.
void ParameterUpdateWorksheet::reloadRows(qint32 itemIndex, bool sorted) {
    const bool errorBefore = p_.db.errorFlag;
    AddingRecord = true;
    if (sorted) {
        QueryParametersOfItem(p_.db, Data1, itemIndex);
    } else if (const UnitsDatabaseResult r =
                   Data1.bind(p_.db.path, QStringLiteral("Parameters"),
                              QStringLiteral("SELECT * FROM [Parameters] WHERE [Item Index] = ?"),
                              {itemIndex});
               !r.ok()) {
        MsgBox(r.description, MsgButtons::OK, MsgIcon::Information, QStringLiteral("Delete Error"));
    }
    p_.db.errorFlag = errorBefore;
    RecordCount = Data1.recordCount();
    if (RecordCount > 0) {
        // When the wanted key is not among the rows, the first row comes to the front.
        const int row = Data1.rowOfKey(CurrentParameterIndex);
        Data1.setCurrentRow(row >= 0 ? row : 0);
    }
    // Lowered before Data1_Reposition so the row is shown once with the count already set. Without
    // rows there is nothing to show, and the caption is written directly.
    AddingRecord = false;
    if (RecordCount > 0)
        Data1_Reposition();
    else
        Data1Caption->setText(QStringLiteral("Parameter:  0 of 0"));
}

void ParameterUpdateWorksheet::DeleteParameterRecord() {
    if (Data1.recordCount() == 0 || Data1.currentRow() < 0)
        return;
    const int row = Data1.currentRow();
    const QVariant item = Data1.value(row, QStringLiteral("Item Index"));
    // An empty item index is passed to the store as -1. The same value then selects the rows to
    // reload.
    const qint32 itemIndex = item.isNull() ? -1 : item.toInt();
    const ParameterWrite w = deleteParameterRow(p_.db.path, itemIndex, Data1.keyAt(row));
    if (w.outcome == ParameterWrite::Outcome::NotFound) {
        MsgBox(QStringLiteral("The parameter was not found in the database."), MsgButtons::OK,
               MsgIcon::Information, QStringLiteral("Missing Parameter"));
        return;
    }
    if (w.outcome != ParameterWrite::Outcome::Stored) {
        MsgBox(failureText(w), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Delete Error"));
        return;
    }
    // In the database's own order, on the first row.
    CurrentParameterIndex = 0;
    // CurrentParameterIndex was set to 0 so that the deleted key is not looked for; a search that
    // finds nothing leads to row 0. The fields are emptied just when the item's last row has gone,
    // since otherwise a row is there to show.
    reloadRows(itemIndex, false);
    if (RecordCount == 0)
        ClearParameterFields();
}

// Empties the worksheet but puts the item's identity back from templateItem, so another parameter
// can be entered for the same item without retyping it.
void ParameterUpdateWorksheet::ClearParameterFields() {
    p_.records.MeasurementArea.clear();
    p_.templateParameter.NominalUnits.clear();
    p_.templateParameter.OffsetUnits.clear();
    p_.templateParameter.IntervalUnits.clear();
    ToleranceCategoryText.clear();
    ReliabilityModelName.clear();
    ui().processEvents();
    for (QLineEdit* b : FieldBox) {
        if (b)
            b->clear();
    }
    const ItemRecord& item = p_.templateItem;
    FieldBox[1]->setText(item.Manufacturer);
    FieldBox[2]->setText(item.ModelNumber);
    FieldBox[0]->setText(item.Option);
    FieldBox[3]->setText(item.SerialNumber);
    FieldBox[5]->setText(item.ControlNumber);
    // RevisionDate can hold more than one type, and the box is filled just when it holds text.
    if (const auto* date = std::get_if<QString>(&item.RevisionDate))
        FieldBox[34]->setText(*date);
    for (QComboBox* list : {MeasAreaBox, NominalUnitsBox, OffsetUnitsBox, ReliabilityModelsBox,
                            IntervalUnitsBox, cbo_ResUnits}) {
        if (list->count() > 0)
            list->setCurrentIndex(-1);
    }
    for (int i = 0; i < 3; ++i)
        uncheck(TolOption[i]);
    // With no row left, the specification starts at option 3, and the stored code is reset to 0
    // along with it.
    p_.templateParameter.SpecOption = 0;
    TolOption[3]->setChecked(true);
    // Comes last so that marks set while the boxes were being changed are dropped too.
    FieldEdited.fill(false);
}

void ParameterUpdateWorksheet::clearWorksheetEntries() {
    // Boxes 0 to 3 and 40 to 47 are kept: 39 is cleared, 40 is not, 48 is again. Box 5, the
    // control number, is cleared here, whereas ClearParameterFields refills it. The database is
    // not touched.
    for (int i = 4; i <= 53; ++i) {
        if ((i <= 39 || i >= 48) && FieldBox[i])
            FieldBox[i]->clear();
    }
    if (MeasAreaBox->count() > 0)
        MeasAreaBox->setCurrentIndex(-1);
    ClearUnitsSelection();
    for (QComboBox* list : {ReliabilityModelsBox, IntervalUnitsBox, cbo_ResUnits}) {
        if (list->count() > 0)
            list->setCurrentIndex(-1);
    }
    // Options 3 to 5, the specification, keep their choice.
    for (int i = 0; i < 3; ++i)
        uncheck(TolOption[i]);
    FieldEdited.fill(false);
}

// The current screen is switched for the length of the import and then put back. Rows may have
// been added or changed, so the grid is read again if it is bound, with AddingRecord up until the
// earlier row is back in front.
void ParameterUpdateWorksheet::ImportParameterData() {
    const QString screen = p_.currentScreen;
    p_.currentScreen = Screen::ParameterDataUpdate;
    services_.databases.importInstrumentData(p_.transferItem, this);
    p_.currentScreen = screen;
    AddingRecord = true;
    if (Data1.isBound())
        Data1.refresh();
    // The row shown before stays in front when it is still there.
    if (const int row = Data1.rowOfKey(CurrentParameterIndex); row >= 0)
        Data1.setCurrentRow(row);
    AddingRecord = false;
    // The count is renewed before the record is shown, because imported rows may have changed it.
    RecordCount = Data1.recordCount();
    p_.userEdited = true;
    ShowParameterRecord();
    Data1_Reposition();
}
