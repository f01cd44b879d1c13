/*
 * Lays out and runs the entry fields that identify a parameter: seven text fields for the item and
 * the parameter, and three boxes for the measurement area and the nominal and tolerance units. The
 * unit lists depend on the area, so a change of area ends in cbo_MeasArea_LostFocus, which refills
 * them. That handler acts only while p_.userEdited is set, and areaListIndex_ remembers the area
 * row so that choosing it again changes nothing. The methods that load, import or revise units
 * fill the area first and the units after it, and then put back texts that the lists lack.
 */
#include "tools/OrdaneIdentificationPanel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include "core/OrdaneProgram.h"
#include "data/ui/UnitsSelection.h"
#include "model/Records.h"
#include "platform/UiServices.h"
#include "ui/DatabaseWindows.h"
#include "ui/EntryHelpers.h"

// Adds the widgets to the caller's grid: labels in rows 0, 2 and 4, with their fields in the row
// below. The object names of the labels use the numbers 0 to 3 for the item, 4 to 6 for the
// parameter and 8 to 10 for the boxes. The loading callback is asked at each event, so it must
// stay valid as long as the panel.
OrdaneIdentificationPanel::OrdaneIdentificationPanel(const OrdaneIdentificationParts& parts,
                                                     DatabaseWindows& databases,
                                                     std::function<bool()> loading, QGridLayout* g,
                                                     QWidget* owner)
    : QObject(owner), p_(parts), databases_(databases), loading_(std::move(loading)) {
    auto label = [](int index, const QString& text) {
        auto* l = new QLabel(text);
        l->setObjectName(QStringLiteral("pnl_Label_%1").arg(index));
        return l;
    };
    const QString itemLabels[] = {QStringLiteral("&Manufacturer"), QStringLiteral("Model Number"),
                                  QStringLiteral("Option"), QStringLiteral("Description")};
    for (int i = 0; i < 4; ++i) {
        txt_ItemText[size_t(i)] = new QLineEdit;
        txt_ItemText[size_t(i)]->setObjectName(QStringLiteral("txt_ItemText_%1").arg(i));
        txt_ItemText[size_t(i)]->installEventFilter(this);
        QLabel* l = label(i, itemLabels[i]);
        l->setBuddy(txt_ItemText[size_t(i)]);
        g->addWidget(l, 0, i);
        g->addWidget(txt_ItemText[size_t(i)], 1, i);
    }
    const QString paramLabels[] = {QStringLiteral("Parameter Name"), QStringLiteral("Qualifier 1"),
                                   QStringLiteral("Qualifier 2")};
    for (int i = 0; i < 3; ++i) {
        txt_ParamText[size_t(i)] = new QLineEdit;
        txt_ParamText[size_t(i)]->setObjectName(QStringLiteral("txt_ParamText_%1").arg(i));
        txt_ParamText[size_t(i)]->installEventFilter(this);
        QLabel* l = label(i + 4, paramLabels[i]);
        l->setBuddy(txt_ParamText[size_t(i)]);
        g->addWidget(l, 2, i);
        g->addWidget(txt_ParamText[size_t(i)], 3, i);
    }

    const char* comboNames[] = {"cbo_MeasArea", "cbo_NomUnits", "cbo_TolUnits"};
    const QString comboLabels[] = {QStringLiteral("Measurement Area"),
                                   QStringLiteral("Nominal Units"),
                                   QStringLiteral("Tolerance Units")};
    QComboBox** combos[] = {&cbo_MeasArea, &cbo_NomUnits, &cbo_TolUnits};
    for (int i = 0; i < 3; ++i) {
        auto* c = new QComboBox;
        c->setObjectName(QString::fromLatin1(comboNames[i]));
        // Editable with a read-only line: the user can't type, but the program can still show a
        // text that the list lacks through setEditText.
        c->setEditable(true);
        c->lineEdit()->setReadOnly(true);
        c->setMinimumContentsLength(10);
        c->installEventFilter(this);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        *combos[i] = c;
        // activated comes when the user picks an entry and not when the program changes the index,
        // so the fills below don't start this handler.
        if (i == 0)
            connect(c, &QComboBox::activated, this, [this](int index) { areaListSelected(index); });
        auto* drop = new QToolButton;
        drop->setObjectName(QStringLiteral("cmd_DropDown_%1").arg(i));
        drop->setArrowType(Qt::DownArrow);
        // Without focus of its own the arrow doesn't take the focus from the area box, so pressing
        // it causes no lost-focus handling there.
        drop->setFocusPolicy(Qt::NoFocus);
        connect(drop, &QToolButton::clicked, this, [this, i] { cmd_DropDown_Click(i); });
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(c, 1);
        row->addWidget(drop);
        QLabel* l = label(i + 8, comboLabels[i]);
        l->setBuddy(c);
        g->addWidget(l, 4, i);
        g->addLayout(row, 5, i);
    }
}

