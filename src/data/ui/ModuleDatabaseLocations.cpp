// The window's panel "Module File Location Management": the module's file,
// its folder and the default folder, and the eight location commands.
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "data/ModuleFileLocations.h"
#include "data/ModuleLibraryDatabase.h"
#include "data/ModuleLibraryRecords.h"
#include "data/ui/ModuleDatabase.h"
#include "platform/UiServices.h"
#include "ui/DialogFrame.h"

namespace {

// Every break in the message texts uses this pair, doubled where a blank line is to stand between
// the statement and the question.
const QString kCrLf = QStringLiteral("\r\n");
const QColor kNormal(180, 190, 220);
const QColor kHighlight(200, 210, 240);

// The place in kButtons decides where a button stands, while index ties it to the rest: its object
// name, its slot in cmdLocation and its case in cmdLocation_Click. The eight entries must use 0 to
// 7 once each, or a slot stays unfilled. "Copy to Default", for example, stands second in the top
// row but is command 6.
struct LocationButton {
    int index;
    const char* caption;
    const char* tip;
};
// In their places: two rows of four.
const LocationButton kButtons[2][4] = {
    {{0, "Change", "Move the Module to a New Location"},
     {6, "Copy to Default", "Copy the Module to the Default Location"},
     {1, "Move to Default", "Move the Module to the Default Location"},
     {2, "Set as Default", "Set the Current Location as the Default Location"}},
    {{4, "New Default", "Establish a New Default Location"},
     {5, "Set All to Default", "Point every Module at the Default Location"},
     {7, "Copy All to Default", "Copy all Modules to the Default Location"},
     {3, "Move All to Default", "Move all Modules to the Default Location"}},
};

}  // namespace

// Besides laying out the panel this fills pnl_FileData, which the commands read back as their
// input: 0 is the file name, 1 the module's folder and 2 the default folder. It must run before
// panelText, storeDefaultLocation or a location command is used.
QFrame* ModuleDatabase::buildFileSpecs() {
    pnl_FileSpecs = NamedFrame(this, QStringLiteral("pnl_FileSpecs"), QFrame::StyledPanel);
    auto* grid = new QGridLayout(pnl_FileSpecs);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    // The number goes into the object name and does not follow the row: rows 0 to 3 carry 5, 6, 0
    // and 7.
    const auto label = [&](int i, const QString& caption) {
        auto* l = new QLabel(caption, pnl_FileSpecs);
        l->setObjectName(QStringLiteral("pnl_GeneralLabel(%1)").arg(i));
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Raised);
        l->setMargin(2);
        return l;
    };
    const auto value = [&](int i) {
        auto* l = new QLabel(pnl_FileSpecs);
        l->setObjectName(QStringLiteral("pnl_FileData(%1)").arg(i));
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMargin(2);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A long folder is cut at the panel's edge, never widening the window.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->setMinimumWidth(200);
        pnl_FileData[std::size_t(i)] = l;
        return l;
    };
    grid->addWidget(label(5, QStringLiteral("Module File Name")), 0, 0);
    grid->addWidget(value(0), 0, 1);
    grid->addWidget(label(6, QStringLiteral("File Location")), 1, 0);
    grid->addWidget(value(1), 1, 1);
    grid->addWidget(label(0, QStringLiteral("Default Location")), 2, 0);
    grid->addWidget(value(2), 2, 1);
    QLabel* management = label(7, QStringLiteral("Module File Location\nManagement"));
    management->setAlignment(Qt::AlignCenter);
    grid->addWidget(management, 3, 0);

    // The block of buttons on its light backing.
    auto* block = new QFrame(pnl_FileSpecs);
    block->setObjectName(QStringLiteral("shpLocation(9)"));
    // The parentheses in the object name must be escaped, since a style sheet would not read them
    // as part of the id. Naming the block in the selector also keeps the backing colour off the
    // buttons inside it.
    block->setStyleSheet(QStringLiteral("#shpLocation\\(9\\) { background: rgb(230, 230, 255); }"));
    auto* buttons = new QGridLayout(block);
    buttons->setContentsMargins(4, 4, 4, 4);
    buttons->setSpacing(4);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            const LocationButton& d = kButtons[r][c];
            auto* b = new QPushButton(QString::fromLatin1(d.caption), block);
            b->setObjectName(QStringLiteral("cmdLocation(%1)").arg(d.index));
            b->setToolTip(QString::fromLatin1(d.tip));
            // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could
            // then start a command that moves files.
            b->setAutoDefault(false);
            b->setCursor(Qt::PointingHandCursor);
            b->installEventFilter(this);
            connect(b, &QPushButton::clicked, this, [this, i = d.index] { cmdLocation_Click(i); });
            cmdLocation[std::size_t(d.index)] = b;
            buttons->addWidget(b, r, c);
        }
    }
    // The first column narrower than the others.
    buttons->setColumnStretch(0, 2);
    for (int c = 1; c < 4; ++c)
        buttons->setColumnStretch(c, 3);
    grid->addWidget(block, 3, 1);
    grid->setColumnStretch(1, 1);
    return pnl_FileSpecs;
}

