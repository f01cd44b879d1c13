/*
 * Collects a grid's cell texts row by row into delimited text, and for an export builds all of it
 * in memory before saveFileAtomically is called.
 */
#include "platform/ui/GridExport.h"

#include "platform/DelimitedText.h"
#include "platform/TextFile.h"
#include "platform/ui/SpreadGrid.h"

QString gridDelimitedText(const SpreadGrid& grid, const QString& delimiterName) {
    const QChar delimiter =
        delimiterName == QLatin1String("tab") ? QLatin1Char('\t') : QLatin1Char(',');
    // Searched from the bottom, so blank first cells in between stay: with A, blank, C, blank,
    // last is 3. When all are blank it stays 0 and no row is written.
    int last = 0;
    for (int r = grid.DataRowCnt(); r >= 1; --r) {
        if (!grid.cellText(r, 1).trimmed().isEmpty()) {
            last = r;
            break;
        }
    }
    QList<QStringList> rows;
    for (int r = 1; r <= last; ++r) {
        QStringList row;
        for (int c = 1; c <= grid.MaxCols(); ++c)
            row << grid.cellText(r, c);
        rows << row;
    }
    return toDelimitedText(rows, delimiter);
}

bool ExportGridToText(const QString& path, const SpreadGrid* grid, const QString& delimiterName,
                      FileFailure* failure) {
    if (!grid) {
        if (failure)
            *failure = {0, QStringLiteral("No grid to export."), path};
        return false;
    }
    return saveFileAtomically(path, encodeWindows1252(gridDelimitedText(*grid, delimiterName)),
                              failure);
}
