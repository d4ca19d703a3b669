#pragma once
// Where a hole sits in the block: the faces' coordinate frames, the hole's
// start point on its face and the direction it is drilled in. The faces and
// their frames are the table of geometry/Faces.h.
#include "model/XYZPoints.h"

namespace qv {

class THole;

// The point at a (first face axis), b (second face axis) and depth d below
// Face. An unknown face counts as face 1.
TXYZPoint FacePoint(const TXYZPoint& Max, int Face, double a, double b, double d);
// A vector given in a face's hole frame (u along right, v along up, w into
// the block) in block space.
TXYZPoint HoleLocalVector(int Face, double u, double v, double w);
// The unit normal of Face pointing out of the block.
TXYZPoint FaceNormal(int Face);

// The hole's start: its position on its face at its start depth.
TXYZPoint HoleStartPoint(const TXYZPoint& Max, const THole& Hole);
// The unit direction the hole is drilled in, tilted for an angled hole.
TXYZPoint HoleDrillDirection(const THole& Hole);

} // namespace qv
