#pragma once
// The Type B and sample-statistics entries of the error-source worksheet as
// plain functions over the values the boxes show: the distribution list, the
// best distribution, the coverage factor and confidence level of either
// pair, and the display precision of the standard uncertainty.
#include <QString>
#include <QStringList>

// The degrees of freedom that txt_DegFreedom shows: the box turns into the
// infinity sign for anything but 0 < v < 5000.
bool TypeBDegreesOfFreedomShownInfinite(const QString& boxText);

// The list's entries and the selected one for the degrees of freedom shown
// (0 for the infinity sign). stored is the working distribution; it changes
// only when it was empty (then to the selected name).
struct DistributionList {
    QStringList items;
    int selected = -1;
    QString stored;
};
DistributionList DistributionListFor(double dofShown, const QString& stored, double confidencePct);

// The distribution that suits the confidence level and the degrees of
// freedom shown: "Uniform" at 100 % or more with infinite degrees of freedom,
// "Student's t" below 100 % with 0 < d <= 4999, "Normal" otherwise (also at
// 100 % with finite degrees of freedom, whose list holds only Student's t).
QString BestDistribution(double confidencePct, double dofShown);

// A derived value and the format it is shown with; value 0 and an empty
// format when nothing is derived.
struct DerivedValue {
    double value = 0.0;
    QString format;
};

// The Type B confidence level (percent) for coverage factor k typed with
// kDecimals decimals: Student's t when dof > 0, else the distribution's own
// law; at least two decimals. shownConfidence is the level shown so far.
DerivedValue TypeBConfidenceFromCoverage(double k, int kDecimals, const QString& distribution,
                                         double dof, double shownConfidence);
// The sample's confidence level (percent) for t typed with tDecimals
// decimals and sampleSize samples: Student's t with n - 1 degrees of freedom,
// the normal law for one sample or none; no lower bound on the decimals.
DerivedValue SampleConfidenceFromT(double t, int tDecimals, double sampleSize,
                                   double shownConfidence);

// The decimals of the standard uncertainty after a precision button: one
// fewer (not below 0) or one more (not above 14) than shown.
int ResolutionAfterStep(int decimalsShown, bool up);
