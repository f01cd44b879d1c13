#include "document/AnalysisReader.h"

#include <QFile>

#include "model/State.h"
#include "platform/UiServices.h"

void ReadAnalysisFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MsgBox(QStringLiteral("Unable to read ") + path + QStringLiteral("."), MsgButtons::OK,
               MsgIcon::Exclamation, QStringLiteral("File Read Error"));
        ErrorFlag = true;
        return;
    }
    const QByteArray head = file.read(16);
    if (!head.startsWith("\"ZVKVLM\"") && !head.startsWith("ZVKVLM")) {
        MsgBox(QStringLiteral("Not a valid Analysis file."), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("File Read Error"));
        ErrorFlag = true;
        return;
    }
    MsgBox(QStringLiteral("Reading analysis files is not available yet."), MsgButtons::OK,
           MsgIcon::Information, QStringLiteral("File Read Error"));
    ErrorFlag = true;
}
