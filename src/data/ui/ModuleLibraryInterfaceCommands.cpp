// The window's entries, its File and Help menus, Return and Select Module.
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "data/ModuleLibraryDatabase.h"
#include "data/ModuleLibraryImport.h"
#include "data/ModuleLibraryRecords.h"
#include "data/ui/DatabaseSaveAs.h"
#include "data/ui/ModuleLibraryInterface.h"
#include "data/ui/ModuleLibraryOwner.h"
#include "document/FilePaths.h"
#include "model/analysis/SystemChain.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EditCommands.h"
#include "ui/HelpTopics.h"
#include "ui/WorksheetToolbar.h"

namespace {

// Moves a module's identification between three places: the window's boxes, WorkingCopy and the
// analysis slot m_. The boxes are filled from WorkingCopy, from the slot or from the library
// list's current record; entries() reads them back, and StoreModuleFields puts them into the slot
// before a file command writes that slot out. The database commands work on moduleLibraryPath and
// the module list, not on the slot. mnu_Exit_Click brings the two together: it settles which file
// the slot belongs to, stores the entries and closes with the result. errorFlag is shared with the
// opener and carries failures and some cancelled steps.
const QString kCrLf = QStringLiteral("\r\n");

// Blank paths, even ones made of spaces, and the exact text "(Untitled)" do not name a file. The
// second test compares the untrimmed text.
bool isRealPath(const QString& path) {
    return !path.trimmed().isEmpty() && path != QStringLiteral("(Untitled)");
}

// The module's value as shown in its display format, and two blanks.
QString shownValue(double value, const QString& format) {
    return formatNumber(value, format) + QStringLiteral("  ");
}

}  // namespace

// Reads entry k from its control. Comments sit in a multi-line control of their own, so they are
// handled before the array is looked at. An index outside 0 to 9, or one without a box, reads as
// an empty string.
QString ModuleLibraryInterface::dataText(int k) const {
    if (k == kLibComments)
        return txt_Comments->toPlainText();
    QLineEdit* box = k >= 0 && k < 10 ? txt_Data[std::size_t(k)] : nullptr;
    return box ? box->text() : QString();
}

// Counterpart of dataText with the same routing. Text for an index that has no box is dropped
// silently, so callers can loop over 0 to 9.
void ModuleLibraryInterface::setDataText(int k, const QString& text) {
    if (k == kLibComments) {
        txt_Comments->setPlainText(text);
        return;
    }
    if (QLineEdit* box = k >= 0 && k < 10 ? txt_Data[std::size_t(k)] : nullptr)
        box->setText(text);
}

// One-way fill from WorkingCopy to the boxes; whatever was typed and not captured is overwritten.
// The values in pnl_GeneralData 10 to 13 are not touched, since they are no part of ModuleFields
// and come from EnterDataFromAnalysis.
void ModuleLibraryInterface::ShowModuleFields() {
    const ModuleFields& f = WorkingCopy;
    txt_GeneralData[0]->setText(f.Name);
    pnl_GeneralData[7]->setText(f.InputArea);
    pnl_GeneralData[8]->setText(f.InputUnits);
    pnl_GeneralData[9]->setText(f.InputToleranceUnits);
    pnl_GeneralData[2]->setText(f.OutputArea);
    pnl_GeneralData[3]->setText(f.OutputUnits);
    pnl_GeneralData[4]->setText(f.OutputToleranceUnits);
    // The two trailing blanks are for display. Code that reads this label back has to trim it, as
    // entries() and saveModule do, or the blanks would end up in the path.
    pnl_GeneralData[6]->setText(f.FileFolder + QStringLiteral("  "));
    for (int k = 0; k < 10; ++k) {
        // kLibUsedBy is left out here and in the other loops over the library texts, so its value
        // stays as it is in WorkingCopy.
        if (k != kLibUsedBy)
            setDataText(k, f.Library[std::size_t(k)]);
    }
    // The file name and folder boxes are both cut from FilePath, while the folder label above
    // shows FileFolder.
    txt_GeneralData[5]->setText(GetFileName(f.FilePath));
    txt_GeneralData[6]->setText(GetFolder(f.FilePath));
}

