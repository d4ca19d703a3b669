#include "view3d/scene/GLPick.h"

#include "view3d/scene/GLRender.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

namespace qv::scene {

TPickRay PixelRay(const TGLCamera& Camera, int Width, int Height, double X, double Y)
{
    TRenderView view;
    view.ImageWidth = std::max(Width, 1);
    view.ImageHeight = std::max(Height, 1);
    view.RefWidth = view.ImageWidth;
    view.RefHeight = view.ImageHeight;
    const TFrustum fr = ComputeFrustum(Camera, view);
    // The pixel's centre on the near plane, in the camera's frame (x to the
    // right, y up, the picture's rows counted from the top).
    const double ex = fr.Left + (X + 0.5) / view.ImageWidth * (fr.Right - fr.Left);
    const double ey = fr.Top - (Y + 0.5) / view.ImageHeight * (fr.Top - fr.Bottom);
    const TVector3 f = Camera.ViewDirection(), u = Camera.ViewUp(), r = Normalized(Cross(f, u));
    TPickRay ray;
    ray.Eye = Camera.AbsolutePosition();
    ray.View = f;
    ray.Perspective = fr.Perspective;
    ray.MinDepth = fr.Near;
    ray.MaxDepth = fr.Far;
    const TVector3 across = r * float(ex) + u * float(ey);
    if (fr.Perspective) {
        ray.Origin = ray.Eye;
        ray.Direction = Normalized(across + f * float(fr.Near));
    } else {
        ray.Origin = ray.Eye + across;
        ray.Direction = f;
    }
    return ray;
}

namespace {

struct TDoubleRay {
    double O[3], D[3];
};

// The ray's parameter range inside the world box of a node's local bounds,
// or false when it misses the box.
bool HitsBox(const TDoubleRay& ray, const TMatrix4& world, const TVector3& low, const TVector3& high, double tMax)
{
    const TVector3 centre = world.TransformPoint((low + high) * 0.5f);
    const TVector3 half = (high - low) * 0.5f;
    double tEnter = 0, tLeave = tMax;
    for (int i = 0; i < 3; ++i) {
        // The half extent of the turned and scaled box along world axis i.
        const double e = std::abs(world(i, 0)) * half.X + std::abs(world(i, 1)) * half.Y +
                         std::abs(world(i, 2)) * half.Z + 1e-6 * (1 + std::abs(centre[i]));
        const double lo = centre[i] - e, hi = centre[i] + e;
        if (std::abs(ray.D[i]) < 1e-15) {
            if (ray.O[i] < lo || ray.O[i] > hi) return false;
            continue;
        }
        double t0 = (lo - ray.O[i]) / ray.D[i], t1 = (hi - ray.O[i]) / ray.D[i];
        if (t0 > t1) std::swap(t0, t1);
        tEnter = std::max(tEnter, t0);
        tLeave = std::min(tLeave, t1);
        if (tEnter > tLeave) return false;
    }
    return true;
}

// The nearest parameter t in [tMin, tMax] where the ray meets the triangle
// (either side), or a negative value.
double HitTriangle(const TDoubleRay& ray, const double a[3], const double b[3], const double c[3], double tMin,
                   double tMax)
{
    const double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double p[3] = {ray.D[1] * e2[2] - ray.D[2] * e2[1], ray.D[2] * e2[0] - ray.D[0] * e2[2],
                         ray.D[0] * e2[1] - ray.D[1] * e2[0]};
    const double det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
    if (std::abs(det) < 1e-300) return -1; // the ray runs in the triangle's plane: it covers no pixel there
    const double inv = 1 / det;
    const double s[3] = {ray.O[0] - a[0], ray.O[1] - a[1], ray.O[2] - a[2]};
    const double u = (s[0] * p[0] + s[1] * p[1] + s[2] * p[2]) * inv;
    if (u < 0 || u > 1) return -1;
    const double q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
    const double v = (ray.D[0] * q[0] + ray.D[1] * q[1] + ray.D[2] * q[2]) * inv;
    if (v < 0 || u + v > 1) return -1;
    const double t = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) * inv;
    return t >= tMin && t <= tMax ? t : -1;
}

class TPicker {
public:
    TPicker(const TPickRay& ray, const std::function<bool(const TGLBaseSceneObject&)>& accept)
        : fRay(ray), fAccept(accept)
    {
        for (int i = 0; i < 3; ++i) {
            fD.O[i] = ray.Origin[i];
            fD.D[i] = ray.Direction[i];
        }
        // The clipping planes as limits along the ray: depth grows by
        // Dot(Direction, View) per unit of t.
        const double rate = Dot(ray.Direction, ray.View);
        const double startDepth = Dot(ray.Origin - ray.Eye, ray.View);
        if (rate > 1e-12) {
            fTMin = std::max(0.0, (ray.MinDepth - startDepth) / rate);
            fTMax = (ray.MaxDepth - startDepth) / rate;
        } else {
            fTMin = 0;
            fTMax = -1; // looking away from everything drawn
        }
    }

