/*
 * Turns the text of a hand-off into a BrevantHandoff by reading its items strictly in file order,
 * so the sequence of read calls is itself the definition of each layout. isCurrentHandoff looks at
 * the first item to tell the layouts apart, and the matching reader then starts again from the
 * beginning of the text. Both readers share the helpers for samples, statistics and the optional
 * tail. A bad required item throws ItemReadError out of the reader, while a bad tail item merely
 * ends the tail.
 */
#include "document/exchange/BrevantHandoff.h"

#include <cmath>
#include <utility>

#include "platform/ItemNotation.h"

namespace {

// A sample count of the file as a number of entries; a count that the rest of
// the file cannot hold is a damaged file, not a reason to allocate.
int entryCount(ItemReader& in, double count) {
    const double n = std::nearbyint(count);
    // The finite test is needed because NaN compares false with both bounds. Rounding comes first,
    // so 2.6 counts as 3 and -0.4 passes as zero.
    if (!std::isfinite(n) || n < 0.0 || n > 32767.0)
        in.fail(ItemReader::kOutOfRange, QStringLiteral("a sample count of %1").arg(count));
    // Two texts follow for each entry, and an entry is reckoned at four units of remaining input
    // at the least: a count of 100 with 399 left is refused before the loop starts.
    if (n * 4.0 > static_cast<double>(in.remaining()))
        in.fail(ItemReader::kPastEnd, QStringLiteral("a sample of %1 entries").arg(count));
    return static_cast<int>(n);
}

void readEntries(ItemReader& in, SiblingSample& s) {
    const int n = entryCount(in, s.count);
    for (int i = 0; i < n; ++i) {
        s.measured << in.readString();
        s.deviations << in.readString();
    }
}

void readStatistics(ItemReader& in, BrevantHandoff& h) {
    h.measurementArea = in.readString();
    for (int p = 1; p <= 2; ++p) {
        h.mean[p] = in.readDouble();
        h.stdUncertainty[p] = in.readDouble();
        h.tStatistic[p] = in.readDouble();
    }
    h.nominalValue = in.readDouble();
    h.nominalFormat = in.readString();
    h.nominalUnits = in.readString();
    h.mteOffsetUnits = in.readString();
    h.mteToleranceFactor = in.readDouble();
    h.suOffsetUnits = in.readString();
    h.suToleranceFactor = in.readDouble();
    for (int k = 1; k <= 7; ++k)
        h.limitTexts[k] = in.readString();
    h.twoSided = in.readInteger();
    h.singleSidedLower = in.readInteger();
    h.singleSidedUpper = in.readInteger();
    h.linkFlag = in.readInteger();
    h.physicalLimitEntered = in.readInteger();
    for (QString& s : h.suIdentification)
        s = in.readString();
    for (QString& s : h.mteIdentification)
        s = in.readString();
}

// The optional blocks: each is read whole or not at all, and the first one
// that fails ends the reading, since what follows it can no longer be told
// apart from the rest of a damaged block.
template <class F>
bool optionalBlock(ItemReader& in, F read) {
    if (in.atEnd())
        return false;
    try {
        read();
        return true;
    } catch (const ItemReadError&) {
        return false;
    }
}

// The blocks come in a fixed order, so each return skips all later ones. Values reach h only once
// the last item of their block has been read; assigning earlier could leave half a block behind. A
// text that ends after the sample size fills the first block and leaves the other optional fields
// empty.
void readTail(ItemReader& in, BrevantHandoff& h, bool current) {
    if (!optionalBlock(in, [&] {
            const qint32 code = in.readLong();
            const double size = in.readDouble();
            h.biasDataCode = code;
            h.sampleSize = size;
        }))
        return;
    if (!optionalBlock(in, [&] {
            const double v = in.readDouble();
            h.biasUncertainty = std::make_pair(v, in.readString());
        }))
        return;
    if (!optionalBlock(in, [&] {
            const double v = in.readDouble();
            h.errorLimits = std::make_pair(v, in.readString());
        }))
        return;
    if (!optionalBlock(in, [&] { h.stdUncertaintyEntered = in.readInteger(); }))
        return;
    optionalBlock(in, [&] {
        const double v = in.readDouble();
        const QString f = in.readString();
        // The older layout does not have this item. Asking for it there could fail the block and
        // lose the coverage factor as well.
        const std::optional<bool> entered =
            current ? std::optional<bool>(in.readBoolean()) : std::nullopt;
        h.coverageFactor = std::make_pair(v, f);
        h.coverageFactorEntered = entered;
    });
}

}  // namespace

bool isCurrentHandoff(const QString& text) {
    // A text item is never the Boolean, whatever number it holds.
    if (text.trimmed().startsWith(QLatin1Char('"')))
        return false;
    ItemReader in(text);
    try {
        return in.readBoolean();
    } catch (const ItemReadError& e) {
        // An empty text has no layout, so that error goes on to the caller. Any other read error
        // just means the older layout.
        if (e.number == ItemReader::kPastEnd)
            throw;
        return false;
    }
}

BrevantHandoff readCurrentHandoff(const QString& text) {
    ItemReader in(text);
    BrevantHandoff h;
    h.current = true;
    if (!in.readBoolean())
        in.fail(ItemReader::kTypeMismatch, QStringLiteral("the current hand-off layout"));
    in.readString();  // Brevant's version
    for (SiblingRowTexts& r : h.rows) {
        r.limits = in.readString();
        r.confidence = in.readString();
        r.stdUncertainty = in.readString();
        r.include = in.readInteger();
        r.degFreedom = in.readString();
    }
    h.userLabel = in.readString();
    for (int p = 1; p <= 2; ++p) {
        // The count must be in place before readEntries, which takes from it how many pairs to
        // read.
        h.samples[p].count = in.readDouble();
        h.samples[p].useMean = in.readInteger();
        readEntries(in, h.samples[p]);
    }
    readStatistics(in, h);
    h.suUnitsDigits = in.readInteger();
    h.mteUnitsDigits = in.readInteger();
    h.symmetryCode = in.readLong();
    readTail(in, h, true);
    return h;
}

BrevantHandoff readObsoleteHandoff(const QString& text) {
    ItemReader in(text);
    BrevantHandoff h;
    h.current = false;
    // This layout has no row 0, include flags or degrees of freedom, so those fields keep their
    // defaults and the index starts at 1.
    for (int s = 1; s <= 8; ++s) {
        h.rows[s].limits = in.readString();
        h.rows[s].confidence = in.readString();
        h.rows[s].stdUncertainty = in.readString();
    }
    for (int p = 1; p <= 2; ++p) {
        h.samples[p].count = in.readDouble();
        readEntries(in, h.samples[p]);
    }
    readStatistics(in, h);
    h.mteUnitsDigits = in.readInteger();
    h.symmetryCode = in.readLong();
    readTail(in, h, false);
    return h;
}
