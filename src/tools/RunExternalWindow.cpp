#include "tools/RunExternalWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "document/FilePaths.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/ExternalPrograms.h"
#include "platform/UiServices.h"
#include "tools/ProgramFiles.h"
#include "ui/ContextHelp.h"
#include "ui/DialogFrame.h"
#include "ui/DialogSetUp.h"
#include "ui/EntryHelpers.h"
#include "ui/HelpTopics.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTop.h"
#include "ui/WorksheetMenus.h"

namespace {

constexpr int kHelpContext = 562;
const QString kNoApplication = QStringLiteral("No Application");

const char* const kWindowStyle =
    "QPushButton { background-color: rgb(235, 230, 200); border: 1px solid rgb(160, 150, 110);"
    " padding: 4px 12px; }"
    "QPushButton:hover { background-color: rgb(245, 240, 210); }";

QPushButton* panelButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* box(QWidget* parent, const QString& name) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    return b;
}

QLabel* caption(QWidget* parent, const QString& text, QWidget* buddy = nullptr) {
    auto* l = new QLabel(text, parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QLabel* header(QWidget* parent, const QString& name, const QString& text) {
    return BoldLabel(parent, name, text);
}

}  // namespace

RunExternalParts form_RunExternal::partsOf(Session& session, const Settings& settings) {
    return {settings.HomeFolder, session.ErrorFlag, optionDialogLookOf(session, settings)};
}

form_RunExternal::form_RunExternal(const RunExternalParts& parts, QWidget* parent)
    : QDialog(parent), p_(parts) {
    SetUpModalWindow(this, QStringLiteral("form_RunExternal"),
                     QStringLiteral("Run External Application"));
    setHelpPage(this, kHelpContext);
    setStyleSheet(QString::fromLatin1(kWindowStyle));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(235, 230, 200));
    setPalette(p);
    setAutoFillBackground(true);

    auto* bar = new QMenuBar(this);
    addMenuCommand(bar, QStringLiteral("mnu_Close"), QStringLiteral("&Close"), this,
                   [this] { mnu_Close_Click(); });
    mnu_Add = addMenuCommand(bar, QStringLiteral("mnu_Edit(0)"), QStringLiteral("&Add"), this,
                             [this] { mnu_Edit_Click(0); });
    mnu_Update = bar->addMenu(QStringLiteral("&Update"));
    mnu_Update->setObjectName(QStringLiteral("mnu_Update"));
    mnu_Update->menuAction()->setObjectName(QStringLiteral("mnu_Edit(1)"));
    const char* updates[] = {"&Application Name", "Application &Path", "&File Extension"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = mnu_Update->addAction(QString::fromLatin1(updates[i]));
        a->setObjectName(QStringLiteral("mnu_Update(%1)").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnu_Update_Click(i); });
    }
    mnu_Delete = addMenuCommand(bar, QStringLiteral("mnu_Edit(2)"), QStringLiteral("&Delete"), this,
                                [this] { mnu_Edit_Click(2); });
    addMenuCommand(bar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), this,
                   [this] { mnu_Help_Click(); });

    // The list at the left.
    Lst_Apps = new QListWidget(this);
    Lst_Apps->setObjectName(QStringLiteral("Lst_Apps"));
    Lst_Apps->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Lst_Apps->setTextElideMode(Qt::ElideRight);
    Lst_Apps->setMinimumWidth(fontMetrics().averageCharWidth() * 26);
    Lst_Apps->installEventFilter(this);
    connect(Lst_Apps, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_)
            Lst_Apps_Click(row);
    });
    connect(Lst_Apps, &QListWidget::itemDoubleClicked, this, [this] { cmd_Run_Click(); });
    auto* left = new QVBoxLayout;
    left->addWidget(
        header(this, QStringLiteral("Lbl_AppsList"), QStringLiteral("Applications List")));
    left->addWidget(Lst_Apps, 1);

    // The entry's data at the right.
    cmd_NewApp =
        panelButton(this, QStringLiteral("cmd_NewApp"), QStringLiteral("  New Application"));
    connect(cmd_NewApp, &QPushButton::clicked, this, [this] { cmd_NewApp_Click(); });
    txt_AppName = box(this, QStringLiteral("txt_AppName"));
    txt_AppExt = box(this, QStringLiteral("txt_AppExt"));
    txt_AppExt->setFixedWidth(fontMetrics().averageCharWidth() * 10);
    txt_FilePath = box(this, QStringLiteral("txt_FilePath"));
    txt_AppPath = box(this, QStringLiteral("txt_AppPath"));
    for (QLineEdit* b : {txt_AppName, txt_AppPath, txt_AppExt})
        b->installEventFilter(this);
    cmd_BrowseFiles =
        panelButton(this, QStringLiteral("cmd_BrowseFiles"), QStringLiteral("  Browse"));
    connect(cmd_BrowseFiles, &QPushButton::clicked, this, [this] { cmd_BrowseFiles_Click(); });
    cmd_Browse = panelButton(this, QStringLiteral("cmd_Browse"), QStringLiteral("  Browse"));
    connect(cmd_Browse, &QPushButton::clicked, this, [this] { cmd_Browse_Click(); });
    chk_NewFile = new QCheckBox(QStringLiteral("&New File"), this);
    chk_NewFile->setObjectName(QStringLiteral("chk_NewFile"));
    chk_Exe = new QCheckBox(QStringLiteral("E&xe File"), this);
    chk_Exe->setObjectName(QStringLiteral("chk_Exe"));
    connect(chk_Exe, &QCheckBox::clicked, this, [this] { chk_Exe_Click(); });
    cmd_Run = panelButton(this, QStringLiteral("cmd_Run"), QStringLiteral("  Run"));
    connect(cmd_Run, &QPushButton::clicked, this, [this] { cmd_Run_Click(); });

    QFrame* extPanel = PanelWith(this, QStringLiteral("pnl_AppExt"), txt_AppExt);
    exeCaption_ = new QLabel(QStringLiteral(" exe"), extPanel);
    exeCaption_->hide();
    extPanel->layout()->addWidget(exeCaption_);
    extPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* data = new QGridLayout;
    data->addWidget(header(this, QStringLiteral("Lbl_AppData"), QStringLiteral("Application Data")),
                    0, 0, 1, 2);
    data->addWidget(cmd_NewApp, 1, 0, Qt::AlignLeft);
    data->addWidget(caption(this, QStringLiteral("Application Name"), txt_AppName), 2, 0);
    data->addWidget(caption(this, QStringLiteral("File Extension"), txt_AppExt), 2, 1);
    data->addWidget(PanelWith(this, QStringLiteral("pnl_AppName"), txt_AppName), 3, 0);
    data->addWidget(extPanel, 3, 1, Qt::AlignLeft);
    data->addWidget(caption(this, QStringLiteral("Example File"), txt_FilePath), 4, 0);
    data->addWidget(PanelWith(this, QStringLiteral("pnl_FilePath"), txt_FilePath), 5, 0);
    data->addWidget(cmd_BrowseFiles, 5, 1);
    data->addWidget(caption(this, QStringLiteral("Application Path"), txt_AppPath), 6, 0);
    data->addWidget(PanelWith(this, QStringLiteral("pnl_AppPath"), txt_AppPath), 7, 0);
    data->addWidget(cmd_Browse, 7, 1);
    auto* checks = new QHBoxLayout;
    checks->addWidget(chk_NewFile);
    checks->addWidget(chk_Exe);
    checks->addStretch(1);
    data->addLayout(checks, 8, 0);
    data->addWidget(cmd_Run, 8, 1);
    data->setColumnStretch(0, 1);
    data->setColumnMinimumWidth(0, fontMetrics().averageCharWidth() * 40);
    data->setRowStretch(9, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addLayout(left, 2);
    layout->addSpacing(fontMetrics().averageCharWidth() * 2);
    layout->addLayout(data, 3);

    Form_Load();
}