// Watches the boxes and text fields for focus and Enter. The area box does more than the others:
// it notes its row on entry and brings the unit lists up to date on leaving or on Enter.
bool OrdaneIdentificationPanel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == cbo_MeasArea || watched == cbo_NomUnits || watched == cbo_TolUnits) {
        auto* box = static_cast<QComboBox*>(watched);
        if (type == QEvent::FocusIn && !loading_()) {
            if (box == cbo_MeasArea)
                areaListIndex_ = box->currentIndex();
            // The selection waits until the current event has been handled, because the mouse
            // press that brought the focus would clear it again. With the box as the timer's
            // context, the call is dropped if the box is destroyed first.
            QTimer::singleShot(0, box, [box] { box->lineEdit()->selectAll(); });
        } else if (box == cbo_MeasArea && type == QEvent::FocusOut) {
            cbo_MeasArea_LostFocus();
        } else if (box == cbo_MeasArea && type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                cbo_MeasArea_LostFocus();
                // The key stops here, so that Enter in the area box updates the units and does not
                // also press a default button of the window.
                return true;
            }
        }
    } else if (type == QEvent::FocusIn) {
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, e, [e] { e->selectAll(); });
    }
    return QObject::eventFilter(watched, event);
}

// Positions 0 to 3 are manufacturer, model number, option and description, and 4 to 6 are the
// parameter name and its two qualifiers. setIdentification takes the same order in two arrays.
std::array<QString, 7> OrdaneIdentificationPanel::identification() const {
    std::array<QString, 7> texts;
    for (int i = 0; i < 4; ++i)
        texts[size_t(i)] = txt_ItemText[size_t(i)]->text();
    for (int i = 0; i < 3; ++i)
        texts[size_t(i + 4)] = txt_ParamText[size_t(i)]->text();
    return texts;
}

void OrdaneIdentificationPanel::setIdentification(const std::array<QString, 4>& item,
                                                  const std::array<QString, 3>& param) {
    for (int i = 0; i < 4; ++i)
        txt_ItemText[size_t(i)]->setText(item[size_t(i)]);
    for (int i = 0; i < 3; ++i)
        txt_ParamText[size_t(i)]->setText(param[size_t(i)]);
}

void OrdaneIdentificationPanel::ShowParameterIdentification() {
    setIdentification(
        {p_.item.Manufacturer, p_.item.ModelNumber, p_.item.Option, p_.item.Description},
        {p_.parameter.ParameterName, p_.parameter.Qualifier1, p_.parameter.Qualifier2});
}

// The reverse of ShowParameterIdentification: it copies the texts back as they are typed, without
// trimming. The area and the units are not part of it.
void OrdaneIdentificationPanel::GetItemData() {
    p_.item.Manufacturer = txt_ItemText[0]->text();
    p_.item.ModelNumber = txt_ItemText[1]->text();
    p_.item.Option = txt_ItemText[2]->text();
    p_.item.Description = txt_ItemText[3]->text();
    p_.parameter.ParameterName = txt_ParamText[0]->text();
    p_.parameter.Qualifier1 = txt_ParamText[1]->text();
    p_.parameter.Qualifier2 = txt_ParamText[2]->text();
}

void OrdaneIdentificationPanel::focusFirst() {
    txt_ItemText[0]->setFocus();
}

QString OrdaneIdentificationPanel::area() const {
    return cbo_MeasArea->currentText();
}

QString OrdaneIdentificationPanel::nominalUnits() const {
    return cbo_NomUnits->currentText();
}

QString OrdaneIdentificationPanel::toleranceUnits() const {
    return cbo_TolUnits->currentText();
}

// Returns -1 when the text shown does not come from the list, as after setEditText on an empty
// list.
int OrdaneIdentificationPanel::nominalUnitsIndex() const {
    return cbo_NomUnits->currentIndex();
}

int OrdaneIdentificationPanel::toleranceUnitsIndex() const {
    return cbo_TolUnits->currentIndex();
}

