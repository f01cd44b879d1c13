/*
 * Builds the options dialog and carries its values from the settings to the controls and back. The
 * constructor creates the five pages and the hidden controls, and then Form_Load fills them and
 * keeps what it read in loaded_. While the dialog is open, the click handlers change the controls
 * and WorkingReportFonts. On OK, pageValues gathers everything into a copy of loaded_, and
 * acceptOptions compares and takes it. Controls, tables and values are matched by position, so the
 * order of rows, fonts, tabs and groups must agree wherever they are used. Choosing an equation
 * editor and the two font default buttons also change values outside the dialog before OK.
 */
#include "tools/OptionsDialogWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "document/SettingsReaders.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/ExternalPrograms.h"
#include "platform/UiServices.h"
#include "platform/ui/SpreadGrid.h"
#include "tools/OptionsDialog.h"
#include "tools/ProgramFiles.h"
#include "ui/ContextHelp.h"
#include "ui/DialogFrame.h"
#include "ui/DialogSetUp.h"
#include "ui/Fonts.h"
#include "ui/HelpTopics.h"

namespace {

using F = OptionsField;

// Set on each button by panelButton, so the dialog's own buttons look alike whatever the desktop
// style.
const char* const kButtonStyle =
    "QPushButton { background-color: #E6E6E6; border: 1px solid #A0A0A0; padding: 4px 14px; }"
    "QPushButton:hover { background-color: #F0F0F0; }";

// Auto-default is switched off because QDialog would otherwise let Enter in a text field press one
// of these buttons.
QPushButton* panelButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setStyleSheet(QString::fromLatin1(kButtonStyle));
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    return b;
}

// A maxLength of 0 means that no limit is set and QLineEdit keeps its own. The font summaries and
// the hidden fields use that.
QLineEdit* entry(QWidget* parent, const QString& name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// The longest text a field accepts is one character less than the buffer its key declares: a
// buffer of 64 gives 63. The limit stops the user at the keyboard, and it also cuts text that the
// program sets.
int keptLength(OptionsField field) {
    return optionsKey(field).buffer - 1;
}

QGroupBox* panel(QWidget* parent, const QString& name, const QString& caption) {
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    return g;
}

// A text field with its label on one row of a grid.
QLabel* addRow(QGridLayout* grid, int row, const QString& caption, QWidget* field) {
    // The label is made without a parent, and the grid hands it to the widget it lays out. The
    // buddy makes the letter after & in the caption move the focus to the field. The label is
    // returned so that the Applications page can line its labels up later.
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    return label;
}

// The first column as wide as its widest caption.
void fitFirstColumn(QTreeWidget* list) {
    // Fitting to the contents leaves no gap before the second column, so 16 pixels are added: a
    // fitted width of 120 becomes 136. The measure depends on the font, which is why Form_Load
    // calls this after the dialog has been set up.
    list->resizeColumnToContents(0);
    list->setColumnWidth(0, list->columnWidth(0) + 16);
}

QTreeWidget* twoColumnList(QWidget* parent, const QString& name, const QStringList& headings) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setColumnCount(2);
    list->setHeaderLabels(headings);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    // With no horizontal scroll bar a long path can't be scrolled into view. It is shortened in
    // the middle instead, which keeps the drive and the file name readable, and setFileEntry puts
    // the whole path in a tool tip.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideMiddle);
    list->header()->setStretchLastSection(true);
    list->header()->setSectionsMovable(false);
    return list;
}

// Help topics of the pages, in tab order.
constexpr int kHelpTopics[] = {547, 563, 553, 548, 549};

}  // namespace

// The result holds references to the default report fonts and to the session's tab index, so the
// session and the settings must both outlive the dialog that is given these parts.
OptionsDialogParts form_Options::partsOf(const Session& session, Settings& settings) {
    return {optionsSettingsOf(settings), settings.DefaultReportFonts, session.OptionsTabIndex,
            screenFitOf(session)};
}

