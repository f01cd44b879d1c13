// The Ordane worksheet's worksheet files: New, Open, Save and Save As,
// the save question, and the worksheet turned into a file's record and back.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextCursor>

#include "data/ui/UnitsSelection.h"
#include "document/FilePaths.h"
#include "document/OrdaneSheetFile.h"
#include "model/Screens.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "tools/OrdaneIdentificationPanel.h"
#include "tools/OrdaneResultsPanel.h"
#include "tools/OrdaneVariableGrid.h"
#include "tools/OrdaneWorksheet.h"
#include "ui/EditCommands.h"
#include "ui/EntryHelpers.h"
#include "ui/RunCommands.h"

namespace {

const QString kUntitled = QStringLiteral("(Untitled)");
const QString kSaveQuestionTitle = QStringLiteral("Save Analysis Results");

}  // namespace

OrdaneSheetData OrdaneWorksheet::sheetData() const {
    OrdaneSheetData s;
    const std::array<QString, 7> texts = ident_->identification();
    for (int i = 0; i < 4; ++i)
        s.itemTexts[size_t(i)] = texts[size_t(i)];
    for (int i = 0; i < 3; ++i)
        s.paramTexts[size_t(i)] = texts[size_t(i + 4)];
    s.limitType = limits_->limitOption();
    s.symmetric = limits_->symmetric() ? 1 : 0;
    s.area = ident_->area();
    s.nominalUnits = ident_->nominalUnits();
    s.toleranceUnits = ident_->toleranceUnits();
    s.upperEquation = limits_->upperEquation();
    s.lowerEquation = limits_->lowerEquation();
    s.section = sectionText();
    s.precision = ordanePrecisionOf(results_->precisionText());
    const int last = vars_->lastNamedRow();
    for (int r = 1; r <= last; ++r)
        s.rows.push_back(
            {SS->cellText(r, 1), SS->cellText(r, 2), SS->cellText(r, 3), SS->cellText(r, 4)});
    return s;
}

void OrdaneWorksheet::applySheet(const OrdaneSheetData& sheet) {
    ClearOrdaneWorksheet(this);
    ident_->setIdentification(sheet.itemTexts, sheet.paramTexts);
    // Clearing selected the two-sided option; -1 leaves it.
    const int type = sheet.limitType < 0 ? 0 : sheet.limitType;
    limits_->chooseLimitOption(type);
    limits_->opt_Limits_Click(type);
    limits_->setSymmetricQuietly(sheet.symmetric != 0);
    limits_->chk_Symmetric_Click();

    ident_->applySheetUnits(sheet.area, sheet.nominalUnits, sheet.toleranceUnits);

    limits_->setEquations(sheet.upperEquation, sheet.lowerEquation);
    SuppressEquationEvents = true;
    QString section = sheet.section;
    section.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    txt_eqn->setPlainText(section);
    SuppressEquationEvents = false;
    EquationChanged = !section.isEmpty();

    // The box takes digits only: a negative precision shows as none.
    results_->setPrecisionText(QString::number(std::max(sheet.precision, 0)));
    p_.userEdited = false;

    SuppressEquationEvents = true;
    {
        if (sheet.rows.size() > SS->MaxRows())
            SS->setMaxRows(int(sheet.rows.size()));
        SpreadGrid::CellBatch batch(*SS);
        for (int r = 1; r <= sheet.rows.size(); ++r)
            for (int c = 1; c <= 4; ++c)
                if (!sheet.rows[r - 1][size_t(c - 1)].isEmpty())
                    SS->setCellText(r, c, sheet.rows[r - 1][size_t(c - 1)]);
    }
    SuppressEquationEvents = false;
}

bool OrdaneWorksheet::SaveSpecFile() {
    // An untitled worksheet gets its name from the save dialog first: no
    // file is ever written under the name "(Untitled)".
    if (SpecFileName == kUntitled)
        return saveAs();
    ui().setHourglass(true);
    const QString path = QDir(SpecFolder).filePath(SpecFileName);
    FileFailure failure;
    const bool written = saveFileAtomically(path, writeOrdaneSheet(sheetData()), &failure);
    ui().setHourglass(false);
    if (!written) {
        // The old file, if any, is as it was; the worksheet still counts as not saved.
        MsgBox(QStringLiteral("Error saving analysis file."), MsgButtons::OK);
        p_.errorFlag = true;
        return false;
    }
    SpecFilePath = path;
    SetAsSaved();
    return true;
}

