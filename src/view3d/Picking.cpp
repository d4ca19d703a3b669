#include "view3d/Picking.h"

#include "core/Encoding.h"
#include "core/Text.h"
#include "document/Manifolds.h"
#include "geometry/Faces.h"
#include "view3d/scene/GLPick.h"

#include <charconv>
#include <cmath>

namespace qv {

namespace {

const THole* HoleNumbered(const TManifold& Manifold, int Number)
{
    for (const auto& hole : Manifold.FHoleList)
        if (hole->FData.HoleNumber == Number) return hole;
    return nullptr;
}

// The face of the block that lies across a block axis, at 0 or at Max.
int FaceOnAxis(int Axis, bool AtMax)
{
    for (int face = 1; face <= 6; ++face) {
        const TFace& f = FaceOf(face);
        if (f.Normal.Axis == Axis && f.AtMax() == AtMax) return face;
    }
    return 0;
}

TPickResult HoleResult(const TManifold& Manifold, const scene::TNodeIdentity& Id)
{
    TPickResult r;
    r.Kind = TPickResult::EKind::Hole;
    r.HoleNumber = Id.HoleNumber;
    const THole* hole = HoleNumbered(Manifold, Id.HoleNumber);
    if (!hole) return r;
    r.Name = hole->GetPortName();
    r.Face = hole->FData.FaceNumber;
    r.FaceA = hole->FData.XXY;
    r.FaceB = hole->FData.YZZ;
    const auto& steps = hole->FStepList;
    if (steps.Count() > 0) r.Group = steps.GetSteps(0)->FData.GroupCode;
    if (Id.Kind == scene::TNodeIdentity::EKind::HoleStep && Id.StepIndex >= 0 && Id.StepIndex < steps.Count()) {
        const auto& step = steps.GetSteps(Id.StepIndex)->FData;
        r.StepIndex = Id.StepIndex;
        r.Diameter = step.Diameter;
        r.Depth = step.Depth;
        r.Thread = step.Thread.str();
        // A cartridge cavity's steps belong to groups of their own.
        if (hole->GetIsCartridge()) r.Group = step.GroupCode;
    }
    return r;
}

} // namespace

TPickResult PickAt(const TManifoldView& View, int X, int Y)
{
    return PickAt(View, View.ViewWidth(), View.ViewHeight(), X, Y);
}

TPickResult PickAt(const TManifoldView& View, int Width, int Height, int X, int Y)
{
    const TManifold* manifold = View.Document();
    if (!manifold || X < 0 || Y < 0 || X >= Width || Y >= Height) return {};
    const scene::TPickRay ray = scene::PixelRay(*View.GLCamera1(), Width, Height, X, Y);
    // The block is drawn see-through: a bore behind its face shows, and is
    // what the user points at.
    const auto hole = scene::PickNearest(*View.GLDummyCube1(), ray,
                                         [](const scene::TGLBaseSceneObject& n) { return n.Identity.IsHole(); });
    if (hole) return HoleResult(*manifold, hole->Node->Identity);
    // The block's faces are found whether or not its see-through fill is
    // shown: the outline shows where they are.
    const double sc = View.SC();
    const TXYZPoint& max = manifold->FData.Max;
    if (sc <= 0 || max.X <= 0 || max.Y <= 0 || max.Z <= 0) return {};
    // Back from the scene, where the block is centred on the model root
    // with its axes reversed, into block coordinates.
    const scene::TMatrix4 toRoot = View.GLDummyCube1()->AbsoluteMatrix().Inverse();
    const scene::TVector3 o = toRoot.TransformPoint(ray.Origin), d = toRoot.TransformVector(ray.Direction);
    const TXYZPoint origin{max.X / 2 - o.X / sc, max.Y / 2 - o.Y / sc, max.Z / 2 - o.Z / sc};
    const TXYZPoint dir{-d.X / sc, -d.Y / sc, -d.Z / sc};
    double tEnter = 0, tLeave = HUGE_VAL;
    int face = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const double po = AxisValue(origin, axis), pd = AxisValue(dir, axis), hi = AxisValue(max, axis);
        if (std::abs(pd) < 1e-300) {
            if (po < 0 || po > hi) return {};
            continue;
        }
        // Entering across the plane at 0 or at Max, whichever the ray
        // meets first.
        const double t0 = (0 - po) / pd, t1 = (hi - po) / pd;
        const double tIn = std::min(t0, t1), tOut = std::max(t0, t1);
        if (tIn > tEnter) {
            tEnter = tIn;
            face = FaceOnAxis(axis, /*atMax*/ t1 < t0);
        }
        tLeave = std::min(tLeave, tOut);
        if (tEnter > tLeave) return {};
    }
    if (face == 0) return {}; // the camera stands inside the block
    const TXYZPoint p = Add(origin, Scale(dir, tEnter));
    TPickResult r;
    r.Kind = TPickResult::EKind::Face;
    r.Face = face;
    const TFace& f = FaceOf(face);
    r.FaceA = AxisValue(p, f.FirstAxis);
    r.FaceB = AxisValue(p, f.SecondAxis);
    return r;
}

