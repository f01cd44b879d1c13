#include "data/ui/InstrumentDataBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/InstrumentBrowser.h"
#include "data/InstrumentDatabase.h"
#include "data/InstrumentQueries.h"
#include "data/ItemFind.h"
#include "data/ParameterLoading.h"
#include "data/ui/DataControlBar.h"
#include "data/ui/DatabaseCaption.h"
#include "data/ui/DatabaseWindowSteps.h"
#include "data/ui/UnitsSelection.h"
#include "document/ProgramSettings.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/DataGrid.h"
#include "ui/DialogFrame.h"
#include "ui/RunExternal.h"
#include "ui/Fonts.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetMenus.h"
#include "ui/WindowTop.h"

namespace {

const QString kInstruments = QStringLiteral("Instruments");
const QString kParameters = QStringLiteral("Parameters");
const QString kCrLf = QStringLiteral("\r\n");
const QString kYesNo = QStringLiteral("Yes/No");

QPointer<InstrumentDataBase> gOpenBrowser;

// The view options at the left and the detail panel centred in the window,
// or just right of the options when the window is too narrow for that.
class DetailRow : public QWidget {
public:
    DetailRow(QWidget* parent, QWidget* options, QWidget* detail)
        : QWidget(parent), options_(options), detail_(detail) {
        options_->setParent(this);
        detail_->setParent(this);
    }
    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override {
        const QSize o = options_->sizeHint(), d = detail_->sizeHint();
        return {o.width() + kGap + d.width(), std::max(o.height(), d.height())};
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        const QSize o = options_->sizeHint(), d = detail_->sizeHint();
        options_->setGeometry(0, 0, o.width(), height());
        const int centred = (window()->width() - d.width()) / 2 - mapTo(window(), QPoint()).x();
        const int left = std::max(centred, o.width() + kGap);
        detail_->setGeometry(left, 0, std::min(d.width(), width() - left), height());
    }

private:
    static constexpr int kGap = 8;
    QWidget* options_;
    QWidget* detail_;
};

// The two grid panels one below the other, always of one size.
class EqualPanels : public QWidget {
public:
    EqualPanels(QWidget* parent, QWidget* upper, QWidget* lower)
        : QWidget(parent), upper_(upper), lower_(lower) {
        upper_->setParent(this);
        lower_->setParent(this);
    }
    QSize sizeHint() const override { return {800, 420}; }
    QSize minimumSizeHint() const override { return {200, 160}; }

protected:
    void resizeEvent(QResizeEvent*) override {
        const int height = (this->height() - kGap) / 2;
        upper_->setGeometry(0, 0, width(), height);
        lower_->setGeometry(0, height + kGap, width(), height);
    }

private:
    static constexpr int kGap = 4;
    QWidget* upper_;
    QWidget* lower_;
};

QList<GridColumn> itemGridColumns() {
    QList<GridColumn> out;
    for (const char* f : {"Manufacturer",
                          "Model Number",
                          "Option",
                          "Description",
                          "Class Code",
                          "Class Description",
                          "Serial Number",
                          "Control Number",
                          "PID Number",
                          "Location",
                          "Building",
                          "Room",
                          "Department",
                          "Dept Number",
                          "User",
                          "System Name",
                          "Recall Interval",
                          "Recall Interval Units",
                          "Reference Standard",
                          "User 1",
                          "User 2",
                          "User 3",
                          "User 4",
                          "Revision Date"}) {
        const QString field = QLatin1String(f);
        out << GridColumn{field, {}, field == QLatin1String("Reference Standard") ? kYesNo : ""};
    }
    return out;
}

QList<GridColumn> parameterGridColumns() {
    struct Caption {
        const char* field;
        const char* caption;
    };
    static constexpr Caption kCaptions[] = {{"Offset Units", "Tolerance Units"},
                                            {"Lower Fixed Offset", "Lower Fixed"},
                                            {"Upper Fixed Offset", "Upper Fixed"},
                                            {"Resolution Increment Entered", "Increment Entered"},
                                            {"a", "theta 1"},
                                            {"b", "theta 2"},
                                            {"c", "theta 3"},
                                            {"Bias Uncertainty", "Standard Uncertainty"},
                                            {"Error Limits", "Expanded Uncertainty"}};
    QList<GridColumn> out;
    for (const char* f : {"Serial Number",
                          "Control Number",
                          "Parameter Name",
                          "Qualifier 1",
                          "Qualifier 2",
                          "Measurement Area",
                          "Nominal Value",
                          "Nominal Units",
                          "Offset Units",
                          "Tolerance Category",
                          "Symmetric Specs",
                          "Lower Fixed Offset",
                          "Upper Fixed Offset",
                          "Lower Range Limit",
                          "Upper Range Limit",
                          "Full Scale",
                          "Lower % of Reading",
                          "Upper % of Reading",
                          "Lower % of Range",
                          "Upper % of Range",
                          "Lower % of Scale",
                          "Upper % of Scale",
                          "Physical Limit",
                          "Resolution Type",
                          "Resolution Limit",
                          "Resolution Digits",
                          "Resolution Confidence",
                          "Resolution Increment",
                          "Resolution Increment Entered",
                          "Resolution Units Option",
                          "Test Multiplier",
                          "Adj Multiplier",
                          "Sig Multiplier",
                          "Cal /Test Interval",
                          "Interval Units",
                          "Reliability Model",
                          "a",
                          "b",
                          "c",
                          "EOP",
                          "AOP",
                          "BOP",
                          "Bias Offset",
                          "Bias Uncertainty",
                          "Sample Size",
                          "Confidence Level",
                          "Coverage Factor",
                          "Error Limits",
                          "Analysis Category",
                          "User 1",
                          "User 2",
                          "User 3",
                          "User 4",
                          "Revision Date"}) {
        GridColumn c{QLatin1String(f), {}, {}};
        for (const Caption& k : kCaptions) {
            if (c.field == QLatin1String(k.field))
                c.caption = QLatin1String(k.caption);
        }
        if (c.field == QLatin1String("Symmetric Specs") ||
            c.field == QLatin1String("Resolution Increment Entered"))
            c.format = kYesNo;
        out << c;
    }
    return out;
}

const QStringList kToleranceColumns = {
    QStringLiteral("Upper Fixed Offset"), QStringLiteral("Upper % of Reading"),
    QStringLiteral("Upper % of Range"),   QStringLiteral("Upper % of Scale"),
    QStringLiteral("Lower Fixed Offset"), QStringLiteral("Lower % of Reading"),
    QStringLiteral("Lower % of Scale"),   QStringLiteral("Lower % of Range"),
    QStringLiteral("Physical Limit"),     QStringLiteral("Test Multiplier"),
    QStringLiteral("Adj Multiplier"),     QStringLiteral("Sig Multiplier")};
const QStringList kUncertaintyColumns = {
    QStringLiteral("Coverage Factor"),  QStringLiteral("Bias Uncertainty"),
    QStringLiteral("Sample Size"),      QStringLiteral("Confidence Level"),
    QStringLiteral("Error Limits"),     QStringLiteral("Bias Offset"),
    QStringLiteral("Analysis Category")};

QString text(const RecordSet& set, const char* field) {
    const QVariant v = set.value(set.currentRow(), QLatin1String(field));
    return v.isNull() ? QString() : v.toString();
}

bool isBlank(const QString& s) {
    return s.trimmed().isEmpty();
}

bool isStandard(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return false;
    const QString t = v.toString().trimmed();
    if (t.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
        return false;
    return v.toDouble() != 0.0;
}

// The first row whose fields equal the values exactly, -1 for none.
int findRow(const RecordSet& set, const QList<QPair<const char*, QString>>& conditions) {
    for (int row = 0; row < set.recordCount(); ++row) {
        bool all = true;
        for (const auto& [field, value] : conditions) {
            const QVariant v = set.value(row, QLatin1String(field));
            if ((v.isNull() ? QString() : v.toString()) != value) {
                all = false;
                break;
            }
        }
        if (all)
            return row;
    }
    return -1;
}

QLabel* valueBox(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(100);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QString shown(Session& session, double value, const QString& format) {
    return formatNumber(value, format) + QLatin1Char(' ') + session.TemplateParameter.NominalUnits;
}

}  // namespace

void ShowInstrumentDataBase(Analysis& analysis, Session& session, Settings& settings,
                            QWidget* opener, ResultReceiver<InstrumentBrowserResult> receiver) {
    ui().setHourglass(true);
    if (gOpenBrowser)
        gOpenBrowser->done(QDialog::Rejected);
    InstrumentDataBase browser(analysis, session, settings, opener ? opener->window() : nullptr);
    browser.setResultReceiver(std::move(receiver));
    gOpenBrowser = &browser;
    browser.exec();
    ui().setHourglass(false);
}

InstrumentDataBase::InstrumentDataBase(Analysis& analysis, Session& session, Settings& settings,
                                       QWidget* parent)
    : QDialog(parent), analysis_(analysis), session_(session), settings_(settings) {
    SetUpModalWindow(this, Screen::InstrumentDataBase, QStringLiteral("Instrument Database"));
    buildWindow();
    formLoad();
}

InstrumentDataBase::~InstrumentDataBase() {
    unload();
}

void InstrumentDataBase::buildWindow() {
    QVBoxLayout* outer = ColumnLayout(this, {8, 4, 8, 8}, 4);
    AddLayoutMenuBar(this, QStringLiteral("mnu"));
    buildMenus();
    tb = AddWindowToolbar(this, outer);

    auto* top = new QHBoxLayout;
    pnl_FindLbl = new QLabel(QStringLiteral("Find"), this);
    pnl_FindLbl->setObjectName(QStringLiteral("pnl_FindLbl"));
    pnl_FindLbl->setFrameShape(QFrame::Panel);
    pnl_FindLbl->setFrameShadow(QFrame::Raised);
    auto* findPanel = NamedFrame(this, QStringLiteral("pnl_Find"), QFrame::Panel, QFrame::Sunken);
    txt_Find = addFindField(findPanel, 2);
    findPanel->setFixedWidth(260);
    chk_ShowStds = new QCheckBox(QStringLiteral(" Show Reference Standards Only"), this);
    chk_ShowStds->setObjectName(QStringLiteral("chk_ShowStds"));
    chk_RefStandard = new QCheckBox(QStringLiteral(" View as Reference Standard"), this);
    chk_RefStandard->setObjectName(QStringLiteral("chk_RefStandard"));
    lbl_FindNotFound = new QLabel(this);
    lbl_FindNotFound->setObjectName(QStringLiteral("lbl_FindNotFound"));
    // The notice takes the room left of the row and never widens the window.
    lbl_FindNotFound->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lbl_FindNotFound->hide();
    top->addWidget(pnl_FindLbl);
    top->addWidget(findPanel);
    top->addSpacing(findPanel->sizeHint().height());
    top->addWidget(chk_ShowStds);
    top->addWidget(chk_RefStandard);
    top->addWidget(lbl_FindNotFound, 100);
    top->addStretch(1);
    outer->addLayout(top);

    const auto gridPanel = [this](const QString& name, DataGrid*& grid, const QString& gridName) {
        auto* panel = NamedFrame(this, name, QFrame::Panel, QFrame::Raised);
        auto* l = new QVBoxLayout(panel);
        l->setContentsMargins(0, 0, 3, 3);
        grid = new DataGrid(panel);
        grid->setObjectName(gridName);
        l->addWidget(grid);
        return panel;
    };
    pnl_Items = gridPanel(QStringLiteral("pnl_Items"), grdItems, QStringLiteral("grdItems"));
    pnl_Parameters =
        gridPanel(QStringLiteral("pnl_Parameters"), grdParameters, QStringLiteral("grdParameters"));
    outer->addWidget(new EqualPanels(this, pnl_Items, pnl_Parameters), 1);

    auto* options =
        NamedFrame(this, QStringLiteral("pnl_ParameterOptions"), QFrame::Panel, QFrame::Raised);
    auto* optionColumn = new QVBoxLayout(options);
    optionColumn->setContentsMargins(6, 4, 6, 4);
    const QString captions[] = {QStringLiteral("View unique parameters only  "),
                                QStringLiteral("View default parameters only  "),
                                QStringLiteral("view all parameters")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(captions[i], options);
        b->setObjectName(QStringLiteral("opt_View(%1)").arg(i));
        optionColumn->addWidget(b);
        opt_View << b;
        connect(b, &QRadioButton::clicked, this, [this, i] { opt_View_Click(i); });
    }
    auto* detail = new QWidget(this);
    detailStack_ = new QStackedLayout(detail);
    detailStack_->setContentsMargins(0, 0, 0, 0);
    ParameterDataPanel = buildSpecificationPanel();
    StdInfoPanel = buildStandardPanel();
    detailStack_->addWidget(ParameterDataPanel);
    detailStack_->addWidget(StdInfoPanel);
    outer->addWidget(new DetailRow(this, options, detail));

    grdItems->setModel(&Data1);
    grdParameters->setModel(&Data2);
    // The find box's index is of the rows it was built on.
    connect(&Data1, &QAbstractItemModel::modelReset, this, [this] { findIndex_.reset(); });
    connect(&Data1, &QAbstractItemModel::rowsRemoved, this, [this] { findIndex_.reset(); });
    connect(&Data1, &QAbstractItemModel::rowsInserted, this, [this] { findIndex_.reset(); });
    connect(&Data1, &QAbstractItemModel::dataChanged, this, [this] { findIndex_.reset(); });
    grdItems->setColumns(itemGridColumns());
    grdParameters->setColumns(parameterGridColumns());
    connect(grdItems, &DataGrid::currentRowChanged, this, [this](int row) {
        Data1.setCurrentRow(row);
        grdItems_RowChanged();
    });
    connect(grdParameters, &DataGrid::currentRowChanged, this, [this](int row) {
        Data2.setCurrentRow(row);
        grdParameters_RowChanged();
    });
    connect(txt_Find, &QLineEdit::textEdited, this, &InstrumentDataBase::txt_Find_Change);
    connect(chk_ShowStds, &QCheckBox::toggled, this, &InstrumentDataBase::chk_ShowStds_Click);
    connect(chk_RefStandard, &QCheckBox::toggled, this, &InstrumentDataBase::chk_RefStandard_Click);
    resize(1000, 700);
}

void InstrumentDataBase::buildMenus() {
    auto* bar = findChild<QMenuBar*>(QStringLiteral("mnu"));
    const auto command = [&](const QString& caption, int index) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(QStringLiteral("mnu(%1)").arg(index));
        connect(a, &QAction::triggered, this, [this, index] { mnu_Click(index); });
        return a;
    };
    const auto submenu = [&](const QString& caption, int index) {
        QMenu* m = bar->addMenu(caption);
        m->menuAction()->setObjectName(QStringLiteral("mnu(%1)").arg(index));
        return m;
    };
    const auto entry = [this](QMenu* m, const QString& caption, const QString& name, auto handler) {
        QAction* a = m->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    mnu << command(QStringLiteral("Re&turn"), 0) << command(QStringLiteral("Se&lect"), 1);
    QMenu* database = submenu(QStringLiteral("&Database"), 2);
    const char* databaseCaptions[] = {"&New Database...", "&Open Database...",
                                      "Save Database &As...", "-", "&Close Database"};
    for (int i = 0; i < 5; ++i) {
        QAction* a = i == 3 ? database->addSeparator()
                            : entry(database, QLatin1String(databaseCaptions[i]), QString(),
                                    [this, i] { mnu_Database_Click(i); });
        a->setObjectName(QStringLiteral("mnu_Database(%1)").arg(i));
        mnu_Database << a;
    }
    mnu << database->menuAction();
    QMenu* import = submenu(QStringLiteral("&Import"), 3);
    entry(import, QStringLiteral("&Item"), QStringLiteral("mnu_Import(0)"),
          [this] { mnu_Import_Click(0); });
    entry(import, QStringLiteral("&Parameter"), QStringLiteral("mnu_Import(1)"),
          [this] { mnu_Import_Click(1); });
    mnu << import->menuAction();
    QMenu* sort = submenu(QStringLiteral("&Sort"), 4);
    sortMenu_ = sort;
    QMenu* sortItems = sort->addMenu(QStringLiteral("Sort/Find &Item"));
    QMenu* sortParameters = sort->addMenu(QStringLiteral("Sort/Find &Parameter"));
    // A checkable entry for each sort field, named with its index.
    const auto sortEntries = [&](QMenu* menu, const auto& fields, const QString& name,
                                 QList<QAction*>& entries, void (InstrumentDataBase::*click)(int)) {
        int i = 0;
        for (const SortField& f : fields) {
            QAction* a = entry(menu, QLatin1String(f.caption), name.arg(i),
                               [this, click, i] { (this->*click)(i); });
            ++i;
            a->setCheckable(true);
            entries << a;
        }
    };
    sortEntries(sortItems, itemSortFields(), QStringLiteral("mnu_Sort_Item(%1)"), mnu_Sort_Item,
                &InstrumentDataBase::mnu_Sort_Item_Click);
    sortEntries(sortParameters, parameterSortFields(), QStringLiteral("mnu_Sort_Parameter(%1)"),
                mnu_Sort_Parameter, &InstrumentDataBase::mnu_Sort_Parameter_Click);
    mnu << sort->menuAction();
    QMenu* update = submenu(QStringLiteral("&Update"), 6);
    entry(update, QStringLiteral("&Item"), QStringLiteral("mnu_Update(0)"),
          [this] { mnu_Update_Click(0); });
    entry(update, QStringLiteral("&Parameter"), QStringLiteral("mnu_Update(1)"),
          [this] { mnu_Update_Click(1); });
    mnu << update->menuAction();
    QMenu* run = submenu(QStringLiteral("&Run"), 7);
    run->menuAction()->setObjectName(QStringLiteral("mnu_Run"));
    addRunItems(run,
                {.item = QStringLiteral("mnu_RunOptions(%1)"),
                 .separator = 3,
                 .externalCaption = QStringLiteral("E&xternal Application")},
                this, [this](int k) { mnu_RunOptions_Click(k); });
    addMenuCommand(bar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), this,
                   [this] { mnu_Help_Click(); });
}

struct DetailField {
    const char* caption;
    const char* name;
    QLabel* InstrumentDataBase::*box;
};

// A detail panel: five value fields, each below its caption.
QFrame* InstrumentDataBase::detailPanel(const QString& name, const DetailField (&fields)[5]) {
    auto* panel = NamedFrame(nullptr, name, QFrame::Panel, QFrame::Raised);
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(8, 6, 8, 6);
    for (int column = 0; column < 5; ++column) {
        const DetailField& f = fields[column];
        auto* caption = new QLabel(QLatin1String(f.caption), panel);
        caption->setAlignment(Qt::AlignCenter);
        QLabel* box = valueBox(panel, QLatin1String(f.name));
        caption->setBuddy(box);
        this->*f.box = box;
        g->addWidget(caption, 0, column);
        g->addWidget(box, 1, column);
    }
    return panel;
}

QFrame* InstrumentDataBase::buildSpecificationPanel() {
    using W = InstrumentDataBase;
    return detailPanel(QStringLiteral("ParameterDataPanel"),
                       {{"Nominal Value", "SelectedNominalValueBox", &W::SelectedNominalValueBox},
                        {"Upper Limit", "SelectedUpperLimitBox", &W::SelectedUpperLimitBox},
                        {"Lower Limit", "SelectedLowerLimitBox", &W::SelectedLowerLimitBox},
                        {"Ran&ge", "SelectedUpperRangeBox", &W::SelectedUpperRangeBox},
                        {"Full Scale", "SelectedUpperScaleBox", &W::SelectedUpperScaleBox}});
}

QFrame* InstrumentDataBase::buildStandardPanel() {
    using W = InstrumentDataBase;
    return detailPanel(QStringLiteral("StdInfoPanel"),
                       {{"Standard Uncertainty", "ParameterSigmaBox", &W::ParameterSigmaBox},
                        {"Confidence Level", "pnl_Confidence", &W::pnl_Confidence},
                        {"Upper Limit", "UpperOffsetBox", &W::UpperOffsetBox},
                        {"Lower Limit", "LowerOffsetBox", &W::LowerOffsetBox},
                        {"&Bias Offset", "ParameterOffsetBox", &W::ParameterOffsetBox}});
}

// ---- opening ----

void InstrumentDataBase::formLoad() {
    Analysis& analysis = analysis_;
    Session& session = session_;
    Settings& settings = settings_;
    if (session.SmallFontsFlag) {
        FitFormToScreen(session_, this);
        for (DataGrid* g : {grdItems, grdParameters}) {
            QFont f = g->font();
            f.setPointSizeF(f.pointSizeF() * 1.2);
            g->setFont(f);
        }
    }
    BuildToolbar();
    TargetParameterIndex =
        session.SelectedParameterIndex[session.CurrentParameterKind == QLatin1String("SU") ? 0 : 1];
    Opening = true;
    SaveItemRecord(session);
    CopyParameterBackup(analysis, session);
    OpenDefaultInstrumentDatabase(settings);
    LoadItemList();
    ui().processEvents();
    SetDatabaseCaption(settings, this);
    txt_Find->setEnabled(true);
    checkOnly(mnu_Sort_Item, itemSortChecked_);
    showFindField();
    checkOnly(mnu_Sort_Parameter, parameterSortChecked_);
    Opening = false;
    if (session.ScreenScaleX < 0.85 || session.ScreenScaleY < 0.85)
        setWindowState(windowState() | Qt::WindowMaximized);
    const bool standard = session.TemplateParameter.BiasDataMode;
    SetParameterColumns(!standard, standard);
    // Serial and control number show once "view all parameters" is chosen.
    grdParameters->setColumnVisible(QStringLiteral("Serial Number"), false);
    grdParameters->setColumnVisible(QStringLiteral("Control Number"), false);
    grdItems->setFrozenFields(
        {QStringLiteral("Manufacturer"), QStringLiteral("Model Number"), QStringLiteral("Option")});
    grdParameters->setFrozenFields({QStringLiteral("Parameter Name"), QStringLiteral("Qualifier 1"),
                                    QStringLiteral("Qualifier 2")});
    grdParameters->setRecordSelectors(false);
    if (!browserRulesFor(session.CurrentScreen).select)
        for (int i : {1, 3, 5})
            mnu[i]->setVisible(false);
    CurrentItemRow = CurrentParameterRow = -1;
    if (session.InstrumentDbOpen)
        OpenAtCurrentItem();
    ui().processEvents();
    // Set again until the first activation has positioned the parameters.
    Opening = true;
    ui().setHourglass(false);
}

void InstrumentDataBase::LoadItemList() {
    Session& session = session_;
    Settings& settings = settings_;
    LoadParameterSortKey(settings);
    LoadItemSortKey(settings);
    settings.ItemSortKey = browserItemSortKey(settings.ItemSortKey, itemSortChecked_);
    settings.ParameterSortKey =
        browserParameterSortKey(settings.ParameterSortKey, parameterSortChecked_);
    const BrowserCallerRules rules = browserRulesFor(session.CurrentScreen);
    if (rules.perSideSetup) {
        if (session.CurrentParameterKind == QLatin1String("SU")) {
            session.TemplateItem.ControlNumber = session.SUItem.ControlNumber;
            session.ShowStandardsOnly = session.SUStandardsOnly;
        } else {
            session.TemplateItem.ControlNumber = session.MTEItem.ControlNumber;
            session.ShowStandardsOnly = session.MTEStandardsOnly;
        }
    }
    if (settings.InstrumentDatabasePath.isEmpty() ||
        !QFileInfo(settings.InstrumentDatabasePath).isFile()) {
        const QString before = settings.InstrumentDatabasePath;
        if (MsgBox(QStringLiteral("The database location is invalid.  Please try again."),
                   MsgButtons::OKCancel, MsgIcon::Exclamation,
                   QStringLiteral("File Not Found")) == MsgAnswer::OK)
            mnu_Database_Click(1);
        // The database chosen then is listed as the stored one would have been.
        if (settings.InstrumentDatabasePath == before ||
            !QFileInfo(settings.InstrumentDatabasePath).isFile())
            return;
    }
    // A file that is no instrument database, or a damaged one, is told and
    // changes nothing.
    if (!CheckInstrumentDatabase(settings.InstrumentDatabasePath))
        return;
    if (session.ShowStandardsOnly) {
        session.SuppressNotices = true;
        const bool wasOpen = session.InstrumentDbOpen;
        session.InstrumentDbOpen = true;
        QueryReferenceStandards(session, settings, Data1);
        if (session.ErrorFlag && Data1.recordCount() != 0) {
            session.InstrumentDbOpen = wasOpen;
            return;
        }
        session.ErrorFlag = false;
    } else {
        OpenInstrumentDatabase(settings.InstrumentDatabasePath);
        if (const UnitsDatabaseResult r =
                Data1.bind(settings.InstrumentDatabasePath, kInstruments,
                           QStringLiteral("SELECT * FROM [Instruments] ") +
                               sortClause(kInstruments, settings.ItemSortKey));
            !r.ok()) {
            tellInstrumentDatabaseFailure(r, settings.InstrumentDatabasePath);
            return;
        }
    }
    if (Data1.recordCount() == 0)
        MsgBox(QStringLiteral("No items found in the database.") + kCrLf +
                   QStringLiteral("Recommend using the item update worksheet."),
               MsgButtons::OK);
    session.InstrumentDbOpen = true;
    TakeInstrumentDbReadOnly(session, settings.InstrumentDatabasePath);
    if (!rules.importAndUpdate) {
        mnu[3]->setVisible(false);
        mnu[5]->setVisible(false);
    }
    showDetailPanel(session.TemplateParameter.BiasDataMode);
    if (!isBlank(session.TransferItem.Manufacturer) && !isBlank(session.TransferItem.ModelNumber)) {
        RequeryAndReselect();
    } else {
        session.UserEdited = true;
        Opening = false;
        grdItems->setCurrentRow(Data1.currentRow());
        grdItems_RowChanged();
        Opening = true;
    }
}

void InstrumentDataBase::OpenAtCurrentItem() {
    Session& session = session_;
    Settings& settings = settings_;
    const int side = session.CurrentParameterKind == QLatin1String("MTE") ? 1 : 0;
    qint32 itemIndex = session.SelectedItemIndex[side];
    const qint32 parameterIndex = session.SelectedParameterIndex[side];
    OpenInstrumentDatabase(settings.InstrumentDatabasePath);
    if (const UnitsDatabaseResult r =
            Data1.bind(settings.InstrumentDatabasePath, kInstruments,
                       QStringLiteral("SELECT * FROM [Instruments] ") +
                           sortClause(kInstruments, settings.ItemSortKey));
        !r.ok())
        MsgBox(r.description, MsgButtons::OK);
    if (Data1.recordCount() == 0)
        return;
    const int itemRow = itemIndex >= 0 ? Data1.rowOfKey(itemIndex) : -1;
    Data1.setCurrentRow(itemRow >= 0 ? itemRow : 0);
    itemIndex = Data1.keyAt(Data1.currentRow());
    grdItems->setCurrentRow(Data1.currentRow());
    OpenInstrumentDatabase(settings.InstrumentDatabasePath);
    if (const UnitsDatabaseResult r =
            Data2.bind(settings.InstrumentDatabasePath, kParameters,
                       QStringLiteral("SELECT * FROM [Parameters] WHERE [Item Index] = ? ") +
                           sortClause(kParameters, settings.ParameterSortKey),
                       {itemIndex});
        !r.ok())
        MsgBox(r.description, MsgButtons::OK);
    if (Data2.recordCount() == 0)
        return;
    const int parameterRow = parameterIndex >= 0 ? Data2.rowOfKey(parameterIndex) : -1;
    Data2.setCurrentRow(parameterRow >= 0 ? parameterRow : 0);
    grdParameters->setCurrentRow(Data2.currentRow());
}

void InstrumentDataBase::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RunOnFirstShow(activated_, [this] { firstActivation(); });
}

