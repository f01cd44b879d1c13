/*
 * Fills the area and units lists from the units database and derives how many tolerance units make
 * one nominal unit. The factor rule sits in one function without side effects; the layers above it
 * add the refusal message, store the "ppm" ratio and move list selections. The overloads taking a
 * session or settings forward to the one taking a database path. Filling a units list replaces the
 * shared UnitRatios, and CheckRelativeUnits later reads its multipliers from there by position, so
 * the positions it gets must belong to the list filled last. The conversions through the hidden
 * lists refill those lists first, then select the units, then compute.
 */
#include "data/ui/UnitsSelection.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <cmath>

#include "data/UnitsDatabase.h"
#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EntryHelpers.h"
#include "ui/SharedResources.h"

bool MeasurementAreaEdited = false;

namespace {

// Compared exactly and case-sensitively, so "PPM" would count as an ordinary unit with its own
// multiplier.
const QString kPpm = QStringLiteral("ppm");

// Depth of the UnitsFillScope objects now alive. While it is 0, loadErrorTold holds nothing back
// and each failed fill shows its message.
int fillScopes = 0;
bool loadErrorTold = false;

// Rejects NaN and infinity as well as zero and negative values, so both sides of a ratio are
// finite and positive before they are divided.
bool usable(double ratio) {
    return std::isfinite(ratio) && ratio > 0.0;
}

// Set means the factor is valid. Refused means a multiplier could not be used and the factor was
// put to 1. PpmOfZero means nothing was written, so the caller still has its earlier factor.
enum class Factor { Set, PpmOfZero, Refused };

// The tolerance units per nominal unit, the rule every conversion shares.
// ppmRatio receives |nominal| / 1000000 for a "ppm" tolerance unit.
Factor unitsFactor(bool noArea, const QString& nominalUnits, const QString& toleranceUnits,
                   double nominalRatio, double toleranceRatio, double nominal, double& factor,
                   double& ppmRatio) {
    // This test has to come first: with "ppm" on both sides the factor is 1, while the last
    // branches would scale it by the nominal value.
    if (noArea || nominalUnits == kPpm) {
        factor = 1.0;
    } else if (toleranceUnits != kPpm) {
        // A stored multiplier of 0, or none, never divides.
        if (!usable(nominalRatio) || !usable(toleranceRatio)) {
            factor = 1.0;
            return Factor::Refused;
        }
        // With a nominal multiplier of 1 and a tolerance multiplier of 0.001 the factor is 1000:
        // one nominal unit is 1000 tolerance units.
        factor = nominalRatio / toleranceRatio;
    } else if (nominal != 0.0) {
        // For a nominal of 50 the factor is 20000 and ppmRatio is 0.00005, the size of one ppm in
        // nominal units. The absolute value keeps both positive for a negative nominal.
        factor = 1000000.0 / std::abs(nominal);
        ppmRatio = 1.0 / factor;
    } else {
        return Factor::PpmOfZero;
    }
    return Factor::Set;
}

void setSharedRatio(int position, double ratio) {
    SharedResources& r = SharedResources::instance();
    const qsizetype slot = static_cast<qsizetype>(position) + 1;
    if (slot > 0 && slot < r.UnitRatios.size())
        r.UnitRatios[slot] = ratio;
}

// The factor of a conversion into factor, a refused one told; a ppm tolerance
// unit leaves its ratio (also in ppmRatio) in the shared list at position.
// False for a ppm tolerance of a zero nominal, factor then kept.
bool takeUnitsFactor(const QString& unitsDatabasePath, bool noArea, const QString& nominalUnits,
                     const QString& toleranceUnits, double nominalRatio, double toleranceRatio,
                     double nominal, int position, double& factor, double& ppmRatio) {
    // Working on a copy means the caller's factor changes only after the zero-nominal case has
    // been ruled out.
    double f = factor;
    const Factor result = unitsFactor(noArea, nominalUnits, toleranceUnits, nominalRatio,
                                      toleranceRatio, nominal, f, ppmRatio);
    if (result == Factor::PpmOfZero)
        return false;
    factor = f;
    // A refused conversion still counts as done: the factor is 1 and the answer is true. The
    // ppmRatio test relies on callers passing it in as 0, because a non-zero value is read as a
    // sign that the "ppm" branch ran.
    if (result == Factor::Refused)
        tellRefusedConversion(unitsDatabasePath, nominalUnits, toleranceUnits);
    else if (ppmRatio != 0.0)
        setSharedRatio(position, ppmRatio);
    return true;
}

// The factor from the hidden lists, as they now stand.
void hiddenListsFactor(const QString& unitsDatabasePath, bool noArea, double nominal,
                       const QString& nominalUnits, const QString& toleranceUnits, double& factor) {
    // Both hidden lists must exist; the callers test this before they come here. The positions are
    // read once, so the ratios and the later write to the tolerance list refer to the same
    // entries. A list with no selection gives -1, for which unitRatioAt answers 1.
    SharedResources& r = SharedResources::instance();
    QComboBox* nominalBox = r.NominalUnitsBox;
    QComboBox* offsetBox = r.OffsetUnitsBox;
    const int n = nominalBox->currentIndex();
    const int t = offsetBox->currentIndex();
    double ppmRatio = 0.0;
    // Failure means "ppm" of a zero nominal: the tolerance list moves to the nominal unit's
    // position and the factor stays as it was. On success a "ppm" ratio is also written to the
    // list entry itself, because unitRatioAt prefers the entry's own data to the shared list.
    if (!takeUnitsFactor(unitsDatabasePath, noArea, nominalUnits, toleranceUnits,
                         unitRatioAt(nominalBox, n), unitRatioAt(offsetBox, t), nominal, t, factor,
                         ppmRatio))
        offsetBox->setCurrentIndex(n);
    else if (ppmRatio != 0.0)
        offsetBox->setItemData(t, ppmRatio, kUnitRatioRole);
    // The factor is already 1 in this case; this brings the tolerance selection into line with it.
    if (nominalUnits == kPpm)
        offsetBox->setCurrentIndex(nominalBox->currentIndex());
}

}  // namespace

