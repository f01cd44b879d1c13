/*
 * Writes generated items and their parameters into the tables of an existing SQLite file, through
 * one named connection and two prepared inserts reused for every row. Each item row is followed by
 * its parameter rows, which repeat the item's maker, model, serial and control number. The
 * connection and its queries live in an inner block, because Qt wants them gone before the
 * connection's name is removed.
 */
#pragma once
// The instrument database of the benchmarks: items of 40 makers and 300
// models, each with its parameters, in one transaction on a file that the
// program created.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <cmath>

inline void fillInstrumentDatabase(const QString& path, int items, int parametersPerItem) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "fill");
        db.setDatabaseName(path);
        db.open();
        // Outside a transaction SQLite would commit each insert by itself, which is far slower.
        db.transaction();
        QSqlQuery item(db);
        item.prepare(
            "INSERT INTO [Instruments] ([Manufacturer], [Model Number], [Serial Number], "
            "[Control Number], [Reference Standard]) VALUES (?, ?, ?, ?, 0)");
        QSqlQuery parameter(db);
        parameter.prepare(
            "INSERT INTO [Parameters] ([Item Index], [Manufacturer], [Model Number], "
            "[Serial Number], [Control Number], [Parameter Name], [Qualifier 1], "
            "[Measurement Area], [Nominal Value], [Nominal Units], [Offset Units], "
            "[Tolerance Category], [Upper Fixed Offset], [Lower Fixed Offset], [EOP]) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, 'Electrical', ?, 'V', 'mV', 'Two-Sided', 0.5, 0.5, 0.95)");
        for (int i = 1; i <= items; ++i) {
            // Item 341 becomes Maker 21, M-41, S341 and C-00341: makers and models repeat, serial
            // and control numbers do not.
            const QString maker = QStringLiteral("Maker %1").arg(i % 40);
            const QString model = QStringLiteral("M-%1").arg(i % 300);
            const QString serial = QStringLiteral("S%1").arg(i);
            const QString control = QStringLiteral("C-%1").arg(i, 5, 10, QLatin1Char('0'));
            item.addBindValue(maker);
            item.addBindValue(model);
            item.addBindValue(serial);
            item.addBindValue(control);
            item.exec();
            for (int k = 0; k < parametersPerItem; ++k) {
                // Values bind by position, so these calls follow the column order of the insert;
                // the index is the loop's own number, not one read back from the item row.
                parameter.addBindValue(i);
                parameter.addBindValue(maker);
                parameter.addBindValue(model);
                parameter.addBindValue(serial);
                parameter.addBindValue(control);
                parameter.addBindValue(QStringLiteral("Parameter %1").arg(k));
                parameter.addBindValue(QStringLiteral("Range %1").arg(k));
                // Nominal values run 1, 10, 100 and so on, one decade per parameter.
                parameter.addBindValue(std::pow(10.0, k));
                parameter.exec();
            }
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase("fill");
}