// The order matters. The tabs are added in the order of kHelpTopics and of the tab index that
// Form_Load restores. The pages and the hidden controls must exist before Form_Load runs, because
// it writes to them without checking for null.
form_Options::form_Options(const OptionsDialogParts& parts, QWidget* parent)
    : QDialog(parent), p_(parts) {
    SetUpModalWindow(this, QStringLiteral("form_Options"), QStringLiteral("Options"));

    tab_Opts = new QTabWidget(this);
    tab_Opts->setObjectName(QStringLiteral("tab_Opts"));
    tab_Opts->addTab(buildGeneralPage(), QStringLiteral("  General  "));
    tab_Opts->addTab(buildApplicationsPage(), QStringLiteral("  Applications  "));
    tab_Opts->addTab(buildReportFontsPage(), QStringLiteral("  Report Fonts  "));
    tab_Opts->addTab(buildFilesPage(), QStringLiteral("  Files  "));
    tab_Opts->addTab(buildNomenclaturePage(), QStringLiteral("  Nomenclature  "));
    buildHiddenControls();
    // F1 opens the page of the tab shown, as Help does.
    auto followTab = [this](int tab) {
        if (tab >= 0 && tab < 5)
            setHelpPage(this, kHelpTopics[tab]);
    };
    // The connection is made before Form_Load, so restoring the last tab also moves the help page.
    // The call by hand covers the case where the dialog opens on tab 0: that tab is already
    // current, and the signal does not come.
    connect(tab_Opts, &QTabWidget::currentChanged, this, followTab);
    followTab(tab_Opts->currentIndex());

    cmd_Help = panelButton(this, QStringLiteral("cmd_Help"), QStringLiteral("Help"));
    cmd_OK = panelButton(this, QStringLiteral("cmd_OK"), QStringLiteral("OK"));
    cmd_Cancel = panelButton(this, QStringLiteral("cmd_Cancel"), QStringLiteral("Cancel"));
    connect(cmd_Help, &QPushButton::clicked, this, [this] { cmd_Help_Click(); });
    connect(cmd_OK, &QPushButton::clicked, this, [this] { cmd_OK_Click(); });
    connect(cmd_Cancel, &QPushButton::clicked, this, [this] { cmd_Cancel_Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmd_Help);
    buttons->addStretch(1);
    buttons->addWidget(cmd_OK);
    buttons->addWidget(cmd_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tab_Opts);
    layout->addLayout(buttons);

    Form_Load();
}

// Builds the user fields, the list of startup screens and the product label. The positions 0 to 2
// in txt_UserData stand for name, organization and title, and Form_Load and pageValues list the
// fields in the same order.
QWidget* form_Options::buildGeneralPage() {
    auto* page = new QWidget;
    auto* user = panel(page, QStringLiteral("SSPanel13"), QStringLiteral("  User Information"));
    auto* userGrid = new QGridLayout(user);
    const char* captions[] = {"&User Name", "Or&ganization", "&Title"};
    const F fields[] = {F::UserName, F::UserOrganization, F::UserTitle};
    for (int i = 0; i < 3; ++i) {
        txt_UserData[i] =
            entry(user, QStringLiteral("txt_UserData(%1)").arg(i), keptLength(fields[i]));
        addRow(userGrid, i, QString::fromLatin1(captions[i]), txt_UserData[i]);
    }

    auto* startup = panel(page, QStringLiteral("SSPanel15"),
                          QStringLiteral("  Screen Displayed on Velmoran Startup"));
    Lst_StartupScreen = twoColumnList(startup, QStringLiteral("Lst_StartupScreen"),
                                      {QStringLiteral("Screen"), QStringLiteral("Description")});
    // The row number is the value that gets stored as startupRow, so the rows must stay in the
    // order of startupScreenNames. A name without a description still gets a row, because value()
    // returns an empty text past the end of the list.
    const QStringList names = startupScreenNames();
    const QStringList descriptions = startupScreenDescriptions();
    for (int i = 0; i < names.size(); ++i)
        new QTreeWidgetItem(Lst_StartupScreen, {names[i], descriptions.value(i)});
    // Makes room for all the rows without scrolling. With 6 rows of 18 pixels and a header of 24,
    // the minimum is 6 * 18 + 24 + 8 = 140.
    const int rowHeight = Lst_StartupScreen->sizeHintForRow(0);
    Lst_StartupScreen->setMinimumHeight(rowHeight * int(names.size()) +
                                        Lst_StartupScreen->header()->sizeHint().height() + 8);
    auto* startupLayout = new QVBoxLayout(startup);
    startupLayout->addWidget(Lst_StartupScreen);

    auto* product = new QLabel(QStringLiteral("Velmoran 3.0"), page);
    product->setObjectName(QStringLiteral("lbl_Product"));
    QFont f = product->font();
    f.setBold(true);
    product->setFont(f);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(user);
    layout->addWidget(startup, 1);
    layout->addWidget(product, 0, Qt::AlignRight);
    return page;
}

// Builds the three program groups from one table. A row of the table names the member pointers to
// fill, so the loop creates the widgets and stores them in the right members. A further group
// would need a row here, a number in choosePreferredProgram and its fields in Form_Load and
// pageValues.
QWidget* form_Options::buildApplicationsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    struct Group {
        const char* panelName;
        const char* caption;
        QLineEdit** name;
        const char* nameObject;
        const char* nameCaption;
        F nameField;
        QLineEdit** program;
        const char* programObject;
        const char* programCaption;
        F programField;
        const char* browse;
    };
    // The order of the rows is part of the contract: spreadsheet, calculator and equation editor
    // become the control numbers 0, 1 and 2.
    const Group groups[] = {
        {"pnl_Spreadsheet", "  Preferred Spreadsheet", &txt_SpreadsheetName, "txt_SpreadsheetName",
         "&Spreadsheet Name", F::SpreadsheetName, &txt_SpreadsheetProgram, "txt_SpreadsheetProgram",
         "&Program", F::SpreadsheetPath, "cmd_BrowseSpreadsheet"},
        {"pnl_Calculator", "  Preferred Calculator", &txt_CalculatorName, "txt_CalculatorName",
         "Ca&lculator Name", F::CalculatorName, &txt_CalculatorProgram, "txt_CalculatorProgram",
         "Progra&m", F::CalculatorPath, "cmd_BrowseCalculator"},
        {"pnl_EquationEditor", "  Preferred Equation Editor", &txt_EqEditorName, "txt_EqEditorName",
         "Application &Name", F::EquationEditorName, &txt_EqEditorProgram, "txt_EqEditorProgram",
         "Progr&am", F::EquationEditorClass, "cmd_Activate"},
    };
    for (const Group& g : groups) {
        auto* box = panel(page, QString::fromLatin1(g.panelName), QString::fromLatin1(g.caption));
        auto* grid = new QGridLayout(box);
        *g.name = entry(box, QString::fromLatin1(g.nameObject), keptLength(g.nameField));
        *g.program = entry(box, QString::fromLatin1(g.programObject), keptLength(g.programField));
        // Both labels of a group are collected, six in all, so that Form_Load can give them one
        // width. The groups have separate grids, which would not line up with each other by
        // themselves.
        programLabels_.push_back(addRow(grid, 0, QString::fromLatin1(g.nameCaption), *g.name));
        programLabels_.push_back(
            addRow(grid, 1, QString::fromLatin1(g.programCaption), *g.program));
        auto* browse = panelButton(box, QString::fromLatin1(g.browse), QStringLiteral("Browse"));
        // The position in the array is the control number: the second row gives 1, the calculator.
        // It is captured by value, since the table is gone by the time the button is clicked.
        const int control = int(&g - groups);
        connect(browse, &QPushButton::clicked, this,
                [this, control] { ShowPreferredProgramChoice(this, control); });
        grid->addWidget(browse, 1, 2);
        // The address of the member tells which group this is, so the extra check box goes to the
        // calculator alone. Its control number, 3, follows the 0 to 2 of the Browse buttons.
        if (g.name == &txt_CalculatorName) {
            chk_DefaultCalculator = new QCheckBox(QStringLiteral("Use &Windows Calculator"), box);
            chk_DefaultCalculator->setObjectName(QStringLiteral("chk_DefaultCalculator"));
            connect(chk_DefaultCalculator, &QCheckBox::clicked, this, [this] {
                if (!LoadingControls)
                    ShowPreferredProgramChoice(this, 3);
            });
            grid->addWidget(chk_DefaultCalculator, 2, 1);
        }
        if (g.name == &txt_EqEditorName)
            pnl_EquationEditor = box;
        layout->addWidget(box);
    }
    layout->addStretch(1);
    return page;
}

