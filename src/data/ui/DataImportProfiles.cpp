// The File menu of the import screen: a new profile, and profiles opened from
// and saved to ".imp" files (data/ImportProfile).
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "data/ImportProfile.h"
#include "data/ImportScratch.h"
#include "data/ImportSourceTypes.h"
#include "data/ImportTableModel.h"
#include "data/ui/DataImportWindow.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/SpreadGrid.h"

namespace {

const QString kProfileFilter = QStringLiteral("Import Profiles (*.imp)|*.imp");

}  // namespace

void Data_Import::setDelimiterOptions(const std::array<bool, 5>& on) {
    // The options are exclusive to the user; a profile may clear them all.
    for (int i = 1; i <= 5; ++i) {
        opt_Delimiters[i]->setAutoExclusive(false);
        opt_Delimiters[i]->setChecked(on[i - 1]);
        opt_Delimiters[i]->setAutoExclusive(true);
    }
}

void Data_Import::clearFieldAssignments() {
    for (int r = 1; r <= ss_FieldsXref->MaxRows(); ++r)
        ss_FieldsXref->setCellText(r, 2, QString());
    ss_ExternalFields->clearContents();
    ss_ExternalFields->setMaxRows(0);
}

void Data_Import::ClearProfile() {
    ProfilePath_.clear();
    txt_ProfileName->clear();
    cbo_DataType->setCurrentIndex(-1);
    LastDataType_ = -1;
    for (QLineEdit* box :
         {Lbl_ConnectString, txt_SourceFile, txt_DataSource, txt_UserName, txt_Password})
        box->clear();
    if (cbo_DSN->count() > 0)
        cbo_DSN->setCurrentIndex(0);
    txt_Other->clear();
    txt_Other->setEnabled(false);
    setDelimiterOptions({});
    for (int i = 1; i <= 5; ++i)
        opt_Delimiters[i]->setEnabled(false);
    frm_Delimiters->setEnabled(false);
    chk_Headers->setChecked(false);
    chk_Headers->setEnabled(false);
    clearFieldAssignments();
    dropSourceRows();
}

void Data_Import::OpenProfile() {
    FileDialogRequest request;
    request.title = QStringLiteral("Open Import Profile");
    request.filter = kProfileFilter;
    request.mustExist = true;
    const std::optional<QString> path = ui().openFileName(request);
    if (!path) {
        AbortFlag_ = true;
        return;
    }
    // A file that is no readable profile does not become the one Save writes.
    const QString previous = ProfilePath_;
    ProfilePath_ = path->trimmed();
    AbortFlag_ = false;
    if (!ReadImportProfile())
        ProfilePath_ = previous;
}

void Data_Import::SaveProfile() {
    if (ProfilePath_.isEmpty())
        SaveProfileAs();
    else
        WriteImportProfile();
}

void Data_Import::SaveProfileAs() {
    AbortFlag_ = false;
    FileDialogRequest request;
    request.title = QStringLiteral("Save Profile As");
    request.filter = kProfileFilter;
    request.promptOverwrite = true;
    request.fileName = ProfilePath_.isEmpty() ? QStringLiteral("*.imp") : ProfilePath_;
    const std::optional<QString> path = ui().saveFileName(request);
    if (!path) {
        AbortFlag_ = true;
        ui().setHourglass(false);
        return;
    }
    ProfilePath_ = *path;
    WriteImportProfile();
}

void Data_Import::WriteImportProfile() {
    ImportProfile p;
    p.name = txt_ProfileName->text();
    p.dataType = cbo_DataType->currentIndex() >= 0 ? cbo_DataType->currentText() : QString();
    p.connectPrefix = Lbl_ConnectString->text();
    p.sourceFile = txt_SourceFile->text();
    p.dataSource = txt_DataSource->text();
    p.dataSourceName = cbo_DSN->currentText();
    p.otherDelimiter = txt_Other->text();
    for (int i = 1; i <= 5; ++i)
        p.delimiters[i - 1] = opt_Delimiters[i]->isChecked();
    p.headers = chk_Headers->isChecked() ? 1 : 0;
    const int n = ss_FieldsXref->DataRowCnt();
    for (int r = 1; r <= n; ++r)
        p.externalFields << ss_FieldsXref->cellText(r, 2);
    FileFailure failure;
    if (!saveFileAtomically(ProfilePath_, writeImportProfile(p), &failure))
        MsgBox(failure.description, MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("File Open Error"));
}

