// The summary data and the item and parameter grids of the bias worksheet:
// the area and units lists, the nominal value and range boxes, and the
// identification rows, each kept in step with the working copy.
#include "worksheets/bias/ToleranceOffsetSummaryPanel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/TemplateDisplay.h"
#include "core/TemplateIdentification.h"
#include "data/ui/UnitsSelection.h"
#include "model/analysis/BiasGrowth.h"
#include "model/analysis/MainTable.h"
#include "model/analysis/ParameterRecords.h"
#include "platform/DateText.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EditCommands.h"
#include "ui/EntryHelpers.h"
#include "ui/MainScreenPage.h"
#include "worksheets/bias/BiasWorksheetLogic.h"
#include "worksheets/bias/ToleranceOffsetEditing.h"

namespace {

// The position in this array is the grid row less one, so "Nominal or Reading Value" at index 4 is
// row 5, kNominalRow. The ParaRow numbers, paraRowLength and the cells of fillParameterGrid count
// on this order, and buildDetails passes the count 12 by hand. A new caption means changing them
// all together.
const char* const kParameterRows[] = {
    "Parameter Name",           "Qualifier 1",   "Qualifier 2",       "Measurement Area",
    "Nominal or Reading Value", "Nominal Units", "Tolerance Units",   "Lower Range Limit",
    "Upper Range Limit",        "Full Scale",    "Cal/Test Interval", "Cal Interval Units"};
// Index 0 is grid row 1. The first 16 rows run parallel to the member table in itemRowLength, and
// all 19 to the cells of fillItemGrid; itemCellChanged has its own table in the same order. Moving
// one caption without the others would store a text in the wrong field.
const char* const kItemRows[] = {
    "Manufacturer",      "Model Number",   "Option",        "Description",
    "Class Description", "Class Code",     "Serial Number", "Control Number",
    "PID Number",        "Location",       "Building",      "Room",
    "Department",        "Dept. Number",   "User",          "System",
    "Recall Interval",   "Interval Units", "Revision Date"};

// First background of the caption cells; finishLayout paints them again in a paler yellow once the
// fonts are settled.
const QColor kCaptionCell(255, 255, 192);

const QString kApplicationTitle = QStringLiteral("Velmoran");

// Rows of the parameter grid (1-based, as the captions are numbered).
enum ParaRow {
    // These numbers go to the SpreadGrid calls as they are, where the value column is 2.
    // QTableWidget's item() counts from 0, so the same cell is item(row - 1, 1); kNominalRow is
    // item(4, 1).
    kNameRow = 1,
    kAreaRow = 4,
    kNominalRow = 5,
    kNominalUnitsRow = 6,
    kToleranceUnitsRow = 7,
    kLowerRangeRow = 8,
    kUpperRangeRow = 9,
    kFullScaleRow = 10,
};
// Rows of ss_Item that itemCellChanged treats as a number and as a date. The rows not named here
// go through its table of text fields.
constexpr int kRecallIntervalRow = 17;
constexpr int kRevisionDateRow = 19;

// The database field lengths of the grid rows' identification texts (0: no
// limit of its own).
int itemRowLength(int row) {
    // Pointers to members in row order, compared with the field that each identification entry
    // names. Row 2 takes fields[1], ModelNumber, and returns the maxLength of the entry pointing
    // at the same member. The length itself is thus kept in identificationFields() alone.
    QString ItemRecordFields::*fields[] = {&ItemRecordFields::Manufacturer,
                                           &ItemRecordFields::ModelNumber,
                                           &ItemRecordFields::Option,
                                           &ItemRecordFields::Description,
                                           &ItemRecordFields::ClassDescription,
                                           &ItemRecordFields::ClassCode,
                                           &ItemRecordFields::SerialNumber,
                                           &ItemRecordFields::ControlNumber,
                                           &ItemRecordFields::PidNumber,
                                           &ItemRecordFields::Location,
                                           &ItemRecordFields::Building,
                                           &ItemRecordFields::Room,
                                           &ItemRecordFields::Department,
                                           &ItemRecordFields::DeptNumber,
                                           &ItemRecordFields::User,
                                           &ItemRecordFields::SystemName};
    // Keeps the index inside the 16 entries. Rows 17 to 19 (interval, its units, revision date)
    // are not in the table and get 0, as does a field for which no identification entry is found.
    if (row < 1 || row > 16)
        return 0;
    for (const IdentificationField& f : identificationFields())
        if (f.itemField == fields[row - 1])
            return f.maxLength;
    return 0;
}

// Same lookup as itemRowLength, through the parameter side of the identification entries. Just the
// name and the two qualifiers have a length; for the other rows 0 tells the callers not to check.
int paraRowLength(int row) {
    QString ParameterRecordFields::*fields[] = {&ParameterRecordFields::ParameterName,
                                                &ParameterRecordFields::Qualifier1,
                                                &ParameterRecordFields::Qualifier2};
    if (row < 1 || row > 3)
        return 0;
    for (const IdentificationField& f : identificationFields())
        if (f.parameterField == fields[row - 1])
            return f.maxLength;
    return 0;
}

// Reads a date from typed or stored text, or returns an invalid QDate for an empty or unreadable
// one. Callers must test isValid() before they use the result.
QDate dateOfText(const QString& dateFormat, const QString& text) {
    const QString s = text.trimmed();
    if (s.isEmpty())
        return {};
    // The order decides ambiguous dates, since the first format that fits wins. The user's own
    // format comes first: with d/M/yyyy, "3/4/2020" is 3 April, and it becomes 4 March only when
    // that format does not fit and M/d/yyyy is reached.
    const QString formats[] = {qtDateFormat(dateFormat),     QStringLiteral("yyyy-MM-dd"),
                               QStringLiteral("d-MMM-yyyy"), QStringLiteral("M/d/yyyy"),
                               QStringLiteral("d.M.yyyy"),   QStringLiteral("MMM d, yyyy"),
                               QStringLiteral("d MMMM yyyy")};
    for (const QString& f : formats) {
        // The C locale makes the month names of the MMM formats English, whatever language the
        // system runs in.
        const QDate d = QLocale::c().toDate(s, f);
        if (d.isValid())
            return d;
    }
    return {};
}

}  // namespace

const QStringList& IntervalUnitNames() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. Both interval units cells offer this list.
    static const QStringList names{QStringLiteral("Hours"), QStringLiteral("Days"),
                                   QStringLiteral("Weeks"), QStringLiteral("Months"),
                                   QStringLiteral("Years")};
    return names;
}

void ShowBiasWorksheetTitle(const BiasWorksheetState& state, const ParameterRecordFields& t) {
    // Without an active screen host there is no window to name, and the call does nothing.
    if (ScreenHost* host = ScreenHost::active())
        host->window()->setWindowTitle(BiasWorksheetTitle(state.kind, t));
}

ToleranceOffsetSummaryPanel::ToleranceOffsetSummaryPanel(const ToleranceOffsetPanelParts& parts,
                                                         BiasWorksheetState& state,
                                                         BiasSheetEditing& editing, QWidget* parent)
    : QWidget(parent), p_(parts), state_(state), editing_(editing) {
    setObjectName(QStringLiteral("SummaryPanel"));
    // Placed where the summary frame and the details tab stood, spaced as
    // the column around it.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    buildSummary(this);
    column->addWidget(pnl_Summary);
    buildDetails();
    // The stretch of 1 gives the tabs with the grids all the spare height; the summary frame keeps
    // the height it asks for.
    column->addWidget(tab_Details, 1);
    // The interval units are picked from their list, never typed.
    ss_Item->setComboBoxCell(18, 2, IntervalUnitNames());
    ss_para->setComboBoxCell(12, 2, IntervalUnitNames());
    // Must come last: it reads the three lists made by buildSummary and writes to the grids made
    // by buildDetails, so neither may still be null.
    connectGrids();
}

