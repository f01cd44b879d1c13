// The identification grids, the measurement area and units lists, the
// summary data boxes, the display units and the parameter bias entry of the
// bias worksheet.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include "core/DistributionLimits.h"
#include "core/TemplateDisplay.h"
#include "core/TemplateIdentification.h"
#include "data/ui/UnitsSelection.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/DateText.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EntryHelpers.h"
#include "ui/MainScreenPage.h"
#include "worksheets/bias/BiasWorksheetLogic.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

namespace {

const QString kApplicationTitle = QStringLiteral("Velmoran");

// Rows of the parameter grid (1-based, as the captions are numbered).
enum ParaRow {
    kNameRow = 1,
    kAreaRow = 4,
    kNominalRow = 5,
    kNominalUnitsRow = 6,
    kToleranceUnitsRow = 7,
    kLowerRangeRow = 8,
    kUpperRangeRow = 9,
    kFullScaleRow = 10,
};
constexpr int kRecallIntervalRow = 17;
constexpr int kRevisionDateRow = 19;

// The database field lengths of the grid rows' identification texts (0: no
// limit of its own).
int itemRowLength(int row) {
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
    if (row < 1 || row > 16)
        return 0;
    for (const IdentificationField& f : identificationFields())
        if (f.itemField == fields[row - 1])
            return f.maxLength;
    return 0;
}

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

QDate dateOfText(const Settings& settings, const QString& text) {
    const QString s = text.trimmed();
    if (s.isEmpty())
        return {};
    const QString formats[] = {qtDateFormat(settings.DateFormatString),
                               QStringLiteral("yyyy-MM-dd"),
                               QStringLiteral("d-MMM-yyyy"),
                               QStringLiteral("M/d/yyyy"),
                               QStringLiteral("d.M.yyyy"),
                               QStringLiteral("MMM d, yyyy"),
                               QStringLiteral("d MMMM yyyy")};
    for (const QString& f : formats) {
        const QDate d = QLocale::c().toDate(s, f);
        if (d.isValid())
            return d;
    }
    return {};
}

ParameterRecord& storeOfKind(Analysis& analysis, const BiasWorksheetState& s) {
    return s.isMeasuring() ? analysis.MTEParameter : analysis.SUParameter;
}

}  // namespace

// ---- grids ----

QString ToleranceOffsetWorksheet::paraCell(int row) const {
    return ss_para->item(row - 1, 1)->text();
}

void ToleranceOffsetWorksheet::setParaCell(int row, const QString& text) {
    const bool filling = fillingGrid_;
    fillingGrid_ = true;
    ss_para->item(row - 1, 1)->setText(text);
    fillingGrid_ = filling;
}

QString ToleranceOffsetWorksheet::revisionDateText() const {
    const Variant& v = session_.TemplateItem.RevisionDate;
    if (const auto* d = std::get_if<DateValue>(&v))
        return d->isZeroDate() ? QString() : formatDate(d->date, settings_.DateFormatString);
    if (!std::holds_alternative<QString>(v))
        return {};
    const QString text = std::get<QString>(v);
    const QDate d = dateOfText(settings_, text);
    // A text that holds no date is shown as it stands.
    return d.isValid() ? formatDate(d, settings_.DateFormatString) : text;
}

void ToleranceOffsetWorksheet::connectGrids() {
    for (int row = 1; row <= 3; ++row)
        ss_para->setCellMaxLength(row, 2, paraRowLength(row));
    for (int row = 1; row <= 16; ++row)
        ss_Item->setCellMaxLength(row, 2, itemRowLength(row));
    // The area and units rows pick from the lists of the summary panel and
    // follow them as they are filled again.
    for (int row : {kAreaRow, kNominalUnitsRow, kToleranceUnitsRow}) {
        syncListCell(row);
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
        if (column != 2 || fillingGrid_ || !ss_para->ChangeMade())
            return;
        ss_para->setChangeMade(false);
        session_.UserEdited = true;
        if (row == kAreaRow || row == kNominalUnitsRow || row == kToleranceUnitsRow)
            listCellChosen(row);
        else
            paraCellChanged(row);
    });
    connect(ss_Item, &SpreadGrid::cellEdited, this, [this](int row, int column) {
        if (column != 2 || fillingGrid_ || !ss_Item->ChangeMade())
            return;
        ss_Item->setChangeMade(false);
        session_.UserEdited = true;
        itemCellChanged(row);
    });
    connect(ss_para, &QTableWidget::currentCellChanged, this,
            [this](int, int, int previousRow, int previousColumn) {
                if (previousColumn == 1 && previousRow >= 0 && !fillingGrid_)
                    paraCellLeft(previousRow + 1);
            });
}

