/*
 * Carries values between a stored parameter row and the worksheet's boxes, driven by one table
 * that gives a box its column, shown form and written form. On the way in, parameterRowView reads
 * the whole row through a RowReader, gives up if a read failed, and then turns the values into box
 * texts and option choices. On the way out, parameterBoxValue turns a box text into the value for
 * its column. The functions keep no state between calls, so the spec option that a Null leaves
 * standing has to be passed in.
 */
#include "data/ParameterFieldMap.h"

#include <cmath>

#include "core/Reliability.h"
#include "data/ParameterRowReader.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"

namespace {

using S = FieldShown;
using W = FieldWritten;

}  // namespace

// The entries stand in box order: the index equals the box up to 43 and is one less from 45 on, so
// box 54 is at index 53. parameterFieldSpec counts on this, and an entry out of order would make
// it return another box's spec. The column texts are the keys for reading the row, so a spelling
// such as "Cal /Test Interval" has to stay as it is.
const std::array<FieldSpec, 54> kParameterFieldMap = {{
    {0, "Option", "Option", S::NotShown, W::TrimmedText},
    {1, "Manufacturer", "Manufacturer", S::NotShown, W::TrimmedText},
    {2, "Model Number", "Model Number", S::NotShown, W::TrimmedText},
    {3, "Serial Number", "Serial Number", S::NotShown, W::TrimmedText},
    {4, "Description", "Description", S::NotShown, W::NotWritten},
    {5, "Control Number", "Control Number", S::NotShown, W::TrimmedText},
    {6, "Parameter Name", "Parameter Name", S::Text, W::TrimmedText},
    {7, "Qualifier 1", "Qualifier 1", S::Text, W::TrimmedText},
    {8, "Qualifier 2", "Qualifier 2", S::Text, W::TrimmedText},
    {9, "Measurement Area", nullptr, S::NotShown, W::NotWritten},
    {10, "Nominal Value", "Nominal Value", S::NumberNominalUnits, W::Number},
    {11, "Nominal Units", nullptr, S::NotShown, W::NotWritten},
    {12, "Range", "Upper Range Limit", S::NumberNominalUnits, W::Number},
    {13, "Full Scale", "Full Scale", S::NumberNominalUnits, W::Number},
    {14, "Cal / Test Interval", "Cal /Test Interval", S::Number, W::Number},
    {15, "Interval Units", nullptr, S::NotShown, W::NotWritten},
    {16, "Offset Units", nullptr, S::NotShown, W::NotWritten},
    {17, "Tolerance Category", nullptr, S::NotShown, W::NotWritten},
    {18, "Upper Fixed Limit", "Upper Fixed Offset", S::NumberOffsetUnits, W::Number},
    {19, "Upper % of Reading", "Upper % of Reading", S::Number, W::Number},
    {20, "Upper % of Range", "Upper % of Range", S::Number, W::Number},
    {21, "Upper % of Scale", "Upper % of Scale", S::Number, W::Number},
    {22, "Lower Fixed LImit", "Lower Fixed Offset", S::NumberOffsetUnits, W::Number},
    {23, "Lower % of Reading", "Lower % of Reading", S::Number, W::Number},
    {24, "Lower % of Range", "Lower % of Range", S::Number, W::Number},
    {25, "Lower % of Scale", "Lower % of Scale", S::Number, W::Number},
    {26, "Physical Limit", "Physical Limit", S::NumberNominalUnits, W::Number},
    {27, "Test Multiplier", "Test Multiplier", S::Number, W::Number},
    {28, "Adj. Multiplier", "Adj Multiplier", S::Number, W::Number},
    {29, "Sig. Multiplier", "Sig Multiplier", S::Number, W::Number},
    {30, "Reliability Model", nullptr, S::NotShown, W::NotWritten},
    {31, "Coefficient a", "a", S::Number, W::Number},
    {32, "Coefficient b", "b", S::Number, W::Number},
    {33, "Coefficient c", "c", S::Number, W::Number},
    {34, "Revision Date", "Revision Date", S::NotShown, W::TrimmedText},
    {35, "EOP Reliability", "EOP", S::Number, W::Number},
    {36, "AOP Reliability", "AOP", S::Number, W::Number},
    {37, "BOP Reliability", "BOP", S::Number, W::Number},
    {38, "Range", "Lower Range Limit", S::NumberNominalUnits, W::Number},
    {39, "Symmetry Flag", nullptr, S::NotShown, W::NotWritten},
    {40, "Resolution Confidence Level", "Resolution Confidence", S::Number, W::Number},
    {41, "Resolution Limit Entered", nullptr, S::NotShown, W::NotWritten},
    {42, "Digital Resolution Type", "Digital Resolution Index", S::Code, W::NotWritten},
    {43, "\u00b1 Resolution Limits", "Resolution Limit", S::Number, W::Number},
    {45, "Resolution Increment", "Resolution Increment", S::Number, W::Number},
    {46, "Resolution Units", "Resolution Units Index", S::ResolutionUnits, W::NotWritten},
    {47, "Resolution Type", "Resolution Type", S::Code, W::NotWritten},
    {48, "Coverage Factor", "Coverage Factor", S::Number, W::Number},
    {49, "Standard Uncertainty", "Bias Uncertainty", S::NumberNominalUnits, W::Number},
    {50, "Degrees of Freedom", "Sample Size", S::DegreesOfFreedom, W::SampleSize},
    {51, "Confidence Level", "Confidence Level", S::Number, W::Number},
    {52, "Parameter Bias", "Bias Offset", S::NumberNominalUnits, W::Number},
    {53, "Expanded Uncertainty", "Error Limits", S::NumberNominalUnits, W::Number},
    {54, "Analysis Category", "Analysis Category", S::Text, W::UntrimmedText},
}};

