/*
 * Keeps a table of stress events as text cells and works out from them the uncertainty they add to
 * a response. ComputeEventRow checks one row, derives its missing limit, uncertainty or
 * confidence, and leaves unrounded results in the row beside the rounded texts. ComputeTotal then
 * combines those unrounded results, so rows have to be computed before the total.
 * EventRowsFromTables and StoreEvents move rows between the worksheet and the cells, converting
 * units on the way. Rows and cells count from 1, and the meaning of columns 3 and 5 depends on the
 * Modes passed in.
 */
#include "worksheets/stress/StressEvents.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/CombinedUncertainty.h"
#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "core/MathLibrary.h"
#include "core/Statistics.h"
#include "core/TemplateIdentification.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace stress {

namespace {
const QString kInfinity = QString(QChar(0x221E));

bool isNumberText(const QString& t) {
    return ReadTypedNumber(t.trimmed()).isNumber();
}

double num(const QString& t) {
    return ControlNumber(t);
}

// A refused row is named by the largest of the numbers it was given.
int largestEntryColumn(const EventRow& row) {
    // Compares the limit, the stress uncertainty and the response coefficient by magnitude. The
    // strict comparison leaves a tie with the earlier column.
    int col = 2;
    for (int k : {4, 6}) {
        if (std::fabs(num(row.cell[std::size_t(k)])) > std::fabs(num(row.cell[std::size_t(col)])))
            col = k;
    }
    return col;
}

// The unrounded response uncertainty a row adds to the total, 0 while its
// response cell is empty.
double responseOf(const EventRow& r) {
    return r.cell[7].trimmed().isEmpty() ? 0.0 : r.R;
}

// k of the confidence P (percent) with nu degrees of freedom, normal when
// nu is infinite.
double coverageOf(double P, double nu) {
    const double p = P / 100.0;
    // Written as a negation so that a NaN also ends here. A factor of 0 tells the callers that no
    // usable confidence was given.
    if (!(p > 0.0))
        return 0.0;
    // Zero or negative nu stands for infinite degrees of freedom. A P of 95 becomes
    // InvNorm(0.975), about 1.96. At 100 percent the normal factor is unbounded, so callers that
    // divide or multiply by it treat P == 100 separately.
    if (nu <= 0.0 || nu >= 4999.0)
        return p >= 1.0 ? HUGE_VAL : InvNorm((1.0 + p) / 2.0);
    double t = 0.0;
    StudentsTQuantile(p, nu, t);
    return t;
}

// Degrees of freedom for the coverage factor, whichever way column 5 is shown. As a sample size,
// 10 gives 9, while 1 or an empty cell gives 0, meaning infinite. A negative entry stays negative.
double rowDof(const EventRow& r, const Modes& m) {
    const double x = num(r.cell[5]);
    if (m.degreesOfFreedom)
        return x;
    return x < 0.0 ? x : std::max(x - 1.0, 0.0);
}

QString deriveText(double x, const QString& f, int d, const QString& givenText) {
    QString t = formatNumber(x, f);
    if (t == givenText || ControlNumber(t) == 0.0)
        t = formatNumber(x, DecimalFormat(d + 1));
    return t;
}

// A stored 0 means no entry, so it comes back as an empty cell and not as a typed zero.
QString shownOrEmpty(double v, const QString& format) {
    return v == 0.0 ? QString() : formatNumber(v, format);
}

// Degrees of freedom or a sample size as the cell shows it: whole numbers as
// they are, a fraction (0.5 kept from a file) with its decimals, so that the
// number read back is the one the uncertainty was computed with.
QString countText(double v) {
    return formatNumber(v, ShortestFormat(v, 1e-9));
}
}  // namespace

// Cell 0 is not looked at, and a cell holding nothing but spaces counts as empty. A name alone
// makes the row filled.
bool EventRow::empty() const {
    for (int c = 1; c <= 7; ++c) {
        if (!cell[std::size_t(c)].trimmed().isEmpty())
            return false;
    }
    return true;
}

