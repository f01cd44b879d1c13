/*
 * Shows an error source's measurement area, its two unit lists and four reference values, and
 * carries the user's edits into the working copy d. UserEdited tells the user's changes from the
 * program's, and the stored list positions tell whether a selection has really moved. Typed values
 * reach d with each text change, but are formatted and checked when the box is left; a pick from a
 * list is applied at once, followed by the unit factor, the decimal shift and a signal. Imported
 * units replace the source's own in d, which are kept aside until restoreOwnUnits puts them back.
 */
#include "worksheets/errorsource/ReferenceValuesPanel.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "core/ErrorSourceComputation.h"
#include "data/ui/UnitsSelection.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "ui/EntryHelpers.h"
#include "worksheets/errorsource/FlagScope.h"

namespace {

constexpr int kEnter = 13;

double number(const QLineEdit* box) {
    return ControlNumber(box->text());
}

}  // namespace

// sampleInGrid has to hold a callable: it is called without a test, and an empty std::function
// throws.
ReferenceValuesPanel::ReferenceValuesPanel(ErrorSourceEditing& editing,
                                           const ErrorSourceFlags& flags,
                                           const QString& unitsDatabasePath,
                                           std::function<bool()> sampleInGrid, QWidget* parent)
    : QGroupBox(QStringLiteral("  Reference Values"), parent),
      ErrorSourceTabState(editing, flags),
      unitsDatabasePath_(unitsDatabasePath),
      sampleInGrid_(std::move(sampleInGrid)) {
    setObjectName(QStringLiteral("Frame3D2"));
    auto* rl = new QGridLayout(this);
    MeasAreaBox = new QComboBox(this);
    MeasAreaBox->setObjectName(QStringLiteral("MeasAreaBox"));
    MeasAreaBox->setToolTip(QStringLiteral("Select the measurement area"));
    NominalUnitsBox = new QComboBox(this);
    NominalUnitsBox->setObjectName(QStringLiteral("NominalUnitsBox"));
    NominalUnitsBox->setToolTip(QStringLiteral("Select the nominal measurement units"));
    OffsetUnitsBox = new QComboBox(this);
    OffsetUnitsBox->setObjectName(QStringLiteral("OffsetUnitsBox"));
    OffsetUnitsBox->setToolTip(QStringLiteral("Select the units for expressing uncertainty"));
    for (QComboBox* c : {MeasAreaBox, NominalUnitsBox, OffsetUnitsBox})
        c->setMinimumWidth(160);
    rl->addWidget(captionLabel(this, QStringLiteral("Measurement Area")), 0, 0);
    rl->addWidget(MeasAreaBox, 1, 0);
    rl->addWidget(captionLabel(this, QStringLiteral("Nominal Units")), 2, 0);
    rl->addWidget(NominalUnitsBox, 3, 0);
    rl->addWidget(captionLabel(this, QStringLiteral("Uncertainty Units")), 4, 0);
    rl->addWidget(OffsetUnitsBox, 5, 0);
    rl->addWidget(captionLabel(this, QStringLiteral("Name")), 0, 2);
    rl->addWidget(captionLabel(this, QStringLiteral("Value")), 0, 3);
    const char* rows[] = {"Nominal", "Ref 1", "Ref 2", "Ref 3"};
    // Index k is the same in the boxes and in the arrays of d: 0 is the nominal value, 1 and 2 are
    // further references and 3 is the sample mean or the imported estimate. Grid row 0 holds the
    // headings, hence k + 1.
    for (int k = 0; k < 4; ++k) {
        pnl_ReferenceName[k] = captionLabel(this, QString::fromLatin1(rows[k]));
        pnl_ReferenceName[k]->setObjectName(indexedName("pnl_ReferenceName", k));
        ReferenceNameBox[k] = namedLineEdit(this, indexedName("ReferenceNameBox", k));
        ReferenceValueBox[k] = namedLineEdit(this, indexedName("ReferenceValueBox", k));
        rl->addWidget(pnl_ReferenceName[k], k + 1, 1);
        rl->addWidget(ReferenceNameBox[k], k + 1, 2);
        rl->addWidget(ReferenceValueBox[k], k + 1, 3);
    }
    // Row 3 shows a result and takes no typing; ReferenceValueBox_LostFocus keeps the same rule by
    // putting the old text back.
    ReferenceNameBox[3]->setReadOnly(true);
    ReferenceValueBox[3]->setReadOnly(true);
    ReferenceValueBox[3]->setAlignment(Qt::AlignCenter);
    QToolButton* info = infoButton(this, 3, this, [this](int i) { emit infoRequested(i); });
    rl->addWidget(info, 0, 4);
    rl->setColumnStretch(2, 2);
    rl->setColumnStretch(3, 2);

    for (QWidget* w : {static_cast<QWidget*>(MeasAreaBox), static_cast<QWidget*>(NominalUnitsBox),
                       static_cast<QWidget*>(OffsetUnitsBox)})
        w->installEventFilter(this);
    for (int k = 0; k < 4; ++k) {
        ReferenceNameBox[k]->installEventFilter(this);
        ReferenceValueBox[k]->installEventFilter(this);
        // textChanged also reports texts set by the program; ReferenceValueBox_Change sorts those
        // out by UserEdited.
        connect(ReferenceValueBox[k], &QLineEdit::textChanged, this,
                [this, k] { ReferenceValueBox_Change(k); });
        // Names go into d as they change, without waiting for the box to be left. Row 3 is kept
        // out because setSampleMeanName and showImported write its name box themselves.
        connect(ReferenceNameBox[k], &QLineEdit::textChanged, this, [this, k](const QString& t) {
            if (!e_.Loading && k < 3)
                d.ReferenceNames[k] = t.trimmed();
        });
    }
    // A pick from a units list is the user's choice, applied at once.
    connect(MeasAreaBox, &QComboBox::activated, this, [this] {
        UserEdited = true;
        MeasAreaBox_LostFocus();
    });
    connect(NominalUnitsBox, &QComboBox::activated, this, [this] {
        if (e_.Loading || e_.SuppressEvents)
            return;
        UserEdited = true;
        NominalUnitsBox_LostFocus();
    });
    connect(OffsetUnitsBox, &QComboBox::activated, this, [this] {
        UserEdited = true;
        OffsetUnitsBox_LostFocus();
    });
}

