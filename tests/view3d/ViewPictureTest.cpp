// Pictures of built scenes, rendered off screen as opening a file shows
// them. Set QV_SCENE_PICTURES to a folder to keep them for looking.
#include "Drawing3DSupport.h"

#include "scene/SceneTestSupport.h"

#include "testkit/SampleDesigns.h"
#include "view3d/ManifoldView.h"
#include "view3d/scene/GLRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

using namespace qv;
using namespace qv::test3d;
using namespace qv::scene;

namespace {

QImage RenderView(TManifoldView& view, int w, int h)
{
    TOffscreenOptions opt;
    opt.Background = ConvertWinColor(0x00FFFFFF);
    return test::SharedContext().Render(view.Scene(), *view.GLCamera1(), w, h, opt);
}

int CountPixels(const QImage& img, bool (*pred)(QRgb))
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += pred(img.pixel(x, y));
    return n;
}

} // namespace

TEST(ViewPicture, ColouredBoreAndTranslucentBlock)
{
    // One red bore drilled from face 6 at the block's centre, seen in the
    // standard view: red in the middle of the picture, the block grey.
    auto doc = NewDesign({100, 100, 100});
    AddGroup(*doc, "P", 0x000000FF);
    AddStep(*AddHole(*doc, 1, 6, 50, 50), 30, 60, 120)->FData.GroupCode = "P";
    TIsometricDrawingSettings s;
    s.fData.IsoFlags.Include(isoManifold);
    s.fData.IsoFlags.Include(isoFilledCylinders);
    TManifoldView view(s);
    view.DocumentLoaded(*doc);
    view.ApplyGroupFilter(true);
    const QImage img = RenderView(view, 400, 400);
    test::KeepPicture(img, "view-one-bore");
    const int red = CountPixels(img, [](QRgb c) { return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90; });
    const int grey = CountPixels(img, [](QRgb c) {
        return std::abs(qRed(c) - qGreen(c)) < 12 && std::abs(qGreen(c) - qBlue(c)) < 12 && qRed(c) < 235;
    });
    EXPECT_GT(red, 400);
    EXPECT_GT(grey, 4000);
    const QRgb centre = img.pixel(200, 200);
    EXPECT_GT(qRed(centre), qGreen(centre) + 40);
}

TEST(ViewPicture, TallBlockWholeInViewsOfEveryShape)
{
    // A block 50 x 80 x 400 with a bore out of its bottom, reset for views
    // of several shapes: the picture's edge is all background (nothing is
    // cut off there), and the block with its bore spans over half the
    // picture's height.
    auto doc = BlockWithBoreOut({50, 80, 400});
    for (bool perspective : {true, false})
        for (const auto& size : {std::pair{800, 600}, std::pair{300, 900}, std::pair{1280, 1024}}) {
            const auto [w, h] = size;
            SCOPED_TRACE(testing::Message() << (perspective ? "perspective " : "orthogonal ") << w << "x" << h);
            TIsometricDrawingSettings s;
            s.fData.IsoFlags.Include(isoManifold);
            if (perspective) s.fData.IsoFlags.Include(isoPerspective);
            else s.fData.IsoFlags.Exclude(isoPerspective);
            TManifoldView view(s);
            view.SetViewSize(w, h);
            view.DocumentLoaded(*doc);
            const QImage img = RenderView(view, w, h);
            const std::string name =
                std::string("view-tall-") + (perspective ? "p-" : "o-") + std::to_string(w) + "x" + std::to_string(h);
            test::KeepPicture(img, name.c_str());
            const QRgb bg = img.pixel(0, 0);
            int edge = 0, top = h, bottom = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (img.pixel(x, y) == bg) continue;
                    if (x == 0 || y == 0 || x == w - 1 || y == h - 1) ++edge;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            EXPECT_EQ(qRed(bg), 255);
            EXPECT_EQ(edge, 0);
            EXPECT_GT(bottom - top, h / 2);
        }
}

