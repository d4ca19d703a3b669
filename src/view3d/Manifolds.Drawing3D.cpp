// The block and the hole solids. Labels, face marks and item numbers of a
// hole are in HoleMarks3D.cpp.
#include "view3d/Manifolds.Drawing3D.h"

#include "core/Tolerance.h"
#include "document/Manifolds.h"
#include "geometry/BoreProfile.h"
#include "view3d/BlockOutline.h"
#include "geometry/blockgeometry/CutOutLists.Helpers.h"
#include "view3d/HoleMarks3D.h"

#include <algorithm>
#include <cmath>

namespace qv {

using namespace scene;
using drawing::TVec;

// ------------------------------------------------------------------
// Materials

void SetObjectMaterial(const TIsometricDrawingSettings& Settings, TGLMaterial& Material, bool IsThread, double Alpha,
                       TColor Color)
{
    const auto& d = Settings.fData;
    double a;
    if (Settings.GetIsTransparent()) a = IsThread ? d.TransparencyThreadTransparentHoles : d.TransparencyHoles;
    else a = IsThread ? d.TransparencyThread : 0.0;
    if (Alpha != 0) a = Alpha;
    Material.BlendingMode = a != 0 ? bmTransparency : bmOpaque;
    if (IsThread && Alpha == 0) Color = d.ThreadColor;
    const TColorVector c = ConvertWinColor(Color, float(a));
    Material.FrontProperties.Diffuse = c;
    Material.BackProperties.Diffuse = c;
}

// ------------------------------------------------------------------
// The block

namespace {

void AddFaceNumbers(TGLBaseSceneObject* Parent, const TXYZPoint& Max, double TextHeight, double SC)
{
    const double h = 2 * TextHeight;
    const double X = SC * Max.X / 2, Y = SC * Max.Y / 2, Z = SC * Max.Z / 2;
    // Each text starts at the face's corner nearest the model origin and
    // reads into the face; where the up direction points at that corner's
    // edge it starts one text height inside, on face 3 it starts four text
    // heights away and reads towards the corner.
    const TVector3 positions[6] = {
        {float(X), float(Y), float(Z)},
        {float(X), float(Y), float(Z - h)},
        {float(X), float(Y - 4 * h), float(Z - h)},
        {float(-X), float(Y), float(Z - h)},
        {float(X), float(-Y), float(Z)},
        {float(X), float(Y - h), float(-Z)},
    };
    for (int i = 1; i <= 6; ++i) {
        auto* t = Parent->AddNewChild<TGLSpaceText>();
        t->SetText("Face" + std::to_string(i));
        t->SetTextHeight(float(h));
        t->GetMaterial().FrontProperties.Diffuse = ConvertWinColor(FaceNumberColour);
        t->Identity = scene::TNodeIdentity::Face();
        TVec r, u;
        drawing::FrameA(i, r, u);
        drawing::OrientNode(t, drawing::SceneVector(r), drawing::SceneVector(u));
        t->SetPosition(positions[i - 1]);
    }
}

} // namespace

void DrawManifold3D(const TIsometricDrawingSettings& Settings, const TManifold& Manifold, TGLCube*& ManifoldCube,
                    TGLBaseSceneObject* Parent, double TextHeight, double SC)
{
    const TXYZPoint& Max = Manifold.FData.Max;
    auto* cube = Parent->AddNewChild<TGLCube>();
    cube->SetCubeWidth(float(SC * Max.X));
    cube->SetCubeHeight(float(SC * Max.Y));
    cube->SetCubeDepth(float(SC * Max.Z));
    TGLMaterial& m = cube->GetMaterial();
    m.BlendingMode = bmTransparency;
    m.FrontProperties.Diffuse[3] = 0.4f;
    m.BackProperties.Diffuse[3] = 0.4f;
    ManifoldCube = cube;

    // The outline: the 12 edges of the box, or, when the design has
    // cut-outs, the edges of the block with its pockets, slots and chamfers
    // taken away. Drawing reads the document and changes nothing in it.
    AddBlockOutline(*Parent,
                    TCutOutListHelper::CreateOutlineLines(TCutOutListHelper::Component(), Max, Manifold.fCutOutList),
                    Max, SC);

    cube->Visible = Settings.fData.IsoFlags.Contains(isoManifold);
    if (Settings.fData.IsoFlags.Contains(isoFaceNumbers)) AddFaceNumbers(Parent, Max, TextHeight, SC);
}

// ------------------------------------------------------------------
// Hole solids

namespace {

class THoleSolids {
public:
    THoleSolids(const TManifold& m, const THole& h, uint8_t mode, const TIsometricDrawingSettings& s,
                TGLBaseSceneObject* parent, double sc)
        : M(m), H(h), Steps(h.FStepList), Mode(mode), S(s), Parent(parent), SC(sc), Filled(s.GetIsFilledCylinders()),
          Cartridge(h.GetIsCartridge()), Profile(BoreProfileOf(m, h))
    {
    }

