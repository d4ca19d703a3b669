/*
 * Sums the bores' volume hole by hole from their nominal steps, leaving out dummy holes.
 */
#include "geometry/Volumes.h"

#include "document/Manifolds.h"
#include "geometry/BoreProfile.h"

namespace qv {

double BoresVolume(const TManifold& m)
{
    constexpr double kPi = 3.14159265358979323846;
    double sum = 0;
    for (const auto* h : m.FHoleList) {
        if (h->GetIsDummyHole()) continue;
        double p = 0;
        for (const TNominalStep& s : BoreProfileOf(m, *h).Nominal) {
            // A step of diameter 10 from depth 5 to 15 adds pi/4 * 100 * 10, about 785.
            sum += kPi / 4 * s.Diameter * s.Diameter * (s.Depth - p);
            p = s.Depth;
        }
    }
    return sum;
}

} // namespace qv
