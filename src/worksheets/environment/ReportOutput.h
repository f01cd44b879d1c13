#pragma once
// An environment window's report on the preview window or on the printer:
// the preview shows one document that build writes whole; the printer has
// one built for each copy chosen in its dialog.
#include <QString>
#include <functional>

#include "platform/ui/PrintPreview.h"
#include "reports/PrintPreviewWindow.h"

inline void PreviewOrPrintReport(ReportViewing& viewing, QWidget* parent, const QString& title,
                                 bool preview, const std::function<bool(ReportDocument&)>& build) {
    if (!preview) {
        PrintReportCopies(parent, title, build);
        return;
    }
    ReportDocument doc;
    build(doc);
    viewing.previewDocument(doc, parent, title);
}
