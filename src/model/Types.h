#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// Ten report words at the indices 1 to 10; index 0 is unused.
using ReportWords = std::array<QString, 11>;
// Four page margins in twips: left, right, top, bottom.
using PageMarginArray = std::array<int, 4>;
// The items of the analysis report, 1 to 22, as the report options list them.
inline constexpr int kReportItemCount = 22;
// One flag per report section, indexed by section number.
using ReportSectionFlags = std::array<bool, kReportItemCount + 1>;
// Recent-files slots 1 to 4; index 0 is unused.
using RecentFileSlots = std::array<QString, 5>;
using IntList = QList<int>;
// The growth panel's values: 0 the confidence level (percent), 1 the growth
// figure of the standard uncertainty, 2 the projected limits.
using UGrowthValueArray = std::array<double, 3>;

// One report font: name, bold, italic, size in points.
struct ReportFont {
    QString name;
    bool bold = false;
    bool italic = false;
    double size = 0.0;
    bool operator==(const ReportFont&) const = default;
};
// Report title, subheadings, dates, labels, text.
using ReportFontTable = std::array<ReportFont, 5>;

// The fonts before anything was read: no name, no size; bold where a missing
// bold key means bold (title, subheadings, labels).
inline ReportFontTable unsetReportFonts() {
    ReportFontTable t{};
    t[0].bold = t[1].bold = t[3].bold = true;
    return t;
}