ReferenceTexts ReferenceValuesPanel::texts() const {
    ReferenceTexts t;
    t.area = MeasAreaBox->currentText();
    t.nominalUnits = NominalUnitsBox->currentText();
    t.offsetUnits = OffsetUnitsBox->currentText();
    for (int k = 0; k < 4; ++k) {
        t.names[k] = ReferenceNameBox[k]->text();
        t.values[k] = ReferenceValueBox[k]->text();
    }
    return t;
}

QString ReferenceValuesPanel::nominalUnits() const {
    return NominalUnitsBox->currentText();
}

QString ReferenceValuesPanel::offsetUnits() const {
    return OffsetUnitsBox->currentText();
}

QString ReferenceValuesPanel::referenceText(int k) const {
    return ReferenceValueBox[k]->text();
}

void ReferenceValuesPanel::setReferenceText(int k, const QString& text) {
    ReferenceValueBox[k]->setText(text);
}

// The ShownText of a box is made at the first call and used again afterwards; k must be 0 to 3.
void ReferenceValuesPanel::showReferenceText(int k, const QString& text) {
    if (!shownReference_[k])
        shownReference_[k] = new ShownText(ReferenceValueBox[k]);
    shownReference_[k]->show(text);
}

void ReferenceValuesPanel::setSampleMeanName(const QString& name) {
    ReferenceNameBox[3]->setText(name);
    pnl_ReferenceName[3]->setText(name);
}

