#include "document/sections/SectionReader.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "document/records/RecordForms.h"
#include "model/State.h"

bool fileVersionAbove(const Analysis& analysis, float v) {
    return analysis.AnalysisFileVersion > v;
}

bool fileVersionBelow(const Analysis& analysis, float v) {
    return analysis.AnalysisFileVersion < v;
}

qint16 readSlotPairs(SectionReader& r, const SlotPairTables& t, int m, int bound,
                     const char* what) {
    ItemReader& in = r.in();
    const qint16 c = in.readInteger();
    if (c > FileBounds::kWorksheetRows || (c > 1 && c > bound)) {
        in.fail(ItemReader::kOutOfRange,
                QStringLiteral("%1 of %2 is outside its table").arg(QLatin1String(what)).arg(c));
    }
    for (int a = 1; a <= c - 1; ++a) {
        for (int b = a + 1; b <= c; ++b) {
            t.compensating.at(m, a, b) = in.readInteger();
            t.counts.at(m, a, b) = in.readInteger();
            t.coefficients.at(m, a, b) = in.readDouble();
        }
    }
    return c;
}

qint16 readSlotSamples(SectionReader& r, const IntegerTable3& counts, TextTable3& xs,
                       TextTable3& ys, int m, int c, qint16 atLeast) {
    ItemReader& in = r.in();
    qint16 n = 0;
    for (int a = 1; a <= c - 1; ++a)
        for (int b = a + 1; b <= c; ++b)
            n = std::max(n, counts.at(m, a, b));
    r.check(n, "a pair's sample count", 0, FileBounds::kIntegerCount, 2);
    n = std::max(n, atLeast);
    xs.redim(30, 30, n);
    ys.redim(30, 30, n);
    for (int a = 1; a <= c - 1; ++a) {
        for (int b = a + 1; b <= c; ++b) {
            const qint16 count = counts.at(m, a, b);
            for (int k = 1; k <= count; ++k) {
                xs.at(a, b, k) = in.readString();
                ys.at(a, b, k) = in.readString();
            }
        }
    }
    return n;
}

void SectionWrite::countedString(QString& v) {
    WriteCountedString(v, w);
}

void SectionWrite::countedText(QString& v) {
    WriteCountedText(v, w);
}

void SectionRead::countedString(QString& v) {
    v = ReadCountedString(r);
}

void SectionRead::countedText(QString& v) {
    v = ReadCountedText(r, analysis);
}

void SectionRead::notesText(QString& v) {
    v = ReadNotesText(r, analysis);
}

void SectionWrite::bound(qint64 n, const char* what, qint64 lo, qint64 hi, qint64) const {
    if (n < lo || n > hi)
        throw std::out_of_range(std::string(what) + " is outside its table.");
}

qint64 roundedSampleCount(double size) {
    if (!std::isfinite(size) || size <= 0.0)
        return 0;
    if (size > 1e9)
        return qint64(1e9);
    return static_cast<qint64>(std::nearbyint(size));
}
