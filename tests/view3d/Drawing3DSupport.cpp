/*
 * Builds small manifold designs in code, runs each through a TManifoldView, and serializes the
 * view's scene tree to JSON with SceneToJson. It then parses that JSON back into a TDump, which
 * tests query by node kind. Dump keeps a fixed order: copy the settings, construct the view,
 * DocumentLoaded, ApplyGroupFilter(true), then serialize GLDummyCube1 with the view's SC and label
 * height. The remaining helpers compare vectors and colours read from the dump. They also project
 * world points through the view's camera to measure how well a view frames the block and its
 * bores.
 */
#include "Drawing3DSupport.h"

#include "testkit/SampleDesigns.h"
#include "view3d/ManifoldView.h"
#include "view3d/SceneJson.h"
#include "view3d/scene/GLRender.h"

#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace qv::test3d {

// Returns a design with only its extent set; holes, steps and groups are appended afterwards
// through the helpers below.
std::unique_ptr<TManifold> NewDesign(const TXYZPoint& max)
{
    auto m = std::make_unique<TManifold>();
    m->FData.Max = max;
    return m;
}

// a and b go straight into XXY and YZZ; the tests pass the hole's position on its face, e.g. (30,
// 20) on face 1. The returned pointer comes from the hole list's Add, so it stays with the design.
THole* AddHole(TManifold& m, int number, int face, double a, double b)
{
    THole* h = m.FHoleList.Add();
    h->FData.HoleNumber = number;
    h->FData.FaceNumber = face;
    h->FData.XXY = a;
    h->FData.YZZ = b;
    return h;
}

// topAngle 180 gives a flat bottom with no cone in the drawn scene, 120 a drill point whose cone
// the tests expect as a second solid.
TStep* AddStep(THole& h, double diameter, double depth, int topAngle)
{
    TStep* s = h.FStepList.Add();
    s->FData.Diameter = diameter;
    s->FData.Depth = depth;
    s->FData.TopAngle = topAngle;
    return s;
}

void AddGroup(TManifold& m, const std::string& code, TColor color)
{
    TGroup* g = m.FGroupList.Add();
    g->FData.Code = code;
    g->FData.Color = color;
}

// Hole 1's four steps get diameters 10, 15, 20, 25 at depths 60, 40, 25, 10, so index 0 is the
// deepest and index 3 the one at the face.
std::unique_ptr<TManifold> FilterDesign()
{
    auto doc = NewDesign({200, 100, 100});
    AddGroup(*doc, "A", 0x000000FF);
    AddGroup(*doc, "B", 0x0000FF00);
    AddGroup(*doc, "C", 0x00FF0000);
    THole* cav = AddHole(*doc, 1, 1, 50, 50);
    cav->FData.Attribute.Include(haClosed);
    const double depths[] = {60, 40, 25, 10};
    for (int i = 0; i < 4; ++i) {
        TStep* s = AddStep(*cav, 10 + 5 * i, depths[i], 180);
        s->FData.GroupCode = i == 3 ? "A" : "B";
    }
    TStep* threaded = AddStep(*AddHole(*doc, 2, 1, 120, 50), 10, 30, 120);
    threaded->FData.GroupCode = "C";
    threaded->FData.Attribute.Include(saThreaded);
    threaded->FData.OutsideDiameter = 12;
    threaded->FData.Length = 15;
    // AddStep's returned pointer is used directly to set the group code of hole 3's only step.
    AddStep(*AddHole(*doc, 3, 1, 150, 50), 10, 30, 120)->FData.GroupCode = "A";
    THole* none = AddHole(*doc, 4, 1, 180, 50);
    // Hole 4's first step, index 0 and thus the deepest, is left without a group code; only the
    // step above it joins group A.
    AddStep(*none, 10, 30, 120);
    AddStep(*none, 14, 10, 120)->FData.GroupCode = "A";
    return doc;
}