// Row i of this page, its summary, its button, reportFontRows()[i] and WorkingReportFonts[i] all
// belong to the same report font. The text fields are for display; the values live in
// WorkingReportFonts.
QWidget* form_Options::buildReportFontsPage() {
    auto* page = new QWidget;
    auto* fonts = panel(page, QStringLiteral("SSPanel11"), QStringLiteral("  Font Parameters"));
    auto* grid = new QGridLayout(fonts);
    for (int i = 0; i < 5; ++i) {
        txt_FontOptions[i] = entry(fonts, QStringLiteral("txt_FontOptions(%1)").arg(i), 0);
        // A summary shows the font; nothing typed into it counts.
        txt_FontOptions[i]->setReadOnly(true);
        // Wide enough for about 44 average characters, so that most of a summary can be read: at 7
        // pixels a character the minimum is 308.
        txt_FontOptions[i]->setMinimumWidth(fontMetrics().averageCharWidth() * 44);
        cmd_FontOptions[i] = panelButton(fonts, QStringLiteral("cmd_FontOptions(%1)").arg(i),
                                         QStringLiteral("Font..."));
        connect(cmd_FontOptions[i], &QPushButton::clicked, this,
                [this, i] { cmd_FontOptions_Click(i); });
        addRow(grid, i, QString::fromLatin1(reportFontRows()[i].label), txt_FontOptions[i]);
        grid->addWidget(cmd_FontOptions[i], i, 2);
    }

    auto* defaults = panel(page, QStringLiteral("SSPanel7"), QStringLiteral("  Defaults"));
    auto* row = new QHBoxLayout(defaults);
    const char* captions[] = {"&Use Current Defaults", "&Reset Defaults"};
    for (int i = 0; i < 2; ++i) {
        cmd_FontDefaults[i] = panelButton(defaults, QStringLiteral("cmd_FontDefaults(%1)").arg(i),
                                          QString::fromLatin1(captions[i]));
        connect(cmd_FontDefaults[i], &QPushButton::clicked, this,
                [this, i] { cmd_FontDefaults_Click(i); });
        row->addWidget(cmd_FontDefaults[i]);
    }
    row->addStretch(1);
    // Form_Load does not set this box, so it starts clear whenever the dialog is built. pageValues
    // reports it as fontDefaults.
    chk_FontDefaults = new QCheckBox(QStringLiteral("Set Parameters as &Defaults"), defaults);
    chk_FontDefaults->setObjectName(QStringLiteral("chk_FontDefaults"));
    row->addWidget(chk_FontDefaults);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(fonts);
    layout->addWidget(defaults);
    layout->addStretch(1);
    return page;
}

