#include "app/Copyright.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include "app/LinkWindow.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "app/ToolbarForm.h"
#include "data/InstrumentDatabase.h"
#include "data/ReferenceDatabases.h"
#include "data/ui/ParameterUnitsLookup.h"
#include "data/ui/UnitsSelection.h"
#include "document/ProgramSettings.h"
#include "document/RecentFiles.h"
#include "document/SettingsReaders.h"
#include "model/EvaluatorWords.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberSettings.h"
#include "tools/RunMenuTools.h"
#include "ui/Fonts.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"
#include "worksheets/WorksheetWindows.h"

namespace {

QPixmap startupPicture() {
    QPixmap pix(480, 300);
    QPainter p(&pix);
    QLinearGradient g(0, 0, 0, pix.height());
    g.setColorAt(0, QColor(18, 52, 86));
    g.setColorAt(1, QColor(64, 120, 160));
    p.fillRect(pix.rect(), g);
    p.setPen(Qt::white);
    QFont title(QStringLiteral("Arial"), 30, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(0, 60, pix.width(), 60), Qt::AlignCenter, QStringLiteral("Velmoran"));
    QFont sub(QStringLiteral("Arial"), 12);
    p.setFont(sub);
    p.drawText(QRect(0, 125, pix.width(), 30), Qt::AlignCenter,
               QStringLiteral("Measurement Uncertainty Analysis"));
    return pix;
}

// Windows colour number of a colour: red + 256 green + 65536 blue.
int colorNumber(const QColor& c) {
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

}  // namespace

Copyright::Copyright(const StateGroups& groups, const WorksheetServices& services, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen), GroupMembers(groups), services_(services) {
    setObjectName(QStringLiteral("Copyright"));
    setWindowTitle(QStringLiteral("Starting Velmoran..."));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(startupPicture());
    Image1->move(0, 0);
    Image1->resize(Image1->pixmap().size());
    Lbl_Status = new QLabel(this);
    Lbl_Status->setObjectName(QStringLiteral("Lbl_Status"));
    Lbl_Date = new QLabel(this);
    Lbl_Date->setObjectName(QStringLiteral("Lbl_Date"));
    for (QLabel* l : {Lbl_Status, Lbl_Date}) {
        l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    }
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    // Qt's default timer may fire 5 % early or late; the splash stays its 3000 ms.
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &Copyright::Timer1_Timer);
}

