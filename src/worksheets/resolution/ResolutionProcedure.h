#pragma once
// The resolution worksheet's procedure topics ("General", "Analog",
// "Digital") in the markup of its hypertext pane, and as printed runs.
#include <QString>
#include <vector>

#include "ui/ProcedureText.h"

namespace resolution {
enum class Topic { General, Analog, Digital };
QString TopicMarkup(Topic topic);
// The printout's title of a topic: "General Remarks", "Procedure for Analog
// Displays" or "Procedure for Digital Displays".
QString TopicPrintTitle(Topic topic);
// The title in bold 12 points, then the text in 10 points with headings and
// field names bold and the markup taken out.
std::vector<PrintRun> TopicPrintRuns(Topic topic);
}  // namespace resolution