void InstrumentDataBase::firstActivation() {
    Session& session = session_;
    if (!Opening)
        return;
    ui().processEvents();
    if (session.InstrumentDbOpen && Data2.recordCount() > 0 && TargetParameterIndex >= 0) {
        if (const int row = Data2.rowOfKey(TargetParameterIndex); row >= 0)
            Data2.setCurrentRow(row);
    }
    Opening = false;
    // The item and parameter the opening stands on, shown as a move to them would.
    grdParameters->setCurrentRow(Data2.currentRow());
    showItemStandardState();
    grdParameters_RowChanged();
    // The opening's quiet loads are over.
    session.SuppressNotices = false;
}

// ---- browsing ----

void InstrumentDataBase::RequeryAndReselect() {
    Session& session = session_;
    Settings& settings = settings_;
    if (session.InstrumentDbOpen) {
        OpenInstrumentDatabase(settings.InstrumentDatabasePath);
        Data1.bind(settings.InstrumentDatabasePath, kInstruments,
                   QStringLiteral("SELECT * FROM [Instruments] ") +
                       sortClause(kInstruments, settings.ItemSortKey));
        const ItemRecord& item = session.TransferItem;
        int row = -1;
        if (!isBlank(item.ControlNumber))
            row = findRow(Data1, {{"Control Number", item.ControlNumber}});
        else if (!isBlank(item.SerialNumber))
            row = findRow(Data1, {{"Manufacturer", item.Manufacturer},
                                  {"Model Number", item.ModelNumber},
                                  {"Serial Number", item.SerialNumber}});
        else
            row = findRow(
                Data1, {{"Manufacturer", item.Manufacturer}, {"Model Number", item.ModelNumber}});
        if (row >= 0)
            Data1.setCurrentRow(row);
        grdItems->setCurrentRow(Data1.currentRow());
        ui().processEvents();
        session.ErrorFlag = false;
        if (row >= 0)
            QueryParametersOfItem(session, settings, Data2, Data1.keyAt(row));
        if (session.ErrorFlag) {
            session.ErrorFlag = false;
        } else if (!isBlank(session.TransferParameter.ParameterName) && Data2.recordCount() > 0) {
            QList<QPair<const char*, QString>> conditions = {
                {"Parameter Name", session.TransferParameter.ParameterName}};
            if (!isBlank(session.TransferParameter.Qualifier1))
                conditions.append({"Qualifier 1", session.TransferParameter.Qualifier1});
            if (!isBlank(session.TransferParameter.Qualifier2))
                conditions.append({"Qualifier 2", session.TransferParameter.Qualifier2});
            if (const int p = findRow(Data2, conditions); p >= 0)
                Data2.setCurrentRow(p);
        }
        grdParameters->setCurrentRow(Data2.currentRow());
    }
}

