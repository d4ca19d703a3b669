#pragma once
// What the user points at in the 3D view: the hole and the step of it under
// a pixel, or a face of the block, or nothing, as the view draws it at the
// moment (display modes, group filter, camera). Holes the group filter
// hides are not drawn and so never found; a hole seen through the
// see-through block is found before the block's face.
#include "view3d/ManifoldView.h"

#include <string>

namespace qv {

struct TPickResult {
    enum class EKind { Nothing, Hole, Face };
    EKind Kind = EKind::Nothing;
    // Hole: its number, name (the port name of its face step) and group
    // (the group of the step met, which for a cartridge cavity is the
    // step's own), the index of the step in its step list and that step's
    // diameter, depth and thread.
    int HoleNumber = 0;
    std::string Name, Group;
    int StepIndex = -1;
    double Diameter = 0, Depth = 0;
    std::string Thread;
    // The face the ray enters the block through (Face), or the face the
    // hole is drilled from (Hole).
    int Face = 0;
    // Where on that face, in the face's coordinates (model units): the
    // point the ray meets (Face), or the hole's position (Hole).
    double FaceA = 0, FaceB = 0;
};

// What lies under the centre of pixel (X, Y), counted from the top left,
// of the view at its present size (SetViewSize) and camera. Nothing
// outside the view or without an open document.
TPickResult PickAt(const TManifoldView& View, int X, int Y);
// The same for a view of Width x Height pixels (a widget's size, which the
// camera's framing is drawn for).
TPickResult PickAt(const TManifoldView& View, int Width, int Height, int X, int Y);

// One line for the user: the hole's number and name, its group, the step's
// diameter, depth and thread, and its position on its face; or the face
// and the point on it; empty for nothing.
std::string PickText(const TPickResult& Pick);

// {"kind": "hole", "hole": {"number", "name", "group", "face", "position"}, "step":
// {"index", "diameter", "depth", "thread"}}, {"kind": "face", "face",
// "position": [a, b]} or {"kind": "none"}, numbers to 17 significant
// digits.
std::string PickToJson(const TPickResult& Pick);

} // namespace qv
