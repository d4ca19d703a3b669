#include "view3d/ManifoldView.h"

#include "document/Manifolds.h"
#include "view3d/Manifolds.Drawing3D.h"
#include "view3d/scene/GLRender.h"

#include <algorithm>
#include <cmath>

namespace qv {

using namespace scene;

namespace {

// The block length the scene scale is taken from: the X size, or the
// largest side of a block without one (0 when it has no size at all).
double ScaleLength(const TXYZPoint& Max)
{
    auto usable = [](double v) { return std::isfinite(v) && v > 0; };
    if (usable(Max.X)) return Max.X;
    double best = 0;
    for (double v : {Max.Y, Max.Z})
        if (usable(v) && v > best) best = v;
    return best;
}

} // namespace

TManifoldView::TManifoldView(TIsometricDrawingSettings& Settings) : fSettings(Settings)
{
    TGLDummyCube* root = fScene.Objects();
    fRotation = root->AddNewChild<TGLDummyCube>();
    fModelRoot = fRotation->AddNewChild<TGLDummyCube>();
    fCentreMarker = fRotation->AddNewChild<TGLSphere>();
    fCentreMarker->SetRadius(0.1f);
    fCentreMarker->SetCheckerboardTexture(256, 16);
    fCentreMarker->Visible = false;
    auto* l1 = root->AddNewChild<TGLLightSource>();
    l1->SetPosition(-1.67f, -1.41f, -0.47f);
    auto* l2 = root->AddNewChild<TGLLightSource>();
    l2->SetPosition(14.0f, 3.54f, -0.7f);
    for (auto* l : {l1, l2}) {
        l->ConstAttenuation = 1;
        l->SpotCutOff = 180;
    }
    fTarget = root->AddNewChild<TGLDummyCube>();
    fCamera = root->AddNewChild<TGLCamera>();
    fCamera->DepthOfView = kStandardDepthOfView;
    fCamera->FocalLength = kStandardFocalLength;
    fCamera->SetTargetObject(fTarget);
    fCamera->SetPosition(3, 0, 0);
    fCamera->SetDirection(1, 0, 0);
    fCamera->SetUp(0, 0, 1);
}

double TManifoldView::LabelTextHeight() const
{
    if (!fManifold) return 0.0;
    return fSettings.fData.TextHeightFactor * 0.001 * fSC * fScaleLength;
}

void TManifoldView::SetViewSize(int Width, int Height)
{
    fViewWidth = std::max(1, Width);
    fViewHeight = std::max(1, Height);
}

void TManifoldView::DocumentLoaded(const TManifold& Manifold)
{
    fManifold = &Manifold;
    fVisibleGroupNames.clear();
    GroupRows = FillGroupPanel(Manifold);
    AllChecked = true;
    // The scale first: the scene is built at it, and the camera is placed
    // around what is built.
    fScaleLength = ScaleLength(Manifold.FData.Max);
    fSC = fScaleLength > 0 ? 5.0 / fScaleLength : 1.0;
    RebuildScene();
    ResetView();
}

void TManifoldView::DocumentClosed()
{
    fResetPose.reset();
    fModelRoot->DeleteChildren();
    fManifoldCube = nullptr;
    fManifold = nullptr;
}

void TManifoldView::ResetView()
{
    fModelRoot->SetPosition(fTarget->Position());
    fModelRoot->ResetRotations(); // the turn the continuous orbit gave it
    fRotation->ResetAndPitchTurnRoll(0, -45, 45);
    fRotation->SetScale(1, 1, 1);

    // On +X looking at the target, far enough back for everything built to
    // fit; never closer than half again the model's reach from the target,
    // so that a very wide view does not put the camera against the block.
    fCamera->FocalLength = kStandardFocalLength;
    fCamera->SetPosition(float(kStandardCameraDistance), 0, 0);
    TFraming framing(*fCamera, fViewWidth, fViewHeight, kResetViewFill);
    framing.AddSubtree(*fModelRoot);
    double d = kStandardCameraDistance;
    if (framing.Radius() > 0) d = std::max(framing.Distance(), 1.5 * framing.Radius());
    fDepthScale = std::max(1.0, d / kStandardCameraDistance);
    fCamera->DepthOfView = float(kStandardDepthOfView * fDepthScale);
    fCamera->SetPosition(float(d), 0, 0);
    fResetPose = CurrentPose();
}

TManifoldView::TResetPose TManifoldView::CurrentPose() const
{
    return {fCamera->AbsoluteMatrix().m, fModelRoot->AbsoluteMatrix().m, fRotation->AbsoluteMatrix().m,
            fCamera->FocalLength};
}

bool TManifoldView::AtResetView() const { return fManifold && fResetPose && *fResetPose == CurrentPose(); }

void TManifoldView::RebuildScene()
{
    fModelRoot->DeleteChildren();
    fManifoldCube = nullptr;
    if (fManifold) {
        const double h = LabelTextHeight();
        DrawManifold3D(fSettings, *fManifold, fManifoldCube, fModelRoot, h, fSC);
        for (const auto& hole : fManifold->FHoleList) DrawHole3D(*fManifold, *hole, 0, fSettings, fModelRoot, h, fSC);
    }
    ApplyViewFlags();
}

void TManifoldView::ApplyViewFlags()
{
    const auto& f = fSettings.fData.IsoFlags;
    fModelRoot->ShowAxes = f.Contains(isoAxis);
    fCentreMarker->Visible = f.Contains(isoRotationCenter);
    fOrbit = f.Contains(isoContinuousOrbit);
    if (fManifoldCube) fManifoldCube->Visible = f.Contains(isoManifold);
    fCamera->CameraStyle = f.Contains(isoPerspective) ? csPerspective : csOrthogonal;
}

void TManifoldView::ApplyGroupFilter(bool WithSelection)
{
    if (!fManifold) return;
    qv::ApplyGroupFilter(*fManifold, fSettings, fModelRoot, fVisibleGroupNames, HideNotSelected, WithSelection);
}

void TManifoldView::CheckBoxGroupClick(int Row)
{
    GroupCheckBoxClicked(GroupRows, Row, fVisibleGroupNames, MultiSelect, AllChecked);
    ApplyGroupFilter(true);
}

void TManifoldView::CheckBoxAllClick(bool Checked)
{
    AllChecked = Checked;
    SetGroupCheckBoxes(GroupRows, Checked, -1);
    fVisibleGroupNames.clear();
    SetHoleDisplayMode(fSettings, fModelRoot, idmNormal, -1, -1);
}

} // namespace qv
