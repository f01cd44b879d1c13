/*
 * Runs the modal window where the user browses items in an upper grid and their parameters in a
 * lower one, and hands the choice back to the opener. ShowInstrumentDataBase gathers the state and
 * the host; the constructor builds the widgets and then loads the list. A move in the item grid
 * sets the row in Data1, has the host show the item and refills Data2, whose current row fills the
 * detail panel. The Opening flag holds several handlers back until the first showing is over.
 * Leaving goes through done and unload, which puts the caller's screen back.
 */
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
#include "data/ui/ItemUpdateWorksheet.h"
#include "data/ui/ParameterUpdateWorksheet.h"
#include "data/ui/UnitsSelection.h"
#include "document/ProgramSettings.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/DataGrid.h"
#include "ui/ContextHelp.h"
#include "ui/DialogFrame.h"
#include "ui/Fonts.h"
#include "ui/RunCommands.h"
#include "ui/RunExternal.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTop.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetServices.h"

namespace {

// The table names go to bind and sortClause, while the SQL texts below spell the table out
// themselves, so a changed name has to be changed in both places.
const QString kInstruments = QStringLiteral("Instruments");
const QString kParameters = QStringLiteral("Parameters");
const QString kCrLf = QStringLiteral("\r\n");
const QString kYesNo = QStringLiteral("Yes/No");

// The browser lives on the stack of ShowInstrumentDataBase. QPointer turns null when it is
// destroyed, so no dangling pointer is left for the next call.
QPointer<InstrumentDataBase> gOpenBrowser;

// The view options at the left and the detail panel centred in the window,
// or just right of the options when the window is too narrow for that.
class DetailRow : public QWidget {
public:
    // Both widgets get this row as their parent, so Qt deletes them with it and the geometry set
    // in resizeEvent is in the row's own coordinates.
    DetailRow(QWidget* parent, QWidget* options, QWidget* detail)
        : QWidget(parent), options_(options), detail_(detail) {
        options_->setParent(this);
        detail_->setParent(this);
    }
    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override {
        const QSize o = options_->sizeHint(), d = detail_->sizeHint();
        // The narrowest row holds both side by side: options 200 wide and a detail of 600 need 200
        // + 8 + 600 = 808. The height is that of the taller one.
        return {o.width() + kGap + d.width(), std::max(o.height(), d.height())};
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        const QSize o = options_->sizeHint(), d = detail_->sizeHint();
        options_->setGeometry(0, 0, o.width(), height());
        // The centre is taken in the window and moved into this row's coordinates. With a window
        // 1000 wide, a detail of 600 and the row starting at 8, it gives 200 - 8 = 192. Options
        // 200 wide end at 208 with the gap, so the next line picks 208 and the panels do not
        // overlap.
        const int centred = (window()->width() - d.width()) / 2 - mapTo(window(), QPoint()).x();
        const int left = std::max(centred, o.width() + kGap);
        // The width is cut to what is left of the row, so the detail never reaches past the right
        // edge.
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
        // The local name hides the method, hence this->height(). At 420 each panel gets (420 - 4)
        // / 2 = 208 and the lower one starts at 212; with an odd rest such as 421 the last pixel
        // row stays empty.
        const int height = (this->height() - kGap) / 2;
        upper_->setGeometry(0, 0, width(), height);
        lower_->setGeometry(0, height + kGap, width(), height);
    }

private:
    static constexpr int kGap = 4;
    QWidget* upper_;
    QWidget* lower_;
};

// The order of the names is the order of the columns in the grid. The caption is left empty, and
// only the reference standard flag gets a display format.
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

// Builds the columns from the database's field names and then replaces some captions. The field
// name stays the key by which other methods show or hide a column, so "Offset Units" is still
// addressed by that name though its heading reads "Tolerance Units".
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
        // A field without an entry in the table keeps its empty caption. For field "a" the loop
        // finds the fourth "theta" free match only at its own entry and sets "theta 1", since the
        // comparison is exact and case counts.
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

// These columns and the uncertainty columns below are switched against each other by
// SetParameterColumns. The names must equal the field names in parameterGridColumns; a column in
// neither list is left alone by the switch.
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

// Reads a field of the current row and turns a null into an empty string. The caller makes sure
// that there is a current row, as opt_View_Click does before its first use.
QString text(const RecordSet& set, const char* field) {
    const QVariant v = set.value(set.currentRow(), QLatin1String(field));
    return v.isNull() ? QString() : v.toString();
}

bool isBlank(const QString& s) {
    return s.trimmed().isEmpty();
}

// Accepts the flag as a word or as a number. "Yes" in any case is true and "no" is false;
// otherwise the number decides, so -1 and 1 are true and 0 is false. Text that is no number
// converts to 0 and counts as false, as does null.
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
            // A null field equals an empty value. The comparison is exact, so case and blanks
            // count, and among several matching rows the first in the set's present order wins.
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

// The box is a label and not an edit field, so its value cannot be changed, but the text can be
// marked with the mouse and copied.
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

// Puts one blank between number and unit; without a unit the blank stays at the end.
QString shown(const QString& nominalUnits, double value, const QString& format) {
    return formatNumber(value, format) + QLatin1Char(' ') + nominalUnits;
}

}  // namespace

// Opens the window, waits until it closes and returns true when something was selected. The item
// and parameter go both into the window's parts and into the host, so the two have to be the same
// objects for the browsing to agree.
bool ShowInstrumentDataBase(Analysis& analysis, Session& session, Settings& settings,
                            const WorksheetServices& services, ParameterSide side,
                            ItemRecord& item, ParameterRecord& parameter, QWidget* opener,
                            ResultReceiver<InstrumentBrowserResult> receiver) {
    ui().setHourglass(true);
    // Only one browser is open at a time. The earlier one is ended through done, which runs its
    // unload before the parts for the new window are gathered, and its Return command is not run.
    if (gOpenBrowser)
        gOpenBrowser->done(QDialog::Rejected);
    const StateGroups groups{analysis, session, settings};
    InstrumentDataBase browser(InstrumentDataBase::partsOf(groups, side, item, parameter),
                               instrumentBrowserHostOver(groups, services, side, item, parameter),
                               opener ? opener->window() : nullptr);
    // The receiver has to be in place before exec, because results are told while the window still
    // runs.
    browser.setResultReceiver(std::move(receiver));
    gOpenBrowser = &browser;
    browser.exec();
    // Clears the hourglass whichever command ended the window, since not every way out of
    // mnu_Click does so itself.
    ui().setHourglass(false);
    return browser.selected();
}

