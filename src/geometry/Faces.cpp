/*
 * Looks faces up in one table and reads or writes a point's coordinate by axis index; UnitVector
 * builds its signed unit vector through the writing AxisValue.
 */
#include "geometry/Faces.h"

namespace qv {

namespace {

// Rows follow the face numbers, so FaceOf finds face n at index n - 1.
constexpr TFace kFaces[6] = {
    // number, normal, a, b, right, up
    {1, {kAxisZ, -1}, kAxisX, kAxisY, {kAxisX, +1}, {kAxisY, +1}},
    {2, {kAxisY, -1}, kAxisX, kAxisZ, {kAxisX, +1}, {kAxisZ, -1}},
    {3, {kAxisX, -1}, kAxisY, kAxisZ, {kAxisZ, -1}, {kAxisY, +1}},
    {4, {kAxisX, +1}, kAxisY, kAxisZ, {kAxisZ, +1}, {kAxisY, +1}},
    {5, {kAxisY, +1}, kAxisX, kAxisZ, {kAxisX, +1}, {kAxisZ, +1}},
    {6, {kAxisZ, +1}, kAxisX, kAxisY, {kAxisX, +1}, {kAxisY, -1}},
};

} // namespace

bool IsFaceNumber(int Face) { return Face >= 1 && Face <= 6; }

const TFace& FaceOf(int Face) { return kFaces[IsFaceNumber(Face) ? Face - 1 : 0]; }

// Any index other than kAxisX or kAxisY reads Z.
double AxisValue(const TXYZPoint& P, int Axis) { return Axis == kAxisX ? P.X : Axis == kAxisY ? P.Y : P.Z; }

double& AxisValue(TXYZPoint& P, int Axis) { return Axis == kAxisX ? P.X : Axis == kAxisY ? P.Y : P.Z; }

TXYZPoint UnitVector(TSignedAxis A)
{
    TXYZPoint v;
    AxisValue(v, A.Axis) = A.Sign > 0 ? 1.0 : -1.0;
    return v;
}

} // namespace qv
