// The summary report of the main screen.
#include "screens/MainScreen.h"

void Velmoran::PrintSummaryReport(bool) {
    commandNotAvailable(QStringLiteral("Summary Report"));
}
