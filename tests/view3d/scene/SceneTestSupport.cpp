/*
 * Helpers for the scene rendering tests: one offscreen GL context made on first use and kept for
 * every test until ReleaseSharedContext drops it, a head-on scene of target, camera and light that
 * renders through that context, and helpers that read pixels. PixelOf maps scene units to image
 * pixels at 0.02 units per pixel around the image centre, so one unit is 50 pixels.
 */
#include "SceneTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace qv::scene::test {

static std::unique_ptr<TGLOffscreenContext> gShared;

TGLOffscreenContext& SharedContext()
{
    // Made only on the first call; after ReleaseSharedContext the next call builds a fresh
    // context.
    if (!gShared) gShared = std::make_unique<TGLOffscreenContext>();
    return *gShared;
}

void ReleaseSharedContext() { gShared.reset(); }

THeadOnScene::THeadOnScene(TGLCameraStyle style)
{
    Target = Scene.Objects()->AddNewChild<TGLDummyCube>();
    Camera = Scene.Objects()->AddNewChild<TGLCamera>();
    Camera->SetPosition(0, 0, 10);
    Camera->SetTargetObject(Target);
    Camera->FocalLength = 60;
    Camera->CameraStyle = style;
    Light = Scene.Objects()->AddNewChild<TGLLightSource>();
    Light->SetPosition(0, 0, 10);
}

QImage THeadOnScene::Render(int w, int h, TColor background, int maxTile)
{
    TOffscreenOptions opt;
    opt.Background = ConvertWinColor(background);
    opt.MaxTileSize = maxTile;
    return SharedContext().Render(Scene, *Camera, w, h, opt);
}

void KeepPicture(const QImage& img, const char* name)
{
    if (const char* dir = std::getenv("QV_SCENE_PICTURES"))
        img.save(QString::fromUtf8(dir) + "/" + QString::fromUtf8(name) + ".png", "PNG");
}

// Example: PixelOf(1, 0, 200, 160) gives (100 + 50, 80 - 0) = (150, 80). Image y grows downwards,
// so scene y is subtracted.
QPoint PixelOf(float x, float y, int w, int h) { return {int(w / 2.0 + x / 0.02f), int(h / 2.0 - y / 0.02f)}; }

TRgb PixelAt(const QImage& img, QPoint p)
{
    const QRgb c = img.pixel(p);
    return {qRed(c), qGreen(c), qBlue(c)};
}

bool WaitExposed(QWidget& w)
{
    QElapsedTimer t;
    t.start();
    // Polls for up to 5 seconds and processes events so the window can become exposed.
    // windowHandle stays null until the native window exists, hence the check before isExposed.
    while (t.elapsed() < 5000) {
        QCoreApplication::processEvents();
        if (w.windowHandle() && w.windowHandle()->isExposed()) return true;
    }
    return false;
}

int RedWidth(const QImage& img)
{
    int n = 0;
    for (int x = 0; x < img.width(); ++x) {
        const TRgb c = PixelAt(img, {x, img.height() / 2});
        // Counts strongly red, low-green pixels along the middle row, which gives the width of the
        // red cube across the centre.
        if (c.R > 150 && c.G < 80) ++n;
    }
    return n;
}

} // namespace qv::scene::test