void InstrumentDataBase::grdItems_RowChanged() {
    Session& session = session_;
    Settings& settings = settings_;
    if (!session.InstrumentDbOpen)
        return;
    CurrentItemRow = Data1.currentRow();
    if (CurrentItemRow < 0 || Opening)
        return;
    session.UserEdited = false;
    // The window keeps its updates on: a window whose updates are switched
    // off and on again does not repaint the row the click moved to.
    ShowInstrumentItem(session, settings, Data1);
    showItemStandardState();
    session.ErrorFlag = false;
    QueryParametersOfItem(session, settings, Data2, session.TransferItem.ItemIndex);
    session.ErrorFlag = false;
    grdParameters->setCurrentRow(Data2.currentRow());
    grdParameters_RowChanged();
    ui().processEvents();
    session.UserEdited = true;
}

// A move to another item leaves the reference-standard view: the box is
// cleared, and offered again only for a reference standard.
void InstrumentDataBase::showItemStandardState() {
    ReferenceStandardView = false;
    const bool standard =
        Data1.currentRow() >= 0 &&
        isStandard(Data1.value(Data1.currentRow(), QStringLiteral("Reference Standard")));
    chk_RefStandard->setChecked(false);
    chk_RefStandard->setEnabled(standard);
    showDetailPanel(false);
}

