#include "ui/EquationFontChoice.h"

#include "core/EquationFormatting.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"

QFont equationFont() {
    QFont font(EquationFontName, EquationFontSize);
    font.setBold(EquationFontBold);
    font.setItalic(EquationFontItalic);
    return font;
}

std::optional<QFont> ChooseEquationFont() {
    LoadEquationFont(gSettings);
    FontChoice initial;
    initial.title = QStringLiteral("Equation Font");
    initial.name = EquationFontName.isEmpty() ? QStringLiteral("Arial") : EquationFontName;
    initial.size = EquationFontSize < 1 ? 10 : EquationFontSize;
    initial.italic = EquationFontItalic;
    initial.bold = EquationFontBold;
    const std::optional<FontChoice> chosen = ui().chooseFont(initial);
    if (!chosen)
        return std::nullopt;
    EquationFontName = chosen->name;
    EquationFontSize = chosen->size;
    EquationFontItalic = chosen->italic;
    EquationFontBold = chosen->bold;
    const QString section = QStringLiteral("Equation Font");
    WriteProfileString(section, QStringLiteral("Font Name"), EquationFontName);
    WriteProfileString(section, QStringLiteral("Font Size"), QString::number(EquationFontSize));
    WriteProfileString(section, QStringLiteral("Font Italic"),
                       EquationFontItalic ? QStringLiteral("-1") : QStringLiteral("0"));
    WriteProfileString(section, QStringLiteral("Font Bold"),
                       EquationFontBold ? QStringLiteral("-1") : QStringLiteral("0"));
    return equationFont();
}
