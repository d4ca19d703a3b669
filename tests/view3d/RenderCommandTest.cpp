// QuorvaneViewer --render run as a program with no display: its exit
// status and messages, the picture's size (exactly the size asked for,
// whatever the supersampling), its format, its background (white, a
// colour, or transparent with an alpha channel), and what it shows: the
// colour of a bore where the scene puts that bore.
#include "Drawing3DSupport.h"
#include "ViewerCommand.h"

#include "document/Manifolds.h"
#include "testkit/SampleDesigns.h"
#include "view3d/ManifoldView.h"
#include "view3d/scene/GLRender.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace qv;
using namespace qv::scene;
using namespace qv::test3d;

namespace {

int Lines(const std::string& s) { return int(std::count(s.begin(), s.end(), '\n')); }

bool IsWhite(QRgb c) { return qRed(c) == 255 && qGreen(c) == 255 && qBlue(c) == 255; }

// Saturated: a group colour, not the grey of the block, edges or plain holes.
int Chroma(QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}); }

void ForEachNode(TGLBaseSceneObject& node, const std::function<void(TGLBaseSceneObject&)>& f)
{
    f(node);
    for (int i = 0; i < node.Count(); ++i) ForEachNode(*node.Children(i), f);
}

bool ShownInTree(const TGLBaseSceneObject& node)
{
    for (const TGLBaseSceneObject* n = &node; n; n = n->Parent())
        if (!n->Visible) return false;
    return true;
}

// Where a world point lands in a picture of the camera's view (x, y from
// the picture's top left), or false when it lies outside.
bool Project(const TGLCamera& camera, const TRenderView& view, const TVector3& world, int& x, int& y)
{
    const TVector3 eye = camera.ViewMatrix().TransformPoint(world);
    const TFrustum fr = ComputeFrustum(camera, view);
    double px = eye.X, py = eye.Y;
    if (fr.Perspective) {
        if (eye.Z >= 0) return false;
        px = fr.Near * eye.X / -eye.Z;
        py = fr.Near * eye.Y / -eye.Z;
    }
    x = int((px - fr.Left) / (fr.Right - fr.Left) * view.ImageWidth);
    y = view.ImageHeight - 1 - int((py - fr.Bottom) / (fr.Top - fr.Bottom) * view.ImageHeight);
    return x >= 0 && y >= 0 && x < view.ImageWidth && y < view.ImageHeight;
}

} // namespace

TEST(RenderCommand, UsageErrors)
{
    const std::string out = Q(test::TempPath("usage.png")), demo = Q(DemoFile());
    for (const std::string& args : {
             std::string("--render"),
             "--render " + out,                           // no file
             "--render " + out + " " + demo + " " + demo, // two files
             "--render " + out + " --bogus " + demo,
             "--render " + out + " --size " + demo, // size missing
             "--render " + out + " --size 640 " + demo,
             "--render " + out + " --size 640x " + demo,
             "--render " + out + " --size 0x480 " + demo,
             "--render " + out + " --size 640x-4 " + demo,
             "--render " + out + " --size 99999x480 " + demo,
             "--render --size 640x480 " + demo, // no output
             "--render " + out + " --supersample " + demo,
             "--render " + out + " --supersample 0 " + demo,
             "--render " + out + " --supersample 9 " + demo,
             "--render " + out + " --supersample 1.5 " + demo,
             "--render " + out + " --background " + demo,
             "--render " + out + " --background pink " + demo,
             "--render " + out + " --background '#12345' " + demo,
             "--render " + out + " --background '#12345g' " + demo,
             "--render " + out + " --view " + demo,
         }) {
        const test::TRunResult run = Viewer(args);
        EXPECT_EQ(run.status, 2) << args << "\n" << run.err;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << args;
    }
    EXPECT_FALSE(QImage(QString::fromStdString(test::TempPath("usage.png"))).width() > 0);
}

