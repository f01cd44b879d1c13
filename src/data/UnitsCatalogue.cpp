/*
 * Holds a built-in table of measurement areas with their units and writes it into a units
 * database. Each unit array carries factors to one base unit, and kCatalogue ties the arrays to
 * areas, some of which share an array. unitsCatalogue() lends the table out for reading, while
 * writeUnitsCatalogue() inserts it row by row inside one transaction. The database's tables have
 * to exist by then, so createUnitsDatabaseWithCatalogue() creates the file first, then fills it,
 * and removes it if the filling fails.
 */
#include "data/UnitsCatalogue.h"

#include <QFile>
#include <numbers>

#include "data/UnitsDatabase.h"

namespace {

// Exact by definition: the international inch, pound and standard gravity.
constexpr double kInch = 0.0254;
// 0.3048 m. The factors below are built from these few constants, so that related units agree with
// each other.
constexpr double kFoot = 12.0 * kInch;
constexpr double kPound = 0.45359237;
constexpr double kGravity = 9.80665;
// The weight of one pound under standard gravity, about 4.44822 N; psi, the ounce-force and the
// torque units rest on it.
constexpr double kPoundForce = kPound * kGravity;
// 231 cubic inches in cubic metres, about 0.00378541; shared by kVolume and kFlow.
constexpr double kUsGallon = 231.0 * kInch * kInch * kInch;
constexpr double kDegree = std::numbers::pi / 180.0;

// Symbol, name and the factor that turns a value into the unit with factor 1.0: 5 mV is 5 × 1e-3 =
// 0.005 V. Converting between two units of an array multiplies by one factor and divides by the
// other. The AC and DC voltage areas both use this array, so a change here reaches both.
constexpr CatalogueUnit kVoltage[] = {{"nV", "nanovolt", 1e-9},
                                      {"µV", "microvolt", 1e-6},
                                      {"mV", "millivolt", 1e-3},
                                      {"V", "volt", 1.0},
                                      {"kV", "kilovolt", 1e3}};
constexpr CatalogueUnit kCurrent[] = {{"pA", "picoampere", 1e-12}, {"nA", "nanoampere", 1e-9},
                                      {"µA", "microampere", 1e-6}, {"mA", "milliampere", 1e-3},
                                      {"A", "ampere", 1.0},        {"kA", "kiloampere", 1e3}};
// Here "milliohm" is spelled out as a symbol too: "mohm" and "Mohm" would differ only in case, but
// by a factor of 1e9 in value.
constexpr CatalogueUnit kResistance[] = {{"µohm", "microohm", 1e-6}, {"milliohm", "milliohm", 1e-3},
                                         {"ohm", "ohm", 1.0},        {"kohm", "kiloohm", 1e3},
                                         {"Mohm", "megaohm", 1e6},   {"Gohm", "gigaohm", 1e9},
                                         {"Tohm", "teraohm", 1e12}};
constexpr CatalogueUnit kCapacitance[] = {{"pF", "picofarad", 1e-12},
                                          {"nF", "nanofarad", 1e-9},
                                          {"µF", "microfarad", 1e-6},
                                          {"mF", "millifarad", 1e-3},
                                          {"F", "farad", 1.0}};
constexpr CatalogueUnit kInductance[] = {{"nH", "nanohenry", 1e-9},
                                         {"µH", "microhenry", 1e-6},
                                         {"mH", "millihenry", 1e-3},
                                         {"H", "henry", 1.0}};
constexpr CatalogueUnit kPower[] = {{"nW", "nanowatt", 1e-9},
                                    {"µW", "microwatt", 1e-6},
                                    {"mW", "milliwatt", 1e-3},
                                    {"W", "watt", 1.0},
                                    {"kW", "kilowatt", 1e3}};
constexpr CatalogueUnit kFrequency[] = {{"Hz", "hertz", 1.0},
                                        {"kHz", "kilohertz", 1e3},
                                        {"MHz", "megahertz", 1e6},
                                        {"GHz", "gigahertz", 1e9}};
constexpr CatalogueUnit kTime[] = {{"ps", "picosecond", 1e-12}, {"ns", "nanosecond", 1e-9},
                                   {"µs", "microsecond", 1e-6}, {"ms", "millisecond", 1e-3},
                                   {"s", "second", 1.0},        {"min", "minute", 60.0},
                                   {"h", "hour", 3600.0},       {"d", "day", 86400.0}};
// Temperature differences: a degree Celsius is a kelvin, a degree Fahrenheit
// or Rankine 5/9 of one; the offsets of the scales do not enter a deviation.
constexpr CatalogueUnit kTemperature[] = {{"mK", "millikelvin", 1e-3},
                                          {"°F", "degree Fahrenheit", 5.0 / 9.0},
                                          {"°R", "degree Rankine", 5.0 / 9.0},
                                          {"K", "kelvin", 1.0},
                                          {"°C", "degree Celsius", 1.0}};
// In metres: a microinch is 2.54e-8 and a mile 5280 × 0.3048 = 1609.344.
constexpr CatalogueUnit kLength[] = {
    {"nm", "nanometre", 1e-9},  {"µm", "micrometre", 1e-6},    {"µin", "microinch", 1e-6 * kInch},
    {"mm", "millimetre", 1e-3}, {"cm", "centimetre", 1e-2},    {"in", "inch", kInch},
    {"ft", "foot", kFoot},      {"yd", "yard", 3.0 * kFoot},   {"m", "metre", 1.0},
    {"km", "kilometre", 1e3},   {"mi", "mile", 5280.0 * kFoot}};
// The base is the kilogram and not the gram, so the prefixes are shifted by a thousand: a
// milligram is 1e-6. An ounce is a sixteenth of a pound, about 0.0283495 kg.
constexpr CatalogueUnit kMass[] = {{"µg", "microgram", 1e-9}, {"mg", "milligram", 1e-6},
                                   {"g", "gram", 1e-3},       {"oz", "ounce", kPound / 16.0},
                                   {"lb", "pound", kPound},   {"kg", "kilogram", 1.0},
                                   {"t", "tonne", 1e3}};
constexpr CatalogueUnit kPressure[] = {
    {"Pa", "pascal", 1.0},
    {"hPa", "hectopascal", 1e2},
    {"mbar", "millibar", 1e2},
    {"mmHg", "millimetre of mercury (conventional)", 13.5951 * kGravity},
    {"torr", "torr", 101325.0 / 760.0},
    {"inH2O", "inch of water (conventional)", 1000.0 * kGravity* kInch},
    {"kPa", "kilopascal", 1e3},
    {"inHg", "inch of mercury (conventional)", 13.5951 * kGravity * 25.4},
    {"psi", "pound-force per square inch", kPoundForce / (kInch * kInch)},
    {"bar", "bar", 1e5},
    {"atm", "standard atmosphere", 101325.0},
    {"MPa", "megapascal", 1e6}};
// In newtons. A kilogram-force is one kilogram times standard gravity, so its factor is kGravity
// itself.
constexpr CatalogueUnit kForce[] = {{"dyn", "dyne", 1e-5},
                                    {"mN", "millinewton", 1e-3},
                                    {"ozf", "ounce-force", kPoundForce / 16.0},
                                    {"N", "newton", 1.0},
                                    {"lbf", "pound-force", kPoundForce},
                                    {"kgf", "kilogram-force", kGravity},
                                    {"kN", "kilonewton", 1e3}};
// In newton metres, force times arm: a pound-force foot is about 1.35582, twelve times the
// pound-force inch.
constexpr CatalogueUnit kTorque[] = {
    {"ozf·in", "ounce-force inch", kPoundForce / 16.0 * kInch}, {"mN·m", "millinewton metre", 1e-3},
    {"lbf·in", "pound-force inch", kPoundForce* kInch},         {"N·m", "newton metre", 1.0},
    {"lbf·ft", "pound-force foot", kPoundForce* kFoot},         {"kN·m", "kilonewton metre", 1e3}};
// In cubic metres per second, so each factor is a volume divided by the seconds of its time unit:
// a litre per minute is 1e-3 / 60, about 1.66667e-5.
constexpr CatalogueUnit kFlow[] = {{"mL/min", "millilitre per minute", 1e-6 / 60.0},
                                   {"L/h", "litre per hour", 1e-3 / 3600.0},
                                   {"L/min", "litre per minute", 1e-3 / 60.0},
                                   {"gal/min", "US gallon per minute", kUsGallon / 60.0},
                                   {"cfm", "cubic foot per minute", kFoot* kFoot* kFoot / 60.0},
                                   {"L/s", "litre per second", 1e-3},
                                   {"m³/h", "cubic metre per hour", 1.0 / 3600.0},
                                   {"m³/s", "cubic metre per second", 1.0}};
constexpr CatalogueUnit kVolume[] = {{"µL", "microlitre", 1e-9},
                                     {"mL", "millilitre", 1e-6},
                                     {"L", "litre", 1e-3},
                                     {"gal", "US gallon", kUsGallon},
                                     {"m³", "cubic metre", 1.0}};
// In metres per second: a mile per hour is 1609.344 / 3600 = 0.44704.
constexpr CatalogueUnit kSpeed[] = {{"km/h", "kilometre per hour", 1.0 / 3.6},
                                    {"ft/s", "foot per second", kFoot},
                                    {"mph", "mile per hour", 5280.0 * kFoot / 3600.0},
                                    {"m/s", "metre per second", 1.0}};
constexpr CatalogueUnit kAcceleration[] = {{"m/s²", "metre per second squared", 1.0},
                                           {"gn", "standard gravity", kGravity}};
// In radians: a second of arc is a degree divided by 3600, about 4.84814e-6.
constexpr CatalogueUnit kAngle[] = {{"µrad", "microradian", 1e-6},
                                    {"arcsec", "second of arc", kDegree / 3600.0},
                                    {"arcmin", "minute of arc", kDegree / 60.0},
                                    {"mrad", "milliradian", 1e-3},
                                    {"°", "degree", kDegree},
                                    {"rad", "radian", 1.0}};
// The percent is itself the base here, with factor 1.0, while kRatio gives "%" the factor 1e-2: 50
// %RH stays 50, but 50 % becomes 0.5.
constexpr CatalogueUnit kHumidity[] = {{"%RH", "percent relative humidity", 1.0}};
// Quantities that are themselves ratios (gain, efficiency, attenuation as a
// factor); "ppm" of a nominal value is offered by the other areas.
constexpr CatalogueUnit kRatio[] = {{"%", "percent", 1e-2}, {"ratio", "ratio", 1.0}};

// Area name, units group, units, and whether the area is also offered "ppm". The order is part of
// the data: writeUnitsCatalogue numbers the areas by their place, from AC Current as 1 to Volume
// as 23, so an area put in between shifts the index of all behind it in databases written
// afterwards. Humidity, Ratio and Temperature go without "ppm".
constexpr CatalogueArea kCatalogue[] = {
    {"AC Current", "Amperes", kCurrent, true},
    {"AC Voltage", "Volts", kVoltage, true},
    {"Acceleration", "Accel", kAcceleration, true},
    {"Angle", "Angle", kAngle, true},
    {"Capacitance", "Farads", kCapacitance, true},
    {"DC Current", "Amperes", kCurrent, true},
    {"DC Voltage", "Volts", kVoltage, true},
    {"Flow", "Flow", kFlow, true},
    {"Force", "Force", kForce, true},
    {"Frequency", "Hertz", kFrequency, true},
    {"Humidity", "Humidity", kHumidity, false},
    {"Inductance", "Henries", kInductance, true},
    {"Length", "Length", kLength, true},
    {"Mass", "Mass", kMass, true},
    {"Power", "Watts", kPower, true},
    {"Pressure", "Pressure", kPressure, true},
    {"Ratio", "Ratio", kRatio, false},
    {"Resistance", "Ohms", kResistance, true},
    {"Speed", "Speed", kSpeed, true},
    {"Temperature", "Degrees", kTemperature, false},
    {"Time", "Time", kTime, true},
    {"Torque", "Torque", kTorque, true},
    {"Volume", "Volume", kVolume, true},
};

// The literals hold signs such as "µ", "°" and "³", which take two bytes each in UTF-8; read as
// Latin-1 they would become two characters.
QString fromCatalogue(const char* text) {
    return QString::fromUtf8(text);
}

}  // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it.
std::span<const CatalogueArea> unitsCatalogue() {
    return kCatalogue;
}

