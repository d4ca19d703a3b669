#pragma once
// The 3D view of one document without the window: the scene with the
// model's rotation node, the model root every built object hangs under,
// the rotation-centre marker, lights and camera; the scale and label
// height of the open document; the rows of the groups panel and the group
// filter state. The main window wires widgets to it; the scene dump and
// off-screen pictures use it exactly as opening a file does.
#include "view3d/DisplayModes.h"
#include "view3d/IsometricDrawingSettings.h"
#include "view3d/scene/GLScene.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class TManifold;

// The 3D view of the main window at its first size (the client area less
// the tool bar, the panel on the right and the status bar), in pixels.
inline constexpr int kDefaultViewWidth = 749, kDefaultViewHeight = 683;
// The camera a view starts with and returns to at each reset: focal length
// 200 (an opening of about 26 degrees across 750 pixels), 10 units from
// its target, and a depth of view of 100.
inline constexpr float kStandardFocalLength = 200;
inline constexpr double kStandardCameraDistance = 10;
inline constexpr float kStandardDepthOfView = 100;
// How much of each half side of the view the reset fills with the model:
// the rest is the margin around it.
inline constexpr double kResetViewFill = 0.9;

class TManifoldView {
public:
    explicit TManifoldView(TIsometricDrawingSettings& Settings);
    TManifoldView(const TManifoldView&) = delete;
    TManifoldView& operator=(const TManifoldView&) = delete;

    // After a successful load: no group filter, the group rows refilled
    // (all ticked), the camera reset and the scene rebuilt.
    void DocumentLoaded(const TManifold& Manifold);
    // Frees every built object (File > Close); rows and filter stay.
    void DocumentClosed();

    // The standard view of the open document: the model root back at the
    // origin without any turn (panning and the orbit undone), the model
    // turned to the standard direction (its Z axis straight up, X to the
    // lower left, Y to the lower right), and the camera on +X at the
    // standard focal length, as far from the model as it takes for the
    // whole of what is built (block, holes reaching out of it, labels) to
    // fit the view with a margin, in either camera style. SC stays.
    void ResetView();
    // Whether the camera and the model still stand exactly as the last
    // reset left them: nobody has turned, moved, zoomed or orbited since.
    // Such a view is framed again when its size changes.
    bool AtResetView() const;
    // The size in pixels of the view the reset frames the model for (the
    // widget's size, or the picture's view size); sizes below 1 count as 1.
    void SetViewSize(int Width, int Height);
    int ViewWidth() const { return fViewWidth; }
    int ViewHeight() const { return fViewHeight; }
    // The reset camera's distance over the standard distance, at least 1:
    // the depth of view and the zoom bounds grow with it, so a long block
    // or a narrow view is neither clipped nor held back from zooming out.
    double DepthScale() const { return fDepthScale; }
    // Frees and rebuilds every object under the model root, then applies
    // the flags that need no rebuild.
    void RebuildScene();
    // Axes, rotation-centre marker, block visibility, camera style.
    void ApplyViewFlags();
    // Display modes of the holes from the visible groups.
    void ApplyGroupFilter(bool WithSelection);

    // Group panel handlers.
    void CheckBoxGroupClick(int Row); // the row's check box was toggled
    void CheckBoxAllClick(bool Checked);

    // Scene coordinates: SC = 5 / the block's length scene units per model
    // unit, and the label text height. The length is the block's X size,
    // or its largest side when it has no X size (SC 1 without any size).
    double SC() const { return fSC; }
    double LabelTextHeight() const;

    // The open document, or nullptr.
    const TManifold* Document() const { return fManifold; }
    scene::TGLScene& Scene() { return fScene; }
    scene::TGLDummyCube* GLDummyRotation() const { return fRotation; }
    scene::TGLDummyCube* GLDummyCube1() const { return fModelRoot; }
    scene::TGLDummyCube* GLDummyCube2() const { return fTarget; }
    scene::TGLSphere* GLSphere2() const { return fCentreMarker; }
    scene::TGLCamera* GLCamera1() const { return fCamera; }
    scene::TGLCube* ManifoldCube() const { return fManifoldCube; }
    // Whether the continuous orbit should run (the window owns the timer).
    bool ContinuousOrbit() const { return fOrbit; }

    std::vector<std::string> fVisibleGroupNames;
    bool HideNotSelected = true;
    bool MultiSelect = false;
    bool AllChecked = true;
    std::vector<TGroupRow> GroupRows;

private:
    TIsometricDrawingSettings& fSettings;
    const TManifold* fManifold = nullptr;
    double fSC = 1.0;
    double fScaleLength = 0.0; // the block length SC is taken from
    int fViewWidth = kDefaultViewWidth, fViewHeight = kDefaultViewHeight;
    double fDepthScale = 1.0;
    // Where the last reset left the camera and the model (empty before the
    // first reset and after a close).
    struct TResetPose {
        std::array<float, 16> Camera, Model, Turn;
        float FocalLength;
        bool operator==(const TResetPose&) const = default;
    };
    std::optional<TResetPose> fResetPose;
    TResetPose CurrentPose() const;
    bool fOrbit = false;
    scene::TGLScene fScene;
    scene::TGLDummyCube* fRotation = nullptr;
    scene::TGLDummyCube* fModelRoot = nullptr;
    scene::TGLSphere* fCentreMarker = nullptr;
    scene::TGLDummyCube* fTarget = nullptr;
    scene::TGLCamera* fCamera = nullptr;
    scene::TGLCube* fManifoldCube = nullptr;
};

} // namespace qv
