// The Ordane worksheet's worksheet files: New, Open, Save and Save As,
// the save question, and the worksheet turned into a file's record and back.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextCursor>

#include "document/OrdaneSheetFile.h"
#include "data/ui/UnitsSelection.h"
#include "document/FilePaths.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "tools/OrdaneWorksheet.h"
#include "ui/RunCommands.h"
#include "ui/EditCommands.h"
#include "ui/EntryHelpers.h"

namespace {

const QString kUntitled = QStringLiteral("(Untitled)");
const QString kSaveQuestionTitle = QStringLiteral("Save Analysis Results");

}  // namespace

OrdaneSheetData OrdaneWorksheet::sheetData() const {
    OrdaneSheetData s;
    for (int i = 0; i < 4; ++i)
        s.itemTexts[size_t(i)] = txt_ItemText[size_t(i)]->text();
    for (int i = 0; i < 3; ++i)
        s.paramTexts[size_t(i)] = txt_ParamText[size_t(i)]->text();
    s.limitType = -1;
    for (int i = 0; i < 3; ++i)
        if (opt_Limits[size_t(i)]->isChecked())
            s.limitType = i;
    s.symmetric = chk_Symmetric->isChecked() ? 1 : 0;
    s.area = cbo_MeasArea->currentText();
    s.nominalUnits = cbo_NomUnits->currentText();
    s.toleranceUnits = cbo_TolUnits->currentText();
    s.upperEquation = txt_UpperLimitEq->text();
    s.lowerEquation = txt_LowerLimitEq->text();
    s.section = sectionText();
    s.precision = ordanePrecisionOf(txt_Precision->text());
    const int last = lastNamedRow();
    for (int r = 1; r <= last; ++r)
        s.rows.push_back(
            {SS->cellText(r, 1), SS->cellText(r, 2), SS->cellText(r, 3), SS->cellText(r, 4)});
    return s;
}

void OrdaneWorksheet::applySheet(const OrdaneSheetData& sheet) {
    ClearOrdaneWorksheet(this);
    for (int i = 0; i < 4; ++i)
        txt_ItemText[size_t(i)]->setText(sheet.itemTexts[size_t(i)]);
    for (int i = 0; i < 3; ++i)
        txt_ParamText[size_t(i)]->setText(sheet.paramTexts[size_t(i)]);
    // Clearing selected the two-sided option; -1 leaves it.
    const int type = sheet.limitType < 0 ? 0 : sheet.limitType;
    opt_Limits[size_t(type)]->setChecked(true);
    opt_Limits_Click(type);
    {
        const QSignalBlocker block(chk_Symmetric);
        chk_Symmetric->setChecked(sheet.symmetric != 0);
    }
    chk_Symmetric_Click();

    QString area = sheet.area;
    SelectComboText(session_, cbo_MeasArea, area);
    const bool areaListed = !session_.ErrorFlag;
    AreaListIndex = cbo_MeasArea->currentIndex();
    session_.UserEdited = true;
    cbo_MeasArea_LostFocus();
    {
        UnitsFillScope scope;
        QString nominal = sheet.nominalUnits, tolerance = sheet.toleranceUnits;
        QString shownArea = cbo_MeasArea->currentText();
        FillUnitsCombo(settings_, cbo_NomUnits, shownArea, nominal);
        FillUnitsCombo(settings_, cbo_TolUnits, shownArea, tolerance);
    }
    // An area or unit the units database lacks is still the file's:
    // it stays shown, as at load.
    if (!areaListed)
        cbo_MeasArea->setEditText(sheet.area);
    if (cbo_NomUnits->currentIndex() < 0)
        cbo_NomUnits->setEditText(sheet.nominalUnits);
    if (cbo_TolUnits->currentIndex() < 0)
        cbo_TolUnits->setEditText(sheet.toleranceUnits);
    SelectedArea = cbo_MeasArea->currentText();
    SelectedToleranceUnits = cbo_TolUnits->currentText().trimmed();
    session_.ErrorFlag = false;

    txt_UpperLimitEq->setText(sheet.upperEquation);
    rtf_UpperLimitEq->setPlainText(sheet.upperEquation);
    txt_LowerLimitEq->setText(sheet.lowerEquation);
    rtf_LowerLimitEq->setPlainText(sheet.lowerEquation);
    SuppressEquationEvents = true;
    QString section = sheet.section;
    section.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    txt_eqn->setPlainText(section);
    SuppressEquationEvents = false;
    EquationChanged = !section.isEmpty();

    // The box takes digits only: a negative precision shows as none.
    txt_Precision->setText(QString::number(std::max(sheet.precision, 0)));
    goodPrecision_ = txt_Precision->text();
    session_.UserEdited = false;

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
        session_.ErrorFlag = true;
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
        session_.ErrorFlag = true;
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
    session_.ErrorFlag = false;
    if (!SpecChanged)
        return true;
    switch (MsgBox(QStringLiteral("Save changes to ") + SpecFileName + QLatin1Char('?'),
                   MsgButtons::YesNoCancel, MsgIcon::None, kSaveQuestionTitle)) {
        case MsgAnswer::Yes:
            if (SaveSpecFile())
                return true;
            session_.ErrorFlag = true;
            return false;
        case MsgAnswer::No:
            SpecChanged = false;
            return true;
        default:
            session_.ErrorFlag = true;
            ui().processEvents();
            ui().setHourglass(false);
            return false;
    }
}

void OrdaneWorksheet::mnu_File_New_Click() {
    if (!offerToSave())
        return;
    ClearOrdaneWorksheet(this);
    opt_Limits_Click(0);
    chk_Symmetric_Click();
    txt_Precision->setText(QStringLiteral("0"));
    goodPrecision_ = txt_Precision->text();
    session_.UserEdited = false;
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
    request.folder = session_.StartupLinkLoaded ? settings_.OrdaneFilesFolder : SpecFolder;
    request.mustExist = true;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen) {
        SpecChanged = changedBefore;
        session_.ErrorFlag = true;
        return;
    }
    session_.StartupLinkLoaded = false;
    QString path = chosen->trimmed(), name, folder;
    QString extension = QStringLiteral("smr");
    NormalizeFilePath(path, name, folder, extension);
    session_.ErrorFlag = false;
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

    if (LimitType != OrdaneLimitType::SingleSidedLower)
        formatLimitEquation(true);
    if (LimitType != OrdaneLimitType::SingleSidedUpper)
        formatLimitEquation(false);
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
    session_.ErrorFlag = false;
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
    session_.ErrorFlag = false;
    const bool saved = SaveSpecFile();
    setCaption();
    return saved;
}

void OrdaneWorksheet::mnu_DefaultLocation_Click() {
    showOptionsTab(session_, settings_, 3);
}