// Reads the nominal value from its box first, because the size of a relative unit depends on it.
// The two indexes are local copies: if the check changes one, the change is dropped here and the
// lists keep their selection. Only OffsetUnitsBox_LostFocus acts on a changed index.
void ReferenceValuesPanel::checkRelativeUnits() {
    e_.NominalValue = number(ReferenceValueBox[0]);
    int n = NominalUnitsBox->currentIndex();
    int o = OffsetUnitsBox->currentIndex();
    CheckRelativeUnits(ErrorFlag, unitsDatabasePath_, NominalUnitsBox->currentText(),
                       OffsetUnitsBox->currentText(), n, o, e_.NominalValue, d.MeasurementArea,
                       d.UnitFactor);
}

void ReferenceValuesPanel::showSource() {
    // Both units are held in local copies while the lists are filled and go back into d
    // afterwards, so the source keeps its own units whatever the filling selects.
    QString nominalUnits = d.NominalUnits;
    QString offsetUnits = d.OffsetUnits;
    {
        UnitsFillScope scope;
        FillMeasurementAreaList(ErrorFlag, unitsDatabasePath_, ListHolder(MeasAreaBox));
        QString area = d.MeasurementArea;
        SelectComboText(ErrorFlag, MeasAreaBox, area);
        AreaListPosition = MeasAreaBox->currentIndex();
        // Must be down before the value boxes are filled. With it up, ReferenceValueBox_Change
        // would store each displayed, perhaps rounded text as the new value and send signals for
        // it.
        UserEdited = false;

        for (int k = 0; k < 4; ++k) {
            ReferenceNameBox[k]->setText(d.ReferenceNames[k]);
            ReferenceValueBox[k]->setText(
                WithUnits(formatNumber(d.ReferenceValues[k], d.ReferenceFormats[k]), nominalUnits));
        }
        if (!d.ReferenceNames[3].isEmpty())
            pnl_ReferenceName[3]->setText(d.ReferenceNames[3]);

        // The filling gets scratch copies, set anew before the second list, so nothing it changes
        // in them carries over from one list to the other.
        QString units = nominalUnits;
        QString areaText = d.MeasurementArea;
        FillUnitsCombo(unitsDatabasePath_, ListHolder(NominalUnitsBox), areaText, units);
        NominalUnitsListPosition = NominalUnitsBox->currentIndex();
        units = offsetUnits;
        areaText = d.MeasurementArea;
        FillUnitsCombo(unitsDatabasePath_, ListHolder(OffsetUnitsBox), areaText, units);
        OffsetUnitsListPosition = OffsetUnitsBox->currentIndex();
        // With ppm as the nominal unit the error unit has to be the same, so its list is locked,
        // as in NominalUnitsBox_LostFocus.
        if (NominalUnitsBox->currentText() == kPpm)
            OffsetUnitsBox->setEnabled(false);
    }
    d.NominalUnits = nominalUnits;
    d.OffsetUnits = offsetUnits;
    // Comes after the units are back in d and both lists have their selection, since the check
    // reads the list texts and the area in d.
    checkRelativeUnits();
    ComputeUnitsDecimalShift();
}