// Clears every IsoFlags bit so a test can Include just the marks it checks.
TIsometricDrawingSettings Quiet()
{
    TIsometricDrawingSettings s;
    s.fData.IsoFlags = {};
    return s;
}

// Returns pointers into All, valid only while this TDump lives unchanged. That is why tests keep
// the dump in a named variable before calling OfKind or Solids on it.
std::vector<const QJsonObject*> TDump::OfKind(const char* kind) const
{
    std::vector<const QJsonObject*> out;
    for (const auto& n : All)
        if (n["Kind"].toString() == QLatin1String(kind)) out.push_back(&n);
    return out;
}

// Both kinds are collected because filled and outline cylinders differ only in kind, so one query
// serves both settings.
std::vector<const QJsonObject*> TDump::Solids() const
{
    std::vector<const QJsonObject*> out;
    for (const auto& n : All) {
        const QString k = n["Kind"].toString();
        if (k == "TGLCylinder" || k == "TGLAnnulus") out.push_back(&n);
    }
    return out;
}

// Pre-order recursion: a node is copied in before its children, which is what makes All follow
// tree order.
static void Collect(const QJsonObject& n, std::vector<QJsonObject>& all)
{
    all.push_back(n);
    for (const auto& c : n["Children"].toArray()) Collect(c.toObject(), all);
}

// Nodes keeps only the top-level entries under "Nodes", while All flattens each of them with all
// descendants. Malformed JSON or a non-object top level throws instead of returning an empty dump.
TDump ParseDump(const std::string& json)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        throw std::runtime_error("bad scene JSON: " + err.errorString().toStdString());
    TDump d;
    const QJsonObject top = doc.object();
    d.SC = top["SC"].toDouble();
    d.LabelTextHeight = top["LabelTextHeight"].toDouble();
    for (const auto& n : top["Nodes"].toArray()) {
        d.Nodes.push_back(n.toObject());
        Collect(n.toObject(), d.All);
    }
    return d;
}

TDump Dump(const TManifold& m, const TIsometricDrawingSettings& s)
{
    // The caller's settings are assigned into a local copy so the view gets settings this function
    // owns for the view's whole lifetime.
    TIsometricDrawingSettings settings;
    settings.Assign(s);
    TManifoldView view(settings);
    view.DocumentLoaded(m);
    view.ApplyGroupFilter(true);
    return ParseDump(SceneToJson(*view.GLDummyCube1(), view.SC(), view.LabelTextHeight()));
}

// Throws when the key is absent or not a number, so a missing field fails the test loudly instead
// of comparing against 0.
double Num(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o[QLatin1String(key)];
    if (!v.isDouble()) throw std::runtime_error(std::string("no number ") + key);
    return v.toDouble();
}

// Accepts only a three-element array; components that are not numbers read as 0.
TV Vec(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    if (a.size() != 3) throw std::runtime_error("not a vector");
    return {a[0].toDouble(), a[1].toDouble(), a[2].toDouble()};
}

TV Neg(const TV& v) { return {-v.X, -v.Y, -v.Z}; }

// Tolerance is per component (a box, not a sphere): (1, 0, 0) and (1.00001, 0.00001, 0) match at
// the default 1e-5.
bool NearVec(const TV& a, const TV& b, double tol)
{
    return std::fabs(a.X - b.X) <= tol && std::fabs(a.Y - b.Y) <= tol && std::fabs(a.Z - b.Z) <= tol;
}

// TColor's low byte is red, the next green, then blue; 0x00808080 expects 128/255 ≈ 0.502 for each
// channel. A negative alpha skips the fourth component.
bool NearColor(const QJsonValue& v, TColor c, double alpha)
{
    const QJsonArray a = v.toArray();
    if (a.size() != 4) return false;
    const double want[3] = {(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0};
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a[i].toDouble() - want[i]) > 1e-6) return false;
    return alpha < 0 || std::fabs(a[3].toDouble() - alpha) <= 1e-6;
}

