#include "core/DegreesOfFreedom.h"

#include "core/MathLibrary.h"
#include "core/Statistics.h"

double tOrNormalCoverageFactor(double p, double dof) {
    if (!isFiniteDegreesOfFreedom(dof))
        return InvNorm((1.0 + p) / 2.0);
    double t = 0.0;
    StudentsTQuantile(p, dof, t);
    return t;
}
