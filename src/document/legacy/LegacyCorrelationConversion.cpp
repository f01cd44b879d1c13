/*
 * Renumbers the pair correlations from ten sources to twelve rows, looking up both ends of each
 * pair with legacySourceOfRow. Of the 66 pairs, 45 have an older counterpart and 21 are set to 0.
 */
#include "document/legacy/LegacyCorrelationConversion.h"

#include <algorithm>
#include <array>

#include "model/State.h"

// An index outside 0 to 11 gives 0 as well, the same answer as for a row without a source.
int legacySourceOfRow(int r) {
    static constexpr std::array<int, 12> kOlder = {1, 2, 3, 4, 5, 6, 7, 0, 0, 9, 8, 10};
    return r >= 0 && r < 12 ? kOlder[r] : 0;
}

void ConvertLegacyCorrelationTables(Session& session, Analysis& analysis) {
    for (int a = 0; a <= 11; ++a) {
        for (int b = a + 1; b <= 11; ++b) {
            int p = legacySourceOfRow(a);
            int q = legacySourceOfRow(b);
            if (p == 0 || q == 0) {
                analysis.correlation.MainPairCompensating.at(a, b) = 0;
                analysis.correlation.MainPairCounts.at(a, b) = 0;
                analysis.correlation.MainCorrelation.at(a, b) = 0.0;
                continue;
            }
            // Only environment and stress come in the other order.
            if (p > q)
                std::swap(p, q);
            // The older tables are read with the lower number first: a = 9 and b = 10 give sources
            // 9 and 8, read as pair 8, 9.
            analysis.correlation.MainPairCompensating.at(a, b) =
                session.LegacyPairCompensating.at(p, q);
            const qint16 count = session.LegacyPairCounts.at(p, q);
            analysis.correlation.MainPairCounts.at(a, b) = count;
            analysis.correlation.MainCorrelation.at(a, b) = session.LegacyCorrelation.at(p, q);
            // Samples count from 1; a count of 0 copies none.
            for (int k = 1; k <= count; ++k) {
                analysis.correlation.MainPairSamplesX.at(a, b, k) =
                    session.LegacyPairSamplesX.at(p, q, k);
                analysis.correlation.MainPairSamplesY.at(a, b, k) =
                    session.LegacyPairSamplesY.at(p, q, k);
            }
        }
    }
}