bool KeepUnitsOfArea(const QString& unitsDatabasePath, const QString& area,
                     ParameterRecord& parameter) {
    ParameterRecord& p = parameter;
    if (area.isEmpty()) {
        // The answer tells whether the record changed, so a record already without units reports
        // false and its factor is not touched.
        if (p.NominalUnits.isEmpty() && p.OffsetUnits.isEmpty())
            return false;
        p.NominalUnits.clear();
        p.OffsetUnits.clear();
        p.ToleranceUnitFactor = 1.0;
        return true;
    }
    QList<UnitEntry> entries;
    if (!readAreaUnits(unitsDatabasePath, area, entries).ok() || entries.isEmpty())
        return false;
    // Stays at the first entry when no unit qualifies. With multipliers 1000, 1 and 0.001 the base
    // is position 1; a "ppm" entry is passed over even if its multiplier is 1.
    int base = 0;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].multiplier == 1.0 && entries[i].units.trimmed() != kPpm)
            base = i;
    }
    // The position of a unit in the area (the last equal one), -1 for none.
    const auto positionOf = [&entries](const QString& units) {
        int at = -1;
        for (int i = 0; i < entries.size(); ++i) {
            if (entries[i].units.trimmed() == units.trimmed())
                at = i;
        }
        return at;
    };
    // Both positions are looked up before either unit is replaced, so each test judges the unit
    // the record came with.
    int n = positionOf(p.NominalUnits), t = positionOf(p.OffsetUnits);
    // A blank unit counts as kept even though its position may be -1; that is why the factor below
    // tests both positions again.
    const bool nominalKept = p.NominalUnits.trimmed().isEmpty() || n >= 0;
    const bool toleranceKept = p.OffsetUnits.trimmed().isEmpty() || t >= 0;
    if (nominalKept && toleranceKept)
        return false;
    // The position moves along with the name, so the factor uses the multiplier of the replacement
    // unit.
    if (!nominalKept) {
        p.NominalUnits = entries[base].units;
        n = base;
    }
    if (!toleranceKept) {
        p.OffsetUnits = entries[base].units;
        t = base;
    }
    // A unit still blank has no entry to index, so the factor is then not computed. A "ppm"
    // tolerance of a zero nominal and an unusable multiplier also give no value; all of these end
    // as 1.0, without a message.
    const std::optional<double> factor =
        n >= 0 && t >= 0 ? relativeUnitsFactor(false, p.NominalUnits, p.OffsetUnits,
                                                entries[n].multiplier, entries[t].multiplier,
                                                p.NominalValue)
                         : std::nullopt;
    p.ToleranceUnitFactor = factor.value_or(1.0);
    return true;
}

void tellRefusedConversion(const Settings& settings, const QString& nominalUnits,
                           const QString& toleranceUnits) {
    tellRefusedConversion(settings.UnitsDatabasePath, nominalUnits, toleranceUnits);
}

