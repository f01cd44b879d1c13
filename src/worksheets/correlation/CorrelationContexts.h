#pragma once
// The sources and correlation tables of each context the correlation
// worksheet opens in. One class per context behind one interface: the window
// asks it for the listed names, the pair on show, the store of the pair, the
// compare against the copies taken at opening, the restore and the pairs
// list, and never looks at the context's name itself. Each class holds the
// tables of its own context only.
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "model/AnalysisTypes.h"
#include "model/analysis/StateGroups.h"

// What the window shows of one pair: the paired samples as typed (rows 1 to
// n, a row's other reading possibly still blank), the "Compensating Biases"
// mark and the coefficient. Loaded, the coefficient is the stored one with
// its sign; to be stored, it is the number in the coefficient box, which the
// mark negates.
struct PairEntry {
    QStringList first;
    QStringList second;
    bool compensating = false;
    double coefficient = 0.0;
    bool operator==(const PairEntry&) const = default;
};

// The correlated pairs: one row per pair with a non-zero coefficient (first
// name, second name, coefficient as shown) and the same as the markup of
// the hypertext panel.
struct PairsListing {
    std::vector<std::array<QString, 3>> rows;
    QString markup;
};

class CorrelationSources {
public:
    virtual ~CorrelationSources() = default;

    // The sources in list order.
    virtual QStringList sourceNames() const = 0;
    // The preselected pair is looked up by name in the list (else the pair is
    // always the first two sources).
    virtual bool findsPairByName() const { return false; }
    // What a list position (from 1) less this gives the table index.
    virtual int indexOffset() const { return 0; }
    virtual QString caption() const;

    // Takes the copies that the compare and the restore work from.
    virtual void saveCopies() {}
    // The pair (p, q), table indexes.
    virtual PairEntry load(int p, int q) const;
    virtual void store(int p, int q, const PairEntry& entry);
    // Writes a coefficient into the table at the pair as it is given (Refresh
    // Pairs List); a pair outside the table writes nothing.
    virtual void writeCoefficient(int p, int q, double value);
    // True when a table differs from its copy.
    virtual bool changed() const { return false; }
    virtual void restore() {}
    virtual PairsListing listPairs() const { return {}; }
    // OK, or Cancel keeping the changes.
    virtual void closedKeepingChanges() {}
};

// The class for a context name, bound to that context's tables; an unknown
// name gives a context with no sources and no tables.
std::unique_ptr<CorrelationSources> makeCorrelationSources(Analysis& analysis, Session& session,
                                                           const QString& context);

// The coefficient as the pairs list shows it: two significant digits at the
// least, three decimals as a rule, "1.0" for a whole value.
QString pairsListCoefficientText(double value);

// The number in the coefficient box, read with the regional separators (a
// units word after the last blank passed over); 0 for an empty text, the
// beginning of a number still being typed ("-", "1e-") and a text that is
// no number.
double coefficientBoxNumber(const QString& text);
// False for a text that is no number, and for a number outside -1 to 1.
bool isCoefficientText(const QString& text);

// The pairs list into the pairs table, rows 1 to the pairs listed.
void storePairsTable(TextTable2& table, const PairsListing& listing);