InstrumentBrowserHost::~InstrumentBrowserHost() = default;

namespace {

// Connects the window to the program's state: each call gathers the pieces that one procedure
// needs and passes them on. The services, item and parameter are held by reference and must
// outlive the host.
class GroupsBrowserHost final : public InstrumentBrowserHost {
public:
    GroupsBrowserHost(const StateGroups& groups, const WorksheetServices& services,
                      ParameterSide side, ItemRecord& item, ParameterRecord& parameter)
        : g_(groups), services_(services), side_(side), item_(item), parameter_(parameter) {}

    // Saves the item record and the parameter backup of this side from the same set of copies.
    // formLoad calls it before anything is browsed.
    void keepOpenerRecords() override {
        const RecordCopies copies = recordCopiesOf(g_.session, item_, parameter_);
        SaveItemRecord(copies);
        CopyParameterBackup(g_.analysis.records, copies, side_);
    }
    void showItem(const RecordSet& items) override {
        ShowInstrumentItem(itemShowPartsOf(g_.session, g_.settings, item_), items);
    }
    void loadParameter(const RecordSet& parameters) override {
        LoadInstrumentParameter(parameterLoadPartsOf(g_.analysis, g_.session, item_, parameter_),
                                parameters);
    }
    // The measurement area and the units database path are read at the time of the call, so a
    // change made while the window is open counts. The unit names and the factor are passed on as
    // references for ConvertToUnits to set.
    void convertToUnits(double nominal, QString& nominalUnits, QString& toleranceUnits,
                        double& factor) override {
        ConvertToUnits(g_.analysis.records.MeasurementArea, g_.session.ErrorFlag,
                       g_.settings.UnitsDatabasePath, nominal, nominalUnits, toleranceUnits,
                       factor);
    }
    void unitsRatio(double value, const QString& unitsA, const QString& unitsB, double& ratio,
                    const QString& area) override {
        ApplyUnitsSelection(g_.settings.UnitsDatabasePath, value, unitsA, unitsB, ratio, area);
    }
    void returnToOpener(const BrowserHooks& hooks) override {
        ReturnFromBrowser(
            browserHandBackOf(g_.analysis, g_.session, g_.settings, side_, item_, parameter_), hooks);
    }
    // Unlike Return, a selection also needs both record sets, at their current rows, and whether
    // the user is looking at the parameter as a reference standard. The outcome tells mnu_Click
    // whether to close.
    SelectOutcome selectForOpener(const RecordSet& items, const RecordSet& parameters,
                                  bool referenceStandardView, const BrowserHooks& hooks) override {
        return SelectFromBrowser(
            browserHandBackOf(g_.analysis, g_.session, g_.settings, side_, item_, parameter_), items,
            parameters, referenceStandardView, hooks);
    }
    void editItems(QWidget* opener) override {
        ShowItemUpdateWorksheet(g_.analysis, g_.session, g_.settings, services_, side_, item_,
                                parameter_, opener);
    }
    void editParameters(QWidget* opener) override {
        ShowParameterUpdateWorksheet(g_.analysis, g_.session, g_.settings, services_, side_,
                                     item_, parameter_, opener);
    }
    void runExternal() override { ShowRunExternal(g_); }
    // The leading :: is needed: inside the class the plain name means this method, which hides the
    // free function with the same name.
    void runMenuCommand(int index) override { ::runMenuCommand(g_, index); }
    void scaleToScreen(QWidget* window) override { FitFormToScreen(g_.session, window); }

private:
    StateGroups g_;
    const WorksheetServices& services_;
    ParameterSide side_;
    ItemRecord& item_;
    ParameterRecord& parameter_;
};

}  // namespace

// The short form works on the session's transfer item and parameter. Use the matching partsOf with
// it, so that window and host share the same records.
std::unique_ptr<InstrumentBrowserHost> instrumentBrowserHostOver(
    const StateGroups& groups, const WorksheetServices& services, ParameterSide side) {
    return instrumentBrowserHostOver(groups, services, side, groups.session.TransferItem,
                                     groups.session.TransferParameter);
}

std::unique_ptr<InstrumentBrowserHost> instrumentBrowserHostOver(const StateGroups& groups,
                                                                 const WorksheetServices& services,
                                                                 ParameterSide side,
                                                                 ItemRecord& item,
                                                                 ParameterRecord& parameter) {
    return std::make_unique<GroupsBrowserHost>(groups, services, side, item, parameter);
}

InstrumentBrowserParts InstrumentDataBase::partsOf(const StateGroups& groups, ParameterSide side) {
    return partsOf(groups, side, groups.session.TransferItem, groups.session.TransferParameter);
}

// Gathers what the window needs from the three state groups, so that the window itself does not
// take the whole session. The side is passed in, while both sides' items and standards settings
// are included because LoadItemList chooses between them.
InstrumentBrowserParts InstrumentDataBase::partsOf(const StateGroups& groups, ParameterSide side,
                                                   ItemRecord& item,
                                                   const ParameterRecord& parameter) {
    Analysis& a = groups.analysis;
    Session& s = groups.session;
    const Settings& settings = groups.settings;
    // Designated initializers must follow the order in which the members are declared, so a new
    // member goes in at its declared place or this does not compile.
    return {.db = instrumentDbStateOf(s, groups.settings),
            .templateItem = s.TemplateItem,
            .transferItem = item,
            .templateParameter = s.TemplateParameter,
            .transferParameter = parameter,
            .records = a.records,
            .subjectItem = s.ParameterItem[ParameterSide::Subject],
            .measuringItem = s.ParameterItem[ParameterSide::Measuring],
            .currentScreen = s.CurrentScreen,
            .callerScreen = s.CallerScreen,
            .side = side,
            .selectedItemIndex = s.SelectedItemIndex,
            .selectedParameterIndex = s.SelectedParameterIndex,
            .showStandardsOnly = s.ShowStandardsOnly,
            .subjectStandardsOnly = s.StandardsOnly[ParameterSide::Subject],
            .measuringStandardsOnly = s.StandardsOnly[ParameterSide::Measuring],
            .suppressNotices = s.SuppressNotices,
            .userEdited = s.UserEdited,
            .browserOpen = s.InstrumentBrowserOpen,
            .smallFonts = s.SmallFontsFlag,
            .screenScaleX = s.ScreenScaleX,
            .screenScaleY = s.ScreenScaleY,
            .homeFolder = settings.HomeFolder,
            .dateFormat = settings.DateFormatString};
}