void form_RunExternal::Form_Load() {
    const QString path = ApplicationsList::filePath(p_.homeFolder);
    if (list_.load(path) == ApplicationsList::Load::Damaged) {
        keepDamagedFile_ = true;
        MsgBox(QStringLiteral("The list of applications in \"%1\" cannot be read.\r\nThe list "
                              "starts empty; the file is kept as it is until the list is "
                              "changed.")
                   .arg(path),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("File Read Error"));
    }
    LastAppIndex = -1;
    showList();
    if (Lst_Apps->count() > 0) {
        Lst_Apps_Click(0);
        LastAppIndex = 0;
    }
    setUpOptionDialog(p_.look, this);
    ui().setHourglass(false);
}

// ---- the list ----

void form_RunExternal::showList(const QString& select) {
    filling_ = true;
    Lst_Apps->clear();
    Lst_Apps->addItems(list_.sortedNames());
    const int row = select.isEmpty() ? -1 : int(list_.sortedNames().indexOf(select));
    Lst_Apps->setCurrentRow(row);
    if (row < 0)
        Lst_Apps->clearSelection();
    filling_ = false;
}

void form_RunExternal::Lst_Apps_Click(int row) {
    filling_ = true;
    if (Lst_Apps->currentRow() != row)
        Lst_Apps->setCurrentRow(row);
    filling_ = false;
    showSelection(row);
}

