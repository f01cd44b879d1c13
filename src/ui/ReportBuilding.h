#pragma once
// Report documents built whole (started, written, ended) over the state a
// window does not hold: the analysis, the session and the settings.
#include <QString>
#include <functional>
#include <memory>

struct Analysis;
struct Session;
struct Settings;
class ReportDocument;

class ReportBuilding {
public:
    virtual ~ReportBuilding();

    // Writes a report section; it works on copies of the analysis and the
    // session, so that what it computes stays out of the open analysis, and
    // on the settings.
    using ReportWriter = std::function<bool(Analysis&, Session&, Settings&, ReportDocument&)>;
    // Writes a report over a session of the caller's own, reading the open
    // analysis as it stands.
    using SheetWriter =
        std::function<bool(const Analysis&, Session&, const Settings&, ReportDocument&)>;

    // A document built whole by write: started, written, ended. False when
    // it could not be.
    virtual bool buildReport(ReportDocument& doc, const ReportWriter& write) = 0;
    // A document built whole by write over sheet: started, written, ended.
    // False when it could not be.
    virtual bool buildReportFrom(Session& sheet, ReportDocument& doc, const SheetWriter& write) = 0;
    // A document built whole by write, which reads nothing of the analysis:
    // started, written, ended. False when it could not be.
    virtual bool buildPlainReport(ReportDocument& doc,
                                  const std::function<bool(ReportDocument&)>& write) = 0;
    // A document in landscape built whole by write: started, written, ended.
    // False when it could not be.
    virtual bool buildLandscapeReport(ReportDocument& doc, const ReportWriter& write) = 0;
    // A report document started with the page set-up of every report
    // (portrait).
    virtual void startReportDocument(ReportDocument& doc) = 0;
    // A copy of the session as it stands, for a report written over rows of
    // the caller's own (buildReportFrom, ReportViewing::previewDocumentFrom).
    virtual std::unique_ptr<Session> copyOfSession() const = 0;
};
