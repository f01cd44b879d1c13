#pragma once
// The equation font as the windows with an equation section let the analyst
// choose it: the font dialog opened on the settings file's [Equation Font]
// (read again first), and the choice written back there.
#include <QFont>
#include <optional>

struct EquationFontSettings;
struct Settings;

// The font of EquationFontName, EquationFontSize, EquationFontItalic and
// EquationFontBold.
QFont equationFont(const Settings& settings);
// Reloads the equation font, shows the font dialog ("Equation Font") and,
// unless it is cancelled, stores and writes the chosen font. The chosen
// font, or nothing when the dialog was cancelled.
std::optional<QFont> ChooseEquationFont(Settings& settings);
std::optional<QFont> ChooseEquationFont(const EquationFontSettings& font);