void form_RunExternal::showSelection(int row) {
    QListWidgetItem* item = row >= 0 ? Lst_Apps->item(row) : nullptr;
    if (item) {
        const QString name = item->text();
        txt_AppName->setText(name);
        const QString ext = list_.AppExtension(name);
        txt_AppExt->setText(ext);
        chk_NewFile->setChecked(ext.isEmpty());
        chk_NewFile->setEnabled(!ext.isEmpty());
        txt_AppPath->setText(list_.AppPath(name));
        LastAppIndex = row;
    } else {
        txt_AppName->clear();
        txt_AppPath->clear();
    }
    txt_FilePath->clear();
}

void form_RunExternal::cmd_NewApp_Click() {
    if (chk_Exe->isChecked()) {
        chk_Exe->setChecked(false);
        setExeMode(false);
    }
    chk_NewFile->setChecked(false);
    for (QLineEdit* b : {txt_AppName, txt_AppPath, txt_AppExt, txt_FilePath})
        b->clear();
    filling_ = true;
    Lst_Apps->setCurrentRow(-1);
    Lst_Apps->clearSelection();
    filling_ = false;
    txt_AppName->setFocus();
}

void form_RunExternal::chk_Exe_Click() {
    setExeMode(chk_Exe->isChecked());
}

void form_RunExternal::setExeMode(bool on) {
    chk_NewFile->setChecked(false);
    chk_NewFile->setEnabled(!on);
    for (QLineEdit* b : {txt_AppName, txt_AppPath, txt_FilePath, txt_AppExt})
        b->setVisible(!on);
    exeCaption_->setVisible(on);
    for (QAction* a : {mnu_Add, mnu_Update->menuAction(), mnu_Delete})
        a->setEnabled(!on);
    if (on) {
        LastAppIndex = Lst_Apps->currentRow();
        filling_ = true;
        Lst_Apps->setCurrentRow(-1);
        Lst_Apps->clearSelection();
        filling_ = false;
        Lst_Apps->setEnabled(false);
        Lst_Apps->setStyleSheet(QStringLiteral("QListWidget { color: rgb(192, 192, 192); }"));
        return;
    }
    Lst_Apps->setEnabled(true);
    Lst_Apps->setStyleSheet(QString());
    if (LastAppIndex >= 0 && LastAppIndex < Lst_Apps->count())
        Lst_Apps_Click(LastAppIndex);
}

