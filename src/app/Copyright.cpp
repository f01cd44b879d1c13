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
#include "model/State.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "ui/Fonts.h"
#include "ui/SharedResources.h"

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

Copyright::Copyright(QWidget* parent) : QWidget(parent, Qt::SplashScreen) {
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
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &Copyright::Timer1_Timer);
}

bool Copyright::Form_Load(const QString& commandLine) {
    SUParameter.ToleranceUnitFactor = 1.0;
    MTEParameter.ToleranceUnitFactor = 1.0;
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
    installUnitsSelection(gSettings);
    installParameterUnitsLookup(gAnalysis, gSession, gSettings);
    ReportGraphWidth = SharedResources::instance().graphWidth;
    ReportGraphHeight = SharedResources::instance().graphHeight;

    const Separators sep = detectSeparators(QLocale());
    ThousandsSeparator = sep.thousands;
    DecimalSeparator = sep.decimal;
    DateFormatString = detectDateFormat(QLocale());

    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) {
        applyScreenMetrics(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY(),
                           screen->availableGeometry().size());
    }
    if (SmallFontsFlag) {
        for (QLabel* l : {Lbl_Status, Lbl_Date}) {
            QFont f = l->font();
            f.setPointSizeF(f.pointSizeF() * 1.2);
            l->setFont(f);
        }
    }
    ui().processEvents();
    const QStyle* st = style();
    CaptionHeight = st->pixelMetric(QStyle::PM_TitleBarHeight) * TwipsPerPixelY;
    MenuHeight =
        st->pixelMetric(QStyle::PM_MenuBarItemSpacing) + fontMetrics().height() * TwipsPerPixelY;
    FrameHeight = st->pixelMetric(QStyle::PM_DefaultFrameWidth) * TwipsPerPixelY;
    FrameWidth = st->pixelMetric(QStyle::PM_DefaultFrameWidth) * TwipsPerPixelX;
    ScrollBarWidth = st->pixelMetric(QStyle::PM_ScrollBarExtent) * TwipsPerPixelX;

    PageOrientation = 0;
    PaperSizeCode = 1;
    PageMargins = {1440, 1440, 1440, 1440};
    DisplayBackColor = 0xFFFFFF;
    DisplayForeColor = 0;
    ReadMessageOptions(gSettings);
    loadParetoSettings();
    loadShowNotesList();

    // The window is sized around its picture, the status line and date at its foot.
    const QSize pic = Image1->size();
    resize(pic);
    Lbl_Status->adjustSize();
    Lbl_Date->adjustSize();

    LoadProgramSettings(gAnalysis, gSettings);
    settleFolders();
    LoadRecentFiles(gSettings);
    ReadBlankZerosOption(gSettings);
    UserDefinedNamesOption = 0;
    SysNamesOption = 1;
    ParetoNomenclatureOption = 1;
    LoadReportOptions(gAnalysis, gSettings);

    Lbl_Date->setText(
        QLocale().toString(QDateTime::currentDateTime(), QStringLiteral("dd-MMM-yyyy   h:mm")));
    ExitConfirmed = false;
    placeLabels();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
    show();
    ui().setHourglass(true);

    AnalysisChanged = false;
    SUParameter.PhysicalLimitEntered = false;
    ToleranceRecomputeNeeded = true;
    InstrumentDbOpen = false;
    LoadPlotColors(gSettings);
    LoadBoldFontOption(gSettings);
    ReportSectionSelected.fill(false);
    DefineInstrumentFields();
    DefineParameterFields();
    fillEvaluatorWords(gSession);
    loadReportWords();
    for (ParameterRecord* p : {&SUParameter, &MTEParameter}) {
        p->PctOfReadingUnits = p->PctOfScaleUnits = p->PctOfRangeUnits = QStringLiteral("pct");
    }
    AnalysisChanged = false;
    ui().processEvents();

    TextFontName = QStringLiteral("Arial");
    SymbolFontName = QStringLiteral("Symbol");
    InstrumentPanelColor = colorNumber(palette().color(QPalette::Light));
    ReadReportFonts(gSettings);
    if (!ReportFonts[4].name.isEmpty()) {
        ReportTextFont = ReportFonts[4].name;
    } else {
        SetArialFonts();
    }
    Lbl_Status->setText(QStringLiteral("Searching for Needed Fonts"));
    if (QFontDatabase::hasFamily(QStringLiteral("Arial"))) {
        QFont f = Lbl_Status->font();
        f.setFamily(QStringLiteral("Arial"));
        Lbl_Status->setFont(f);
    }
    placeLabels();
    AnalysisChanged = false;

    prepareTempFolder();
    MainScratchpadTitle = QStringLiteral("(Untitled)");
    RootScratchpadFiles = {QString()};
    RootScratchpadTitles = {QStringLiteral("(Untitled)")};
    RootScratchpadStates = {0};

    startAnalysis(commandLine, [this](const QString& text) {
        Lbl_Status->setText(text);
        placeLabels();
    });

    if (QFileInfo(CompanyLogoFile).isFile()) {
        QImage logo;
        if (logo.load(CompanyLogoFile))
            SharedResources::instance().picLogo = logo;
    }
    LinkWindow::instance();
    StartupLinkLoaded = true;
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
    CurrentScreen.clear();
    const QString name = ReadStartupScreen().trimmed();
    if (name.isEmpty()) {
        StartupScreenName = QStringLiteral("Main Screen");
        WriteProfileString(QStringLiteral("Startup Screen"), QStringLiteral("Screen Name"),
                           StartupScreenName);
    } else {
        StartupScreenName = name;
    }
    StartupScreenIndex = 2;
    for (const MainScreenInfo& s : mainScreens()) {
        if (s.startupName == StartupScreenName)
            StartupScreenIndex = s.number - 1;
    }
    auto* form = new ToolbarForm();
    form->Form_Load();
    // The main window fills the screen (also where no window manager maximises it).
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        form->setGeometry(screen->availableGeometry());
    }
    form->showMaximized();
    form->selectTab(StartupScreenIndex);
    ui().processEvents();
    ui().setHourglass(false);
    emit mainWindowOpened(form);
    close();
    deleteLater();
}
