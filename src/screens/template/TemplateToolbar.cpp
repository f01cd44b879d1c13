#include "screens/template/TemplateToolbar.h"

QList<TemplateToolbarButton> TemplateToolbarButtons(bool subjectTemplate) {
    const QString item = subjectTemplate ? QStringLiteral("getSU") : QStringLiteral("getMTE");
    const QString plot = subjectTemplate ? QStringLiteral("plotSU") : QStringLiteral("plotMTE");
    auto button = [](const QString& key, const char* tip) {
        return TemplateToolbarButton{key, key, QString::fromLatin1(tip)};
    };
    const TemplateToolbarButton separator;
    return {
        button(QStringLiteral("exit"), "Exit Velmoran"),
        separator,
        button(QStringLiteral("new"), "New Analysis"),
        button(QStringLiteral("open"), "Open Analysis File"),
        button(QStringLiteral("save"), "Save Analysis"),
        button(QStringLiteral("saveAs"), "Save Analysis As..."),
        button(QStringLiteral("print"), "Print Report"),
        button(QStringLiteral("preview"), "Preview Report"),
        button(QStringLiteral("configuration"), "Select Report Options"),
        separator,
        button(item, "Select Item"),
        button(QStringLiteral("item"), "Update Item"),
        button(QStringLiteral("parameter"), "Update Parameter"),
        separator,
        button(QStringLiteral("undo"), "Undo"),
        button(QStringLiteral("cutBlue"), "Cut"),
        button(QStringLiteral("copyBlue"), "Copy"),
        button(QStringLiteral("pasteBlue"), "Paste"),
        button(QStringLiteral("deleteRed"), "Delete"),
        button(QStringLiteral("units"), "Update Units"),
        separator,
        button(QStringLiteral("run"), "Run External Application"),
        button(QStringLiteral("spreadsheet"), "Run Spreadsheet"),
        button(QStringLiteral("calculator"), "Run Calculator"),
        separator,
        button(QStringLiteral("reliability"), "Define Reliability Model"),
        button(QStringLiteral("biasRef"), "Establish Bias Reference"),
        separator,
        TemplateToolbarButton{QStringLiteral("plot"), plot, QStringLiteral("View Parameter Plot")},
        separator,
        button(QStringLiteral("help"), "Show Help Menu"),
    };
}

TemplateMenuCommand TemplateToolbarCommand(const QString& key) {
    using M = TemplateMenu;
    static const struct {
        const char* key;
        TemplateMenuCommand command;
    } table[] = {
        {"exit", {M::Exit, 0}},
        {"new", {M::File, 1}},
        {"open", {M::File, 2}},
        {"save", {M::File, 3}},
        {"saveAs", {M::File, 4}},
        {"print", {M::File, 16}},
        {"preview", {M::File, 17}},
        {"configuration", {M::ReportOptions, 0}},
        {"getSU", {M::File, 6}},
        {"getMTE", {M::File, 6}},
        {"item", {M::File, 7}},
        {"ID_SELECT_PARAM", {M::File, 6}},
        {"parameter", {M::File, 8}},
        {"browse", {M::File, 10}},
        {"run", {M::Run, 0}},
        {"spreadsheet", {M::Run, 1}},
        {"calculator", {M::Run, 2}},
        {"notes", {M::TopLevel, 11}},
        {"units", {M::Edit, 6}},
        {"undo", {M::EditUndo, 0}},
        {"cutBlue", {M::Edit, 1}},
        {"copyBlue", {M::Edit, 2}},
        {"pasteBlue", {M::Edit, 3}},
        {"deleteRed", {M::Edit, 4}},
        {"ID_SCREEN", {M::TopLevel, 9}},
        {"reliability", {M::TopLevel, 7}},
        {"biasRef", {M::TopLevel, 8}},
        {"plot", {M::TopLevel, 6}},
        {"help", {M::HelpPopup, 13}},
    };
    for (const auto& entry : table) {
        if (key == QLatin1String(entry.key))
            return entry.command;
    }
    return {};
}