// The order is fixed: formLoad fills grids, checks menu entries and enables fields, all of which
// buildWindow has to create first. The list is therefore loaded before the window is shown.
InstrumentDataBase::InstrumentDataBase(const InstrumentBrowserParts& parts,
                                       std::unique_ptr<InstrumentBrowserHost> host, QWidget* parent)
    : QDialog(parent), p_(parts), host_(std::move(host)) {
    SetUpModalWindow(this, Screen::InstrumentDataBase, QStringLiteral("Instrument Database"));
    buildWindow();
    setHelpPage(this, 61);  // the Help menu's page
    formLoad();
}

// Covers a window that is destroyed without having passed through done; after done the call has no
// effect.
InstrumentDataBase::~InstrumentDataBase() {
    unload();
}

// Creates the widgets, lays them out from top to bottom and connects them. The connections come
// last, after the models and columns are set.
void InstrumentDataBase::buildWindow() {
    QVBoxLayout* outer = ColumnLayout(this, {8, 4, 8, 8}, 4);
    // The menu bar must exist under this name before buildMenus runs, which looks it up by the
    // name and uses the result without a test.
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
    // The notice takes the room left of the row and never widens the window;
    // a text longer than that room wraps instead of being cut at the edge.
    lbl_FindNotFound->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lbl_FindNotFound->setWordWrap(true);
    // The notice stays hidden until a search finds nothing; findItemAsTyped shows and hides it.
    lbl_FindNotFound->hide();
    top->addWidget(pnl_FindLbl);
    top->addWidget(findPanel);
    top->addSpacing(findPanel->sizeHint().height());
    top->addWidget(chk_ShowStds);
    top->addWidget(chk_RefStandard);
    // A stretch of 100 against the 1 below gives the visible notice about 100 of 101 parts of the
    // spare width. While it is hidden the layout skips it, and the last stretch keeps the other
    // widgets at the left.
    top->addWidget(lbl_FindNotFound, 100);
    top->addStretch(1);
    outer->addLayout(top);

    // Makes a framed panel with one grid. The grid comes back through a reference to the window's
    // pointer, so grdItems and grdParameters are set by these calls and must not be used earlier.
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
    // This is the row with a stretch factor in the column, so extra window height goes to the two
    // grids.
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
        // The clicked signal comes from the user's click and not from setChecked, so marking a
        // button in code would not run a query. The index is captured by value because the loop
        // variable is gone by then.
        connect(b, &QRadioButton::clicked, this, [this, i] { opt_View_Click(i); });
    }
    // Both detail panels lie in one stack and only one is visible, so switching between
    // specification and reference standard view does not move the rest of the window.
    auto* detail = new QWidget(this);
    detailStack_ = new QStackedLayout(detail);
    detailStack_->setContentsMargins(0, 0, 0, 0);
    ParameterDataPanel = buildSpecificationPanel();
    StdInfoPanel = buildStandardPanel();
    detailStack_->addWidget(ParameterDataPanel);
    detailStack_->addWidget(StdInfoPanel);
    outer->addWidget(new DetailRow(this, options, detail));

    // The grids only display Data1 and Data2, which belong to the window. The rest of the code
    // reads the current row from these sets and not from the grids.
    grdItems->setModel(&Data1);
    grdParameters->setModel(&Data2);
    // The find box's index is of the rows it was built on.
    connect(&Data1, &QAbstractItemModel::modelReset, this, [this] { findIndex_.reset(); });
    // Dropping the index is enough, as findItemAsTyped builds a new one when it is handed a null
    // index.
    connect(&Data1, &QAbstractItemModel::rowsRemoved, this, [this] { findIndex_.reset(); });
    connect(&Data1, &QAbstractItemModel::rowsInserted, this, [this] { findIndex_.reset(); });
    connect(&Data1, &QAbstractItemModel::dataChanged, this, [this] { findIndex_.reset(); });
    grdItems->setColumns(itemGridColumns());
    grdParameters->setColumns(parameterGridColumns());
    connect(grdItems, &DataGrid::currentRowChanged, this, [this](int row) {
        // The row goes into Data1 first, because grdItems_RowChanged takes the current row from
        // there. The parameter grid below follows the same order.
        Data1.setCurrentRow(row);
        grdItems_RowChanged();
    });
    connect(grdParameters, &DataGrid::currentRowChanged, this, [this](int row) {
        Data2.setCurrentRow(row);
        grdParameters_RowChanged();
    });
    // The textEdited signal comes only from typing, so text set by the program starts no search.
    // The check boxes use toggled instead, which also fires on setChecked; several handlers rely
    // on that to run each other.
    connect(txt_Find, &QLineEdit::textEdited, this, &InstrumentDataBase::txt_Find_Change);
    connect(chk_ShowStds, &QCheckBox::toggled, this, &InstrumentDataBase::chk_ShowStds_Click);
    connect(chk_RefStandard, &QCheckBox::toggled, this, &InstrumentDataBase::chk_RefStandard_Click);
    resize(1000, 700);
}