// Starts from a copy of WorkingCopy, so that fields without a box, such as kLibUsedBy, keep their
// values instead of coming back empty. Nothing is stored: the caller gets a snapshot of the boxes
// and WorkingCopy stays unchanged.
ModuleFields ModuleLibraryInterface::entries() const {
    ModuleFields f = WorkingCopy;
    f.Name = txt_GeneralData[0]->text();
    f.InputArea = pnl_GeneralData[7]->text();
    f.InputUnits = pnl_GeneralData[8]->text();
    f.InputToleranceUnits = pnl_GeneralData[9]->text();
    f.OutputArea = pnl_GeneralData[2]->text();
    f.OutputUnits = pnl_GeneralData[3]->text();
    f.OutputToleranceUnits = pnl_GeneralData[4]->text();
    f.FileName = txt_GeneralData[5]->text();
    f.FileFolder = pnl_GeneralData[6]->text().trimmed();
    // The path is rebuilt from the folder label and the name box, so editing the name alone
    // already changes FilePath. FileName itself keeps its blanks; they are trimmed just for the
    // join.
    f.FilePath = JoinPath(f.FileFolder, f.FileName.trimmed());
    for (int k = 0; k < 10; ++k) {
        if (k != kLibUsedBy)
            f.Library[std::size_t(k)] = dataText(k);
    }
    return f;
}

// Makes the boxes the new WorkingCopy. It differs from entries() in FilePath, which is joined from
// the folder box txt_GeneralData[6] rather than from the folder label; FileFolder still comes from
// the label.
void ModuleLibraryInterface::CaptureModuleFields() {
    ModuleFields f = entries();
    f.FilePath =
        JoinPath(txt_GeneralData[6]->text().trimmed(), txt_GeneralData[5]->text().trimmed());
    WorkingCopy = f;
}

// Row count for filling the parameter grid. While a module file is being opened it is the slot's
// own ModuleRowCount; otherwise it is asked of the opening screen. An owner that is no
// ModuleLibraryOwner, or a slot outside 0 to 13, gives 0 and so an empty grid.
int ModuleLibraryInterface::ownerGridRows() const {
    if (OpeningModuleFile)
        return m_ >= 0 && m_ < 14 ? p_.modules.system[m_].ModuleRowCount : 0;
    const auto* screen = dynamic_cast<const ModuleLibraryOwner*>(owner_);
    return screen ? screen->parameterGridRows() : 0;
}

// Fills the boxes from the analysis without changing WorkingCopy or the slot. A module's input is
// the output of the slot before it: for m = 3 the input area, units and tolerance units come from
// slot 2 and the output ones from slot 3. That is why slot 0, which has no predecessor, is turned
// away along with anything above 13.
void ModuleLibraryInterface::EnterDataFromAnalysis() {
    const int m = m_;
    if (m < 1 || m > 13)
        return;
    const SystemChain& system = p_.modules.system;
    txt_GeneralData[0]->setText(system.SystemModuleTable.ModuleName[m]);
    pnl_GeneralData[7]->setText(system[m - 1].ModuleOutputParameter);
    pnl_GeneralData[8]->setText(system[m - 1].ModuleOutputUnits);
    pnl_GeneralData[9]->setText(system[m - 1].ModuleUncertaintyUnits);
    pnl_GeneralData[2]->setText(system[m].ModuleOutputParameter);
    pnl_GeneralData[3]->setText(system[m].ModuleOutputUnits);
    pnl_GeneralData[4]->setText(system[m].ModuleUncertaintyUnits);
    txt_GeneralData[5]->setText(p_.modules.fileName[m]);
    pnl_GeneralData[6]->setText(p_.modules.fileFolder[m] + QStringLiteral("  "));
    pnl_GeneralData[10]->setText(shownValue(system.SystemModuleTable.ModuleOutputValue[m - 1],
                                            system[m - 1].ModuleOutputValueFormat));
    pnl_GeneralData[11]->setText(
        shownValue(system[m].ModuleInputUncertainty, system[m].ModuleInputUncertaintyFormat));
    pnl_GeneralData[12]->setText(shownValue(system.SystemModuleTable.ModuleOutputValue[m],
                                            system[m].ModuleOutputValueFormat));
    // An uncertainty of zero or less is shown as two blanks, not as a formatted number.
    const double u = system.SystemModuleTable.ModuleOutputUncertainty[m];
    pnl_GeneralData[13]->setText(u > 0 ? shownValue(u, system[m].ModuleOutputUncertaintyFormat)
                                       : QStringLiteral("  "));
    for (int k = 0; k < 10; ++k) {
        if (k != kLibUsedBy)
            setDataText(k, moduleLibraryText(system, k, m));
    }
    // The owner's grid may have more rows than the library stores, so the count is limited to 0 to
    // kLibraryRows. This also replaces AnalysisParameterCopy and whatever the parameter grid was
    // showing.
    showAnalysisRows(std::clamp(ownerGridRows(), 0, kLibraryRows));
}

