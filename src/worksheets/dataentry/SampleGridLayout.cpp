/*
 * Turns a sample type and the screen scale into a plain description of the grid: columns, headers,
 * alignment and captions. sampleGridLayout() first gets deviation headers whose wording suits the
 * scale, then fills in what differs by type. Nothing is stored between calls, so the result
 * depends on the arguments alone.
 */
#include "worksheets/dataentry/SampleGridLayout.h"

namespace {

struct DeviationHeaders {
    QString h1, h2, h3;
};

DeviationHeaders deviationHeaders(double scaleX, double scaleY) {
    if (scaleX >= 0.99 && scaleY >= 0.99)
        return {QStringLiteral("Deviation from Nominal"), QStringLiteral("Mean\nDeviation"),
                QStringLiteral("Standard\nDeviation")};
    if (scaleX >= 0.85 && scaleY >= 0.85)
        return {QStringLiteral("Deviation\nfrom Nominal"), QStringLiteral("Deviation"),
                QStringLiteral("Std\nDeviation")};
    return {QStringLiteral("Deviation"), QStringLiteral("Deviation"),
            QStringLiteral("Std\nDeviation")};
}

}  // namespace

SampleGridLayout sampleGridLayout(SampleType type, double scaleX, double scaleY) {
    const DeviationHeaders h = deviationHeaders(scaleX, scaleY);
    SampleGridLayout l;
    // These captions are defaults that Values and Cells keep; Mixed and MeanValues replace them
    // below, so they must be set before the switch.
    l.statsLabel4 = QStringLiteral("Coefficient of Skewness");
    l.statsLabel5 = QStringLiteral("Coefficient of Kurtosis");
    switch (type) {
        case SampleType::Values:
        case SampleType::Mixed:
            l.shown = {false, true, true, false, false};
            l.headers = {QString(), QStringLiteral("Measured Value"), h.h1, QString(), QString()};
            l.measurementLabel = QStringLiteral("Measured Values");
            l.deviationLabel = QStringLiteral("Deviations from Nominal");
            // Mixed has the same columns as Values and differs only in rows 4 and 5, where
            // populationEntries must go with the two captions so that they describe what the rows
            // hold.
            if (type == SampleType::Mixed) {
                l.statsLabel4 = QStringLiteral("Distribution Uncertainty Estimate");
                l.statsLabel5 = QStringLiteral("Population Size");
                l.populationEntries = true;
            }
            break;
        case SampleType::Cells:
            l.shown = {false, true, true, false, true};
            l.headers = {QString(), QStringLiteral("Sampled\nValue"), h.h2, QString(),
                         QStringLiteral("Number\nSampled")};
            l.rightAligned = {false, false, false, false, true};
            l.measurementLabel = QStringLiteral("Sampled Values");
            l.deviationLabel = QStringLiteral("Mean Deviations");
            break;
        case SampleType::MeanValues:
            l.shown = {false, true, true, true, true};
            l.headers = {QString(), QStringLiteral("Mean\nValue"), h.h2, h.h3,
                         QStringLiteral("Sample\nSize")};
            l.rightAligned = {false, false, false, true, true};
            l.measurementLabel = QStringLiteral("Mean Values");
            l.deviationLabel = QStringLiteral("Mean Deviations");
            l.statsLabel4 = QStringLiteral("Within Sample Sigma");
            l.statsLabel5 = QStringLiteral("Between Sample Sigma");
            break;
    }
    return l;
}

// The limits themselves belong to the smaller size: exactly 1.4 gives 8 and exactly 1.0 gives 7.
int dataEntryFontSize(double scaleY) {
    if (scaleY > 1.4)
        return 10;
    if (scaleY > 1.0)
        return 8;
    return 7;
}