void form_RunExternal::mnu_Edit_Click(int index) {
    if (chk_Exe->isChecked())
        return;
    if (index == 0) {
        if (!list_.add(txt_AppName->text(), txt_AppPath->text(), txt_AppExt->text()))
            return;
        const QString name = txt_AppName->text().trimmed();
        const bool noExtension = txt_AppExt->text().trimmed().isEmpty();
        showList(name);
        LastAppIndex = Lst_Apps->currentRow();
        chk_NewFile->setChecked(noExtension);
        chk_NewFile->setEnabled(!noExtension);
        listChanged();
        return;
    }
    if (index != 2)
        return;
    QListWidgetItem* item = Lst_Apps->currentItem();
    if (!item || !item->isSelected())
        return;
    if (!list_.remove(item->text()))
        return;
    showList();
    for (QLineEdit* b : {txt_AppName, txt_AppPath, txt_AppExt})
        b->clear();
    listChanged();
}

void form_RunExternal::mnu_Update_Click(int index) {
    if (chk_Exe->isChecked())
        return;
    if (!list_.update(index, txt_AppName->text(), txt_AppPath->text(), txt_AppExt->text()))
        return;
    showList(txt_AppName->text().trimmed());
    if (Lst_Apps->currentRow() >= 0)
        LastAppIndex = Lst_Apps->currentRow();
    listChanged();
}

void form_RunExternal::listChanged() {
    keepDamagedFile_ = false;
    saveList(false);
}

bool form_RunExternal::saveList(bool closing) {
    if (keepDamagedFile_)
        return true;
    const QString path = ApplicationsList::filePath(p_.homeFolder);
    QString reason;
    if (list_.save(path, &reason))
        return true;
    const QString text =
        QStringLiteral("The list of applications could not be saved to \"%1\".").arg(path) +
        (reason.isEmpty() ? QString() : QStringLiteral("\r\n") + reason);
    if (!closing) {
        MsgBox(text + QStringLiteral("\r\nThe list shown here is saved again when the window "
                                     "closes."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("File Write Error"));
        return false;
    }
    return MsgBox(text + QStringLiteral("\r\n\r\nClose the window without saving the list?"),
                  MsgButtons::YesNo, MsgIcon::Exclamation,
                  QStringLiteral("File Write Error")) == MsgAnswer::Yes;
}

void form_RunExternal::mnu_Close_Click() {
    close();
}

void form_RunExternal::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    if (!saveList(true)) {
        event->ignore();
        return;
    }
    closing_ = true;
    event->accept();
    QDialog::done(QDialog::Accepted);
}

void form_RunExternal::reject() {
    if (closing_)
        QDialog::reject();
    else
        close();
}

void form_RunExternal::mnu_Help_Click() {
    ShowHelpTopic(kHelpContext);
}

bool form_RunExternal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Lst_Apps && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmd_Run_Click();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched != Lst_Apps) {
        auto* field = static_cast<QWidget*>(watched);
        QTimer::singleShot(0, field, [field] { SelectAllText(field); });
    }
    return QDialog::eventFilter(watched, event);
}

// ---- starting ----

QString form_RunExternal::SelectedAppPath() const {
    const QListWidgetItem* item = Lst_Apps->currentItem();
    if (!item || !item->isSelected())
        return {};
    return list_.AppPath(item->text());
}

bool form_RunExternal::start(const QString& program, const QStringList& arguments,
                             const QString& folder, const QString& hint) {
    if (startProgram(program, arguments, folder))
        return true;
    ui().setHourglass(false);
    MsgBox(QStringLiteral("The program \"%1\" could not be started: no program file of that name "
                          "can be run.")
                   .arg(program) +
               hint,
           MsgButtons::OK, MsgIcon::Exclamation, kNoApplication);
    return false;
}

void form_RunExternal::cmd_Browse_Click() {
    if (txt_AppName->text().trimmed().isEmpty() && !chk_Exe->isChecked()) {
        MsgBox(QStringLiteral("An Application Name must be entered or selected."), MsgButtons::OK,
               MsgIcon::Information, kNoApplication);
        return;
    }
    FileDialogRequest request;
    request.filter = kProgramFileFilter;
    request.fileName = lastChosen_;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen) {
        p_.errorFlag = true;
        return;
    }
    lastChosen_ = *chosen;
    txt_AppPath->setText(*chosen);
}

