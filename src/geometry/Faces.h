#pragma once
// The six faces of the block in one table. Block space runs from the origin
// to the block's Max corner; face 1 is the plane z = 0, 2 is y = 0, 3 is
// x = 0, 4 is x = Max.X, 5 is y = Max.Y and 6 is z = Max.Z.
//
// Each face has two frames on it:
// - its face coordinates (a, b), in which holes and cut-outs are placed on
//   it; they run along block axes in the positive direction:
//     face 1: a = X, b = Y      face 4: a = Y, b = Z
//     face 2: a = X, b = Z      face 5: a = X, b = Z
//     face 3: a = Y, b = Z      face 6: a = X, b = Y
// - the hole frame (right, up), in which an angled hole's tilt is given and
//   hole texts are read; right x up points into the block, so the frame
//   reads the right way round for someone looking at the face from outside.
//   On faces 2, 3 and 6 it is not the face coordinates: on face 3, for
//   example, right runs along -Z.
#include "model/XYZPoints.h"

namespace qv {

// Block axes by index.
inline constexpr int kAxisX = 0;
inline constexpr int kAxisY = 1;
inline constexpr int kAxisZ = 2;

// A block axis and which way along it: Sign is +1 or -1.
struct TSignedAxis {
    int Axis;
    int Sign;
};

struct TFace {
    int Number;
    TSignedAxis Normal; // out of the block
    int FirstAxis;      // the block axis face coordinate a runs along
    int SecondAxis;     // the block axis face coordinate b runs along
    TSignedAxis Right;  // the hole frame on the face
    TSignedAxis Up;

    // The face lies at the block's Max along its normal (faces 4, 5, 6),
    // not at 0.
    bool AtMax() const { return Normal.Sign > 0; }
};

// Face 1 to 6; an unknown face number counts as face 1.
const TFace& FaceOf(int Face);
bool IsFaceNumber(int Face);

// A point's coordinate along a block axis.
double AxisValue(const TXYZPoint& P, int Axis);
double& AxisValue(TXYZPoint& P, int Axis);

// The unit vector along a signed axis (its other components +0).
TXYZPoint UnitVector(TSignedAxis A);

} // namespace qv
