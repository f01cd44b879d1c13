#pragma once
// The top of a sampling sub-worksheet's window: the menu bar with OK,
// Cancel and the Run menu, and the toolbar. run runs an item of the Run menu.
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>
#include <functional>

#include "ui/ContextHelp.h"
#include "ui/EntryHelpers.h"
#include "ui/HelpTopics.h"
#include "ui/SubWorksheetParts.h"

// "&OK", "&Cancel" and "&Run".
inline QMenuBar* BuildSamplingMenus(QWidget* window, const std::function<void(int)>& run,
                                    const std::function<void()>& ok,
                                    const std::function<void()>& cancel) {
    return BuildExitRunMenus(window, ok, cancel, run);
}

// "&Help" at the end of the bar, opening the topic.
inline void AddSamplingHelpMenu(QMenuBar* bar, QWidget* window, int helpTopic) {
    setHelpPage(window, helpTopic);
    bar->addAction(QStringLiteral("&Help"), window, [helpTopic] { ShowHelpTopic(helpTopic); })
        ->setObjectName(QStringLiteral("mnu_Help"));
}

// The toolbar (OK, Cancel, the Run buttons and Help) added to outer; commands
// keeps what its buttons run.
inline void AddSamplingToolbar(QWidget* window, QVBoxLayout* outer,
                               const std::function<void(int)>& run, const std::function<void()>& ok,
                               const std::function<void()>& cancel, int helpTopic,
                               ToolbarCommands& commands) {
    commands = SubWorksheetToolbarCommands(ok, cancel, helpTopic, run);
    outer->addWidget(BuildSubWorksheetToolbar(window, commands));
}

// A sampling window's layout (spacing 4) under its menu bar (OK, Cancel, Run,
// what addItems adds, Help on helpTopic) and its toolbar.
inline QVBoxLayout* BuildSamplingTop(QWidget* window, const std::function<void(int)>& run,
                                     const std::function<void()>& ok,
                                     const std::function<void()>& cancel, int helpTopic,
                                     ToolbarCommands& commands,
                                     const std::function<void(QMenuBar*)>& addItems = {}) {
    auto* outer = new QVBoxLayout(window);
    outer->setSpacing(4);
    QMenuBar* bar = BuildSamplingMenus(window, run, ok, cancel);
    if (addItems)
        addItems(bar);
    AddSamplingHelpMenu(bar, window, helpTopic);
    outer->setMenuBar(bar);
    AddSamplingToolbar(window, outer, run, ok, cancel, helpTopic, commands);
    return outer;
}

// The box out of sight that takes the focus, so that the entry left commits.
inline QLineEdit* FocusParkingBox(QWidget* window, const QString& name) {
    auto* box = new QLineEdit(window);
    box->setObjectName(name);
    box->setGeometry(-5000, 0, 10, 10);
    return box;
}

// An entry box's events: entering keeps its text and selects it all; leaving
// commits a changed text, unless the window is closing; Enter commits a
// changed text and keeps the new one;
// any other key marks the analysis edited. True where the event is taken.
inline bool SamplingEntryEvent(QLineEdit* box, QEvent* event, QString& enteredText,
                               bool closing, bool& userEdited,
                               const std::function<void()>& commit) {
    // The text the box showed is no new value, whatever keys came between
    // (Tab, the same text typed again): it may be the rounded text of a value
    // kept exactly.
    const auto commitIfRetyped = [&] {
        if (box->text() == enteredText)
            userEdited = false;
        else
            commit();
    };
    switch (event->type()) {
        case QEvent::FocusIn:
            enteredText = box->text();
            SelectAllText(box);
            break;
        case QEvent::FocusOut:
            if (!closing)
                commitIfRetyped();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                commitIfRetyped();
                enteredText = box->text();
                return true;
            }
            userEdited = true;
            break;
        }
        default:
            break;
    }
    return false;
}
