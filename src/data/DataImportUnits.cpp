// The units import: each row of the range becomes a unit of its measurement
// area, the area created when it is missing; the area, the replaced unit and
// the new one are written in one transaction.
#include <QSqlRecord>
#include <algorithm>

#include "data/DataImportRows.h"
#include "data/DatabaseConnection.h"
#include "data/DatabaseSchema.h"
#include "data/UnitsDatabase.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// These are positions in feeds, so the order must stay that of the names given to feedingColumns.
// kMultiplier comes last so that the first four also line up with the text targets of
// importTextChecks.
enum Target { kArea, kUnit, kGroup, kDescription, kMultiplier };

// importNumber gives 0 for a text without a number, so whether there is one is asked separately.
bool hasNumber(const QString& text) {
    return numericValue(extractedNumberText(text.trimmed())).has_value();
}

}  // namespace

// The whole range is checked first, and an early return there gives an empty result with nothing
// written. Only then does runImportRows call the handler for the rows; it answers with an outcome
// and sets failure for Failed.
ImportRunResult importUnits(const QString& path, const ImportSourceRows& source,
                            const ImportAssignments& assignments, const ImportRun& run) {
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadWrite);
    if (!importTargetOpen(db, QStringLiteral("The units database"), path))
        return {};
    // A source column serves one target only: with one heading assigned to both "Units Group" and
    // "Description", the group, earlier in this list, gets it and the description reads as blank.
    const QList<int> feeds = feedingColumns(
        source, assignments,
        {QStringLiteral("Measurement Area"), QStringLiteral("Units"), QStringLiteral("Units Group"),
         QStringLiteral("Description"), QStringLiteral("Multipliers")});
    // An unassigned target reads as an empty cell, so the loop's rules for blanks cover it too.
    auto cellOf = [&](int row, int target) {
        const int c = feeds[target];
        return c < 0 ? QString() : source.cell(row, c);
    };
    // The area's name goes into both tables; the shorter column bounds it.
    QList<ColumnDefinition> columns = unitsColumns();
    for (ColumnDefinition& c : columns) {
        for (const ColumnDefinition& a : areasColumns()) {
            if (c.name == a.name && a.type == FieldType::Text)
                c.size = std::min(c.size, a.size);
        }
    }
    const QList<ImportFieldCheck> texts = importTextChecks(
        columns,
        {QStringLiteral("Measurement Area"), QStringLiteral("Units"), QStringLiteral("Units Group"),
         QStringLiteral("Description")},
        feeds);
    bool cut = false;
    // Rows without an area or a unit are left out because the loop does not write them. The
    // multiplier is tested row by row instead. cut must be settled before the loop reads texts
    // through textOf.
    if (!importFieldsReadable(
            source, run, texts,
            [&](int r) {
                return !cellOf(r, kArea).trimmed().isEmpty() &&
                       !cellOf(r, kUnit).trimmed().isEmpty();
            },
            &cut))
        return {};
    // Area and unit pass through here before the lookup, so the search uses the text that would be
    // stored: two long units of one area that are cut to the same text meet as duplicates.
    auto textOf = [&](int target, const QString& text) {
        return importTextOfColumn(texts, feeds[target], text, cut);
    };
    const QString collate = QStringLiteral(" COLLATE ") + QLatin1String(kNameCollation);

    const ImportLoopRules rules{QStringLiteral("Import Status"), QStringLiteral("unit"),
                                QStringLiteral("units"), false};
    // No keep function is given: each row has its own transaction, so the rows before a cancel or
    // a failure stay.
    return runImportRows(run, rules, [&](int r, QString& failure) {
        const QString area = textOf(kArea, cellOf(r, kArea)), unit = textOf(kUnit, cellOf(r, kUnit));
        const QString record = QString::number(r);
        if (area.trimmed().isEmpty() || unit.trimmed().isEmpty()) {
            return askContinueWithout(
                       QStringLiteral("A units name and measurement area are needed to import "
                                      "the ") +
                       QStringLiteral("unit in record ") + record + QLatin1Char('.') + kCrLf +
                       QStringLiteral("If you want to continue the import with this record "
                                      "excluded, press OK.") +
                       kCrLf + kCrLf + QStringLiteral("Press Cancel to stop the import."))
                       ? ImportRowOutcome::Skipped
                       : ImportRowOutcome::MissingFieldsCancel;
        }
        // Every conversion divides by the multiplier: a unit without one is
        // no unit.
        const QString multiplier = cellOf(r, kMultiplier);
        if (!hasNumber(multiplier)) {
            const bool go =
                MsgBox(QStringLiteral("The unit ") + area + QLatin1Char('/') + unit +
                           QStringLiteral(" in record ") + record +
                           (multiplier.trimmed().isEmpty()
                                ? QStringLiteral(" has no multiplier.")
                                : QStringLiteral(" has the multiplier \"") + multiplier +
                                      QStringLiteral("\", which is no number.")) +
                           kCrLf +
                           QStringLiteral("If you want to continue the import with this record "
                                          "excluded, press OK.") +
                           kCrLf + kCrLf + QStringLiteral("Press Cancel to stop the import."),
                       MsgButtons::OKCancel, MsgIcon::Question,
                       QStringLiteral("Invalid Multiplier")) != MsgAnswer::Cancel;
            return go ? ImportRowOutcome::Skipped : ImportRowOutcome::MissingFieldsCancel;
        }
        std::optional<UnitRecord> first;
        // The lookup and the overwrite question come before the transaction, so that none stays
        // open while the user decides.
        if (const UnitsDatabaseResult l = findAreaUnit(path, area, unit, first); !l.ok()) {
            failure = QStringLiteral("The unit ") + area + QLatin1Char('/') + unit +
                      QStringLiteral(" in record ") + record +
                      QStringLiteral(" could not be looked up:") + kCrLf + l.description;
            return ImportRowOutcome::Failed;
        }
        // A unit that differs only in letter case is another unit.
        const bool exists = first && first->units == unit;
        // With "mm" stored, an imported "MM" leaves exists false: no question, no deletion, and
        // both units stand side by side.
        if (exists && !run.overwrite && !askUnitOverwrite(area, unit))
            return ImportRowOutcome::Skipped;

        // An error is returned at once, so the later steps do not run. The row must then be undone
        // as a whole, or a deletion without its insert would lose the stored unit.
        const UnitsDatabaseResult w = db.transaction([&] {
            QList<QSqlRecord> rows;
            // Should several areas match, the lowest index is taken, so that repeated rows reach
            // the same area.
            UnitsDatabaseResult s = db.exec(
                QStringLiteral("SELECT [Area Index] FROM [Areas] WHERE [Measurement Area] = ?") +
                    collate + QStringLiteral(" ORDER BY [Area Index] LIMIT 1"),
                {area}, &rows);
            if (!s.ok())
                return s;
            if (rows.isEmpty()) {
                s = db.exec(QStringLiteral("INSERT INTO [Areas] ([Measurement Area]) VALUES (?)"),
                            {area});
                if (!s.ok())
                    return s;
                // This has to run on the same connection and before the next insert, since SQLite
                // keeps the last rowid per connection. Filling rows lets found and new areas be
                // read alike below.
                s = db.exec(QStringLiteral("SELECT last_insert_rowid()"), {}, &rows);
                if (!s.ok())
                    return s;
            }
            const qint32 areaIndex = rows.isEmpty() ? 0 : rows.first().value(0).toInt();
            // Replacing is a deletion and a fresh insert, not a merge: a description or group
            // without a source column does not keep its old text.
            if (exists) {
                s = db.exec(QStringLiteral("DELETE FROM [Units] WHERE [Units Index] = ?"),
                            {first->unitsIndex});
                if (!s.ok())
                    return s;
            }
            // The area is written as the source spells it, even where the area found is spelled
            // otherwise; the index makes the link. A multiplier of "12 mm" is stored as 12.
            return db.exec(QStringLiteral("INSERT INTO [Units] ([Area Index], [Measurement Area], "
                                          "[Units], [Description], [Units Group], [Multipliers]) "
                                          "VALUES (?, ?, ?, ?, ?, ?)"),
                           {areaIndex, area, unit, textOf(kDescription, cellOf(r, kDescription)),
                            textOf(kGroup, cellOf(r, kGroup)),
                            importNumber(multiplier)});
        });
        if (!w.ok()) {
            failure = QStringLiteral("The unit ") + area + QLatin1Char('/') + unit +
                      QStringLiteral(" in record ") + record +
                      QStringLiteral(" could not be stored:") + kCrLf + w.description;
            return ImportRowOutcome::Failed;
        }
        return ImportRowOutcome::Counted;
    });
}
