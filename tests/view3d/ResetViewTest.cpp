// The reset view of a freshly opened design: the whole block, with a bore
// that reaches out of it, in view with a margin, whatever the block's
// proportions, the camera style and the view's size; the scale of the
// scene from a block without an X size.
#include "Drawing3DSupport.h"

#include "view3d/ManifoldView.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qv;
using namespace qv::test3d;
using namespace qv::scene;

TEST(ResetView, WholeBlockInViewForEveryProportionStyleAndViewSize)
{
    struct Block {
        const char* what;
        TXYZPoint max;
    };
    const Block blocks[] = {
        {"tall", {50, 80, 400}},   {"deep", {50, 400, 80}}, {"flat", {300, 200, 10}},
        {"cube", {100, 100, 100}}, {"long", {400, 30, 30}}, {"without X size", {0, 60, 120}},
    };
    const int sizes[][2] = {{800, 600}, {1280, 1024}, {300, 900}};
    for (const Block& b : blocks)
        for (bool perspective : {true, false})
            for (const auto& size : sizes) {
                SCOPED_TRACE(testing::Message() << b.what << (perspective ? ", perspective, " : ", orthogonal, ")
                                                << size[0] << "x" << size[1]);
                auto doc = BlockWithBoreOut(b.max);
                TIsometricDrawingSettings s;
                if (perspective) s.fData.IsoFlags.Include(isoPerspective);
                else s.fData.IsoFlags.Exclude(isoPerspective);
                TManifoldView view(s);
                view.SetViewSize(size[0], size[1]);
                view.DocumentLoaded(*doc);
                const auto points = BlockAndBoreEnds(view);
                ASSERT_GE(points.size(), 8u + 2u);
                // Inside with a margin, and not lost in the middle either.
                const double reach = Reach(view, points);
                EXPECT_LT(reach, 0.97);
                EXPECT_GT(reach, 0.6);
                // Everything lies between the clipping planes.
                const TGLCamera& cam = *view.GLCamera1();
                for (const TVector3& p : points) {
                    const float depth = -cam.ViewMatrix().TransformPoint(p).Z;
                    EXPECT_GT(depth, cam.NearPlane());
                    EXPECT_LT(depth, cam.FarPlane());
                }
                // The other style shows it whole as well: switching keeps it in view.
                if (perspective) s.fData.IsoFlags.Exclude(isoPerspective);
                else s.fData.IsoFlags.Include(isoPerspective);
                view.ApplyViewFlags();
                EXPECT_LT(Reach(view, points), 0.97);
            }
}

TEST(ResetView, BlockWithoutXSizeIsScaledByItsLargestSide)
{
    for (const TXYZPoint& max : {TXYZPoint{0, 60, 120}, TXYZPoint{-5, 120, 60}}) {
        auto doc = BlockWithBoreOut(max);
        TIsometricDrawingSettings s;
        TManifoldView view(s);
        view.DocumentLoaded(*doc);
        EXPECT_DOUBLE_EQ(view.SC(), 5.0 / 120);
        // The label height is the usual share of the block's length.
        EXPECT_NEAR(view.LabelTextHeight(), s.fData.TextHeightFactor * 0.001 * 5, 1e-12);
        EXPECT_TRUE(std::isfinite(view.GLCamera1()->DistanceToTarget()));
        EXPECT_GT(view.GLCamera1()->DistanceToTarget(), 0);
    }
}
