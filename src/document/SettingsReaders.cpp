/*
 * Reads and writes option groups of the settings file, turning stored words and numbers into the
 * fields of Analysis, ReportCover and Settings. A missing key and an unusable value are treated
 * separately: the fallback passed to GetProfileString covers the first, the checks after it the
 * second. How strictly "True" is matched differs by group: the blank-zeros option ignores case,
 * the others do not.
 */
#include "document/SettingsReaders.h"

#include <array>

#include "model/State.h"
#include "platform/Profile.h"

namespace {

const QString kTrue = QStringLiteral("True");

// The position in kFontGroups is also the index into ReportFontTable, so reordering the groups
// would load one group's keys into another group's font.
struct FontGroup {
    const char* word;
    bool boldWhenEmpty;
    int defaultSize;
};
constexpr std::array<FontGroup, 5> kFontGroups = {{
    {"Report Title", true, 14},
    {"Subheadings", true, 12},
    {"Dates", false, 9},
    {"Labels", true, 10},
    {"Text", false, 9},
}};

QString boolText(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

QString numberText(double v) {
    return QString::number(v, 'g', 7);
}

}  // namespace

// Holds member pointers rather than addresses, so the one table serves any ReportCover, for
// loading as well as saving.
const std::array<ReportOptionText, 9>& ReportOptionTexts() {
    static const std::array<ReportOptionText, 9> texts = {
        {{"ReportTitle", &ReportCover::ReportTitle},
         {"ReportSubmitter", &ReportCover::ReportSubmitter},
         {"ReportSubmitterTitle", &ReportCover::ReportSubmitterTitle},
         {"ReportSubmitterOrg", &ReportCover::ReportSubmitterOrg},
         {"ReportApprover", &ReportCover::ReportApprover},
         {"ReportApproverTitle", &ReportCover::ReportApproverTitle},
         {"ReportApproverOrg", &ReportCover::ReportApproverOrg},
         {"ReportOrganization", &ReportCover::ReportOrganization},
         {"ReportLocation", &ReportCover::ReportLocation}}};
    return texts;
}

bool SaveReportOptions(const ReportCover& cover) {
    const QString s = QStringLiteral("ReportOptions");
    bool ok = true;
    // The write stands before "&& ok" so that it runs even after an earlier failure; the other way
    // round, one failed key would skip all the rest.
    for (const ReportOptionText& t : ReportOptionTexts())
        ok = WriteProfileString(s, QString::fromLatin1(t.key), cover.*t.value) && ok;
    return ok;
}

bool SaveReportOptions(const Analysis& analysis) {
    return SaveReportOptions(analysis.report);
}

// A missing key includes the row. The length of 5 leaves four characters, so "True" fits and
// "False" arrives as "Fals", which still differs. The comparison is case-sensitive: "true"
// excludes the row.
void ReadMainScreenOptions(Analysis& analysis) {
    for (int i = 0; i <= 11; ++i) {
        const QString v =
            GetProfileString(QStringLiteral("Main Screen Options"),
                             QStringLiteral("Include ") + QString::number(i), kTrue, 5);
        analysis.mainTable.rows[i].IncludeInTotal = v.trimmed() == kTrue;
    }
}

QString ReadStartupScreen() {
    return GetProfileString(QStringLiteral("Startup Screen"), QStringLiteral("Screen Name"),
                            QStringLiteral("Analysis Guide"), 60);
}

void ReadReportFonts(Settings& settings) {
    ReadReportFonts(settings.ReportFonts);
}

// Each font's current values are the fallbacks for missing keys, so fonts must hold valid content
// on entry. A value that is stored but empty falls to the group's own default instead.
void ReadReportFonts(ReportFontTable& fonts) {
    const QString section = QStringLiteral("Report Fonts");
    for (size_t g = 0; g < kFontGroups.size(); ++g) {
        const QString word = QString::fromLatin1(kFontGroups[g].word);
        ReportFont& font = fonts[g];
        const QString name =
            GetProfileString(section, word + QStringLiteral(" Font"), font.name, 255).trimmed();
        font.name = name.isEmpty() ? QStringLiteral("Arial") : name;
        const QString bold = GetProfileString(section, word + QStringLiteral(" FontBold"),
                                              font.bold ? kTrue : QStringLiteral("False"), 255)
                                 .trimmed();
        // An empty text takes the group's default weight: bold for "Labels", plain for "Dates".
        // Any other word than "True" means not bold.
        font.bold = bold == kTrue || (bold.isEmpty() && kFontGroups[g].boldWhenEmpty);
        const QString italic = GetProfileString(section, word + QStringLiteral(" FontItalic"),
                                                font.italic ? kTrue : QStringLiteral("False"), 255)
                                   .trimmed();
        font.italic = italic == kTrue;
        const QString sizeText =
            GetProfileString(section, word + QStringLiteral(" FontSize"),
                             font.size > 0 ? numberText(font.size) : QString(), 255);
        const double size = static_cast<float>(leadingNumber(sizeText));
        // Zero, negative and unreadable sizes all end here, so the size is always above zero.
        font.size = size > 0 ? size : kFontGroups[g].defaultSize;
    }
}

// The words are tried first, then a number, of which any but 0 switches the option on: "-1" gives
// true, "0" false.
bool ReadBlankZerosOption(Settings& settings) {
    const QString v =
        GetProfileString(QStringLiteral("Blank Zeros"), QStringLiteral("Option"), kTrue, 10)
            .trimmed();
    if (v.compare(kTrue, Qt::CaseInsensitive) == 0) {
        settings.BlankZerosOption = true;
        return true;
    }
    if (v.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) {
        settings.BlankZerosOption = false;
        return true;
    }
    bool ok = false;
    const double n = v.toDouble(&ok);
    if (!ok)
        return false;
    settings.BlankZerosOption = n != 0.0;
    return true;
}

// The word is padded with blanks to ten characters, which ReadBlankZerosOption trims off again.
void WriteBlankZerosOption(Settings& settings) {
    WriteProfileString(QStringLiteral("Blank Zeros"), QStringLiteral("Option"),
                       boolText(settings.BlankZerosOption).leftJustified(10, QLatin1Char(' ')));
}

void ReadMessageOptions(Settings& settings) {
    const QString section = QStringLiteral("Messages");
    // A message is suppressed only when its Msg key is "True" and its Opt key is something other
    // than "0". "True" with "0" still shows it, and so do missing keys, since their fallbacks are
    // "False" and "0".
    auto read = [&](const char* msgKey, const char* optKey) {
        bool show =
            GetProfileString(section, QString::fromLatin1(msgKey), QStringLiteral("False"), 60)
                .trimmed() != kTrue;
        if (GetProfileString(section, QString::fromLatin1(optKey), QStringLiteral("0"), 60)
                .trimmed() == QStringLiteral("0")) {
            show = true;
        }
        return show;
    };
    settings.ShowUserWorksheetMessage = read("BypassUserWkshtMsg", "BypassUserWkshtOpt");
    settings.ShowUserDeleteMessage = read("BypassUserDeleteMsg", "BypassUserDeleteOpt");
    settings.ShowUserInsertMessage = read("BypassUserInsertMsg", "BypassUserInsertOpt");
}
