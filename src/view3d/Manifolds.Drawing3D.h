#pragma once
// The builder of the 3D picture of a manifold: the translucent block with
// its edges and face numbers, and per hole the bore solids (cylinders,
// drill-point cones, shoulders, cartridge port zones, O-ring grooves,
// threads, port rings), the labels on its face, contours, plug crosses and
// item numbers. Everything is built as scene nodes under a parent node (the
// model root of the view); the builder keeps no state between calls.
//
// Scene conventions: SC = 5 / block X size scene units per model unit; a
// model point p maps to SC * (Max / 2 - p), so the block's centre is the
// scene origin and every scene axis runs opposite to the model axis. Each
// hole node knows what it stands for (its identity: the hole, the step or
// the whole hole, its base colour, whether it is a thread); the display
// modes work from it, and the scene dump writes it as Tag = HoleNumber *
// 10000 + step index (999 for labels and marks of the whole hole) and the
// base colour in TagFloat (negated for threads).
#include "view3d/Drawing3D.Common.h"
#include "view3d/IsometricDrawingSettings.h"

namespace qv {

class TManifold;
class THole;

// The shared material rule of hole objects: opacity from the settings
// (holes or threads, transparent holes or not) unless Alpha is given
// (non-zero), blended when the opacity is not 0, threads drawn in the
// thread colour unless an Alpha is given. Opacity 0 means opaque.
void SetObjectMaterial(const TIsometricDrawingSettings& Settings, scene::TGLMaterial& Material, bool IsThread,
                       double Alpha, TColor Color);

// Builds the block, its 12 edges (or the cut-out outline) and the face
// numbers under Parent and returns the block cube.
void DrawManifold3D(const TIsometricDrawingSettings& Settings, const TManifold& Manifold, scene::TGLCube*& ManifoldCube,
                    scene::TGLBaseSceneObject* Parent, double TextHeight, double SC);

// Builds every object of the hole with that number; a number not in the
// hole list builds nothing.
void DrawHole3D(const TManifold& Manifold, int HoleNumber, uint8_t ColorMode, const TIsometricDrawingSettings& Settings,
                scene::TGLBaseSceneObject* Parent, double TextHeight, double SC);

// The same for a hole of the document's hole list, found by the caller: a
// rebuild walks the list and needs no look-up by number (which would make
// it quadratic and draw the first of two holes that share a number twice).
void DrawHole3D(const TManifold& Manifold, const THole& Hole, uint8_t ColorMode,
                const TIsometricDrawingSettings& Settings, scene::TGLBaseSceneObject* Parent, double TextHeight,
                double SC);

} // namespace qv