void ToleranceOffsetSummaryPanel::buildSummary(QWidget* summaryHost) {
    pnl_Summary = new QGroupBox(QStringLiteral("Summary Data"), summaryHost);
    pnl_Summary->setObjectName(QStringLiteral("pnl_Summary"));
    auto* units = new QGridLayout(pnl_Summary);
    units->setContentsMargins(6, 2, 6, 2);
    units->setVerticalSpacing(2);
    units->setHorizontalSpacing(4);
    cbo_MeasArea = new QComboBox(pnl_Summary);
    cbo_MeasArea->setObjectName(QStringLiteral("cbo_MeasArea"));
    cbo_NominalUnits = new QComboBox(pnl_Summary);
    cbo_NominalUnits->setObjectName(QStringLiteral("cbo_NominalUnits"));
    cbo_ToleranceUnits = new QComboBox(pnl_Summary);
    cbo_ToleranceUnits->setObjectName(QStringLiteral("cbo_ToleranceUnits"));
    auto dataLabel = [this](const QString& text, int index) {
        auto* label = new QLabel(text, pnl_Summary);
        label->setObjectName(QStringLiteral("pnl_DataLabel(%1)").arg(index));
        return label;
    };
    // The array index is the box's identity throughout the class: txt_Data[0] is the upper limit,
    // [1] the lower, [2] the full scale and [3] the nominal value. dataRow changes just the place
    // on screen, so the nominal value stands on top although its index is 3.
    const char* dataLabels[] = {"Upper Range Limit", "Lower Range Limit", "Full Scale",
                                "Nominal Value"};
    // Nominal value first, then the ranges; the lists below them.
    const int dataRow[] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i) {
        txt_Data[i] = MakeBiasEntry(pnl_Summary, QStringLiteral("txt_Data(%1)").arg(i), this);
        units->addWidget(dataLabel(QString::fromLatin1(dataLabels[i]), i), dataRow[i], 0);
        auto* frame = new QFrame(pnl_Summary);
        frame->setObjectName(QStringLiteral("pnl_Data(%1)").arg(i));
        auto* fl = new QHBoxLayout(frame);
        fl->setContentsMargins(0, 0, 0, 0);
        txt_Data[i]->setParent(frame);
        fl->addWidget(txt_Data[i]);
        units->addWidget(frame, dataRow[i], 1);
        // textEdited fires for typing and not for setText, so values shown by code leave
        // userEdited alone. dataLostFocus ignores a box unless this flag is up.
        connect(txt_Data[i], &QLineEdit::textEdited, this, [this] {
            if (!editing_.fillingControls)
                p_.userEdited = true;
        });
    }
    QComboBox* lists[] = {cbo_MeasArea, cbo_NominalUnits, cbo_ToleranceUnits};
    const char* listLabels[] = {"Measurement Area", "Nominal Units", "Tolerance Units"};
    for (int k = 0; k < 3; ++k) {
        QLabel* label = dataLabel(QString::fromLatin1(listLabels[k]), 4 + k);
        // The caption of the tolerance units is kept because setToleranceUnitsCaption changes it
        // later; the other captions stay as built.
        if (k == 2)
            pnl_DataLabel6 = label;
        units->addWidget(label, 4 + k, 0);
        auto* frame = new QFrame(pnl_Summary);
        frame->setObjectName(QStringLiteral("pnl_Data(%1)").arg(4 + k));
        auto* fl = new QHBoxLayout(frame);
        fl->setContentsMargins(0, 0, 0, 0);
        lists[k]->setParent(frame);
        lists[k]->setMinimumWidth(70);
        // The width comes from the minimum of 8 characters and not from the longest entry, so
        // filling a list with longer unit names does not push the column wider.
        lists[k]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        lists[k]->setMinimumContentsLength(8);
        fl->addWidget(lists[k]);
        units->addWidget(frame, 4 + k, 1);
    }
    QToolButton* info = MakeBiasInfoButton(pnl_Summary, 0);
    connect(info, &QToolButton::clicked, this, [this] { emit infoClicked(0); });
    units->addWidget(info, 0, 2);
    units->setColumnStretch(1, 1);
    // activated comes from a choice by the user and not from setCurrentIndex. It also comes when
    // the same entry is picked again, which areaChosen sorts out by index. userEdited has to be
    // raised first, as the handler returns without it.
    connect(cbo_MeasArea, &QComboBox::activated, this, [this] {
        if (!editing_.fillingControls && !editing_.settingSymmetry) {
            p_.userEdited = true;
            areaChosen();
        }
    });
    connect(cbo_NominalUnits, &QComboBox::activated, this, [this] {
        if (!editing_.fillingControls) {
            p_.userEdited = true;
            nominalUnitsChosen();
        }
    });
    connect(cbo_ToleranceUnits, &QComboBox::activated, this, [this] {
        if (!editing_.fillingControls) {
            p_.userEdited = true;
            toleranceUnitsChosen();
        }
    });
}

void ToleranceOffsetSummaryPanel::buildDetails() {
    tab_Details = new QTabWidget(this);
    tab_Details->setObjectName(QStringLiteral("tab_Details"));
    auto makeGrid = [](QWidget* page, const QString& name, int rows, const char* const* labels,
                       const QString& header) {
        auto* g = new SpreadGrid(page);
        g->setMaxRows(rows);
        g->setMaxCols(2);
        g->setObjectName(name);
        g->verticalHeader()->hide();
        g->setHorizontalHeaderLabels({QStringLiteral("Description"), header});
        g->horizontalHeader()->setStretchLastSection(true);
        g->horizontalHeader()->setSectionsClickable(false);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        g->setWordWrap(false);
        for (int r = 0; r < rows; ++r) {
            auto* item = new QTableWidgetItem(QString::fromLatin1(labels[r]));
            // Enabled alone, without the editable and selectable flags, keeps the captions from
            // being typed over or picked.
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(kCaptionCell);
            g->setItem(r, 0, item);
            // Each value cell gets an item here, even though it is empty. paraCell, setParaCell
            // and the fill methods use item(row, 1) without a null test and depend on this.
            g->setItem(r, 1, new QTableWidgetItem);
        }
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(g);
        return g;
    };
    auto* itemPage = new QWidget(tab_Details);
    auto* paraPage = new QWidget(tab_Details);
    ss_Item =
        makeGrid(itemPage, QStringLiteral("ss_Item"), 19, kItemRows, QStringLiteral("Item Data"));
    ss_para = makeGrid(paraPage, QStringLiteral("ss_para"), 12, kParameterRows,
                       QStringLiteral("Parameter Data"));
    tab_Details->addTab(itemPage, QStringLiteral("Item"));
    tab_Details->addTab(paraPage, QStringLiteral("Parameter"));
    auto* corner = new QWidget(tab_Details);
    auto* cl = new QHBoxLayout(corner);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(0);
    for (int k = 0; k < 2; ++k) {
        gridInfo_[k] = MakeBiasInfoButton(corner, 1 + k);
        connect(gridInfo_[k], &QToolButton::clicked, this, [this, k] { emit infoClicked(1 + k); });
        cl->addWidget(gridInfo_[k]);
    }
    gridInfo_[1]->hide();  // one topic serves both pages
    tab_Details->setCornerWidget(corner);
    connect(tab_Details, &QTabWidget::currentChanged, this, [this](int page) {
        gridInfo_[0]->setVisible(page == 0);
        gridInfo_[1]->setVisible(page == 1);
    });
}