    void Build();

private:
    TColor StepColour(int t) const
    {
        const std::string& code = Steps.GetSteps(Cartridge ? t : 0)->FData.GroupCode;
        return M.FGroupList.ColorOf(code, DefaultHoleColour);
    }
    scene::TNodeIdentity Identity(int t, TColor colour, bool thread = false) const
    {
        return scene::TNodeIdentity::Step(H.FData.HoleNumber, t, colour, thread);
    }
    TGLCylinderBase* NewSolid(TGLBaseSceneObject* parent) const
    {
        if (Filled) return parent->AddNewChild<TGLCylinder>();
        return parent->AddNewChild<TGLAnnulus>();
    }
    static void SetRadii(TGLCylinderBase* n, double top, double bottom)
    {
        n->SetTopRadius(float(top));
        n->SetBottomRadius(float(bottom));
        if (auto* a = dynamic_cast<TGLAnnulus*>(n)) {
            a->SetTopInnerRadius(float(top));
            a->SetBottomInnerRadius(float(bottom));
        }
    }
    void Segment(TColor colour, bool coloured, int t, double Acc, double L, double bottomD, double topD);
    void Segment(const TBoreProfilePiece& p, TColor colour)
    {
        Segment(colour, p.Coloured, p.Step, p.From, p.To - p.From, p.DTo, p.DFrom);
    }
    void OrientRoot();
    void NewStack();
    void Thread(int t, double R, double E, double OD);
    void PortRing(int t, double P, double D);

    const TManifold& M;
    const THole& H;
    const TStepList& Steps;
    uint8_t Mode;
    const TIsometricDrawingSettings& S;
    TGLBaseSceneObject* Parent;
    double SC;
    bool Filled, Cartridge;
    TBoreProfile Profile;