// Works through the columns in dependency order: degrees of freedom, limit, confidence or factor,
// uncertainty, then the response. A refused entry does not stop the work; its cell gets a
// replacement text and the rest is computed from that. The result can therefore hold several
// refusals, and the row's cells have changed even when it is not empty.
std::vector<EventRefusal> ComputeEventRow(EventRow& row, const Modes& m, bool limitEntered,
                                          const QString& earlierText) {
    std::vector<EventRefusal> refused;
    // Returns true when the entry was refused. The number test comes first, so text that is no
    // number gets that refusal and not the range one. The cell may be replaced here, which is why
    // values are read from it again after the call.
    const auto check = [&](int col, bool bad, const QString& text, const QString& title) {
        QString& c = row.cell[std::size_t(col)];
        if (!isNumberText(c)) {
            refused.push_back({col, TypedNumberRefusal(c.trimmed()), kTypedNumberRefusalTitle});
            c = isNumberText(earlierText) ? earlierText : QString();
            return true;
        }
        if (bad) {
            refused.push_back({col, text, title});
            c = earlierText;
            return true;
        }
        return false;
    };
    // One rule in both views: degrees of freedom below zero are refused. As a
    // sample size the cell holds them plus one, so a size between 0 and 1 is
    // refused and a size of 1 (none) is infinite; an empty or 0 cell gives none.
    const double x = num(row.cell[5]);
    const double typedDof = m.degreesOfFreedom || x <= 0.0 ? x : x - 1.0;
    if (m.degreesOfFreedom)
        check(5, typedDof < 0.0, kDofText, kDofTitle);
    else
        check(5, typedDof < 0.0, kSampleSizeText, kSampleSizeTitle);
    // Read after the check, because a refusal may have put another text in the cell. The clamp
    // turns a number still below zero into 0, which coverageOf takes as infinite.
    double nu = rowDof(row, m);
    if (nu < 0.0)
        nu = 0.0;
    check(2, num(row.cell[2]) < 0.0, kLimitsText, kLimitsTitle);
    double L = num(row.cell[2]);
    double P = 0.0, k = 0.0;
    // Column 3 holds a coverage factor in this mode and a confidence in percent otherwise. A
    // factor needs to be a number but has no range check, so the texts passed along are empty.
    if (m.coverageFactors) {
        check(3, false, QString(), QString());
        k = num(row.cell[3]);
    } else {
        const double typed = num(row.cell[3]);
        const bool refusedP = check(3, typed < 0.0 || typed > 100.0, kConfidenceText,
                                    kConfidenceTitle);
        P = num(row.cell[3]);
        // After a refused confidence k stays 0. If the limit was not typed, the row then skips the
        // k > 0 branch below and goes on to the one that finds column 3 from limit and
        // uncertainty.
        if (!refusedP)
            k = coverageOf(P, nu);
    }
    check(4, num(row.cell[4]) < 0.0, kSigmaText, kSigmaTitle);
    double u = num(row.cell[4]);

    int baseDecimals = -1;  // of a derived stress uncertainty by the limit's rule
    // Limit and uncertainty determine each other through the factor, and limitEntered says which
    // one the user gave. Here the limit is kept and cell 4 is overwritten; in the next branch cell
    // 4 is kept and the limit is overwritten.
    if (limitEntered) {
        const QString f = FormatLike(row.cell[2]);
        const int d = ControlDecimalPlaces(row.cell[2]);
        if (L == 0.0) {
            u = 0.0;
        } else if (m.coverageFactors) {
            u = k > 0.0 ? L / k : 0.0;
        } else if (P == 100.0) {
            // Full confidence means limits that are never exceeded, taken as a uniform
            // distribution whose standard deviation is the half-width divided by the square root
            // of 3. A limit of 3 gives about 1.73.
            u = L / std::sqrt(3.0);
        } else {
            const double k2 = coverageOf(P, nu);
            // With no confidence the factor is 0 and cannot divide, so u keeps the number read
            // from cell 4.
            if (k2 > 0.0)
                u = L / k2;
        }
        if (u == 0.0) {
            row.cell[4].clear();
        } else {
            const QString byLimit = deriveText(u, f, d, formatNumber(L, f));
            // Counted before UncertaintyFormat chooses the format shown in cell 4, so that the
            // response's decimals follow the limit's and not that later choice.
            baseDecimals = ControlDecimalPlaces(byLimit);
            row.cell[4] = formatNumber(u, UncertaintyFormat(u, FormatLike(byLimit)));
        }
    } else if (k > 0.0) {
        const QString f = FormatLike(row.cell[4]);
        const int d = ControlDecimalPlaces(row.cell[4]);
        if (u == 0.0)
            L = 0.0;
        else if (m.coverageFactors)
            L = u * k;
        else if (P == 100.0)
            L = u * std::sqrt(3.0);
        else
            L = u * coverageOf(P, nu);
        row.cell[2] = L == 0.0 ? QString() : deriveText(L, f, d, formatNumber(u, f));
    } else if (L > 0.0 && u > 0.0) {
        const double kk = L / u;
        if (m.coverageFactors) {
            row.cell[3] = formatNumber(kk, ShortestFormat(kk, 0.01));
        } else {
            const double p = ConfidenceFromCoverage(kk, nu);
            row.cell[3] = formatNumber(p, ShortestFormat(p, 0.01));
        }
    }

    check(6, false, QString(), QString());
    const double c = num(row.cell[6]);
    // The response takes the larger number of decimals of its two factors. A coefficient of 2.0
    // and an uncertainty of 0.500 give three.
    const int e =
        std::max({0, int(ControlDecimalPlaces(row.cell[6])),
                  baseDecimals >= 0 ? baseDecimals : int(ControlDecimalPlaces(row.cell[4]))});
    // Kept unrounded because ResponseUncertaintyTyped and StoreEvents use it in place of the
    // rounded text in cell 4.
    row.u = u;
    // The response's size: a coefficient of either sign carries the stress
    // uncertainty into the response.
    const double R = std::fabs(c) * u;
    // ComputeTotal adds squares, so a value whose square does not fit a double is refused here.
    // This return comes before the response is written: row.R, responseDecimals and cell 7 keep
    // what they held.
    if (SquareOverflows(R) || SquareOverflows(u) || SquareOverflows(L)) {
        const int col = largestEntryColumn(row);
        refused.push_back({col, TooLargeNumberRefusal(row.cell[std::size_t(col)].trimmed()),
                           kTypedNumberRefusalTitle});
        return refused;
    }
    // A value of -1 makes ComputeTotal count the decimals of cell 7 instead.
    row.responseDecimals = -1;
    if (R <= 0.0) {
        row.R = 0.0;
        row.cell[7].clear();
    } else {
        row.R = R;
        QString f = DecimalFormat(e);
        // An R of 0.0004 with e = 2 would read as 0, so its format comes from FormatExponent.
        if (ControlNumber(formatNumber(R, f)) == 0.0)
            FormatExponent(R, e, f);
        // Taken before UncertaintyFormat, so the total's decimals build on the entries' own
        // precision and not on the format chosen for this cell.
        row.responseDecimals = ControlDecimalPlaces(formatNumber(R, f));
        row.cell[7] = formatNumber(R, UncertaintyFormat(R, f));
    }
    return refused;
}