// Row i of the list stands for fileLocationEntries()[i]. That position is how Form_Load,
// pageValues and cmd_Files_Click find the field behind a row, so the list must not be sorted or
// have rows inserted.
QWidget* form_Options::buildFilesPage() {
    auto* page = new QWidget;
    auto* files = new QWidget(page);
    files->setObjectName(QStringLiteral("pnl_Files"));
    Lst_Files = twoColumnList(files, QStringLiteral("Lst_Files"),
                              {QStringLiteral("File Type"), QStringLiteral("Location")});
    // The rows are created with their caption alone. Form_Load adds the locations through
    // setFileEntry, which needs the rows to exist.
    for (size_t i = 0; i < fileLocationEntries().size(); ++i)
        new QTreeWidgetItem(Lst_Files, {QString::fromLatin1(fileLocationEntries()[i].caption)});
    connect(Lst_Files, &QTreeWidget::itemDoubleClicked, this, [this] { cmd_Files_Click(); });
    auto* filesLayout = new QVBoxLayout(files);
    filesLayout->setContentsMargins(0, 0, 0, 0);
    filesLayout->addWidget(Lst_Files);

    cmd_Files = panelButton(page, QStringLiteral("cmd_Files"), QStringLiteral("Modify"));
    connect(cmd_Files, &QPushButton::clicked, this, [this] { cmd_Files_Click(); });

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(files, 1);
    layout->addWidget(cmd_Files, 0, Qt::AlignRight);
    return page;
}

