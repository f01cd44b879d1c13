#pragma once
// The conventions and settings that the start-up settles, as functions over
// plain data so that each rule can be checked on its own.
#include <QLocale>
#include <QSize>
#include <QString>
#include <functional>

#include "model/analysis/StateGroups.h"

struct Separators {
    QString thousands = QStringLiteral(" ");
    QString decimal = QStringLiteral(" ");
};

// Tests "1 018", "1,018" and "1.018" with the locale's number conversion: a
// value of exactly 1018 names the thousands separator, a value below 10 the
// decimal separator; a later candidate replaces an earlier one.
Separators detectSeparators(const QLocale& locale);

// The first of "28-May-1997", "May-28-1997", "1997-May-28", "1997-28-May" and
// "28-1997-May" that the locale reads as a date (its fields in the order of
// the locale's short date, the month in its language or English) gives "dd-mmm-yyyy",
// "mmm-dd-yyyy", "yyyy-mmm-dd", "yyyy-dd-mmm" or "dd-yyyy-mmm"; empty when none.
QString detectDateFormat(const QLocale& locale);

// Screen metrics from the logical resolution and the full-screen client area.
void applyScreenMetrics(Session& session, double logicalDpiX, double logicalDpiY,
                        QSize fullScreenClient);

// The Pareto plot's settings, created as 3, 4 and 7 when missing.
void loadParetoSettings(Settings& settings);
// "Show Notes List" of the analysis description.
void loadShowNotesList(Settings& settings);
// Settles the home folder, the analysis folder and the help paths, and writes
// "Directory" and "Help File" back.
void settleFolders(Session& session, Settings& settings);
// The report words, from "Include/Reports Nomenclature.ss3" when it exists.
void loadReportWords(Settings& settings);
// Clears the diagram's temporary file and makes the "Temp" folder.
void prepareTempFolder(Session& session, Settings& settings);
// The path that the command line names: trimmed, surrounding quotes removed.
QString commandLinePath(const QString& commandLine);
// Opens the analysis named by the command line, or starts a new one; status
// receives the status line to show.
void startAnalysis(const StateGroups& groups, const QString& commandLine,
                   const std::function<void(const QString&)>& status = {});