namespace {

// The pixel of a w x h picture of the view where a world point shows: the
// camera's view matrix and the frustum the renderer uses for that picture.
QPointF Project(const TGLCamera& camera, int w, int h, const TVector3& p)
{
    TRenderView v;
    v.ImageWidth = w;
    v.ImageHeight = h;
    const TFrustum fr = ComputeFrustum(camera, v);
    const TVector3 e = camera.ViewMatrix().TransformPoint(p);
    double x = e.X, y = e.Y;
    if (fr.Perspective) x = fr.Near * e.X / -e.Z, y = fr.Near * e.Y / -e.Z;
    const double nx = (2 * x - (fr.Right + fr.Left)) / (fr.Right - fr.Left);
    const double ny = (2 * y - (fr.Top + fr.Bottom)) / (fr.Top - fr.Bottom);
    return {(nx + 1) / 2 * w, (1 - ny) / 2 * h}; // top row first
}

// The picture area a flat text can cover: in its own plane, from the start
// of its baseline along the reading direction (+X) about 0.75 text heights
// per character, and from below the baseline to above the capitals (+Y);
// projected through the camera, with a margin of 2 pixels.
QRect ProjectedTextBox(const TGLCamera& camera, int w, int h, TGLSpaceText& t)
{
    const float th = t.TextHeight(), len = (0.75f * float(t.Text().size()) + 0.3f) * th;
    float x0 = -0.3f * th, x1 = len, y0 = -0.4f * th, y1 = 1.3f * th;
    if (t.Adjust().Horz != haLeft || t.Adjust().Vert != vaBaseLine) x0 = -len, y0 = -y1; // about the middle
    const TMatrix4 m = t.AbsoluteMatrix();
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (float x : {x0, x1})
        for (float y : {y0, y1}) {
            const QPointF p = Project(camera, w, h, m.TransformPoint({x, y, 0}));
            left = std::min(left, p.x()), right = std::max(right, p.x());
            top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
        }
    return QRect(QPoint(int(std::floor(left)) - 2, int(std::floor(top)) - 2),
                 QPoint(int(std::ceil(right)) + 2, int(std::ceil(bottom)) + 2));
}

// Pure yellow, lit: red and green alike (an orange bore's highlight is
// redder).
bool Yellow(QRgb c) { return qRed(c) > 150 && qGreen(c) > 150 && qBlue(c) < 80 && std::abs(qRed(c) - qGreen(c)) < 20; }
// Lit, so darker than the pure colour; seen through the block, paler.
bool Cyan(QRgb c) { return qGreen(c) > qRed(c) + 50 && qBlue(c) > qRed(c) + 50 && std::abs(qGreen(c) - qBlue(c)) < 40; }

} // namespace

