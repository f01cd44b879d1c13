#pragma once
// The procedure text of the bias worksheet in the markup of its hypertext
// panel: \B..\b bold, \J..\j a link, \H..\h a heading, CR LF a line break, a
// blank line after each paragraph. Also the same text as the printed runs.
#include <QString>
#include <QStringList>
#include <vector>

// Which sections the text holds: the general procedure alone, or those of
// the specification option (bias-data mode and option of the parameter).
struct ProcedureChoice {
    bool general = true;
    bool biasDataMode = false;
    bool biasDataOption = false;
};

QString ProcedureMarkup(const ProcedureChoice& choice);

// The markup as HTML for the panel; link k (in order of appearance) becomes
// the anchor "#k" and its text is links[k].
QString ProcedureHtml(const QString& markup, QStringList* links);

// The printout: titles in bold 12 points, the body in 10 points with the
// marked words bold.
struct PrintRun {
    QString text;
    bool bold = false;
    double size = 10;
};
std::vector<PrintRun> ProcedurePrintRuns(const ProcedureChoice& choice);
// The titles the printout carries, in order.
QStringList ProcedurePrintTitles(const ProcedureChoice& choice);
