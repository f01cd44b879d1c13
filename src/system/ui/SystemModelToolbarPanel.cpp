#include "system/ui/SystemModelToolbarPanel.h"

#include <QApplication>
#include <QEvent>
#include <QToolButton>

#include "ui/WorksheetToolbar.h"

SystemModelToolbarPanel::SystemModelToolbarPanel(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("tb_SysModel"));
}

void SystemModelToolbarPanel::BuildToolbar(bool insertRow, bool deleteRow) {
    ClearWorksheetToolbar(this);
    const auto run = [this](const char* key) {
        return [this, key] { emit buttonClicked(QString::fromLatin1(key)); };
    };
    const WorksheetToolbarEntry sep{nullptr, nullptr, {}};
    BuildWorksheetToolbar(
        this, {{"exit", "Exit Velmoran", run("exit")},
               sep,
               {"new", "New Analysis", run("new")},
               {"open", "Open Analysis File", run("open")},
               {"save", "Save Analysis", run("save")},
               {"saveAs", "Save Analysis As...", run("saveAs")},
               {"print", "Print Results", run("print")},
               {"preview", "Print Preview", run("preview")},
               {"configuration", "Select Report Options", run("configuration")},
               sep,
               {"undo", "Undo", run("undo")},
               {"cutBlue", "Cut", run("cutBlue")},
               {"copyBlue", "Copy", run("copyBlue")},
               {"pasteBlue", "Paste", run("pasteBlue")},
               {"deleteRed", "Delete", run("deleteRed")},
               insertRow ? WorksheetToolbarEntry{"insertRow", "Insert Parameter", run("insertRow")}
                         : WorksheetToolbarEntry{"insertRowDisabled", "Insert Parameter",
                                                 run("insertRowDisabled")},
               deleteRow ? WorksheetToolbarEntry{"deleteRow", "Delete Parameter", run("deleteRow")}
                         : WorksheetToolbarEntry{"deleteRowDisabled", "Delete Parameter",
                                                 run("deleteRowDisabled")},
               sep,
               {"getMTE", "Select Module from Database", run("getMTE")},
               {"item", "Update Module Database", run("item")},
               sep,
               {"calculatorL", "Run Coverage Factor Calculator", run("calculatorL")},
               sep,
               {"run", "Run External Application", run("run")},
               {"spreadsheet", "Run Spreadsheet", run("spreadsheet")},
               {"calculator", "Run Calculator", run("calculator")},
               sep,
               {"sysDiagram", "System Diagram", run("sysDiagram")},
               {"sysEqn", "System Equation", run("sysEqn")},
               {"sysErrEqn", "System Error Equation", run("sysErrEqn")},
               {"pareto", "Pareto Diagram", run("pareto")},
               {"coeffEqn", "Coefficient Equation", run("coeffEqn")},
               sep,
               {"gainsLosses", "Gains/Losses Calculator", run("gainsLosses")},
               {"correlations", "Establish Correlations", run("correlations")},
               {"autocalc", "Recalc Coefficients", run("autocalc")},
               sep,
               {"functions", "Functions List", run("functions")},
               {"help", "Show Help Menu", run("help")}});
    // The buttons leave the focus on the control being edited, which the
    // clipboard and row buttons act on.
    for (QToolButton* b : findChildren<QToolButton*>())
        b->setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(20, 20));
    QApplication::sendPostedEvents(this, QEvent::LayoutRequest);
}
