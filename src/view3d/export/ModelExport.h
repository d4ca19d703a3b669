#pragma once
// The 3D model of a view written to a file others can open: glTF 2.0 (the
// binary ".glb" or the text ".gltf" with its ".bin" beside it), which keeps
// the colours and transparency and one node per hole named after the hole,
// or STL, the triangles alone. What is written is what the view draws: the
// block's box when the view shows it, the visible hole solids with their
// threads and port rings, in the colours they have on the screen; labels,
// hole texts, numbers and lines (the block's edges, contours, plug crosses)
// are left out: the formats' readers draw surfaces.
//
// Coordinates are the design's own: the block from the origin to its size.
// STL carries them in the design's units (mm or inch); glTF in metres with
// the design's Z axis up, as glTF readers expect.
//
// Plain C++: the file formats are OpenCASCADE's writers, which only this
// library's source sees.
#include "view3d/scene/GLScene.h"

#include <cstddef>
#include <string>

namespace qv {

class TManifold;

enum class TModelFormat { Glb, Gltf, Stl };

// The format a file name asks for by its extension, in any letter case
// (".glb", ".gltf", ".stl"); false for any other name.
bool ModelFormatOf(const std::string& FileName, TModelFormat& Format);
// The sentence for a file name without one of those extensions.
std::string NotAModelFileText(const std::string& FileName);

// What a written model holds.
struct TModelSummary {
    size_t Triangles = 0;
    size_t Holes = 0;  // hole nodes written
    size_t Meshes = 0; // distinct shapes: equal bore segments share one
};

// Writes the model of the scene under ModelRoot (the view's model root, the
// scene built at scale SC from Manifold) to FileName in Format. The file
// appears complete or not at all: it is written beside its final name and
// moved into place at the end (a ".gltf" with its ".bin"). Throws
// std::runtime_error with a sentence for the user when it cannot be written.
TModelSummary ExportModel(const scene::TGLBaseSceneObject& ModelRoot, double SC, const TManifold& Manifold,
                          const std::string& FileName, TModelFormat Format);

} // namespace qv