void tellRefusedConversion(const QString& unitsDatabasePath, const QString& nominalUnits,
                           const QString& toleranceUnits) {
    // Only shows the message. The factor of 1 it mentions has already been set by unitsFactor.
    MsgBox(QStringLiteral("The units ") + nominalUnits + QStringLiteral(" and ") + toleranceUnits +
               QStringLiteral(" cannot be converted: one of them has no multiplier, or a "
                              "multiplier of 0, in the units database") +
               QLatin1Char('\n') + unitsDatabasePath + QStringLiteral(".") + QLatin1Char('\n') +
               QStringLiteral("The conversion factor stays 1.  Please correct the multiplier "
                              "in the units database."),
           MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Units Conversion Refused"));
}

UnitsFillScope::UnitsFillScope() {
    // Only the outermost scope clears the flag. A scope opened inside another, as when a window
    // that holds one calls ConvertToUnits, does not make the same message appear again.
    if (fillScopes++ == 0)
        loadErrorTold = false;
}

UnitsFillScope::~UnitsFillScope() {
    --fillScopes;
}

void FillMeasurementAreaList(Session& session, const Settings& settings, ListHolder holder) {
    FillMeasurementAreaList(session.ErrorFlag, settings.UnitsDatabasePath, holder);
}

void FillMeasurementAreaList(bool& errorFlag, const Settings& settings, ListHolder holder) {
    FillMeasurementAreaList(errorFlag, settings.UnitsDatabasePath, holder);
}

void FillMeasurementAreaList(bool& errorFlag, const QString& unitsDatabasePath, ListHolder holder) {
    // Clearing comes before the read, so a failed read leaves an empty list and not the areas of
    // an earlier fill.
    holder.clear();
    errorFlag = false;
    QStringList areas;
    // An unreadable database and one without areas are treated alike. The hourglass is turned off
    // here because the caller may have nothing more to do after the error.
    if (!readMeasurementAreas(unitsDatabasePath, areas).ok() || areas.isEmpty()) {
        errorFlag = true;
        ui().setHourglass(false);
        return;
    }
    holder.setItems(areas);
    // Reached with areas read but none held by the list afterwards. The error flag stays false in
    // this case, and grid cells are exempt.
    if (!holder.isGrid() && holder.count() == 0) {
        MsgBox(QStringLiteral("Measurement areas not found in (") + unitsDatabasePath +
                   QStringLiteral(")."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Velmoran Loading Error"));
        holder.setSelection(-1);
    }
}

void FillMeasurementAreaCell(bool& errorFlag, const QString& unitsDatabasePath, SpreadGrid* grid,
                             bool& told) {
    FillMeasurementAreaList(errorFlag, unitsDatabasePath, ListHolder(grid));
    // The caller owns told and passes the same variable for every cell, so filling many cells
    // shows one message.
    if (errorFlag && !told) {
        told = true;
        MsgBox(QStringLiteral("Measurement areas not found in (") + unitsDatabasePath +
                   QStringLiteral(")."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Velmoran Loading Error"));
    }
    // Cleared on failure too, so callers can't learn of a missing area list from this flag.
    errorFlag = false;
}

void FillUnitsCombo(const Settings& settings, ListHolder holder, QString& area, QString& units) {
    FillUnitsCombo(settings.UnitsDatabasePath, holder, area, units);
}

void FillUnitsCombo(const QString& unitsDatabasePath, ListHolder holder, QString& area,
                    QString& units, bool tellNoUnits) {
    holder.clear();
    // Returns before the shared ratios are touched, so UnitRatios still describes the previously
    // filled list.
    if (area.isEmpty()) {
        holder.setSelection(-1);
        return;
    }
    QList<UnitEntry> entries;
    if (!readAreaUnits(unitsDatabasePath, area, entries).ok()) {
        // Outside any scope the message is always shown; inside one, only for the first list that
        // fails.
        if (fillScopes == 0 || !loadErrorTold) {
            loadErrorTold = true;
            MsgBox(QStringLiteral("Units file not found in (") + unitsDatabasePath +
                       QStringLiteral(")."),
                   MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Units Loading Error"));
        }
        return;
    }
    if (entries.isEmpty()) {
        if (tellNoUnits)
            MsgBox(QStringLiteral("No units found"), MsgButtons::OK, MsgIcon::Information,
                   QStringLiteral("No Units Available"));
        return;
    }
    // Written back to the caller, but only once units were found; the early returns leave the text
    // untrimmed.
    units = units.trimmed();
    QStringList names;
    QList<double> ratios;
    int selected = 0;
    for (int i = 0; i < entries.size(); ++i) {
        const UnitEntry& u = entries[i];
        names << u.units;
        ratios << u.multiplier;
        const QString name = u.units.trimmed();
        // There is no break, so the last match wins. An empty units text looks for the base unit
        // instead of a name, and units itself stays empty even though an entry gets selected.
        if (units.isEmpty() ? (u.multiplier == 1.0 && name != kPpm) : name == units)
            selected = i;
    }
    SharedResources& r = SharedResources::instance();
    // The leading 1.0 answers for "nothing selected": position -1 reads slot 0 and position 0
    // reads slot 1. Multipliers 1 and 0.001 are stored as 1, 1, 0.001.
    r.UnitRatios = QList<double>{1.0} + ratios;
    holder.setItems(names, ratios);
    // A grid cell shows the given text even when the area has no such unit; a list falls back to
    // its first entry.
    if (holder.isGrid())
        holder.setText(units);
    else
        holder.setSelection(selected);
}

double unitRatioAt(const QComboBox* list, int position) {
    if (!list || position < 0 || position >= list->count())
        return 1.0;
    // The list's own data comes first because the shared ratios may belong to another list filled
    // since. They serve only for entries that carry no ratio.
    const QVariant ratio = list->itemData(position, kUnitRatioRole);
    return ratio.isValid() ? ratio.toDouble() : SharedResources::instance().unitRatio(position);
}

void ApplyUnitsSelection(const Settings& settings, double value, const QString& unitsA,
                         const QString& unitsB, double& result, const QString& area) {
    ApplyUnitsSelection(settings.UnitsDatabasePath, value, unitsA, unitsB, result, area);
}

void ApplyUnitsSelection(const QString& unitsDatabasePath, double value, const QString& unitsA,
                         const QString& unitsB, double& result, const QString& area) {
    SharedResources& r = SharedResources::instance();
    QComboBox* areas = r.MeasurementAreaBox;
    if (!areas || !r.NominalUnitsBox || !r.OffsetUnitsBox)
        return;
    const UnitsFillScope scope;
    // An empty area selects the first entry just to have filled lists; the factor is still 1, as
    // noArea is passed on below. An area that is not found gives -1 and leaves the selection where
    // it is.
    const int areaIndex = area.isEmpty() ? (areas->count() > 0 ? 0 : -1) : areas->findText(area);
    // Setting the index a combo box already has emits no change signal, so the click handler is
    // called directly when the selection would not move.
    if (areaIndex >= 0 && areas->currentIndex() != areaIndex)
        areas->setCurrentIndex(areaIndex);  // refills both units lists
    else
        r.MeasurementAreaBox_Click();
    // Pending events run before the units are looked up, so that findText searches the refilled
    // lists. A unit that is not there gives -1, which clears the selection and counts as ratio 1.
    ui().processEvents();
    r.NominalUnitsBox->setCurrentIndex(r.NominalUnitsBox->findText(unitsA));
    r.OffsetUnitsBox->setCurrentIndex(r.OffsetUnitsBox->findText(unitsB));
    ui().processEvents();
    hiddenListsFactor(unitsDatabasePath, area.isEmpty(), value, unitsA, unitsB, result);
}

void ConvertToUnits(QString& measurementArea, bool& errorFlag, const QString& unitsDatabasePath,
                    double nominal, QString& nominalUnits, QString& toleranceUnits,
                    double& factor) {
    SharedResources& r = SharedResources::instance();
    if (!r.MeasurementAreaBox || !r.NominalUnitsBox || !r.OffsetUnitsBox)
        return;
    const UnitsFillScope scope;
    // "None" reads as no area from here on.
    SelectComboText(errorFlag, r.MeasurementAreaBox, measurementArea);
    ui().processEvents();
    // FillUnitsCombo takes the area by non-const reference, so it gets a copy and the caller's
    // text stays as SelectComboText left it.
    QString area = measurementArea;
    // Both lists are filled from the same area, so a position means the same unit in each and in
    // the shared ratios. The unit texts are trimmed in place, which lets them match "ppm" exactly
    // in the factor rule.
    FillUnitsCombo(unitsDatabasePath, r.NominalUnitsBox, area, nominalUnits);
    FillUnitsCombo(unitsDatabasePath, r.OffsetUnitsBox, area, toleranceUnits);
    hiddenListsFactor(unitsDatabasePath, measurementArea.isEmpty(), nominal, nominalUnits,
                      toleranceUnits, factor);
}

void UnitsDigitsFromCombo(const QString& measurementArea, qint16& digits, double nominalValue) {
    SharedResources& r = SharedResources::instance();
    const QString nominalUnits = r.NominalUnitsBox->currentText();
    const QString offsetUnits = r.OffsetUnitsBox->currentText();
    // For a "ppm" tolerance entry this reads the ratio last stored by a conversion, so it belongs
    // to the nominal value of that conversion.
    const double n = unitRatioAt(r.NominalUnitsBox, r.NominalUnitsBox->currentIndex());
    const double t = unitRatioAt(r.OffsetUnitsBox, r.OffsetUnitsBox->currentIndex());
    // The digits follow the factor, so exact decades give exact digits.
    const double factor = usable(n) && usable(t) ? n / t : 1.0;
    UnitsDigits(measurementArea, nominalValue, nominalUnits, offsetUnits, factor, digits);
}

void installUnitsSelection(const QString& unitsDatabasePath) {
    // Captured by reference, so a path changed later is used without installing the handler again;
    // a temporary string must not be passed.
    setUnitsSelectionHandler([&unitsDatabasePath](double value, const QString& unitsA,
                                                  const QString& unitsB, double& result,
                                                  const QString& area) {
        ApplyUnitsSelection(unitsDatabasePath, value, unitsA, unitsB, result, area);
    });
}

void CheckRelativeUnits(Session& session, const Settings& settings, const QString& nominalUnits,
                        const QString& toleranceUnits, int& nominalIndex, int& toleranceIndex,
                        double nominalValue, const QString& area, double& factor) {
    CheckRelativeUnits(session.ErrorFlag, settings.UnitsDatabasePath, nominalUnits, toleranceUnits,
                       nominalIndex, toleranceIndex, nominalValue, area, factor);
}

void CheckRelativeUnits(bool& errorFlag, const Settings& settings, const QString& nominalUnits,
                        const QString& toleranceUnits, int& nominalIndex, int& toleranceIndex,
                        double nominalValue, const QString& area, double& factor) {
    CheckRelativeUnits(errorFlag, settings.UnitsDatabasePath, nominalUnits, toleranceUnits,
                       nominalIndex, toleranceIndex, nominalValue, area, factor);
}

void CheckRelativeUnits(bool& errorFlag, const QString& unitsDatabasePath,
                        const QString& nominalUnits, const QString& toleranceUnits,
                        int& nominalIndex, int& toleranceIndex, double nominalValue,
                        const QString& area, double& factor) {
    errorFlag = false;
    SharedResources& r = SharedResources::instance();
    double ppmRatio = 0.0;
    // The ratios come from the shared list, not from a combo box. A refused conversion returns
    // here too, with factor 1 and errorFlag false.
    if (takeUnitsFactor(unitsDatabasePath, area.isEmpty(), nominalUnits, toleranceUnits,
                        r.unitRatio(nominalIndex), r.unitRatio(toleranceIndex), nominalValue,
                        toleranceIndex, factor, ppmRatio))
        return;
    // The flag silences only the message; the index and errorFlag are set either way.
    if (!MeasurementAreaEdited)
        MsgBox(QStringLiteral(" Tolerance units can't be \"ppm\" when the Nominal Value ") +
                   QStringLiteral("\r\n") + QStringLiteral("is zero.  Please select another unit."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Undefined Relative Unit"));
    // Only the index is corrected. The units text is const here, so the caller has to take the new
    // tolerance unit from the index.
    toleranceIndex = nominalIndex;
    errorFlag = true;
}

// ---- begin: environment error source worksheet ----
std::optional<double> relativeUnitsFactor(bool noArea, const QString& nominalUnits,
                                          const QString& toleranceUnits, double nominalRatio,
                                          double toleranceRatio, double nominal) {
    // Refused and PpmOfZero both become an empty result, so a caller can't tell them apart. The
    // ppm ratio is dropped, as no list is there to keep it.
    double factor = 1.0, ppmRatio = 0.0;
    if (unitsFactor(noArea, nominalUnits, toleranceUnits, nominalRatio, toleranceRatio, nominal,
                    factor, ppmRatio) != Factor::Set)
        return std::nullopt;
    return factor;
}
// ---- end: environment error source worksheet ----