bool Copyright::Form_Load(const QString& commandLine) {
    // The help is found by the program's own settings.
    bindHelpSettings(settings_);
    SharedResources::bind(session_, settings_);
    bindRunMenuTools();
    bindWorksheetWindows();
    analysis_.records.SUParameter.ToleranceUnitFactor = 1.0;
    analysis_.records.MTEParameter.ToleranceUnitFactor = 1.0;
    if (!acquireSingleInstance()) {
        MsgBox(QStringLiteral("Velmoran is already running."), MsgButtons::OK, MsgIcon::None,
               kProgramTitle);
        return false;
    }
    // Before the resource window reads the units key and the settings reader
    // upgrades the instrument database.
    prepareReferenceDatabases(defaultHomeFolder());
    LoadToolbarImages();
    if (!SharedResources::instance().loadSucceeded())
        return false;
    installUnitsSelection(settings_.UnitsDatabasePath);
    installParameterUnitsLookup(
        {analysis_.records.MeasurementArea, session_.ErrorFlag, settings_.UnitsDatabasePath});
    session_.ReportGraphWidth = SharedResources::instance().graphWidth;
    session_.ReportGraphHeight = SharedResources::instance().graphHeight;

    const Separators sep = detectSeparators(QLocale());
    settings_.ThousandsSeparator = sep.thousands;
    settings_.DecimalSeparator = sep.decimal;
    // Numbers are read and written with the machine's separators from now on.
    setNumberSeparators(
        {.thousands = settings_.ThousandsSeparator, .decimal = settings_.DecimalSeparator});
    settings_.DateFormatString = detectDateFormat(QLocale());

    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) {
        applyScreenMetrics(session_, screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY(),
                           screen->availableGeometry().size());
    }
    if (session_.SmallFontsFlag) {
        for (QLabel* l : {Lbl_Status, Lbl_Date}) {
            QFont f = l->font();
            f.setPointSizeF(f.pointSizeF() * 1.2);
            l->setFont(f);
        }
    }
    ui().processEvents();
    const QStyle* st = style();
    session_.ScrollBarWidth = st->pixelMetric(QStyle::PM_ScrollBarExtent) * session_.TwipsPerPixelX;

    settings_.PageOrientation = 0;
    settings_.PaperSizeCode = 1;
    settings_.PageMargins = {1440, 1440, 1440, 1440};
    settings_.DisplayBackColor = 0xFFFFFF;
    settings_.DisplayForeColor = 0;
    ReadMessageOptions(settings_);
    loadParetoSettings(settings_);
    loadShowNotesList(settings_);

    // The window is sized around its picture, the status line and date at its foot.
    const QSize pic = Image1->size();
    resize(pic);
    Lbl_Status->adjustSize();
    Lbl_Date->adjustSize();

    LoadProgramSettings(analysis_, settings_);
    OpenInstrumentDatabase(settings_.InstrumentDatabasePath);
    settleFolders(session_, settings_);
    LoadRecentFiles(settings_);
    ReadBlankZerosOption(settings_);
    settings_.UserDefinedNamesOption = 0;
    settings_.SysNamesOption = 1;
    settings_.ParetoNomenclatureOption = 1;
    LoadReportOptions(analysis_.report, settings_);

    Lbl_Date->setText(
        QLocale().toString(QDateTime::currentDateTime(), QStringLiteral("dd-MMM-yyyy   h:mm")));
    session_.ExitConfirmed = false;
    placeLabels();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
    show();
    ui().setHourglass(true);

    session_.AnalysisChanged = false;
    analysis_.records.SUParameter.PhysicalLimitEntered = false;
    session_.ToleranceRecomputeNeeded = true;
    session_.InstrumentDbOpen = false;
    LoadPlotColors(settings_);
    LoadBoldFontOption(settings_);
    session_.ReportSectionSelected.fill(false);
    DefineInstrumentFields();
    DefineParameterFields();
    fillEvaluatorWords(session_);
    loadReportWords(settings_);
    for (ParameterRecord* p : {&analysis_.records.SUParameter, &analysis_.records.MTEParameter}) {
        p->PctOfReadingUnits = p->PctOfScaleUnits = p->PctOfRangeUnits = QStringLiteral("pct");
    }
    session_.AnalysisChanged = false;
    ui().processEvents();

    settings_.TextFontName = QStringLiteral("Arial");
    settings_.SymbolFontName = QStringLiteral("Symbol");
    settings_.InstrumentPanelColor = colorNumber(palette().color(QPalette::Light));
    ReadReportFonts(settings_);
    if (!settings_.ReportFonts[4].name.isEmpty()) {
        settings_.ReportTextFont = settings_.ReportFonts[4].name;
    } else {
        SetArialFonts(settings_);
    }
    Lbl_Status->setText(QStringLiteral("Searching for Needed Fonts"));
    if (QFontDatabase::hasFamily(QStringLiteral("Arial"))) {
        QFont f = Lbl_Status->font();
        f.setFamily(QStringLiteral("Arial"));
        Lbl_Status->setFont(f);
    }
    placeLabels();
    session_.AnalysisChanged = false;

    prepareTempFolder(session_, settings_);
    session_.MainScratchpadTitle = QStringLiteral("(Untitled)");
    analysis_.root.RootScratchpadFiles = {QString()};
    session_.RootScratchpadTitles = {QStringLiteral("(Untitled)")};
    session_.RootScratchpadStates = {0};

    startAnalysis(groups(), commandLine, [this](const QString& text) {
        Lbl_Status->setText(text);
        placeLabels();
    });

    if (QFileInfo(settings_.CompanyLogoFile).isFile()) {
        QImage logo;
        if (logo.load(settings_.CompanyLogoFile))
            SharedResources::instance().picLogo = logo;
    }
    LinkWindow::load(groups());
    session_.StartupLinkLoaded = true;
    Timer1->start();
    return true;
}

void Copyright::placeLabels() {
    const int margin = 16;
    Lbl_Status->adjustSize();
    Lbl_Date->adjustSize();
    const int top = Image1->height() - Lbl_Status->height() * 3 / 2 - 2;
    Lbl_Status->move(margin, top);
    Lbl_Date->move(Image1->width() - Lbl_Date->width() - margin, top);
}

void Copyright::Timer1_Timer() {
    Timer1->stop();
    session_.CurrentScreen.clear();
    const QString name = ReadStartupScreen().trimmed();
    if (name.isEmpty()) {
        settings_.StartupScreenName = QStringLiteral("Main Screen");
        WriteProfileString(QStringLiteral("Startup Screen"), QStringLiteral("Screen Name"),
                           settings_.StartupScreenName);
    } else {
        settings_.StartupScreenName = name;
    }
    settings_.StartupScreenIndex = 2;
    for (const MainScreenInfo& s : mainScreens()) {
        if (s.startupName == settings_.StartupScreenName)
            settings_.StartupScreenIndex = s.number - 1;
    }
    auto* form = new ToolbarForm(groups(), services_);
    form->Form_Load();
    // The main window fills the screen (also where no window manager maximises it).
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        form->setGeometry(screen->availableGeometry());
    }
    form->showMaximized();
    form->selectTab(settings_.StartupScreenIndex);
    ui().processEvents();
    ui().setHourglass(false);
    emit mainWindowOpened(form);
    close();
    deleteLater();
}