// Fills the menu bar and the lists of actions that other methods use to hide or check entries. A
// place in the list mnu is not always the number in the object name: Update is mnu[5] but is named
// mnu(6), and Run and Help are not in the list at all.
void InstrumentDataBase::buildMenus() {
    auto* bar = findChild<QMenuBar*>(QStringLiteral("mnu"));
    const auto command = [&](const QString& caption, int index) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(QStringLiteral("mnu(%1)").arg(index));
        // The inner lambda takes the index by value, since it runs long after this method has
        // returned, when the references of the outer one are no longer valid.
        connect(a, &QAction::triggered, this, [this, index] { mnu_Click(index); });
        return a;
    };
    const auto submenu = [&](const QString& caption, int index) {
        QMenu* m = bar->addMenu(caption);
        m->menuAction()->setObjectName(QStringLiteral("mnu(%1)").arg(index));
        return m;
    };
    // Adds one entry with its name and handler. The handler is a template parameter, so each
    // lambda passes through with its own type.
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
    // The separator uses up number 3, so Close Database is command 4. It is named and listed like
    // the others, which keeps list place and command number equal.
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
            // Name and handler take i before it is raised, so entry 0 is named with 0 and calls
            // its handler with 0. The order of the sort fields thus decides the numbers that
            // checkOnly later compares with.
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
    // This replaces the numbered name that submenu has just given.
    run->menuAction()->setObjectName(QStringLiteral("mnu_Run"));
    addRunItems(run,
                {.item = QStringLiteral("mnu_RunOptions(%1)"),
                 .separator = 3,
                 .externalCaption = QStringLiteral("E&xternal Application")},
                this, [this](int k) { mnu_RunOptions_Click(k); });
    addMenuCommand(bar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), this,
                   [this] { mnu_Help_Click(); });
}

// Describes one value box. The pointer to member tells detailPanel which label field of the window
// to set, so one routine can build both panels.
struct DetailField {
    const char* caption;
    const char* name;
    QLabel* InstrumentDataBase::*box;
};

// A detail panel: five value fields, each below its caption.
QFrame* InstrumentDataBase::detailPanel(const QString& name, const DetailField (&fields)[5]) {
    // The panel starts without a parent and gets one when buildWindow adds it to the detail stack.
    auto* panel = NamedFrame(nullptr, name, QFrame::Panel, QFrame::Raised);
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(8, 6, 8, 6);
    for (int column = 0; column < 5; ++column) {
        const DetailField& f = fields[column];
        auto* caption = new QLabel(QLatin1String(f.caption), panel);
        caption->setAlignment(Qt::AlignCenter);
        QLabel* box = valueBox(panel, QLatin1String(f.name));
        // A label reads "&" in its text as a shortcut mark only when it has a buddy; without one,
        // "Ran&ge" would be shown with the sign.
        caption->setBuddy(box);
        this->*f.box = box;
        g->addWidget(caption, 0, column);
        g->addWidget(box, 1, column);
    }
    return panel;
}

// ShowParameterDetails fills these boxes when the parameter is viewed by its specification.
QFrame* InstrumentDataBase::buildSpecificationPanel() {
    using W = InstrumentDataBase;
    return detailPanel(QStringLiteral("ParameterDataPanel"),
                       {{"Nominal Value", "SelectedNominalValueBox", &W::SelectedNominalValueBox},
                        {"Upper Limit", "SelectedUpperLimitBox", &W::SelectedUpperLimitBox},
                        {"Lower Limit", "SelectedLowerLimitBox", &W::SelectedLowerLimitBox},
                        {"Ran&ge", "SelectedUpperRangeBox", &W::SelectedUpperRangeBox},
                        {"Full Scale", "SelectedUpperScaleBox", &W::SelectedUpperScaleBox}});
}

// These boxes belong to the reference standard view. They are filled only when the parameter has a
// standard uncertainty above zero.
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
    // With small fonts the window is scaled and the grid fonts grow by a fifth, so 10 points
    // become 12.
    if (p_.smallFonts) {
        host_->scaleToScreen(this);
        for (DataGrid* g : {grdItems, grdParameters}) {
            QFont f = g->font();
            f.setPointSizeF(f.pointSizeF() * 1.2);
            g->setFont(f);
        }
    }
    BuildToolbar();
    // Slot 0 is the subject's and slot 1 the measuring side's. The index is kept here, before the
    // list is loaded, for firstActivation to find the row again.
    TargetParameterIndex =
        p_.selectedParameterIndex[p_.side == ParameterSide::Subject ? 0 : 1];
    // From here on a grid move only records its row. LoadItemList lifts the flag for a moment when
    // it wants a full move.
    Opening = true;
    // The opener's records are saved before the first item is shown, since browsing hands the same
    // item and parameter to the loading procedures.
    host_->keepOpenerRecords();
    OpenDefaultInstrumentDatabase(p_.db.path);
    LoadItemList();
    ui().processEvents();
    SetDatabaseCaption(p_.db.path, this);
    txt_Find->setEnabled(true);
    // The marks come after LoadItemList, which works out the sort keys and the checked entries
    // that belong to them.
    checkOnly(mnu_Sort_Item, itemSortChecked_);
    showFindField();
    checkOnly(mnu_Sort_Parameter, parameterSortChecked_);
    Opening = false;
    // Either scale below 0.85 opens the window at full size: 0.8 does, exactly 0.85 does not.
    if (p_.screenScaleX < 0.85 || p_.screenScaleY < 0.85)
        setWindowState(windowState() | Qt::WindowMaximized);
    const bool standard = p_.templateParameter.BiasDataMode;
    SetParameterColumns(!standard, standard);
    // Serial and control number show once "view all parameters" is chosen.
    grdParameters->setColumnVisible(QStringLiteral("Serial Number"), false);
    grdParameters->setColumnVisible(QStringLiteral("Control Number"), false);
    grdItems->setFrozenFields(
        {QStringLiteral("Manufacturer"), QStringLiteral("Model Number"), QStringLiteral("Option")});
    grdParameters->setFrozenFields({QStringLiteral("Parameter Name"), QStringLiteral("Qualifier 1"),
                                    QStringLiteral("Qualifier 2")});
    grdParameters->setRecordSelectors(false);
    // A caller that may not select loses Select, Import and Update, which are places 1, 3 and 5 of
    // the list.
    if (!browserRulesFor(p_.currentScreen).select)
        for (int i : {1, 3, 5})
            mnu[i]->setVisible(false);
    // The value -1 stands for no row, until a row change records one.
    CurrentItemRow = CurrentParameterRow = -1;
    if (p_.db.open)
        OpenAtCurrentItem();
    ui().processEvents();
    // Set again until the first activation has positioned the parameters.
    Opening = true;
    // Takes off the hourglass that ShowInstrumentDataBase put on, before the user sees the window.
    ui().setHourglass(false);
}