    bool First = true;
    double FirstLength = 0;
    TGLCylinderBase* Root = nullptr;
};

// A piece of the stack from depth Acc, L long: the first piece of a stack
// is its root, placed in the block; the others hang below it.
void THoleSolids::Segment(TColor colour, bool coloured, int t, double Acc, double L, double bottomD, double topD)
{
    const TColor c = coloured ? colour : DefaultHoleColour;
    TGLCylinderBase* n;
    if (First) {
        n = NewSolid(Parent);
        n->SetPosition(drawing::ScenePoint(M.FData.Max, SC, Profile.Axis.At(L / 2)));
        Root = n;
        FirstLength = L;
        First = false;
    } else {
        n = NewSolid(Root);
        // The segment's top lies Acc below the start of the hole, its
        // bottom at Acc + L; the root's local +Y points out of the block.
        n->SetPosition(0, float(SC * (FirstLength / 2 - Acc - L / 2)), 0);
    }
    SetRadii(n, SC * topD / 2, SC * bottomD / 2);
    n->SetHeight(float(SC * L));
    n->SetStacks(1);
    n->SetSlices(64);
    n->Identity = Identity(t, c);
    SetObjectMaterial(S, n->GetMaterial(), false, 0, ModeColour(Mode, c));
}

void THoleSolids::OrientRoot()
{
    if (!Root) return;
    const TVector3 up = Normalized(drawing::SceneVector(drawing::Scaled(Profile.Axis.Drill, -1.0)));
    // Any direction across the axis serves as the root's reading axis.
    TVector3 across = Cross(up, TVector3{0, 0, 1});
    if (Length(across) < 1e-5f) across = Cross(up, TVector3{1, 0, 0});
    drawing::OrientNode(Root, Normalized(across), up);
}

// Ends the stack so far (turned along the hole's axis); the next piece
// starts a stack of its own.
void THoleSolids::NewStack()
{
    if (!First) OrientRoot();
    First = true;
    Root = nullptr;
    FirstLength = 0;
}

void THoleSolids::Thread(int t, double R, double E, double OD)
{
    if (!Root || First) return;
    TGLCylinderBase* n = NewSolid(Root);
    SetRadii(n, SC * OD / 2, SC * OD / 2);
    n->SetHeight(float(SC * R));
    n->SetPosition(0, float(SC * (FirstLength / 2 - (E - R / 2))), 0);
    n->SetStacks(1);
    n->SetSlices(64);
    n->Identity = Identity(t, ThreadCreationColour, /*thread*/ true);
    SetObjectMaterial(S, n->GetMaterial(), true, 0, ModeColour(Mode, ThreadCreationColour));
}

void THoleSolids::PortRing(int t, double P, double D)
{
    if (!Root || First) return;
    auto* n = Root->AddNewChild<TGLAnnulus>();
    n->SetTopRadius(float(1.01 * SC * D / 2));
    n->SetBottomRadius(float(1.01 * SC * D / 2));
    n->SetTopInnerRadius(float(0.99 * SC * D / 2));
    n->SetBottomInnerRadius(float(0.99 * SC * D / 2));
    n->SetHeight(float(SC * (M.FData.MeasuringUnits == muIN ? 0.004 : 0.1)));
    n->SetPosition(0, float(SC * (FirstLength / 2 - P)), 0);
    n->SetStacks(1);
    n->SetSlices(64);
    n->Identity = Identity(t, PortRingColour);
    SetObjectMaterial(S, n->GetMaterial(), false, 0, ModeColour(Mode, PortRingColour));
}

void THoleSolids::Build()
{
    // The O-ring groove comes first, as a stack of its own beside the bore.
    bool inGroove = false;
    for (const TBoreProfilePiece& p : Profile.Pieces) {
        if (!p.Drawn) continue;
        const bool groove = p.Kind == EBorePiece::Groove;
        if (groove != inGroove) {
            NewStack();
            inGroove = groove;
        }
        switch (p.Kind) {
        case EBorePiece::Groove:
            // All of it in the colour of the groove's outer step.
            Segment(p, StepColour(Steps.Count() - 1));
            break;
        case EBorePiece::Shoulder:
            // A filled cylinder has its end disks already.
            if (!Filled) Segment(p, StepColour(p.Step));
            break;
        case EBorePiece::Thread:
            if (S.fData.IsoFlags.Contains(isoShowThread)) Thread(p.Step, p.To - p.From, p.To, p.DFrom);
            break;
        case EBorePiece::Port:
            if (S.fData.IsoFlags.Contains(isoShowPorts)) PortRing(p.Step, p.From, p.DFrom);
            break;
        case EBorePiece::Bore:
        case EBorePiece::Point: Segment(p, StepColour(p.Step)); break;
        }
    }
    if (!First) OrientRoot();
}

} // namespace

void DrawHole3D(const TManifold& Manifold, int HoleNumber, uint8_t ColorMode, const TIsometricDrawingSettings& Settings,
                TGLBaseSceneObject* Parent, double TextHeight, double SC)
{
    const int i = Manifold.FHoleList.IndexOf(HoleNumber);
    if (i >= 0) DrawHole3D(Manifold, *Manifold.FHoleList.GetHoles(i), ColorMode, Settings, Parent, TextHeight, SC);
}

void DrawHole3D(const TManifold& Manifold, const THole& hole, uint8_t ColorMode,
                const TIsometricDrawingSettings& Settings, TGLBaseSceneObject* Parent, double TextHeight, double SC)
{
    const auto& flags = Settings.fData.IsoFlags;
    const TMarkContext ctx{Manifold, hole, ColorMode, Settings, Parent, TextHeight, SC};
    if (hole.FStepList.Count() > 0) {
        if (!(hole.GetIsDummyHole() && !flags.Contains(isoDummyHoles)))
            THoleSolids(Manifold, hole, ColorMode, Settings, Parent, SC).Build();
        DrawHoleLabels(ctx);
    }
    if (flags.Contains(isoContours)) DrawContourMarks(ctx);
    if (flags.Contains(isoPlugs)) DrawPlugCross(ctx);
    if (flags.Contains(isoItemNumbers)) DrawItemNumbers(ctx);
}

} // namespace qv
