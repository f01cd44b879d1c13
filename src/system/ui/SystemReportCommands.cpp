/*
 * Prints or previews one of two reports, chosen by the system flag, through two nested callbacks:
 * the inner one writes the report, and the outer one has BuildReportDocument run it on a document.
 * A preview builds its document here and opens only if the build succeeds. Printing hands the
 * outer callback to PrintReportCopies and marks the step only when that call reports success.
 */
#include "system/ui/SystemReportCommands.h"

#include <QString>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ModuleReport.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/SystemReport.h"

void ShowSystemModelReport(const MainScreenGroups& groups, QWidget* form, bool system, bool preview,
                           bool markPrinted) {
    auto& [analysis, session, settings] = groups;
    const QString title =
        system ? QStringLiteral("System Analysis Report") : QStringLiteral("Module Report");
    const auto write = [&, system](Analysis& a, Session& s, ReportDocument& d) {
        return system ? PrintSystemReport(a, s, settings, d)
                      : PrintModuleReport(a, s, settings, d, session.CurrentModule, 1);
    };
    const auto build = [&](ReportDocument& doc) {
        return BuildReportDocument(analysis, session, settings, doc, write);
    };
    if (preview) {
        // The export renders the report again by this kind.
        session.ReportKind = system ? ReportKinds::System : ReportKinds::SysModule;
        ReportDocument doc;
        if (build(doc))
            previewReport(analysis, session, settings, doc, form, title);
    } else if (PrintReportCopies(form, title, build) && markPrinted) {
        // Grown to five entries before index 4 is written, which in a shorter list would lie past
        // the end.
        if (session.ReportPrinted.size() < 5)
            session.ReportPrinted.resize(5);
        session.ReportPrinted[4] = -1;
    }
}