// Rows and columns of this grid are counted from 1. Column 1 holds the default words and column 2
// the preferred ones, and the ten rows match the loops from 1 to 10 in Form_Load and pageValues.
QWidget* form_Options::buildNomenclaturePage() {
    auto* page = new QWidget;
    ss_Names = new SpreadGrid(page);
    ss_Names->setObjectName(QStringLiteral("ss_Names"));
    ss_Names->setMaxRows(10);
    ss_Names->setMaxCols(2);
    ss_Names->setColHeaderText(1, QStringLiteral("Default"));
    ss_Names->setColHeaderText(2, QStringLiteral("Preferred"));
    ss_Names->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ss_Names->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    const int rows = ss_Names->verticalHeader()->defaultSectionSize();
    // Eleven heights are ten rows and the header: with rows of 24 pixels the minimum is 24 * 11 +
    // 8 = 272.
    ss_Names->setMinimumHeight(rows * 11 + 8);

    const char* captions[] = {"Use &Default Nomenclature", "Use &Preferred Nomenclature"};
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(ss_Names, 1);
    // The two buttons share the page as their parent, so Qt makes them exclusive. That is why
    // Form_Load checks just one of them and pageValues reads just the first.
    for (int i = 0; i < 2; ++i) {
        opt_Nomenclature[i] = new QRadioButton(QString::fromLatin1(captions[i]), page);
        opt_Nomenclature[i]->setObjectName(QStringLiteral("opt_Nomenclature(%1)").arg(i));
        layout->addWidget(opt_Nomenclature[i]);
    }
    return page;
}

// These controls belong to the dialog but sit in no layout, so they must be hidden or they would
// be drawn over its top left corner. Index 3 of txt_UserData gets no widget and stays null, so a
// loop over the whole array would fail.
void form_Options::buildHiddenControls() {
    // Values no page shows: they pass through OK unchanged.
    txt_UserData[4] = entry(this, QStringLiteral("txt_UserData(4)"), 0);
    chk_BoldFonts = new QCheckBox(QStringLiteral("&Bold Typeface"), this);
    chk_BoldFonts->setObjectName(QStringLiteral("chk_BoldFonts"));
    cbo_GraphicsFormat = new QComboBox(this);
    cbo_GraphicsFormat->setObjectName(QStringLiteral("cbo_GraphicsFormat"));
    // An editable box can show a text that is not among its items. A stored graphics format that
    // matches neither item therefore survives until pageValues reads it back.
    cbo_GraphicsFormat->setEditable(true);
    chk_AutoSave = new QCheckBox(QStringLiteral("Analysis File &Autosaves"), this);
    chk_AutoSave->setObjectName(QStringLiteral("chk_AutoSave"));
    txt_Autosave = entry(this, QStringLiteral("txt_Autosave"), 0);
    for (QWidget* w : std::initializer_list<QWidget*>{
             txt_UserData[4], chk_BoldFonts, cbo_GraphicsFormat, chk_AutoSave, txt_Autosave})
        w->hide();
}

