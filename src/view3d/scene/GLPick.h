#pragma once
// What lies under a pixel of a drawn picture: the ray through the pixel's
// centre and the nodes it meets, found on the very triangles the renderer
// draws, so a pick agrees with the picture to within a pixel.
#include "view3d/scene/GLScene.h"

#include <vector>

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

// One node the ray meets where it first enters it.
struct TPickHit {
    const TGLBaseSceneObject* Node = nullptr;
    double Distance = 0; // along the ray from its origin
    TVector3 Point;      // world coordinates
};

// Every shown node under Root (Root included) that draws triangles of its
// own, except flat texts, which the ray meets within the clipping planes,
// nearest first; each node once, at its nearest hit. A node hidden hides
// its subtree, as in the drawing.
std::vector<TPickHit> PickAlongRay(const TGLBaseSceneObject& Root, const TPickRay& Ray);

} // namespace qv::scene
