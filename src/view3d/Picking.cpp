#include "view3d/Picking.h"

#include "core/Encoding.h"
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

// The block face a point of the block's surface lies on (model units): the
// face whose plane is nearest.
int FaceAt(const TXYZPoint& P, const TXYZPoint& Max)
{
    int best = 1;
    double nearest = HUGE_VAL;
    for (int face = 1; face <= 6; ++face) {
        const TFace& f = FaceOf(face);
        const double plane = f.AtMax() ? AxisValue(Max, f.Normal.Axis) : 0.0;
        const double d = std::abs(AxisValue(P, f.Normal.Axis) - plane);
        if (d < nearest) {
            nearest = d;
            best = face;
        }
    }
    return best;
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
    const TManifold* manifold = View.Document();
    if (!manifold || X < 0 || Y < 0 || X >= View.ViewWidth() || Y >= View.ViewHeight()) return {};
    const scene::TPickRay ray = scene::PixelRay(*View.GLCamera1(), View.ViewWidth(), View.ViewHeight(), X, Y);
    const auto hits = scene::PickAlongRay(*View.GLDummyCube1(), ray);
    // The block is drawn see-through: a bore behind its face shows, and is
    // what the user points at.
    for (const auto& hit : hits)
        if (hit.Node->Identity.IsHole()) return HoleResult(*manifold, hit.Node->Identity);
    for (const auto& hit : hits) {
        if (hit.Node != View.ManifoldCube()) continue;
        // Back from the scene, where the block is centred on the model
        // root with its axes reversed, into block coordinates.
        const double sc = View.SC();
        const TXYZPoint& max = manifold->FData.Max;
        const scene::TVector3 s = View.GLDummyCube1()->AbsoluteMatrix().Inverse().TransformPoint(hit.Point);
        const TXYZPoint p{max.X / 2 - s.X / sc, max.Y / 2 - s.Y / sc, max.Z / 2 - s.Z / sc};
        TPickResult r;
        r.Kind = TPickResult::EKind::Face;
        r.Face = FaceAt(p, max);
        const TFace& f = FaceOf(r.Face);
        r.FaceA = AxisValue(p, f.FirstAxis);
        r.FaceB = AxisValue(p, f.SecondAxis);
        return r;
    }
    return {};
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
        out += ", \"face\": " + std::to_string(Pick.Face) + "}, \"step\": ";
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

} // namespace qv
