/*
 * Each command group has its own replaceable opening in one table that lives for the whole run.
 * Until a caller installs another, a command ends in a message box that names it.
 */
#include "system/ui/SystemModelSeams.h"

#include <array>

#include "platform/UiServices.h"

namespace {

using Seam = WindowSeam<QWidget*, QString>;

void notice(QWidget*, const QString& command) {
    MsgBox(QStringLiteral("%1 is not available yet.").arg(command), MsgButtons::OK,
           MsgIcon::Information);
}

Seam& seam(SystemModelCommandGroup group) {
    static std::array<Seam, 4> seams{Seam(notice), Seam(notice), Seam(notice), Seam(notice)};
    // The group indexes the table unchecked, so a new enumerator needs its own entry above.
    return seams[std::size_t(group)];
}

}  // namespace

void ShowSystemModelCommand(SystemModelCommandGroup group, QWidget* form, const QString& command) {
    seam(group).open(form, QString(command).remove(QLatin1Char('&')));
}

Seam::Opener setSystemModelCommand(SystemModelCommandGroup group, Seam::Opener opener) {
    return seam(group).replace(std::move(opener));
}