// Works out the sort keys, applies the settings of the side, makes sure that the file can be used,
// and fills the item grid. An early return leaves the item list unfilled by this call. Both sort
// keys must be ready before the first query, which builds its ORDER from them.
void InstrumentDataBase::LoadItemList() {
    LoadParameterSortKey(p_.db.parameterSortKey);
    LoadItemSortKey(p_.db.itemSortKey);
    p_.db.itemSortKey = browserItemSortKey(p_.db.itemSortKey, itemSortChecked_);
    p_.db.parameterSortKey = browserParameterSortKey(p_.db.parameterSortKey, parameterSortChecked_);
    const BrowserCallerRules rules = browserRulesFor(p_.currentScreen);
    // Callers with a setup for each side keep a control number and a standards setting apart for
    // subject and measuring. unload writes the standards setting back to the same side.
    if (rules.perSideSetup) {
        if (p_.side == ParameterSide::Subject) {
            p_.templateItem.ControlNumber = p_.subjectItem.ControlNumber;
            p_.showStandardsOnly = p_.subjectStandardsOnly;
        } else {
            p_.templateItem.ControlNumber = p_.measuringItem.ControlNumber;
            p_.showStandardsOnly = p_.measuringStandardsOnly;
        }
    }
    if (p_.db.path.isEmpty() || !QFileInfo(p_.db.path).isFile()) {
        // OK runs the Open Database command. Loading goes on only if the path has changed and
        // names a file; after Cancel, or when the same path is still there, the method ends.
        const QString before = p_.db.path;
        if (MsgBox(QStringLiteral("The database location is invalid.  Please try again."),
                   MsgButtons::OKCancel, MsgIcon::Exclamation,
                   QStringLiteral("File Not Found")) == MsgAnswer::OK)
            mnu_Database_Click(1);
        // The database chosen then is listed as the stored one would have been.
        if (p_.db.path == before || !QFileInfo(p_.db.path).isFile())
            return;
    }
    // A file that is no instrument database, or a damaged one, is told and
    // changes nothing.
    if (!CheckInstrumentDatabase(p_.db.path))
        return;
    if (p_.showStandardsOnly) {
        p_.suppressNotices = true;
        // The former state is kept so that the exit below can put it back.
        const bool wasOpen = p_.db.open;
        p_.db.open = true;
        QueryReferenceStandards(p_.db, Data1);
        if (p_.db.errorFlag && Data1.recordCount() != 0) {
            p_.db.open = wasOpen;
            return;
        }
        p_.db.errorFlag = false;
    } else {
        OpenInstrumentDatabase(p_.db.path);
        // The blank at the end of the SELECT text keeps the table name apart from the sort clause.
        // A failed bind is told and ends the loading before the database is marked as open.
        if (const UnitsDatabaseResult r =
                Data1.bind(p_.db.path, kInstruments,
                           QStringLiteral("SELECT * FROM [Instruments] ") +
                               sortClause(kInstruments, p_.db.itemSortKey));
            !r.ok()) {
            tellInstrumentDatabaseFailure(r, p_.db.path);
            return;
        }
    }
    // An empty database is no failure: the user gets a hint, and the database still counts as open
    // so that items can be added to it.
    if (Data1.recordCount() == 0)
        MsgBox(QStringLiteral("No items found in the database.") + kCrLf +
                   QStringLiteral("Recommend using the item update worksheet."),
               MsgButtons::OK);
    p_.db.open = true;
    TakeInstrumentDbReadOnly(p_.db.readOnly, p_.db.path);
    if (!rules.importAndUpdate) {
        mnu[3]->setVisible(false);
        mnu[5]->setVisible(false);
    }
    showDetailPanel(p_.templateParameter.BiasDataMode);
    // When the opener has an item with manufacturer and model, the list is placed on it; otherwise
    // the current row of the new list is shown as it stands.
    if (!isBlank(p_.transferItem.Manufacturer) && !isBlank(p_.transferItem.ModelNumber)) {
        RequeryAndReselect();
    } else {
        p_.userEdited = true;
        // grdItems_RowChanged stops early while Opening is set, so the flag is lifted for this one
        // call and then set again for the rest of formLoad.
        Opening = false;
        grdItems->setCurrentRow(Data1.currentRow());
        grdItems_RowChanged();
        Opening = true;
    }
}

