// The faces' frames and a hole's axis in block space. The 3D view draws the
// bores along this axis and the wall-thickness check measures along it, so
// both see the same hole.
#include "geometry/HoleFrame.h"

#include "core/Tolerance.h"
#include "geometry/Faces.h"
#include "model/HoleLists.h"

#include <cmath>

namespace qv {

TXYZPoint FacePoint(const TXYZPoint& Max, int Face, double a, double b, double d)
{
    const TFace& f = FaceOf(Face);
    TXYZPoint p;
    AxisValue(p, f.FirstAxis) = a;
    AxisValue(p, f.SecondAxis) = b;
    AxisValue(p, f.Normal.Axis) = f.AtMax() ? AxisValue(Max, f.Normal.Axis) - d : d;
    return p;
}

namespace {
// Component v along a signed axis, set by negation rather than a product so
// that the result is exactly the component or its negative.
void Place(TXYZPoint& p, TSignedAxis A, double v) { AxisValue(p, A.Axis) = A.Sign > 0 ? v : -v; }
} // namespace

TXYZPoint HoleLocalVector(int Face, double u, double v, double w)
{
    const TFace& f = FaceOf(Face);
    TXYZPoint p;
    Place(p, f.Right, u);
    Place(p, f.Up, v);
    Place(p, {f.Normal.Axis, -f.Normal.Sign}, w); // w runs into the block
    return p;
}

TXYZPoint FaceNormal(int Face) { return HoleLocalVector(Face, 0, 0, 1) * -1.0; }

TXYZPoint HoleStartPoint(const TXYZPoint& Max, const THole& Hole)
{
    const auto& d = Hole.FData;
    return FacePoint(Max, d.FaceNumber, d.XXY, d.YZZ, d.StartDepth);
}

TXYZPoint HoleDrillDirection(const THole& Hole)
{
    const auto& d = Hole.FData;
    TXYZPoint local{0, 0, 1};
    if (Hole.GetIsAngled()) {
        // Tilted by AngleValue away from the face normal, towards the
        // direction AngleRotation on the face.
        const double A = d.AngleValue * DegToRad, R = d.AngleRotation * DegToRad;
        local = {std::sin(A) * std::cos(R), std::sin(A) * std::sin(R), std::cos(A)};
    }
    return HoleLocalVector(d.FaceNumber, local.X, local.Y, local.Z);
}

} // namespace qv
