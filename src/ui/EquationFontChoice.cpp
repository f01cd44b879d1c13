/*
 * Lets the user change the equation font and keeps the stored copy in step. The font is loaded
 * again, offered in the dialog, and on acceptance assigned to the settings and written to the
 * profile section they are read from. The overload on Settings wraps them with equationFontOf and
 * hands over to the other.
 */
#include "ui/EquationFontChoice.h"

#include "core/EquationFormatting.h"
#include "model/analysis/Settings.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"

namespace {

QFont fontOf(const QString& name, int size, bool bold, bool italic) {
    QFont font(name, size);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

}  // namespace

QFont equationFont(const Settings& settings) {
    return fontOf(settings.EquationFontName, settings.EquationFontSize, settings.EquationFontBold,
                  settings.EquationFontItalic);
}

std::optional<QFont> ChooseEquationFont(const EquationFontSettings& font) {
    // Loading comes first, so that the dialog opens on the stored values and not on stale ones.
    LoadEquationFont(font);
    FontChoice initial;
    initial.title = QStringLiteral("Equation Font");
    initial.name = font.name.isEmpty() ? QStringLiteral("Arial") : font.name;
    // A size below 1 opens the dialog at 10.
    initial.size = font.size < 1 ? 10 : font.size;
    initial.italic = font.italic;
    initial.bold = font.bold;
    const std::optional<FontChoice> chosen = ui().chooseFont(initial);
    if (!chosen)
        return std::nullopt;
    font.name = chosen->name;
    font.size = chosen->size;
    font.italic = chosen->italic;
    font.bold = chosen->bold;
    const QString section = QStringLiteral("Equation Font");
    WriteProfileString(section, QStringLiteral("Font Name"), font.name);
    WriteProfileString(section, QStringLiteral("Font Size"), QString::number(font.size));
    // Flags are written as -1 for true and 0 for false.
    WriteProfileString(section, QStringLiteral("Font Italic"),
                       font.italic ? QStringLiteral("-1") : QStringLiteral("0"));
    WriteProfileString(section, QStringLiteral("Font Bold"),
                       font.bold ? QStringLiteral("-1") : QStringLiteral("0"));
    return fontOf(font.name, font.size, font.bold, font.italic);
}

std::optional<QFont> ChooseEquationFont(Settings& settings) {
    return ChooseEquationFont(equationFontOf(settings));
}
