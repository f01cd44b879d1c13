#pragma once
// The buttons of the parameter template's toolbar and the menu command each
// key runs.
#include <QList>
#include <QString>

struct TemplateToolbarButton {
    QString key;    // empty for a separator
    QString image;  // key of the toolbar picture
    QString toolTip;
};
// The 31 entries in order; the subject template has its own item and plot pictures.
QList<TemplateToolbarButton> TemplateToolbarButtons(bool subjectTemplate);

// The menus a key can run: the exit, the File, Report Options, Run, Edit and
// top-level menus by item index, Undo, and the Help menu as a pop-up.
enum class TemplateMenu {
    None,
    Exit,
    File,
    ReportOptions,
    Run,
    Edit,
    EditUndo,
    TopLevel,
    HelpPopup
};
struct TemplateMenuCommand {
    TemplateMenu menu = TemplateMenu::None;
    int index = 0;
    bool operator==(const TemplateMenuCommand&) const = default;
};
// The command of a key, also of the keys no button carries; None for any other.
TemplateMenuCommand TemplateToolbarCommand(const QString& key);
