#include "system/ui/SystemReportCommands.h"

#include <QString>

#include "model/Screens.h"
#include "model/State.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ModuleReport.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/SystemReport.h"

void ShowSystemModelReport(QWidget* form, bool system, bool preview, bool markPrinted) {
    const QString kind = CurrentParameterKind;
    const QString title =
        system ? QStringLiteral("System Analysis Report") : QStringLiteral("Module Report");
    const auto write = [system](ReportDocument& d) {
        return system ? PrintSystemReport(gAnalysis, gSession, gSettings, d)
                      : PrintModuleReport(gAnalysis, gSession, gSettings, d, 1);
    };
    const auto build = [&write](ReportDocument& doc) {
        return BuildReportDocument(gSession, gSettings, doc, write);
    };
    if (preview) {
        // The export renders the report again by this kind.
        ReportKind = system ? ReportKinds::System : ReportKinds::SysModule;
        ReportDocument doc;
        if (build(doc))
            previewReport(gAnalysis, gSession, gSettings, doc, form, title);
    } else if (PrintReportCopies(form, title, build) && markPrinted) {
        if (ReportPrinted.size() < 5)
            ReportPrinted.resize(5);
        ReportPrinted[4] = -1;
    }
    CurrentParameterKind = kind;
}