void ReferenceValuesPanel::showImported(const QString& area, const QString& nominalUnits,
                                        const QString& offsetUnits, const QString& nominal,
                                        const QString& estimated) {
    // Saved by the first import only. A second import before restoreOwnUnits finds the first one's
    // units in d, and saving those would lose the source's own.
    if (!ownUnits_)
        ownUnits_ = OwnUnits{d.MeasurementArea, d.NominalUnits, d.OffsetUnits, d.UnitFactor,
                             d.UnitsDecimalShift};
    {
        UnitsFillScope scope;
        FillMeasurementAreaList(ErrorFlag, unitsDatabasePath_, ListHolder(MeasAreaBox));
        QString a = area;
        SelectComboText(ErrorFlag, MeasAreaBox, a);
        AreaListPosition = MeasAreaBox->currentIndex();
        ReferenceNameBox[0]->setText(QStringLiteral("Nominal Value"));
        ReferenceValueBox[0]->setText(WithUnits(nominal, nominalUnits));
        ReferenceNameBox[3]->setText(QStringLiteral("Estimated Value"));
        ReferenceValueBox[3]->setText(WithUnits(estimated, nominalUnits));
        pnl_ReferenceName[3]->setText(QStringLiteral("Estimated Value"));
        QString units = nominalUnits;
        a = area;
        FillUnitsCombo(unitsDatabasePath_, ListHolder(NominalUnitsBox), a, units);
        NominalUnitsListPosition = NominalUnitsBox->currentIndex();
        units = offsetUnits;
        a = area;
        FillUnitsCombo(unitsDatabasePath_, ListHolder(OffsetUnitsBox), a, units);
        OffsetUnitsListPosition = OffsetUnitsBox->currentIndex();
    }
    d.MeasurementArea = area;
    d.NominalUnits = nominalUnits;
    d.OffsetUnits = offsetUnits;
    int nominalIndex = NominalUnitsBox->currentIndex();
    int offsetIndex = OffsetUnitsBox->currentIndex();
    // The check may raise ErrorFlag over imported units; the old value is put back so that showing
    // an import leaves no error behind. A factor left at 0 becomes 1, which means no conversion.
    const bool errorBefore = ErrorFlag;
    CheckRelativeUnits(ErrorFlag, unitsDatabasePath_, NominalUnitsBox->currentText(),
                       OffsetUnitsBox->currentText(), nominalIndex, offsetIndex,
                       ControlNumber(ReferenceValueBox[0]->text()), area, d.UnitFactor);
    ErrorFlag = errorBefore;
    if (d.UnitFactor == 0.0)
        d.UnitFactor = 1.0;
    ComputeUnitsDecimalShift();
}

// Rebuilds the three lists without touching the reference values, the unit factor or the decimal
// shift. Afterwards d takes what the lists have really selected, which need not be the units asked
// for.
void ReferenceValuesPanel::refillUnitLists(const QString& area, const QString& nominal,
                                           const QString& offset) {
    FlagScope quiet(e_.SuppressEvents);
    UnitsFillScope scope;
    FillMeasurementAreaList(ErrorFlag, unitsDatabasePath_, ListHolder(MeasAreaBox));
    QString a = area;
    SelectComboText(ErrorFlag, MeasAreaBox, a);
    // No area counts as the last one applied, so picking an entry is a change even if it is the
    // one already shown, until the box gets the focus and eventFilter notes its index.
    AreaListPosition = -1;
    // Without an area the unit lists and the units in d stay as they were.
    if (area.isEmpty())
        return;
    QString u = nominal;
    QString at = area;
    FillUnitsCombo(unitsDatabasePath_, ListHolder(NominalUnitsBox), at, u);
    u = offset;
    at = area;
    FillUnitsCombo(unitsDatabasePath_, ListHolder(OffsetUnitsBox), at, u);
    d.MeasurementArea = MeasAreaBox->currentText();
    d.NominalUnits = NominalUnitsBox->currentText();
    d.OffsetUnits = OffsetUnitsBox->currentText();
}

void ReferenceValuesPanel::clearArea() {
    if (MeasAreaBox->count() > 0)
        MeasAreaBox->setCurrentIndex(-1);
}

void ReferenceValuesPanel::showOwnReferences(bool shown) {
    for (int k : {1, 2}) {
        ReferenceNameBox[k]->setVisible(shown);
        ReferenceValueBox[k]->setVisible(shown);
    }
}

// Passing false enables all three lists, the uncertainty units too. showSource has to run after
// this and not before, or its lock for a ppm nominal unit is lost.
void ReferenceValuesPanel::useImportedUnits(bool imported) {
    OffsetUnitsBox->setEnabled(!imported);
    NominalUnitsBox->setEnabled(!imported);
    MeasAreaBox->setEnabled(!imported);
    showOwnReferences(!imported);
}