// Rebuilds AnalysisParameterCopy from slot m_. It is emptied first, so rows after n are blank and
// nothing is left from an earlier, longer list: after n = 5 and then n = 2, rows 3 to 5 are empty.
// Element 0 stays unused, which lets the index equal the grid row.
void ModuleLibraryInterface::copyAnalysisRows(int n) {
    const SystemChain& system = p_.modules.system;
    const TextTable2& descriptions = p_.modules.parameterDescriptions;
    AnalysisParameterCopy = {};
    for (int i = 1; i <= std::min(n, kLibraryRows); ++i) {
        const QString label = system.rowValue(m_, i, &ParameterRow::ModuleParameterLabel);
        // A row without an entry in the description table gets an empty description; contains() is
        // asked before at() for that reason.
        const QString description =
            descriptions.contains(m_, i) ? descriptions.at(m_, i) : QString();
        AnalysisParameterCopy[std::size_t(i)] = {label, description};
    }
}

// Fills the copy first and the grid from it, with labels in column 6 and descriptions in column 7.
// The grid is cleared in between, so rows of a library module shown before do not remain below the
// analysis's rows.
void ModuleLibraryInterface::showAnalysisRows(int n) {
    copyAnalysisRows(n);
    clearParameterGrid();
    for (int i = 1; i <= std::min(n, kLibraryRows); ++i) {
        ss_Parameters->setCellText(i, 6, AnalysisParameterCopy[std::size_t(i)].name);
        if (!AnalysisParameterCopy[std::size_t(i)].description.isEmpty())
            ss_Parameters->setCellText(i, 7, AnalysisParameterCopy[std::size_t(i)].description);
        // The copy is read back from the grid, so it holds the text exactly as the cells return
        // it. Both then match cell for cell until somebody edits the grid.
        AnalysisParameterCopy[std::size_t(i)] = {ss_Parameters->cellText(i, 6),
                                                 ss_Parameters->cellText(i, 7)};
    }
}

// Copies the list's current record into the boxes and does nothing when the list is empty.
// WorkingCopy, the slot, the parameter grid and the value labels 10 to 13 are left alone; the slot
// receives these texts when a later command stores entries().
void ModuleLibraryInterface::EnterDataFromModuleList() {
    const std::optional<QSqlRecord> r = currentModuleRecord();
    if (!r)
        return;
    const auto field = [&](const char* name) { return recordText(*r, QString::fromLatin1(name)); };
    txt_GeneralData[0]->setText(field("Name"));
    pnl_GeneralData[7]->setText(field("Input Measurement Area"));
    pnl_GeneralData[8]->setText(field("Input Nominal Units"));
    pnl_GeneralData[9]->setText(field("Input Tolerance Units"));
    pnl_GeneralData[2]->setText(field("Output Measurement Area"));
    pnl_GeneralData[3]->setText(field("Output Nominal Units"));
    pnl_GeneralData[4]->setText(field("Output Tolerance Units"));
    txt_GeneralData[5]->setText(field("File Name"));
    pnl_GeneralData[6]->setText(field("File Location") + QStringLiteral("  "));
    setDataText(kLibCategory, field("Category"));
    setDataText(kLibType, field("Type"));
    setDataText(kLibManufacturer, field("Manufacturer"));
    setDataText(kLibModelNumber, field("Model Number"));
    setDataText(kLibOption, field("Option"));
    setDataText(kLibDescription, field("Description"));
    setDataText(kLibVendor, field("Vendor"));
    setDataText(kLibSerialNumber, field("Serial Number"));
    setDataText(kLibComments, field("Comments"));
}

