/*
 * Holds the scene nodes with their orientation and matrices, the mesh builders of the round and
 * box shapes, the camera's viewing geometry, and a registry of GL caches kept per share group.
 * Nodes own their children and free them on destruction; a dying node hands its cached GL names to
 * its group's pending lists, which a renderer collects with TakePending. Shapes describe their
 * geometry by a byte key, and nodes with equal keys can share one mesh through UseShared and
 * AddShared, counted by users. A key whose count falls to zero is only queued until SweepUnused
 * moves its names to the pending lists.
 */
#include "view3d/scene/GLScene.h"

#include "core/Tolerance.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace qv::scene {

// --- colours ---

TColor ResolveSystemColor(TColor c)
{
    const uint32_t bits = static_cast<uint32_t>(c);
    // A top byte of exactly 0x80 marks an indexed system colour; any other value is taken as RGB
    // with red in the low byte, and its top byte is dropped, so 0x0100FF00 gives 0x0000FF00.
    if ((bits & 0xFF000000u) != 0x80000000u) return static_cast<TColor>(bits & 0x00FFFFFFu);
    // The usual defaults of the desktop's system colours, as R, G, B.
    static const uint8_t kSystem[][3] = {
        {200, 200, 200}, {0, 0, 0},     {153, 180, 209}, {191, 205, 219}, {240, 240, 240}, {255, 255, 255},
        {100, 100, 100}, {0, 0, 0},     {0, 0, 0},       {0, 0, 0},       {180, 180, 180}, {244, 247, 252},
        {171, 171, 171}, {0, 120, 215}, {255, 255, 255}, {240, 240, 240}, {160, 160, 160}, {109, 109, 109},
        {0, 0, 0},       {0, 0, 0},     {255, 255, 255}, {105, 105, 105}, {227, 227, 227}, {0, 0, 0},
        {255, 255, 225}, {0, 0, 0},     {0, 102, 204},   {185, 209, 234}, {215, 228, 242}, {51, 153, 255},
        {240, 240, 240}};
    // The low byte picks the table row; an index at or past the table's end gives 0.
    const uint32_t index = bits & 0xFFu;
    if (index >= std::size(kSystem)) return 0;
    // Packed in the same layout as the direct path: red in the low byte, then green, then blue.
    return TColor(kSystem[index][0]) | (TColor(kSystem[index][1]) << 8) | (TColor(kSystem[index][2]) << 16);
}