// Fills the controls from one reading of the settings. loaded_ keeps that reading unchanged:
// pageValues starts from it, cmd_OK_Click compares with it, and the database choice on the Files
// page starts from it.
void form_Options::Form_Load() {
    loaded_ = loadOptionsValues(p_.settings);
    const OptionsValues& v = loaded_;
    const F userFields[] = {F::UserName, F::UserOrganization, F::UserTitle};
    for (int i = 0; i < 3; ++i)
        txt_UserData[i]->setText(v[userFields[i]]);
    txt_SpreadsheetName->setText(v[F::SpreadsheetName]);
    txt_CalculatorName->setText(v[F::CalculatorName]);
    txt_EqEditorName->setText(v[F::EquationEditorName]);
    txt_CalculatorProgram->setText(v[F::CalculatorPath]);
    LoadingControls = true;
    chk_DefaultCalculator->setChecked(v.calculatorUseDefault);
    LoadingControls = false;
    txt_SpreadsheetProgram->setText(v[F::SpreadsheetPath]);
    txt_EqEditorProgram->setText(v[F::EquationEditorClass]);

    LoadingControls = true;
    // A stored row outside the list gives a null item, which leaves no screen current. pageValues
    // then reports row 0.
    Lst_StartupScreen->setCurrentItem(Lst_StartupScreen->topLevelItem(v.startupRow));
    LoadingControls = false;

    txt_UserData[4]->setText(QStringLiteral("Arial"));
    chk_BoldFonts->setChecked(v.boldFonts);
    // The items go in before the text, because the first item added to an empty box becomes
    // current and would replace a text set earlier.
    cbo_GraphicsFormat->addItems(
        {QStringLiteral("BMP - Windows Bitmap"), QStringLiteral("WMF - Windows Metafile")});
    cbo_GraphicsFormat->setCurrentText(v[F::GraphicsFormat]);

    // The fonts are copied, so changes made with the Font buttons stay in the dialog until OK.
    WorkingReportFonts = v.fonts;
    showFontSummaries();
    for (size_t i = 0; i < fileLocationEntries().size(); ++i) {
        const FileLocationEntry& e = fileLocationEntries()[i];
        setFileEntry(int(i), QString::fromLatin1(e.caption), v[e.field]);
    }

    for (int i = 1; i <= 10; ++i) {
        ss_Names->setCellText(i, 1, v.defaultWords[i]);
        ss_Names->setCellText(i, 2, v.preferredWords[i]);
    }
    opt_Nomenclature[v.useDefaultNomenclature ? 0 : 1]->setChecked(true);

    chk_AutoSave->setChecked(v.autosave);
    txt_Autosave->setText(v[F::AutosaveTime]);

    // An index outside 0 to 4 opens the first tab: 3 opens the Files page, while 7 or -1 opens
    // General.
    tab_Opts->setCurrentIndex(p_.tabIndex >= 0 && p_.tabIndex < 5 ? p_.tabIndex : 0);
    setUpOptionDialog({p_.screen, p_.settings.boldFontsOption != 0}, this);
    // Sized in the fonts the dialog now has.
    fitFirstColumn(Lst_StartupScreen);
    fitFirstColumn(Lst_Files);
    // Finds the widest of the program labels and gives that width to the others: hints of 96, 110
    // and 80 all become 110. It runs after setUpOptionDialog so that it measures the final fonts.
    int labelWidth = 0;
    for (QLabel* l : programLabels_)
        labelWidth = std::max(labelWidth, l->sizeHint().width());
    for (QLabel* l : programLabels_)
        l->setMinimumWidth(labelWidth);
}

// Must be called after each change to WorkingReportFonts, since the fields do not follow it by
// themselves. Setting a text leaves the cursor at its end, so it is moved back to show the start
// of a long summary.
void form_Options::showFontSummaries() {
    for (int i = 0; i < 5; ++i) {
        txt_FontOptions[i]->setText(reportFontSummary(WorkingReportFonts[i]));
        txt_FontOptions[i]->setCursorPosition(0);
    }
}

// The entry must be the number of an existing row, as the item is used without a check.
void form_Options::setFileEntry(int entry, const QString& caption, const QString& location) {
    QTreeWidgetItem* item = Lst_Files->topLevelItem(entry);
    item->setText(0, caption);
    item->setText(1, location);
    item->setToolTip(1, location);
}

// Returns an empty text for a number outside the list, because topLevelItem gives null there.
QString form_Options::fileEntryText(int entry) const {
    const QTreeWidgetItem* item = Lst_Files->topLevelItem(entry);
    return item ? item->text(0) + QLatin1Char('\t') + item->text(1) : QString();
}

// Starts from a copy of loaded_, so a value that no control holds keeps what was loaded. It reads
// the controls and changes nothing, and can be called at any time after Form_Load.
OptionsValues form_Options::pageValues() const {
    OptionsValues v = loaded_;
    const F userFields[] = {F::UserName, F::UserOrganization, F::UserTitle};
    for (int i = 0; i < 3; ++i)
        v[userFields[i]] = txt_UserData[i]->text();
    QTreeWidgetItem* screen = Lst_StartupScreen->currentItem();
    v.startupRow = screen ? Lst_StartupScreen->indexOfTopLevelItem(screen) : 0;
    v.boldFonts = chk_BoldFonts->isChecked();
    v[F::GraphicsFormat] = cbo_GraphicsFormat->currentText();
    v[F::SpreadsheetName] = txt_SpreadsheetName->text();
    v[F::SpreadsheetPath] = txt_SpreadsheetProgram->text();
    v[F::CalculatorName] = txt_CalculatorName->text();
    v[F::CalculatorPath] = txt_CalculatorProgram->text();
    v.calculatorUseDefault = chk_DefaultCalculator->isChecked();
    v[F::EquationEditorName] = txt_EqEditorName->text();
    v[F::EquationEditorClass] = txt_EqEditorProgram->text();
    v.fonts = WorkingReportFonts;
    v.fontDefaults = chk_FontDefaults->isChecked();
    for (size_t i = 0; i < fileLocationEntries().size(); ++i) {
        // The location is what follows the first TAB; the position says which.
        const QString text = fileEntryText(int(i));
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        // For the row text "Reports", TAB, "C:\Data " the result is "C:\Data". Cutting at the
        // first TAB keeps any later one as part of the location, and a text without a TAB is taken
        // whole.
        v[fileLocationEntries()[i].field] = (tab < 0 ? text : text.mid(tab + 1)).trimmed();
    }
    v.autosave = chk_AutoSave->isChecked();
    v[F::AutosaveTime] = txt_Autosave->text();
    for (int i = 1; i <= 10; ++i) {
        v.defaultWords[i] = ss_Names->cellText(i, 1);
        v.preferredWords[i] = ss_Names->cellText(i, 2);
    }
    v.useDefaultNomenclature = opt_Nomenclature[0]->isChecked();
    // Runs last because it works on the complete set of values, after the pages have been read.
    settleChoiceTexts(v);
    return v;
}

