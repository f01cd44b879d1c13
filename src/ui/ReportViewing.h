#pragma once
// Finished report documents shown and printed, and the report choices the
// analyst makes (options, fonts, labels).
#include <QString>
#include <functional>

#include "model/Types.h"
#include "ui/ReportBuilding.h"

class QWidget;

class ReportViewing {
public:
    virtual ~ReportViewing();

    // The preview window over a finished document.
    virtual void previewDocument(const ReportDocument& doc, QWidget* parent,
                                 const QString& title) = 0;
    // The preview window over a document written from sheet, a session of
    // the caller's own in place of the process's.
    virtual void previewDocumentFrom(const ReportDocument& doc, Session& sheet, QWidget* parent,
                                     const QString& title) = 0;
    // The preview of a worksheet's report section in doc, with that section
    // selected and the analyst's report choices left as they are.
    virtual void previewWorksheetReport(const ReportDocument& doc, QWidget* parent,
                                        const QString& title, int section) = 0;
    // The printer dialog, then each copy built whole by write and printed;
    // prepare, when given, runs once the dialog is accepted. False when the
    // dialog was cancelled.
    virtual bool printReportCopies(QWidget* parent, const QString& title,
                                   const ReportBuilding::ReportWriter& write,
                                   const std::function<void()>& prepare = {}) = 0;
    // The preferred labels of the reports.
    virtual const ReportWords& reportNomenclature() const = 0;
    // The report menus' Report Fonts item at fontsItem and Preferred Labels
    // after it; false, and nothing shown, for any other item.
    virtual bool showReportFontsOrLabels(int item, int fontsItem) = 0;
    // The report options dialog, modal over opener.
    virtual void showReportOptions(QWidget* opener) = 0;
};