namespace {

void AppendNumber(std::string& out, double v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17);
    out.append(buf, r.ptr);
}

} // namespace

std::string PickToJson(const TPickResult& Pick)
{
    std::string out;
    switch (Pick.Kind) {
    case TPickResult::EKind::Nothing: out = "{\"kind\": \"none\"}"; break;
    case TPickResult::EKind::Hole:
        out = "{\"kind\": \"hole\", \"hole\": {\"number\": " + std::to_string(Pick.HoleNumber) + ", \"name\": ";
        AppendJsonString(out, Pick.Name);
        out += ", \"group\": ";
        AppendJsonString(out, Pick.Group);
        out += ", \"face\": " + std::to_string(Pick.Face) + ", \"position\": [";
        AppendNumber(out, Pick.FaceA);
        out += ", ";
        AppendNumber(out, Pick.FaceB);
        out += "]}, \"step\": ";
        if (Pick.StepIndex < 0) {
            out += "null}";
            break;
        }
        out += "{\"index\": " + std::to_string(Pick.StepIndex) + ", \"diameter\": ";
        AppendNumber(out, Pick.Diameter);
        out += ", \"depth\": ";
        AppendNumber(out, Pick.Depth);
        out += ", \"thread\": ";
        AppendJsonString(out, Pick.Thread);
        out += "}}";
        break;
    case TPickResult::EKind::Face:
        out = "{\"kind\": \"face\", \"face\": " + std::to_string(Pick.Face) + ", \"position\": [";
        AppendNumber(out, Pick.FaceA);
        out += ", ";
        AppendNumber(out, Pick.FaceB);
        out += "]}";
        break;
    }
    return out + "\n";
}

std::string PickText(const TPickResult& Pick)
{
    switch (Pick.Kind) {
    case TPickResult::EKind::Nothing: return {};
    case TPickResult::EKind::Face:
        // A point the pointer meets: to a hundredth of the unit, as a drawing
        // would give it.
        return "Face " + std::to_string(Pick.Face) + " at " + FloatToStr(std::round(Pick.FaceA * 100) / 100) + ", " +
               FloatToStr(std::round(Pick.FaceB * 100) / 100);
    case TPickResult::EKind::Hole: break;
    }
    std::string t = "Hole " + std::to_string(Pick.HoleNumber);
    if (!Pick.Name.empty()) t += " " + Pick.Name;
    if (!Pick.Group.empty()) t += ", group " + Pick.Group;
    if (Pick.StepIndex >= 0) {
        t += ", diameter " + FloatToStr(Pick.Diameter) + ", depth " + FloatToStr(Pick.Depth);
        if (!Pick.Thread.empty()) t += ", thread " + Pick.Thread;
    }
    return t + ", face " + std::to_string(Pick.Face) + " at " + FloatToStr(Pick.FaceA) + ", " + FloatToStr(Pick.FaceB);
}

} // namespace qv
