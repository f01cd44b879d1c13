#include "document/OrdaneSheetFile.h"

#include <cmath>

#include "document/records/RecordForms.h"
#include "platform/ItemNotation.h"

namespace {

// The smallest a row can be in the file: four counts of 0, each "0" CR LF.
constexpr qsizetype kLeastRowBytes = 4 * 3;

}  // namespace

QByteArray writeOrdaneSheet(const OrdaneSheetData& sheet) {
    ItemWriter out;
    out.putString(kOrdaneSheetMagic).putSingle(1.0f).endLine();
    for (const QString& t : sheet.itemTexts)
        WriteCountedText(t.trimmed(), out);
    for (const QString& t : sheet.paramTexts)
        WriteCountedText(t.trimmed(), out);
    out.lineInteger(qint16(sheet.limitType));
    out.lineInteger(qint16(sheet.symmetric));
    out.lineString(sheet.area);
    out.lineString(sheet.nominalUnits);
    out.lineString(sheet.toleranceUnits);
    WriteCountedText(sheet.upperEquation, out);
    WriteCountedText(sheet.lowerEquation, out);
    WriteCountedText(sheet.section, out);
    out.lineDouble(double(sheet.precision));
    out.lineLong(qint32(sheet.rows.size()));
    for (const std::array<QString, 4>& row : sheet.rows)
        for (const QString& cell : row)
            WriteCountedText(cell.trimmed(), out);
    return out.bytes();
}

OrdaneSheetRead readOrdaneSheet(const QByteArray& bytes, OrdaneSheetData& out) {
    ItemReader in(bytes);
    OrdaneSheetData s;
    try {
        if (in.readString() != kOrdaneSheetMagic)
            return OrdaneSheetRead::NotOrdane;
        in.readSingle();  // the version, which every file so far has as 1
        for (QString& t : s.itemTexts)
            t = ReadCountedTextOwnForm(in);
        for (QString& t : s.paramTexts)
            t = ReadCountedTextOwnForm(in);
        s.limitType = in.readInteger();
        if (s.limitType > 2)
            return OrdaneSheetRead::Damaged;
        if (s.limitType < 0)
            s.limitType = -1;
        s.symmetric = in.readInteger();
        if (s.symmetric < 0 || s.symmetric > 2)
            return OrdaneSheetRead::Damaged;
        s.area = in.readString();
        s.nominalUnits = in.readString();
        s.toleranceUnits = in.readString();
        s.upperEquation = ReadCountedTextOwnForm(in);
        s.lowerEquation = ReadCountedTextOwnForm(in);
        s.section = ReadCountedTextOwnForm(in);
        const double precision = std::nearbyint(in.readDouble());
        if (!(precision >= -32768 && precision <= 32767))
            return OrdaneSheetRead::Damaged;
        s.precision = int(precision);
        const qint32 n = in.readLong();
        // A count the rest of the file cannot hold is refused before any row is made.
        if (n > 0 && qint64(n) > in.remaining() / kLeastRowBytes)
            return OrdaneSheetRead::Damaged;
        for (qint32 r = 0; r < n; ++r) {
            std::array<QString, 4> row;
            for (QString& cell : row)
                cell = ReadCountedTextOwnForm(in);
            s.rows.push_back(row);
        }
    } catch (const ItemReadError&) {
        return OrdaneSheetRead::Damaged;
    }
    out = std::move(s);
    return OrdaneSheetRead::Read;
}