// Adds rows to the existing Areas and Units tables and does not clear them first, so it is meant
// for a database without these areas. The first insert that fails ends the work, and its result is
// what the transaction is given.
UnitsDatabaseResult writeUnitsCatalogue(const QString& path) {
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadWrite);
    if (!db.isOpen())
        return db.status();
    return db.transaction([&] {
        qint32 areaIndex = 0;
        for (const CatalogueArea& a : kCatalogue) {
            // Raised before use, so the numbering starts at 1. The insertUnit lambda holds it by
            // reference and thus writes the same index into the units as into their area.
            ++areaIndex;
            const QString area = fromCatalogue(a.area);
            UnitsDatabaseResult r =
                db.exec(QStringLiteral(
                            "INSERT INTO [Areas] ([Area Index], [Measurement Area]) VALUES (?, ?)"),
                        {areaIndex, area});
            const auto insertUnit = [&](const QString& units, const QString& description,
                                        const QString& group, double multiplier) {
                return db.exec(QStringLiteral("INSERT INTO [Units] ([Area Index], "
                                              "[Measurement Area], [Units], [Description], "
                                              "[Units Group], [Multipliers]) "
                                              "VALUES (?, ?, ?, ?, ?, ?)"),
                               {areaIndex, area, units, description, group, multiplier});
            };
            // Stands in a group of its own, "Relative", so its 1.0 is no factor to the area's base
            // unit: a part per million of a value cannot be turned into volts without that value.
            if (r.ok() && a.relativeUnit)
                r = insertUnit(QStringLiteral("ppm"), QStringLiteral("parts per million"),
                               QStringLiteral("Relative"), 1.0);
            for (const CatalogueUnit& u : a.units) {
                // Checked before each insert, so a failure of the area's row or of its "ppm" row
                // also keeps the units from being tried and is not overwritten by a later success.
                if (!r.ok())
                    break;
                r = insertUnit(fromCatalogue(u.units), fromCatalogue(u.description),
                               fromCatalogue(a.unitsGroup), u.multiplier);
            }
            if (!r.ok())
                return r;
        }
        return UnitsDatabaseResult{};
    });
}

UnitsDatabaseResult createUnitsDatabaseWithCatalogue(const QString& path) {
    UnitsDatabaseResult r = createUnitsDatabaseFile(path);
    // Returns before the removal below: when the file could not be created, whatever stands at the
    // path is not touched here.
    if (!r.ok())
        return r;
    r = writeUnitsCatalogue(path);
    // A file without its full catalogue is not left behind. The connection was local to
    // writeUnitsCatalogue and is gone by now, and r still carries the reason of the failure.
    if (!r.ok())
        QFile::remove(path);
    return r;
}
