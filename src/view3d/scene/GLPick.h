#pragma once
// What lies under a pixel of a drawn picture: the ray through the pixel's
// centre and the nodes it meets, found on the very triangles the renderer
// draws, so a pick agrees with the picture to within a pixel.
#include "view3d/scene/GLScene.h"

#include <functional>
#include <optional>

namespace qv::scene {

// The ray through the centre of pixel (X, Y) (from the top left corner) of
// a Width x Height view drawn through the camera, in world coordinates.
// Points along it are Origin + t * Direction (Direction a unit vector);
// depths are measured along the camera's viewing direction, and only those
// between MinDepth and MaxDepth are drawn (the clipping planes).
struct TPickRay {
    TVector3 Origin, Direction;
    TVector3 View; // the camera's viewing direction
    TVector3 Eye;
    double MinDepth = 0, MaxDepth = 0;
    bool Perspective = true;
};
TPickRay PixelRay(const TGLCamera& Camera, int Width, int Height, double X, double Y);

// Where the ray first meets a node.
struct TPickHit {
    const TGLBaseSceneObject* Node = nullptr;
    double Distance = 0; // along the ray from its origin
    TVector3 Point;      // world coordinates
};

// The nearest hit, within the clipping planes, on the shown, pickable nodes
// under Root (Root included) that draw triangles of their own and that Accept
// takes (every one without Accept); flat texts are never met. A node hidden
// hides its subtree, as in the drawing. Nothing when the ray meets none.
std::optional<TPickHit> PickNearest(const TGLBaseSceneObject& Root, const TPickRay& Ray,
                                    const std::function<bool(const TGLBaseSceneObject&)>& Accept = {});

} // namespace qv::scene