// Puts back only the values in d; the boxes go on showing the imported units until showSource
// fills them. Dropping the saved copy lets the next import save afresh, and without a saved copy
// nothing happens.
void ReferenceValuesPanel::restoreOwnUnits() {
    if (!ownUnits_)
        return;
    d.MeasurementArea = ownUnits_->area;
    d.NominalUnits = ownUnits_->nominalUnits;
    d.OffsetUnits = ownUnits_->offsetUnits;
    d.UnitFactor = ownUnits_->unitFactor;
    d.UnitsDecimalShift = ownUnits_->decimalShift;
    ownUnits_.reset();
}

// Stores the values as the boxes show them: where d held 1.2345 and the box shows 1.23, d holds
// 1.23 afterwards. Row 3 is left out.
void ReferenceValuesPanel::takeReferences() {
    for (int k = 0; k < 3; ++k) {
        d.ReferenceNames[k] = ReferenceNameBox[k]->text();
        d.ReferenceValues[k] = number(ReferenceValueBox[k]);
    }
}

// The unit behind each number is exchanged, but the number is not converted. Its format is derived
// from the text already in the box, so the reading keeps its form.
void ReferenceValuesPanel::reshowValues(const QString& units) {
    FlagScope quiet(e_.SuppressEvents);
    for (QLineEdit* box : ReferenceValueBox)
        box->setText(
            WithUnits(formatNumber(ControlNumber(box->text()), FormatLike(box->text())), units));
}

// Takes the unit names and ratios from the selected list entries but the area from d, so
// d.MeasurementArea has to be up to date before the call.
void ReferenceValuesPanel::ComputeUnitsDecimalShift() {
    d.UnitsDecimalShift = static_cast<qint16>(::UnitsDecimalShift(
        NominalUnitsBox->currentText(), OffsetUnitsBox->currentText(), d.MeasurementArea,
        unitRatioAt(NominalUnitsBox, NominalUnitsBox->currentIndex()),
        unitRatioAt(OffsetUnitsBox, OffsetUnitsBox->currentIndex())));
}

// ---- keys and focus ----

bool ReferenceValuesPanel::eventFilter(QObject* watched, QEvent* event) {
    // The index at the moment the box is entered is what MeasAreaBox_LostFocus compares a pick
    // with.
    if (event->type() == QEvent::FocusIn && watched == MeasAreaBox && !e_.Loading)
        AreaListPosition = MeasAreaBox->currentIndex();
    return handleBoxEvent(
        e_, watched, event, [this](QObject* box, int key) { return keyDown(box, key); },
        [this](QObject* box) { leaveBox(box); });
}

// In rows 0 to 2 any key but Enter marks an edit, and the text change that follows is then stored.
// Enter does the work of leaving the box while the focus stays in it. Row 3 answers true and marks
// nothing.
bool ReferenceValuesPanel::keyDown(QObject* box, int key) {
    for (int k = 0; k < 4; ++k) {
        if (box != ReferenceValueBox[k])
            continue;
        if (k == 3)
            return true;
        if (key == kEnter)
            leaveBox(box);
        else
            UserEdited = true;
        return false;
    }
    return false;
}

// Only the value boxes have work to do on leaving; the lists were already applied when an entry
// was picked.
void ReferenceValuesPanel::leaveBox(QObject* box) {
    for (int k = 0; k < 4; ++k)
        if (box == ReferenceValueBox[k])
            ReferenceValueBox_LostFocus(k);
}

// ---- references ----

void ReferenceValuesPanel::ReferenceValueBox_Change(int k) {
    if (!UserEdited)
        return;
    d.ReferenceValues[k] = number(ReferenceValueBox[k]);
    // Keeping the form of the typed text lets showSource show the value again the way it was
    // entered.
    d.ReferenceFormats[k] = FormatLike(ReferenceValueBox[k]->text());
    // While the grid holds a sample, typing a nominal value sends only limitInputsChanged.
    if (k == 0 && !sampleInGrid_())
        emit nominalValueTyped();
    emit limitInputsChanged();
}

