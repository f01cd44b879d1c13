/*
 * Keeps one object, created on demand, whose hidden widget holds the measurement area and units
 * lists, and fills them from the units database. bind has to supply the session and settings
 * before the first instance() call, which constructs the object and then runs Form_Load. readAreas
 * loads the areas and may ask the user for another file; selecting an area then triggers
 * MeasurementAreaBox_Click, which refills the units lists and their ratios. A search that finds no
 * file is recorded in ErrorFlag or, when the user chooses to end the program, in continueProgram_.
 */
#include "ui/SharedResources.h"
#include "ui/UnitsLists.h"

#include "core/ScriptObjects.h"

#include <QApplication>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QStyle>
#include <QWidget>
#include <memory>
#include <utility>

#include "data/UnitsDatabase.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/ToolbarImages.h"

namespace {
// The local static is built on the first call, whatever the order in which other files initialise
// theirs. It is destroyed after main returns, when the application object may already be gone,
// which is why the destructor tests for one.
std::unique_ptr<SharedResources>& slot() {
    static std::unique_ptr<SharedResources> instance;
    return instance;
}

SharedResources::Binding& bound() {
    static SharedResources::Binding groups;
    return groups;
}

const QString kSection = QStringLiteral("Units Database");
const QString kKey = QStringLiteral("Database Name");
}  // namespace