void ModuleDatabase::setButtonColour(int index, bool highlighted) {
    QPushButton* b = cmdLocation[std::size_t(index)];
    const QColor c = highlighted ? kHighlight : kNormal;
    // The whole sheet is set anew at each change, with the colour as hex text: kNormal's 180, 190,
    // 220 becomes #b4bedc.
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid rgb(120, "
                                    "130, 170); border-radius: 6px; padding: 3px 8px; }")
                         .arg(c.name()));
}

// The watched object is looked up among the eight buttons to get its command index. The event is
// handed on to QDialog in every case, so the hover colour is added to the button's own handling
// and replaces none of it.
bool ModuleDatabase::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 8; ++i) {
        if (watched != cmdLocation[std::size_t(i)])
            continue;
        if (event->type() == QEvent::Enter)
            setButtonColour(i, true);
        else if (event->type() == QEvent::Leave)
            setButtonColour(i, false);
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Most texts are put into the panels with two leading spaces as a margin, so they must be trimmed
// before they serve as a path or a comparison: "  C:/Modules" gives "C:/Modules". Code that needs
// a panel's value should come through here.
QString ModuleDatabase::panelText(int i) const {
    return pnl_FileData[std::size_t(i)]->text().trimmed();
}

// The picker talks through shared fields: the start folder and drive go in through p_, and the
// chosen folder comes back in folderPickerFolder. From "C:/Modules" the drive is "C"; a path with
// no colon, such as "/srv/modules", gives an empty drive. Without an opener the start folder
// itself is returned as the choice.
std::optional<QString> ModuleDatabase::chooseFolder(const QString& start) {
    p_.folderPickerFolder = start;
    const qsizetype colon = start.indexOf(QLatin1Char(':'));
    p_.folderPickerDrive = colon > 0 ? start.left(colon) : QString();
    p_.errorFlag = false;
    if (openers_.chooseFolder)
        openers_.chooseFolder(this);
    // A raised errorFlag means no folder was chosen. It is lowered before the picker opens, so
    // that an old error is not taken for a cancel, and again here, so that the cancel is not taken
    // for an error later.
    if (p_.errorFlag) {
        p_.errorFlag = false;
        return std::nullopt;
    }
    return QDir::fromNativeSeparators(p_.folderPickerFolder);
}

// The panel takes the folder even when the settings file could not be written, so commands that
// read panel 2 work with it while the window is open. Commands 1 and 4 read the stored setting
// instead.
void ModuleDatabase::storeDefaultLocation(const QString& folder) {
    if (!writeDefaultModuleLocation(folder))
        MsgBox(QStringLiteral("The default location could not be kept in the settings file."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Default Location"));
    pnl_FileData[2]->setText(QStringLiteral("  ") + folder);
}

// The message offers OK alone, so its answer is not looked at and command 4 follows at once; the
// user declines by cancelling the folder picker. The command that found no default is not resumed
// afterwards.
void ModuleDatabase::askForDefault() {
    MsgBox(QStringLiteral("A default location could not be found.") + kCrLf + kCrLf +
               QStringLiteral("Do you want to establish this location?"),
           MsgButtons::OK, MsgIcon::Question, QStringLiteral("Missing Location"));
    cmdLocation_Click(4);
}

void ModuleDatabase::cmdLocation_Click(int index) {
    // Taken before the command runs, because a requery can change which row is current. Both
    // requeryModules and the closing refresh go back to this module.
    const qint64 remembered = currentModuleIndex();
    const auto warn = [](const QString& what) {
        return MsgBox(QStringLiteral("This will ") + what + kCrLf + kCrLf +
                          QStringLiteral("Are you sure you want to do this?"),
                      MsgButtons::YesNo, MsgIcon::Question,
                      QStringLiteral("Warning")) == MsgAnswer::Yes;
    };
    switch (index) {
        case 0:
            ChangeModuleFileLocation();
            break;
        case 1: {
            QString location = readDefaultModuleLocation();
            // Tells a default chosen a moment ago from one already stored. After a fresh choice
            // the source file is checked below before the move goes on.
            bool established = false;
            if (location.isEmpty()) {
                if (MsgBox(QStringLiteral("A default location has not been specified.") + kCrLf +
                               kCrLf + QStringLiteral("Do you want to establish the default?"),
                           MsgButtons::YesNo, MsgIcon::Question,
                           QStringLiteral("Default Location")) != MsgAnswer::Yes)
                    break;
                const std::optional<QString> chosen = chooseFolder(QDir::currentPath());
                if (!chosen)
                    break;
                storeDefaultLocation(*chosen);
                location = *chosen;
                established = true;
            }
            const QString current = panelText(1);
            const QString name = panelText(0);
            // The file is already in the default folder, so there is nothing to move. The
            // comparison is by exact text, and the closing refresh still runs.
            if (current == location)
                break;
            const QString source = JoinPath(current, name);
            if (established && !QFileInfo(source).isFile()) {
                MsgBox(QStringLiteral("The Module File could not be found at ") + current +
                           QStringLiteral(".") + kCrLf +
                           QStringLiteral("Aborting the move attempt."),
                       MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Abort File Move"));
                break;
            }
            // The panel shows the new folder before the move is tried. Source and target were
            // built from the values read earlier, so this change does not affect them, and the
            // closing refresh follows whatever the outcome.
            pnl_FileData[1]->setText(QStringLiteral("  ") + location);
            MoveModuleFile(source, JoinPath(location, name));
            break;
        }
        case 2: {
            const QString current = panelText(1);
            if (current.isEmpty()) {
                MsgBox(QStringLiteral("No File Location is shown."), MsgButtons::OK,
                       MsgIcon::Critical, QStringLiteral("Missing Location"));
                break;
            }
            storeDefaultLocation(current);
            break;
        }
        case 3:
        case 5:
        case 7: {
            if (panelText(2).isEmpty()) {
                askForDefault();
                // Returns instead of breaking out, since askForDefault has run command 4 and with
                // it the closing refresh.
                return;
            }
            const QString what =
                index == 3   ? QStringLiteral("move all Module Files to the default location.")
                : index == 5 ? QStringLiteral(
                                   "set the file location references for all Module Files to "
                                   "the default location.")
                             : QStringLiteral("copy all Module Files to the default location.");
            if (!warn(what))
                return;
            if (index == 3)
                MoveAllModuleFiles();
            else if (index == 5)
                SetAllModuleLocations();
            else
                CopyAllModuleFiles();
            // The list names the files where they now are.
            requeryModules(remembered);
            break;
        }
        case 4: {
            // The picker opens at the stored default, or at the program's current directory when
            // none is stored.
            const QString stored = readDefaultModuleLocation();
            const std::optional<QString> chosen =
                chooseFolder(stored.isEmpty() ? QDir::currentPath() : stored);
            if (chosen)
                storeDefaultLocation(*chosen);
            break;
        }
        case 6: {
            const QString location = panelText(2);
            if (location.isEmpty()) {
                askForDefault();
                return;
            }
            const QString current = panelText(1);
            const QString name = panelText(0);
            // Copying onto the same folder would make the file its own target.
            if (current == location)
                break;
            pnl_FileData[1]->setText(QStringLiteral("  ") + location);
            CopyModuleFileToDefault(JoinPath(current, name), JoinPath(location, name));
            break;
        }
        // An unknown index does nothing, not even the refresh.
        default:
            return;
    }
    // The closing refresh: the module the command worked on, as stored.
    ui().processEvents();
    // The order matters: activeModuleRow is asked for after standOnModule has returned to the
    // remembered module, so the click lands on its row.
    standOnModule(remembered);
    ss_Modules_CellClicked(1, activeModuleRow());
}

// The file has to exist before the picker is opened, so no folder is asked for in vain. A
// cancelled choice, or the folder it already has, ends the command with panel and record
// untouched.
void ModuleDatabase::ChangeModuleFileLocation() {
    const QString name = panelText(0);
    const QString location = panelText(1);
    const QString source = JoinPath(location, name);
    if (!QFileInfo(source).isFile()) {
        MsgBox(QStringLiteral("The Module File could not be found at ") + location +
                   QStringLiteral(".") + kCrLf + QStringLiteral("Aborting the move attempt."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Abort File Move"));
        return;
    }
    const std::optional<QString> chosen = chooseFolder(location);
    if (!chosen || *chosen == location)
        return;
    pnl_FileData[1]->setText(*chosen);
    ModuleFileStep step = fileStep(source, JoinPath(*chosen, name));
    // Replaces the folder that fileStep worked out from the source path with the text the panel
    // showed.
    step.missingFolder = location;
    runFileStep(step);
}

// Fills a step for the current module, so it must be called while that module's row is still the
// current one. Question and record values both come from the target: "D:/Lib/pump.dat" gives the
// name "pump.dat" and the folder "D:/Lib". The move member keeps its default here; a caller that
// wants a copy changes it.
ModuleFileStep ModuleDatabase::fileStep(const QString& source, const QString& target) const {
    ModuleFileStep step;
    step.library = library_;
    step.moduleIndex = currentModuleIndex();
    step.source = source;
    step.target = target;
    step.questionName = QFileInfo(target).fileName();
    step.questionFolder = QFileInfo(target).path();
    step.missingFolder = QFileInfo(source).path();
    step.recordName = step.questionName;
    step.recordLocation = step.questionFolder;
    return step;
}

void ModuleDatabase::runFileStep(const ModuleFileStep& step) {
    // Any outcome other than Done leaves the list as it is, without a new query.
    if (runModuleFileStep(step) == ModuleFileOutcome::Done)
        requeryModules(step.moduleIndex);
}

void ModuleDatabase::MoveModuleFile(const QString& source, const QString& target) {
    runFileStep(fileStep(source, target));
}

// Differs from a move in that the record takes its name from the source file and its folder from
// the default panel, instead of both from the target path.
void ModuleDatabase::CopyModuleFileToDefault(const QString& source, const QString& target) {
    ModuleFileStep step = fileStep(source, target);
    step.move = false;
    step.questionFolder = panelText(2);
    step.recordName = QFileInfo(source).fileName();
    step.recordLocation = panelText(2);
    runFileStep(step);
}

// This and the next two methods neither ask for confirmation nor check for an empty default
// folder, and they do not requery the list. cmdLocation_Click does all three around the call, and
// another caller would have to do the same.
void ModuleDatabase::MoveAllModuleFiles() {
    runAllModulesCommand(library_, panelText(2), AllModulesCommand::Move);
}

void ModuleDatabase::SetAllModuleLocations() {
    runAllModulesCommand(library_, panelText(2), AllModulesCommand::Set);
}

void ModuleDatabase::CopyAllModuleFiles() {
    runAllModulesCommand(library_, panelText(2), AllModulesCommand::Copy);
}