void InstrumentDataBase::grdParameters_RowChanged() {
    Session& session = session_;
    if (!session.InstrumentDbOpen)
        return;
    CurrentParameterRow = Data2.currentRow();
    session.UserEdited = false;
    ui().setHourglass(true);
    ShowParameterDetails();
    ui().processEvents();
    ui().setHourglass(false);
}

void InstrumentDataBase::showDetailPanel(bool standard) {
    detailStack_->setCurrentWidget(standard ? StdInfoPanel : ParameterDataPanel);
}

void InstrumentDataBase::clearDetails() {
    for (QLabel* l : {SelectedNominalValueBox, SelectedUpperLimitBox, SelectedLowerLimitBox,
                      SelectedUpperRangeBox, SelectedUpperScaleBox, ParameterSigmaBox,
                      pnl_Confidence, UpperOffsetBox, LowerOffsetBox, ParameterOffsetBox})
        l->clear();
}

void InstrumentDataBase::ShowParameterDetails() {
    Analysis& analysis = analysis_;
    Session& session = session_;
    if (!session.InstrumentDbOpen)
        return;
    if (Data2.recordCount() <= 0 || Data2.currentRow() < 0) {
        clearDetails();
        return;
    }
    LoadInstrumentParameter(analysis, session, Data2);
    if (!(session.TransferParameter.BiasUncertainty > 0.0) &&
        !(session.TransferParameter.ErrorLimits > 0.0)) {
        chk_RefStandard->setEnabled(false);
        session.TemplateParameter.BiasDataMode = false;
    } else {
        chk_RefStandard->setEnabled(true);
    }
    ui().processEvents();
    ParameterRecord& t = session.TemplateParameter;
    if (ReferenceStandardView) {
        if (t.BiasUncertainty > 0.0) {
            ComputeErrorLimits(t);
            ParameterOffsetBox->setText(shown(session, t.BiasOffset, t.BiasOffsetFormat));
            ParameterSigmaBox->setText(shown(session, t.BiasUncertainty, t.BiasUncertaintyFormat));
            pnl_Confidence->setText(formatNumber(t.ConfidenceLevel, t.ConfidenceLevelFormat) +
                                    QStringLiteral(" %"));
            UpperOffsetBox->setText(shown(session, t.UpperToleranceOffset, t.UpperLimitFormat));
            LowerOffsetBox->setText(shown(session, t.LowerToleranceOffset, t.LowerLimitFormat));
        } else {
            // No uncertainty to show: back to the specification.
            chk_RefStandard->setChecked(false);
        }
        return;
    }
    double factor = 0.0;
    QString nominalUnits = t.NominalUnits;
    QString offsetUnits = t.OffsetUnits;
    ConvertToUnits(analysis_, session_, settings_, t.NominalValue, nominalUnits, offsetUnits,
                   factor);
    const bool measuring = session.CurrentParameterKind == QLatin1String("MTE");
    // A measuring parameter reads the subject's nominal value, in its own nominal units.
    double reading = analysis.records.SUParameter.NominalValue;
    const QString subjectUnits = analysis.records.SUParameter.NominalUnits.trimmed();
    if (measuring && !subjectUnits.isEmpty() && !t.NominalUnits.trimmed().isEmpty() &&
        subjectUnits != t.NominalUnits.trimmed()) {
        double ratio = 1.0;
        ApplyUnitsSelection(settings_, reading, subjectUnits, t.NominalUnits.trimmed(), ratio,
                            analysis.records.MeasurementArea);
        reading *= ratio;
    }
    ComputeToleranceLimits(t, factor, measuring, reading);
    SelectedUpperRangeBox->setText(shown(session, t.UpperRangeLimit, t.NominalValueFormat));
    SelectedUpperScaleBox->setText(shown(session, t.FullScale, t.NominalValueFormat));
    SelectedNominalValueBox->setText(shown(session, t.NominalValue, t.NominalValueFormat));
    QString format;
    ScaledFormat(t.NominalValue, t.LowerToleranceOffset, t.NominalValueFormat, format);
    SelectedLowerLimitBox->setText(shown(session, -t.LowerToleranceOffset, format));
    ScaledFormat(t.NominalValue, t.UpperToleranceOffset, t.NominalValueFormat, format);
    SelectedUpperLimitBox->setText(shown(session, t.UpperToleranceOffset, format));
}

