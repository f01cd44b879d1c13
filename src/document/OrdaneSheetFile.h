#pragma once
// The worksheet file (".smr") of the Ordane worksheet: the worksheet's
// identification, limit type, units, equations, precision and variable rows
// in the item notation of the analysis file, every text a counted one.
#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

struct OrdaneSheetData {
    std::array<QString, 4> itemTexts;   // manufacturer, model number, option, description
    std::array<QString, 3> paramTexts;  // parameter name, qualifier 1, qualifier 2
    int limitType = 0;                  // 0 two-sided, 1 upper, 2 lower; -1 none
    int symmetric = 0;                  // the check box: 0 clear, 1 ticked, 2 grey
    QString area, nominalUnits, toleranceUnits;
    QString upperEquation, lowerEquation;
    QString section;  // plain text, lines joined by CR LF
    int precision = 0;
    // Rows 1 to the last named one: variable, description, value, units.
    QList<std::array<QString, 4>> rows;
    bool operator==(const OrdaneSheetData&) const = default;
};

inline const QString kOrdaneSheetMagic = QStringLiteral("Ordane");

// The file's bytes: identification texts and cells trimmed, the equations
// and the section as they are.
QByteArray writeOrdaneSheet(const OrdaneSheetData& sheet);

enum class OrdaneSheetRead { Read, NotOrdane, Damaged };
// Reads the whole file into out, which is written only when every entry was
// read: NotOrdane when the header's magic differs, Damaged for anything else
// that is not a whole worksheet file (cut off, a count beyond the file, a
// limit type above 2, a precision beyond 16 bits).
OrdaneSheetRead readOrdaneSheet(const QByteArray& bytes, OrdaneSheetData& out);