// Remembers the trimmed text as well as returning it, because fillUnits takes the tolerance units
// from selectedToleranceUnits_ and not from the parameter.
QString OrdaneIdentificationPanel::takeToleranceUnits() {
    selectedToleranceUnits_ = cbo_TolUnits->currentText().trimmed();
    return selectedToleranceUnits_;
}

// ---- the lists ----

void OrdaneIdentificationPanel::fillUnits() {
    UnitsFillScope scope;
    QString area = p_.measurementArea;
    FillMeasurementAreaList(p_.errorFlag, p_.unitsDatabasePath, cbo_MeasArea);
    const QString nominal = p_.parameter.NominalUnits;
    const QString tolerance = selectedToleranceUnits_;
    // An area that is blank or "None" has no units, so both lists are emptied. The fills get
    // working copies, n and tol, while nominal and tolerance keep the original texts for the
    // fallback below.
    if (!area.trimmed().isEmpty() && area != QLatin1String("None")) {
        SelectComboText(p_.errorFlag, cbo_MeasArea, area);
        QString n = nominal, tol = tolerance;
        FillUnitsCombo(p_.unitsDatabasePath, cbo_NomUnits, area, n);
        FillUnitsCombo(p_.unitsDatabasePath, cbo_TolUnits, area, tol);
        // A unit that the list lacks is still the parameter's: it stays shown.
    } else {
        cbo_NomUnits->clear();
        cbo_TolUnits->clear();
    }
    // An area or unit that the lists lack is still the parameter's: it stays
    // shown, so that OK hands back what the worksheet was given.
    cbo_MeasArea->setEditText(p_.measurementArea);
    // An index below 0 means that the fill found no match. If the parameter has "mV" and the list
    // lacks it, the box still shows "mV" with index -1.
    if (cbo_NomUnits->currentIndex() < 0)
        cbo_NomUnits->setEditText(nominal);
    if (cbo_TolUnits->currentIndex() < 0)
        cbo_TolUnits->setEditText(tolerance);
    // Choosing the area shown from the list then changes nothing.
    areaListIndex_ = cbo_MeasArea->currentIndex();
    p_.errorFlag = false;
}

void OrdaneIdentificationPanel::applySheetUnits(const QString& sheetArea, const QString& nominal,
                                                const QString& tolerance) {
    // Shows the area and units of a sheet as if the user had picked the area. The area is selected
    // first, the lost-focus handler then refills the unit lists without a unit, and a second fill
    // selects the sheet's own units.
    QString area = sheetArea;
    SelectComboText(p_.errorFlag, cbo_MeasArea, area);
    // The flag must be read here, because cbo_MeasArea_LostFocus clears it before the fallback
    // below needs the answer.
    const bool areaListed = !p_.errorFlag;
    areaListIndex_ = cbo_MeasArea->currentIndex();
    // The handler returns at once unless this is set, and it clears it again.
    p_.userEdited = true;
    cbo_MeasArea_LostFocus();
    {
        UnitsFillScope scope;
        QString n = nominal, t = tolerance;
        QString shownArea = cbo_MeasArea->currentText();
        FillUnitsCombo(p_.unitsDatabasePath, cbo_NomUnits, shownArea, n);
        FillUnitsCombo(p_.unitsDatabasePath, cbo_TolUnits, shownArea, t);
    }
    // An area or unit the units database lacks is still the file's:
    // it stays shown, as at load.
    if (!areaListed)
        cbo_MeasArea->setEditText(sheetArea);
    if (cbo_NomUnits->currentIndex() < 0)
        cbo_NomUnits->setEditText(nominal);
    if (cbo_TolUnits->currentIndex() < 0)
        cbo_TolUnits->setEditText(tolerance);
    // Recorded last, so that the remembered texts are those finally shown, including ones that the
    // lists lack.
    selectedArea_ = cbo_MeasArea->currentText();
    selectedToleranceUnits_ = cbo_TolUnits->currentText().trimmed();
    p_.errorFlag = false;
}