TEST(RenderCommand, RefusedOptionsSayWhy)
{
    const std::string out = Q(test::TempPath("refused.png")), demo = Q(DemoFile());
    struct Row {
        std::string args, says;
    };
    const Row rows[] = {
        {"--render " + out + " --view front " + demo, "there is no view \"front\"; the views are: iso"},
        {"--render " + out + " --view ISO " + demo, "the views are: iso"},
        {"--render " + out + " --size 0x480 " + demo, "--size takes WxH, each side from 1 to 16384"},
        {"--render " + out + " --supersample 9 " + demo, "--supersample takes a whole number from 1 to 8"},
        {"--render " + out + " --background pink " + demo, "--background takes transparent, white or a colour"},
        {"--render " + Q(test::TempPath("refused.bmp")) + " --background transparent " + demo,
         "a transparent background needs a PNG picture"},
        // The big picture would pass 16384 x 16384 pixels.
        {"--render " + out + " --size 10000x10000 --supersample 2 " + demo, "give a smaller factor"},
    };
    for (const Row& r : rows) {
        const test::TRunResult run = Viewer(r.args);
        EXPECT_EQ(run.status, 2) << r.args << "\n" << run.err;
        EXPECT_EQ(run.err.rfind("QuorvaneViewer: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(r.says), std::string::npos) << run.err;
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(test::TempPath("refused.png"))));
}

TEST(RenderCommand, FailuresExitWithOneLine)
{
    const std::string junk = test::TempPath("render-junk.mnf");
    test::WriteBytes(junk, std::string(100, 'x'));
    const std::string out = test::TempPath("not-written.png"), demo = Q(DemoFile());
    struct Row {
        std::string args, vars, says;
    };
    const Row rows[] = {
        {"--render " + Q(out) + " " + Q(test::TempPath("no-such-file.mnf")), "", "cannot read"},
        {"--render " + Q(out) + " " + Q(junk), "", "could not be loaded"},
        {"--render " + Q(out) + " --settings " + Q(test::TempPath("no-such.ini")) + " " + demo, "",
         "cannot read the settings file"},
        {"--render " + Q(test::TempPath("no-such-folder") + "/x.png") + " " + demo, "", "write the"},
        {"--render " + Q(test::TempPath("no-such-folder") + "/x.bmp") + " " + demo, "", "write the"},
        // EGL finds no driver: no OpenGL context.
        {"--render " + Q(out) + " " + demo, "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json", "no OpenGL context"},
    };
    for (const Row& r : rows) {
        const test::TRunResult run = Viewer(r.args, r.vars);
        EXPECT_EQ(run.status, 1) << r.args << "\n" << run.err;
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_EQ(run.err.rfind("QuorvaneViewer: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(r.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    EXPECT_TRUE(QImage(QString::fromStdString(out)).isNull());
}

TEST(RenderCommand, PictureIsExactlyTheSizeAsked)
{
    // The supersampling happens inside: the picture has the view's size,
    // with the default factor and a given one.
    struct Row {
        std::string options;
        int width, height;
    };
    const Row rows[] = {
        {"", 749, 683}, // the main window's first view
        {"--size 640x480", 640, 480},
        {"--size 333x77 --supersample 5", 333, 77},
        {"--size 1x1 --supersample 1", 1, 1},
    };
    for (const Row& r : rows) {
        const std::string out = test::TempPath("exact-" + std::to_string(r.width) + ".png");
        const test::TRunResult run = Viewer("--render " + Q(out) + " " + r.options + " " + Q(DemoFile()));
        ASSERT_EQ(run.status, 0) << r.options << "\n" << run.err;
        const QImage img(QString::fromStdString(out));
        EXPECT_EQ(img.size(), QSize(r.width, r.height)) << r.options;
        EXPECT_FALSE(img.hasAlphaChannel()) << r.options;
    }
}

TEST(RenderCommand, Backgrounds)
{
    // The corners lie outside the block: they show the background, and a
    // transparent one keeps the PNG's alpha channel there at 0, while the
    // block is drawn opaque or partly so.
    struct Row {
        std::string background;
        QRgb corner;
    };
    const Row rows[] = {
        {"", qRgb(255, 255, 255)},           {"white", qRgb(255, 255, 255)},     {"#102030", qRgb(0x10, 0x20, 0x30)},
        {"#A0b0C0", qRgb(0xA0, 0xB0, 0xC0)}, {"transparent", qRgba(0, 0, 0, 0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.background);
        const std::string out = test::TempPath("background-" + r.background + ".png");
        const test::TRunResult run =
            Viewer("--render " + Q(out) + " --size 300x200 --view iso" +
                   (r.background.empty() ? "" : " --background '" + r.background + "'") + " " + Q(DemoFile()));
        ASSERT_EQ(run.status, 0) << run.err;
        const QImage img = QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(img.size(), QSize(300, 200));
        for (QPoint p : {QPoint(0, 0), QPoint(299, 0), QPoint(0, 199), QPoint(299, 199)})
            EXPECT_EQ(img.pixel(p), r.corner) << p.x() << "," << p.y();
        int opaque = 0, other = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) {
                opaque += qAlpha(img.pixel(x, y)) == 255;
                other += img.pixel(x, y) != r.corner;
            }
        EXPECT_GT(other, 300 * 200 / 10); // the design is drawn
        if (r.background == "transparent") {
            EXPECT_TRUE(QImage(QString::fromStdString(out)).hasAlphaChannel());
            EXPECT_GT(opaque, 100); // the opaque bores
        }
    }
}

TEST(RenderCommand, WholeBlockInPicturesOfEveryViewSize)
{
    // A cube and a tall block, each with a bore out of its bottom, framed
    // for the --size given: the picture's rim is white all round, and the
    // block fills a good part of its height.
    struct Row {
        const char* what;
        TXYZPoint max;
        const char* size;
    };
    const Row rows[] = {
        {"cube", {100, 100, 100}, "800x600"},
        {"tall", {50, 80, 400}, "800x600"},
        {"tall", {50, 80, 400}, "300x900"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.what << " " << r.size);
        const std::string file = test::TempPath(std::string(r.what) + ".mnf");
        samples::WriteDesignDocument(file, *BlockWithBoreOut(r.max));
        const std::string out = test::TempPath(std::string(r.what) + "-" + r.size + ".png");
        const test::TRunResult run = Viewer("--render " + Q(out) + " --size " + r.size + " " + Q(file));
        ASSERT_EQ(run.status, 0) << run.err;
        const QImage img = QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(img.isNull());
        const int w = img.width(), h = img.height();
        int rimMarked = 0, top = h, bottom = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (IsWhite(img.pixel(x, y))) continue;
                rimMarked += x == 0 || y == 0 || x == w - 1 || y == h - 1;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        EXPECT_EQ(rimMarked, 0);
        EXPECT_GT(bottom - top, h / 2);
    }
}

TEST(RenderCommand, DemoPictureShowsBoresOnWhite)
{
    const std::string png = test::TempPath("render-demo.png"), bmp = test::TempPath("render-demo.BMP");
    for (const std::string& out : {png, bmp}) {
        const test::TRunResult run = Viewer("--render " + Q(out) + " --size 1400x1400 " + Q(DemoFile()));
        ASSERT_EQ(run.status, 0) << out << "\n" << run.err;
    }
    const std::string pngBytes = test::ReadBytes(png), bmpBytes = test::ReadBytes(bmp);
    ASSERT_GT(bmpBytes.size(), 30u);
    EXPECT_EQ(pngBytes.substr(1, 3), "PNG");
    EXPECT_EQ(bmpBytes.substr(0, 2), "BM"); // ".BMP" (any name but ".png") gives a bitmap
    EXPECT_EQ(uint8_t(bmpBytes[28]), 24);   // 24 bits per pixel
    const QImage img = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    const QImage fromBmp = QImage(QString::fromStdString(bmp)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(img.size(), QSize(1400, 1400)); // k = 1
    EXPECT_EQ(fromBmp, img);

    // White where the scene has nothing: the rim of a view large enough to
    // hold the whole block.
    int white = 0, rim = 0;
    const int w = img.width(), h = img.height();
    for (int i = 0; i < w; i += 10)
        for (QPoint p : {QPoint(i, 0), QPoint(i, h - 1), QPoint(0, i * (h - 1) / w), QPoint(w - 1, i * (h - 1) / w)}) {
            ++rim;
            white += IsWhite(img.pixel(p));
        }
    EXPECT_GT(white, rim * 95 / 100) << white << " of " << rim;

    // The same scene built in this process: every coloured bore whose centre
    // falls inside the picture shows a saturated colour there.
    auto doc = samples::DemoDesign();
    TIsometricDrawingSettings settings;
    TManifoldView view(settings);
    view.SetViewSize(1400, 1400); // the view the picture stands for, which its camera is framed for
    view.DocumentLoaded(*doc);
    view.ApplyGroupFilter(true);
    TRenderView rv;
    rv.ImageWidth = img.width();
    rv.ImageHeight = img.height();
    rv.RefWidth = 1400;
    rv.RefHeight = 1400;
    int probed = 0, coloured = 0;
    ForEachNode(*view.GLDummyCube1(), [&](TGLBaseSceneObject& node) {
        auto* bore = dynamic_cast<TGLCylinderBase*>(&node); // bores are tubes unless filled
        if (!bore || !ShownInTree(*bore)) return;
        const TColorVector& d = bore->GetMaterial().FrontProperties.Diffuse;
        if (std::max({d[0], d[1], d[2]}) - std::min({d[0], d[1], d[2]}) < 0.5f) return;
        int x = 0, y = 0;
        if (!Project(*view.GLCamera1(), rv, bore->AbsolutePosition(), x, y)) return;
        ++probed;
        int best = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                best = std::max(best, Chroma(img.pixel(std::clamp(x + dx, 0, img.width() - 1),
                                                       std::clamp(y + dy, 0, img.height() - 1))));
        coloured += best > 60;
    });
    EXPECT_GE(probed, 5);
    EXPECT_GE(coloured, probed * 9 / 10) << coloured << " of " << probed;
}
