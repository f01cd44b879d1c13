#pragma once
// The option groups of the settings file that the file utilities read and
// write: report cover texts, included rows of the main table, the start-up
// screen, report fonts, blank zeros and the message switches.
#include <QString>
#include <array>

#include "model/Types.h"
#include "model/analysis/StateGroups.h"

struct ReportCover;

// The report cover texts of the "ReportOptions" section, by key.
struct ReportOptionText {
    const char* key;
    QString ReportCover::*value;
};
const std::array<ReportOptionText, 9>& ReportOptionTexts();
// False when the settings file could not be written.
bool SaveReportOptions(const ReportCover& cover);
bool SaveReportOptions(const Analysis& analysis);
void ReadMainScreenOptions(Analysis& analysis);
// "Screen Name" of "Startup Screen", untrimmed; "Analysis Guide" when missing.
QString ReadStartupScreen();
void ReadReportFonts(Settings& settings);
void ReadReportFonts(ReportFontTable& fonts);
// False when the stored value is neither a Boolean word nor a number; the
// option then keeps its value.
bool ReadBlankZerosOption(Settings& settings);
void WriteBlankZerosOption(Settings& settings);
void ReadMessageOptions(Settings& settings);
