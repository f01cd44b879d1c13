#include "data/ui/DatabaseSaveAs.h"

#include "model/analysis/Session.h"
#include "platform/UiServices.h"

std::optional<QString> askDatabaseSaveAs(Session& session, const QString& filter,
                                         const QString& current) {
    session.ErrorFlag = false;
    FileDialogRequest request;
    request.title = QStringLiteral("Save the Database As...");
    request.filter = filter;
    request.fileName = current.isEmpty() ? QStringLiteral("*.mdb") : current;
    request.promptOverwrite = true;
    const std::optional<QString> chosen = ui().saveFileName(request);
    if (!chosen) {
        session.ErrorFlag = true;
        return std::nullopt;
    }
    return chosen->trimmed();
}