// Offers to save pending changes, opens a file into slot m_ and shows its data. errorFlag ends up
// true just when the user cancels the save question; an open that does not finish returns false
// with the flag cleared. Callers therefore need the return value to know whether a file was
// opened.
bool ModuleLibraryInterface::ConfirmAndOpenModuleFile() {
    p_.errorFlag = false;
    if (DetectModuleChanges(p_.modules, m_, WorkingCopy)) {
        const MsgAnswer a =
            MsgBox(QStringLiteral("Do you want to save changes to ") + p_.modules.filePath[m_] +
                       QStringLiteral("?"),
                   MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save Changes"));
        if (a == MsgAnswer::Cancel) {
            p_.errorFlag = true;
            return false;
        }
        if (a == MsgAnswer::Yes) {
            mnu_FileOptions_Click(1);
            p_.errorFlag = false;
        }
    }
    if (files_->openFile(m_) != FileOutcome::Done) {
        p_.errorFlag = false;
        return false;
    }
    // Has to be set before EnterDataFromAnalysis, because ownerGridRows then takes the row count
    // from the slot that was just read instead of from the opening screen.
    OpeningModuleFile = true;
    EnterDataFromAnalysis();
    p_.modules.changed[m_] = false;
    OpeningModuleFile = false;
    // Fills the grid again, this time over all kLibraryRows rows, whatever count the fill above
    // used.
    showAnalysisRows(kLibraryRows);
    opt_ShowParameters_Click(1);
    opt_ShowParameters[1]->setChecked(true);
    return true;
}

void ModuleLibraryInterface::mnu_FileOptions_Click(int index) {
    switch (index) {
        case 0:
            // A cancelled or failed open leaves the boxes as typed.
            if (ConfirmAndOpenModuleFile()) {
                // Order matters: WorkingCopy is reloaded from the newly read slot first, and
                // ShowModuleFields then writes it to the boxes. The other way round, the boxes
                // would show the previous module again.
                WorkingCopy = LoadModuleFields(p_.modules, m_);
                ShowModuleFields();
            }
            return;
        case 1:
            saveModule();
            return;
        case 2:
            // saveFileAs writes from the slot, not from the boxes, so the entries have to be
            // stored there first. They stay in the slot even if the save does not finish.
            StoreModuleFields(p_.modules, m_, entries(), analysisGridRows());
            // Any outcome except Done counts as an error here, and WorkingCopy and the boxes then
            // keep their previous file.
            p_.errorFlag = files_->saveFileAs(m_) != FileOutcome::Done;
            if (!p_.errorFlag)
                takeSavedFile();
            return;
        default:
            return;
    }
}

// The file just saved is the window's module file from now on, as after an
// open: its boxes name it (Add records it), and the file alone is no change.
void ModuleLibraryInterface::takeSavedFile() {
    // Path, name and folder are taken from the slot after the save. EntrySnapshot is left as it
    // is, so mnu_Exit_Click can still tell that the file differs from the opening one.
    WorkingCopy.FilePath = p_.modules.filePath[m_];
    WorkingCopy.FileName = p_.modules.fileName[m_];
    WorkingCopy.FileFolder = p_.modules.fileFolder[m_];
    pnl_GeneralData[6]->setText(WorkingCopy.FileFolder + QStringLiteral("  "));
    txt_GeneralData[5]->setText(GetFileName(WorkingCopy.FilePath));
    txt_GeneralData[6]->setText(GetFolder(WorkingCopy.FilePath));
}

// Saves to the file named by the boxes, which may differ from the one the module came from. If
// that file does not exist the command turns into Save As; if it exists, the user must agree to
// overwrite it. For another existing file, its content is first read into the slot and then gets
// this window's entries, before the slot is written out.
void ModuleLibraryInterface::saveModule() {
    const QString folder = pnl_GeneralData[6]->text().trimmed();
    const QString name = txt_GeneralData[5]->text();
    const QString target = JoinPath(folder, name);
    if (target.isEmpty() || !QFileInfo(target).isFile()) {
        mnu_FileOptions_Click(2);
        return;
    }
    if (MsgBox(QStringLiteral("This will overwrite all entries for the file ") + name +
                   QStringLiteral(".") + kCrLf + kCrLf + QStringLiteral("Do you want to do this?"),
               MsgButtons::YesNo, MsgIcon::Question,
               QStringLiteral("File Overwrite Warning")) != MsgAnswer::Yes)
        return;
    const QString kept = WorkingCopy.FilePath;
    // The plain comparison settles the usual case; isSameFile catches two spellings of one file,
    // which must not be closed and read again as if it were another.
    if (target != kept && !isSameFile(target, kept)) {
        // The target's rows and equations stay; only this window's entries
        // overwrite its identification.
        p_.errorFlag = files_->closeFile(m_) != FileOutcome::Done;
        if (p_.errorFlag)
            return;
        // The slot's path is switched here because writeFile below takes its target from the slot.
        // Without it the entries would not go to the file the user agreed to overwrite.
        p_.modules.filePath[m_] = target;
        p_.modules.fileName[m_] = name;
        p_.modules.fileFolder[m_] = folder;
        p_.errorFlag = false;
        if (!files_->readFile(target, m_)) {
            // An unreadable file is not written over.
            files_->closeFile(m_);
            p_.errorFlag = true;
            return;
        }
        p_.modules.changed[m_] = false;
    }
    // analysisGridRows is empty while the grid shows a library module's rows, which keeps those
    // rows out of this module.
    StoreModuleFields(p_.modules, m_, entries(), analysisGridRows());
    // The change mark is cleared only after a successful write. On failure it stays as it was and
    // errorFlag is set.
    if (files_->writeFile(p_.modules.filePath[m_], m_))
        p_.modules.changed[m_] = false;
    else
        p_.errorFlag = true;
}

// The question about closing the current database appears only if one is set. RequeryModules runs
// just when the creation succeeded, and index 0 makes it stand on the first record.
void ModuleLibraryInterface::mnu_NewDatabase_Click() {
    if (!p_.moduleLibraryPath.isEmpty() &&
        MsgBox(QStringLiteral("Creating a new database will close the current database.") + kCrLf +
                   QStringLiteral("Do you want to continue?"),
               MsgButtons::OKCancel, MsgIcon::None,
               QStringLiteral("Close Database?")) != MsgAnswer::OK)
        return;
    p_.errorFlag = false;
    if (CreateModuleLibraryDatabase(p_.moduleLibraryPath, p_.errorFlag))
        RequeryModules(0);
}

void ModuleLibraryInterface::mnu_OpenDatabase_Click() {
    FileDialogRequest request;
    request.title = QStringLiteral("Locate the Module Library Database");
    request.filter = kModuleLibraryFilter;
    request.fileName = p_.moduleLibraryPath;
    request.mustExist = true;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen || chosen->isEmpty()) {
        // A cancelled file dialog counts as an error for the opener, whereas a file turned down by
        // moduleLibraryToOpen below leaves errorFlag false. In both cases the current library
        // stays in place.
        p_.errorFlag = true;
        return;
    }
    p_.errorFlag = false;
    const std::optional<QString> library = moduleLibraryToOpen(*chosen);
    if (!library)
        return;
    p_.moduleLibraryPath = *library;
    // Failing to store the path is no reason to stop: the user is told, and the library is still
    // used in this window.
    if (!WriteProfileString(kModuleLibrarySection, kModuleLibraryKey, *library))
        MsgBox(QStringLiteral("The library's path could not be kept in the settings file ") +
                   settingsFilePath() + QStringLiteral("."),
               MsgButtons::OK, MsgIcon::Exclamation);
    // The sort choices go back to their initial -1 before the query, since RequeryModules reads
    // the list in the chosen order and would otherwise apply the previous library's choice.
    ModuleSortKeyIndex = {-1, -1};
    RequeryModules(0);
}