TColorVector ConvertWinColor(TColor c, float alpha)
{
    // Each channel is scaled to 0..1 from the low byte up; 0x00336699 gives red 153/255 = 0.6,
    // green 0.4 and blue 0.2.
    const TColor rgb = ResolveSystemColor(c);
    return {(rgb & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, ((rgb >> 16) & 0xFF) / 255.0f, alpha};
}

// --- cache groups ---

namespace cache {
namespace {
// The GL state of one share group: names waiting for deletion in its context, meshes shared
// between nodes by key, and keys that may have lost their last user.
struct TGroup {
    TPending Pending;
    // Node-based: the meshes stay where they are while others come and go.
    std::unordered_map<std::string, TSharedMesh> Shared;
    std::vector<std::string> Unused; // keys whose last user went since the last sweep
};
// Ids start at 1 and only grow, so a released id is never handed out again and 0 never names a
// group.
struct TRegistry {
    uint64_t Next = 1;
    std::unordered_map<uint64_t, TGroup> Groups;
};
TRegistry& Registry()
{
    static TRegistry r;
    return r;
}
// Null when the group's context is gone (and its names with it).
TGroup* FindGroup(uint64_t group)
{
    auto& groups = Registry().Groups;
    auto it = groups.find(group);
    return it == groups.end() ? nullptr : &it->second;
}
} // namespace

uint64_t RegisterGroup()
{
    auto& r = Registry();
    const uint64_t id = r.Next++;
    // operator[] creates the empty group, so FindGroup and IsLive see it at once.
    r.Groups[id];
    return id;
}

// After this every call with the id does nothing or returns null, 0 or an empty result.
void ReleaseGroup(uint64_t group) { Registry().Groups.erase(group); }

bool IsLive(uint64_t group) { return FindGroup(group) != nullptr; }

TPending TakePending(uint64_t group)
{
    TGroup* g = FindGroup(group);
    // exchange leaves the group's lists empty, so each pending name is handed out once.
    return g ? std::exchange(g->Pending, {}) : TPending{};
}

TSharedMesh* UseShared(uint64_t group, const std::string& key)
{
    TGroup* g = FindGroup(group);
    if (!g) return nullptr;
    auto it = g->Shared.find(key);
    if (it == g->Shared.end()) return nullptr;
    // Each successful lookup counts one more user and must be matched by one ReleaseShared of the
    // same key.
    ++it->second.Users;
    return &it->second;
}

TSharedMesh* AddShared(uint64_t group, const std::string& key)
{
    TGroup* g = FindGroup(group);
    if (!g) return nullptr;
    // operator[] makes the entry or reuses an existing one, which is reset to empty with one user;
    // the map is node-based, so the pointer survives other keys coming and going, until this key
    // is swept.
    TSharedMesh& mesh = g->Shared[key];
    mesh = {};
    mesh.Users = 1;
    return &mesh;
}

void ReleaseShared(uint64_t group, const std::string& key)
{
    TGroup* g = FindGroup(group);
    if (!g) return;
    auto it = g->Shared.find(key);
    if (it == g->Shared.end()) return;
    // A count already at 0 is left alone, so surplus releases do nothing; only the release from 1
    // to 0 queues the key, and the entry keeps its names so a UseShared before the sweep revives
    // it.
    if (it->second.Users == 0 || --it->second.Users > 0) return;
    g->Unused.push_back(key);
}

void SweepUnused(uint64_t group)
{
    TGroup* g = FindGroup(group);
    if (!g) return;
    // A key can be queued twice (released, used again, released again); after the first pass
    // erases it, the second find misses and is skipped.
    for (const std::string& key : g->Unused) {
        auto it = g->Shared.find(key);
        if (it == g->Shared.end() || it->second.Users > 0) continue; // gone already, or used again
        // No GL call happens here: the names wait in Pending until TakePending hands them out.
        if (it->second.List) g->Pending.Lists.push_back(it->second.List);
        if (it->second.Buffer) g->Pending.Buffers.push_back(it->second.Buffer);
        g->Shared.erase(it);
    }
    g->Unused.clear();
}

size_t SharedMeshCount(uint64_t group)
{
    const TGroup* g = FindGroup(group);
    if (!g) return 0;
    size_t used = 0;
    // Entries at zero users that still wait for the sweep are not counted.
    for (const auto& [key, mesh] : g->Shared) used += mesh.Users > 0;
    return used;
}

// Returns one cache entry of a node to its group: a shared mesh by releasing its key, its own
// buffer and texture by queuing them. A group that is gone takes nothing.
static void Discard(const TGLBaseSceneObject::TCacheEntry& e)
{
    TGroup* g = FindGroup(e.Group);
    if (!g) return;
    if (!e.Key.empty()) ReleaseShared(e.Group, e.Key);
    if (e.Buffer) g->Pending.Buffers.push_back(e.Buffer);
    if (e.Texture) g->Pending.Textures.push_back(e.Texture);
}
} // namespace cache

// --- geometry keys ---

namespace {
// Appends the object bytes of each value in order, so floats compare by bits: 0.0f and -0.0f give
// different keys.
template <class... T> void AppendToKey(std::string& key, const T&... values)
{
    (key.append(reinterpret_cast<const char*>(&values), sizeof(T)), ...);
}

// The node's dynamic kind, then the raw bytes of each value: equal keys
// only for the same kind with bit-equal parameters.
template <class... T> std::string MakeGeometryKey(const TGLBaseSceneObject& node, const T&... values)
{
    std::string key = typeid(node).name();
    key.push_back('\0'); // mangled names hold no NUL
    AppendToKey(key, values...);
    return key;
}
} // namespace

// --- mesh ---

void TGLMesh::AddVertex(const TVector3& p, const TVector3& n)
{
    // Flat x, y, z arrays, three floats per vertex, kept in step by every overload.
    Positions.insert(Positions.end(), {p.X, p.Y, p.Z});
    Normals.insert(Normals.end(), {n.X, n.Y, n.Z});
}

// Only this overload adds texture coordinates, so a mesh built with both overloads has fewer s, t
// pairs than vertices.
void TGLMesh::AddVertex(const TVector3& p, const TVector3& n, float s, float t)
{
    AddVertex(p, n);
    TexCoords.insert(TexCoords.end(), {s, t});
}

// One flat normal for all three corners; the corners keep the order given.
void TGLMesh::AddTriangle(const TVector3& a, const TVector3& b, const TVector3& c, const TVector3& n)
{
    AddVertex(a, n);
    AddVertex(b, n);
    AddVertex(c, n);
}

// --- node ---

TGLBaseSceneObject::TGLBaseSceneObject() : fAlive(std::make_shared<TGLBaseSceneObject*>(this)) {}

// Children go first, each unlinking itself from this node; then this node leaves its parent, its
// cache entries are handed back, and last the alive token is cleared so holders of it, such as a
// camera target, see the node gone.
TGLBaseSceneObject::~TGLBaseSceneObject()
{
    DeleteChildren();
    Unlink();
    for (const auto& e : fCache) cache::Discard(e);
    *fAlive = nullptr;
}

// Appends without leaving a former parent; MoveTo unlinks first.
void TGLBaseSceneObject::Adopt(TGLBaseSceneObject* child)
{
    child->fParent = this;
    fChildren.push_back(child);
}

void TGLBaseSceneObject::Unlink()
{
    if (!fParent) return;
    // Search from the back: freeing a parent's children goes last to first,
    // so this stays linear for a whole tree.
    auto& siblings = fParent->fChildren;
    const auto it = std::find(siblings.rbegin(), siblings.rend(), this);
    // next(it).base() is the forward iterator at the element the reverse iterator points to.
    if (it != siblings.rend()) siblings.erase(std::next(it).base());
    fParent = nullptr;
}

int TGLBaseSceneObject::IndexOfChild(const TGLBaseSceneObject* child) const
{
    auto it = std::find(fChildren.begin(), fChildren.end(), child);
    // -1 when child is not a direct child of this node.
    return it == fChildren.end() ? -1 : static_cast<int>(it - fChildren.begin());
}

void TGLBaseSceneObject::DeleteChildren()
{
    // Each child unlinks itself on destruction; free from the back.
    while (!fChildren.empty()) delete fChildren.back();
}

void TGLBaseSceneObject::MoveTo(TGLBaseSceneObject* newParent)
{
    // Walking up from newParent: meeting this node would make a cycle, so the move is refused and
    // the tree is unchanged. A null newParent leaves the node a root.
    for (auto* p = newParent; p; p = p->fParent)
        if (p == this) return; // a node cannot become its own descendant
    Unlink();
    if (newParent) newParent->Adopt(this);
}

// R = Direction x Up, or a fallback when the two are (nearly) parallel.
static TVector3 RightOf(const TVector3& dir, const TVector3& up)
{
    // The result is not normalized. With dir and up parallel, +Z and then +X are tried: dir = up =
    // (0,1,0) gives Cross((0,0,1),(0,1,0)) = (-1,0,0).
    TVector3 r = Cross(dir, up);
    if (Length(r) < 1e-5f) r = Cross(TVector3{0, 0, 1}, up);
    if (Length(r) < 1e-5f) r = Cross(TVector3{1, 0, 0}, up);
    return r;
}

void TGLBaseSceneObject::OrthonormalizeFromDirection()
{
    // Direction leads: normalized, or (0,0,1) when zero; Up is rebuilt perpendicular to it in the
    // plane of the old Up. Direction (0,0,2) with Up (0,1,1) gives right (-1,0,0), Direction
    // (0,0,1) and Up (0,1,0).
    fDirection = Length(fDirection) > 0 ? Normalized(fDirection) : TVector3{0, 0, 1};
    const TVector3 r = RightOf(fDirection, fUp);
    fUp = Normalized(Cross(r, fDirection));
}

void TGLBaseSceneObject::OrthonormalizeFromUp()
{
    // The mirror case: Up leads, or (0,1,0) when zero, and Direction is rebuilt perpendicular to
    // it.
    fUp = Length(fUp) > 0 ? Normalized(fUp) : TVector3{0, 1, 0};
    const TVector3 r = RightOf(fDirection, fUp);
    fDirection = Normalized(Cross(fUp, r));
}

void TGLBaseSceneObject::SetDirection(const TVector3& d)
{
    fDirection = d;
    OrthonormalizeFromDirection();
}

void TGLBaseSceneObject::SetDirection(int index, float value)
{
    // Re-orthonormalizing after each component can move the other components too; set the whole
    // vector to change several at once.
    fDirection[index] = value;
    OrthonormalizeFromDirection();
}

void TGLBaseSceneObject::SetUp(const TVector3& u)
{
    fUp = u;
    OrthonormalizeFromUp();
}

void TGLBaseSceneObject::SetUp(int index, float value)
{
    fUp[index] = value;
    OrthonormalizeFromUp();
}

void TGLBaseSceneObject::SetRollAngle(float angle)
{
    // Absolute angles: only the difference from the stored angle is applied, about the current
    // Direction; an equal angle changes nothing.
    if (angle == fRollAngle) return;
    fUp = Normalized(RotateVector(fUp, fDirection, angle - fRollAngle));
    fRollAngle = angle;
}

void TGLBaseSceneObject::SetPitchAngle(float angle)
{
    if (angle == fPitchAngle) return;
    // Both vectors turn about the same axis, so they stay perpendicular; normalizing removes only
    // rounding drift.
    const TVector3 axis = Normalized(Cross(fDirection, fUp));
    fUp = Normalized(RotateVector(fUp, axis, angle - fPitchAngle));
    fDirection = Normalized(RotateVector(fDirection, axis, angle - fPitchAngle));
    fPitchAngle = angle;
}

// Relative turns leave the stored angles as they are; Roll negates its angle as the absolute
// setters' clockwise rule does, Pitch does not.
void TGLBaseSceneObject::Roll(float angle) { fUp = Normalized(RotateVector(fUp, fDirection, -angle)); }

void TGLBaseSceneObject::Pitch(float angle)
{
    const TVector3 axis = Normalized(Cross(fDirection, fUp));
    fUp = Normalized(RotateVector(fUp, axis, angle));
    fDirection = Normalized(RotateVector(fDirection, axis, angle));
}

void TGLBaseSceneObject::ResetRotations()
{
    fDirection = {0, 0, 1};
    fUp = {0, 1, 0};
    fPitchAngle = fTurnAngle = fRollAngle = 0;
}

void TGLBaseSceneObject::ResetAndPitchTurnRoll(float pitch, float turn, float roll)
{
    ResetRotations();
    // Clockwise turns are right-handed turns by the negated angle.
    const TVector3 right = Cross(fDirection, fUp);
    // Pitch about the starting right axis, then turn about the new Up, then roll about the new
    // Direction; the stored angles are set afterwards, so later absolute setters apply differences
    // from these.
    fDirection = RotateVector(fDirection, right, -pitch);
    fUp = RotateVector(fUp, right, -pitch);
    fDirection = RotateVector(fDirection, fUp, -turn);
    fUp = RotateVector(fUp, fDirection, -roll);
    OrthonormalizeFromDirection();
    fPitchAngle = pitch;
    fTurnAngle = turn;
    fRollAngle = roll;
}

void TGLBaseSceneObject::RotateAbsolute(const TVector3& worldAxis, float angle)
{
    // A zero angle or a zero axis leaves the node unchanged.
    if (angle == 0 || Length(worldAxis) == 0) return;
    // The axis as seen in the parent's frame, where Direction and Up live.
    TVector3 axis = worldAxis;
    // Direction and Up live in the parent's frame, so the world axis is taken into it through the
    // inverse of the parent's absolute matrix.
    if (fParent) axis = fParent->AbsoluteMatrix().Inverse().TransformVector(worldAxis);
    axis = Normalized(axis);
    // The transformed axis can vanish; then nothing turns.
    if (Length(axis) == 0) return;
    // Negated as in ResetAndPitchTurnRoll; the stored angles are not updated.
    fDirection = RotateVector(fDirection, axis, -angle);
    fUp = RotateVector(fUp, axis, -angle);
    OrthonormalizeFromDirection();
}

TMatrix4 TGLBaseSceneObject::LocalMatrix() const
{
    // Scaled Left, Up and Direction give the axes and the position the origin, so local +Z runs
    // along Direction and the scale stretches each axis.
    return TMatrix4::FromAxes(LeftVector() * fScale.X, fUp * fScale.Y, fDirection * fScale.Z, fPosition);
}

TMatrix4 TGLBaseSceneObject::AbsoluteMatrix() const
{
    TMatrix4 m = LocalMatrix();
    // Parents multiply on the left from the nearest up to the root; each call walks the whole
    // chain.
    for (auto* p = fParent; p; p = p->fParent) m = p->LocalMatrix() * m;
    return m;
}

void TGLBaseSceneObject::SetAbsolutePosition(const TVector3& p)
{
    // The world point is taken into the parent's frame, so the node lands at p whatever its
    // parents' transforms.
    fPosition = fParent ? fParent->AbsoluteMatrix().Inverse().TransformPoint(p) : p;
}

TVector3 TGLBaseSceneObject::AbsoluteDirection() const
{
    if (!fParent) return fDirection;
    // Normalized because a scaled parent would change the vector's length.
    return Normalized(fParent->AbsoluteMatrix().TransformVector(fDirection));
}

TVector3 TGLBaseSceneObject::AbsoluteUp() const
{
    if (!fParent) return fUp;
    return Normalized(fParent->AbsoluteMatrix().TransformVector(fUp));
}

bool TGLBaseSceneObject::IsBlended() const
{
    const TGLMaterial* m = Material();
    // A node without a material counts as opaque.
    return m && m->BlendingMode == bmTransparency;
}

// --- box ---

void TGLCube::BuildMesh(TGLMesh& mesh) const
{
    // Each face spans c ± u ± v around its centre c; for +X: c = (x,0,0), p0 = (x,-y,-z), p2 =
    // (x,y,z), and u x v = (y·z,0,0) points outward.
    const float x = fWidth / 2, y = fHeight / 2, z = fDepth / 2;
    // Each face as its outward normal and two in-face axes u, v with
    // u x v = normal, so (-u-v, u-v, u+v, -u+v) runs counter-clockwise.
    struct TFace {
        TVector3 n, u, v;
    };
    const TFace faces[6] = {
        {{1, 0, 0}, {0, y, 0}, {0, 0, z}},  {{-1, 0, 0}, {0, 0, z}, {0, y, 0}}, {{0, 1, 0}, {0, 0, z}, {x, 0, 0}},
        {{0, -1, 0}, {x, 0, 0}, {0, 0, z}}, {{0, 0, 1}, {x, 0, 0}, {0, y, 0}},  {{0, 0, -1}, {0, y, 0}, {x, 0, 0}},
    };
    const TVector3 half{x, y, z};
    for (const auto& f : faces) {
        const TVector3 c{f.n.X * half.X, f.n.Y * half.Y, f.n.Z * half.Z};
        const TVector3 p0 = c - f.u - f.v, p1 = c + f.u - f.v, p2 = c + f.u + f.v, p3 = c - f.u + f.v;
        mesh.AddTriangle(p0, p1, p2, f.n);
        mesh.AddTriangle(p0, p2, p3, f.n);
    }
}

std::string TGLCube::GeometryKey() const { return MakeGeometryKey(*this, fWidth, fHeight, fDepth); }

bool TGLCube::LocalBounds(TVector3& Low, TVector3& High) const
{
    // Absolute values, so a negative size gives the same extent as its positive.
    High = {std::fabs(fWidth) / 2, std::fabs(fHeight) / 2, std::fabs(fDepth) / 2};
    Low = -High;
    return true;
}

bool TGLCylinderBase::LocalBounds(TVector3& Low, TVector3& High) const
{
    // The cylinder's axis is Y; the box takes the larger radius for both X and Z.
    const float r = std::max(std::fabs(fTopRadius), std::fabs(fBottomRadius)), h = std::fabs(fHeight) / 2;
    High = {r, h, r};
    Low = -High;
    return true;
}

// --- cylinders and annuli ---

static int ClampSlices(int slices) { return std::clamp(slices, 3, 4096); }

std::string TGLCylinderBase::RoundGeometryKey(int slices) const
{
    // The key holds the slice count actually built, capped by the node's own count: with fSlices
    // 32, asking 64 gives 32, 16 gives 16, 2 gives 3.
    const int used = std::min(ClampSlices(slices), MeshSlices());
    return MakeGeometryKey(*this, fTopRadius, fBottomRadius, fHeight, used, MeshStacks());
}

std::string TGLAnnulus::RoundGeometryKey(int slices) const
{
    std::string key = TGLCylinderBase::RoundGeometryKey(slices);
    // The inner radii enter the key so annuli differing only in their hole do not share a mesh.
    AppendToKey(key, fTopInnerRadius, fBottomInnerRadius);
    return key;
}

void TGLCylinderBase::BuildRoundMesh(TGLMesh& mesh, int slices) const
{
    BuildSlices(mesh, std::min(ClampSlices(slices), MeshSlices()));
}

float TGLCylinderBase::RoundRadius() const { return std::max(std::fabs(fTopRadius), std::fabs(fBottomRadius)); }

int TGLCylinderBase::MeshSlices() const { return ClampSlices(fSlices); }
// One stack at least: a side is never built with zero rows.
int TGLCylinderBase::MeshStacks() const { return std::clamp(fStacks, 1, 4096); }

// Points around the axis run from +X towards -Z, so that a quad
// (a_i, a_i+1) between a lower and an upper ring is counter-clockwise seen
// from outside.
static TVector3 RingPoint(float r, float y, double angle)
{
    // Angle 0 gives (r, y, 0) and a quarter turn (0, y, -r).
    return {static_cast<float>(r * std::cos(angle)), y, static_cast<float>(-r * std::sin(angle))};
}

int SlicesForPixelRadius(double radiusPixels)
{
    constexpr int maxSlices = 4096;
    if (!std::isfinite(radiusPixels)) return maxSlices;
    // The polygon of n sides lies inside its circle by r (1 - cos(pi / n))
    // at the middle of each side; up to a pixel of that does not show.
    constexpr double kMaxGapPixels = 1.0;
    // Doubling from 8 keeps powers of two. A radius of 100 pixels: 8 sides leave a gap of 7.6, 16
    // leave 1.92, 32 leave 0.48, so 32.
    int n = 8;
    while (n < maxSlices && radiusPixels * (1 - std::cos(M_PI / n)) > kMaxGapPixels) n *= 2;
    return std::min(n, maxSlices);
}

void TGLCylinderBase::AddSide(TGLMesh& mesh, int slices, float rBottom, float rTop, bool inward) const
{
    const int stacks = MeshStacks();
    const float h = fHeight;
    // Both radii zero, or zero height with equal radii, leave no area to draw.
    if (rBottom == 0 && rTop == 0) return;
    if (h == 0 && rBottom == rTop) return; // no area
    const double step = 2 * M_PI / slices;
    for (int i = 0; i < slices; ++i) {
        const double a0 = i * step, a1 = (i + 1) * step;
        // Outward normal: H along the radial direction plus (rBottom - rTop)
        // along Y.
        auto normal = [&](double a) {
            // Equal radii give a horizontal normal; a cone with bottom 1, top 0 and height 1 gives
            // (cos a, 1, -sin a)/√2, tilted 45° upward.
            TVector3 n{static_cast<float>(h * std::cos(a)), rBottom - rTop, static_cast<float>(-h * std::sin(a))};
            n = Normalized(n);
            return inward ? -n : n;
        };
        const TVector3 n0 = normal(a0), n1 = normal(a1);
        for (int j = 0; j < stacks; ++j) {
            const float t0 = float(j) / stacks, t1 = float(j + 1) / stacks;
            const float y0 = -h / 2 + h * t0, y1 = -h / 2 + h * t1;
            // Height and radius both step linearly from the bottom ring to the top ring.
            const float r0 = rBottom + (rTop - rBottom) * t0, r1 = rBottom + (rTop - rBottom) * t1;
            const TVector3 p00 = RingPoint(r0, y0, a0), p10 = RingPoint(r0, y0, a1);
            const TVector3 p01 = RingPoint(r1, y1, a0), p11 = RingPoint(r1, y1, a1);
            // At the tip of a cone one ring shrinks to a point, and the
            // quad to the one triangle that has an area.
            if (r0 != 0) {
                // A ring of radius 0 is a single point, so the triangle with two corners on it is
                // skipped; inward swaps corners to reverse the winding.
                mesh.AddVertex(p00, n0);
                mesh.AddVertex(inward ? p11 : p10, n1);
                mesh.AddVertex(inward ? p10 : p11, n1);
            }
            if (r1 != 0) {
                mesh.AddVertex(p00, n0);
                mesh.AddVertex(inward ? p01 : p11, inward ? n0 : n1);
                mesh.AddVertex(inward ? p11 : p01, inward ? n1 : n0);
            }
        }
    }
}

void TGLCylinderBase::AddRing(TGLMesh& mesh, int slices, float y, float rInner, float rOuter, bool facingUp) const
{
    // A ring with no width has no area. With rInner 0 the inner points all sit at the centre, so
    // one triangle per slice forms a fan.
    if (rOuter == rInner) return;
    const double step = 2 * M_PI / slices;
    const TVector3 n{0, facingUp ? 1.0f : -1.0f, 0};
    for (int i = 0; i < slices; ++i) {
        const double a0 = i * step, a1 = (i + 1) * step;
        const TVector3 o0 = RingPoint(rOuter, y, a0), o1 = RingPoint(rOuter, y, a1);
        const TVector3 i0 = RingPoint(rInner, y, a0), i1 = RingPoint(rInner, y, a1);
        // Seen from +Y the angle runs counter-clockwise (from +X towards -Z).
        if (facingUp) {
            // Seen from above the angle runs counter-clockwise, so these corners face +Y; the else
            // branch reverses them for a downward cap.
            mesh.AddTriangle(i0, o0, o1, n);
            if (rInner != 0) mesh.AddTriangle(i0, o1, i1, n);
        } else {
            mesh.AddTriangle(i0, o1, o0, n);
            if (rInner != 0) mesh.AddTriangle(i0, i1, o1, n);
        }
    }
}

void TGLCylinder::BuildSlices(TGLMesh& mesh, int slices) const
{
    AddSide(mesh, slices, BottomRadius(), TopRadius(), false);
    // With no height the two discs would lie in the plane of the side and
    // fill the ring's hole: a flat cylinder is the ring alone.
    if (Height() == 0) return;
    // Caps at ±Height/2, the top facing up and the bottom down.
    AddRing(mesh, slices, Height() / 2, 0, TopRadius(), true);
    AddRing(mesh, slices, -Height() / 2, 0, BottomRadius(), false);
}

void TGLAnnulus::BuildSlices(TGLMesh& mesh, int slices) const
{
    AddSide(mesh, slices, BottomRadius(), TopRadius(), false);
    const bool thinWall = fTopInnerRadius == TopRadius() && fBottomInnerRadius == BottomRadius();
    if (thinWall) return; // one wall, drawn from both sides
    // The hole's wall faces the axis, its winding reversed by inward.
    AddSide(mesh, slices, fBottomInnerRadius, fTopInnerRadius, true);
    AddRing(mesh, slices, Height() / 2, fTopInnerRadius, TopRadius(), true);
    if (Height() == 0) return; // a flat washer: the two rings would coincide
    AddRing(mesh, slices, -Height() / 2, fBottomInnerRadius, BottomRadius(), false);
}

// --- sphere ---

void TGLSphere::SetTexture(int width, int height, std::vector<uint32_t> rgba)
{
    // The size is multiplied in size_t, so large sides cannot overflow int; any mismatch clears
    // the texture.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height)) {
        fTexWidth = fTexHeight = 0;
        fTexture.clear();
    } else {
        fTexWidth = width;
        fTexHeight = height;
        fTexture = std::move(rgba);
    }
    // Called on both paths, so a cleared texture also refreshes the node's geometry.
    GeometryChanged();
}

