#pragma once
// The option groups of the settings file that the file utilities read and
// write: report cover texts, included rows of the main table, the start-up
// screen, report fonts, blank zeros and the message switches.
#include <QString>

// False when the settings file could not be written.
bool SaveReportOptions();
void ReadMainScreenOptions();
// "Screen Name" of "Startup Screen", untrimmed; "Analysis Guide" when missing.
QString ReadStartupScreen();
void ReadReportFonts();
// False when the stored value is neither a Boolean word nor a number; the
// option then keeps its value.
bool ReadBlankZerosOption();
void WriteBlankZerosOption();
void ReadMessageOptions();
