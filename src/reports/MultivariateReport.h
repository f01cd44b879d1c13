#pragma once
// The user-defined multivariate worksheet's report ("User"): the subject
// parameter, the root variables table, the analysis summary and, each on its
// own include flag, the Pareto table, the parameter value and sensitivity
// coefficient equations, the root variables' comments, the equipment used
// list and the notes.
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include "model/analysis/StateGroups.h"

class ReportDocument;

// What the loaded worksheet window shows: its grid rows (cells 1 name, 2
// standard uncertainty, 3 confidence, 4 error limits, 5 sensitivity
// coefficient, 6 component uncertainty, 7 adjusted mean, as shown; element 0
// unused) with their include checks, and its result panels.
struct UserWorksheetWindowView {
    struct Row {
        std::array<QString, 8> cells;
        bool included = true;
    };
    QList<Row> rows;  // row i of the grid is rows[i - 1]
    QString computedValue, nominalUnits;
    QString errorSigma, errorUnits;
    QString degreesOfFreedom;  // the infinity sign when infinite
};

// The loaded worksheet gives its view through this function while it is
// loaded (UserFormsOpen element 0); an empty function removes it.
void setUserWorksheetViewProvider(std::function<UserWorksheetWindowView()> provider);
// The worksheet's view when it is loaded and gives one; nothing otherwise, and
// the report then reads the stored tables.
std::optional<UserWorksheetWindowView> CurrentUserWorksheetView(const Session& session);

// Writes the report. The narrow table while UserWorksheetInFullReport is set,
// else the wide one. tablePage is the page of the last table heading. False
// when the title font could not be set or the report could not be finished
// (the user has been told).
bool PrintUserWorksheetReport(const Analysis& analysis, Session& session, const Settings& settings,
                              ReportDocument& doc,
                              const std::optional<UserWorksheetWindowView>& window, int tablePage);
