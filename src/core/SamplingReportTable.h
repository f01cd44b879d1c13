#pragma once
// The digital sampling worksheet's report table of one slot from the sampling
// tables alone, as the worksheet fills it when it opens, for a report that
// does not open the window; and the opening steps that the worksheet takes
// the same way. Slot 12 is the main analysis, slots 1 to 10 the modules; the
// slot's input is the module table's slot before it.
#include <QString>
#include <functional>
#include <utility>

#include "core/SamplingComputation.h"
#include "model/AnalysisTypes.h"
#include "model/analysis/StateGroups.h"

struct ParameterRecords;
struct SystemChain;

namespace sampling {

// What the opening asks of the units lists, which only a window has:
// selectUnits sets factor to the units B per unit A within the area and
// leaves the two units selected (ApplyUnitsSelection); unitsDigits gives the
// decimal exponent between the selected units, "ppm" taken relative to the
// nominal value (UnitsDigitsFromCombo). Without them the factor stays 1 and
// no decimals are added.
struct UnitsListServices {
    std::function<void(double value, const QString& unitsA, const QString& unitsB, double& factor,
                       const QString& area)>
        selectUnits;
    std::function<void(qint16& digits, double nominalValue)> unitsDigits;
};

// The slot given when it is 1 to 12, else 12.
int validSlot(int m);
// The nominal input of slot m and its format: the value typed into the
// worksheet's header for it, else the output of the module before it.
std::pair<double, QString> nominalInput(const SystemChain& system, const Sampling& sampling, int m);
// The subject parameter as the main analysis's input (slots 0 and 11).
void copySubjectInput(SystemChain& system, const ParameterRecords& records);
// The factors of the input's units as the worksheet opens, for the nominal
// input given.
SamplingContext openingContext(const SystemChain& system, const Sampling& sampling, int m,
                               double nominal, const UnitsListServices& lists);

// ReportTable for the slot (12 when it is not 1 to 12) from its tables, as
// the worksheet shows them on opening; the rows' computed values are stored
// as the worksheet stores them. MeasurementArea is left as it was.
void FillSamplingReportTable(Analysis& analysis, Session& session, int m,
                             const UnitsListServices& lists);
// The same on the module slots, the sampling tables, the records (whose
// MeasurementArea comes back as it was) and the table.
void FillSamplingReportTable(SystemChain& system, Sampling& sampling, ParameterRecords& records,
                             ReportTextTable& reportTable, int m, const UnitsListServices& lists);

}  // namespace sampling
