// What lies under a pixel of the view: small designs built in code, the
// pixel found by projecting a point of the design through the camera, and
// the pick's answer, in the library and as `QuorvaneViewer --pick`.
#include "Drawing3DSupport.h"
#include "ViewerCommand.h"

#include "geometry/BoreProfile.h"
#include "geometry/Faces.h"
#include "view3d/Drawing3D.Common.h"
#include "view3d/ManifoldView.h"
#include "view3d/Picking.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

using namespace qv;
using namespace qv::test3d;
using EKind = TPickResult::EKind;

namespace {

// Quiet settings with the bores drawn as closed solids: a ray through a
// point of a bore's axis meets the bore whichever way it runs. (Drawn as
// open tubes, a bore seen down its length shows what lies beyond it.)
TIsometricDrawingSettings Solid()
{
    TIsometricDrawingSettings s = Quiet();
    s.fData.IsoFlags.Include(isoFilledCylinders);
    return s;
}

// The view of a design as --render frames it for a W x H picture.
struct TView {
    TIsometricDrawingSettings Settings;
    TManifoldView View{Settings};
    TView(const TManifold& m, int w, int h, const TIsometricDrawingSettings& s = Solid())
    {
        Settings = s;
        View.DocumentLoaded(m);
        View.SetViewSize(w, h);
        View.ResetView();
        View.ApplyGroupFilter(true);
    }
};

// The pixel where a block point shows in the view (rounded down).
bool PixelOf(const TManifoldView& view, const TXYZPoint& block, int& x, int& y)
{
    const TXYZPoint& max = view.Document()->FData.Max;
    const scene::TVector3 world =
        view.GLDummyCube1()->AbsoluteMatrix().TransformPoint(drawing::ScenePoint(max, view.SC(), block));
    double px = 0, py = 0;
    if (!ProjectInView(view, world, px, py)) return false;
    x = int(std::floor(px));
    y = int(std::floor(py));
    return x >= 0 && y >= 0 && x < view.ViewWidth() && y < view.ViewHeight();
}

// The pick at the pixel of the point at Depth on the hole's axis.
TPickResult PickOnAxis(const TManifoldView& view, const THole& hole, double depth)
{
    int x = 0, y = 0;
    EXPECT_TRUE(PixelOf(view, BoreProfileOf(*view.Document(), hole).Axis.At(depth), x, y));
    return PickAt(view, x, y);
}

} // namespace