void ResponseUncertaintyTyped(EventRow& row) {
    const QString typed = row.cell[7];
    if (!isNumberText(typed))
        return;
    const double R = num(typed);
    if (!(R > 0.0))
        return;
    const QString f = FormatLike(typed);
    const double c = std::fabs(num(row.cell[6]));
    if (c > 0.0)
        row.cell[4] = formatNumber(R / c, f);
    else if (row.u > 0.0)
        row.cell[6] = formatNumber(R / row.u, f);
}

// Degrees of freedom as handed to welchSatterthwaite. Unlike rowDof it does not clamp: an empty
// sample size gives -1 and a size of 10 gives 9.
double CombinationDegreesOfFreedom(const EventRow& row, const Modes& m) {
    if (m.degreesOfFreedom)
        return num(row.cell[5]);
    if (row.cell[5].trimmed().isEmpty())
        return -1.0;
    return num(row.cell[5]) - 1.0;
}

// Tests the total as it would be with the given row in position at, whose present contents in rows
// are left out of the sum. Squares that each fit a double can still overflow when added, which the
// check within ComputeEventRow cannot see.
std::optional<EventRefusal> TotalOverflowRefusal(const std::vector<EventRow>& rows, int count,
                                                 int at, const EventRow& row) {
    double S2 = responseOf(row) * responseOf(row);
    // Index 0 holds no event, so the last usable index is one less than the size.
    const int n = std::min<int>(count, int(rows.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        if (i != at)
            S2 += responseOf(rows[std::size_t(i)]) * responseOf(rows[std::size_t(i)]);
    }
    if (std::isfinite(S2))
        return std::nullopt;
    const int col = largestEntryColumn(row);
    return EventRefusal{col, TooLargeTermRefusal(row.cell[std::size_t(col)].trimmed()),
                        kTypedNumberRefusalTitle};
}

// Root of the sum of squares: responses of 3 and 4 give 5. Needs R and responseDecimals as
// ComputeEventRow left them.
Total ComputeTotal(const std::vector<EventRow>& rows, int count, const Modes& m,
                   const QString& units) {
    Total t;
    double S2 = 0.0;
    std::vector<double> u, dof;
    const int n = std::min<int>(count, int(rows.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        const EventRow& r = rows[std::size_t(i)];
        // The unrounded response uncertainty, not its shown text.
        const double R = responseOf(r);
        S2 += R * R;
        u.push_back(R);
        dof.push_back(CombinationDegreesOfFreedom(r, m));
        t.decimals =
            std::max<int>(t.decimals, r.responseDecimals >= 0 ? r.responseDecimals
                                                              : ControlDecimalPlaces(r.cell[7]));
    }
    const double v = welchSatterthwaite(u, dof);
    if (v > 0.0) {
        // Held as degrees of freedom plus one, the sample size form the worksheet's event fields
        // also use, which leaves 0 free to mean infinite. A v of 8.6 is stored as 9.6 and shown as
        // 9.
        t.storedDof = v + 1.0;
        if (t.storedDof >= 5000.0)
            t.dofText = kInfinity;
        else if (t.storedDof > 2.0)
            t.dofText = formatNumber(t.storedDof - 1.0, QStringLiteral("#,##0"));
        // Below one degree of freedom the whole number would read 0 or 1.
        else if (t.storedDof > 1.0)
            t.dofText = countText(t.storedDof - 1.0);
    } else {
        t.storedDof = 0.0;
        // The infinity sign appears when there is some uncertainty to describe; a total of 0 gets
        // no text.
        t.dofText = S2 > 0.0 ? kInfinity : QString();
    }
    t.u = std::sqrt(std::fabs(S2));
    if (t.u != 0.0) {
        // The total keeps two significant digits where the rows' decimals
        // would round it (0.0015 to 0.002).
        const QString format = UncertaintyFormat(t.u, DecimalFormat(t.decimals));
        // StoreEvents saves t.decimals as a plain decimal format, so an exponent format is not
        // allowed to raise the count.
        if (!format.contains(QLatin1Char('E'), Qt::CaseInsensitive))
            t.decimals = std::max<int>(t.decimals, DecimalPlacesOf(format));
        t.uText = (formatNumber(t.u, format) + QLatin1Char(' ') + units).trimmed();
    }
    return t;
}

// Returns percent. Negative or very large nu is passed on as 0, a negative result becomes 0, and a
// refusal is shown to the user from here, so this is not a silent calculation.
double ConfidenceFromCoverage(double k, double nu) {
    if (nu < 0.0 || nu >= 5000.0)
        nu = 0.0;
    const Refusable<double> p = ConfidenceFromCoverageChecked(k, distribution::kNormal, nu);
    if (p.refusal)
        ShowRefusal(*p.refusal);
    return p.value < 0.0 ? 0.0 : 100.0 * p.value;
}

// Rewrites column 3 from confidence levels to coverage factors. Its numbers must still be
// percentages when this is called, since a second call would read the factors as percentages.
void ShowCoverageFactors(bool& errorFlag, std::vector<EventRow>& rows, int count, const Modes& m) {
    for (int i = 1; i <= count && i < int(rows.size()); ++i) {
        EventRow& r = rows[std::size_t(i)];
        const double p = num(r.cell[3]) / 100.0;
        const double nu = m.degreesOfFreedom ? num(r.cell[5]) : num(r.cell[5]) - 1.0;
        // Finite degrees of freedom select Student's t. Otherwise 100 percent selects the uniform
        // distribution, because the normal one has no finite factor there.
        QString name = nu > 0.0 ? distribution::kStudentsT
                                : p >= 1.0 ? distribution::kUniform : distribution::kNormal;
        double k = 0.0;
        if (p > 0.0) {
            const DistributionValue factor =
                CoverageFactorFromConfidence(p, nu > 0.0 ? nu : 0.0, name);
            errorFlag = factor.failed;
            if (factor.refusal)
                ShowRefusal(*factor.refusal);
            k = factor.value;
        }
        // Two more decimals than the percentage had; ShowConfidenceLevels takes the two away
        // again, so 95.45 goes to four decimals and returns to two.
        r.cell[3] = formatNumber(k, DecimalFormat(ControlDecimalPlaces(r.cell[3]) + 2));
    }
}

// The way back from coverage factors to percentages. A factor that is not above zero gives 0
// percent.
void ShowConfidenceLevels(std::vector<EventRow>& rows, int count, const Modes& m) {
    for (int i = 1; i <= count && i < int(rows.size()); ++i) {
        EventRow& r = rows[std::size_t(i)];
        const double k = num(r.cell[3]);
        const double nu = m.degreesOfFreedom ? num(r.cell[5]) : num(r.cell[5]) - 1.0;
        QString name = nu > 0.0 ? distribution::kStudentsT : distribution::kNormal;
        const double P = k > 0.0 ? 100.0 * ConfidenceFromCoverageFactor(k, nu > 0.0 ? nu : 0.0, name)
                                 : 0.0;
        r.cell[3] = formatNumber(P, DecimalFormat(ControlDecimalPlaces(r.cell[3]) - 2));
    }
}

void SwitchDegreesOfFreedom(std::vector<EventRow>& rows, int count, bool toDof) {
    for (int i = 1; i <= count && i < int(rows.size()); ++i) {
        QString& c = rows[std::size_t(i)].cell[5];
        const double v = num(c);
        if (toDof)
            c = v > 1.0 ? countText(v - 1.0) : QString();
        else
            c = v > 0.0 ? countText(v + 1.0) : QString();
    }
}

// Searches from the end, so blank rows between filled ones are counted in. 0 means that no row is
// filled.
int LastFilledRow(const std::vector<EventRow>& rows) {
    for (int i = int(rows.size()) - 1; i >= 1; --i) {
        if (!rows[std::size_t(i)].empty())
            return i;
    }
    return 0;
}

std::vector<EventRow> EventRowsFromTables(const StressWorksheet& events,
                                          const ParameterRecord& subject, bool dof) {
    std::vector<EventRow> rows(kMaxEvents + 1);
    // The table's values are multiplied by this factor for display and divided by it in
    // StoreEvents. A factor of 0 counts as 1, so that the division there is possible.
    const double f = subject.ToleranceUnitFactor == 0.0 ? 1.0 : subject.ToleranceUnitFactor;
    const int ud = int(subject.UnitsDigits);
    const Modes m{false, dof};
    for (int i = 1; i <= kMaxEvents; ++i) {
        EventRow& r = rows[std::size_t(i)];
        r.cell[1] = events.StressEventName[i];
        // The unit change also moves the decimals: a format with five decimals and a ud of 3 shows
        // two. StoreEvents adds ud back.
        r.cell[2] = shownOrEmpty(events.StressLimit[i] * f,
                                 DecimalFormat(DecimalPlacesOf(events.StressLimitFormat[i]) - ud));
        r.cell[3] = shownOrEmpty(events.StressConfidence[i], events.StressConfidenceFormat[i]);
        r.cell[4] =
            shownOrEmpty(events.StressUncertainty[i] * f,
                         DecimalFormat(DecimalPlacesOf(events.StressUncertaintyFormat[i]) - ud));
        const double d = events.StressDegFreedom[i];
        // The table holds a sample size. Values of 1 or less and of 5000 or more mean infinite and
        // leave the cell empty.
        if (d > 1.0 && d < 5000.0)
            r.cell[5] = countText(dof ? d - 1.0 : d);
        r.cell[6] = shownOrEmpty(events.StressResponseCoefficient[i],
                                 events.StressResponseCoefficientFormat[i]);
        // Computes from the texts just formatted, not from the table's doubles. It fills in row.u,
        // row.R and cell 7, which the table does not supply.
        if (!r.empty())
            ComputeEventRow(r, m, events.StressLimitEntered[i] != 0, QString());
    }
    return rows;
}

// Writes the rows back in the table's units and returns the text for the total's degrees of
// freedom, empty when no row is filled. Column 3 is saved as a confidence, so the rows must be
// showing confidence levels, and dof must tell how column 5 is shown.
QString StoreEvents(StressWorksheet& events, ParameterRecord& subject,
                    TextArray<31>& degreesOfFreedomFormats, const std::vector<EventRow>& rows,
                    const Total& total, bool dof) {
    if (subject.ToleranceUnitFactor == 0.0)
        subject.ToleranceUnitFactor = 1.0;
    const double f = subject.ToleranceUnitFactor;
    const int ud = int(subject.UnitsDigits);
    const int n = LastFilledRow(rows);
    events.StressEventCount = qint16(n);
    // Resets the full range first, so that events from a longer earlier list do not remain behind
    // the last filled row.
    for (int i = 1; i <= kMaxEvents; ++i) {
        events.StressEventName[i].clear();
        events.StressLimit[i] = 0.0;
        events.StressLimitFormat[i] = QStringLiteral("#,##0.000");
        events.StressConfidence[i] = 0.0;
        events.StressConfidenceFormat[i] = QStringLiteral("##0.00");
        events.StressUncertainty[i] = 0.0;
        events.StressUncertaintyFormat[i] = QStringLiteral("#,##0.000");
        events.StressDegFreedom[i] = 0.0;
        degreesOfFreedomFormats[i] = QStringLiteral("#,##0");
        events.StressResponseCoefficient[i] = 0.0;
        events.StressResponseCoefficientFormat[i] = QStringLiteral("#,##0.000");
    }
    events.StressTotalUncertainty = 0.0;
    events.StressTotalFormat = QStringLiteral("#,##0.000");
    if (n == 0)
        return {};
    for (int i = 1; i <= n; ++i) {
        const EventRow& r = rows[std::size_t(i)];
        events.StressEventName[i] = r.cell[1];
        events.StressLimit[i] = num(r.cell[2]) / f;
        events.StressLimitFormat[i] = DecimalFormat(ControlDecimalPlaces(r.cell[2]) + ud);
        events.StressConfidence[i] = num(r.cell[3]);
        events.StressConfidenceFormat[i] = FormatLike(r.cell[3]);
        // The uncertainty as last computed, not as its cell rounds it.
        events.StressUncertainty[i] = (r.u != 0.0 ? r.u : num(r.cell[4])) / f;
        events.StressUncertaintyFormat[i] = DecimalFormat(ControlDecimalPlaces(r.cell[4]) + ud);
        const double x = num(r.cell[5]);
        // Converts to the sample size form: 9 degrees of freedom are stored as 10, a size of 10 as
        // it is. Entries that mean infinite become 0.
        events.StressDegFreedom[i] = dof ? (x > 0.0 ? x + 1.0 : 0.0) : (x > 1.0 ? x : 0.0);
        events.StressResponseCoefficient[i] = num(r.cell[6]);
        events.StressResponseCoefficientFormat[i] = FormatLike(r.cell[6]);
    }
    // The combined value as computed, not as the panel rounds it.
    events.StressTotalUncertainty = total.u / f;
    events.StressTotalFormat = DecimalFormat(total.decimals + ud);
    return total.dofText;
}

// Finds the missing one of confidence c and limits L for uncertainty u; c wins when both are
// given. The written flags tell the caller which value was set, and both stay false when neither
// input is above zero. The d argument is degrees of freedom plus one. With c = 95, u = 2 and d = 0
// the factor is about 1.96 and the limits about 3.92.
MainRow StressMainRow(bool& errorFlag, double u, double c, double L, double d) {
    MainRow m{c, L, false, false};
    const bool finite = d > 1.0 && d < 5000.0;
    if (c > 0.0) {
        double k = 0.0;
        // 100 % has no Student's t quantile: the uniform factor, as without
        // degrees of freedom (not limits of 0).
        if (finite && c < 100.0)
            StudentsTQuantile(c / 100.0, coverageDegreesOfFreedom(d - 1.0), k);
        else {
            const SearchResult normal = CoverageFromContainment(c, k);
            k = normal.value;
            // The flag is raised but not cleared here, so an error noted earlier by the caller
            // survives.
            if (normal.failed)
                errorFlag = true;
        }
        m.limits = k * u;
        m.limitsWritten = true;
    } else if (L > 0.0) {
        if (!finite) {
            ContainmentFromCoverage(L, u, m.confidence);
        } else if (u > 0.0) {
            const double n = std::nearbyint(d);  // halves to the even integer
            m.confidence = 100.0 * tDistribution(L / u, n - 1.0);
        }
        m.confidenceWritten = true;
    }
    return m;
}

// Takes d in the stored form, one above the degrees of freedom, so 10 reads as 9. Both 0 and
// values from 5000 up read as infinity, and without an uncertainty there is no text.
QString StressMainRowDofText(double u, double d) {
    if (!(u > 0.0))
        return {};
    if (d != 0.0 && d < 5000.0)
        return formatNumber(d - 1.0, QStringLiteral("#,##0"));
    return kInfinity;
}

StressReportData ComputeStressForReport(const Analysis& analysis, const Session& session) {
    StressReportData d;
    const bool dof = session.StressDegFreedomOption;
    d.rows = EventRowsFromTables(analysis.stress, analysis.records.SUParameter, dof);
    // The rows must be built before this line, since the count covers whichever reaches further,
    // the stored number of events or the last filled row.
    d.count = std::max<int>(analysis.stress.StressEventCount, LastFilledRow(d.rows));
    d.total =
        ComputeTotal(d.rows, d.count, Modes{false, dof}, analysis.records.SUParameter.OffsetUnits);
    return d;
}

}  // namespace stress
