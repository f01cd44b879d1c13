#pragma once
// Shared by the readers of the analysis-file sections.
#include <QString>
#include <limits>
#include <type_traits>

#include "model/AnalysisTypes.h"
#include "model/analysis/DerivedFormat.h"
#include "model/analysis/DeferredValue.h"
#include "platform/ItemNotation.h"

struct Analysis;

// The bounds of the file's counts, one table for the reader and the writer:
// what the reader accepts, a save can write back.
namespace FileBounds {
inline constexpr qint64 kModuleSlots = 13;      // the chain's modules and slot 12
inline constexpr int kChainModules = 10;        // the modules of the chain itself
inline constexpr qint64 kWorksheetRows = 30;    // rows of a module's worksheets
inline constexpr qint64 kIntegerCount = 32767;  // the largest count of an Integer item
}  // namespace FileBounds

// Counts from the file are checked before anything is sized by them: each
// element they announce needs at least one character of the rest of the file.
class SectionReader {
public:
    explicit SectionReader(ItemReader& in, const QString& analysisPath = QString())
        : in_(in), analysisPath_(analysisPath) {}

    qint16 count(const char* what, qint64 lo, qint64 hi, qint64 itemsEach = 1) {
        const qint16 n = in_.readInteger();
        check(n, what, lo, hi, itemsEach);
        return n;
    }
    void check(qint64 n, const char* what, qint64 lo, qint64 hi, qint64 itemsEach = 1) const {
        if (n < lo || n > hi || (n > 0 && n * itemsEach > in_.remaining())) {
            in_.fail(
                ItemReader::kOutOfRange,
                QStringLiteral("%1 of %2 is outside its table").arg(QLatin1String(what)).arg(n));
        }
    }
    ItemReader& in() { return in_; }
    // The analysis file being read; empty when the items come from elsewhere.
    const QString& analysisPath() const { return analysisPath_; }

private:
    ItemReader& in_;
    QString analysisPath_;
};

// The pair tables of one module slot (slot by row by row), as both the
// computation and the system-module correlations keep them.
struct SlotPairTables {
    IntegerTable3& compensating;
    IntegerTable3& counts;
    DoubleTable3& coefficients;
};

// The row count of slot m (at most 30, and within bound when it has pairs),
// then its pair blocks without samples: flag, count, coefficient. Returns
// the row count.
qint16 readSlotPairs(SectionReader& r, const SlotPairTables& t, int m, int bound, const char* what);
// The paired samples of slot m's rows 1 to c into xs and ys, sized anew to
// the largest pair count of the slot, at least atLeast. Returns that size.
qint16 readSlotSamples(SectionReader& r, const IntegerTable3& counts, TextTable3& xs,
                       TextTable3& ys, int m, int c, qint16 atLeast = 0);

// The tables of a set of correlated quantities, pair (a, b) at a, b.
struct PairTables {
    IntegerTable2& compensating;
    IntegerTable2& counts;
    DoubleTable2& coefficients;
    TextTable3& xs;
    TextTable3& ys;
};

// For every pair of the indices first to last: flag, count, coefficient and
// the pair's samples; a count above the last sample index of the tables
// cannot be held.
void readPairTriangle(ItemReader& in, const PairTables& t, int first, int last);
PairTables mainPairTables(Analysis& analysis);
// The operator coefficient and flags, then the operator's paired samples;
// each sample takes at least itemsEach items of the file.
void readOperatorPairs(SectionReader& r, Analysis& analysis, qint64 itemsEach);
// The root-variable and sample counts, then the pair blocks of every two
// root variables; each pair takes at least itemsEach items of the file.
void readRootVariablePairs(SectionReader& r, Analysis& analysis, qint64 itemsEach);
// The module count (at most maxModules) and the pair bound, then each
// module's pairs into the module pair tables sized to that bound. Returns
// the bound.
qint16 readModulePairs(SectionReader& r, Analysis& analysis, qint64 maxModules);

// The module count (at most maxModules) and the pair bound, then the pairs of
// the chain's modules into the computation pair tables sized to that bound,
// what they hold kept when keep is set. Returns the bound.
qint16 readComputationPairs(SectionReader& r, Analysis& analysis, qint64 maxModules, bool keep);
SlotPairTables computationPairTables(Analysis& analysis);
// The pair blocks of every two of the first params environment parameters:
// the count (given to check first), flag, coefficient and samples. The sample
// tables grow to a larger count and end sized to the largest.
void readEnvironmentPairs(SectionReader& r, Analysis& analysis, int params,
                          void (*check)(SectionReader& r, qint16 count));

// The test process uncertainty and whether it is the total, its limits and
// the total's confidence, with their formats.
void readTestProcessFigures(ItemReader& in, Analysis& analysis);