// Cross product up × direction gives the node's X axis. Up (0, 1, 0) with direction (0, 0, 1)
// yields (1, 0, 0).
TV ReadingOf(const QJsonObject& node)
{
    const TV u = Vec(node["AbsoluteUp"]), d = Vec(node["AbsoluteDirection"]);
    return {u.Y * d.Z - u.Z * d.Y, u.Z * d.X - u.X * d.Z, u.X * d.Y - u.Y * d.X};
}

// Corner c uses bit 0 for the X sign, bit 1 for Y and bit 2 for Z, covering all eight ±half-size
// combinations before the cube's absolute matrix moves them to world space. Without a cube only
// bore ends are returned.
std::vector<scene::TVector3> BlockAndBoreEnds(const TManifoldView& view)
{
    using namespace scene;
    std::vector<TVector3> out;
    if (const TGLCube* cube = view.ManifoldCube()) {
        const TMatrix4 m = cube->AbsoluteMatrix();
        const float x = cube->CubeWidth() / 2, y = cube->CubeHeight() / 2, z = cube->CubeDepth() / 2;
        for (int c = 0; c < 8; ++c) out.push_back(m.TransformPoint({c & 1 ? x : -x, c & 2 ? y : -y, c & 4 ? z : -z}));
    }
    // std::function is needed so the lambda can call itself. Every TGLCylinderBase anywhere below
    // the root contributes both ends of its local Y axis at ±Height/2.
    const std::function<void(const TGLBaseSceneObject&)> bores = [&](const TGLBaseSceneObject& n) {
        if (const auto* c = dynamic_cast<const TGLCylinderBase*>(&n)) {
            const TMatrix4 m = c->AbsoluteMatrix();
            out.push_back(m.TransformPoint({0, c->Height() / 2, 0}));
            out.push_back(m.TransformPoint({0, -c->Height() / 2, 0}));
        }
        for (int i = 0; i < n.Count(); ++i) bores(*n.Children(i));
    };
    bores(*view.GLDummyCube1());
    return out;
}

// Points go to eye space through the camera's view matrix. In perspective they are scaled onto the
// near plane by similar triangles, while orthographic views use eye X and Y as they are. The
// frustum window is then mapped onto the image size with Y flipped, so px = Left gives x = 0 and
// py = Top gives y = 0.
bool ProjectInView(const TManifoldView& view, const scene::TVector3& world, double& x, double& y)
{
    using namespace scene;
    const TGLCamera& camera = *view.GLCamera1();
    TRenderView v;
    v.ImageWidth = view.ViewWidth();
    v.ImageHeight = view.ViewHeight();
    const TFrustum fr = ComputeFrustum(camera, v);
    const TVector3 eye = camera.ViewMatrix().TransformPoint(world);
    double px = eye.X, py = eye.Y;
    if (fr.Perspective) {
        // The camera looks down eye -Z, so Z ≥ 0 is at or behind the eye and cannot be projected.
        if (eye.Z >= 0) return false;
        px = fr.Near * eye.X / -eye.Z;
        py = fr.Near * eye.Y / -eye.Z;
    }
    x = (px - fr.Left) / (fr.Right - fr.Left) * v.ImageWidth;
    y = (fr.Top - py) / (fr.Top - fr.Bottom) * v.ImageHeight;
    return true;
}

// Measures each point's offset from the image centre in half-widths and half-heights and keeps the
// largest. On an 800-pixel-wide view x = 700 gives |700 − 400| / 400 = 0.75. An empty list gives
// 0.
double Reach(const TManifoldView& view, const std::vector<scene::TVector3>& world)
{
    const double hw = view.ViewWidth() / 2.0, hh = view.ViewHeight() / 2.0;
    double reach = 0;
    for (const auto& p : world) {
        double x = 0, y = 0;
        // 1e9 outweighs any in-picture value, so one point behind the camera marks the whole set
        // as out of view.
        if (!ProjectInView(view, p, x, y)) return 1e9;
        reach = std::max({reach, std::fabs(x - hw) / hw, std::fabs(y - hh) / hh});
    }
    return reach;
}

} // namespace qv::test3d