const FieldSpec* parameterFieldSpec(int box) {
    if (box < 0 || box >= kParameterBoxCount || box == kMissingParameterBox)
        return nullptr;
    return &kParameterFieldMap[static_cast<std::size_t>(box < kMissingParameterBox ? box
                                                                                   : box - 1)];
}

namespace {

QString numberText(const QVariant& stored) {
    if (stored.isNull() || !stored.isValid())
        return QString();
    return plainNumberText(stored.toDouble());
}

}  // namespace

// With a Null, the two forms with units still append the blank and the units, so nominal units "V"
// give " V". ResolutionUnits gives an empty text here because parameterRowView picks that text
// from the row's two units.
QString parameterBoxText(const FieldSpec& field, const QVariant& stored,
                         const QString& nominalUnits, const QString& offsetUnits) {
    switch (field.shown) {
        case S::Text:
            return stored.isNull() ? QString() : stored.toString();
        case S::Number:
            return numberText(stored);
        case S::NumberNominalUnits:
            return numberText(stored) + QLatin1Char(' ') + nominalUnits;
        case S::NumberOffsetUnits:
            return numberText(stored) + QLatin1Char(' ') + offsetUnits;
        case S::DegreesOfFreedom: {
            const double n = stored.isNull() ? 0.0 : stored.toDouble();
            // A stored size of 10 shows "9". Without the test a Null, taken as 0, would show "-1".
            return n >= 1.0 ? plainNumberText(n - 1.0) : QStringLiteral("0");
        }
        case S::Code:
            return QString::number(stored.isNull() ? 0 : stored.toInt());
        case S::ResolutionUnits:
        case S::NotShown:
            break;
    }
    return QString();
}

QVariant parameterBoxValue(const FieldSpec& field, const QString& boxText) {
    switch (field.written) {
        case W::TrimmedText:
            return boxText.trimmed();
        case W::UntrimmedText:
            return boxText;
        case W::Number:
            // The units behind the number need no stripping: "12.5 V" stores 12.5.
            return ControlNumber(boxText);
        case W::SampleSize:
            // Undoes the subtraction in parameterBoxText, so "9" is stored as 10. A box without a
            // number counts as 0 and is stored as 1.
            return ControlNumber(boxText) + 1.0;
        case W::NotWritten:
            break;
    }
    return {};
}

