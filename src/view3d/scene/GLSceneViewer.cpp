/*
 * A Qt OpenGL widget that draws a scene through a camera on a background colour, and renders the
 * same scene to an image or a BMP file. Each GL context the widget gets is paired with a cache
 * group: initializeGL registers one, and ReleaseContext flushes and releases it when the context
 * is about to be destroyed, is replaced, or the widget dies. The setters store the scene and
 * camera pointers and schedule a repaint; paintGL and RenderToImage read them. RenderToImage
 * reuses the widget's context and group when they are valid, otherwise it uses a separate
 * offscreen context.
 */
#include "view3d/scene/GLSceneViewer.h"

#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include <stdexcept>

namespace qv::scene {

TGLSceneViewer::TGLSceneViewer(QWidget* parent) : QOpenGLWidget(parent)
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    // Depth and multisampling must be in the format before the widget creates its context.
    format.setDepthBufferSize(24);
    format.setSamples(4);
    setFormat(format);
}

TGLSceneViewer::~TGLSceneViewer()
{
    // Disconnect first, so the lambda capturing this cannot run on a half-destroyed widget.
    disconnect(fContextConnection);
    if (fGroup) {
        // Releasing the group needs the widget's context to be current.
        makeCurrent();
        ReleaseContext();
        doneCurrent();
    }
}

void TGLSceneViewer::SetScene(TGLScene* scene)
{
    fScene = scene;
    update();
}

void TGLSceneViewer::SetCamera(TGLCamera* camera)
{
    fCamera = camera;
    update();
}

void TGLSceneViewer::SetBackgroundColor(TColor c)
{
    fBackgroundColor = c;
    update();
}

float TGLSceneViewer::FieldOfView() const { return fCamera ? FieldOfViewOf(*fCamera, width(), height()) : 0.0f; }

void TGLSceneViewer::SetFieldOfView(float degrees)
{
    if (!fCamera) return;
    fCamera->FocalLength = FocalLengthFor(degrees, width(), height());
    update();
}

void TGLSceneViewer::ReleaseContext()
{
    if (!fGroup) return;
    FlushCache(fGroup);
    // Whatever the group still holds dies with the context.
    cache::ReleaseGroup(fGroup);
    // Zeroing the group makes a second call do nothing.
    fGroup = 0;
}

void TGLSceneViewer::initializeGL()
{
    // A widget's context is recreated when it moves to another top-level
    // window; cached geometry of the old one is gone then.
    ReleaseContext();
    fGroup = cache::RegisterGroup();
    // Drop the link to the previous context, so exactly one handler is attached.
    disconnect(fContextConnection);
    fContextConnection = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        ReleaseContext();
        doneCurrent();
    });
}

void TGLSceneViewer::paintGL()
{
    const qreal ratio = devicePixelRatioF();
    // Physical pixels, at least 1 each: a width of 801 at ratio 1.25 gives lround(1001.25) = 1001.
    const int w = std::max(1, int(std::lround(width() * ratio))), h = std::max(1, int(std::lround(height() * ratio)));
    TRenderView view;
    view.ImageWidth = w;
    view.ImageHeight = h;
    view.RefWidth = width();
    view.RefHeight = height();
    view.Background = ConvertWinColor(fBackgroundColor);
    view.CacheGroup = fGroup;
    if (fScene && fCamera) {
        RenderScene(*fScene, *fCamera, view);
    } else {
        // Without a scene or camera, only clear to the background.
        glClearColor(view.Background[0], view.Background[1], view.Background[2], 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

QImage TGLSceneViewer::RenderToImage(int width, int height)
{
    if (!fScene || !fCamera) throw std::runtime_error("The view has no scene or camera to render.");
    TOffscreenOptions options;
    options.Background = ConvertWinColor(fBackgroundColor);
    options.RefWidth = this->width();
    options.RefHeight = this->height();
    if (fGroup && context() && context()->isValid()) {
        // Use the view's own context, so the cached geometry is shared.
        makeCurrent();
        // The guard calls doneCurrent on every exit, including when rendering throws.
        struct TDone {
            TGLSceneViewer* v;
            ~TDone() { v->doneCurrent(); }
        } done{this};
        return RenderSceneToImage(*fScene, *fCamera, width, height, options, fGroup);
    }
    TGLOffscreenContext own;
    return own.Render(*fScene, *fCamera, width, height, options);
}

void TGLSceneViewer::RenderToFile(const std::string& fileName, int width, int height)
{
    SaveBmp24(RenderToImage(width, height), fileName);
}

} // namespace qv::scene