void OrdaneIdentificationPanel::reviseUnits() {
    // The texts are taken before the editor opens, because refilling the lists replaces what the
    // boxes show. If the editor returns false, the lists stay as they are.
    QString area = cbo_MeasArea->currentText();
    QString nominal = cbo_NomUnits->currentText();
    QString tolerance = cbo_TolUnits->currentText();
    if (!databases_.editUnitsDatabase(area, nominal, cbo_MeasArea->window())) {
        ui().setHourglass(false);
        return;
    }
    {
        UnitsFillScope scope;
        FillMeasurementAreaList(p_.errorFlag, p_.unitsDatabasePath, cbo_MeasArea);
        ui().processEvents();
        // The area is selected again before the units are filled, since their lists depend on it.
        // With an empty area both unit boxes keep their contents.
        SelectComboText(p_.errorFlag, cbo_MeasArea, area);
        ui().processEvents();
        areaListIndex_ = cbo_MeasArea->currentIndex();
        if (!area.isEmpty()) {
            FillUnitsCombo(p_.unitsDatabasePath, cbo_NomUnits, area, nominal);
            FillUnitsCombo(p_.unitsDatabasePath, cbo_TolUnits, area, tolerance);
            selectedArea_ = cbo_MeasArea->currentText();
            selectedToleranceUnits_ = cbo_TolUnits->currentText();
        }
    }
    p_.errorFlag = false;
    ui().setHourglass(false);
}

// activated also comes when the entry already shown is picked again. With row 3 remembered,
// picking 3 returns here and keeps the chosen units, while picking 5 marks an edit and refills the
// lists.
void OrdaneIdentificationPanel::areaListSelected(int index) {
    if (loading_() || index == areaListIndex_)
        return;
    p_.userEdited = true;
    areaListIndex_ = index;
    cbo_MeasArea_LostFocus();
}

void OrdaneIdentificationPanel::cbo_MeasArea_LostFocus() {
    if (!p_.userEdited)
        return;
    // Cleared before processEvents, which can deliver a focus event that calls this method again;
    // that second call then returns at once. It also keeps the later loss of focus from refilling
    // the lists after a choice has been handled.
    p_.userEdited = false;
    ui().setHourglass(true);
    ui().processEvents();
    selectedArea_ = cbo_MeasArea->currentText();
    MeasurementAreaEdited = true;
    {
        UnitsFillScope scope;
        for (QComboBox* box : {cbo_NomUnits, cbo_TolUnits}) {
            // The unit is passed empty, so the one chosen for the previous area is not carried
            // over to the new one.
            QString area = selectedArea_, units;
            FillUnitsCombo(p_.unitsDatabasePath, box, area, units);
            box->update();
        }
    }
    MeasurementAreaEdited = false;
    ui().processEvents();
    // The area "None" has no unit, so any entry that the fill made current is deselected.
    if (selectedArea_ == QLatin1String("None"))
        for (QComboBox* box : {cbo_NomUnits, cbo_TolUnits})
            if (box->count() > 0)
                box->setCurrentIndex(-1);
    ui().setHourglass(false);
    p_.errorFlag = false;
}

// A press on the arrow opens the list, or closes it if it is open. The area row is noted here
// because the box gets no focus event to note it, and areaListSelected needs it for its
// comparison. An index outside 0 to 2 is moved to the nearest box.
void OrdaneIdentificationPanel::cmd_DropDown_Click(int index) {
    QComboBox* boxes[] = {cbo_MeasArea, cbo_NomUnits, cbo_TolUnits};
    QComboBox* box = boxes[std::clamp(index, 0, 2)];
    if (box->view()->isVisible()) {
        box->hidePopup();
        return;
    }
    // The list opens without the box taking the focus.
    if (box == cbo_MeasArea)
        areaListIndex_ = box->currentIndex();
    box->showPopup();
}

// Takes the units and their ratios from what the boxes show now, but the nominal value from the
// parameter. A unit that is not in its list passes index -1 to unitRatioAt.
int OrdaneIdentificationPanel::unitDigitOffsetFor(const QString& area) const {
    return ordaneUnitDigitOffset(area, cbo_NomUnits->currentText(), cbo_TolUnits->currentText(),
                                 unitRatioAt(cbo_NomUnits, cbo_NomUnits->currentIndex()),
                                 unitRatioAt(cbo_TolUnits, cbo_TolUnits->currentIndex()),
                                 p_.parameter.NominalValue);
}

void OrdaneIdentificationPanel::CalcUnitDiff() {
    // The area comes from p_.measurementArea and not from the area box, so that value must be
    // current before the call. The result is stored in 16 bits.
    p_.parameter.UnitDigitOffset = qint16(unitDigitOffsetFor(p_.measurementArea));
}