QString relabelledNumberText(const QString& boxText, const QString& units) {
    return formatNumber(ControlNumber(boxText), FormatLike(boxText)) + QLatin1Char(' ') + units;
}

ResolutionCodes resolutionCodes(bool digital, bool truncation) {
    if (!digital)
        return {0, 0};
    return {1, static_cast<qint16>(truncation ? 1 : 0)};
}

// parameterRowView goes the other way with 3 + code: option 4 gives 1 here, and 1 gives 4 there.
// The two have to change together.
qint16 specOptionCode(int checkedTolOption) {
    switch (checkedTolOption) {
        case 4:
            return 1;
        case 5:
            return 2;
        default:
            return 0;
    }
}

QString toleranceCategoryOf(int tolOption) {
    switch (tolOption) {
        case 0:
            return QStringLiteral("Two-Sided");
        case 1:
            return QStringLiteral("SingleSidedUpper");
        case 2:
            return QStringLiteral("SingleSidedLower");
        default:
            return QString();
    }
}

// Searches through toleranceCategoryOf, so the three spellings stand in one place. The loop ends
// before the numbers for which that function returns an empty text, so an empty category gives -1.
int sidednessOption(const QString& category) {
    for (int i = 0; i < 3; ++i) {
        if (category == toleranceCategoryOf(i))
            return i;
    }
    return -1;
}

QStringList parameterIntervalUnits() {
    return {QStringLiteral("Hours"), QStringLiteral("Days"), QStringLiteral("Weeks"),
            QStringLiteral("Months"), QStringLiteral("Years")};
}

QStringList parameterReliabilityModels() {
    return QStringList(kReliabilityModelNames.begin(), kReliabilityModelNames.end());
}

