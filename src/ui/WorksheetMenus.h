#pragma once
// The menu entries that the windows build alike: the Run menu and the single
// named commands of a menu bar (Notes, Help). A window hands in what differs:
// the object names its tests and its own code look up, and its handler. The
// Run commands themselves belong to the caller, so this layer runs none.
#include <QString>
#include <array>
#include <functional>
#include <span>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

// The Run entries' captions, as every Run menu shows them.
struct RunCaptions {
    static constexpr const char* externalApplication = "&External Application";
    static constexpr const char* spreadsheet = "&Spreadsheet";
    static constexpr const char* calculator = "&Calculator";
    static constexpr const char* runOptions = "Run &Options";
};

// What differs between the windows' Run menus. Its entries stand in one order: external
// application, spreadsheet, calculator, a separator, run options.
struct RunMenuLayout {
    // The menu's object name; empty leaves the menu unnamed.
    QString menu = QString();
    // The items' object names, "%1" standing for the index; empty leaves them unnamed.
    QString item = QString();
    // The index of each item (the separator aside): in its name and handed to the handler.
    std::array<int, 4> indices{0, 1, 2, 4};
    // The separator's index in the names; -1 leaves it unnamed.
    int separator = -1;
    QString externalCaption = QString::fromLatin1(RunCaptions::externalApplication);
    QString optionsCaption = QString::fromLatin1(RunCaptions::runOptions);
};

// Adds the Run entries to menu. An item calls run with its index, on context.
// keep, where given, takes each item, and the named separator, at its index.
void addRunItems(QMenu* menu, const RunMenuLayout& layout, QObject* context,
                 const std::function<void(int)>& run, std::span<QAction*> keep = {});
// A "&Run" menu at the end of bar, holding the Run entries.
QMenu* addRunMenu(QMenuBar* bar, const RunMenuLayout& layout, QObject* context,
                  const std::function<void(int)>& run, std::span<QAction*> keep = {});

// A named command at the end of bar ("&Notes", "&Help") that calls run on context.
QAction* addMenuCommand(QMenuBar* bar, const QString& name, const QString& caption,
                        QObject* context, std::function<void()> run);
// The same at the end of a menu.
QAction* addMenuCommand(QMenu* menu, const QString& name, const QString& caption, QObject* context,
                        std::function<void()> run);