void form_Options::cmd_OK_Click() {
    // The pages are read once, and the check, the saving and the message below all use that copy.
    // If acceptOptions returns false, the dialog stays open with the entries as they are.
    OptionsValues v = pageValues();
    if (!acceptOptions(loaded_, v, p_.settings))
        return;
    // A new equation editor that cannot be run is stored as given (it may be
    // installed later), but said now, not first at Insert Equation.
    const QString editor = v[OptionsField::EquationEditorClass].trimmed();
    // Both texts are trimmed, so added blanks don't count as a new editor. An editor that was
    // already set when the dialog opened brings no message here, even if it can't be run.
    if (editor != loaded_[OptionsField::EquationEditorClass].trimmed()) {
        if (const QString why = programProblem(editor); !why.isEmpty())
            MsgBox(QStringLiteral("The preferred Equation Editor cannot be run: %1.  Insert "
                                  "Equation will say so until another one is chosen.")
                       .arg(why),
                   MsgButtons::OK, MsgIcon::Exclamation,
                   QStringLiteral("Equation Editor Problem"));
    }
    accept();
}

void form_Options::cmd_Cancel_Click() {
    reject();
}

void form_Options::cmd_Help_Click() {
    const int tab = tab_Opts->currentIndex();
    if (tab >= 0 && tab < 5)
        ShowHelpTopic(kHelpTopics[tab]);
}

// Serves the Modify button and a double click on a row. A database entry asks for an existing file
// and the others ask for a folder; a cancelled or blank choice leaves the row unchanged.
void form_Options::cmd_Files_Click() {
    QTreeWidgetItem* item = Lst_Files->currentItem();
    // An item can be current without being selected, so both are tested before anything is opened.
    if (!item || !item->isSelected())
        return;
    const int index = Lst_Files->indexOfTopLevelItem(item);
    const FileLocationEntry& e = fileLocationEntries()[size_t(index)];
    const QString locate = QString::fromLatin1(e.locateCaption);
    if (e.isDatabase) {
        FileDialogRequest request;
        request.title = QStringLiteral("Locate the ") + locate;
        request.filter = QStringLiteral("Database Files (*.mdb)|*.mdb");
        request.filterIndex = 1;
        // Each choice starts from the value in effect when the dialog opened.
        request.fileName = loaded_[e.field];
        request.mustExist = true;
        const std::optional<QString> chosen = ui().openFileName(request);
        if (chosen && !chosen->trimmed().isEmpty())
            setFileEntry(index, locate, chosen->trimmed());
        return;
    }
    // Unlike the database choice, this one starts from the location that the row shows now,
    // including a change made since the dialog opened.
    const std::optional<QString> folder = chooseOptionsFolder(locate, item->text(1).trimmed());
    if (folder && !folder->trimmed().isEmpty())
        setFileEntry(index, item->text(0), folder->trimmed());
}