    // Walks the subtree of node with the ray given in the frame of node's
    // parent. A frame's affine map keeps the ray's parameter, so distances
    // along it stay those of the world's ray: only the nodes with children
    // cost an inverse, and no node a product of matrices.
    void Walk(const TGLBaseSceneObject& node, const TDoubleRay& ray)
    {
        if (!node.Visible) return;
        const bool solid = node.Pickable && node.HasMesh() && (!fAccept || fAccept(node));
        if (!solid && node.Count() == 0) return;
        const TMatrix4 local = node.LocalMatrix();
        if (solid) Test(node, local, ray);
        if (node.Count() == 0) return;
        const TDoubleRay inner = Transformed(ray, local.Inverse());
        for (int i = 0; i < node.Count(); ++i) Walk(*node.Children(i), inner);
    }

    static TDoubleRay Transformed(const TDoubleRay& ray, const TMatrix4& m)
    {
        TDoubleRay r;
        for (int i = 0; i < 3; ++i) {
            r.O[i] = m(i, 0) * ray.O[0] + m(i, 1) * ray.O[1] + m(i, 2) * ray.O[2] + m(i, 3);
            r.D[i] = m(i, 0) * ray.D[0] + m(i, 1) * ray.D[1] + m(i, 2) * ray.D[2];
        }
        return r;
    }

    const TDoubleRay& WorldRay() const { return fD; }

    std::optional<TPickHit> Nearest;

private:
    // The node's own triangles against the ray, both in its parent's frame.
    void Test(const TGLBaseSceneObject& node, const TMatrix4& local, const TDoubleRay& ray)
    {
        // Only what lies nearer than the nearest hit so far counts.
        const double tMax = Nearest ? Nearest->Distance : fTMax;
        if (tMax < fTMin) return;
        TVector3 low, high;
        if (!node.LocalBounds(low, high) || !HitsBox(ray, local, low, high, tMax)) return;
        if (dynamic_cast<const TGLSpaceText*>(&node)) return; // its bounds are its anchor alone
        const TGLMesh& mesh = MeshOf(node);
        double best = -1;
        double v[3][3];
        for (size_t i = 0; i + 2 < mesh.VertexCount(); i += 3) {
            for (int k = 0; k < 3; ++k) {
                const TVector3 p = local.TransformPoint(mesh.Vertex(i + size_t(k)));
                v[k][0] = p.X;
                v[k][1] = p.Y;
                v[k][2] = p.Z;
            }
            const double t = HitTriangle(ray, v[0], v[1], v[2], fTMin, best >= 0 ? best : tMax);
            if (t >= 0) best = t;
        }
        if (best < 0) return;
        Nearest = TPickHit{&node, best, fRay.Origin + fRay.Direction * float(best)};
    }

    // The node's triangles in its local frame; nodes of equal shape (the
    // many equal segments of a big design's bores) share one copy.
    const TGLMesh& MeshOf(const TGLBaseSceneObject& node)
    {
        std::string key = node.GeometryKey();
        if (key.empty()) {
            fOwn.Positions.clear();
            fOwn.Normals.clear();
            fOwn.TexCoords.clear();
            node.BuildMesh(fOwn);
            return fOwn;
        }
        auto [it, added] = fShared.try_emplace(std::move(key));
        if (added) node.BuildMesh(it->second);
        return it->second;
    }

    const TPickRay& fRay;
    TDoubleRay fD;
    double fTMin = 0, fTMax = 0;
    const std::function<bool(const TGLBaseSceneObject&)>& fAccept;
    TGLMesh fOwn;
    std::unordered_map<std::string, TGLMesh> fShared;
};

} // namespace

std::optional<TPickHit> PickNearest(const TGLBaseSceneObject& Root, const TPickRay& Ray,
                                    const std::function<bool(const TGLBaseSceneObject&)>& Accept)
{
    TPicker picker(Ray, Accept);
    const TDoubleRay& world = picker.WorldRay();
    picker.Walk(Root, Root.Parent() ? TPicker::Transformed(world, Root.Parent()->AbsoluteMatrix().Inverse()) : world);
    return picker.Nearest;
}

} // namespace qv::scene