void ModuleLibraryInterface::mnu_SaveDatabaseAs_Click() {
    const std::optional<QString> chosen =
        askDatabaseSaveAs(p_.errorFlag, kModuleLibraryFilter, p_.moduleLibraryPath);
    if (!chosen)
        return;
    QString target = *chosen;
    // The path is compared before and after ForceFileExtension, which can change target. With
    // "lib.mdb" open, a typed "lib" passes the first test and is recognized as the open file by
    // the second, once it has its extension.
    if (target == p_.moduleLibraryPath || !ForceFileExtension(target, QStringLiteral("mdb")))
        return;
    // Another spelling, a link or a hard link of the open file is that file.
    if (target == p_.moduleLibraryPath || isSameFile(target, p_.moduleLibraryPath))
        return;
    const QString source = p_.moduleLibraryPath;
    // A missing source is turned into a failed result instead of a separate branch, so it reaches
    // the same message as a failed copy. The function given to copyDatabaseFile tells whether a
    // copy is recognized as a module library.
    const UnitsDatabaseResult r =
        source.isEmpty() || !QFileInfo(source).isFile()
            ? UnitsDatabaseResult::fileNotFound(source)
            : copyDatabaseFile(source, target, [](const QString& copy) {
                  return recognizeModuleLibrary(copy) == LibraryRecognition::Library;
              });
    if (!r.ok()) {
        MsgBox(QStringLiteral("The module library could not be copied to ") + target +
                   QStringLiteral(".") + kCrLf + kCrLf + r.description,
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Save Database As"));
        p_.errorFlag = true;
        return;
    }
    // Reached only after a successful copy, so a failure leaves the window on the old library. The
    // list is not read again because the copy holds the same records.
    p_.moduleLibraryPath = target;
}

// Empties the path, the list and the parameter grid, then runs edit option 7, the command behind
// the toolbar's "clear" key. The path kept in the settings file is not removed, so
// LocateModuleLibrary can find the library again.
void ModuleLibraryInterface::mnu_CloseDatabase_Click() {
    p_.moduleLibraryPath.clear();
    modules_.clear();
    fillModuleList();
    clearParameterGrid();
    LibraryModuleIndex = 0;
    mnu_Edit_Options_Click(7);
}

void ModuleLibraryInterface::mnu_HelpTopic_Click(int index) {
    if (index == 0)
        ShowHelpTopic(873, QStringLiteral("The Module Library Update Screen"));
    else if (index == 1)
        ShowHelpTopic(821, QStringLiteral("The Module Library"));
}

// Finds the library through the settings file, with the present path as the default, and stands on
// the record of the module's own file. A path that is empty or names no file gives a message and
// no list.
void ModuleLibraryInterface::LocateModuleLibrary() {
    p_.moduleLibraryPath =
        GetProfileString(kModuleLibrarySection, kModuleLibraryKey, p_.moduleLibraryPath, 255);
    // The list is emptied before the checks, so each early return below leaves an empty list
    // rather than records of another library.
    modules_.clear();
    fillModuleList();
    if (p_.moduleLibraryPath.isEmpty() || !QFileInfo(p_.moduleLibraryPath).isFile()) {
        MsgBox(QStringLiteral("The Module Library could not be located.  ") +
                   QStringLiteral("To establish a connection to an existing library, select "
                                  "'Open Database' from the ") +
                   QStringLiteral(" Module Library Interface File menu.  To create a Module "
                                  "Library, select 'New Database' ") +
                   QStringLiteral("from the File menu.") + kCrLf + kCrLf +
                   QStringLiteral("Instructions for creating a Module Library are given in the "
                                  "Help file topic 'Creating a ") +
                   QStringLiteral("Module Library' and in Chapter 16 of the User Manual."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Database Not Found"));
        return;
    }
    // A file that is no library shows empty lists, without a message.
    if (recognizeModuleLibrary(p_.moduleLibraryPath) != LibraryRecognition::Library)
        return;
    // The record is looked up by file name and folder. A slot without a file, or a file the
    // library does not list, ends as index 0, and the list then stands on its first record.
    std::optional<qint64> current;
    if (m_ >= 0 && m_ < 14 && !p_.modules.filePath[m_].isEmpty())
        current = findModuleByFile(p_.moduleLibraryPath, p_.modules.fileName[m_],
                                   p_.modules.fileFolder[m_]);
    RequeryModules(current.value_or(0));
}

// Reports the first missing entry in the order of the table below and stops there, so several gaps
// are reported one at a time. Text made of blanks counts as missing, which matters for the folder
// label with its two trailing blanks. A null box marks an entry that cannot be typed: its message
// leaves out the "Enter a" choice and no box gets the focus.
bool ModuleLibraryInterface::checkRequiredEntries() {
    struct Required {
        QString text;
        QString name;
        QWidget* box;
    };
    const Required required[] = {
        {txt_GeneralData[0]->text(), QStringLiteral("Module Name"), txt_GeneralData[0]},
        {txt_Data[kLibCategory]->text(), QStringLiteral("Module Category"), txt_Data[kLibCategory]},
        {txt_Data[kLibType]->text(), QStringLiteral("Module Type"), txt_Data[kLibType]},
        {txt_GeneralData[5]->text(), QStringLiteral("Module File Name"), txt_GeneralData[5]},
        {pnl_GeneralData[6]->text(), QStringLiteral("Module File Location"), nullptr},
    };
    for (const Required& r : required) {
        if (!r.text.trimmed().isEmpty())
            continue;
        // The hint about the General tab is added only when another tab is showing, so it has to
        // be worked out before the tab is switched below.
        const QString where =
            tabSections->currentIndex() != 0 ? QStringLiteral(" on the General tab ") : QString();
        const QString screen = ownerScreenText();
        QString text = QStringLiteral("The ") + r.name + QStringLiteral(" is missing") + where +
                       QStringLiteral(".") + QStringLiteral("Do one of the following:") + kCrLf +
                       kCrLf;
        if (!r.box) {
            text += QStringLiteral("1) Click 'Use Data from Analysis' to enter data from the ") +
                    screen + QStringLiteral(".") + kCrLf +
                    QStringLiteral(
                        "2) Click 'Use from Module List' to enter data from the Module "
                        "Library database.");
        } else {
            text += QStringLiteral("1) Enter a ") + r.name + QStringLiteral(".") + kCrLf +
                    QStringLiteral("2) Click 'Use Data from Analysis' to enter data from the ") +
                    screen + QStringLiteral(".") + kCrLf +
                    QStringLiteral(
                        "3) Click 'Use from Module List' to enter data from the Module "
                        "Library database.");
        }
        MsgBox(text, MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Missing Data"));
        // The General tab is brought forward before the focus is set, so that the box to be filled
        // in is in view.
        tabSections->setCurrentIndex(0);
        tabSections_Click(0);
        if (r.box)
            r.box->setFocus();
        return false;
    }
    return true;
}

// Handles both ways out. First the slot's file is reconciled with the one the window opened with;
// then Return restores the snapshot, while Select Module checks and stores the entries and settles
// what happens to the module file. Each plain return after that point leaves the window open, so
// the user can correct something and try again; closeWith is what ends it.
void ModuleLibraryInterface::mnu_Exit_Click(int index) {
    const int n = m_;
    if (n < 0 || n > 13)
        return;
    p_.moduleLibraryApplied = false;
    const QString opening = EntrySnapshot.fields.FilePath;
    const bool openingReal = isRealPath(opening);
    if (!openingReal) {
        p_.modules.changed[n] = false;
    } else if (p_.modules.filePath[n] != opening) {
        // Return never asks: keep stays false, so the slot gets the opening path back and runs the
        // Open command. With Select Module the user may keep the new file instead.
        bool keep = false;
        if (index == 2)
            keep = MsgBox(QStringLiteral("The module file name has changed.  Do you want to select "
                                         "it for Module ") +
                              QString::number(n) + QStringLiteral("?"),
                          MsgButtons::YesNo, MsgIcon::Question,
                          QStringLiteral("File Changed")) == MsgAnswer::Yes;
        if (!keep) {
            p_.modules.filePath[n] = opening;
            mnu_FileOptions_Click(0);
        }
    }
    // Worked out after the block above, which may have changed the slot's path. It decides below
    // between the slot's own file and the one named by the library record.
    const bool nowReal = isRealPath(p_.modules.filePath[n]);
    if (const std::optional<QSqlRecord> r = currentModuleRecord())
        p_.selectedModuleIndex = recordText(*r, QStringLiteral("Module Index")).toInt();
    if (index == 1) {
        // The slot is put back to the snapshot before closing, which undoes what commands in this
        // window stored there.
        RestoreModuleSnapshot(p_.modules, n, EntrySnapshot);
        closeWith(QStringLiteral("Cancel"));
        return;
    }
    if (index != 2)
        return;
    if (!checkRequiredEntries())
        return;
    StoreModuleFields(p_.modules, n, entries(), analysisGridRows());
    // Set as soon as the entries are in the slot, before the file questions. If one of those is
    // cancelled the window stays open, and the next call resets the flag at its start.
    p_.moduleLibraryApplied = true;
    // Without a library there is no record to select: the window closes with an empty result and
    // moduleLibrarySelected is not set here.
    if (p_.moduleLibraryPath.isEmpty()) {
        closeWith(QString());
        return;
    }
    const std::optional<QSqlRecord> record = currentModuleRecord();
    // An empty list gives the result "Cancel" although the entries are already stored;
    // moduleLibraryApplied is what tells the opener about them.
    if (!record) {
        StoreModuleFields(p_.modules, n, entries(), analysisGridRows());
        closeWith(QStringLiteral("Cancel"));
        return;
    }
    p_.selectedModuleIndex = recordText(*record, QStringLiteral("Module Index")).toInt();
    if (nowReal) {
        // The slot holds the entries by now, so a difference from WorkingCopy means there is
        // something the file may lack. Yes writes the file, No leaves it alone but keeps the
        // entries in the slot, and without a difference no question is asked.
        if (DetectModuleChanges(p_.modules, n, WorkingCopy)) {
            const MsgAnswer a = MsgBox(
                QStringLiteral("This action will open the module file") + kCrLf +
                    canonicalFilePath(p_.modules.filePath[n]) + QStringLiteral(".") + kCrLf +
                    kCrLf +
                    QStringLiteral("Do you want to update it with the data shown on this screen?"),
                MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Update File"));
            if (a == MsgAnswer::Cancel)
                return;
            if (a == MsgAnswer::Yes) {
                p_.modules.changed[n] = false;
                StoreModuleFields(p_.modules, n, entries(), analysisGridRows());
                p_.errorFlag = files_->saveFile(n) != FileOutcome::Done;
                if (p_.errorFlag)
                    return;
            } else {
                StoreModuleFields(p_.modules, n, entries(), analysisGridRows());
            }
        } else {
            StoreModuleFields(p_.modules, n, entries(), analysisGridRows());
        }
    } else {
        // The slot has no file of its own, so the record's folder and file name supply one. If
        // they give no usable path, the entries are stored and no file is opened.
        const QString path = JoinPath(recordText(*record, QStringLiteral("File Location")),
                                      recordText(*record, QStringLiteral("File Name")));
        if (path.isEmpty() || path == QStringLiteral("(Untitled)")) {
            StoreModuleFields(p_.modules, n, entries(), analysisGridRows());
        } else {
            // reloadFile is given just the slot number, so the path has to be in the slot before
            // it is called.
            p_.modules.filePath[n] = path;
            const MsgAnswer a = MsgBox(
                QStringLiteral("This action will open the module file") + kCrLf +
                    canonicalFilePath(path) + QStringLiteral(".") + kCrLf + kCrLf +
                    QStringLiteral("Do you want to update the file with the data shown on this "
                                   "screen?") +
                    kCrLf,
                MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Update File"));
            if (a == MsgAnswer::Cancel)
                return;
            p_.modules.changed[n] = false;
            // A file that could not be read is not written over.
            p_.errorFlag = files_->reloadFile(n) != FileOutcome::Done;
            if (p_.errorFlag)
                return;
            // Reading the file replaced the slot's content, including the entries stored earlier,
            // so they must be stored once more. Doing this before the reload would lose them.
            StoreModuleFields(p_.modules, n, entries(), analysisGridRows());
            // With Yes the file is written with the entries and WorkingCopy is brought into line
            // with the slot. With No the entries live in the slot while the file keeps its old
            // content.
            if (a == MsgAnswer::Yes) {
                WorkingCopy = LoadModuleFields(p_.modules, n);
                p_.errorFlag = files_->saveFile(n) != FileOutcome::Done;
                if (p_.errorFlag)
                    return;
            }
        }
    }
    // Reached only when the file steps above have succeeded or were not needed, so "Select" and
    // moduleLibrarySelected go together.
    p_.moduleLibrarySelected = true;
    closeWith(QStringLiteral("Select"));
}

// Each key calls a menu handler with a fixed index, so a button and its menu command share one
// path: "select" runs mnu_Exit_Click(2), for instance. A change to the handlers' index numbers has
// to be repeated in this table.
void ModuleLibraryInterface::tb_ButtonClick(const QString& key) {
    // Keys of both toolbars reach their command ("update" and "deleteRed" as
    // the update and delete buttons are also known).
    ToolbarCommands({
                        {"return", nullptr, [this] { mnu_Exit_Click(1); }},
                        {"select", nullptr, [this] { mnu_Exit_Click(2); }},
                        {"newBlue", nullptr, [this] { mnu_NewDatabase_Click(); }},
                        {"openBlue", nullptr, [this] { mnu_OpenDatabase_Click(); }},
                        {"saveAsBlue", nullptr, [this] { mnu_SaveDatabaseAs_Click(); }},
                        {"add", nullptr, [this] { mnu_Edit_Options_Click(1); }},
                        {"deleteMeasArea", nullptr, [this] { mnu_Edit_Options_Click(2); }},
                        {"deleteRed", nullptr, [this] { mnu_Edit_Options_Click(2); }},
                        {"updateMeasArea", nullptr, [this] { mnu_Edit_Options_Click(0); }},
                        {"update", nullptr, [this] { mnu_Edit_Options_Click(0); }},
                        {"clear", nullptr, [this] { mnu_Edit_Options_Click(7); }},
                        {"enterCurrent", nullptr, [this] { mnu_Edit_Options_Click(4); }},
                        {"help", nullptr, [this] { mnu_HelpTopic_Click(0); }},
                    })
        .run(key);
}