void ReferenceValuesPanel::ReferenceValueBox_LostFocus(int k) {
    if (k == 3) {
        ReferenceValueBox[3]->setText(e_.FocusText);
        return;
    }
    // Stands before the test of UserEdited, so with a sample in the grid it goes out on every
    // leave, even when nothing was typed.
    if (sampleInGrid_())
        emit sampleInputsChanged();
    if (!UserEdited)
        return;
    UserEdited = false;
    QLineEdit* box = ReferenceValueBox[k];
    // ppm is a share of the nominal value: 5 ppm of 10 is 0.00005, but of 0 it is nothing. A
    // nominal value itself given in ppm is exempt, as its error is then in the same unit.
    if (k == 0 && number(box) == 0.0 &&
        OffsetUnitsBox->currentText().trimmed().toUpper() == QStringLiteral("PPM") &&
        NominalUnitsBox->currentText() != kPpm) {
        MsgBox(QStringLiteral("Nominal Value can't be zero when tolerance units are \"ppm\"."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Illegal Nominal Value"));
        // The refused zero is already in d, stored while it was typed. Raising UserEdited around
        // setText lets ReferenceValueBox_Change store the old value again; without it the box and
        // d would differ.
        UserEdited = true;
        box->setText(e_.FocusText);
        UserEdited = false;
    }
    {
        FlagScope quiet(e_.SuppressEvents);
        // UserEdited is down by now, so the formatted text is not read back and d keeps the value
        // exactly as typed.
        box->setText(WithUnits(formatNumber(number(box), FormatLike(box->text())), d.NominalUnits));
    }
    if (k == 0 && OffsetUnitsBox->currentText() == kPpm) {
        // Relative error units follow the nominal value they are relative to.
        checkRelativeUnits();
        emit relativeUnitsChanged();
    }
}

// ---- units ----

void ReferenceValuesPanel::MeasAreaBox_LostFocus() {
    if (!UserEdited)
        return;
    UserEdited = false;
    // Picking the entry that is already applied ends here, which keeps the units from being
    // refilled and reset.
    if (MeasAreaBox->currentIndex() == AreaListPosition)
        return;
    AreaListPosition = MeasAreaBox->currentIndex();
    ui().setHourglass(true);
    const QString text = MeasAreaBox->currentText().trimmed();
    if (text.toUpper() != QStringLiteral("NONE")) {
        d.MeasurementArea = text;
        MeasurementAreaEdited = true;
        {
            UnitsFillScope scope;
            QString area = text;
            QString none;
            FillUnitsCombo(unitsDatabasePath_, ListHolder(NominalUnitsBox), area, none);
            UserEdited = true;
            // The new area's list can land on the same index as the old one, for instance 0 both
            // times, and NominalUnitsBox_LostFocus would take that for no change. No list index is
            // ever -5, so the new unit is always taken over.
            NominalUnitsListPosition = -5;
            NominalUnitsBox_LostFocus();
            // The error units come second because OffsetUnitsBox_LostFocus takes no unit while the
            // nominal box is empty.
            area = text;
            none.clear();
            FillUnitsCombo(unitsDatabasePath_, ListHolder(OffsetUnitsBox), area, none);
            UserEdited = true;
            OffsetUnitsListPosition = -5;
            OffsetUnitsBox_LostFocus();
        }
        MeasurementAreaEdited = false;
        UserEdited = false;
        // The check made from NominalUnitsBox_LostFocus still saw the old area's error units.
        // Factor and shift are computed again now that both lists belong to the new area.
        checkRelativeUnits();
        ComputeUnitsDecimalShift();
    } else {
        NominalUnitsBox->clear();
        OffsetUnitsBox->clear();
        // -1 is the index of an empty list, so the stored positions agree with the cleared boxes.
        NominalUnitsListPosition = -1;
        OffsetUnitsListPosition = -1;
        d.NominalUnits.clear();
        d.OffsetUnits.clear();
        d.UnitFactor = 1.0;
        d.UnitsDecimalShift = 0;
        MeasAreaBox->setCurrentIndex(-1);
        AreaListPosition = -1;
        UserEdited = false;
    }
    emit limitInputsChanged();
    ui().setHourglass(false);
}

void ReferenceValuesPanel::NominalUnitsBox_LostFocus() {
    if (!UserEdited)
        return;
    UserEdited = false;
    // Stays up to the end of the method, so the slots of nominalUnitsChanged also run with
    // SuppressEvents set.
    FlagScope quiet(e_.SuppressEvents);
    const int position = NominalUnitsBox->currentIndex();
    if (position == NominalUnitsListPosition)
        return;
    NominalUnitsListPosition = position;
    // Released only for a change by the user; a source being loaded keeps its stored setting.
    if (!e_.Loading)
        d.ResultDecimalsSet = false;
    d.NominalUnits = NominalUnitsBox->currentText();
    if (d.NominalUnits == kPpm) {
        // Uses the nominal list's index for the other list, which relies on both holding the same
        // unit at that position.
        OffsetUnitsBox->setCurrentIndex(position);
        OffsetUnitsBox->setEnabled(false);
        OffsetUnitsListPosition = position;
        d.OffsetUnits = OffsetUnitsBox->currentText();
    } else {
        // A zero nominal value gives ppm no size, so the error unit changes to the nominal unit
        // instead.
        if (OffsetUnitsBox->currentText() == kPpm && number(ReferenceValueBox[0]) == 0.0) {
            OffsetUnitsBox->setCurrentIndex(position);
            OffsetUnitsListPosition = position;
            d.OffsetUnits = OffsetUnitsBox->currentText();
        }
        OffsetUnitsBox->setEnabled(true);
    }
    e_.NominalValue = number(ReferenceValueBox[0]);
    ComputeUnitsDecimalShift();
    checkRelativeUnits();
    emit nominalUnitsChanged();
}

void ReferenceValuesPanel::OffsetUnitsBox_LostFocus() {
    if (!UserEdited)
        return;
    const int position = OffsetUnitsBox->currentIndex();
    if (position == OffsetUnitsListPosition)
        return;
    // The position is not recorded here, so the same entry still counts as a change once there is
    // a nominal unit.
    if (NominalUnitsBox->currentText().isEmpty() && !OffsetUnitsBox->currentText().isEmpty())
        return;
    OffsetUnitsListPosition = position;
    if (!e_.Loading)
        d.ResultDecimalsSet = false;
    d.OffsetUnits = OffsetUnitsBox->currentText();
    e_.NominalValue = number(ReferenceValueBox[0]);
    int n = NominalUnitsBox->currentIndex();
    // Goes in as the picked index and comes back changed if the check refuses the unit: with 3
    // picked and the nominal unit at 1, o returns as 1.
    int o = position;
    CheckRelativeUnits(ErrorFlag, unitsDatabasePath_, NominalUnitsBox->currentText(), d.OffsetUnits,
                       n, o, e_.NominalValue, d.MeasurementArea, d.UnitFactor);
    if (o != position) {
        // A relative unit of a zero nominal value was refused: back to the nominal unit.
        FlagScope quiet(e_.SuppressEvents);
        // setCurrentIndex() does not emit activated, so this correction does not start the handler
        // again.
        OffsetUnitsBox->setCurrentIndex(o);
        OffsetUnitsListPosition = o;
        d.OffsetUnits = OffsetUnitsBox->currentText();
    }
    // Reads the unit from the list, so it has to wait until a refused pick has been replaced.
    ComputeUnitsDecimalShift();
    emit offsetUnitsChanged();
}
