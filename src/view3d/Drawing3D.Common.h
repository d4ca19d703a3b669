#pragma once
// What the builder's units share: the colours of the 3D picture, the numbers
// a node's identity is written as, the colour modes, the reading frames of the
// block's faces and the mapping of model points into the scene. The block
// and bore solids (Manifolds.Drawing3D) and the flat marks of a hole
// (HoleMarks3D) both build on it.
#include "core/Color.h"
#include "model/XYZPoints.h"
#include "view3d/scene/GLScene.h"

#include <cstdint>

namespace qv {

// Colours of the builder ($00BBGGRR).
inline constexpr TColor DefaultHoleColour = 0x00C0C0C0;
inline constexpr TColor ColorMode1Colour = 0x00FF0000;
inline constexpr TColor ColorMode2Colour = 0x00222222;
inline constexpr TColor FaceNumberColour = 0x0000FFFF;
inline constexpr TColor HoleNumberColour = 0x00FFFF00;
inline constexpr TColor RemarkTextColour = 0x000000FF;
inline constexpr TColor HoleTextColour = 0x000000FF;
inline constexpr TColor ItemNumberColour = 0x0000FFFF;
inline constexpr TColor PortRingColour = 0x0000FFFF;
inline constexpr TColor PlugCrossColour = 0x0000FFFF;
inline constexpr TColor ContourColour = 0x0000FF00;
inline constexpr TColor ThreadCreationColour = 0x00C0C0C0;

// The identity of a node as the scene's two numbers, as the scene dump
// writes them: Tag = hole number x 10000 + step index, or + 999 for the
// marks of the whole hole; -1 for face numbers; 0 for everything else.
// TagFloat is the base colour, negated for a thread. Code that needs to know
// what a node stands for reads its identity, never these numbers.
inline constexpr int kWholeHoleTag = 999;
double SceneTag(const scene::TNodeIdentity& Id);
float SceneTagFloat(const scene::TNodeIdentity& Id);

// The colour a hole object is drawn in under a colour mode (0 own colour,
// 1 all blue, 2 all near black).
TColor ModeColour(uint8_t ColorMode, TColor Color);

// --- face geometry ---
namespace drawing {

// A model point or vector.
using TVec = TXYZPoint;

// Face points and a hole's axis come from the geometry (geometry/HoleFrame.h).
// Reading and up directions of the two label frames in model axes: frame A
// for face and hole numbers and remark names, frame B for hole texts and
// item numbers.
void FrameA(int Face, TVec& Reading, TVec& Up);
void FrameB(int Face, TVec& Reading, TVec& Up);
// Frame B turned counter-clockwise by Degrees in the reading/up plane.
void TurnedFrameB(int Face, double Degrees, TVec& Reading, TVec& Up);

// Scene mapping.
scene::TVector3 ScenePoint(const TXYZPoint& Max, double SC, const TVec& p);
scene::TVector3 SceneVector(const TVec& v);

// Orients a node so that its local +Y is Up and its local +X is Reading
// (both scene vectors, orthogonal).
void OrientNode(scene::TGLBaseSceneObject* Node, const scene::TVector3& Reading, const scene::TVector3& Up);

// Sums and multiples of model vectors (core/Vector3.h).
using qv::Add;
TVec Scaled(const TVec& a, double k);

} // namespace drawing

} // namespace qv