// Places both grids on the item and parameter last selected for this side, found by their keys. A
// negative index, or a key that is no longer in the list, falls back to the first row.
void InstrumentDataBase::OpenAtCurrentItem() {
    const int side = p_.side == ParameterSide::Measuring ? 1 : 0;
    qint32 itemIndex = p_.selectedItemIndex[side];
    const qint32 parameterIndex = p_.selectedParameterIndex[side];
    OpenInstrumentDatabase(p_.db.path);
    if (const UnitsDatabaseResult r = Data1.bind(p_.db.path, kInstruments,
                                                 QStringLiteral("SELECT * FROM [Instruments] ") +
                                                     sortClause(kInstruments, p_.db.itemSortKey));
        !r.ok())
        MsgBox(r.description, MsgButtons::OK);
    if (Data1.recordCount() == 0)
        return;
    const int itemRow = itemIndex >= 0 ? Data1.rowOfKey(itemIndex) : -1;
    Data1.setCurrentRow(itemRow >= 0 ? itemRow : 0);
    // The key is read back from the row really reached. If stored item 42 is gone and row 0 holds
    // item 7, the query below asks for the parameters of 7, and the two grids agree.
    itemIndex = Data1.keyAt(Data1.currentRow());
    grdItems->setCurrentRow(Data1.currentRow());
    OpenInstrumentDatabase(p_.db.path);
    // The item index is passed as a value for the placeholder and is not put into the SQL text. A
    // failure is told here, and the record count after it decides whether there is a row to place.
    if (const UnitsDatabaseResult r =
            Data2.bind(p_.db.path, kParameters,
                       QStringLiteral("SELECT * FROM [Parameters] WHERE [Item Index] = ? ") +
                           sortClause(kParameters, p_.db.parameterSortKey),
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
    // The base class handles the event first, then the first showing completes the opening.
    RunOnFirstShow(activated_, [this] { firstActivation(); });
}

// Ends the opening: it finds the wanted parameter again, lifts the flag and shows the details. The
// test of Opening makes a second call do nothing.
void InstrumentDataBase::firstActivation() {
    if (!Opening)
        return;
    ui().processEvents();
    // The target can be missing from the present parameter list or be negative; then the current
    // row stays as it is.
    if (p_.db.open && Data2.recordCount() > 0 && TargetParameterIndex >= 0) {
        if (const int row = Data2.rowOfKey(TargetParameterIndex); row >= 0)
            Data2.setCurrentRow(row);
    }
    // The flag is cleared before the grid is moved, so that handlers reached from here do their
    // full work.
    Opening = false;
    // The item and parameter the opening stands on, shown as a move to them would.
    grdParameters->setCurrentRow(Data2.currentRow());
    showItemStandardState();
    grdParameters_RowChanged();
    // The opening's quiet loads are over.
    p_.suppressNotices = false;
}

// ---- browsing ----

void InstrumentDataBase::RequeryAndReselect() {
    if (p_.db.open) {
        OpenInstrumentDatabase(p_.db.path);
        Data1.bind(p_.db.path, kInstruments,
                   QStringLiteral("SELECT * FROM [Instruments] ") +
                       sortClause(kInstruments, p_.db.itemSortKey));
        const ItemRecord& item = p_.transferItem;
        int row = -1;
        // The search uses the most telling value at hand. A control number is used alone, even if
        // a serial number is also known; next comes the serial number with manufacturer and model;
        // last the manufacturer and model, where the first match is taken.
        if (!isBlank(item.ControlNumber))
            row = findRow(Data1, {{"Control Number", item.ControlNumber}});
        else if (!isBlank(item.SerialNumber))
            row = findRow(Data1, {{"Manufacturer", item.Manufacturer},
                                  {"Model Number", item.ModelNumber},
                                  {"Serial Number", item.SerialNumber}});
        else
            row = findRow(
                Data1, {{"Manufacturer", item.Manufacturer}, {"Model Number", item.ModelNumber}});
        // When the item is not found, the grid keeps the row the set stands on and no parameters
        // are queried here.
        if (row >= 0)
            Data1.setCurrentRow(row);
        grdItems->setCurrentRow(Data1.currentRow());
        ui().processEvents();
        p_.db.errorFlag = false;
        if (row >= 0)
            QueryParametersOfItem(p_.db, Data2, Data1.keyAt(row));
        // A failed query only clears the flag and skips the search for the parameter. The
        // qualifiers narrow that search only when they are filled, so a blank one matches any
        // qualifier.
        if (p_.db.errorFlag) {
            p_.db.errorFlag = false;
        } else if (!isBlank(p_.transferParameter.ParameterName) && Data2.recordCount() > 0) {
            QList<QPair<const char*, QString>> conditions = {
                {"Parameter Name", p_.transferParameter.ParameterName}};
            if (!isBlank(p_.transferParameter.Qualifier1))
                conditions.append({"Qualifier 1", p_.transferParameter.Qualifier1});
            if (!isBlank(p_.transferParameter.Qualifier2))
                conditions.append({"Qualifier 2", p_.transferParameter.Qualifier2});
            if (const int p = findRow(Data2, conditions); p >= 0)
                Data2.setCurrentRow(p);
        }
        grdParameters->setCurrentRow(Data2.currentRow());
    }
}

// Carries out a move to another item: show it, update the standard box, query its parameters and
// show the current one. It is also called directly after a list is loaded, so the lower grid
// follows whether or not the upper one reported a move.
void InstrumentDataBase::grdItems_RowChanged() {
    if (!p_.db.open)
        return;
    CurrentItemRow = Data1.currentRow();
    if (CurrentItemRow < 0 || Opening)
        return;
    // The mark is off while the program itself fills the records and comes back on at the end.
    p_.userEdited = false;
    // The window keeps its updates on: a window whose updates are switched
    // off and on again does not repaint the row the click moved to.
    host_->showItem(Data1);
    showItemStandardState();
    p_.db.errorFlag = false;
    // The item index is read from the transfer item, so showItem has to run before this query. The
    // error flag is cleared before and after it, so that an old failure is not taken for this one,
    // nor this one for a later one.
    QueryParametersOfItem(p_.db, Data2, p_.transferItem.ItemIndex);
    p_.db.errorFlag = false;
    grdParameters->setCurrentRow(Data2.currentRow());
    grdParameters_RowChanged();
    ui().processEvents();
    p_.userEdited = true;
}

// A move to another item leaves the reference-standard view: the box is
// cleared, and offered again only for a reference standard.
void InstrumentDataBase::showItemStandardState() {
    ReferenceStandardView = false;
    const bool standard =
        Data1.currentRow() >= 0 &&
        isStandard(Data1.value(Data1.currentRow(), QStringLiteral("Reference Standard")));
    // If the box was checked, clearing it runs chk_RefStandard_Click, which also restores the
    // tolerance columns. If it was clear, no signal comes, which is why the view flag and the
    // panel are set directly as well.
    chk_RefStandard->setChecked(false);
    chk_RefStandard->setEnabled(standard);
    showDetailPanel(false);
}

// Shows the parameter on which Data2 stands. Unlike the item handler it does not test Opening, so
// it runs in full during the opening too.
void InstrumentDataBase::grdParameters_RowChanged() {
    if (!p_.db.open)
        return;
    CurrentParameterRow = Data2.currentRow();
    p_.userEdited = false;
    ui().setHourglass(true);
    ShowParameterDetails();
    ui().processEvents();
    ui().setHourglass(false);
}

void InstrumentDataBase::showDetailPanel(bool standard) {
    detailStack_->setCurrentWidget(standard ? StdInfoPanel : ParameterDataPanel);
}

// Clears the boxes of both panels, so that no old value shows when the view is switched later.
void InstrumentDataBase::clearDetails() {
    for (QLabel* l : {SelectedNominalValueBox, SelectedUpperLimitBox, SelectedLowerLimitBox,
                      SelectedUpperRangeBox, SelectedUpperScaleBox, ParameterSigmaBox,
                      pnl_Confidence, UpperOffsetBox, LowerOffsetBox, ParameterOffsetBox})
        l->clear();
}

// Loads the current parameter and fills the panel of the view that is on. The reference standard
// view shows the stored uncertainty and the limits computed from it; the other one computes
// tolerance limits from the specification. Without a row all boxes are cleared.
void InstrumentDataBase::ShowParameterDetails() {
    if (!p_.db.open)
        return;
    if (Data2.recordCount() <= 0 || Data2.currentRow() < 0) {
        clearDetails();
        return;
    }
    host_->loadParameter(Data2);
    // Written as "not above zero", the test also catches a value that is not a number. A parameter
    // with neither uncertainty nor error limits cannot be viewed as a standard.
    if (!(p_.transferParameter.BiasUncertainty > 0.0) &&
        !(p_.transferParameter.ErrorLimits > 0.0)) {
        chk_RefStandard->setEnabled(false);
        p_.templateParameter.BiasDataMode = false;
    } else {
        chk_RefStandard->setEnabled(true);
    }
    ui().processEvents();
    ParameterRecord& t = p_.templateParameter;
    if (ReferenceStandardView) {
        if (t.BiasUncertainty > 0.0) {
            // The limits shown below come from this computation, so it has to run before the boxes
            // are filled.
            ComputeErrorLimits(t);
            ParameterOffsetBox->setText(shown(t.NominalUnits, t.BiasOffset, t.BiasOffsetFormat));
            ParameterSigmaBox->setText(
                shown(t.NominalUnits, t.BiasUncertainty, t.BiasUncertaintyFormat));
            pnl_Confidence->setText(formatNumber(t.ConfidenceLevel, t.ConfidenceLevelFormat) +
                                    QStringLiteral(" %"));
            UpperOffsetBox->setText(
                shown(t.NominalUnits, t.UpperToleranceOffset, t.UpperLimitFormat));
            LowerOffsetBox->setText(
                shown(t.NominalUnits, t.LowerToleranceOffset, t.LowerLimitFormat));
        } else {
            // No uncertainty to show: back to the specification.
            chk_RefStandard->setChecked(false);
        }
        // Leaving here is right in both cases. When the box was just cleared, its handler has
        // turned the view off and called this method again, so the specification is already shown.
        return;
    }
    double factor = 0.0;
    // The conversion gets copies of the unit names, so the names in the record, which are shown
    // beside the values, stay unchanged.
    QString nominalUnits = t.NominalUnits;
    QString offsetUnits = t.OffsetUnits;
    host_->convertToUnits(t.NominalValue, nominalUnits, offsetUnits, factor);
    const bool measuring = p_.side == ParameterSide::Measuring;
    // A measuring parameter reads the subject's nominal value, in its own nominal units.
    double reading = p_.records.SUParameter.NominalValue;
    const QString subjectUnits = p_.records.SUParameter.NominalUnits.trimmed();
    // The conversion is needed only when both units are given and differ after trimming. If the
    // subject reads 10 and the ratio to this parameter's unit is 1000, the reading becomes 10000.
    // With equal or blank units it stays as it is.
    if (measuring && !subjectUnits.isEmpty() && !t.NominalUnits.trimmed().isEmpty() &&
        subjectUnits != t.NominalUnits.trimmed()) {
        double ratio = 1.0;
        host_->unitsRatio(reading, subjectUnits, t.NominalUnits.trimmed(), ratio,
                          p_.records.MeasurementArea);
        reading *= ratio;
    }
    ComputeToleranceLimits(t, factor, measuring, reading);
    SelectedUpperRangeBox->setText(shown(t.NominalUnits, t.UpperRangeLimit, t.NominalValueFormat));
    SelectedUpperScaleBox->setText(shown(t.NominalUnits, t.FullScale, t.NominalValueFormat));
    SelectedNominalValueBox->setText(shown(t.NominalUnits, t.NominalValue, t.NominalValueFormat));
    QString format;
    // The format is worked out anew for each limit from the nominal value and that limit's offset,
    // as the two offsets can differ in size.
    ScaledFormat(t.NominalValue, t.LowerToleranceOffset, t.NominalValueFormat, format);
    // The lower offset is shown with its sign turned: a stored 0.5 appears as -0.5 below the
    // nominal value.
    SelectedLowerLimitBox->setText(shown(t.NominalUnits, -t.LowerToleranceOffset, format));
    ScaledFormat(t.NominalValue, t.UpperToleranceOffset, t.NominalValueFormat, format);
    SelectedUpperLimitBox->setText(shown(t.NominalUnits, t.UpperToleranceOffset, format));
}

// Switches the item list between reference standards and all items. While the window opens,
// LoadItemList has already chosen the list, so the signal is passed over.
void InstrumentDataBase::chk_ShowStds_Click(bool checked) {
    if (Opening)
        return;
    p_.showStandardsOnly = checked;
    if (checked) {
        QueryReferenceStandards(p_.db, Data1);
        grdItems->setCurrentRow(Data1.currentRow());
        if (p_.db.errorFlag) {
            p_.db.errorFlag = false;
            // Unchecking lists every item again.
            chk_ShowStds->setChecked(false);
            // Clearing the box has run this handler again with false, which has listed the items
            // and shown the row, so nothing is left to do.
            return;
        }
    } else {
        RequeryAndReselect();
    }
    p_.userEdited = true;
    grdItems_RowChanged();
}

// Sets the view flag before calling ShowParameterDetails, which reads it to choose the panel's
// values. The columns switch in step: checked shows the uncertainty columns and hides the
// tolerance columns.
void InstrumentDataBase::chk_RefStandard_Click(bool checked) {
    ReferenceStandardView = checked;
    p_.templateParameter.BiasDataMode = checked;
    showDetailPanel(checked);
    p_.userEdited = true;
    SetParameterColumns(!checked, checked);
    ShowParameterDetails();
}

void InstrumentDataBase::opt_View_Click(int index) {
    if (Opening || !p_.db.open || Data1.currentRow() < 0)
        return;
    // The item's values are read before the query. The first view uses all four, the second only
    // manufacturer and model, and the last the item's key alone.
    const QString manufacturer = text(Data1, "Manufacturer");
    const QString model = text(Data1, "Model Number");
    const QString serial = text(Data1, "Serial Number");
    const QString control = text(Data1, "Control Number");
    const qint32 itemIndex = Data1.keyAt(Data1.currentRow());
    // Painting is held back while the rows and columns change and must be turned on again before
    // the grid is moved.
    grdParameters->setUpdatesEnabled(false);
    if (index == 0)
        QueryUniqueParameters(p_.db, Data2, manufacturer, model, serial, control);
    else if (index == 1)
        QueryItemParameters(p_.db, Data2, manufacturer, model);
    else
        QueryParametersOfItem(p_.db, Data2, itemIndex);
    // The last choice also shows the two columns that formLoad hid. This handler does not hide
    // them again when another view is chosen.
    if (index == 2) {
        grdParameters->setColumnVisible(QStringLiteral("Serial Number"), true);
        grdParameters->setColumnVisible(QStringLiteral("Control Number"), true);
    }
    p_.db.errorFlag = false;
    grdParameters->setUpdatesEnabled(true);
    p_.userEdited = true;
    grdParameters->setCurrentRow(Data2.currentRow());
    grdParameters_RowChanged();
}

// The two groups are set separately; the callers here pass opposite values, so one group shows at
// a time.
void InstrumentDataBase::SetParameterColumns(bool showTolerance, bool showUncertainty) {
    for (const QString& f : kToleranceColumns)
        grdParameters->setColumnVisible(f, showTolerance);
    for (const QString& f : kUncertaintyColumns)
        grdParameters->setColumnVisible(f, showUncertainty);
}

void InstrumentDataBase::SaveGridLayouts() {
    // A layout that cannot be written is passed over: leaving never fails.
    grdItems->saveLayout(p_.homeFolder + QStringLiteral("/items.grx"), QStringLiteral("Items"));
    grdParameters->saveLayout(p_.homeFolder + QStringLiteral("/parameters.grx"),
                              QStringLiteral("Parameters"));
}

void InstrumentDataBase::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Resizes during the opening are passed over, as the grids are not ready for use yet. Later
    // ones fit the frozen columns to the new width.
    if (Opening)
        return;
    p_.browserOpen = true;
    grdItems->limitFrozenWidth();
    grdParameters->limitFrozenWidth();
}

// ---- Select and Return ----

void InstrumentDataBase::mnu_Click(int index) {
    // Cleared first, because after a selection the flag decides whether the window reports
    // something as selected.
    p_.db.errorFlag = false;
    // The first hook saves both sort keys and the second tells the receiver. They are handed over
    // so that the hand-back procedures can run them at the right point of their work.
    const BrowserHooks hooks{[this] {
                                 SaveItemSortKey(p_.db.itemSortKey);
                                 SaveParameterSortKey(p_.db.parameterSortKey);
                             },
                             [this] { tell({true}); }};
    if (index == 0) {
        selected_ = false;
        host_->returnToOpener(hooks);
        SaveGridLayouts();
        if (p_.currentScreen == Screen::ToleranceOffsetWorksheet)
            tell({});
        // Set before accept, so that a close event or an Escape arriving from here on does not run
        // Return a second time.
        closing_ = true;
        accept();
        return;
    }
    if (index != 1) {
        ui().setHourglass(false);
        return;
    }
    const SelectOutcome outcome =
        host_->selectForOpener(Data1, Data2, ReferenceStandardView, hooks);
    // The window stays as it is, and the mark from an earlier command is not touched.
    if (outcome == SelectOutcome::StayOpen)
        return;
    // "Nothing to select" closes as well, with the mark of a Return.
    selected_ = !p_.db.errorFlag;
    if (outcome == SelectOutcome::Exported) {
        if (p_.currentScreen == Screen::UserErrorWorksheet ||
            p_.currentScreen == Screen::SystemModules || p_.currentScreen == Screen::SystemGUI)
            tell({});
    } else if (!p_.db.errorFlag) {
        // The layouts are saved for a plain selection without an error; after an export this step
        // is skipped.
        SaveGridLayouts();
        ui().processEvents();
        if (p_.currentScreen == Screen::ToleranceOffsetWorksheet) {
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
    // By now mnu_Click has set closing_ and accepted the dialog, so the event only has to be let
    // through.
    event->accept();
}

void InstrumentDataBase::reject() {
    // Before closing, Escape becomes command 0. Once closing_ is set the call reaches QDialog's
    // reject, which ends in done.
    rejectAsReturn(this, closing_, [this] { mnu_Click(0); });
}

// Accept and reject both end here, as does the direct call for an earlier window. Setting closing_
// first keeps that direct call from running the Return command.
void InstrumentDataBase::done(int result) {
    closing_ = true;
    QDialog::done(result);
    unload();
}

void InstrumentDataBase::unload() {
    // Both done and the destructor come here. An earlier window ended by ShowInstrumentDataBase is
    // destroyed only after the newer one has run, and without this mark it would then write its
    // screen and standards setting a second time.
    if (unloaded_)
        return;
    unloaded_ = true;
    p_.currentScreen = p_.callerScreen;
    // The setting goes back to the side this window was opened for, where LoadItemList reads it at
    // the next opening.
    if (p_.side == ParameterSide::Subject)
        p_.subjectStandardsOnly = p_.showStandardsOnly;
    else
        p_.measuringStandardsOnly = p_.showStandardsOnly;
    p_.browserOpen = false;
    UnloadRunExternal();
}
