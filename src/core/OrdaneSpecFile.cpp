/*
 * Turns a specification into a byte stream and back. Both functions walk the fields in one fixed
 * order with no field names between them, so a change in one must be made at the same place in the
 * other. The reader fills a local copy and hands it to the caller only after every field has been
 * read and checked, so a refused file leaves the caller's data as they were.
 */
#include "core/OrdaneSpecFile.h"

#include <cmath>

#include "document/records/RecordForms.h"
#include "platform/ItemNotation.h"

namespace {

// The smallest a row can be in the file: four counts of 0, each "0" CR LF.
constexpr qsizetype kLeastRowBytes = 4 * 3;

}  // namespace

QByteArray writeOrdaneSpec(const OrdaneSpecData& spec) {
    ItemWriter out;
    out.putString(kOrdaneSpecMagic).putSingle(1.0f).endLine();
    for (const QString& t : spec.itemTexts)
        WriteCountedText(t.trimmed(), out);
    for (const QString& t : spec.paramTexts)
        WriteCountedText(t.trimmed(), out);
    out.lineInteger(qint16(spec.limitType));
    out.lineInteger(qint16(spec.symmetric));
    out.lineString(spec.area);
    out.lineString(spec.nominalUnits);
    out.lineString(spec.toleranceUnits);
    WriteCountedText(spec.upperEquation, out);
    WriteCountedText(spec.lowerEquation, out);
    WriteCountedText(spec.section, out);
    out.lineDouble(double(spec.precision));
    out.lineLong(qint32(spec.rows.size()));
    for (const std::array<QString, 4>& row : spec.rows)
        for (const QString& cell : row)
            WriteCountedText(cell.trimmed(), out);
    return out.bytes();
}

OrdaneSpecRead readOrdaneSpec(const QByteArray& bytes, OrdaneSpecData& out) {
    ItemReader in(bytes);
    OrdaneSpecData s;
    try {
        if (in.readString() != kOrdaneSpecMagic)
            return OrdaneSpecRead::NotOrdane;
        in.readSingle();  // the version, which every file so far has as 1
        for (QString& t : s.itemTexts)
            t = ReadCountedTextOwnForm(in);
        for (QString& t : s.paramTexts)
            t = ReadCountedTextOwnForm(in);
        s.limitType = in.readInteger();
        if (s.limitType > 2)
            return OrdaneSpecRead::Damaged;
        // Every negative value is folded into -1, while 0 to 2 are kept as read.
        if (s.limitType < 0)
            s.limitType = -1;
        s.symmetric = in.readInteger();
        if (s.symmetric < 0 || s.symmetric > 2)
            return OrdaneSpecRead::Damaged;
        s.area = in.readString();
        s.nominalUnits = in.readString();
        s.toleranceUnits = in.readString();
        s.upperEquation = ReadCountedTextOwnForm(in);
        s.lowerEquation = ReadCountedTextOwnForm(in);
        s.section = ReadCountedTextOwnForm(in);
        // Rounded before the range test, so 2.4 becomes 2. The test is negated as a whole so that
        // NaN, which fails both comparisons, is refused as well.
        const double precision = std::nearbyint(in.readDouble());
        if (!(precision >= -32768 && precision <= 32767))
            return OrdaneSpecRead::Damaged;
        s.precision = int(precision);
        // With 59 bytes left, at most 59 / 12 = 4 rows can follow, so a count of 5 is refused. A
        // zero or negative count gives no rows and is no error.
        const qint32 n = in.readLong();
        // A count the rest of the file cannot hold is refused before any row is made.
        if (n > 0 && qint64(n) > in.remaining() / kLeastRowBytes)
            return OrdaneSpecRead::Damaged;
        for (qint32 r = 0; r < n; ++r) {
            std::array<QString, 4> row;
            for (QString& cell : row)
                cell = ReadCountedTextOwnForm(in);
            s.rows.push_back(row);
        }
    } catch (const ItemReadError&) {
        // A read error in the magic string also ends here; NotOrdane needs a string that was read
        // and differs.
        return OrdaneSpecRead::Damaged;
    }
    out = std::move(s);
    return OrdaneSpecRead::Read;
}