void InstrumentDataBase::chk_ShowStds_Click(bool checked) {
    Session& session = session_;
    Settings& settings = settings_;
    if (Opening)
        return;
    session.ShowStandardsOnly = checked;
    if (checked) {
        QueryReferenceStandards(session, settings, Data1);
        grdItems->setCurrentRow(Data1.currentRow());
        if (session.ErrorFlag) {
            session.ErrorFlag = false;
            // Unchecking lists every item again.
            chk_ShowStds->setChecked(false);
            return;
        }
    } else {
        RequeryAndReselect();
    }
    session.UserEdited = true;
    grdItems_RowChanged();
}

void InstrumentDataBase::chk_RefStandard_Click(bool checked) {
    Session& session = session_;
    ReferenceStandardView = checked;
    session.TemplateParameter.BiasDataMode = checked;
    showDetailPanel(checked);
    session.UserEdited = true;
    SetParameterColumns(!checked, checked);
    ShowParameterDetails();
}

void InstrumentDataBase::opt_View_Click(int index) {
    Session& session = session_;
    Settings& settings = settings_;
    if (Opening || !session.InstrumentDbOpen || Data1.currentRow() < 0)
        return;
    const QString manufacturer = text(Data1, "Manufacturer");
    const QString model = text(Data1, "Model Number");
    const QString serial = text(Data1, "Serial Number");
    const QString control = text(Data1, "Control Number");
    const qint32 itemIndex = Data1.keyAt(Data1.currentRow());
    grdParameters->setUpdatesEnabled(false);
    if (index == 0)
        QueryUniqueParameters(session, settings, Data2, manufacturer, model, serial, control);
    else if (index == 1)
        QueryItemParameters(session, settings, Data2, manufacturer, model);
    else
        QueryParametersOfItem(session, settings, Data2, itemIndex);
    if (index == 2) {
        grdParameters->setColumnVisible(QStringLiteral("Serial Number"), true);
        grdParameters->setColumnVisible(QStringLiteral("Control Number"), true);
    }
    session.ErrorFlag = false;
    grdParameters->setUpdatesEnabled(true);
    session.UserEdited = true;
    grdParameters->setCurrentRow(Data2.currentRow());
    grdParameters_RowChanged();
}