void form_RunExternal::cmd_BrowseFiles_Click() {
    const QString ext = txt_AppExt->text().trimmed();
    QString name = txt_AppName->text().trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Application");
    if (ext.isEmpty()) {
        MsgBox(QStringLiteral("You need to enter a file extension for the file type of interest."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("No Extension"));
        return;
    }
    FileDialogRequest request;
    request.filter = name + QStringLiteral(" Files (*.") + ext + QStringLiteral(")|*.") + ext;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen)
        return;
    lastChosen_ = *chosen;
    txt_AppPath->clear();
    const QString file = chosen->trimmed();
    txt_FilePath->setText(file);
    const QString fileName = GetFileName(file);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && fileName.size() - dot - 1 == 3) {
        if (fileName.mid(dot + 1) != ext)
            MsgBox(QStringLiteral("The file extension of the file path must match the file "
                                  "extension in the File Extension box."),
                   MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Extension Mismatch"));
        else
            FindAssociatedApp();
        return;
    }
    MsgBox(QStringLiteral("The file name must include a 3-character file extension."),
           MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("No Extension"));
}

void form_RunExternal::FindAssociatedApp() {
    const QString file = txt_FilePath->text().trimmed();
    if (!file.isEmpty())
        txt_AppPath->setText(associatedProgram(file).trimmed());
}

void form_RunExternal::cmd_Run_Click() {
    const QString name = txt_AppName->text().trimmed();
    const QString path = txt_AppPath->text().trimmed();
    const QString ext = txt_AppExt->text().trimmed();

    if (path.isEmpty() || ext.toLower() == QLatin1String("exe") || chk_Exe->isChecked()) {
        p_.errorFlag = false;
        cmd_Browse_Click();
        if (p_.errorFlag) {
            p_.errorFlag = false;
            MsgBox(QStringLiteral("No application was selected."), MsgButtons::OK, MsgIcon::None,
                   kNoApplication);
            return;
        }
        const QString chosen = txt_AppPath->text().trimmed();
        if (!chosen.isEmpty())
            start(chosen, {}, {});
        if (chk_Exe->isChecked())
            txt_AppPath->clear();
        return;
    }

    if (chk_NewFile->isChecked()) {
        const QString command = SelectedAppPath();
        if (!command.isEmpty()) {
            start(command.trimmed(), {}, {});
            return;
        }
        MsgBox(QStringLiteral("If adding a new application, you must add it to the list before "
                              "it can be launched.\r\n") +
                   (list_.rowCount() == 0
                        ? QStringLiteral("To do this, click Add on the Run External Application "
                                         "menu.")
                        : QStringLiteral("Otherwise, select the application to be run from the "
                                         "list.")),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("No Action"));
        return;
    }

    if (name.isEmpty()) {
        MsgBox(QStringLiteral("No application selected."), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("No Action"));
        return;
    }
    if (txt_AppExt->text().trimmed().isEmpty()) {
        chk_NewFile->setChecked(true);
        cmd_Run_Click();
        return;
    }
    FileDialogRequest request;
    request.filter = name + QStringLiteral(" (*.") + ext + QStringLiteral(")|*.") + ext;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen)
        return;
    lastChosen_ = *chosen;
    // Names are taken as they stand: blanks at either end belong to them.
    const QFileInfo file(*chosen);
    OpenFileWithApp(file.fileName(), file.absolutePath(), list_.AppExtension(name));
}

void form_RunExternal::OpenFileWithApp(const QString& fileName, const QString& folder,
                                       const QString& extension) {
    // The document is one argument of its own, whatever it holds, and its
    // folder is the program's working folder; ours stays as it is.
    start(txt_AppPath->text().trimmed(), {fileName}, folder,
          QStringLiteral("\r\nPlease associate the '") + extension +
              QStringLiteral("' file extension with the desired application"));
}
