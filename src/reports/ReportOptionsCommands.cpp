// The commands of the report options dialog: OK, Cancel and the close box,
// the default cover texts, the logo, Print, Preview and Select.
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <exception>

#include "document/ProgramSettings.h"
#include "document/SettingsReaders.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/ReportProgress.h"
#include "reports/AnalysisReport.h"
#include "reports/AnalysisResults.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/ReportOptions.h"
#include "reports/ReportOptionsReturn.h"
#include "ui/ReportFontsAndLabels.h"
#include "ui/RunCommands.h"
#include "ui/HelpTopics.h"
#include "ui/ScreenCommands.h"
#include "ui/SharedResources.h"

namespace {

const QString kReportTitle = QStringLiteral("Uncertainty Analysis Report");

// The one slot for the insertion callback, shared by the setter below and mnu_Select_Click. The
// function-local static is built on first use, so a caller that runs during start-up still finds a
// valid, empty function.
std::function<void(const QString&)>& insertionReceiver() {
    static std::function<void(const QString&)> receiver;
    return receiver;
}

// Marks a step as visited or done with -1. A list that is too short grows first: index 6 on a list
// of 4 elements makes it 7 long, so the write stays in range.
void setFlag(IntList& flags, int index) {
    if (flags.size() <= index)
        flags.resize(index + 1);
    flags[index] = -1;
}

}  // namespace

// Replaces whatever was installed before. An empty function uninstalls it, and Select then shows
// its message instead of building a report.
void setReportInsertionReceiver(std::function<void(const QString& rtf)> receiver) {
    insertionReceiver() = std::move(receiver);
}

// finishing_ goes up before the pending events run, so a close or Escape among them passes
// straight through closeEvent and reject and does not ask about changes again.
void PrintOpt::finish(int result) {
    finishing_ = true;
    ui().processEvents();
    done(result);
}

// Index 0 keeps the dialog's choices, and any other index puts the opening values back. Both
// branches end in finish; errorFlag tells the opener which one ran, false for kept and true for
// cancelled.
void PrintOpt::mnu_Exit_Click(int index) {
    if (index == 0) {
        p_.errorFlag = false;
        const bool changed = hasChanges();
        storeCover();
        // The flags start from zero, so that no choice from an earlier opening outlasts the grid
        // as it stands now. Rows count from 1, so element 0 of the arrays is left alone.
        for (int r = 1; r <= kReportItemCount; ++r) {
            p_.sectionSelected[r] = false;
            p_.notesSelected[r] = 0;
            p_.paretoSelected[r] = 0;
        }
        takeGridChoices();
        StoreItemSelection();
        if (changed)
            p_.analysisChanged = true;
        const bool any = entered();
        // The main screen is told through reportOptionsKept whether or not anything was entered.
        // The four screens below get their visited mark only when entered() is true, and other
        // openers get none.
        if (screen_ == Screen::MainScreen) {
            reportOptionsKept(p_.optionsVisited, receiver_, any);
        } else if (any) {
            if (screen_ == Screen::SUParameterTemplate)
                setFlag(p_.optionsVisited, 2);
            else if (screen_ == Screen::MTEParameterTemplate)
                setFlag(p_.optionsVisited, 3);
            else if (screen_ == Screen::SystemModules)
                setFlag(p_.optionsVisited, 4);
            else if (screen_ == Screen::UserErrorWorksheet)
                setFlag(p_.optionsVisited, 0);
        }
        kept_ = true;
        finish(QDialog::Accepted);
        return;
    }
    // The opening texts and flags must be written back even if OK was never pressed: Preview,
    // Select and both default checks write to the cover while the dialog is still open.
    const auto texts = coverTexts(p_.cover);
    for (int i = 0; i < 11; ++i)
        *texts[i] = openTexts_[i];
    p_.cover.ShowReportTitle = openFlags_[0];
    p_.cover.ShowOrganization = openFlags_[1];
    p_.cover.ShowSignatures[0] = openFlags_[2];
    p_.cover.ShowSignatures[1] = openFlags_[3];
    p_.cover.ShowFileName = openFlags_[4];
    p_.showDescription = openFlags_[5];
    // Preview also runs takeGridChoices, so the notes choices return to their opening values along
    // with the cover.
    for (int r = 1; r <= kReportItemCount; ++r)
        p_.notesSelected[r] = openNotes_[r];
    p_.errorFlag = true;
    finish(QDialog::Rejected);
}