SharedResources::SharedResources(Session& session, Settings& settings)
    : session_(session), settings_(settings) {
    form_ = new QWidget();
    form_->setObjectName(QStringLiteral("DummyForm"));
    auto list = [this](const char* name) {
        auto* box = new QComboBox(form_);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    MeasurementAreaBox = list("MeasurementAreaBox");
    NominalUnitsBox = list("NominalUnitsBox");
    OffsetUnitsBox = list("OffsetUnitsBox");
    // The handler ignores the index and reads the current text instead. With form_ as context, the
    // connection ends when the widget is deleted.
    QObject::connect(MeasurementAreaBox, &QComboBox::currentIndexChanged, form_,
                     [this](int) { MeasurementAreaBox_Click(); });
}

// form_ is the parent of the lists and the notes buffer, so one delete takes them all. The
// QPointer reads null if the widget has gone before, and deleting null does nothing.
SharedResources::~SharedResources() {
    // Widgets may only go while the application object lives.
    if (QApplication::instance())
        delete form_.data();
}

SharedResources& SharedResources::instance() {
    if (!slot()) {
        const SharedResources::Binding& g = bound();
        Q_ASSERT(g.session && g.settings);
        slot().reset(new SharedResources(*g.session, *g.settings));
        // Runs only once slot() holds the object, so that code reached from the load can call
        // instance() without starting a second construction.
        slot()->Form_Load();
    }
    return *slot();
}

// Affects the next construction only: an existing instance keeps the references it was built with
// until unload() drops it.
void SharedResources::bind(Session& session, Settings& settings) {
    bound() = {&session, &settings};
}

SharedResources::Binding SharedResources::bind(const Binding& binding) {
    return std::exchange(bound(), binding);
}

bool SharedResources::isLoaded() {
    return slot() != nullptr;
}

void SharedResources::unload() {
    slot().reset();
}

QCursor SharedResources::customPointer() const {
    return QCursor(Qt::PointingHandCursor);
}

RichTextBox* SharedResources::rtf_Notes() {
    // The QPointer is null before the first use and again if the box has been deleted; either way
    // a new one is made.
    if (!notes_) {
        notes_ = new RichTextBox(form_);
        notes_->setObjectName(QStringLiteral("rtf_Notes"));
    }
    return notes_;
}

double SharedResources::unitRatio(int listPosition) const {
    // Entry 0 stands for no selection, hence the shift: position -1 reads UnitRatios[0] and
    // position 2 reads UnitRatios[3]. With four entries, position 3 gives index 4 and falls back
    // to 1.0.
    const qsizetype i = static_cast<qsizetype>(listPosition) + 1;
    return i >= 0 && i < UnitRatios.size() ? UnitRatios[i] : 1.0;
}

void SharedResources::Form_Load() {
    // Comes before the file check, so the equation objects are added even when there is no
    // database.
    addEquationObjects(sc, session_, ShowRefusal);
    settings_.UnitsDatabasePath =
        GetProfileString(kSection, kKey, settings_.UnitsDatabasePath, 255);
    // A missing file ends the load without a question; the search for another file starts only
    // from readAreas.
    if (!QFileInfo::exists(settings_.UnitsDatabasePath)) {
        MeasurementAreaBox->clear();
        return;
    }
    readAreas();
}

void SharedResources::readAreas() {
    // Each pass takes the path from settings_ again, because askForDatabase may have replaced it.
    for (;;) {
        QStringList areas;
        // A damaged file, or one of another layout, is refused before its
        // lists are read: either would read in part and fail later.
        const UnitsDatabaseCheck check = checkUnitsDatabase(settings_.UnitsDatabasePath);
        // Any other check result goes on to readMeasurementAreas, whose own error then decides
        // which question the user gets.
        const UnitsDatabaseResult r =
            check == UnitsDatabaseCheck::Damaged || check == UnitsDatabaseCheck::WrongFormat
                ? UnitsDatabaseResult::wrongFormat(
                      QStringLiteral("The file is not a sound units database."))
                : readMeasurementAreas(settings_.UnitsDatabasePath, areas);
        if (r.ok()) {
            {
                // Adding items to an empty combo box selects the first one, which would start a
                // units read in the middle of the refill if signals were not blocked.
                const QSignalBlocker block(MeasurementAreaBox);
                MeasurementAreaBox->clear();
                MeasurementAreaBox->addItems(areas);
                // Back to -1 so that selecting 0 below, with signals live again, is a real change.
                // Going from 0 to 0 emits nothing, and the units lists would not be refilled.
                MeasurementAreaBox->setCurrentIndex(-1);
            }
            if (areas.isEmpty()) {
                ui().processEvents();
                ui().setHourglass(false);
                return;
            }
            MeasurementAreaBox->setCurrentIndex(0);
            return;
        }
        if (r.error == UnitsDatabaseResult::Error::Other) {
            MsgBox(r.description, MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        if (!askForDatabase(r.error == UnitsDatabaseResult::Error::FileNotFound))
            return;
    }
}

std::optional<QString> askForUnitsDatabaseFile(Session& session, const Settings& settings,
                                               const QString& title) {
    return askForUnitsDatabaseFile(session.ErrorFlag, settings.UnitsDatabasePath, title);
}

std::optional<QString> askForUnitsDatabaseFile(bool& errorFlag, const QString& unitsDatabasePath,
                                               const QString& title) {
    FileDialogRequest request;
    request.title = title;
    request.filter = QStringLiteral("Units Database (*.mdb)|*.mdb");
    request.filterIndex = 1;
    request.fileName = unitsDatabasePath;
    request.mustExist = true;
    // Cleared before the dialog opens, so an older failure does not linger; askForDatabase sets it
    // again when the dialog is cancelled.
    errorFlag = false;
    return ui().openFileName(request);
}

// Returns true only after the path of an existing file has been stored in the settings, and the
// caller then reads again. Declining the first question, or giving up after a path was not found,
// leads to the question about proceeding anyway; cancelling the file dialog returns at once
// without it.
bool SharedResources::askForDatabase(bool fileMissing) {
    const MsgAnswer answer =
        fileMissing
            ? MsgBox(QStringLiteral("Unable to locate ") + QLatin1Char('\n') +
                         settings_.UnitsDatabasePath + QLatin1Char('\n') +
                         QStringLiteral("Do you want to locate the units database?"),
                     MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Database Unavailable"))
            : MsgBox(settings_.UnitsDatabasePath +
                         QStringLiteral(" is not compatible with Velmoran.") + QLatin1Char('\n') +
                         QStringLiteral("Do you want to search for a different database?"),
                     MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Unrecognized Format"));
    if (answer == MsgAnswer::Yes) {
        for (;;) {
            const std::optional<QString> chosen = askForUnitsDatabaseFile(
                session_, settings_, QStringLiteral("Locate the Measurement Units Database"));
            if (!chosen) {
                session_.ErrorFlag = true;
                ui().setHourglass(false);
                return false;
            }
            // Refuses a folder as well as a missing path. Whether the file is a units database
            // shows only when readAreas checks it on its next pass.
            if (QFileInfo(*chosen).isFile()) {
                settings_.UnitsDatabasePath = *chosen;
                WriteProfileString(kSection, kKey, settings_.UnitsDatabasePath);
                return true;
            }
            if (MsgBox(QStringLiteral("Database not found.  Try again?"), MsgButtons::YesNo,
                       MsgIcon::Question,
                       QStringLiteral("Unsuccessful Search")) != MsgAnswer::Yes) {
                session_.ErrorFlag = true;
                break;
            }
        }
    }
    // A file that is there but cannot be read is no missing one: say where it is.
    const QString what = fileMissing ? QStringLiteral("The units database was not located.")
                                     : QStringLiteral("The units database") + QLatin1Char('\n') +
                                           settings_.UnitsDatabasePath + QLatin1Char('\n') +
                                           QStringLiteral("is damaged or is not a units database.");
    if (MsgBox(what + QStringLiteral("  Do you want to proceed anyway (not recommended)?"),
               MsgButtons::YesNo, MsgIcon::Question,
               QStringLiteral("No Units Database Available")) == MsgAnswer::Yes) {
        session_.ErrorFlag = true;
    } else {
        // Makes loadSucceeded() false for the rest of this object's life, as nothing sets it back.
        continueProgram_ = false;
    }
    return false;
}

void SharedResources::MeasurementAreaBox_Click() {
    NominalUnitsBox->clear();
    OffsetUnitsBox->clear();
    // Clearing the area list with signals live also leads here; the text is then empty and both
    // units lists stay empty.
    const QString area = MeasurementAreaBox->currentText();
    if (area.isEmpty())
        return;
    QList<UnitEntry> units;
    const UnitsDatabaseResult r = readAreaUnits(settings_.UnitsDatabasePath, area, units);
    // Runs one entry ahead of the lists: multipliers 25.4 and 1000 give {1, 25.4, 1000}, so list
    // position 0 finds its ratio at index 1. Filled before a unit is selected, so that slots
    // reacting to the selection find the new ratios.
    UnitRatios = {1.0};
    for (const UnitEntry& u : units)
        UnitRatios << u.multiplier;
    addUnitItems(NominalUnitsBox, units);
    addUnitItems(OffsetUnitsBox, units);
    if (!r.ok()) {
        NominalUnitsBox->setCurrentIndex(-1);
        OffsetUnitsBox->setCurrentIndex(-1);
        // The path stands in for an empty description, so the box still says which database
        // failed.
        MsgBox(r.description.isEmpty() ? settings_.UnitsDatabasePath : r.description,
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Database Error"));
        return;
    }
    if (units.isEmpty()) {
        MsgBox(QStringLiteral("No units found for the specified measurement area") +
                   QLatin1Char('\n') + QStringLiteral("in (") + settings_.UnitsDatabasePath +
                   QStringLiteral(").") + QLatin1Char('\n') +
                   QStringLiteral("The Parameter Templates will not be fully functional."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Units Not Available"));
        return;
    }
    // addUnitItems left both lists at -1 without signals, so this is the change that their
    // listeners notice.
    NominalUnitsBox->setCurrentIndex(0);
    OffsetUnitsBox->setCurrentIndex(0);
}

void LoadToolbarImages() {
    SharedResources& r = SharedResources::instance();
    // Loaded once: a second call finds the first key and adds nothing.
    if (!r.ImageList.contains(toolbarImageKeys().constFirst())) {
        for (const QString& key : toolbarImageKeys())
            r.ImageList.insert(key, toolbarPixmap(key, 32));
    }
    // Has its own test, apart from the toolbar pictures. The order matters to users of the list:
    // entry 0 is the maximise picture, entry 1 the restore picture.
    if (const QStyle* style = QApplication::style(); style && r.imL_FormSize.isEmpty()) {
        r.imL_FormSize = {style->standardIcon(QStyle::SP_TitleBarMaxButton).pixmap(16, 16),
                          style->standardIcon(QStyle::SP_TitleBarNormalButton).pixmap(16, 16)};
    }
}
