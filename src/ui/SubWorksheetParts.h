#pragma once
// What the sampling sub-worksheets share of their windows: the menu bar
// with OK, Cancel and the Run menu, the info buttons that open a help
// topic, and the sunken panels that show a result. The Run commands come
// from the caller: run is called with the Run menu's item index.
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "ui/HelpTopics.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetToolbar.h"

// The toolbar keys of the sub-worksheets.
// "&OK", "&Cancel" and "&Run" with its five items; the caller adds the rest.
inline QMenuBar* BuildExitRunMenus(QWidget* window, const std::function<void()>& ok,
                                   const std::function<void()>& cancel,
                                   const std::function<void(int)>& run) {
    auto* bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("MenuBar"));
    bar->addAction(QStringLiteral("&OK"), window, ok)->setObjectName(QStringLiteral("mnu_Exit(1)"));
    bar->addAction(QStringLiteral("&Cancel"), window, cancel)
        ->setObjectName(QStringLiteral("mnu_Exit(2)"));
    addRunMenu(bar, {.menu = QStringLiteral("mnu_run")}, window, run);
    return bar;
}

// A small button with the information picture that opens a help topic.
inline QToolButton* InfoButton(QWidget* parent, int index, int helpContext) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("infoBtn(%1)").arg(index));
    b->setIcon(parent->style()->standardIcon(QStyle::SP_MessageBoxInformation));
    b->setIconSize(QSize(14, 14));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(QStringLiteral("Help"));
    QObject::connect(b, &QToolButton::clicked, parent,
                     [helpContext] { ShowHelpTopic(helpContext); });
    return b;
}

// A sunken white panel that shows a result.
inline QLabel* ResultPanel(QWidget* parent, const QString& name, int minimumWidth = 90) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(minimumWidth);
    l->setMinimumHeight(22);
    l->setStyleSheet(QStringLiteral("background: white"));
    return l;
}

// A raised caption panel.
inline QLabel* CaptionPanel(QWidget* parent, const QString& name, const QString& text,
                            bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Raised);
    l->setMargin(2);
    if (bold)
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
    return l;
}

// The toolbar commands of the sub-worksheets: OK, Cancel, the three Run
// buttons and Help, each key run exactly as it is spelled.
inline ToolbarCommands SubWorksheetToolbarCommands(const std::function<void()>& ok,
                                                   const std::function<void()>& cancel,
                                                   int helpContext,
                                                   const std::function<void(int)>& run) {
    return ToolbarCommands({{"OK", "OK", ok},
                            {"cancel", "Cancel", cancel},
                            {nullptr, nullptr, {}},
                            {"run", "Run External Application", [run] { run(0); }},
                            {"spreadsheet", "Run Spreadsheet", [run] { run(1); }},
                            {"calculator", "Run Calculator", [run] { run(2); }},
                            {nullptr, nullptr, {}},
                            {"help", "Help", [helpContext] { ShowHelpTopic(helpContext); }}});
}

// The sub-worksheets' toolbar, built from their commands.
inline QToolBar* BuildSubWorksheetToolbar(QWidget* window, const ToolbarCommands& commands) {
    auto* tb = new QToolBar(window);
    tb->setObjectName(QStringLiteral("tb"));
    tb->setIconSize(QSize(20, 20));
    commands.build(tb);
    return tb;
}