// The version gates of the reader; AnalysisFileVersion is the file's.
bool fileVersionAbove(const Analysis& analysis, float v);
bool fileVersionBelow(const Analysis& analysis, float v);

// One pass over a section's items in both directions, so that the writer and
// the reader cannot drift apart. Each call is one record of the writer; a
// gate (`above`) holds for every version when writing.
struct SectionWrite {
    ItemWriter& w;
    static constexpr bool reading = false;
    static bool above(float) { return true; }
    void integer(qint16& v) { w.lineInteger(v); }
    void lng(qint32& v) { w.lineLong(v); }
    void dbl(double& v) { w.lineDouble(v); }
    void str(QString& v) { w.lineString(v); }
    void flag(bool& v) { w.lineBoolean(v); }
    // A flag kept as a bool, written as the Integer -1 or 0.
    void flagInteger(bool& v) { w.lineInteger(v ? -1 : 0); }
    // One record of several items, each by its type.
    template <class... T>
    void line(T&... v) {
        (put(v), ...);
        w.endLine();
    }
    void countedString(QString& v);
    void countedText(QString& v);
    void notesText(QString& v) { countedText(v); }

    void put(double& v) { w.putDouble(v); }
    void put(float& v) { w.putSingle(v); }
    void put(qint16& v) { w.putInteger(v); }
    void put(qint32& v) { w.putLong(v); }
    void put(bool& v) { w.putBoolean(v); }
    void put(QString& v) { w.putString(v); }
    void put(DerivedFormat& v) { w.putString(v.text()); }
    void put(DeferredValue& v) { w.putDouble(v.value()); }
    // A count that bounds a loop or a table: outside lo..hi the analysis
    // cannot be written so that it reads back.
    void bound(qint64 n, const char* what, qint64 lo, qint64 hi, qint64 = 1) const;
};

struct SectionRead {
    ItemReader& r;
    // The analysis being read, whose file version gates the items.
    const Analysis& analysis;
    static constexpr bool reading = true;
    bool above(float v) const { return fileVersionAbove(analysis, v); }
    void integer(qint16& v) { v = r.readInteger(); }
    void lng(qint32& v) { v = r.readLong(); }
    void dbl(double& v) { v = r.readDouble(); }
    void str(QString& v) { v = r.readString(); }
    void flag(bool& v) { v = r.readBoolean(); }
    void flagInteger(bool& v) { v = r.readInteger() != 0; }
    template <class... T>
    void line(T&... v) {
        (put(v), ...);
    }
    void countedString(QString& v);
    void countedText(QString& v);
    void notesText(QString& v);

    void put(double& v) { v = r.readDouble(); }
    void put(float& v) { v = r.readSingle(); }
    void put(qint16& v) { v = r.readInteger(); }
    void put(qint32& v) { v = r.readLong(); }
    void put(bool& v) { v = r.readBoolean(); }
    void put(QString& v) { v = r.readString(); }
    void put(DerivedFormat& v) { v = r.readString(); }
    void put(DeferredValue& v) { v = r.readDouble(); }
    void bound(qint64 n, const char* what, qint64 lo, qint64 hi, qint64 itemsEach = 1) const {
        SectionReader(r).check(n, what, lo, hi, itemsEach);
    }
};

// A sample size as a loop bound: to the nearest whole number, an exact half
// to the even neighbour.
qint64 roundedSampleCount(double size);

// A value kept in one type and carried in the file as another (an Integer
// flag as a Boolean, a Type B flag as a Double): converted on the way.
template <class Stored, class Item>
struct AsItem {
    Stored& stored;
    Item item;
    explicit AsItem(Stored& s) : stored(s), item(toItem(s)) {}
    static Item toItem(const Stored& s) {
        if constexpr (std::is_same_v<Item, bool>)
            return s != 0;
        else
            return static_cast<Item>(s);
    }
    void back() {
        if constexpr (std::is_same_v<Item, bool> && !std::is_same_v<Stored, bool>)
            stored = item ? Stored(-1) : Stored(0);
        else
            stored = static_cast<Stored>(item);
    }
};
template <class Item, class Io, class Stored>
void convertedLine(Io& io, Stored& v) {
    AsItem<Stored, Item> a(v);
    io.line(a.item);
    if constexpr (Io::reading) {
        if constexpr (std::is_floating_point_v<Item> && std::is_integral_v<Stored>) {
            // A damaged file can carry any number where a flag belongs.
            constexpr double lo = double(std::numeric_limits<Stored>::min());
            constexpr double hi = double(std::numeric_limits<Stored>::max());
            if (!(a.item >= lo && a.item <= hi))
                io.r.fail(ItemReader::kOutOfRange,
                          QStringLiteral("a flag of %1 is outside its range").arg(a.item));
        }
        a.back();
    }
}