// The check box and the equation editor have their own paths and return early. The spreadsheet and
// the calculator share the rest, where control 0 or 1 picks the title and the fields. Any other
// number does nothing.
void form_Options::choosePreferredProgram(int control) {
    if (control == 3) {
        // A test start of the desktop calculator at every click, whether it
        // sets the box or clears it.
        if (!startProgram(defaultCalculatorProgram())) {
            ui().setHourglass(false);
            MsgBox(QStringLiteral("Unable to locate the default calculator."), MsgButtons::YesNo,
                   MsgIcon::Question, QStringLiteral("Missing Calculator"));
        }
        ui().setHourglass(false);
        return;
    }
    if (control == 2) {
        chooseEquationEditor();
        return;
    }
    if (control != 0 && control != 1)
        return;
    FileDialogRequest request;
    request.title =
        control == 0 ? QStringLiteral("Select Spreadsheet") : QStringLiteral("Select Calculator");
    request.filter = kProgramFileFilter;
    request.mustExist = true;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen)
        return;
    // The chosen file sets both fields: the name is derived from the path and replaces whatever
    // was typed there. A cancelled dialog has already returned and leaves both as they were.
    const QString path = chosen->trimmed();
    (control == 0 ? txt_SpreadsheetProgram : txt_CalculatorProgram)->setText(path);
    (control == 0 ? txt_SpreadsheetName : txt_CalculatorName)->setText(programDisplayName(path));
}

// Asks until a file is chosen or the user declines another try. Cancelling and a blank path both
// count as no choice and lead to the question. The name field of the editor is left alone, unlike
// those of the spreadsheet and the calculator.
void form_Options::chooseEquationEditor() {
    for (;;) {
        ui().setHourglass(false);
        FileDialogRequest request;
        request.title = QStringLiteral("Select Equation Editor");
        request.filter = kProgramFileFilter;
        request.mustExist = true;
        const std::optional<QString> chosen = ui().openFileName(request);
        const QString path = chosen ? chosen->trimmed() : QString();
        if (!path.isEmpty()) {
            // Insert Equation uses it at once, for the rest of the run even when
            // the dialog is cancelled; the settings file changes only on OK.
            txt_EqEditorProgram->setText(path);
            // Read back from the field, not from path, so that the setting equals what pageValues
            // will return under the field's length limit.
            p_.settings.equationEditorClass = txt_EqEditorProgram->text();
            return;
        }
        // No is the default: Enter, or a box nobody answers, ends the retries.
        if (MsgBox(QStringLiteral("An Equation Editor that can link to Velmoran was ") +
                       QStringLiteral("not identified.  Do you want to try again?"),
                   MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Equation Editor Problem"),
                   1) != MsgAnswer::Yes)
            return;
    }
}

// Edits the working copy of one font through a reference. The index must be 0 to 4. A cancelled
// font dialog leaves the font as it was.
void form_Options::cmd_FontOptions_Click(int index) {
    ReportFont& font = WorkingReportFonts[size_t(index)];
    FontChoice initial;
    // The & marks the shortcut letter of the label and would show up as a plain character in a
    // title.
    initial.title = QString(reportFontRows()[size_t(index)].label).remove(QLatin1Char('&'));
    initial.name = font.name;
    // A size of 8.5 is offered as 9. If 9 comes back, the size counts as unchanged and 8.5 stays;
    // if 10 comes back, the size becomes 10.
    initial.size = int(std::lround(font.size));
    initial.bold = font.bold;
    initial.italic = font.italic;
    if (const std::optional<FontChoice> chosen = ui().chooseFont(initial)) {
        font.name = chosen->name;
        font.bold = chosen->bold;
        font.italic = chosen->italic;
        // The dialog offers whole points: a size it was not asked to change keeps its half.
        if (chosen->size != initial.size)
            font.size = chosen->size;
    }
    showFontSummaries();
}

// Button 0 reads the stored report fonts again, and button 1 sets the default fonts to Arial.
// Either way the result is copied to WorkingReportFonts, which replaces changes made with the Font
// buttons. The table that is filled first lies outside the working copy, so Cancel does not
// restore it.
void form_Options::cmd_FontDefaults_Click(int index) {
    if (index == 0) {
        // The stored fonts replace the process's at once.
        ReadReportFonts(p_.settings.reportFonts);
        WorkingReportFonts = p_.settings.reportFonts;
    } else {
        SetArialFonts(p_.defaultReportFonts);
        WorkingReportFonts = p_.defaultReportFonts;
    }
    showFontSummaries();
}