void InstrumentDataBase::SetParameterColumns(bool showTolerance, bool showUncertainty) {
    for (const QString& f : kToleranceColumns)
        grdParameters->setColumnVisible(f, showTolerance);
    for (const QString& f : kUncertaintyColumns)
        grdParameters->setColumnVisible(f, showUncertainty);
}

void InstrumentDataBase::SaveGridLayouts() {
    Settings& settings = settings_;
    // A layout that cannot be written is passed over: leaving never fails.
    grdItems->saveLayout(settings.HomeFolder + QStringLiteral("/items.grx"),
                         QStringLiteral("Items"));
    grdParameters->saveLayout(settings.HomeFolder + QStringLiteral("/parameters.grx"),
                              QStringLiteral("Parameters"));
}

void InstrumentDataBase::resizeEvent(QResizeEvent* event) {
    Session& session = session_;
    QDialog::resizeEvent(event);
    if (Opening)
        return;
    session.InstrumentBrowserOpen = true;
    grdItems->limitFrozenWidth();
    grdParameters->limitFrozenWidth();
}

// ---- Select and Return ----

void InstrumentDataBase::mnu_Click(int index) {
    Analysis& analysis = analysis_;
    Session& session = session_;
    Settings& settings = settings_;
    session.ErrorFlag = false;
    const BrowserHooks hooks{[&settings] {
                                 SaveItemSortKey(settings);
                                 SaveParameterSortKey(settings);
                             },
                             [this] { tell({true}); }};
    if (index == 0) {
        ReturnFromBrowser(analysis, session, hooks);
        SaveGridLayouts();
        if (session.CurrentScreen == Screen::ToleranceOffsetWorksheet)
            tell({});
        closing_ = true;
        accept();
        return;
    }
    if (index != 1) {
        ui().setHourglass(false);
        return;
    }
    const SelectOutcome outcome =
        SelectFromBrowser(analysis, session, settings, Data1, Data2, ReferenceStandardView, hooks);
    if (outcome == SelectOutcome::StayOpen)
        return;
    if (outcome == SelectOutcome::Exported) {
        if (session.CurrentScreen == Screen::UserErrorWorksheet ||
            session.CurrentScreen == Screen::SystemModules ||
            session.CurrentScreen == Screen::SystemGUI)
            tell({});
    } else if (!session.ErrorFlag) {
        SaveGridLayouts();
        ui().processEvents();
        if (session.CurrentScreen == Screen::ToleranceOffsetWorksheet) {
            tell({});
            ui().processEvents();
        }
    }
    closing_ = true;
    accept();
    ui().setHourglass(false);
}

void InstrumentDataBase::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        // The close box leaves as Return does.
        mnu_Click(0);
    }
    event->accept();
}

void InstrumentDataBase::reject() {
    rejectAsReturn(this, closing_, [this] { mnu_Click(0); });
}

void InstrumentDataBase::done(int result) {
    closing_ = true;
    QDialog::done(result);
    unload();
}

void InstrumentDataBase::unload() {
    Session& session = session_;
    if (unloaded_)
        return;
    unloaded_ = true;
    session.CurrentScreen = session.CallerScreen;
    if (session.CurrentParameterKind == QLatin1String("SU"))
        session.SUStandardsOnly = session.ShowStandardsOnly;
    else
        session.MTEStandardsOnly = session.ShowStandardsOnly;
    session.InstrumentBrowserOpen = false;
    UnloadRunExternal();
}
