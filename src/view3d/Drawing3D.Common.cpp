#include "view3d/Drawing3D.Common.h"

#include "core/Tolerance.h"
#include "geometry/Faces.h"

#include <cmath>

namespace qv {

using namespace scene;
using drawing::TVec;

// ------------------------------------------------------------------
// Faces and frames

namespace drawing {

TVec Scaled(const TVec& a, double k) { return Scale(a, k); }

// Frame A is its own table: on faces 1, 2, 5 and 6 it is the hole frame of
// geometry/Faces.h, but on the side faces 3 and 4 it is that frame turned a
// quarter turn, so that face and hole numbers there read along the block's
// Y axis with up along -Z, as on face 2. Frame B is the hole frame itself.
void FrameA(int Face, TVec& Reading, TVec& Up)
{
    switch (Face) {
    case 2:
        Reading = {1, 0, 0};
        Up = {0, 0, -1};
        break;
    case 3:
        Reading = {0, -1, 0};
        Up = {0, 0, -1};
        break;
    case 4:
        Reading = {0, 1, 0};
        Up = {0, 0, -1};
        break;
    case 5:
        Reading = {1, 0, 0};
        Up = {0, 0, 1};
        break;
    case 6:
        Reading = {1, 0, 0};
        Up = {0, -1, 0};
        break;
    default:
        Reading = {1, 0, 0};
        Up = {0, 1, 0};
        break;
    }
}

void FrameB(int Face, TVec& Reading, TVec& Up)
{
    const TFace& f = FaceOf(Face);
    Reading = UnitVector(f.Right);
    Up = UnitVector(f.Up);
}

void TurnedFrameB(int Face, double Degrees, TVec& Reading, TVec& Up)
{
    TVec r, u;
    FrameB(Face, r, u);
    const double c = std::cos(Degrees * DegToRad), s = std::sin(Degrees * DegToRad);
    Reading = Add(Scaled(r, c), Scaled(u, s));
    Up = Add(Scaled(r, -s), Scaled(u, c));
}

TVector3 ScenePoint(const TXYZPoint& Max, double SC, const TVec& p)
{
    return {float(SC * (Max.X / 2 - p.X)), float(SC * (Max.Y / 2 - p.Y)), float(SC * (Max.Z / 2 - p.Z))};
}

TVector3 SceneVector(const TVec& v) { return {float(-v.X), float(-v.Y), float(-v.Z)}; }

void OrientNode(TGLBaseSceneObject* Node, const TVector3& Reading, const TVector3& Up)
{
    // The node's X axis is Up x Direction, so Direction = Reading x Up.
    Node->SetDirection(Cross(Reading, Up));
    Node->SetUp(Up);
}

} // namespace drawing

// ------------------------------------------------------------------
// Colour modes

double SceneTag(const scene::TNodeIdentity& Id)
{
    using EKind = scene::TNodeIdentity::EKind;
    // Worked out in 64 bits: a hole number from a damaged file may be far
    // beyond what a 32-bit tag holds.
    switch (Id.Kind) {
    case EKind::FaceNumber: return -1;
    case EKind::HoleStep: return double(int64_t(Id.HoleNumber) * 10000 + Id.StepIndex);
    case EKind::WholeHole: return double(int64_t(Id.HoleNumber) * 10000 + kWholeHoleTag);
    case EKind::None: break;
    }
    return 0;
}

float SceneTagFloat(const scene::TNodeIdentity& Id) { return Id.Thread ? -float(Id.BaseColour) : float(Id.BaseColour); }

TColor ModeColour(uint8_t ColorMode, TColor Color)
{
    switch (ColorMode) {
    case 1: return ColorMode1Colour;
    case 2: return ColorMode2Colour;
    default: return Color;
    }
}

} // namespace qv
