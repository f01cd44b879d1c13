#pragma once
// The environment error source worksheet's guidance: its four topics as the
// marked-up text of the procedure panel and as the printed runs, with the
// words that follow the worksheet mode.
#include <QString>
#include <vector>

namespace environment {

// -1 general, 0 correction, 1 variation, 2 environment parameter data; any
// other number is topic 1.
int procedureTopic(int topic);
// The right part of the printout's page header.
QString procedureTitle(int topic);
// The text in the panel's markup (\H heading, \B bold, \J link).
QString procedureMarkup(int topic, bool variationMode);

struct ProcedurePrintPiece {
    QString text;
    bool bold = false;
    double size = 10;
    bool superscript = false;  // raised, in 8 points
};
// The printout's body: the topic without its heading line and its links.
std::vector<ProcedurePrintPiece> procedurePrintPieces(int topic, bool variationMode);

}  // namespace environment