bool OrdaneWorksheet::GetSpecFile(const QString& path) {
    QByteArray bytes;
    OrdaneSheetData sheet;
    const OrdaneSheetRead read =
        readWholeFile(path, bytes) ? readOrdaneSheet(bytes, sheet) : OrdaneSheetRead::Damaged;
    if (read != OrdaneSheetRead::Read) {
        MsgBox(read == OrdaneSheetRead::NotOrdane
                   ? QStringLiteral("File is not a valid Ordane file.")
                   : QStringLiteral("Error opening analysis file."),
               MsgButtons::OK);
        p_.errorFlag = true;
        return false;
    }
    ui().setHourglass(true);
    applySheet(sheet);
    ui().setHourglass(false);
    return true;
}

void OrdaneWorksheet::setCaption() {
    setWindowTitle(QStringLiteral("Ordane Worksheet - ") + SpecFileName);
}

bool OrdaneWorksheet::offerToSave() {
    SpecChanged = CheckChanges();
    p_.errorFlag = false;
    if (!SpecChanged)
        return true;
    switch (MsgBox(QStringLiteral("Save changes to ") + SpecFileName + QLatin1Char('?'),
                   MsgButtons::YesNoCancel, MsgIcon::None, kSaveQuestionTitle)) {
        case MsgAnswer::Yes:
            if (SaveSpecFile())
                return true;
            p_.errorFlag = true;
            return false;
        case MsgAnswer::No:
            SpecChanged = false;
            return true;
        default:
            p_.errorFlag = true;
            ui().processEvents();
            ui().setHourglass(false);
            return false;
    }
}

void OrdaneWorksheet::mnu_File_New_Click() {
    if (!offerToSave())
        return;
    ClearOrdaneWorksheet(this);
    limits_->opt_Limits_Click(0);
    limits_->chk_Symmetric_Click();
    results_->setPrecisionText(QStringLiteral("0"));
    p_.userEdited = false;
    EquationChanged = false;
    SpecFileName = kUntitled;
    setCaption();
    SetAsSaved();
}

void OrdaneWorksheet::mnu_File_Open_Click() {
    const bool changedBefore = CheckChanges();
    if (!offerToSave())
        return;
    FileDialogRequest request;
    request.title = QStringLiteral("Open Spec File");
    request.filter = QStringLiteral("Specification Files (*.smr)|*.smr");
    request.folder = p_.startupLinkLoaded ? p_.filesFolder : SpecFolder;
    request.mustExist = true;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen) {
        SpecChanged = changedBefore;
        p_.errorFlag = true;
        return;
    }
    p_.startupLinkLoaded = false;
    QString path = chosen->trimmed(), name, folder;
    QString extension = QStringLiteral("smr");
    NormalizeFilePath(path, name, folder, extension);
    p_.errorFlag = false;
    // A file that is refused or damaged changes nothing: the worksheet, its
    // name and its snapshot stay as they were.
    if (!GetSpecFile(path)) {
        SpecChanged = changedBefore;
        return;
    }
    SpecFilePath = path;
    SpecFileName = name;
    SpecFolder = folder;
    SpecChanged = false;

    limits_->formatEquations();
    ui().processEvents();
    txt_eqn->hide();
    formatSection();
    ui().processEvents();
    cmd_Evaluate_Click();
    ui().processEvents();
    MarkVariablesNotInEquations(sectionText());
    SetAsSaved();
    EquationChanged = false;
    txt_eqn->show();
    txt_eqn->moveCursor(QTextCursor::Start);
    setCaption();
}

void OrdaneWorksheet::mnu_File_Save_Click() {
    p_.errorFlag = false;
    SaveSpecFile();
}

void OrdaneWorksheet::mnu_File_SaveAs_Click() {
    saveAs();
}

bool OrdaneWorksheet::saveAs() {
    QString name = SpecFileName.trimmed();
    name = name.mid(std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf('/')) + 1);
    FileDialogRequest request;
    request.title = QStringLiteral("Save Analysis As");
    request.filter = QStringLiteral("Analysis Files (*.smr)|*.smr");
    request.fileName = name == kUntitled ? QString() : name;
    request.folder = SpecFolder;
    request.promptOverwrite = true;
    const std::optional<QString> chosen = ui().saveFileName(request);
    if (!chosen || chosen->trimmed().isEmpty()) {
        ui().setHourglass(false);
        return false;
    }
    QString path = chosen->trimmed(), fileName, folder;
    QString extension = QStringLiteral("smr");
    NormalizeFilePath(path, fileName, folder, extension);
    SpecFilePath = path;
    SpecFileName = fileName;
    SpecFolder = folder;
    p_.errorFlag = false;
    const bool saved = SaveSpecFile();
    setCaption();
    return saved;
}

void OrdaneWorksheet::mnu_DefaultLocation_Click() {
    services_.navigation.showOptions(Screen::Notes, 3);
}
