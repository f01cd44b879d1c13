/*
 * Works on lists of grid rows without touching a widget, so the grid and the worksheet can share
 * its rules on names. Names are compared trimmed on the side of the rows, and blank rows after the
 * last name do not count, while blank ones between names keep their place.
 */
#include "tools/OrdaneVariables.h"

#include "ui/EntryHelpers.h"

QList<bool> unusedVariableMarks(const QStringList& names, const QString& section,
                                const QString& upperEquation, const QString& lowerEquation) {
    const QString upper = upperEquation.trimmed();
    const QString lower = lowerEquation.trimmed();
    QList<bool> marks;
    marks.reserve(names.size());
    for (const QString& raw : names) {
        const QString name = raw.trimmed();
        marks << (IsVariableAbsent(section, name) && IsVariableAbsent(lower, name) &&
                  IsVariableAbsent(upper, name));
    }
    return marks;
}

int addVariableNames(QStringList& column1, const QStringList& names, int maxRows) {
    qsizetype last = column1.size();
    while (last > 0 && column1[last - 1].trimmed().isEmpty())
        --last;
    column1.resize(last);
    int leftOut = 0;
    for (const QString& name : names) {
        // The scan goes on past a blank row, since the name may still stand further down, and so
        // the last blank one wins. With A, blank, blank, B, a new C takes row 3, the next new name
        // row 2 and the one after that row 5.
        qsizetype free = -1;
        bool found = false;
        for (qsizetype r = 0; r < column1.size(); ++r) {
            const QString here = column1[r].trimmed();
            if (here.isEmpty())
                free = r;
            else if (here == name) {
                found = true;
                break;
            }
        }
        if (found)
            continue;
        if (free >= 0)
            column1[free] = name;
        else if (column1.size() < maxRows)
            column1 << name;
        else
            ++leftOut;
    }
    return leftOut;
}

QList<OrdaneGridRow> rowsToStore(const QList<OrdaneGridRow>& rows) {
    qsizetype last = rows.size();
    while (last > 0 && rows[last - 1].name.trimmed().isEmpty())
        --last;
    QList<OrdaneGridRow> out;
    out.reserve(last);
    for (qsizetype r = 0; r < last; ++r)
        out << OrdaneGridRow{rows[r].name.trimmed(), rows[r].description.trimmed(), rows[r].value,
                             rows[r].units.trimmed()};
    return out;
}
