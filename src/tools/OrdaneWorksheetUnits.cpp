// The Ordane worksheet's display precision (typed or stepped), its
// measurement area and units lists, and the unit digit offset handed back.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "data/ui/UnitsSelection.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "tools/OrdaneWorksheet.h"

namespace {

constexpr int kMostSteppedDecimals = 14;
const QString kTooSmallText =
    QStringLiteral("Uncertainty units are too small relative to the nominal units.");

// The box takes digits only; anything else, or a number beyond what the
// precision can hold, is no precision at all.
bool isPrecisionText(const QString& text) {
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return text.size() < 6 && text.toInt() <= 32767;
}

}  // namespace

// ---- display precision ----

void OrdaneWorksheet::txt_Precision_LostFocus() {
    if (!session_.UserEdited)
        return;
    session_.UserEdited = false;
    const QString text = txt_Precision->text().trimmed();
    if (!isPrecisionText(text)) {
        MsgBox(kTooSmallText, MsgButtons::OK, MsgIcon::None);
        txt_Precision->setText(goodPrecision_);
        session_.UserEdited = false;
        return;
    }
    showPrecision(ordanePrecisionOf(text), 2);
}

void OrdaneWorksheet::spn_Resolution_UpClick() {
    stepPrecision(1);
}

void OrdaneWorksheet::spn_Resolution_DownClick() {
    stepPrecision(-1);
}

void OrdaneWorksheet::stepPrecision(int step) {
    if (FormLoading)
        return;
    const QString text = txt_Precision->text().trimmed();
    int n = ordanePrecisionOf(isPrecisionText(text) ? text : goodPrecision_);
    if (step > 0 && n < kMostSteppedDecimals)
        ++n;
    else if (step < 0 && n > 0)
        --n;
    txt_Precision->setText(QString::number(n));
    showPrecision(n, step > 0 ? 1 : 2);
}

void OrdaneWorksheet::showPrecision(int n, int blanks) {
    if (const std::optional<Refusal> refusal = ordanePrecisionRefusal(n)) {
        // Told through tell(), so the evaluation on the next activation does not tell it again.
        tell(*refusal);
        session_.ErrorFlag = true;
        redisplayLimits(QString(), blanks);
        return;
    }
    goodPrecision_ = txt_Precision->text();
    redisplayLimits(DecimalFormat(n), blanks);
}

void OrdaneWorksheet::redisplayLimits(const QString& format, int blanks) {
    SelectedToleranceUnits = cbo_TolUnits->currentText().trimmed();
    const QString suffix =
        SelectedToleranceUnits.isEmpty() ? QString() : QLatin1Char(' ') + SelectedToleranceUnits;
    const QString gap = blanks == 2 ? QStringLiteral(" ") : QString();
    auto show = [&](QLabel* display, std::optional<double>& value, double limit) {
        showLimit(display, value, formatNumber(limit, format) + gap + suffix, limit);
    };
    if (opt_Limits[0]->isChecked()) {
        show(pnl_UpperLimit, upperValue_, session_.ScriptUpperLimit);
        show(pnl_LowerLimit, lowerValue_, session_.ScriptLowerLimit);
    } else if (opt_Limits[1]->isChecked()) {
        show(pnl_UpperLimit, upperValue_, session_.ScriptUpperLimit);
    } else if (opt_Limits[2]->isChecked()) {
        show(pnl_LowerLimit, lowerValue_, session_.ScriptLowerLimit);
    }
}

// ---- measurement area and units ----

void OrdaneWorksheet::areaListSelected(int index) {
    if (FormLoading || index == AreaListIndex)
        return;
    session_.UserEdited = true;
    AreaListIndex = index;
    cbo_MeasArea_LostFocus();
}

void OrdaneWorksheet::cbo_MeasArea_LostFocus() {
    if (!session_.UserEdited)
        return;
    session_.UserEdited = false;
    ui().setHourglass(true);
    ui().processEvents();
    SelectedArea = cbo_MeasArea->currentText();
    MeasurementAreaEdited = true;
    {
        UnitsFillScope scope;
        for (QComboBox* box : {cbo_NomUnits, cbo_TolUnits}) {
            QString area = SelectedArea, units;
            FillUnitsCombo(settings_, box, area, units);
            box->update();
        }
    }
    MeasurementAreaEdited = false;
    ui().processEvents();
    if (SelectedArea == QLatin1String("None"))
        for (QComboBox* box : {cbo_NomUnits, cbo_TolUnits})
            if (box->count() > 0)
                box->setCurrentIndex(-1);
    ui().setHourglass(false);
    session_.ErrorFlag = false;
}

void OrdaneWorksheet::cmd_DropDown_Click(int index) {
    QComboBox* boxes[] = {cbo_MeasArea, cbo_NomUnits, cbo_TolUnits};
    QComboBox* box = boxes[std::clamp(index, 0, 2)];
    if (box->view()->isVisible()) {
        box->hidePopup();
        return;
    }
    // The list opens without the box taking the focus.
    if (box == cbo_MeasArea)
        AreaListIndex = box->currentIndex();
    box->showPopup();
}

int OrdaneWorksheet::unitDigitOffsetFor(const QString& area) const {
    return ordaneUnitDigitOffset(area, cbo_NomUnits->currentText(), cbo_TolUnits->currentText(),
                                 unitRatioAt(cbo_NomUnits, cbo_NomUnits->currentIndex()),
                                 unitRatioAt(cbo_TolUnits, cbo_TolUnits->currentIndex()),
                                 session_.TemplateParameter.NominalValue);
}

void OrdaneWorksheet::CalcUnitDiff() {
    session_.TemplateParameter.UnitDigitOffset =
        qint16(unitDigitOffsetFor(analysis_.MeasurementArea));
}