TEST(Picking, StepsOfAStraightAndAnAngledHole)
{
    // Hole 1: a 30 mm bore down to 20 below a 12 mm one down to 70, drilled
    // into face 6; hole 2 drilled into face 5, tilted 30 degrees.
    auto doc = NewDesign({100, 100, 100});
    AddGroup(*doc, "P", 0x000000FF);
    AddGroup(*doc, "T", 0x00FF0000);
    THole* stepped = AddHole(*doc, 1, 6, 30, 30);
    AddStep(*stepped, 12, 70, 120)->FData.GroupCode = "P";
    TStep* face = AddStep(*stepped, 30, 20, 180);
    face->FData.GroupCode = "P";
    face->FData.Thread = "M33x2";
    THole* angled = AddHole(*doc, 2, 5, 70, 60);
    angled->FData.AngleValue = 30;
    angled->FData.AngleRotation = 90;
    AddStep(*angled, 10, 60, 120)->FData.GroupCode = "T";
    TView v(*doc, 600, 500);

    const struct {
        const THole* Hole;
        double Depth;
        int Number, Step;
        double Diameter, StepDepth;
        const char* Group;
        const char* Thread;
    } cases[] = {
        {stepped, 10, 1, 1, 30, 20, "P", "M33x2"},
        {stepped, 50, 1, 0, 12, 70, "P", ""},
        {angled, 40, 2, 0, 10, 60, "T", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hole " << c.Number << " at depth " << c.Depth);
        const TPickResult r = PickOnAxis(v.View, *c.Hole, c.Depth);
        ASSERT_EQ(r.Kind, EKind::Hole);
        EXPECT_EQ(r.HoleNumber, c.Number);
        EXPECT_EQ(r.StepIndex, c.Step);
        EXPECT_DOUBLE_EQ(r.Diameter, c.Diameter);
        EXPECT_DOUBLE_EQ(r.Depth, c.StepDepth);
        EXPECT_EQ(r.Group, c.Group);
        EXPECT_EQ(r.Thread, c.Thread);
        EXPECT_EQ(r.Face, c.Hole->FData.FaceNumber);
    }
}

TEST(Picking, HolesNotDrawnAreNotFound)
{
    // Hole 1 of group A, hole 2 of group B beside it, hole 3 a dummy hole.
    auto doc = NewDesign({100, 100, 100});
    AddGroup(*doc, "A", 0x000000FF);
    AddGroup(*doc, "B", 0x0000FF00);
    THole* a = AddHole(*doc, 1, 6, 25, 50);
    AddStep(*a, 16, 50, 120)->FData.GroupCode = "A";
    THole* b = AddHole(*doc, 2, 6, 75, 50);
    AddStep(*b, 16, 50, 120)->FData.GroupCode = "B";
    THole* dummy = AddHole(*doc, 3, 6, 50, 80);
    dummy->FData.Attribute.Include(haDummyHole);
    AddStep(*dummy, 16, 50, 120)->FData.GroupCode = "A";
    TView v(*doc, 500, 500);
    EXPECT_EQ(PickOnAxis(v.View, *b, 25).HoleNumber, 2);
    EXPECT_NE(PickOnAxis(v.View, *dummy, 25).Kind, EKind::Hole);

    // Only group A shown: B's bore is not drawn and not found.
    v.View.fVisibleGroupNames = {"A"};
    v.View.HideNotSelected = true;
    v.View.ApplyGroupFilter(true);
    EXPECT_EQ(PickOnAxis(v.View, *a, 25).HoleNumber, 1);
    EXPECT_NE(PickOnAxis(v.View, *b, 25).Kind, EKind::Hole);
    // Darkened instead of hidden, it is drawn and found again.
    v.View.HideNotSelected = false;
    v.View.ApplyGroupFilter(true);
    EXPECT_EQ(PickOnAxis(v.View, *b, 25).HoleNumber, 2);

    // With dummy holes drawn, the dummy hole is found.
    TIsometricDrawingSettings s = Solid();
    s.fData.IsoFlags.Include(isoDummyHoles);
    TView withDummies(*doc, 500, 500, s);
    EXPECT_EQ(PickOnAxis(withDummies.View, *dummy, 25).HoleNumber, 3);
}

TEST(Picking, BlockFacesAndBackground)
{
    // An empty block: the standard view shows three of its six faces.
    auto doc = NewDesign({120, 80, 60});
    const TXYZPoint max = doc->FData.Max;
    TView v(*doc, 640, 480);
    int shown = 0;
    for (int f = 1; f <= 6; ++f) {
        SCOPED_TRACE(testing::Message() << "face " << f);
        // A point on the face, off its centre, in face coordinates (a, b).
        const TFace& face = FaceOf(f);
        TXYZPoint p;
        AxisValue(p, face.Normal.Axis) = face.AtMax() ? AxisValue(max, face.Normal.Axis) : 0;
        const double a = 0.3 * AxisValue(max, face.FirstAxis), b = 0.6 * AxisValue(max, face.SecondAxis);
        AxisValue(p, face.FirstAxis) = a;
        AxisValue(p, face.SecondAxis) = b;
        int x = 0, y = 0;
        ASSERT_TRUE(PixelOf(v.View, p, x, y));
        const TPickResult r = PickAt(v.View, x, y);
        ASSERT_EQ(r.Kind, EKind::Face);
        if (r.Face != f) continue; // a face at the back: the ray enters through a front one
        ++shown;
        // Within a pixel's width of the point (the block spans about 400
        // pixels here).
        EXPECT_NEAR(r.FaceA, a, 0.5);
        EXPECT_NEAR(r.FaceB, b, 0.5);
    }
    EXPECT_EQ(shown, 3);

    // The corners of the picture show the background; pixels off the
    // picture and a view without a document show nothing.
    for (const auto& [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}})
        EXPECT_EQ(PickAt(v.View, x, y).Kind, EKind::Nothing) << x << "," << y;
    EXPECT_EQ(PickAt(v.View, -1, 240).Kind, EKind::Nothing);
    EXPECT_EQ(PickAt(v.View, 640, 240).Kind, EKind::Nothing);
    v.View.DocumentClosed();
    EXPECT_EQ(PickAt(v.View, 320, 240).Kind, EKind::Nothing);
}

