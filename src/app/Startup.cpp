#include "app/Startup.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/FilePaths.h"
#include "document/ProgramSettings.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/GridFile.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "system/DiagramHandOver.h"
#include "tools/guide/GuideTopicArchive.h"

Separators detectSeparators(const QLocale& locale) {
    Separators s;
    const QString candidates[] = {QStringLiteral(" "), QStringLiteral(","), QStringLiteral(".")};
    for (const QString& c : candidates) {
        bool ok = false;
        const double v = locale.toDouble(QStringLiteral("1") + c + QStringLiteral("018"), &ok);
        if (!ok)
            continue;
        if (v == 1018.0) {
            s.thousands = c;
        } else if (v < 10.0) {
            s.decimal = c;
        }
    }
    return s;
}

namespace {

// The order of day, month and year in a date format, as "dMy", "Mdy",
// "yMd"...; empty when the format lacks one of them.
QString fieldOrder(const QString& format) {
    QString order;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && QStringLiteral("dMy").contains(c) && !order.contains(c))
            order += c;
    }
    return order.size() == 3 ? order : QString();
}

// A date text as the locale recognises it: its fields in the order of the
// locale's short date, the month with the locale's name or the English one.
bool isDateText(const QLocale& locale, const QString& text, const QString& format) {
    const QString order = fieldOrder(locale.dateFormat(QLocale::ShortFormat));
    if (order.isEmpty() || order != fieldOrder(format))
        return false;
    return locale.toDate(text, format).isValid() || QLocale::c().toDate(text, format).isValid();
}

}  // namespace

QString detectDateFormat(const QLocale& locale) {
    struct Candidate {
        const char* text;
        const char* qtFormat;
        const char* result;
    };
    static const Candidate candidates[] = {
        {"28-May-1997", "dd-MMM-yyyy", "dd-mmm-yyyy"},
        {"May-28-1997", "MMM-dd-yyyy", "mmm-dd-yyyy"},
        {"1997-May-28", "yyyy-MMM-dd", "yyyy-mmm-dd"},
        {"1997-28-May", "yyyy-dd-MMM", "yyyy-dd-mmm"},
        {"28-1997-May", "dd-yyyy-MMM", "dd-yyyy-mmm"},
    };
    for (const Candidate& c : candidates) {
        if (isDateText(locale, QString::fromLatin1(c.text), QString::fromLatin1(c.qtFormat))) {
            return QString::fromLatin1(c.result);
        }
    }
    return {};
}

void applyScreenMetrics(Session& session, double logicalDpiX, double logicalDpiY,
                        QSize fullScreenClient) {
    if (logicalDpiX > 0)
        session.TwipsPerPixelX = static_cast<int>(std::lround(1440.0 / logicalDpiX));
    if (logicalDpiY > 0)
        session.TwipsPerPixelY = static_cast<int>(std::lround(1440.0 / logicalDpiY));
    session.SmallFontsFlag = session.TwipsPerPixelX > 12;
    session.ScreenScaleX = fullScreenClient.width() / 1024.0;
    session.ScreenScaleY = fullScreenClient.height() / 768.0;
    if (session.SmallFontsFlag) {
        const double f = session.TwipsPerPixelX / 12.0;
        session.ScreenScaleX *= f;
        session.ScreenScaleY *= f;
    }
}

void loadParetoSettings(Settings& settings) {
    const QString section = QStringLiteral("Pareto");
    auto read = [&](const char* key, int current) {
        return static_cast<int>(std::lround(leadingNumber(
            GetProfileString(section, QString::fromLatin1(key), QString::number(current), 3)
                .trimmed())));
    };
    settings.ParetoGraphStyle = read("Graph Style", settings.ParetoGraphStyle);
    if (settings.ParetoGraphStyle != 0) {
        settings.ParetoGraphType = read("Graph Type", settings.ParetoGraphType);
        settings.ParetoGraphBackground = read("Graph Background", settings.ParetoGraphBackground);
        return;
    }
    settings.ParetoGraphStyle = 3;
    settings.ParetoGraphType = 4;
    settings.ParetoGraphBackground = 7;
    WriteProfileString(section, QStringLiteral("Graph Style"), QStringLiteral("3"));
    WriteProfileString(section, QStringLiteral("Graph Type"), QStringLiteral("4"));
    WriteProfileString(section, QStringLiteral("Graph Background"), QStringLiteral("7"));
}

void loadShowNotesList(Settings& settings) {
    const QString v =
        GetProfileString(QStringLiteral("Analysis Description"), QStringLiteral("Show Notes List"),
                         settings.ShowNotesList ? QStringLiteral("True") : QStringLiteral("False"),
                         6)
            .trimmed();
    if (v.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) {
        settings.ShowNotesList = true;
    } else if (v.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) {
        settings.ShowNotesList = false;
    } else {
        bool ok = false;
        const double n = v.toDouble(&ok);
        if (ok)
            settings.ShowNotesList = n != 0.0;
    }
}

