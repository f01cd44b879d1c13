#include "ui/EquationFontChoice.h"

#include "core/EquationFormatting.h"
#include "model/analysis/Settings.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"

QFont equationFont(const Settings& settings) {
    QFont font(settings.EquationFontName, settings.EquationFontSize);
    font.setBold(settings.EquationFontBold);
    font.setItalic(settings.EquationFontItalic);
    return font;
}

std::optional<QFont> ChooseEquationFont(Settings& settings) {
    LoadEquationFont(settings);
    FontChoice initial;
    initial.title = QStringLiteral("Equation Font");
    initial.name =
        settings.EquationFontName.isEmpty() ? QStringLiteral("Arial") : settings.EquationFontName;
    initial.size = settings.EquationFontSize < 1 ? 10 : settings.EquationFontSize;
    initial.italic = settings.EquationFontItalic;
    initial.bold = settings.EquationFontBold;
    const std::optional<FontChoice> chosen = ui().chooseFont(initial);
    if (!chosen)
        return std::nullopt;
    settings.EquationFontName = chosen->name;
    settings.EquationFontSize = chosen->size;
    settings.EquationFontItalic = chosen->italic;
    settings.EquationFontBold = chosen->bold;
    const QString section = QStringLiteral("Equation Font");
    WriteProfileString(section, QStringLiteral("Font Name"), settings.EquationFontName);
    WriteProfileString(section, QStringLiteral("Font Size"),
                       QString::number(settings.EquationFontSize));
    WriteProfileString(section, QStringLiteral("Font Italic"),
                       settings.EquationFontItalic ? QStringLiteral("-1") : QStringLiteral("0"));
    WriteProfileString(section, QStringLiteral("Font Bold"),
                       settings.EquationFontBold ? QStringLiteral("-1") : QStringLiteral("0"));
    return equationFont(settings);
}
