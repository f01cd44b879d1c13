#include "data/ui/DatabaseSaveAs.h"

#include "platform/UiServices.h"

std::optional<QString> askDatabaseSaveAs(bool& errorFlag, const QString& filter,
                                         const QString& current) {
    errorFlag = false;
    FileDialogRequest request;
    request.title = QStringLiteral("Save the Database As...");
    request.filter = filter;
    request.fileName = current.isEmpty() ? QStringLiteral("*.mdb") : current;
    request.promptOverwrite = true;
    const std::optional<QString> chosen = ui().saveFileName(request);
    if (!chosen) {
        errorFlag = true;
        return std::nullopt;
    }
    return chosen->trimmed();
}
