#pragma once
// Taking the current view out of the viewer: Save As... writes it as a
// bitmap file, Clipboard puts the same picture on the clipboard. Both render
// the view off screen at a higher resolution than the screen shows it, on a
// white background, whatever background the screen has. Export 3D... writes
// the 3D model the view shows as glTF or STL.
#include <QString>

namespace qv::scene {
class TGLSceneViewer;
}

namespace qv {

class TManifold;
class TManifoldView;

// Renders what the viewer shows into a 24-bit picture file, PNG when the
// name ends in ".png" (any letter case) and BMP otherwise (see
// PictureFormatOf): a wait cursor meanwhile, an existing file deleted first, white
// background, the picture k times the view's size in each direction
// (scene::SupersamplingFactor). At a screen density other than 96 dots per
// inch the camera is moved away from its target by dotsPerInch / 96 for the
// picture. The background colour, the camera and the cursor are restored
// also when rendering or writing fails; the failure is thrown as
// std::runtime_error with the reason.
void RenderViewToFile(scene::TGLSceneViewer& viewer, const QString& fileName, double dotsPerInch);

// The picture format a file name asks for: "PNG" for a name ending in
// ".png" in any letter case, "BMP" for every other name, so that a file's
// content always agrees with its name where the name says PNG.
const char* PictureFormatOf(const QString& fileName);

// The name Save As... proposes for a document: its file name without the
// folder (either kind of separator), the extension replaced by ".bmp"
// ("C:\Designs\Block A.mnf" and "/home/u/Block A.mnf" both give
// "Block A.bmp"), or by another extension (Export 3D... proposes ".glb").
// No document name, no proposal.
QString ProposedSaveName(const QString& documentFileName, const QString& extension = ".bmp");

// The file types of Export 3D...'s dialog, the first one proposed.
inline constexpr const char* kExportModelDialogFilter = "glTF Binary (*.glb);;glTF (*.gltf);;STL (*.stl)";

// Writes the 3D model of what the view shows of the document to fileName,
// in the format its extension names (.glb, .gltf or .stl, any letter case),
// with a wait cursor meanwhile. Another extension, or a file that cannot be
// written, is thrown as std::runtime_error with a sentence naming the file;
// nothing half written is left behind.
void ExportModelToFile(const TManifoldView& view, const TManifold& document, const QString& fileName);

// "IsometricView.bmp" in the system's temporary folder.
QString ClipboardPictureFile();
// Renders the view into ClipboardPictureFile() and puts that picture on the
// clipboard; the file stays. Throws std::runtime_error on failure.
void CopyViewToClipboard(scene::TGLSceneViewer& viewer, double dotsPerInch);

} // namespace qv