TEST(PickCommand, PrintsWhatLiesUnderThePixel)
{
    auto doc = NewDesign({100, 100, 100});
    AddGroup(*doc, "P", 0x000000FF);
    THole* hole = AddHole(*doc, 7, 6, 50, 50);
    TStep* step = AddStep(*hole, 20, 60, 120);
    step->FData.GroupCode = "P";
    step->FData.Thread = "G1/4\"";
    step->FData.Attribute.Include(saThreaded);
    const std::string file = test::TempPath("pick.mnf");
    samples::WriteDesignDocument(file, *doc);
    // The program's view: default settings, framed for 300 x 200 pixels.
    TView v(*doc, 300, 200, TIsometricDrawingSettings{});
    int hx = 0, hy = 0, fx = 0, fy = 0;
    ASSERT_TRUE(PixelOf(v.View, BoreProfileOf(*doc, *hole).Axis.At(30), hx, hy));
    ASSERT_TRUE(PixelOf(v.View, {0, 20, 30}, fx, fy)); // on face 3, a front face, away from the hole

    auto pick = [&](int x, int y) {
        const auto r = Viewer("--pick " + std::to_string(x) + "," + std::to_string(y) + " --size 300x200 " + Q(file));
        EXPECT_EQ(r.status, 0) << r.err;
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error).object();
        EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out;
        return o;
    };
    const QJsonObject h = pick(hx, hy);
    EXPECT_EQ(h["kind"].toString(), "hole");
    EXPECT_EQ(h["hole"]["number"].toInt(), 7);
    EXPECT_EQ(h["hole"]["group"].toString(), "P");
    EXPECT_EQ(h["hole"]["face"].toInt(), 6);
    EXPECT_EQ(h["hole"]["position"][0].toDouble(), 50);
    EXPECT_EQ(h["hole"]["position"][1].toDouble(), 50);
    EXPECT_EQ(h["step"]["index"].toInt(), 0);
    EXPECT_EQ(h["step"]["diameter"].toDouble(), 20);
    EXPECT_EQ(h["step"]["depth"].toDouble(), 60);
    EXPECT_EQ(h["step"]["thread"].toString(), "G1/4\"");

    const QJsonObject f = pick(fx, fy);
    EXPECT_EQ(f["kind"].toString(), "face");
    EXPECT_EQ(f["face"].toInt(), 3);
    ASSERT_EQ(f["position"].toArray().size(), 2);
    EXPECT_NEAR(f["position"][0].toDouble(), 20, 1);
    EXPECT_NEAR(f["position"][1].toDouble(), 30, 1);

    EXPECT_EQ(pick(0, 0)["kind"].toString(), "none");

    // Pixels outside the picture and malformed positions are refused.
    for (const char* at : {"300,10", "10,200", "-1,5", "5", "a,b", "1,2,3"}) {
        const auto r = Viewer(std::string("--pick ") + at + " --size 300x200 " + Q(file));
        EXPECT_EQ(r.status, 2) << at;
        EXPECT_TRUE(r.out.empty()) << at;
    }
}
