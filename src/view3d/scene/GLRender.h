#pragma once
// Drawing a scene with OpenGL's fixed-function pipeline, on screen or off
// screen, and writing pictures as 24-bit BMP files.
#include "view3d/scene/GLScene.h"

#include <QImage>

#include <memory>
#include <string>

class QOpenGLContext;
class QOffscreenSurface;

namespace qv::scene {

// What one draw call covers. The picture is ImageWidth x ImageHeight
// pixels; the camera's framing is defined on a reference size (the view's
// size on screen), so a picture k times larger than the view shows the
// same part of the scene at k times the resolution. A tile is the part of
// the picture drawn now (x, y from the picture's lower left corner).
struct TRenderView {
    int ImageWidth = 1, ImageHeight = 1;
    double RefWidth = 0, RefHeight = 0;                      // 0: the picture size
    int TileX = 0, TileY = 0, TileWidth = 0, TileHeight = 0; // 0 size: the whole picture
    // Alpha below 1: the alpha channel keeps each pixel's coverage, the
    // colours premultiplied by it; alpha 1: an opaque picture.
    TColorVector Background{0, 0, 0, 1};
    uint64_t CacheGroup = 0; // the share group of the current context (cache::RegisterGroup)
};

struct TFrustum {
    bool Perspective = true;
    double Left = -1, Right = 1, Bottom = -1, Top = 1, Near = 0.1, Far = 100;
};

// The projection of a tile of the picture for this camera.
TFrustum ComputeFrustum(const TGLCamera& camera, const TRenderView& view);

// The opening angle (degrees) of the view across its smaller side, and the
// focal length that gives a wanted angle.
float FieldOfViewOf(const TGLCamera& camera, double refWidth, double refHeight);
float FocalLengthFor(float fieldOfView, double refWidth, double refHeight);

// The camera distance that frames given points: how far from its target,
// along its present viewing line and with its present focal length, the
// camera must stand for every point to appear in a view of RefWidth x
// RefHeight reference pixels, no farther from the middle than Fill (0..1)
// of each half side. It holds in both camera styles, so switching the style
// keeps the points in view: a perspective camera shows a point nearer than
// the target larger, an orthogonal one shows every point at the target's
// scale. Points are added one by one; nothing is kept but the result.
class TFraming {
public:
    TFraming(const TGLCamera& Camera, double RefWidth, double RefHeight, double Fill);
    void Add(const TVector3& World);
    // The corners of the local bounds of Node and of every node below it,
    // shown or hidden.
    void AddSubtree(const TGLBaseSceneObject& Node);
    bool Empty() const { return fEmpty; }
    // The distance needed (0 without points), and the largest distance of
    // a point from the target.
    double Distance() const { return fDistance; }
    double Radius() const { return fRadius; }

private:
    void AddSubtree(const TGLBaseSceneObject& Node, const TMatrix4& Parent);

    TVector3 fTarget, fBack, fRight, fUp;
    double fHalfW, fHalfH; // half sides of the view, at unit distance from the camera
    double fDistance = 0, fRadius = 0;
    bool fEmpty = true;
};

// Draws the scene through the camera into the framebuffer bound in the
// current GL context, over the viewport (0, 0, TileWidth, TileHeight):
// opaque objects first, then blended ones, each in tree order. Node
// geometry is compiled once per share group and reused until it changes.
void RenderScene(const TGLScene& scene, const TGLCamera& camera, const TRenderView& view);

// Frees the GL names of dead nodes in the current context's group.
void FlushCache(uint64_t group);

// The largest side of a picture drawn off screen, supersampling included.
inline constexpr int kMaxPictureSide = 65536;

struct TOffscreenOptions {
    // Alpha below 1: the background lets what lies behind the picture show
    // through, and the picture keeps an alpha channel.
    TColorVector Background{0, 0, 0, 1};
    double RefWidth = 0, RefHeight = 0; // 0: the picture size
    int Samples = 4;                    // multisampling of each tile
    int MaxTileSize = 0;                // 0: the GL limits
    // Drawn this many times larger each way and averaged down to the size
    // asked for: smoother edges and thin lines than multisampling alone.
    int Supersample = 1;
};

// Renders the scene off screen with the current context into a width x
// height picture (top row first), in tiles where the picture exceeds the GL
// size limits: RGB on an opaque background, premultiplied RGBA on a
// see-through one. Throws std::runtime_error when it cannot render.
QImage RenderSceneToImage(const TGLScene& scene, const TGLCamera& camera, int width, int height,
                          const TOffscreenOptions& options, uint64_t cacheGroup);

// Writes a picture as an uncompressed 24-bit BMP file (replacing an
// existing file). Throws std::runtime_error when writing fails.
void SaveBmp24(const QImage& image, const std::string& path);
// The same into a new file: the name must be free. The file is created
// exclusively, so a link standing at the name (planted in a shared folder
// such as the temporary one) is never written through. Throws
// std::runtime_error when something is at the name or writing fails; a
// half-written file is removed.
void SaveNewBmp24(const QImage& image, const std::string& path);
// The same in another of Qt's picture formats ("PNG", "BMP"), 24-bit RGB.
void SaveNewPicture(const QImage& image, const std::string& path, const char* format);

// The supersampling factor of the picture export: a picture k times the
// view in each direction, k the integer part of sqrt(5 500 000 / (W x H)),
// so about 5.5 million pixels at most. A view larger than that (k would be
// 0), or one without a size, gives k = 1: a picture of the view's own size.
int SupersamplingFactor(int viewWidth, int viewHeight);

// A GL context of its own on an off-screen surface, for rendering without a
// window (export, tests, benchmarks). Needs a QGuiApplication.
class TGLOffscreenContext {
public:
    TGLOffscreenContext();
    ~TGLOffscreenContext();
    TGLOffscreenContext(const TGLOffscreenContext&) = delete;
    TGLOffscreenContext& operator=(const TGLOffscreenContext&) = delete;

    bool IsValid() const;
    bool MakeCurrent();
    void DoneCurrent();
    uint64_t CacheGroup() const { return fGroup; }
    QOpenGLContext* Context() const { return fContext.get(); }

    // Makes the context current and renders (see RenderSceneToImage).
    QImage Render(const TGLScene& scene, const TGLCamera& camera, int width, int height,
                  const TOffscreenOptions& options);

private:
    std::unique_ptr<QOffscreenSurface> fSurface;
    std::unique_ptr<QOpenGLContext> fContext;
    uint64_t fGroup = 0;
};

} // namespace qv::scene