// Serves two kinds of watched objects. A list that is enabled or disabled has its grid cell locked
// to match, and the event still goes on to the list. For the four entry boxes HandleBiasEntryEvent
// decides, and it gets dataLostFocus as the way to take the entry; true from it ends the event
// here.
bool ToleranceOffsetSummaryPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        listStateChanged(watched);
    const auto box = std::find(txt_Data.begin(), txt_Data.end(), watched);
    if (box == txt_Data.end())
        return QWidget::eventFilter(watched, event);
    const int index = static_cast<int>(box - txt_Data.begin());
    if (HandleBiasEntryEvent(*box, event, p_.parameter, p_.userEdited, editing_,
                             [this, index] { dataLostFocus(index); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Takes the entry the same way as leaving the box would, with the same checks and refusals. True
// means that the box belongs to this panel, not that its text was accepted.
bool ToleranceOffsetSummaryPanel::commitEntry(QLineEdit* box) {
    const auto found = std::find(txt_Data.begin(), txt_Data.end(), box);
    if (found == txt_Data.end())
        return false;
    dataLostFocus(static_cast<int>(found - txt_Data.begin()));
    return true;
}

// Empties the parameter side for a new item. The area list keeps its entries and loses just its
// selection, while both unit lists are emptied. Setting measAreaIndex_ to -1 makes the next area
// picked count as a change in areaChosen.
void ToleranceOffsetSummaryPanel::clearForNewItem() {
    if (cbo_MeasArea->count() > 0)
        cbo_MeasArea->setCurrentIndex(-1);
    measAreaIndex_ = -1;
    cbo_NominalUnits->clear();
    cbo_ToleranceUnits->clear();
    // Goes through setParaCell so that the emptied cells are not taken for edits by the user.
    for (int r = 1; r <= ss_para->MaxRows(); ++r)
        setParaCell(r, QString());
}

// Fills the area list again and selects the area on record. A local copy of the name is handed
// over, so the record keeps its own text. measAreaIndex_ is not touched; rememberArea sets it from
// the new selection.
void ToleranceOffsetSummaryPanel::refillAreaList() {
    UnitsFillScope scope;
    FillMeasurementAreaList(p_.errorFlag, p_.unitsDatabasePath, cbo_MeasArea);
    QString area = p_.records.MeasurementArea;
    SelectComboText(p_.errorFlag, cbo_MeasArea, area);
}

void ToleranceOffsetSummaryPanel::clearUnitLists() {
    cbo_MeasArea->clear();
    cbo_NominalUnits->clear();
    cbo_ToleranceUnits->clear();
}

// Puts the current nominal units behind the numbers already in the boxes. The number is read back
// from the text and not converted: 12.5 shown in V reads 12.5 mV once the units are mV. The
// parameter record and the grid cells are left as they are.
void ToleranceOffsetSummaryPanel::reshowDataUnits() {
    const QString& units = p_.parameter.NominalUnits;
    for (int i : {3, 0, 1, 2}) {
        const QString text = txt_Data[i]->text();
        txt_Data[i]->setText(
            ValueWithUnitsText(ControlNumber(text), FormatLike(text), units).trimmed());
    }
}

// Brings the lists up to date after the records were changed elsewhere; the arguments are the
// area, nominal units and tolerance units from before. A new area means filling both unit lists,
// new nominal units the nominal list, and the tolerance list is filled just when its own units
// differ as well.
void ToleranceOffsetSummaryPanel::showUnitsChangedFrom(const QString& a, const QString& n,
                                                       const QString& tol) {
    ParameterRecord& t = p_.parameter;
    {
        UnitsFillScope scope;
        QString area = p_.records.MeasurementArea;
        if (p_.records.MeasurementArea != a) {
            SelectComboText(p_.errorFlag, cbo_MeasArea, area);
            ui().processEvents();
            QString units = t.NominalUnits;
            FillUnitsCombo(p_.unitsDatabasePath, cbo_NominalUnits, area, units);
            units = t.OffsetUnits;
            FillUnitsCombo(p_.unitsDatabasePath, cbo_ToleranceUnits, area, units);
        } else if (t.NominalUnits != n) {
            QString units = t.NominalUnits;
            FillUnitsCombo(p_.unitsDatabasePath, cbo_NominalUnits, area, units);
            if (t.OffsetUnits != tol) {
                units = t.OffsetUnits;
                FillUnitsCombo(p_.unitsDatabasePath, cbo_ToleranceUnits, area, units);
            }
        } else if (t.OffsetUnits != tol) {
            QString units = t.OffsetUnits;
            FillUnitsCombo(p_.unitsDatabasePath, cbo_ToleranceUnits, area, units);
        }
        // A list that could not be filled or matched must not leave the shared flag up, since
        // nominalValueChanged and others read it as a refusal of the entry.
        p_.errorFlag = false;
    }
    // The lists have the last word: whatever they show after filling is written back, also when
    // nothing differed. If a list has no selection, the record's text becomes empty.
    p_.records.MeasurementArea = cbo_MeasArea->currentText();
    t.NominalUnits = cbo_NominalUnits->currentText();
    t.OffsetUnits = cbo_ToleranceUnits->currentText();
}

// Sets the index that areaChosen compares a pick with and returns to when the user cancels. Needed
// after the area was selected by code and not through areaChosen or loadUnits.
void ToleranceOffsetSummaryPanel::rememberArea() {
    measAreaIndex_ = cbo_MeasArea->currentIndex();
}

QString ToleranceOffsetSummaryPanel::nominalText() const {
    return txt_Data[3]->text();
}

void ToleranceOffsetSummaryPanel::setNominalText(const QString& text) {
    txt_Data[3]->setText(text);
}

QString ToleranceOffsetSummaryPanel::nominalUnitsText() const {
    return cbo_NominalUnits->currentText();
}

QString ToleranceOffsetSummaryPanel::toleranceUnitsText() const {
    return cbo_ToleranceUnits->currentText();
}

int ToleranceOffsetSummaryPanel::nominalUnitsIndex() const {
    return cbo_NominalUnits->currentIndex();
}

int ToleranceOffsetSummaryPanel::toleranceUnitsIndex() const {
    return cbo_ToleranceUnits->currentIndex();
}

void ToleranceOffsetSummaryPanel::setToleranceUnitsCaption(const QString& caption) {
    pnl_DataLabel6->setText(caption);
}

// True when the grid had the focus and took the Delete command, so the caller need not look
// further. While a cell is being edited the focus is in the editor, a child of the grid's
// viewport, hence the second test. A null focus gives false.
bool ToleranceOffsetSummaryPanel::deleteInItemGrid(QWidget* focus) {
    if (focus != ss_Item && !(focus && focus->parentWidget() == ss_Item->viewport()))
        return false;
    SpreadsheetEdit(ss_Item, QStringLiteral("Delete"));
    return true;
}

// 0 is the area list, 1 the nominal units, 2 the tolerance units and 3 the nominal value box. The
// number is not checked, so callers must keep to 0 to 3.
void ToleranceOffsetSummaryPanel::focusControl(int which) {
    QWidget* controls[] = {cbo_MeasArea, cbo_NominalUnits, cbo_ToleranceUnits, txt_Data[3]};
    controls[which]->setFocus();
}

// Both grids are sized from the font of ss_Item, so that their rows match. With a line height of
// 16 a row becomes 20 and the header 25, as 25.6 is cut to a whole number.
void ToleranceOffsetSummaryPanel::fitGridRows() {
    // Rows a quarter taller than a line, the header 1.6 lines.
    const int h = QFontMetrics(ss_Item->font()).height();
    for (SpreadGrid* g : {ss_Item, ss_para}) {
        g->horizontalHeader()->setFixedHeight(static_cast<int>(1.6 * h));
        // The style's own minimum section size could otherwise hold the rows taller than the
        // height asked for below.
        g->verticalHeader()->setMinimumSectionSize(1);
        for (int r = 1; r <= g->MaxRows(); ++r)
            g->setRowHeight(r, static_cast<int>(1.25 * h));
    }
}

void ToleranceOffsetSummaryPanel::finishLayout(const QFont& captionFont, double screenScaleY) {
    // Column 1 takes the longest caption; column 2 the rest of the grid.
    // Measured in the frame font and in the grid's own, whichever is wider:
    // the captions must show whole.
    const QString longest = QStringLiteral("--Nominal or Reading Value--");
    // Measured in bold, the wider case, on a copy of the font; the grid's own font is not changed.
    QFont gridBold = ss_para->font();
    gridBold.setBold(true);
    const int captionWidth = std::max(QFontMetrics(captionFont).horizontalAdvance(longest),
                                      QFontMetrics(gridBold).horizontalAdvance(longest));
    for (SpreadGrid* g : {ss_Item, ss_para}) {
        g->setColumnWidth(0, captionWidth);
        QFont header = g->horizontalHeader()->font();
        // The header is bold just from a screen scale of 1.0 upwards; on a smaller scale it stays
        // in normal weight and takes less room.
        header.setBold(screenScaleY >= 1.0);
        g->horizontalHeader()->setFont(header);
        for (int r = 0; r < g->rowCount(); ++r)
            if (QTableWidgetItem* item = g->item(r, 0))
                item->setBackground(QColor(255, 255, 220));
    }
    tab_Details->setCurrentIndex(0);
}

// ---- the grids, the lists and the boxes ----

QString ToleranceOffsetSummaryPanel::paraCell(int row) const {
    return ss_para->item(row - 1, 1)->text();
}

std::optional<QString> ToleranceOffsetSummaryPanel::shownNominal() const {
    // Item row 4 is kNominalRow counted from 0. No value means that there is no grid or cell to
    // read yet, while an empty string means that the cell is there and blank.
    const QTableWidgetItem* cell = ss_para ? ss_para->item(4, 1) : nullptr;
    if (!cell)
        return std::nullopt;
    return cell->text().trimmed();
}

// Writes a value cell without its being taken for an edit: the cellEdited and currentCellChanged
// handlers return while fillingGrid_ is up. The earlier state is put back, not simply false, so a
// call from within a larger fill does not end that fill's protection.
void ToleranceOffsetSummaryPanel::setParaCell(int row, const QString& text) {
    const bool filling = fillingGrid_;
    fillingGrid_ = true;
    ss_para->item(row - 1, 1)->setText(text);
    fillingGrid_ = filling;
}

// The stored date may be of three kinds. A DateValue is formatted, with a zero date shown as
// blank. Something that is neither date nor text, such as the integer 0 stored when the cell is
// emptied, is blank too. A text is read by dateOfText and shown in the user's format if it holds a
// date.
QString ToleranceOffsetSummaryPanel::revisionDateText() const {
    const Variant& v = p_.item.RevisionDate;
    if (const auto* d = std::get_if<DateValue>(&v))
        return d->isZeroDate() ? QString() : formatDate(d->date, p_.dateFormatString);
    if (!std::holds_alternative<QString>(v))
        return {};
    const QString text = std::get<QString>(v);
    const QDate d = dateOfText(p_.dateFormatString, text);
    // A text that holds no date is shown as it stands.
    return d.isValid() ? formatDate(d, p_.dateFormatString) : text;
}

void ToleranceOffsetSummaryPanel::connectGrids() {
    for (int row = 1; row <= 3; ++row)
        ss_para->setCellMaxLength(row, 2, paraRowLength(row));
    for (int row = 1; row <= 16; ++row)
        ss_Item->setCellMaxLength(row, 2, itemRowLength(row));
    // The area and units rows pick from the lists of the summary panel and
    // follow them as they are filled again.
    for (int row : {kAreaRow, kNominalUnitsRow, kToleranceUnitsRow}) {
        syncListCell(row);
        // Clearing or filling a list changes its model, so the model's signals are enough to keep
        // the grid's choices the same wherever in the class the list is filled. They do not report
        // enabling, which is why the event filter is installed as well.
        QAbstractItemModel* m = listOfRow(row)->model();
        auto sync = [this, row] { syncListCell(row); };
        connect(m, &QAbstractItemModel::rowsInserted, this, sync);
        connect(m, &QAbstractItemModel::rowsRemoved, this, sync);
        connect(m, &QAbstractItemModel::modelReset, this, sync);
        connect(m, &QAbstractItemModel::dataChanged, this, sync);
        listOfRow(row)->installEventFilter(this);
    }
    for (SpreadGrid* g : {ss_para, ss_Item}) {
        g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    // Only an edit that changed the cell's text counts: Enter alone does nothing.
    connect(ss_para, &SpreadGrid::cellEdited, this, [this](int row, int column) {
        // Three conditions keep other events out: a column that is not the value column, text
        // written by code, and an editor closed without a change.
        if (column != 2 || fillingGrid_ || !ss_para->ChangeMade())
            return;
        // Lowered before the handlers run, so the next edit is judged by its own change.
        // userEdited is then raised because paraCellChanged and the list handlers return, or skip
        // the numeric rows, without it.
        ss_para->setChangeMade(false);
        p_.userEdited = true;
        if (row == kAreaRow || row == kNominalUnitsRow || row == kToleranceUnitsRow)
            listCellChosen(row);
        else
            paraCellChanged(row);
    });
    connect(ss_Item, &SpreadGrid::cellEdited, this, [this](int row, int column) {
        if (column != 2 || fillingGrid_ || !ss_Item->ChangeMade())
            return;
        ss_Item->setChangeMade(false);
        p_.userEdited = true;
        itemCellChanged(row);
    });
    connect(ss_para, &QTableWidget::currentCellChanged, this,
            [this](int, int, int previousRow, int previousColumn) {
                // This signal counts from 0, so column 1 is the value column and the row needs 1
                // added. previousRow is -1 when there was no current cell before.
                if (previousColumn == 1 && previousRow >= 0 && !fillingGrid_)
                    paraCellLeft(previousRow + 1);
            });
}

// Any row other than the area and nominal units rows gives the tolerance list, so it must be
// called with one of the three list rows.
QComboBox* ToleranceOffsetSummaryPanel::listOfRow(int row) const {
    return row == kAreaRow           ? cbo_MeasArea
           : row == kNominalUnitsRow ? cbo_NominalUnits
                                     : cbo_ToleranceUnits;
}

// Copies the list's texts into the choices of the grid cell and takes over its enabled state.
// Called when the list's model changes, when it is enabled or disabled, and after a pick in the
// grid. fillingGrid_ is held up so that resetting the cell is not taken for an edit.
void ToleranceOffsetSummaryPanel::syncListCell(int row) {
    QComboBox* list = listOfRow(row);
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    const bool filling = fillingGrid_;
    fillingGrid_ = true;
    ss_para->setComboBoxCell(row, 2, items);
    // A list that cannot be used (ppm tolerance units) cannot be picked from the grid either.
    ss_para->setCellLocked(row, 2, !list->isEnabled());
    fillingGrid_ = filling;
}

void ToleranceOffsetSummaryPanel::listStateChanged(QObject* list) {
    // An enabled change can be reported for a watched object before buildDetails has made the
    // grid.
    if (!ss_para)
        return;
    for (int row : {kAreaRow, kNominalUnitsRow, kToleranceUnitsRow})
        if (list == listOfRow(row))
            syncListCell(row);
}

// A pick in the grid takes the same way as one in the summary list. The list is set first, because
// the handlers read the chosen text from it. setCurrentIndex does not send activated, so the
// handler is called directly.
void ToleranceOffsetSummaryPanel::listCellChosen(int row) {
    QComboBox* list = listOfRow(row);
    const int i = list->findText(paraCell(row));
    if (i >= 0 && !editing_.fillingControls && !(row == kAreaRow && editing_.settingSymmetry) &&
        list->isEnabled()) {
        list->setCurrentIndex(i);
        if (row == kAreaRow)
            areaChosen();
        else if (row == kNominalUnitsRow)
            nominalUnitsChosen();
        else
            toleranceUnitsChosen();
    }
    // The three cells are written from the records whatever happened above. A pick that was not
    // found, met a disabled list or was cancelled in a message box thus disappears from the grid,
    // and an accepted area also brings its new units into the other two cells.
    p_.userEdited = false;
    setParaCell(kAreaRow, p_.records.MeasurementArea);
    setParaCell(kNominalUnitsRow, p_.parameter.NominalUnits);
    setParaCell(kToleranceUnitsRow, p_.parameter.OffsetUnits);
    for (int r : {kAreaRow, kNominalUnitsRow, kToleranceUnitsRow})
        syncListCell(r);
}

// Takes one changed cell of the item grid into the item record. A refused entry leaves the record
// alone, and the cell shows the stored value again. The restoring is done with fillingGrid_ up, so
// it does not come back here as a new edit.
void ToleranceOffsetSummaryPanel::itemCellChanged(int row) {
    if (editing_.fillingControls)
        return;
    ItemRecord& i = p_.item;
    QTableWidgetItem* cell = ss_Item->item(row - 1, 1);
    const QString text = cell->text().trimmed();
    auto restore = [this, cell](const QString& shown) {
        fillingGrid_ = true;
        cell->setText(shown);
        fillingGrid_ = false;
    };
    if (row == kRecallIntervalRow) {
        const TypedNumber n = ReadTypedNumber(text);
        if (!n.isNumber()) {
            MsgBox(TypedNumberRefusal(text), MsgButtons::OK, MsgIcon::Exclamation,
                   kTypedNumberRefusalTitle);
            // Up to 15 significant digits, so 0.1 reads 0.1 and not the digits of its binary form.
            // An interval of 0 is put back as a blank cell.
            restore(i.RecallInterval != 0 ? QString::number(i.RecallInterval, 'g', 15) : QString());
            return;
        }
        i.RecallInterval = n.value;
        i.RecallIntervalFormat = FormatLike(text);
    } else if (row == kRevisionDateRow) {
        // Emptying the cell is allowed and means no date. The integer 0 is stored for it, which
        // revisionDateText shows as blank.
        if (text.isEmpty()) {
            i.RevisionDate = qint16{0};
            return;
        }
        const QDate d = dateOfText(p_.dateFormatString, text);
        if (!d.isValid()) {
            MsgBox(QStringLiteral("\"") + text +
                       QStringLiteral("\" is not a date.  The revision date stays as it was."),
                   MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Illegal Entry"));
            restore(revisionDateText());
            return;
        }
        // The date is stored with midnight as its time. The cell is then written anew, so a date
        // typed in one of the other accepted forms appears in the user's format.
        i.RevisionDate = DateValue{d, QTime(0, 0)};
        restore(revisionDateText());
    } else if (row >= 1 && row <= 18) {
        // Indexed by row - 1. The null entry stands for row 17, the recall interval handled above;
        // it keeps the interval units of row 18 at index 17.
        QString* texts[] = {&i.Manufacturer,
                            &i.ModelNumber,
                            &i.Option,
                            &i.Description,
                            &i.ClassDescription,
                            &i.ClassCode,
                            &i.SerialNumber,
                            &i.ControlNumber,
                            &i.PidNumber,
                            &i.Location,
                            &i.Building,
                            &i.Room,
                            &i.Department,
                            &i.DeptNumber,
                            &i.User,
                            &i.SystemName,
                            nullptr,
                            &i.RecallIntervalUnits};
        if (QString* field = texts[row - 1]) {
            // Checked against the trimmed text, before the field is touched. Row 18 has length 0
            // and passes unchecked, as its text comes from a fixed list.
            const int n = itemRowLength(row);
            if (n > 0 && text.size() > n) {
                MsgBox(QStringLiteral("The entry is longer than the %1 characters the field holds.")
                           .arg(n),
                       MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Illegal Entry"));
                restore(*field);
                return;
            }
            *field = text;
        }
    }
}

// Takes one changed cell of the parameter grid. Numeric rows are checked here and stored by
// nominalValueChanged or rangeOrScaleChanged; the name and the qualifiers are stored directly.
// dataLostFocus calls it too, after writing the box's value into the cell, so both ways of entry
// share this code.
void ToleranceOffsetSummaryPanel::paraCellChanged(int row) {
    if (editing_.fillingControls)
        return;
    ParameterRecord& t = p_.parameter;
    if (row == kNominalRow || row == kLowerRangeRow || row == kUpperRangeRow ||
        row == kFullScaleRow) {
        if (!p_.userEdited)
            return;
        // A text that is no number is refused; the value shown before comes back.
        const QString text = paraCell(row);
        if (!ReadTypedNumber(text).isNumber()) {
            // Lowered before the message box, since that box takes the focus and lets other events
            // run. paraCellLeft then writes the stored number over the refused text.
            p_.userEdited = false;
            MsgBox(TypedNumberRefusal(text), MsgButtons::OK, MsgIcon::Exclamation,
                   kTypedNumberRefusalTitle);
            paraCellLeft(row);
            return;
        }
        if (row == kNominalRow) {
            nominalValueChanged();
            // The unit check refused the new nominal value; nominalValueChanged has already left
            // without recomputing, and the title is not renewed either.
            if (p_.errorFlag)
                return;
        } else {
            rangeOrScaleChanged(row);
        }
    } else {
        const QString text = paraCell(row).trimmed();
        const int n = paraRowLength(row);
        QString* field = row == 1   ? &t.ParameterName
                         : row == 2 ? &t.Qualifier1
                         : row == 3 ? &t.Qualifier2
                                    : nullptr;
        if (!field)
            return;
        if (n > 0 && text.size() > n) {
            MsgBox(QStringLiteral("The entry is longer than the %1 characters the field holds.")
                       .arg(n),
                   MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Illegal Entry"));
            setParaCell(row, *field);
            return;
        }
        *field = text;
    }
    ShowBiasWorksheetTitle(state_, p_.parameter);
}

// Stores the nominal value from its cell and carries it through: units factor and digits, subject
// record, entry box, limits, then the recompute. The order matters, because the receivers of the
// limit and recompute signals need to find the new value and factor in place.
void ToleranceOffsetSummaryPanel::nominalValueChanged() {
    ParameterRecord& t = p_.parameter;
    p_.userEdited = false;
    p_.recomputeNeeded = false;
    p_.analysisChanged = true;
    const QString text = paraCell(kNominalRow);
    t.NominalValue = ControlNumber(text);
    t.NominalValueFormat = FormatLike(text);
    state_.biasOutdated = p_.toleranceDataChanged = true;
    {
        // The indexes are local copies, so if the check changes them, the lists on screen still
        // keep their selection.
        int ni = cbo_NominalUnits->currentIndex(), ti = cbo_ToleranceUnits->currentIndex();
        CheckRelativeUnits(p_.errorFlag, p_.unitsDatabasePath, t.NominalUnits, t.OffsetUnits, ni,
                           ti, t.NominalValue, p_.records.MeasurementArea, t.ToleranceUnitFactor);
        // The verdict of the unit check is kept across ComputeToleranceDigits, so that the flag
        // tested below and in paraCellChanged tells of the unit check alone.
        const bool refused = p_.errorFlag;
        ComputeToleranceDigits(t, p_.records.MeasurementArea);
        p_.errorFlag = refused;
    }
    // On the subject's worksheet the subject record follows each new value. On the measuring side
    // it is filled just while it is still 0: with 10 already stored for the subject, a measuring
    // value of 12 leaves the 10 in place.
    if (state_.isSubject() || (state_.isMeasuring() && p_.records.SUParameter.NominalValue == 0)) {
        p_.records.SUParameter.NominalValue = t.NominalValue;
        p_.records.SUParameter.NominalValueFormat = t.NominalValueFormat;
    }
    txt_Data[3]->setText(ValueWithUnitsText(t.NominalValue, t.NominalValueFormat, t.NominalUnits));
    // The value stays stored and shown, but no limit and no result is worked out from it. The flag
    // is left up for the caller to see.
    if (p_.errorFlag)
        return;
    // The limits that apply are asked for before the recompute, so it does not run on limits
    // belonging to the old nominal value.
    if (t.TwoSided) {
        emit limitNeeded(LimitSide::Lower);
        emit limitNeeded(LimitSide::Upper);
    } else if (t.SingleSidedUpper) {
        emit limitNeeded(LimitSide::Upper);
    } else if (t.SingleSidedLower) {
        emit limitNeeded(LimitSide::Lower);
    }
    // Raised just around the signal, to tell the receivers that worksheet data has changed, and
    // lowered again so that a later recompute is not taken for one.
    p_.worksheetChanged = true;
    p_.errorFlag = false;
    emit recomputeNeeded();
    p_.worksheetChanged = false;
    p_.userEdited = false;
    ui().processEvents();
}

// Stores a range limit or the full scale, asks for the tolerance limits that apply, recomputes,
// and at last shows the value with its units in both the cell and the box. The text is read before
// the signals go out, so what they do to the cell has no effect on the entry.
void ToleranceOffsetSummaryPanel::rangeOrScaleChanged(int row) {
    ParameterRecord& t = p_.parameter;
    p_.userEdited = false;
    state_.biasOutdated = p_.toleranceDataChanged = p_.analysisChanged = true;
    const QString text = paraCell(row);
    const double v = ControlNumber(text);
    // The two range limits share RangeLimitFormat, and the upper one sets it. A lower limit is
    // shown below with the decimals it was typed with, without changing the shared format.
    if (row == kLowerRangeRow) {
        t.LowerRangeLimit = v;
    } else if (row == kUpperRangeRow) {
        t.UpperRangeLimit = v;
        t.RangeLimitFormat = FormatLike(text);
    } else {
        t.FullScale = v;
        t.FullScaleFormat = FormatLike(text);
    }
    if (t.SingleSidedUpper || t.TwoSided)
        emit limitNeeded(LimitSide::Upper);
    if (t.SingleSidedLower || t.TwoSided)
        emit limitNeeded(LimitSide::Lower);
    p_.worksheetChanged = true;
    p_.errorFlag = false;
    emit recomputeNeeded();
    p_.worksheetChanged = false;
    const QString format = row == kLowerRangeRow   ? FormatLike(text)
                           : row == kUpperRangeRow ? t.RangeLimitFormat
                                                   : t.FullScaleFormat;
    const QString shown = ValueWithUnitsText(v, format, t.NominalUnits);
    setParaCell(row, shown);
    txt_Data[row == kLowerRangeRow ? 1 : row == kUpperRangeRow ? 0 : 2]->setText(shown);
    p_.userEdited = false;
}

// Tidies a value cell as the user leaves it. Numbers are written again from the record with their
// units, which also undoes a refused text. The range rows take their decimals from the cell
// itself, the nominal value and the full scale from their stored formats.
void ToleranceOffsetSummaryPanel::paraCellLeft(int row) {
    ParameterRecord& t = p_.parameter;
    switch (row) {
        case kNameRow: {
            const QString text = paraCell(row);
            const int n = paraRowLength(row);
            // Too long a name is not taken here without a word; paraCellChanged is the place that
            // refuses it with a message.
            if (n <= 0 || text.trimmed().size() <= n)
                t.ParameterName = text;
            break;
        }
        case kNominalRow:
            setParaCell(row,
                        ValueWithUnitsText(t.NominalValue, t.NominalValueFormat, t.NominalUnits));
            break;
        case kLowerRangeRow:
        case kUpperRangeRow: {
            const QString format = FormatLike(paraCell(row));
            const double v = row == kLowerRangeRow ? t.LowerRangeLimit : t.UpperRangeLimit;
            setParaCell(row, ValueWithUnitsText(v, format, t.NominalUnits));
            break;
        }
        case kFullScaleRow:
            setParaCell(row, ValueWithUnitsText(t.FullScale, t.FullScaleFormat, t.NominalUnits));
            break;
        default:
            break;
    }
}

// Carries out a change of measurement area: confirmation on the measuring side, new unit lists,
// the units reset to the list's selection, factor and digits, recompute, and then the values shown
// with shifted decimals. Until the confirmation is given nothing is stored, so a cancel just has
// to move the list back.
void ToleranceOffsetSummaryPanel::areaChosen() {
    if (editing_.fillingControls)
        return;
    ParameterRecord& t = p_.parameter;
    const bool edited = p_.userEdited;
    p_.userEdited = false;
    // Picking the area that is already in force ends here; otherwise the units would be reset for
    // nothing.
    if (!edited || cbo_MeasArea->currentIndex() == measAreaIndex_)
        return;
    // Read before the units change, because the shift of the decimals below is the difference
    // between the new offset and this one.
    const int oldDigits = t.UnitDigitOffset;
    const QString chosen = cbo_MeasArea->currentText();
    auto backToOld = [this] {
        // The flag keeps the return to the old entry from being handled as another choice.
        editing_.fillingControls = true;
        cbo_MeasArea->setCurrentIndex(measAreaIndex_);
        editing_.fillingControls = false;
    };
    // Asked just on the measuring side, and just when an area is already on record and differs.
    // The subject's worksheet may change its area without a question.
    if (state_.isMeasuring() && !p_.records.MeasurementArea.trimmed().isEmpty() &&
        chosen != p_.records.MeasurementArea) {
        const MsgAnswer a = MsgBox(
            QStringLiteral("You have selected a measurement area that is different from the one "
                           "selected for the subject parameter.\r\nThis may result in unstable "
                           "behavior for the subject parameter.\r\n\r\nIf you want to make this "
                           "change, you should return to the Subject Parameter Bias Uncertainty "
                           "Worksheet and verify measurement area and nominal units."),
            MsgButtons::OKCancel, MsgIcon::Critical, QStringLiteral("Measurement Area Change"));
        if (a != MsgAnswer::OK) {
            backToOld();
            return;
        }
    }
    p_.records.MeasurementArea = chosen;
    measAreaIndex_ = cbo_MeasArea->currentIndex();
    p_.biasOutdated[state_.side()] = true;
    // Held up until both unit lists are filled and selected. The handlers return while it is up,
    // so none of them runs on a list that is half filled.
    editing_.fillingControls = true;
    t.NominalUnits.clear();
    // Matched without regard to case or surrounding blanks. "None" means no area: the record is
    // emptied, the selection removed and both unit lists cleared, and the filling below is
    // skipped.
    if (chosen.trimmed().toUpper() == QLatin1String("NONE")) {
        p_.records.MeasurementArea.clear();
        cbo_MeasArea->setCurrentIndex(-1);
        measAreaIndex_ = -1;
        cbo_NominalUnits->clear();
        cbo_ToleranceUnits->clear();
    } else {
        p_.records.MeasurementArea = chosen.trimmed();
    }
    if (!p_.records.MeasurementArea.isEmpty()) {
        UnitsFillScope scope;
        QString area = p_.records.MeasurementArea;
        SelectComboText(p_.errorFlag, cbo_MeasArea, area);
        QString units;
        FillUnitsCombo(p_.unitsDatabasePath, cbo_NominalUnits, area, units);
        units.clear();
        FillUnitsCombo(p_.unitsDatabasePath, cbo_ToleranceUnits, area, units);
        // Both lists were just filled for the same area, so the same index stands for the same
        // units in each. The tolerance thus starts in the nominal units.
        cbo_ToleranceUnits->setCurrentIndex(cbo_NominalUnits->currentIndex());
    }
    t.NominalUnits = t.OffsetUnits = cbo_NominalUnits->currentText();
    t.NominalUnitsIndex = cbo_NominalUnits->currentIndex();
    // With nominal units of ppm the tolerance has to be in ppm too, so its list is locked; the
    // change of state also locks the grid cell through the event filter.
    cbo_ToleranceUnits->setEnabled(t.NominalUnits != QLatin1String("ppm"));
    editing_.fillingControls = false;
    {
        int ni = t.NominalUnitsIndex, ti = t.NominalUnitsIndex;
        // Without an area there are no units to relate, and the factor of 1 leaves values as they
        // are.
        if (p_.records.MeasurementArea.isEmpty())
            t.ToleranceUnitFactor = 1;
        else
            CheckRelativeUnits(p_.errorFlag, p_.unitsDatabasePath, t.NominalUnits, t.OffsetUnits,
                               ni, ti, t.NominalValue, p_.records.MeasurementArea,
                               t.ToleranceUnitFactor);
        ComputeToleranceDigits(t, p_.records.MeasurementArea);
    }
    p_.worksheetChanged = true;
    p_.errorFlag = false;
    emit recomputeNeeded();
    p_.worksheetChanged = false;
    setParaCell(kAreaRow, p_.records.MeasurementArea);
    setParaCell(kNominalUnitsRow, t.NominalUnits);
    setParaCell(kToleranceUnitsRow, t.OffsetUnits);
    // Moves the decimals by the change in the digit offset. From 0 to 3, a format with 2 decimals
    // gets 5; from 3 to 0 it would get -1, which is held at 0.
    const int d = t.UnitDigitOffset - oldDigits;
    auto shifted = [d](const QString& f) {
        return DecimalFormat(std::max(DecimalPlacesOf(f) + d, 0));
    };
    t.NominalValueFormat = shifted(t.NominalValueFormat);
    t.RangeLimitFormat = shifted(t.RangeLimitFormat);
    t.FullScaleFormat = shifted(t.FullScaleFormat);
    txt_Data[3]->setText(ValueWithUnitsText(t.NominalValue, t.NominalValueFormat, t.NominalUnits));
    txt_Data[1]->setText(ValueWithUnitsText(t.LowerRangeLimit, t.RangeLimitFormat, t.NominalUnits));
    txt_Data[0]->setText(ValueWithUnitsText(t.UpperRangeLimit, t.RangeLimitFormat, t.NominalUnits));
    txt_Data[2]->setText(ValueWithUnitsText(t.FullScale, t.FullScaleFormat, t.NominalUnits));
    // Copied from the boxes and not formatted a second time, so box and grid cannot show different
    // text.
    setParaCell(kNominalRow, txt_Data[3]->text());
    setParaCell(kLowerRangeRow, txt_Data[1]->text());
    setParaCell(kUpperRangeRow, txt_Data[0]->text());
    setParaCell(kFullScaleRow, txt_Data[2]->text());
    ui().setHourglass(false);
}

// Stores new nominal units and carries them through to the tolerance units, the factor, the digits
// and the displays. The numbers are not converted: 10 V becomes 10 mV when mV is picked.
void ToleranceOffsetSummaryPanel::nominalUnitsChosen() {
    if (editing_.fillingControls || !p_.userEdited)
        return;
    p_.userEdited = false;
    ParameterRecord& t = p_.parameter;
    const QString chosen = cbo_NominalUnits->currentText();
    const bool ppm = chosen == QLatin1String("ppm");
    if (ppm) {
        // ppm is relative to the nominal value and has no meaning at 0. The old units are selected
        // again and the record has not been touched yet; a stored index below 0 falls back to the
        // first entry.
        if (t.NominalValue == 0) {
            MsgBox(QStringLiteral("Can't have ppm units with zero nominal value"), MsgButtons::OK,
                   MsgIcon::None, kApplicationTitle);
            editing_.fillingControls = true;
            cbo_NominalUnits->setCurrentIndex(t.NominalUnitsIndex < 0 ? 0 : t.NominalUnitsIndex);
            editing_.fillingControls = false;
            return;
        }
        // ppm takes the tolerance units along, in the list by index and in the record by text. The
        // list is disabled further down, so they cannot be parted again while ppm stands.
        editing_.fillingControls = true;
        cbo_ToleranceUnits->setCurrentIndex(cbo_NominalUnits->currentIndex());
        editing_.fillingControls = false;
        t.OffsetUnits = chosen;
    } else if (t.OffsetUnits == QLatin1String("ppm") && t.NominalValue == 0) {
        const int index = cbo_ToleranceUnits->currentIndex();
        editing_.fillingControls = true;
        QString area = p_.records.MeasurementArea, units = t.OffsetUnits;
        FillUnitsCombo(p_.unitsDatabasePath, cbo_ToleranceUnits, area, units);
        cbo_ToleranceUnits->setCurrentIndex(index);
        editing_.fillingControls = false;
    }
    t.NominalUnits = chosen;
    t.NominalUnitsIndex = cbo_NominalUnits->currentIndex();
    cbo_ToleranceUnits->setEnabled(!ppm);
    // Without tolerance units there is no factor to work out. If the check refuses, the method
    // ends here with the flag lowered, and neither the signals nor the displays below are reached.
    if (!t.OffsetUnits.isEmpty()) {
        int ni = t.NominalUnitsIndex, ti = cbo_ToleranceUnits->currentIndex();
        CheckRelativeUnits(p_.errorFlag, p_.unitsDatabasePath, t.NominalUnits, t.OffsetUnits, ni,
                           ti, t.NominalValue, p_.records.MeasurementArea, t.ToleranceUnitFactor);
        if (p_.errorFlag) {
            p_.errorFlag = false;
            return;
        }
        ComputeToleranceDigits(t, p_.records.MeasurementArea);
    }
    emit nominalUnitsChanged();
    p_.worksheetChanged = true;
    p_.errorFlag = false;
    emit recomputeNeeded();
    p_.worksheetChanged = false;
    txt_Data[3]->setText(ValueWithUnitsText(t.NominalValue, t.NominalValueFormat, t.NominalUnits));
    setParaCell(kNominalRow, txt_Data[3]->text());
    setParaCell(kNominalUnitsRow, t.NominalUnits);
    setParaCell(kToleranceUnitsRow, t.OffsetUnits);
    showRangeAndScale();
}

// Shows the range limits and the full scale in the boxes, then copies the texts to the grid. A
// plain "0 V" stands for a range that is not set, which means both limits are 0; with limits of 0
// and 10 the 0 keeps the decimals of the range format.
void ToleranceOffsetSummaryPanel::showRangeAndScale() {
    ParameterRecord& t = p_.parameter;
    const QString zero = QStringLiteral("0 ") + t.NominalUnits;
    if (t.LowerRangeLimit == 0 && t.UpperRangeLimit == 0) {
        t.RangeLimitFormat = QStringLiteral("##0");
        txt_Data[0]->setText(zero);
        txt_Data[1]->setText(zero);
    } else {
        txt_Data[0]->setText(
            ValueWithUnitsText(t.UpperRangeLimit, t.RangeLimitFormat, t.NominalUnits));
        txt_Data[1]->setText(
            ValueWithUnitsText(t.LowerRangeLimit, t.RangeLimitFormat, t.NominalUnits));
    }
    txt_Data[2]->setText(t.FullScale == 0
                             ? zero
                             : ValueWithUnitsText(t.FullScale, t.FullScaleFormat, t.NominalUnits));
    setParaCell(kLowerRangeRow, txt_Data[1]->text());
    setParaCell(kUpperRangeRow, txt_Data[0]->text());
    setParaCell(kFullScaleRow, txt_Data[2]->text());
}

// Stores the new tolerance units and shows them in the grid. The factor is not worked out and no
// recompute is asked for here; that is left to the receiver of toleranceUnitsChanged.
void ToleranceOffsetSummaryPanel::toleranceUnitsChosen() {
    if (editing_.fillingControls || !p_.userEdited)
        return;
    p_.userEdited = false;
    ParameterRecord& t = p_.parameter;
    t.OffsetUnits = cbo_ToleranceUnits->currentText();
    setParaCell(kToleranceUnitsRow, t.OffsetUnits);
    emit toleranceUnitsChanged();
}

void ToleranceOffsetSummaryPanel::dataLostFocus(int index) {
    QLineEdit* box = txt_Data[index];
    // An entry counts just when the user typed it and the text differs from the one at focus, so
    // tabbing through the boxes does not set off a recompute.
    if (editing_.fillingControls || !p_.userEdited || box->text() == editing_.entryTextAtFocus)
        return;
    ParameterRecord& t = p_.parameter;
    const QString text = box->text();
    if (!ReadTypedNumber(text).isNumber()) {
        MsgBox(TypedNumberRefusal(text), MsgButtons::OK, MsgIcon::Exclamation,
               kTypedNumberRefusalTitle);
        box->setText(editing_.entryTextAtFocus);
        p_.userEdited = false;
        return;
    }
    // From box index to grid row, in the order of txt_Data: upper, lower, full scale, nominal.
    const int rows[] = {kUpperRangeRow, kLowerRangeRow, kFullScaleRow, kNominalRow};
    const int row = rows[index];
    if (index < 3) {
        const QString shown =
            ValueWithUnitsText(TextNumber(text), FormatLike(text), t.NominalUnits);
        box->setText(shown);
        // paraCellChanged reads its value from the cell, so the cell must be written first.
        // setParaCell keeps the grid's own signal out, which is why the method is called directly,
        // with userEdited still up.
        setParaCell(row, shown);
        paraCellChanged(row);
    } else {
        t.NominalValue = ControlNumber(text);
        t.NominalValueFormat = FormatLike(text);
        const QString shown =
            ValueWithUnitsText(t.NominalValue, t.NominalValueFormat, t.NominalUnits);
        box->setText(shown);
        setParaCell(row, shown);
        paraCellChanged(row);
        if (state_.isSubject()) {
            p_.records.SUParameter.NominalValue = t.NominalValue;
            p_.records.SUParameter.NominalValueFormat = t.NominalValueFormat;
        }
        // A recompute of its own, with both flags lowered. It is also sent when the unit check
        // refused the value and nominalValueChanged left without one.
        p_.worksheetChanged = false;
        p_.errorFlag = false;
        emit recomputeNeeded();
    }
    // The text as now shown becomes the one to compare with. If commitEntry took the entry and the
    // box then loses the focus, the second call finds no difference and does nothing.
    editing_.entryTextAtFocus = box->text();
}

// Writes the whole parameter grid from the record in the order of kParameterRows. The range and
// full scale boxes get the same texts, but the nominal box is not set here.
void ToleranceOffsetSummaryPanel::fillParameterGrid() {
    const ParameterRecord& t = p_.parameter;
    auto withUnits = [&t](double v, const QString& format) {
        return ValueWithUnitsText(v, format, t.NominalUnits);
    };
    const QString cells[] = {
        t.ParameterName,
        t.Qualifier1,
        t.Qualifier2,
        p_.records.MeasurementArea,
        withUnits(t.NominalValue, t.NominalValueFormat),
        t.NominalUnits,
        t.OffsetUnits,
        withUnits(t.LowerRangeLimit, t.RangeLimitFormat),
        withUnits(t.UpperRangeLimit, t.RangeLimitFormat),
        withUnits(t.FullScale, t.FullScaleFormat),
        formatNumber(t.CalInterval, t.CalIntervalFormat),
        t.IntervalUnits,
    };
    const bool filling = fillingGrid_;
    fillingGrid_ = true;
    for (int r = 0; r < 12; ++r)
        ss_para->item(r, 1)->setText(cells[r]);
    fillingGrid_ = filling;
    // Cells 7, 8 and 9 are the lower limit, the upper limit and the full scale, while the boxes
    // have the upper limit first; hence the crossed indexes.
    txt_Data[1]->setText(cells[7]);
    txt_Data[0]->setText(cells[8]);
    txt_Data[2]->setText(cells[9]);
}

// Writes the item grid from the item record in the order of kItemRows, with fillingGrid_ up so
// that none of it counts as an edit.
void ToleranceOffsetSummaryPanel::fillItemGrid() {
    const ItemRecord& i = p_.item;
    const QString cells[] = {i.Manufacturer,
                             i.ModelNumber,
                             i.Option,
                             i.Description,
                             i.ClassDescription,
                             i.ClassCode,
                             i.SerialNumber,
                             i.ControlNumber,
                             i.PidNumber,
                             i.Location,
                             i.Building,
                             i.Room,
                             i.Department,
                             i.DeptNumber,
                             i.User,
                             i.SystemName,
                             QString::number(i.RecallInterval, 'g', 15),
                             i.RecallIntervalUnits,
                             revisionDateText()};
    const bool filling = fillingGrid_;
    fillingGrid_ = true;
    for (int r = 0; r < 19; ++r)
        ss_Item->item(r, 1)->setText(cells[r]);
    fillingGrid_ = filling;
}

// Fills the area and unit lists for the loaded parameter and selects what is stored. The unit
// texts are saved first and put back just before their own list is filled, so that nothing done in
// between, such as handlers run by processEvents, can replace them.
void ToleranceOffsetSummaryPanel::loadUnits() {
    ParameterRecord& t = p_.parameter;
    const QString nominalUnits = t.NominalUnits;
    const QString offsetUnits = t.OffsetUnits;
    UnitsFillScope scope;
    FillMeasurementAreaList(p_.errorFlag, p_.unitsDatabasePath, cbo_MeasArea);
    p_.errorFlag = false;
    ui().processEvents();
    QString area = p_.records.MeasurementArea;
    SelectComboText(p_.errorFlag, cbo_MeasArea, area);
    // Kept at once, so the area just loaded is the one that areaChosen compares with and returns
    // to.
    measAreaIndex_ = cbo_MeasArea->currentIndex();
    p_.errorFlag = false;
    ui().processEvents();
    t.NominalUnits = nominalUnits;
    const bool hasArea = !p_.records.MeasurementArea.isEmpty() &&
                         p_.records.MeasurementArea != QLatin1String("None");
    if (hasArea) {
        QString a = p_.records.MeasurementArea;
        FillUnitsCombo(p_.unitsDatabasePath, cbo_NominalUnits, a, t.NominalUnits);
        // Units the list does not hold keep the index they were stored with.
        if (cbo_NominalUnits->currentIndex() >= 0)
            t.NominalUnitsIndex = cbo_NominalUnits->currentIndex();
        t.OffsetUnits = offsetUnits;
        FillUnitsCombo(p_.unitsDatabasePath, cbo_ToleranceUnits, a, t.OffsetUnits);
        // Stored tolerance units that differ are overridden here, since nominal units of ppm allow
        // no others. The other branch has to enable the list again, as an earlier parameter may
        // have left it locked.
        if (t.NominalUnits == QLatin1String("ppm")) {
            t.OffsetUnits = t.NominalUnits;
            cbo_ToleranceUnits->setCurrentIndex(cbo_NominalUnits->currentIndex());
            cbo_ToleranceUnits->setEnabled(false);
        } else {
            cbo_ToleranceUnits->setEnabled(true);
        }
    } else {
        // Without an area, units have no meaning: the selections go, the record's units are
        // emptied and the index becomes -1, which nominalUnitsChosen knows how to handle.
        cbo_NominalUnits->setCurrentIndex(-1);
        cbo_ToleranceUnits->setCurrentIndex(-1);
        t.NominalUnits.clear();
        t.OffsetUnits.clear();
        t.NominalUnitsIndex = -1;
    }
    // Stored names that the lists do not hold are no reason to stop the load, so the flag is down
    // when the caller goes on.
    p_.errorFlag = false;
}