QComboBox* ToleranceOffsetWorksheet::listOfRow(int row) const {
    return row == kAreaRow           ? cbo_MeasArea
           : row == kNominalUnitsRow ? cbo_NominalUnits
                                     : cbo_ToleranceUnits;
}

void ToleranceOffsetWorksheet::syncListCell(int row) {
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

void ToleranceOffsetWorksheet::listStateChanged(QObject* list) {
    if (!ss_para)
        return;
    for (int row : {kAreaRow, kNominalUnitsRow, kToleranceUnitsRow})
        if (list == listOfRow(row))
            syncListCell(row);
}

// A pick in a list cell acts as the same pick in the summary panel's list;
// the three cells then show what was kept.
void ToleranceOffsetWorksheet::listCellChosen(int row) {
    QComboBox* list = listOfRow(row);
    const int i = list->findText(paraCell(row));
    if (i >= 0 && !fillingControls_ && !(row == kAreaRow && settingSymmetry_) &&
        list->isEnabled()) {
        list->setCurrentIndex(i);
        if (row == kAreaRow)
            areaChosen();
        else if (row == kNominalUnitsRow)
            nominalUnitsChosen();
        else
            toleranceUnitsChosen();
    }
    session_.UserEdited = false;
    setParaCell(kAreaRow, analysis_.MeasurementArea);
    setParaCell(kNominalUnitsRow, session_.TemplateParameter.NominalUnits);
    setParaCell(kToleranceUnitsRow, session_.TemplateParameter.OffsetUnits);
    for (int r : {kAreaRow, kNominalUnitsRow, kToleranceUnitsRow})
        syncListCell(r);
}

void ToleranceOffsetWorksheet::setWorksheetTitle() {
    if (ScreenHost* host = ScreenHost::active())
        host->window()->setWindowTitle(BiasWorksheetTitle(state_.kind, session_.TemplateParameter));
}

void ToleranceOffsetWorksheet::itemCellChanged(int row) {
    if (fillingControls_)
        return;
    ItemRecord& i = session_.TemplateItem;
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
            restore(i.RecallInterval != 0 ? QString::number(i.RecallInterval, 'g', 15) : QString());
            return;
        }
        i.RecallInterval = n.value;
        i.RecallIntervalFormat = FormatLike(text);
    } else if (row == kRevisionDateRow) {
        if (text.isEmpty()) {
            i.RevisionDate = qint16{0};
            return;
        }
        const QDate d = dateOfText(settings_, text);
        if (!d.isValid()) {
            MsgBox(QStringLiteral("\"") + text +
                       QStringLiteral("\" is not a date.  The revision date stays as it was."),
                   MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Illegal Entry"));
            restore(revisionDateText());
            return;
        }
        i.RevisionDate = DateValue{d, QTime(0, 0)};
        restore(revisionDateText());
    } else if (row >= 1 && row <= 18) {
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

void ToleranceOffsetWorksheet::paraCellChanged(int row) {
    if (fillingControls_)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    if (row == kNominalRow || row == kLowerRangeRow || row == kUpperRangeRow ||
        row == kFullScaleRow) {
        if (!session_.UserEdited)
            return;
        // A text that is no number is refused; the value shown before comes back.
        const QString text = paraCell(row);
        if (!ReadTypedNumber(text).isNumber()) {
            session_.UserEdited = false;
            MsgBox(TypedNumberRefusal(text), MsgButtons::OK, MsgIcon::Exclamation,
                   kTypedNumberRefusalTitle);
            paraCellLeft(row);
            return;
        }
        if (row == kNominalRow) {
            nominalValueChanged();
            if (session_.ErrorFlag)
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
    setWorksheetTitle();
}

void ToleranceOffsetWorksheet::nominalValueChanged() {
    ParameterRecord& t = session_.TemplateParameter;
    session_.UserEdited = false;
    session_.ToleranceRecomputeNeeded = false;
    session_.AnalysisChanged = true;
    const QString text = paraCell(kNominalRow);
    t.NominalValue = ControlNumber(text);
    t.NominalValueFormat = FormatLike(text);
    state_.biasOutdated = session_.ToleranceDataChanged = true;
    {
        int ni = cbo_NominalUnits->currentIndex(), ti = cbo_ToleranceUnits->currentIndex();
        CheckRelativeUnits(session_, settings_, t.NominalUnits, t.OffsetUnits, ni, ti,
                           t.NominalValue, analysis_.MeasurementArea, t.ToleranceUnitFactor);
        const bool refused = session_.ErrorFlag;
        ComputeToleranceDigits(t, analysis_.MeasurementArea);
        session_.ErrorFlag = refused;
    }
    if (state_.isSubject() || (state_.isMeasuring() && analysis_.SUParameter.NominalValue == 0)) {
        analysis_.SUParameter.NominalValue = t.NominalValue;
        analysis_.SUParameter.NominalValueFormat = t.NominalValueFormat;
    }
    txt_Data[3]->setText(ValueWithUnitsText(t.NominalValue, t.NominalValueFormat, t.NominalUnits));
    if (session_.ErrorFlag)
        return;
    if (t.TwoSided) {
        computeLimit(LimitSide::Lower);
        computeLimit(LimitSide::Upper);
    } else if (t.SingleSidedUpper) {
        computeLimit(LimitSide::Upper);
    } else if (t.SingleSidedLower) {
        computeLimit(LimitSide::Lower);
    }
    session_.ToleranceWorksheetChanged = true;
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    session_.ToleranceWorksheetChanged = false;
    session_.UserEdited = false;
    ui().processEvents();
}

void ToleranceOffsetWorksheet::rangeOrScaleChanged(int row) {
    ParameterRecord& t = session_.TemplateParameter;
    session_.UserEdited = false;
    state_.biasOutdated = session_.ToleranceDataChanged = session_.AnalysisChanged = true;
    const QString text = paraCell(row);
    const double v = ControlNumber(text);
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
        computeLimit(LimitSide::Upper);
    if (t.SingleSidedLower || t.TwoSided)
        computeLimit(LimitSide::Lower);
    session_.ToleranceWorksheetChanged = true;
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    session_.ToleranceWorksheetChanged = false;
    const QString format = row == kLowerRangeRow   ? FormatLike(text)
                           : row == kUpperRangeRow ? t.RangeLimitFormat
                                                   : t.FullScaleFormat;
    const QString shown = ValueWithUnitsText(v, format, t.NominalUnits);
    setParaCell(row, shown);
    txt_Data[row == kLowerRangeRow ? 1 : row == kUpperRangeRow ? 0 : 2]->setText(shown);
    session_.UserEdited = false;
}

void ToleranceOffsetWorksheet::paraCellLeft(int row) {
    ParameterRecord& t = session_.TemplateParameter;
    switch (row) {
        case kNameRow: {
            const QString text = paraCell(row);
            const int n = paraRowLength(row);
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

// ---- measurement area and units ----

void ToleranceOffsetWorksheet::areaChosen() {
    if (fillingControls_)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    const bool edited = session_.UserEdited;
    session_.UserEdited = false;
    if (!edited || cbo_MeasArea->currentIndex() == measAreaIndex_)
        return;
    const int oldDigits = t.UnitDigitOffset;
    const QString chosen = cbo_MeasArea->currentText();
    auto backToOld = [this] {
        fillingControls_ = true;
        cbo_MeasArea->setCurrentIndex(measAreaIndex_);
        fillingControls_ = false;
    };
    if (state_.isMeasuring() && !analysis_.MeasurementArea.trimmed().isEmpty() &&
        chosen != analysis_.MeasurementArea) {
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
    analysis_.MeasurementArea = chosen;
    measAreaIndex_ = cbo_MeasArea->currentIndex();
    (state_.isMeasuring() ? session_.MTEBiasOutdated : session_.SUBiasOutdated) = true;
    fillingControls_ = true;
    t.NominalUnits.clear();
    if (chosen.trimmed().toUpper() == QLatin1String("NONE")) {
        analysis_.MeasurementArea.clear();
        cbo_MeasArea->setCurrentIndex(-1);
        measAreaIndex_ = -1;
        cbo_NominalUnits->clear();
        cbo_ToleranceUnits->clear();
    } else {
        analysis_.MeasurementArea = chosen.trimmed();
    }
    if (!analysis_.MeasurementArea.isEmpty()) {
        UnitsFillScope scope;
        QString area = analysis_.MeasurementArea;
        SelectComboText(session_, cbo_MeasArea, area);
        QString units;
        FillUnitsCombo(settings_, cbo_NominalUnits, area, units);
        units.clear();
        FillUnitsCombo(settings_, cbo_ToleranceUnits, area, units);
        cbo_ToleranceUnits->setCurrentIndex(cbo_NominalUnits->currentIndex());
    }
    t.NominalUnits = t.OffsetUnits = cbo_NominalUnits->currentText();
    t.NominalUnitsIndex = cbo_NominalUnits->currentIndex();
    cbo_ToleranceUnits->setEnabled(t.NominalUnits != QLatin1String("ppm"));
    fillingControls_ = false;
    {
        int ni = t.NominalUnitsIndex, ti = t.NominalUnitsIndex;
        if (analysis_.MeasurementArea.isEmpty())
            t.ToleranceUnitFactor = 1;
        else
            CheckRelativeUnits(session_, settings_, t.NominalUnits, t.OffsetUnits, ni, ti,
                               t.NominalValue, analysis_.MeasurementArea, t.ToleranceUnitFactor);
        ComputeToleranceDigits(t, analysis_.MeasurementArea);
    }
    session_.ToleranceWorksheetChanged = true;
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    session_.ToleranceWorksheetChanged = false;
    setParaCell(kAreaRow, analysis_.MeasurementArea);
    setParaCell(kNominalUnitsRow, t.NominalUnits);
    setParaCell(kToleranceUnitsRow, t.OffsetUnits);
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
    setParaCell(kNominalRow, txt_Data[3]->text());
    setParaCell(kLowerRangeRow, txt_Data[1]->text());
    setParaCell(kUpperRangeRow, txt_Data[0]->text());
    setParaCell(kFullScaleRow, txt_Data[2]->text());
    ui().setHourglass(false);
}

void ToleranceOffsetWorksheet::nominalUnitsChosen() {
    if (fillingControls_ || !session_.UserEdited)
        return;
    session_.UserEdited = false;
    ParameterRecord& t = session_.TemplateParameter;
    const QString chosen = cbo_NominalUnits->currentText();
    const bool ppm = chosen == QLatin1String("ppm");
    if (ppm) {
        if (t.NominalValue == 0) {
            MsgBox(QStringLiteral("Can't have ppm units with zero nominal value"), MsgButtons::OK,
                   MsgIcon::None, kApplicationTitle);
            fillingControls_ = true;
            cbo_NominalUnits->setCurrentIndex(t.NominalUnitsIndex < 0 ? 0 : t.NominalUnitsIndex);
            fillingControls_ = false;
            return;
        }
        fillingControls_ = true;
        cbo_ToleranceUnits->setCurrentIndex(cbo_NominalUnits->currentIndex());
        fillingControls_ = false;
        t.OffsetUnits = chosen;
    } else if (t.OffsetUnits == QLatin1String("ppm") && t.NominalValue == 0) {
        const int index = cbo_ToleranceUnits->currentIndex();
        fillingControls_ = true;
        QString area = analysis_.MeasurementArea, units = t.OffsetUnits;
        FillUnitsCombo(settings_, cbo_ToleranceUnits, area, units);
        cbo_ToleranceUnits->setCurrentIndex(index);
        fillingControls_ = false;
    }
    t.NominalUnits = chosen;
    t.NominalUnitsIndex = cbo_NominalUnits->currentIndex();
    cbo_ToleranceUnits->setEnabled(!ppm);
    if (!t.OffsetUnits.isEmpty()) {
        int ni = t.NominalUnitsIndex, ti = cbo_ToleranceUnits->currentIndex();
        CheckRelativeUnits(session_, settings_, t.NominalUnits, t.OffsetUnits, ni, ti,
                           t.NominalValue, analysis_.MeasurementArea, t.ToleranceUnitFactor);
        if (session_.ErrorFlag) {
            session_.ErrorFlag = false;
            return;
        }
        ComputeToleranceDigits(t, analysis_.MeasurementArea);
    }
    if (t.BiasDataMode) {
        if (t.StdUncertaintyEntered)
            containmentLimitFromUncertainty();
        else
            uncertaintyFromContainmentLimit();
    } else {
        computeLimit(LimitSide::Upper);
        computeLimit(LimitSide::Lower);
        if (!t.TwoSided && t.PhysicalLimitEntered) {
            QString format = t.PhysicalLimitFormat;
            if (state_.isMeasuring()) {
                int shift = 0;
                TestPointUnitsFormat(analysis_, session_, shift, format);
            }
            txt_LowerFixed->setText(ValueWithUnitsText(t.PhysicalLimit, format, t.NominalUnits));
        }
    }
    session_.ToleranceWorksheetChanged = true;
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    session_.ToleranceWorksheetChanged = false;
    txt_Data[3]->setText(ValueWithUnitsText(t.NominalValue, t.NominalValueFormat, t.NominalUnits));
    setParaCell(kNominalRow, txt_Data[3]->text());
    setParaCell(kNominalUnitsRow, t.NominalUnits);
    setParaCell(kToleranceUnitsRow, t.OffsetUnits);
    showRangeAndScale();
}

void ToleranceOffsetWorksheet::showRangeAndScale() {
    ParameterRecord& t = session_.TemplateParameter;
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

void ToleranceOffsetWorksheet::toleranceUnitsChosen() {
    if (fillingControls_ || !session_.UserEdited)
        return;
    session_.UserEdited = false;
    ParameterRecord& t = session_.TemplateParameter;
    t.OffsetUnits = cbo_ToleranceUnits->currentText();
    setParaCell(kToleranceUnitsRow, t.OffsetUnits);
    applyToleranceUnits();
}

void ToleranceOffsetWorksheet::applyToleranceUnits() {
    ParameterRecord& t = session_.TemplateParameter;
    if (!t.NominalUnits.isEmpty()) {
        const double oldFactor = usableFactor();
        const int oldDigits = t.UnitDigitOffset;
        session_.ErrorFlag = false;
        int ni = cbo_NominalUnits->currentIndex(), ti = cbo_ToleranceUnits->currentIndex();
        CheckRelativeUnits(session_, settings_, t.NominalUnits, t.OffsetUnits, ni, ti,
                           t.NominalValue, analysis_.MeasurementArea, t.ToleranceUnitFactor);
        const bool refused = session_.ErrorFlag;
        ComputeToleranceDigits(t, analysis_.MeasurementArea);
        ConvertFixedParts(t, oldFactor, refused ? oldFactor : usableFactor(),
                          oldDigits - t.UnitDigitOffset);
        if (refused) {
            // The factor stays: the parts keep their values and formats.
            t.UpperFixedOffsetFormat = DecimalFormat(DecimalPlacesOf(t.UpperFixedOffsetFormat) -
                                                     (oldDigits - t.UnitDigitOffset));
            t.LowerFixedOffsetFormat = DecimalFormat(DecimalPlacesOf(t.LowerFixedOffsetFormat) -
                                                     (oldDigits - t.UnitDigitOffset));
        }
    }
    if (!t.BiasDataMode) {
        computeLimit(LimitSide::Lower);
        computeLimit(LimitSide::Upper);
    } else if (t.StdUncertaintyEntered) {
        containmentLimitFromUncertainty();
    } else {
        uncertaintyFromContainmentLimit();
    }
    if (state_.specCombination < 2)
        showLimitsInDisplayUnits();
    session_.ToleranceWorksheetChanged = true;
    if (t.BiasDataMode)
        state_.biasOutdated = true;
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    session_.ToleranceWorksheetChanged = false;
}

// ---- display units ----

void ToleranceOffsetWorksheet::opt_DisplayUnits_Click(int index) {
    if (committing_ || refreshingItem_)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    const bool selected = opt_DisplayUnits[index]->isChecked();
    ui().processEvents();
    if (index == t.DisplayUnitOption && selected)
        return;
    t.DisplayUnitOption = static_cast<qint16>(index);
    const double f = usableFactor();
    const int u = t.UnitDigitOffset;
    const bool toTolerance = index == 1;
    const QString units = toTolerance ? t.OffsetUnits : t.NominalUnits;
    auto withUnits = [&units](const QString& number) { return number + QLatin1Char(' ') + units; };
    if (t.BiasDataMode) {
        if (t.StdUncertaintyEntered) {
            txt_StdUncertainty->setText(
                withUnits(ConvertShownNumber(txt_StdUncertainty->text(), toTolerance, f, u)));
            containmentLimitFromUncertainty();
        } else {
            QString shown = txt_ExpandedUncertainty->text().trimmed();
            if (shown.startsWith(QChar(0x00B1)))
                shown = shown.mid(1).trimmed();
            const ShownNumber n = ReadShownNumber(shown);
            const int d =
                toTolerance ? ControlDecimalPlaces(txt_StdUncertainty->text()) - u : n.decimals + u;
            const double v = toTolerance ? n.value * f : n.value / f;
            txt_ExpandedUncertainty->setText(withUnits(formatNumber(v, DecimalFormat(d))));
        }
    }
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    if (!ParameterBiasBox->text().trimmed().isEmpty()) {
        const ShownNumber n = ReadShownNumber(ParameterBiasBox->text());
        const QString format = DecimalFormat(toTolerance ? n.decimals - u : n.decimals + u);
        session_.BiasOffsetDisplayFormat[pi] = format;
        ParameterBiasBox->setText(
            withUnits(formatNumber(toTolerance ? n.value * f : n.value / f, format)));
    }
    computeLimit(LimitSide::Lower);
    computeLimit(LimitSide::Upper);
    if (toTolerance && !opt_TolDisplay[0]->isChecked()) {
        opt_TolDisplay[0]->setChecked(true);
        tolDisplayClicked(0);
    }
    if (state_.specCombination < 2)
        showLimitsInDisplayUnits();
    if (fillingControls_)
        return;
    session_.ToleranceWorksheetChanged = true;
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    if (!t.BiasDataMode && t.TwoSided && ReadTypedNumber(txt_PctInTail[0]->text()).isNumber() &&
        !txt_PctInTail[0]->text().trimmed().isEmpty()) {
        session_.UserEdited = true;
        pctInTailLostFocus(0);
    }
    session_.ToleranceWorksheetChanged = false;
}

void ToleranceOffsetWorksheet::showLimitsInDisplayUnits() {
    if (state_.specCombination == 2)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    const double f = usableFactor();
    const int u = t.UnitDigitOffset;
    const bool tolerance = opt_DisplayUnits[1]->isChecked();
    auto partText = [&](double part, const QString& format, bool twoSided) {
        if (tolerance)
            return part > 0 ? formatNumber(part, format) : QString();
        const bool shown = twoSided ? part > 0 : part != 0;
        if (!shown)
            return QString();
        return formatNumber(part / f, DecimalFormat(std::max(DecimalPlacesOf(format) + u, 1)));
    };
    if (t.TwoSided) {
        txt_LowerFixed->setText(partText(t.LowerFixedOffset, t.LowerFixedOffsetFormat, true));
        txt_UpperFixed->setText(partText(t.UpperFixedOffset, t.UpperFixedOffsetFormat, true));
    } else if (t.SingleSidedLower) {
        txt_UpperFixed->setText(partText(t.LowerFixedOffset, t.LowerFixedOffsetFormat, false));
    } else if (t.SingleSidedUpper) {
        txt_UpperFixed->setText(partText(t.UpperFixedOffset, t.UpperFixedOffsetFormat, false));
    }
    const QString sign = t.BiasDataOption ? QStringLiteral("\u00B1 ") : QString();
    if (!tolerance) {
        txt_StdUncertainty->setText(
            ValueWithUnitsText(t.BiasUncertainty, t.BiasUncertaintyFormat, t.NominalUnits));
        t.BiasOffsetFormat = t.BiasOffset != 0
                                 ? DecimalFormat(ControlDecimalPlaces(txt_Data[3]->text()))
                                 : QStringLiteral("#,##0");
        txt_ExpandedUncertainty->setText(
            sign + ValueWithUnitsText(t.ErrorLimits, t.ErrorLimitsFormat, t.NominalUnits));
    } else {
        const QString format =
            t.BiasUncertainty == 0
                ? QStringLiteral("#,##0")
                : DecimalFormat(std::max(DecimalPlacesOf(t.BiasUncertaintyFormat) - u, 1));
        txt_StdUncertainty->setText(
            ValueWithUnitsText(t.BiasUncertainty * f, format, t.OffsetUnits));
        txt_ExpandedUncertainty->setText(
            sign + ValueWithUnitsText(t.ErrorLimits * f, format, t.OffsetUnits));
    }
}

void ToleranceOffsetWorksheet::dataLostFocus(int index) {
    QLineEdit* box = txt_Data[index];
    if (fillingControls_ || !session_.UserEdited || box->text() == entryTextAtFocus_)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    const QString text = box->text();
    if (!ReadTypedNumber(text).isNumber()) {
        MsgBox(TypedNumberRefusal(text), MsgButtons::OK, MsgIcon::Exclamation,
               kTypedNumberRefusalTitle);
        box->setText(entryTextAtFocus_);
        session_.UserEdited = false;
        return;
    }
    const int rows[] = {kUpperRangeRow, kLowerRangeRow, kFullScaleRow, kNominalRow};
    const int row = rows[index];
    if (index < 3) {
        const QString shown =
            ValueWithUnitsText(TextNumber(text), FormatLike(text), t.NominalUnits);
        box->setText(shown);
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
            analysis_.SUParameter.NominalValue = t.NominalValue;
            analysis_.SUParameter.NominalValueFormat = t.NominalValueFormat;
        }
        session_.ToleranceWorksheetChanged = false;
        session_.ErrorFlag = false;
        RecomputeBiasUncertainty();
    }
    entryTextAtFocus_ = box->text();
}

// ---- parameter bias ----

void ToleranceOffsetWorksheet::parameterBiasLostFocus() {
    if (!session_.UserEdited)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    QLineEdit* box = ParameterBiasBox;
    const QString typed = box->text();
    if (!ReadTypedNumber(typed).isNumber()) {
        MsgBox(TypedNumberRefusal(typed), MsgButtons::OK, MsgIcon::Exclamation,
               kTypedNumberRefusalTitle);
        box->setText(entryTextAtFocus_);
        session_.UserEdited = false;
        return;
    }
    const double v = ControlNumber(typed);
    const double f = usableFactor();
    const bool tolerance = opt_DisplayUnits[1]->isChecked();
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    session_.UserEdited = true;
    if (t.ToleranceCategory == QLatin1String("Two-Sided")) {
        auto tailCommit = [this](int i) {
            if (!txt_PctInTail[i]->text().trimmed().isEmpty() &&
                ReadTypedNumber(txt_PctInTail[i]->text()).isNumber())
                pctInTailLostFocus(i);
        };
        if (t.PctInTail[1] == 0) {
            tailCommit(0);
        } else if (t.PctInTail[0] == 0) {
            tailCommit(1);
        } else {
            state_.commitTailChanges = false;
            if (!t.PctInTailEntered)
                applyTailPercentages();
            ui().processEvents();
            state_.commitTailChanges = true;
        }
    }
    if (t.LimitDistribution == QLatin1String("LogNormal")) {
        txt_LowerFixed->setVisible(true);
        if (!t.TwoSided && t.SingleSidedUpper) {
            const double b = tolerance ? v / f : v;
            const double s = t.NominalValue + b;
            const double p = ControlNumber(txt_LowerFixed->text());
            const double upper = t.UpperLimit;
            QString ending;
            if (p < upper && (s < p || s > upper))
                ending =
                    QStringLiteral("between the physical limit and the upper tolerance limit.");
            else if (p > upper && (s < upper || s > p))
                ending =
                    QStringLiteral("between the upper tolerance limit and the physical limit.");
            if (!ending.isEmpty()) {
                MsgBox(QStringLiteral("For the current physical limit and upper tolerance, the sum "
                                      "of the bias offset and the nominal or reading value must "
                                      "be ") +
                           ending,
                       MsgButtons::OK, MsgIcon::Information,
                       QStringLiteral("Unrealistic Bias Entered"));
                session_.UserEdited = false;
                box->setText(entryTextAtFocus_);
                return;
            }
        }
    }
    session_.UserEdited = false;
    state_.biasOutdated = session_.ToleranceDataChanged = true;
    const bool typedBias = session_.ToleranceEntryFlags[pi] != 0;
    const int d = ControlDecimalPlaces(typed);
    const int dn = ControlDecimalPlaces(txt_Data[3]->text());
    t.BiasOffset = tolerance ? v / f : v;
    if (typedBias) {
        t.BiasOffsetFormat = DecimalFormat(tolerance ? t.UnitDigitOffset + d : d);
        session_.BiasOffsetDisplayFormat[pi] = FormatLike(typed);
    } else {
        t.BiasOffsetFormat = DecimalFormat(tolerance ? dn + t.UnitDigitOffset : dn);
    }
    box->setText(ValueWithUnitsText(v, session_.BiasOffsetDisplayFormat[pi],
                                    tolerance ? t.OffsetUnits : t.NominalUnits));
    entryTextAtFocus_ = box->text();
    if (!session_.ParameterIncludeBias[pi])
        return;
    if (state_.isSubject() || state_.isMeasuring()) {
        storeOfKind(analysis_, state_).BiasOffset = t.BiasOffset;
        storeOfKind(analysis_, state_).BiasOffsetFormat = t.BiasOffsetFormat;
    }
    session_.ToleranceWorksheetChanged = false;
    session_.ErrorFlag = false;
    const DistributionLimitsFit fit = SolveDistributionLimits(
        session_, t.BiasOffset, 0, 0, t.PctInTolerance / 100, static_cast<std::int16_t>(pi));
    session_.ErrorFlag = fit.failed;
    ShowRefusals(fit.refusals);
    showParameterBias(tolerance ? v / f : v);
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    entryTextAtFocus_ = box->text();
}

void ToleranceOffsetWorksheet::showParameterBias(double value) {
    const ParameterRecord& t = session_.TemplateParameter;
    const bool tolerance = opt_DisplayUnits[1]->isChecked();
    const int shown = ControlDecimalPlaces(ParameterBiasBox->text());
    const int d = tolerance ? std::max(shown, 4) : std::max(shown, t.UnitDigitOffset + 4);
    ParameterBiasBox->setText(ValueWithUnitsText(tolerance ? value * usableFactor() : value,
                                                 DecimalFormat(d),
                                                 tolerance ? t.OffsetUnits : t.NominalUnits));
    const QString tail = QStringLiteral("0.0000");
    if (t.TwoSided) {
        txt_PctInTail[1]->setText(formatNumber(t.PctInTail[1], tail));
        txt_PctInTail[0]->setText(formatNumber(t.PctInTail[0], tail));
    } else if (t.SingleSidedUpper) {
        txt_PctInTail[1]->setText(formatNumber(t.PctInTail[1], tail));
    } else if (t.SingleSidedLower) {
        txt_PctInTail[1]->setText(formatNumber(t.PctInTail[0], tail));
    }
}