bool Data_Import::ReadImportProfile() {
    QByteArray bytes;
    FileFailure failure;
    if (!readWholeFile(ProfilePath_, bytes, &failure)) {
        MsgBox(failure.description, MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("File Open Error"));
        return false;
    }
    const ImportProfileRead read = readImportProfile(bytes);
    if (read.outcome == ImportProfileRead::Outcome::NotAProfile) {
        ui().setHourglass(false);
        MsgBox(QStringLiteral("Not a valid Import Profile."), MsgButtons::OK, MsgIcon::Critical,
               QStringLiteral("Invalid File"));
        AbortFlag_ = true;
        return false;
    }
    using Item = ImportProfileItem;
    const ImportProfile& p = read.profile;
    if (read.has(Item::Name))
        txt_ProfileName->setText(p.name);
    if (read.has(Item::DataType)) {
        // Chosen as the user chooses it, before its boxes are filled.
        if (const int type = importSourceTypeIndex(p.dataType); type >= 0) {
            cbo_DataType->setCurrentIndex(type);
            DataTypeChosen(type);
        }
    }
    if (read.has(Item::ConnectPrefix))
        Lbl_ConnectString->setText(p.connectPrefix);
    if (read.has(Item::SourceFile))
        txt_SourceFile->setText(p.sourceFile);
    if (read.has(Item::DataSource))
        txt_DataSource->setText(p.dataSource);
    if (read.has(Item::Login) && p.userName) {
        txt_UserName->setText(*p.userName);
        txt_Password->setText(p.password.value_or(QString()));
    }
    // A data source this user has not set up is no reason to read another.
    bool sourceMissing = false;
    if (read.has(Item::DataSourceName) && p.dataSourceName && !p.dataSourceName->isEmpty()) {
        const ImportSourceType* type = importSourceType(cbo_DataType->currentIndex());
        if (type && type->kind == ImportSourceKind::Odbc) {
            const int at = cbo_DSN->findText(*p.dataSourceName);
            cbo_DSN->setCurrentIndex(at);
            if (at < 0) {
                sourceMissing = true;
                ui().setHourglass(false);
                MsgBox(QStringLiteral("The data source ") + *p.dataSourceName +
                           QStringLiteral(" of the import profile is not set up for this user.  "
                                          "Nothing has been connected; choose a data source or "
                                          "set this one up."),
                       MsgButtons::OK, MsgIcon::Exclamation,
                       QStringLiteral("Data Source Not Found"));
            }
        }
    }
    if (read.has(Item::OtherDelimiter))
        txt_Other->setText(p.otherDelimiter);
    if (read.has(Item::Delimiters))
        setDelimiterOptions(p.delimiters);
    if (read.has(Item::Headers))
        chk_Headers->setChecked(p.headers != 0);
    if (read.has(Item::FieldCount)) {
        clearFieldAssignments();
        for (int r = 1; r <= p.externalFields.size() && r <= ss_FieldsXref->MaxRows(); ++r)
            ss_FieldsXref->setCellText(r, 2, p.externalFields[r - 1]);
    }
    switch (read.outcome) {
        case ImportProfileRead::Outcome::Read:
            if (!sourceMissing)
                cmd_Connect_Click();
            return true;
        case ImportProfileRead::Outcome::Truncated:
            MsgBox(QStringLiteral("The import profile ") + ProfilePath_ +
                       QStringLiteral(" ends early.  What it holds up to there has been read; "
                                      "the source was not connected."),
                   MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Incomplete Profile"));
            return true;
        default:
            MsgBox(read.error, MsgButtons::OK, MsgIcon::Information,
                   QStringLiteral("File Open Error"));
            return false;
    }
}