void PrintOpt::closeEvent(QCloseEvent* event) {
    if (finishing_) {
        QDialog::closeEvent(event);
        return;
    }
    if (hasChanges()) {
        const MsgAnswer a =
            MsgBox(QStringLiteral("Do you want to retain the changes made to the report options?"),
                   MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Changes Made"));
        // The event is refused for all three answers. Yes and No close the dialog themselves
        // through mnu_Exit_Click and finish, while Cancel leaves it open with its edits.
        event->ignore();
        if (a == MsgAnswer::Yes)
            mnu_Exit_Click(0);
        else if (a == MsgAnswer::No)
            mnu_Exit_Click(1);
        return;
    }
    // QDialog::closeEvent calls the virtual reject on a visible dialog. Without the flag, the
    // override below would call close again instead of letting the dialog go.
    finishing_ = true;
    QDialog::closeEvent(event);
}

void PrintOpt::reject() {
    // Escape is the close box.
    if (finishing_) {
        QDialog::reject();
        return;
    }
    // Goes through closeEvent, so that Escape asks about changes just as the close box does.
    close();
}

// ---- cover checks and defaults ----

void PrintOpt::chkInclude_Click(int index) {
    // Asks for a file only when the logo is being switched on and none is set yet. With a file
    // already in the settings, the tick alone is enough.
    if (index == 6 && chkInclude[6]->isChecked() && p_.companyLogoFile.trimmed().isEmpty()) {
        if (!chooseLogo()) {
            chkInclude[6]->setChecked(false);
            // chooseLogo raises errorFlag when it gives up. A declined logo only clears the tick
            // here and must not look like a failure of the dialog.
            p_.errorFlag = false;
        }
    }
}

void PrintOpt::chkDefault_Click(int index) {
    if (!chkDefault[index]->isChecked())
        return;  // a click on a checked box only clears it
    const auto boxes = coverBoxes();
    // Nine of the eleven cover texts take part in loading the defaults. keys and keyBoxes must
    // stay in the same order, since they are paired by index; boxes 6 and 10, the two dates, are
    // skipped and keep what was typed.
    std::array<QString*, 9> keys = {
        &p_.cover.ReportTitle,     &p_.cover.ReportOrganization,   &p_.cover.ReportLocation,
        &p_.cover.ReportSubmitter, &p_.cover.ReportSubmitterTitle, &p_.cover.ReportSubmitterOrg,
        &p_.cover.ReportApprover,  &p_.cover.ReportApproverTitle,  &p_.cover.ReportApproverOrg};
    std::array<QLineEdit*, 9> keyBoxes = {boxes[0], boxes[1], boxes[2], boxes[3], boxes[4],
                                          boxes[5], boxes[7], boxes[8], boxes[9]};
    if (index == 0) {
        // A key the settings file lacks keeps what the box shows.
        for (int i = 0; i < 9; ++i)
            *keys[i] = keyBoxes[i]->text();
        host_.loadDefaultCover();
        for (int i = 0; i < 9; ++i)
            keyBoxes[i]->setText(keys[i]->trimmed());
        chkDefault[1]->setChecked(false);
        // The defaults may change the boxes without any typing, so this mark is kept separately
        // for hasChanges.
        defaultsApplied_ = true;
        return;
    }
    // saveDefaultCover takes its texts from the cover, not from the boxes, so all eleven boxes are
    // copied there first.
    const auto texts = coverTexts(p_.cover);
    for (int i = 0; i < 11; ++i)
        *texts[i] = boxes[i]->text();
    if (!host_.saveDefaultCover()) {
        chkDefault[1]->setChecked(false);
        MsgBox(QStringLiteral("The default report options could not be written to the settings "
                              "file %1.\n\nThe texts of the dialog are kept.")
                   .arg(QDir::toNativeSeparators(settingsFilePath())),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Report Options"));
        return;
    }
    chkDefault[0]->setChecked(false);
}

// ---- options, logo and help ----

void PrintOpt::mnu_Options_Action_Click(int index) {
    // The host handles the fonts item at 0 and the labels item after it, and returns true when the
    // index was one of them. Only an index it declines reaches the logo test.
    if (host_.showFontsOrLabels(index, 0))
        return;
    if (index == 3)
        chooseLogo();
}

void PrintOpt::mnu_Help_Click() {
    ShowHelpTopic(543);
}

// Returns true only when a readable picture has become the current logo. Each early exit raises
// errorFlag and leaves the previous logo file and picture in place.
bool PrintOpt::chooseLogo() {
    p_.errorFlag = false;
    FileDialogRequest request;
    request.title = QStringLiteral("Select Company Logo Graphic");
    request.filter = QStringLiteral(
        "Graphics Files (*.bmp; *.gif; *.jpg; *.wmf)|*.bmp; *.gif; *.jpg; *.wmf|All Files "
        "(*.*)|*.*");
    request.filterIndex = 1;
    request.mustExist = true;
    if (!p_.companyLogoFile.trimmed().isEmpty())
        request.fileName = p_.companyLogoFile;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen || chosen->isEmpty()) {
        p_.errorFlag = true;
        return false;
    }
    const QString title = QStringLiteral("Company Logo");
    const QFileInfo source(*chosen);
    const QDir include(QDir(p_.homeFolder).filePath(QStringLiteral("Include")));
    const QString target = include.filePath(source.fileName());
    QImage picture;
    // Windows metafiles have no reader here.
    if (source.suffix().compare(QLatin1String("wmf"), Qt::CaseInsensitive) != 0) {
        QImageReader reader(source.filePath());
        picture = reader.read();
    }
    // An unreadable file and a metafile both arrive here as a null picture. The logo check is
    // cleared and disabled, and stays so until a later choice can be read.
    if (picture.isNull()) {
        MsgBox(QStringLiteral("The file you selected cannot be used as a logo graphic."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Unusable File Type"));
        chkInclude[6]->setChecked(false);
        chkInclude[6]->setEnabled(false);
        p_.errorFlag = true;
        return false;
    }
    chkInclude[6]->setEnabled(true);
    // A picture picked from the Include folder itself is already in place, so nothing is copied
    // over it.
    if (!isSameFile(source.filePath(), target)) {
        QByteArray bytes;
        FileFailure failure;
        bool ok = readWholeFile(source.filePath(), bytes, &failure);
        QByteArray present;
        const bool exists = QFileInfo::exists(target);
        // Asks only when the target differs from the chosen file. A target with the same bytes
        // brings no question and no write; a target that cannot be read counts as different.
        if (ok && exists && !(readWholeFile(target, present) && present == bytes)) {
            const MsgAnswer a =
                MsgBox(QStringLiteral("The Include folder holds a different file named \"%1\".\n\n"
                                      "Do you want to replace it with the logo you chose?")
                           .arg(source.fileName()),
                       MsgButtons::YesNo, MsgIcon::Question, title);
            if (a != MsgAnswer::Yes) {
                p_.errorFlag = true;
                return false;
            }
        }
        if (ok && !(exists && present == bytes)) {
            if (!QDir().mkpath(include.path())) {
                ok = false;
                failure.description = QStringLiteral("The folder cannot be created.");
            } else {
                ok = saveFileAtomically(target, bytes, &failure);
            }
        }
        if (!ok) {
            MsgBox(QStringLiteral("The logo could not be copied to %1.\n\n%2")
                       .arg(QDir::toNativeSeparators(target), failure.description),
                   MsgButtons::OK, MsgIcon::Exclamation, title);
            p_.errorFlag = true;
            return false;
        }
    }
    // The setting and the shared picture change only once the file is in place, so a failed copy
    // cannot leave the logo pointing at a missing file.
    p_.companyLogoFile = target;
    SharedResources::instance().picLogo = picture;
    if (!WriteProfileString(QStringLiteral("Company Logo"), QStringLiteral("File Name"), target))
        MsgBox(QStringLiteral("The logo is used for now, but the settings file %1 could not be "
                              "written, so it is not kept for the next start.")
                   .arg(QDir::toNativeSeparators(settingsFilePath())),
               MsgButtons::OK, MsgIcon::Exclamation, title);
    // Still true when the settings file could not be written, because the logo is in use for this
    // session.
    return true;
}

// ---- Print, Preview and Select ----

bool PrintOpt::buildReport(ReportDocument& doc) {
    // The progress display lives until the function returns. Events are processed before
    // cancelled() is read, so a waiting cancel click still counts, and a report that was written
    // but cancelled gives false.
    const ReportProgress progress(kReportTitle);
    const bool ok = host_.writeReport(doc);
    ui().processEvents();
    doc.EndDoc();
    ui().processEvents();
    return ok && !progress.cancelled();
}

void PrintOpt::mnu_Print_Click() {
    if (busy_) {
        busy_ = false;
        return;
    }
    std::unique_ptr<ReportPrinter> printer = chooseReportPrinter(this, kReportTitle);
    // No printer chosen: the dialog stays open and nothing has been stored.
    if (!printer)
        return;
    const int copies = printer->copies();
    p_.errorFlag = false;
    bool failed = false;
    try {
        host_.computeResults();
        storeCover();
        takeGridChoices();
        // The dialog closes: its ticks are remembered for the next opening,
        // as OK remembers them.
        StoreItemSelection();
        p_.analysisReportHeader = p_.sectionSelected[1];
        // Each copy is built again into a fresh document. With 3 copies and a failure in the
        // second, the third is not started and no step is marked as done, though the first has
        // already gone to the printer.
        for (int copy = 0; copy < copies && !failed; ++copy) {
            ReportDocument doc;
            if (!buildReport(doc) || !printer->printCopy(doc))
                failed = true;
        }
    } catch (const std::exception& e) {
        // The report goes no further than the step that failed.
        reportIllegalInputCombination(p_.errorFlag, QString::fromUtf8(e.what()));
        failed = true;
    }
    if (failed) {
        p_.errorFlag = true;
    } else {
        if (p_.sectionSelected[1])
            setFlag(p_.mainStepDone, 6);
        // Element 7 is the user-defined worksheet's print step, as its
        // procedure panel counts them.
        if (p_.sectionSelected[12])
            setFlag(p_.userStepDone, 7);
        if (p_.sectionSelected[19])
            setFlag(p_.systemStepDone, 6);
        kept_ = true;
        // The main screen refreshes its step marks; printing marks no visit.
        if (screen_ == Screen::MainScreen)
            reportOptionsKept(p_.optionsVisited, receiver_, false);
    }
    p_.analysisReportHeader = false;
    ui().setHourglass(false);
    // The result is Accepted even when printing failed, so an opener must ask kept() whether the
    // print went through.
    finish(QDialog::Accepted);
}

void PrintOpt::mnu_View_Click() {
    ReportDocument doc;
    // Building the report processes events, so the three commands are disabled to keep a second
    // report from starting inside the first. They stay off while the preview call runs, until
    // enableReportCommands.
    mnu_Print->setEnabled(false);
    mnu_View->setEnabled(false);
    mnu_Select->setEnabled(false);
    bool built = false;
    try {
        host_.computeResults();
        p_.reportKind = QStringLiteral("Analysis");
        storeCover();
        takeGridChoices();
        if (p_.sectionSelected[1])
            p_.analysisReportHeader = true;
        built = buildReport(doc);
    } catch (const std::exception& e) {
        reportIllegalInputCombination(p_.errorFlag, QString::fromUtf8(e.what()));
    }
    if (built && !suppressPreview_)
        host_.preview(doc, this, kReportTitle);
    // For Select, the document becomes RTF instead of being shown. After a failed or cancelled
    // build the text stays empty, which is how mnu_Select_Click recognises the failure.
    if (built && suppressPreview_)
        selectedReport_ = doc.toRtf();
    enableReportCommands();
    p_.analysisReportHeader = false;
    ui().processEvents();
    ui().setHourglass(false);
}

void PrintOpt::mnu_Select_Click() {
    if (!insertionReceiver()) {
        MsgBox(QStringLiteral("The analysis description cannot take a report yet."), MsgButtons::OK,
               MsgIcon::Information, QStringLiteral("Report Options"));
        return;
    }
    // Select reuses Preview with its window suppressed. The flag must drop again right after the
    // call, or the next Preview would show nothing.
    suppressPreview_ = true;
    selectedReport_.clear();
    mnu_View_Click();
    suppressPreview_ = false;
    const QString rtf = selectedReport_;
    selectedReport_.clear();
    if (rtf.isEmpty())
        return;  // the build failed and said why; the dialog stays open
    // The dialog closes as cancelled before the report is handed over, so the cover texts that the
    // build stored are put back. The RTF is held in a local and the receiver is not a member, so
    // neither depends on the dialog.
    mnu_Exit_Click(1);
    insertionReceiver()(rtf);
}