void settleFolders(Session& session, Settings& settings) {
    if (settings.HomeFolder.trimmed().isEmpty()) {
        settings.HomeFolder = defaultHomeFolder();
        SaveHomeDirectory(settings);
    }
    if (settings.HomeFolder.size() > 1 && settings.HomeFolder.endsWith(QLatin1Char('/')))
        settings.HomeFolder.chop(1);
    // A desktop start leaves the working folder anywhere: without a folder
    // of their own, analyses are kept in the home folder's.
    if (settings.AnalysisFilesFolder.trimmed().isEmpty()) {
        settings.AnalysisFilesFolder = settings.HomeFolder + QStringLiteral("/Analysis Files");
        QDir().mkpath(settings.AnalysisFilesFolder);
    }
    session.AnalysisFileFolder = settings.AnalysisFilesFolder;
    setFileDialogFallbackFolder([&session] { return session.AnalysisFileFolder; });
    if (settings.HelpFilePath.trimmed().isEmpty()) {
        settings.HelpFilePath = settings.HomeFolder + QStringLiteral("/Help/Velmo3.hlp");
    }
    settings.ScriptHelpFilePath = settings.HomeFolder + QStringLiteral("/Help/VBScript.hlp");
    WriteProfileString(QStringLiteral("Home Location"), QStringLiteral("Directory"),
                       settings.HomeFolder);
    WriteProfileString(QStringLiteral("Home Location"), QStringLiteral("Help File"),
                       settings.HelpFilePath);
    // The folders the program keeps its own files in.
    for (const char* sub : {"Help", "Include", "Temp", "Analysis Guide Files"}) {
        QDir().mkpath(settings.HomeFolder + QLatin1Char('/') + QString::fromLatin1(sub));
    }
    // The guide's topics: the archive the program ships, unless the user has one.
    installShippedGuideArchive(settings);
}

void loadReportWords(Settings& settings) {
    const char* defaults[] = {"Analysis Description",
                              "Measurement Area",
                              "Measuring Parameter",
                              "Measuring Unit",
                              "Notes",
                              "Operator Bias",
                              "Random",
                              "SMPC",
                              "Subject Parameter",
                              "Subject Unit"};
    for (int i = 1; i <= 10; ++i) {
        settings.DefaultReportNomenclature[i] = QString::fromLatin1(defaults[i - 1]);
    }
    GridFileData grid;
    const QString path = settings.HomeFolder + QStringLiteral("/Include/Reports Nomenclature.ss3");
    if (!QFileInfo::exists(path) || !readGridFile(path, grid)) {
        for (int i = 1; i <= 10; ++i)
            settings.ReportNomenclature[i] = settings.DefaultReportNomenclature[i];
        return;
    }
    const bool useDefault =
        leadingNumber(GetProfileString(QStringLiteral("Reports Nomenclature"),
                                       QStringLiteral("Use Default"), QString(), 5)) != 0.0;
    for (int i = 1; i <= 10; ++i) {
        const QString word = grid.text(i, 1).trimmed();
        const QString preferred = grid.text(i, 2).trimmed();
        settings.ReportNomenclature[i] = useDefault || preferred.isEmpty() ? word : preferred;
    }
}

void prepareTempFolder(Session& session, Settings& settings) {
    ResetTemporaryDiagram(session, settings);
    QDir().mkpath(settings.HomeFolder + QStringLiteral("/Temp"));
}

QString commandLinePath(const QString& commandLine) {
    QString path = commandLine.trimmed();
    // A path with blanks arrives in quotes from a shortcut or a file manager.
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2).trimmed();
    return path;
}

void startAnalysis(const StateGroups& groups, const QString& commandLine,
                   const std::function<void(const QString&)>& status) {
    Analysis& analysis = groups.analysis;
    Session& session = groups.session;
    Settings& settings = groups.settings;
    if (status)
        status(QStringLiteral("Setting Analysis Parameters"));
    const QString path = commandLinePath(commandLine);
    if (path.isEmpty()) {
        NewAnalysis(analysis, session, settings);
        session.StartupAnalysisCreated = true;
        return;
    }
    const QFileInfo file(path);
    session.AnalysisFileName = file.isFile() ? file.fileName() : QString();
    if (status)
        status(QStringLiteral("Loading ") + session.AnalysisFileName);
    session.AnalysisFileFolder = GetFolder(path);
    if (session.AnalysisFileName.isEmpty()) {
        NewAnalysis(analysis, session, settings);
        return;
    }
    ResetAnalysis(analysis, session, settings);
    // The start-up reports a file that could not be read to what comes next.
    session.ErrorFlag = !ReadAnalysisFile(analysis, session, settings, path);
    if (session.ErrorFlag) {
        // The reader has told why; what stands in memory is a new analysis,
        // and a later Save must not write it over the file that failed.
        session.AnalysisFileName = kUntitled;
        session.SUParameterUndefined = true;
        QDir::setCurrent(file.absolutePath());
        return;
    }
    session.AnalysisChanged = false;
    session.TemplateUpdateInProgress = false;
    session.SuppressDataMessages = false;
    session.ParameterSpecChanged = false;
    session.BiasOutdated[ParameterSide::Measuring] = true;
    session.BiasOutdated[ParameterSide::Subject] = true;
    RecomputeAfterLoad(analysis, session, settings);
    QDir::setCurrent(file.absolutePath());
}