// The demo with its face numbers (yellow) and hole numbers (cyan): each
// kind of mark shows where the design puts it, as the view's camera
// projects it, and nowhere else; the standard view holds the whole block,
// so every mark on a face the camera looks at lies inside the picture. Selected holes are drawn in magenta here
// so that no bore takes a mark's colour.
TEST(ViewPicture, DemoMarksShowWhereTheDesignPutsThem)
{
    auto doc = samples::DemoDesign();
    TIsometricDrawingSettings s = Quiet();
    for (auto flag : {isoManifold, isoFaceNumbers, isoHoleNumbers, isoPerspective}) s.fData.IsoFlags.Include(flag);
    s.fData.SelectColor = 0x00FF00FF;
    TManifoldView view(s);
    view.DocumentLoaded(*doc);
    view.ApplyGroupFilter(true);
    const int W = 1000, H = 800;
    const QImage img = RenderView(view, W, H);
    test::KeepPicture(img, "view-demo");

    struct TMarkKind {
        const char* name;
        TColor colour;
        bool (*is)(QRgb);
        std::vector<QRect> boxes;
    };
    TMarkKind kinds[] = {{"face numbers", 0x0000FFFF, Yellow, {}}, {"hole numbers", 0x00FFFF00, Cyan, {}}};
    TGLBaseSceneObject* root = view.GLDummyCube1();
    const TXYZPoint& max = doc->FData.Max;
    const TMatrix4 toModelRoot = root->AbsoluteMatrix().Inverse();
    auto modelOf = [&](const TVector3& world) {
        const TVector3 p = toModelRoot.TransformPoint(world);
        return TXYZPoint{max.X / 2 - p.X / view.SC(), max.Y / 2 - p.Y / view.SC(), max.Z / 2 - p.Z / view.SC()};
    };
    // A face faces the camera when the camera stands outside its plane.
    const TXYZPoint eye = modelOf(view.GLCamera1()->AbsolutePosition());
    const bool faceSeen[7] = {false,           (eye.Z < 0),     (eye.Y < 0),    (eye.X < 0),
                              (eye.X > max.X), (eye.Y > max.Y), (eye.Z > max.Z)};
    auto faceOfMark = [&](const TGLSpaceText& t) {
        if (t.Identity.Kind == TNodeIdentity::EKind::FaceNumber) return t.Text().back() - '0';
        for (const auto* x : doc->FHoleList)
            if (x->FData.HoleNumber == t.Identity.HoleNumber) return int(x->FData.FaceNumber);
        return 0;
    };
    int onSeenFaces = 0;
    for (int i = 0; i < root->Count(); ++i) {
        auto* t = dynamic_cast<TGLSpaceText*>(root->Children(i));
        if (!t) continue;
        for (TMarkKind& k : kinds)
            if (std::equal(t->Material()->FrontProperties.Diffuse.begin(),
                           t->Material()->FrontProperties.Diffuse.begin() + 3, ConvertWinColor(k.colour).begin())) {
                k.boxes.push_back(ProjectedTextBox(*view.GLCamera1(), W, H, *t));
                // The whole block is in view, so every mark on a face the
                // camera looks at lies whole inside the picture.
                const int face = faceOfMark(*t);
                if (face >= 1 && face <= 6 && faceSeen[face]) {
                    ++onSeenFaces;
                    EXPECT_TRUE(img.rect().contains(k.boxes.back()))
                        << k.name << " " << t->Text() << " on face " << face << " at " << k.boxes.back().left() << ","
                        << k.boxes.back().top() << " " << k.boxes.back().width() << "x" << k.boxes.back().height();
                }
            }
    }
    EXPECT_EQ(kinds[0].boxes.size(), 6u);
    EXPECT_GE(onSeenFaces, 3 + 3); // the numbers of the three faces seen, and holes on them

    // The marks the pixels are checked against stand where the design puts
    // them: a face number on its own face of the block, a hole number by its
    // hole's start on the face (within the label's offset of 0.353 bore
    // diameters up and along, the number's raise over a remark name and the
    // text's own size).
    auto facePoint = [&](int face, double a, double b, double d) -> TXYZPoint {
        switch (face) {
        case 2: return {a, d, b};
        case 3: return {d, a, b};
        case 4: return {max.X - d, a, b};
        case 5: return {a, max.Y - d, b};
        case 6: return {a, b, max.Z - d};
        default: return {a, b, d};
        }
    };
    const double h = view.LabelTextHeight() / view.SC(); // label height, model units
    for (int i = 0; i < root->Count(); ++i) {
        auto* t = dynamic_cast<TGLSpaceText*>(root->Children(i));
        if (!t) continue;
        const float th = t->TextHeight(), len = (0.75f * float(t->Text().size()) + 0.3f) * th;
        const TXYZPoint c = modelOf(t->AbsoluteMatrix().TransformPoint({len / 2, th / 2, 0}));
        SCOPED_TRACE(t->Text());
        if (t->Identity.Kind == TNodeIdentity::EKind::FaceNumber) {
            const int face = t->Text().back() - '0';
            const double onPlane[7] = {0, c.Z, c.Y, c.X, c.X - max.X, c.Y - max.Y, c.Z - max.Z};
            ASSERT_TRUE(face >= 1 && face <= 6);
            EXPECT_NEAR(onPlane[face], 0, 1e-3 * max.X);
            const double e = 1e-3 * max.X; // and within the face's edges
            EXPECT_TRUE(c.X > -e && c.X < max.X + e && c.Y > -e && c.Y < max.Y + e && c.Z > -e && c.Z < max.Z + e);
        } else {
            const THole* hole = nullptr;
            for (const auto* x : doc->FHoleList)
                if (x->FData.HoleNumber == t->Identity.HoleNumber) hole = x;
            ASSERT_NE(hole, nullptr);
            const TXYZPoint a =
                facePoint(hole->FData.FaceNumber, hole->FData.XXY, hole->FData.YZZ, hole->FData.StartDepth);
            const double k = 0.353 * hole->FStepList.GetLast()->FData.Diameter;
            const double reach = 1.5 * k + 1.5 * h + len / view.SC() / 2 + h;
            EXPECT_LE(std::hypot(c.X - a.X, c.Y - a.Y, c.Z - a.Z), reach) << "hole " << hole->FData.HoleNumber;
        }
    }

    size_t numbered = 0; // dummy holes show no number while they are hidden
    for (const auto* h : doc->FHoleList) numbered += !h->GetIsDummyHole() && h->FStepList.Count() > 0;
    EXPECT_EQ(kinds[1].boxes.size(), numbered);
    for (const TMarkKind& k : kinds) {
        SCOPED_TRACE(k.name);
        ASSERT_FALSE(k.boxes.empty());
        int shown = 0, inPicture = 0;
        for (const QRect& b : k.boxes) {
            const QRect r = b.intersected(img.rect());
            if (r.isEmpty()) continue;
            ++inPicture;
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) n += k.is(img.pixel(x, y));
            shown += n >= 3;
        }
        // Most marks in the picture show: some lie inside a port's flange
        // or behind a bore.
        EXPECT_GE(shown, (inPicture + 1) / 2) << shown << " of " << inPicture;
        int stray = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (k.is(img.pixel(x, y)) &&
                    std::none_of(k.boxes.begin(), k.boxes.end(), [&](const QRect& b) { return b.contains(x, y); }))
                    ++stray;
        EXPECT_EQ(stray, 0);
    }
}