void TGLSphere::SetCheckerboardTexture(int size, int square)
{
    if (size <= 0 || square <= 0) return SetTexture(0, 0, {});
    // Squares alternate by (x/square + y/square) parity: with square 2, pixel (0,0) takes
    // 0xFFFFFFFF and pixel (2,0) takes 0xFF000000.
    std::vector<uint32_t> px(size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            px[size_t(y) * size + x] = ((x / square + y / square) % 2) ? 0xFF000000u : 0xFFFFFFFFu;
    SetTexture(size, size, std::move(px));
}

// A sphere needs two stacks at least, a south and a north half.
static int SphereSlices(int slices) { return std::clamp(slices, 3, 4096); }
static int SphereStacks(int stacks) { return std::clamp(stacks, 2, 4096); }

std::string TGLSpaceText::GeometryKey() const
{
    // The name's length keeps names and texts apart: name "ab" with text "c" and name "a" with
    // text "bc" give different keys.
    std::string key = MakeGeometryKey(*this, fTextHeight, fOblique, fAdjust.Horz, fAdjust.Vert, fFont.Bold,
                                      fFont.Italic, fFont.Name.size());
    // The font name and the text last: the name's length above keeps the
    // two apart.
    key.append(fFont.Name);
    key.append(fText);
    return key;
}

bool TGLSphere::LocalBounds(TVector3& Low, TVector3& High) const
{
    const float r = std::fabs(fRadius);
    High = {r, r, r};
    Low = -High;
    return true;
}

bool TGLLines::LocalBounds(TVector3& Low, TVector3& High) const
{
    if (fNodes.empty()) return false;
    // Component-wise minimum and maximum over all nodes; an empty line has no bounds and returns
    // false.
    Low = High = fNodes.front();
    for (const TVector3& p : fNodes)
        for (int i = 0; i < 3; ++i) {
            Low[i] = std::min(Low[i], p[i]);
            High[i] = std::max(High[i], p[i]);
        }
    return true;
}

bool TGLSpaceText::LocalBounds(TVector3& Low, TVector3& High) const
{
    // Text has no extent here: its bounds are the origin alone.
    Low = High = {0, 0, 0};
    return true;
}

std::string TGLSphere::GeometryKey() const
{
    // A textured sphere returns an empty key, which Discard treats as having no shared mesh.
    if (!fTexture.empty()) return {};
    return MakeGeometryKey(*this, fRadius, SphereSlices(fSlices), SphereStacks(fStacks));
}

void TGLSphere::BuildMesh(TGLMesh& mesh) const
{
    const int slices = SphereSlices(fSlices), stacks = SphereStacks(fStacks);
    // i = slices gives the same point as i = 0 but s = 1, so the texture wraps without a seam;
    // with 2 stacks the latitudes are -90°, 0° and 90°.
    auto vertex = [&](int i, int j) {
        // j from the south pole (0) to the north pole (stacks).
        const double lat = -M_PI / 2 + M_PI * j / stacks, lon = 2 * M_PI * i / slices;
        const TVector3 n{static_cast<float>(std::cos(lat) * std::cos(lon)), static_cast<float>(std::sin(lat)),
                         static_cast<float>(-std::cos(lat) * std::sin(lon))};
        mesh.AddVertex(n * fRadius, n, float(i) / slices, float(j) / stacks);
    };
    // Two triangles per cell; at the poles one of them has two corners on the pole and no area.
    for (int j = 0; j < stacks; ++j)
        for (int i = 0; i < slices; ++i) {
            vertex(i, j);
            vertex(i + 1, j);
            vertex(i + 1, j + 1);
            vertex(i, j);
            vertex(i + 1, j + 1);
            vertex(i, j + 1);
        }
}

// --- camera ---

void TGLCamera::SetTargetObject(TGLBaseSceneObject* target) { fTarget = target ? target->AliveToken() : nullptr; }

TVector3 TGLCamera::TargetPosition() const
{
    // Without a target, the point one Direction ahead of the camera.
    if (auto* t = TargetObject()) return t->AbsolutePosition();
    return AbsolutePosition() + AbsoluteDirection();
}

float TGLCamera::DistanceToTarget() const { return Length(TargetPosition() - AbsolutePosition()); }

void TGLCamera::AdjustDistanceToTarget(float ratio)
{
    const TVector3 target = TargetPosition();
    // The target stays put and the distance scales: ratio 0.5 halves it, ratio 0 puts the camera
    // on the target.
    SetAbsolutePosition(target + (AbsolutePosition() - target) * ratio);
}

TVector3 TGLCamera::ViewDirection() const
{
    TVector3 d = TargetPosition() - AbsolutePosition();
    // Camera and target at one point: the camera's own Direction is used.
    if (Length(d) < 1e-12f) d = AbsoluteDirection();
    return Normalized(d);
}

TVector3 TGLCamera::ViewUp() const
{
    const TVector3 d = ViewDirection();
    TVector3 up = AbsoluteUp();
    // The part of Up along the view is removed; if nothing is left the view runs along Up, and any
    // axis not near it (|d.X| < 0.9) gives a perpendicular.
    up = up - d * Dot(up, d);
    if (Length(up) < 1e-6f) {
        // Looking along Up: take any perpendicular.
        up = Cross(d, std::fabs(d.X) < 0.9f ? TVector3{1, 0, 0} : TVector3{0, 1, 0});
    }
    return Normalized(up);
}

TMatrix4 TGLCamera::ViewMatrix() const
{
    const TVector3 f = ViewDirection(), u = ViewUp(), r = Normalized(Cross(f, u));
    const TVector3 eye = AbsolutePosition();
    TMatrix4 m;
    // Read as columns of four, the rows are right, up and minus the view direction, as gluLookAt
    // builds them; the last column moves the eye to the origin.
    m.m = {r.X, u.X, -f.X, 0, r.Y, u.Y, -f.Y, 0, r.Z, u.Z, -f.Z, 0, -Dot(r, eye), -Dot(u, eye), Dot(f, eye), 1};
    return m;
}

void TGLCamera::RotateObject(TGLBaseSceneObject* obj, float pitchDelta, float turnDelta, float rollDelta)
{
    if (!obj) return;
    // The camera axes are taken once, before any turn, so all three rotations use the same frame:
    // roll about the view, turn about up, pitch about right.
    const TVector3 view = ViewDirection(), up = ViewUp(), right = Normalized(Cross(view, up));
    obj->RotateAbsolute(view, rollDelta);
    obj->RotateAbsolute(up, turnDelta);
    obj->RotateAbsolute(right, pitchDelta);
}

TVector3 TGLCamera::ScreenDeltaToVectorXY(float dx, float dy, float ratio) const
{
    return (ViewRight() * dx + ViewUp() * dy) * ratio;
}

float TGLCamera::UnitsPerPixel() const
{
    // A zero focal length and a zero distance are raised to 1e-6 to avoid division by zero;
    // distance 10 with focal length 50 gives 0.2 × PixelAngleFactor.
    const float f = FocalLength != 0 ? std::fabs(FocalLength) : 1e-6f;
    return static_cast<float>(std::max(DistanceToTarget(), 1e-6f) * PixelAngleFactor / f);
}

// DepthOfView 100 gives near 0.1 and far 100; DepthOfView 0.01 gives near 1e-4 and far 0.01, far
// staying at least twice near.
float TGLCamera::NearPlane() const { return std::max(DepthOfView * 1e-3f, 1e-4f); }
float TGLCamera::FarPlane() const { return std::max(DepthOfView, NearPlane() * 2); }

} // namespace qv::scene