QStringList parameterAnalysisCategories() {
    return {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A,B")};
}

// Case counts in the comparison: "days" is not found among the interval units.
int listedEntry(const QStringList& list, const QString& text) {
    return text.isEmpty() ? -1 : static_cast<int>(list.indexOf(text));
}

std::optional<ParameterRowView> parameterRowView(const RecordSet& set, int row,
                                                 qint16 previousSpecOption, QString* why) {
    RowReader r(set, row);
    // The whole row is read first, so that a row that cannot be read shows
    // nothing of itself.
    QVariant typed[kParameterBoxCount];
    // The array is indexed by box number, not by table position. Slot 44 and the boxes skipped
    // here stay invalid QVariants, which count as Null.
    for (const FieldSpec& f : kParameterFieldMap) {
        if (f.column && f.shown != S::NotShown) {
            r.fitsLength(QLatin1String(f.column));
            typed[f.box] = r.typed(QLatin1String(f.column));
        }
    }
    // The positions in this list are used as numbers below: 0 to 5 through text(), 6 for the spec
    // option, 7 for symmetry and 8 for the increment flag, so a new name belongs at the end. The
    // entries from "Revision Date" on go into no field of the view; they are read so that a value
    // that does not fit refuses the row.
    const char* others[] = {"Measurement Area",
                            "Nominal Units",
                            "Offset Units",
                            "Tolerance Category",
                            "Reliability Model",
                            "Interval Units",
                            "Spec Option",
                            "Symmetric Specs",
                            "Resolution Increment Entered",
                            "Revision Date",
                            "Option",
                            "Manufacturer",
                            "Model Number",
                            "Serial Number",
                            "Control Number",
                            "Description"};
    QVariant other[std::size(others)];
    for (std::size_t i = 0; i < std::size(others); ++i) {
        r.fitsLength(QLatin1String(others[i]));
        other[i] = r.typed(QLatin1String(others[i]));
    }
    if (r.failed()) {
        if (why)
            *why = r.why();
        return std::nullopt;
    }
    const auto text = [&](int i) { return other[i].isNull() ? QString() : other[i].toString(); };

    ParameterRowView v;
    v.measurementArea = text(0);
    v.nominalUnits = text(1);
    v.offsetUnits = text(2);
    v.toleranceCategory = text(3);
    v.reliabilityModel = text(4);
    v.intervalUnits = text(5);

    v.resolutionUnits = {v.nominalUnits, v.offsetUnits};
    const QVariant unitsIndex = typed[46];
    // Index 1 alone chooses the offset units. A Null, a 0 or a stray 5 falls back to entry 0,
    // which keeps the access to the two-entry list below in range.
    v.resolutionUnitsEntry = !unitsIndex.isNull() && unitsIndex.toInt() == 1 ? 1 : 0;
    // The chosen units are then found again by their text: equal units end on
    // the first entry.
    const QString unitsText = v.resolutionUnits[v.resolutionUnitsEntry];
    if (!unitsText.isEmpty())
        v.resolutionUnitsEntry = static_cast<int>(v.resolutionUnits.indexOf(unitsText));
    v.boxes[46] = unitsText;

    v.sidedness = sidednessOption(v.toleranceCategory);
    if (other[6].isNull()) {
        v.specOption = previousSpecOption;
    } else {
        v.specOption = static_cast<qint16>(other[6].toInt());
    }
    // Codes 0 to 2 give buttons 3 to 5. Another stored code stays in specOption but checks no
    // button.
    v.specOptionButton = v.specOption >= 0 && v.specOption <= 2 ? 3 + v.specOption : -1;

    v.intervalUnitsEntry = listedEntry(parameterIntervalUnits(), v.intervalUnits);
    v.reliabilityModelEntry = listedEntry(parameterReliabilityModels(), v.reliabilityModel);

    // Box 46 already has its text, and 42 and 47 get theirs below because a Null in 42 is filled
    // from 47. A box not handled here or there stays without a value, so its present text is left
    // alone.
    for (const FieldSpec& f : kParameterFieldMap) {
        switch (f.shown) {
            case S::Text:
            case S::Number:
            case S::NumberNominalUnits:
            case S::NumberOffsetUnits:
            case S::DegreesOfFreedom:
                v.boxes[f.box] = parameterBoxText(f, typed[f.box], v.nominalUnits, v.offsetUnits);
                break;
            default:
                break;
        }
    }

    // The flag is taken over for any category, but enabling and mirroring happen for two-sided
    // tolerances only.
    v.symmetric = !other[7].isNull() && other[7].toBool();
    if (v.toleranceCategory == toleranceCategoryOf(0)) {
        v.symmetricEnabled = true;
        v.lowerLimits = v.symmetric ? 1 : 0;
        if (v.symmetric) {
            // This overwrites what the loop above put in the lower boxes, so it must run after it.
            // The stored row is not changed: a lower offset that differs from the upper one is
            // merely not shown.
            for (const auto& [lower, upper] : {std::pair{22, 18}, {23, 19}, {25, 21}, {24, 20}})
                v.boxes[lower] = v.boxes[upper];
        }
    }

    // The text " B " gives entry 1. One that is not listed, such as "C", makes indexOf return -1,
    // which the maximum turns into entry 0. A blank text leaves the entry at -1.
    const QString category = v.boxes[54].value_or(QString()).trimmed();
    if (!category.isEmpty())
        v.analysisCategoryEntry =
            std::max(0, static_cast<int>(parameterAnalysisCategories().indexOf(category)));

    // A Null digital type repeats the display type's value.
    int t = typed[47].isNull() ? 0 : typed[47].toInt();
    v.boxes[47] = QString::number(t);
    v.displayType = t == 0 || t == 1 ? t : -1;
    if (!typed[42].isNull())
        t = typed[42].toInt();
    v.boxes[42] = QString::number(t);
    // A code other than 0 and 1 checks no option, yet its number stays in the box text: 3 shows
    // "3" with digitalType -1.
    v.digitalType = t == 0 || t == 1 ? t : -1;

    if (!other[8].isNull())
        v.resolutionIncrementEntered = other[8].toBool();

    const auto above0 = [](const QVariant& x) { return !x.isNull() && x.toDouble() > 0.0; };
    // One positive value among the standard (49) and the expanded uncertainty (53) is enough;
    // Null, zero and negative values do not count.
    v.refStandardEnabled = above0(typed[49]) || above0(typed[53]);
    return v;
}
