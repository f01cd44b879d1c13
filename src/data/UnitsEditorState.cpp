#include "data/UnitsEditorState.h"

#include <cmath>

#include "data/UnitsDatabase.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

QString unitsMultiplierText(double m) {
    if (m == 0.0 || (m >= 0.00001 && m <= 100000.0))
        return plainNumberText(m);
    return formatNumber(m, QStringLiteral("0.00E+00"));
}

std::optional<Refusal> unitMultiplierRefusal(const QString& text) {
    const QString t = text.trimmed();
    if (const std::optional<double> m = numericValue(t); t.isEmpty() || (m && *m > 0.0))
        return std::nullopt;
    return Refusal{QStringLiteral("Invalid Unit Multiplier"),
                   QStringLiteral("The unit multiplier must be a number greater than 0."),
                   MsgIcon::Exclamation};
}

QString primaryUnitOf(const QList<UnitRecord>& units) {
    QString ppm;
    for (const UnitRecord& u : units) {
        const QString name = u.units.trimmed();
        if (plainNumberText(u.multiplier).trimmed() != QLatin1String("1"))
            continue;
        if (name.toLower() != QLatin1String("ppm"))
            return name;
        ppm = name;
    }
    return ppm;
}

QString pendingEditQuestion(bool areaEdited, bool unitEdited) {
    QString first;
    if (areaEdited && unitEdited)
        first = QStringLiteral("Do you want to implement your changes in the database?");
    else if (areaEdited)
        first = QStringLiteral(
            "Do you want to implement your Measurement Area change in the database?");
    else
        first = QStringLiteral(
            "Do you want to implement your Measurement Units change in the database?");
    return first + QStringLiteral("\r\n\r\n") +
           QStringLiteral(
               "If so, click 'Yes' and either select the appropriate option from the Edit menu  ") +
           QStringLiteral("or click the Add or Update button, as appropriate.");
}

void UnitsEditorState::set(UnitsCommand c, bool on, bool menuToo) {
    buttons_[index(c)] = on;
    if (menuToo)
        menu_[index(c)] = on;
}

void UnitsEditorState::areaSelected() {
    set(UnitsCommand::AddArea, false);
    set(UnitsCommand::UpdateArea, false);
    set(UnitsCommand::DeleteArea, true);
    set(UnitsCommand::AddUnit, false);
    set(UnitsCommand::UpdateUnit, false);
    set(UnitsCommand::DeleteUnit, true);
}

void UnitsEditorState::areaFieldChanged(int listIndex, const QString& area, const QString& unit,
                                        const UnitsLookups& look) {
    bool areaOn[3] = {false, false, false};
    bool deleteUnit = false;
    bool addUnit = false;
    if (listIndex == SelectedAreaIndex) {
        AreaEdited = true;
        if (look.areaExists(area)) {
            areaOn[2] = true;
        } else {
            areaOn[0] = true;
            areaOn[1] = true;
        }
    } else {
        AreaEdited = false;
        if (look.unitExists(area, unit))
            deleteUnit = true;
        else
            addUnit = true;
    }
    set(UnitsCommand::AddArea, areaOn[0]);
    set(UnitsCommand::UpdateArea, areaOn[1]);
    set(UnitsCommand::DeleteArea, areaOn[2]);
    set(UnitsCommand::AddUnit, addUnit);
    set(UnitsCommand::UpdateUnit, false);
    set(UnitsCommand::DeleteUnit, deleteUnit);
}

void UnitsEditorState::unitFieldChanged(bool selectionUnchanged, const QString& area,
                                        const QString& unit, const UnitsLookups& look) {
    if (!selectionUnchanged) {
        UnitEdited = false;
        return;
    }
    UnitEdited = true;
    const bool exists = look.unitExists(area, unit);
    set(UnitsCommand::AddUnit, !exists);
    set(UnitsCommand::UpdateUnit, look.unitFieldsChanged());
    set(UnitsCommand::DeleteUnit, exists);
}

void UnitsEditorState::unitsNameChanged(bool selectionUnchanged, const QString& area,
                                        const QString& unit, const UnitsLookups& look) {
    unitFieldChanged(selectionUnchanged, area, unit, look);
    set(UnitsCommand::AddUnit, true);
    set(UnitsCommand::UpdateUnit, true);
    set(UnitsCommand::DeleteUnit, true);
}

bool UnitsEditorState::primaryUnitChanged(bool selectionUnchanged, const QString& area,
                                          const QString& primary, const UnitsLookups& look) {
    if (!selectionUnchanged)
        return false;
    const bool exists = look.unitExists(area, primary);
    set(UnitsCommand::AddUnit, !exists);
    set(UnitsCommand::UpdateUnit, true);
    set(UnitsCommand::DeleteUnit, exists);
    return true;
}

void UnitsEditorState::unitSelected() {
    set(UnitsCommand::AddUnit, false, false);
    set(UnitsCommand::UpdateUnit, false, false);
    set(UnitsCommand::DeleteUnit, true, false);
}

void UnitsEditorState::disableAll() {
    buttons_.fill(false);
    menu_.fill(false);
}
