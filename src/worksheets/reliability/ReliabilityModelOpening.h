#pragma once
// How other windows open the reliability model worksheet, without its window class.
class QWidget;

// Opens the worksheet modally for the subject or the measuring parameter as
// the main screen does (FormControlCommand, CurrentParameterKind and the two
// flags); CurrentScreen stays the opener's. True when it ended with OK.
bool ShowReliabilityModelWorksheet(QWidget* receiver, bool subject);
