#pragma once
// Finds every help context number the program's sources open: the arguments
// of ShowHelpTopic and ShowEquationLanguageHelp, followed through the
// constants, tables, struct fields, functions and forwarding parameters they
// come from. A call whose argument cannot be followed is reported, so that a
// new way of opening help cannot slip past the check of the pages.
#include <QMap>
#include <QString>
#include <QStringList>

struct HelpContextScan {
    // Context number -> where it is opened ("src/x/y.cpp:12").
    QMap<int, QStringList> topics;     // the program's help
    QMap<int, QStringList> equations;  // the equation language's help; 0 its contents
    // Calls whose argument could not be followed, with the reason.
    QStringList unresolved;
};

// Scans every .cpp and .h under sourceRoot (the src folder).
HelpContextScan scanHelpContexts(const QString& sourceRoot);
