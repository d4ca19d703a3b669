#include "geometry/CutOut.Helpers.h"

#include "core/Tolerance.h"
#include "geometry/Faces.h"
#include "geometry/HoleFrame.h"

namespace qv {

namespace {

// The block size along the face's normal: the depth of a through cut-out.
double NormalSize(int Face, const TXYZPoint& Max) { return AxisValue(Max, FaceOf(Face).Normal.Axis); }

// Faces 3 and 4 lay a cut-out's Width along their second axis and its
// Height along their first; the other faces the other way round.
bool WidthAlongSecond(int Face) { return Face == 3 || Face == 4; }

// A cut-out at a free position runs towards the positive end of a face axis
// unless it would then leave the block. A cut-out that ends exactly on the
// block edge, give or take the rounding of X + Width, stays positive.
int FreeSign(double BlockSize, double Position, double Extent)
{
    return CompareValue(BlockSize, Position + Extent) >= 0 ? +1 : -1;
}

TXYZPoint Mirror(const TXYZPoint& P, const TXYZPoint& Max) { return {P.X, P.Y, Max.Z - P.Z}; }

} // namespace

TXYZPoint TCutOutHelper::GetStartPoint(const TCutOut& CutOut, const TXYZPoint& Max)
{
    const TCutOutData& d = CutOut.fData;
    const int c = d.Corner;
    if (!IsFaceNumber(d.FaceNumber)) return {};
    if (c == -1) return FacePoint(Max, d.FaceNumber, d.X, d.Y, 0.0);
    if (c < 1 || c > 4) return {};
    // Corner 1 at (u, v) = (0, 0), 2 at (max, 0), 3 at (max, max), 4 at (0, max).
    const TFace& f = FaceOf(d.FaceNumber);
    const double u = c == 2 || c == 3 ? AxisValue(Max, f.FirstAxis) : 0.0;
    const double v = c == 3 || c == 4 ? AxisValue(Max, f.SecondAxis) : 0.0;
    return FacePoint(Max, d.FaceNumber, u, v, 0.0);
}

TXYZPoint TCutOutHelper::GetEndPoint(const TCutOut& CutOut, const TXYZPoint& Max)
{
    const TCutOutData& d = CutOut.fData;
    const int face = d.FaceNumber;
    const TXYZPoint s = GetStartPoint(CutOut, Max);
    if (!IsFaceNumber(face)) return s;
    const TFace& f = FaceOf(face);
    const bool side = WidthAlongSecond(face);
    const double extentU = side ? d.Height : d.Width;
    const double extentV = side ? d.Width : d.Height;

    // Which way the cut-out runs along u and v from its start corner.
    int su = +1, sv = +1;
    switch (d.Corner) {
    case 1:
        su = +1;
        sv = +1;
        break;
    case 2:
        su = -1;
        sv = +1;
        break;
    case 3:
        su = -1;
        sv = -1;
        break;
    case 4:
        su = +1;
        sv = -1;
        break;
    case -1:
        su = FreeSign(AxisValue(Max, f.FirstAxis), d.X, extentU);
        sv = FreeSign(AxisValue(Max, f.SecondAxis), d.Y, extentV);
        break;
    default: break;
    }

    const double eu = su * extentU;
    const double ev = sv * extentV;
    const double depth = d.Through ? NormalSize(face, Max) : d.Depth;
    return FacePoint(Max, face, AxisValue(s, f.FirstAxis) + eu, AxisValue(s, f.SecondAxis) + ev, depth);
}

TXYZPoint TCutOutHelper::GetDirection(const TCutOut& CutOut, const TXYZPoint& Max)
{
    const TXYZPoint s = GetStartPoint(CutOut, Max);
    const TXYZPoint e = GetEndPoint(CutOut, Max);
    // The start point moved to the floor: only its normal coordinate changes.
    const int face = CutOut.fData.FaceNumber;
    TXYZPoint p = e;
    if (IsFaceNumber(face)) {
        const int n = FaceOf(face).Normal.Axis;
        p = s;
        AxisValue(p, n) = AxisValue(e, n);
    }
    return p - s;
}

std::vector<TXYZPoint> TCutOutHelper::CreateShapePoints(const TCutOut& CutOut, const TXYZPoint& Max)
{
    const TXYZPoint S = GetStartPoint(CutOut, Max);
    const TXYZPoint E = GetEndPoint(CutOut, Max);
    const int face = CutOut.fData.FaceNumber;
    std::vector<TXYZPoint> points;
    if (IsFaceNumber(face)) {
        // From the start along the Height, then across the Width, then back.
        const TFace& f = FaceOf(face);
        const bool side = WidthAlongSecond(face);
        const int w = side ? f.SecondAxis : f.FirstAxis;
        const int h = side ? f.FirstAxis : f.SecondAxis;
        TXYZPoint p1 = S, p2 = S, p3 = S;
        AxisValue(p1, h) = AxisValue(E, h);
        AxisValue(p2, h) = AxisValue(E, h);
        AxisValue(p2, w) = AxisValue(E, w);
        AxisValue(p3, w) = AxisValue(E, w);
        points = {S, p1, p2, p3};
    } else {
        points = {S};
    }
    // A chamfer keeps the right triangle whose right angle is the block
    // corner: the corner opposite the start goes.
    if (CutOut.GetHasSimpleChamfer() && points.size() == 4) points.erase(points.begin() + 2);
    return points;
}

TSimpleXYZLineList TCutOutHelper::LinesOfPolygon(const std::vector<TXYZPoint>& Points)
{
    TSimpleXYZLineList lines;
    const size_t n = Points.size();
    if (n < 2) return lines;
    lines.reserve(n);
    for (size_t i = 0; i + 1 < n; ++i) lines.push_back({Points[i], Points[i + 1]});
    lines.push_back({Points[n - 1], Points[0]});
    return lines;
}

TSimpleXYZLineList TCutOutHelper::CreateShapeLines(const TCutOut& CutOut, const TXYZPoint& Max)
{
    return LinesOfPolygon(CreateShapePoints(CutOut, Max));
}

TXYZPoint TCutOutHelper::GetStartPoint3D(const TCutOut& CutOut, const TXYZPoint& Max)
{
    return Mirror(GetStartPoint(CutOut, Max), Max);
}

TXYZPoint TCutOutHelper::GetEndPoint3D(const TCutOut& CutOut, const TXYZPoint& Max)
{
    return Mirror(GetEndPoint(CutOut, Max), Max);
}

TXYZPoint TCutOutHelper::GetDirection3D(const TCutOut& CutOut, const TXYZPoint& Max)
{
    const TXYZPoint d = GetDirection(CutOut, Max);
    return {d.X, d.Y, -d.Z};
}

std::vector<TXYZPoint> TCutOutHelper::CreateShapePoints3D(const TCutOut& CutOut, const TXYZPoint& Max)
{
    std::vector<TXYZPoint> points = CreateShapePoints(CutOut, Max);
    for (TXYZPoint& p : points) p = Mirror(p, Max);
    return points;
}

TSimpleXYZLineList TCutOutHelper::CreateShapeLines3D(const TCutOut& CutOut, const TXYZPoint& Max)
{
    return LinesOfPolygon(CreateShapePoints3D(CutOut, Max));
}

} // namespace qv
