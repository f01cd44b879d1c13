/*
 * Shows a modal dialog for choosing a folder from a tree and a drive list. Every way of moving, by
 * tree, drive list or start folder, ends in openFolder, which records the folder that OK will hand
 * back. OK checks that folder and writes it to the parts; Cancel, Esc and the close box set the
 * error flag instead.
 */
#include "system/ui/FolderPicker.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "ui/WorksheetServices.h"

namespace {
const QString kCaption = QStringLiteral("Select Folder");

// The folder itself when it exists, else the nearest folder above it that
// does; empty when none does.
QString existingFolder(const QString& path) {
    // Climbs one level per round: for C:/data/old/run with only C:/data present, it tries run,
    // then old, and returns C:/data. The path of a root is the root itself, so the equality test
    // below ends the loop when even the drive is missing.
    QString p = QDir::cleanPath(QDir(path).absolutePath());
    while (!p.isEmpty()) {
        const QFileInfo info(p);
        if (info.isDir())
            return QDir::cleanPath(info.absoluteFilePath());
        const QString up = QFileInfo(p).path();
        if (up == p)
            break;
        p = up;
    }
    return QString();
}
}  // namespace

form_Directory::form_Directory(const FolderPickerParts& parts, const Services& services,
                               QWidget* parent)
    : QDialog(parent), p_(parts), services_(services) {
    setObjectName(QStringLiteral("form_Directory"));
    setWindowTitle(kCaption);
    auto* grid = new QGridLayout(this);
    pnl_FolderName = new QLabel(this);
    pnl_FolderName->setObjectName(QStringLiteral("pnl_FolderName"));
    pnl_FolderName->setFrameShape(QFrame::Panel);
    pnl_FolderName->setFrameShadow(QFrame::Sunken);
    pnl_FolderName->setMinimumWidth(380);
    pnl_FolderName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(pnl_FolderName, 0, 0);

    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QDir::rootPath());
    ctl_Dir = new QTreeView(this);
    ctl_Dir->setObjectName(QStringLiteral("ctl_Dir"));
    ctl_Dir->setModel(model_);
    // Column 0 holds the folder name; the other columns of the file system model are hidden.
    for (int c = 1; c < model_->columnCount(); ++c)
        ctl_Dir->hideColumn(c);
    ctl_Dir->header()->hide();
    ctl_Dir->setMinimumHeight(280);
    // A folder is opened by a double click or Enter; a highlight alone is no choice.
    connect(ctl_Dir, &QTreeView::activated, this,
            [this](const QModelIndex& index) { openFolder(model_->filePath(index)); });
    grid->addWidget(ctl_Dir, 1, 0);

    ctl_Drive = new QComboBox(this);
    ctl_Drive->setObjectName(QStringLiteral("ctl_Drive"));
    for (const QFileInfo& drive : QDir::drives())
        ctl_Drive->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()));
    // Connected after the list is filled, since adding the first drive already changes the current
    // index and would open that drive.
    connect(ctl_Drive, &QComboBox::currentIndexChanged, this, [this] { ctl_Drive_Change(); });
    grid->addWidget(ctl_Drive, 2, 0);

    auto* buttons = new QVBoxLayout;
    const char* texts[] = {"&OK", "&Cancel"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(texts[i]), this);
        b->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        // Otherwise Enter pressed in the tree could also press OK and close the picker before the
        // folder had been opened.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
        cmd[std::size_t(i)] = b;
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 1, 3, 1);

    // The drive of the start folder, where the system has drives.
    if (!p_.drive.isEmpty()) {
        // A drive "c" is searched as "c:" and finds "C:\", as the match ignores case. Without a
        // match the index is -1 and the list stays as it is.
        const int i = ctl_Drive->findText(p_.drive + QStringLiteral(":"), Qt::MatchStartsWith);
        if (i >= 0)
            ctl_Drive->setCurrentIndex(i);
    }
    // An empty start opens the program's current folder; a start folder
    // that is gone opens the nearest folder above it that is there.
    QString start = p_.folder.trimmed().isEmpty() ? QDir::currentPath() : existingFolder(p_.folder);
    if (start.isEmpty())
        start = QDir::currentPath();
    // Must follow the drive selection, which can fire ctl_Drive_Change and open the root of the
    // drive; this call then replaces it with the start folder.
    openFolder(start);
    services_.fitting.setUpDialog(this);
}

form_Directory::~form_Directory() = default;

FolderPickerParts form_Directory::partsOf(const StateGroups& groups) {
    Session& s = groups.session;
    // The picker only reads the drive; cmd_Click writes the folder and the error flag.
    return {
        .folder = s.ModuleDbCurrentDir, .drive = s.ModuleDbCurrentDrive, .errorFlag = s.ErrorFlag};
}

void form_Directory::openFolder(const QString& path) {
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    // Set even when the tree has no index for the folder, because OK goes by opened_ and not by
    // the highlight.
    opened_ = folder;
    pnl_FolderName->setText(QDir::toNativeSeparators(folder));
    const QModelIndex index = model_->index(folder);
    if (index.isValid()) {
        ctl_Dir->setCurrentIndex(index);
        ctl_Dir->expand(index);
        ctl_Dir->scrollTo(index);
    }
}

void form_Directory::ctl_Drive_Change() {
    const QString drive = QDir::fromNativeSeparators(ctl_Drive->currentText());
    if (!drive.isEmpty())
        openFolder(drive);
}

void form_Directory::cmd_Click(int index) {
    // Once a choice is made, a later reject must not turn an accepted folder into a cancel by
    // setting the error flag.
    if (done_)
        return;
    if (index != 0) {
        done_ = true;
        p_.errorFlag = true;
        done(QDialog::Rejected);
        return;
    }
    const QString folder = opened_;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        // Removed while the picker was open: the caller's folder stays.
        MsgBox(QStringLiteral("The folder\n") + QDir::toNativeSeparators(folder) +
                   QStringLiteral("\nno longer exists.  Please choose another folder."),
               MsgButtons::OK, MsgIcon::Exclamation, kCaption);
        return;
    }
    // Set only after the check has passed, so a vanished folder leaves the picker open and both
    // buttons working.
    done_ = true;
    p_.folder = QDir::toNativeSeparators(folder);
    done(QDialog::Accepted);
}

void form_Directory::reject() {
    // Esc and the close box cancel: the caller must not go on as after OK.
    cmd_Click(1);
}

void ShowFolderPicker(const StateGroups& groups, const WorksheetServices& services,
                      QWidget* owner) {
    form_Directory w(form_Directory::partsOf(groups), services, owner);
    // The result of exec is dropped; the outcome is in the parts.
    w.exec();
}
