#pragma once
// One line of text fields: tabs, line breaks and backslashes inside a field
// are written as \t, \n, \r and \\, so that a field never splits a line.
#include <QString>

QString escapeTabsAndLines(const QString& text);
QString unescapeTabsAndLines(const QString& text);
