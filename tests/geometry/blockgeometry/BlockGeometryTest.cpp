// The block geometry component on small blocks whose outlines can be
// counted by hand: a box, a box with a notch, a slot, a pocket, a chamfer.
#include "geometry/blockgeometry/BlockGeometry.h"

#include "testkit/LineSets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace qv::blockgeometry {
namespace {

using Segment = test::TSegment;
// Both the geometry's lines and the lines built here pass through test::SegmentOf, so they compare
// in one form as multiset elements.
Segment Canon(const TLine& l) { return test::SegmentOf(l); }

// Lines3DInit must come first: it returns the line count, and Line3D then fills one line per index
// from 0 to count - 1. A multiset keeps duplicates, so a doubled edge changes the result.
std::multiset<Segment> Lines3D(IBlockGeometry& g)
{
    std::multiset<Segment> out;
    const int n = g.Lines3DInit();
    for (int i = 0; i < n; ++i) {
        TLine l;
        g.Line3D(l, i);
        out.insert(Canon(l));
    }
    return out;
}

// Same protocol for one view. From the plain-block expectations, side true shows the face at the
// low end of the axis and false the high one, e.g. axis 2 true is z = 0.
std::multiset<Segment> View(IBlockGeometry& g, int axis, bool side)
{
    std::multiset<Segment> out;
    const int n = g.LinesViewInit(axis, side);
    for (int i = 0; i < n; ++i) {
        TLine l;
        g.LineView(l, i);
        out.insert(Canon(l));
    }
    return out;
}

std::multiset<Segment> Loop(const std::vector<TPoint>& pts) { return test::LoopOf(pts); }

// Each of the four (a, b) combinations adds one edge along each axis, giving the box's 12 edges.
std::multiset<Segment> BoxEdges(TPoint lo, TPoint hi)
{
    std::multiset<Segment> out;
    const double xs[2] = {lo.X, hi.X}, ys[2] = {lo.Y, hi.Y}, zs[2] = {lo.Z, hi.Z};
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) {
            out.insert(Canon({{lo.X, ys[a], zs[b]}, {hi.X, ys[a], zs[b]}}));
            out.insert(Canon({{xs[a], lo.Y, zs[b]}, {xs[a], hi.Y, zs[b]}}));
            out.insert(Canon({{xs[a], ys[b], lo.Z}, {xs[a], ys[b], hi.Z}}));
        }
    return out;
}

// Takes the first set by value and adds the second, so edges shared by both are counted twice.
std::multiset<Segment> Union(std::multiset<Segment> a, const std::multiset<Segment>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

using test::Contains;

constexpr TPoint Max{100, 80, 60};

struct TBlock : ::testing::Test {
    TBlockGeometry g;
    // Each fixture test starts from a fresh 100 x 80 x 60 block at the origin.
    void SetUp() override { g.SetManifold({0, 0, 0}, Max); }
    // Splits the points into three parallel coordinate arrays for AddCutOutPolygon. dir is the
    // vector the polygon is swept along.
    void Polygon(const std::vector<TPoint>& pts, TPoint dir)
    {
        std::vector<double> x, y, z;
        for (const TPoint& p : pts) {
            x.push_back(p.X);
            y.push_back(p.Y);
            z.push_back(p.Z);
        }
        g.AddCutOutPolygon(x.data(), y.data(), z.data(), static_cast<int>(pts.size()), dir);
    }
};

TEST_F(TBlock, PlainBlockHasItsTwelveEdgesAndSixRectangles)
{
    EXPECT_EQ(Lines3D(g), BoxEdges({0, 0, 0}, Max));
    // An uncut block compares equal to 0.0, a known volume of zero. Tests further down expect an
    // empty result when the volume is unknown or there is no block.
    EXPECT_EQ(g.RemovedVolume(), 0.0);
    // Each view is the block face the viewer looks at.
    EXPECT_EQ(View(g, 2, true), Loop({{0, 0, 0}, {100, 0, 0}, {100, 80, 0}, {0, 80, 0}}));
    EXPECT_EQ(View(g, 2, false), Loop({{0, 0, 60}, {100, 0, 60}, {100, 80, 60}, {0, 80, 60}}));
    EXPECT_EQ(View(g, 0, true), Loop({{0, 0, 0}, {0, 80, 0}, {0, 80, 60}, {0, 0, 60}}));
    EXPECT_EQ(View(g, 0, false), Loop({{100, 0, 0}, {100, 80, 0}, {100, 80, 60}, {100, 0, 60}}));
    EXPECT_EQ(View(g, 1, true), Loop({{0, 0, 0}, {100, 0, 0}, {100, 0, 60}, {0, 0, 60}}));
    EXPECT_EQ(View(g, 1, false), Loop({{0, 80, 0}, {100, 80, 0}, {100, 80, 60}, {0, 80, 60}}));
}

TEST_F(TBlock, CornerPocketLeavesANotch)
{
    g.AddCutOutBlock({0, 0, 0}, {20, 10, 5});
    const auto lines = Lines3D(g);
    // 14 corners and 9 faces: 21 edges; among them the notch's inner edges
    // and the block edges shortened by it.
    EXPECT_EQ(lines.size(), 21u);
    for (Segment s :
         {Canon({{20, 10, 0}, {20, 10, 5}}), Canon({{20, 10, 5}, {0, 10, 5}}), Canon({{20, 10, 5}, {20, 0, 5}}),
          Canon({{0, 0, 5}, {0, 0, 60}}), Canon({{100, 0, 0}, {20, 0, 0}})})
        EXPECT_EQ(lines.count(s), 1u);
    EXPECT_EQ(lines.count(Canon({{0, 0, 0}, {100, 0, 0}})), 0u) << "the cut-away corner edge is gone";
    // The notch removes exactly 20 * 10 * 5 = 1000.
    EXPECT_NEAR(*g.RemovedVolume(), 20 * 10 * 5, 1e-6);
}

TEST_F(TBlock, ThroughSlotIsAUProfileSeenEndOn)
{
    g.AddCutOutBlock({0, 30, 0}, {100, 50, 10});
    // The U profile has 8 corners, so each end face adds 8 edges and 8 more run along X: 24.
    EXPECT_EQ(Lines3D(g).size(), 24u); // a prism over an eight-cornered profile
    const std::vector<TPoint> u = {{0, 0, 0},  {0, 30, 0}, {0, 30, 10}, {0, 50, 10},
                                   {0, 50, 0}, {0, 80, 0}, {0, 80, 60}, {0, 0, 60}};
    EXPECT_EQ(View(g, 0, true), Loop(u));
    std::vector<TPoint> far = u;
    for (TPoint& p : far) p.X = 100;
    EXPECT_EQ(View(g, 0, false), Loop(far));
    // 100 * 20 * 10 = 20000 removed.
    EXPECT_NEAR(*g.RemovedVolume(), 100 * 20 * 10, 1e-6);
}

TEST_F(TBlock, SlotThroughEverythingLeavesTwoBlocks)
{
    g.AddCutOutBlock({0, 30, 0}, {100, 50, 60});
    // The full-height slot splits the block into two boxes, 12 edges each.
    EXPECT_EQ(Lines3D(g), Union(BoxEdges({0, 0, 0}, {100, 30, 60}), BoxEdges({0, 50, 0}, {100, 80, 60})));
    EXPECT_EQ(View(g, 2, false), Union(Loop({{0, 0, 60}, {100, 0, 60}, {100, 30, 60}, {0, 30, 60}}),
                                       Loop({{0, 50, 60}, {100, 50, 60}, {100, 80, 60}, {0, 80, 60}})));
    EXPECT_NEAR(*g.RemovedVolume(), 100 * 20 * 60, 1e-6);
}

TEST_F(TBlock, BlindPocketIsSeenOnlyFromItsOwnFace)
{
    g.AddCutOutBlock({30, 20, 0}, {50, 40, 5});
    // The block's edges and the pocket's: rim, floor and four walls.
    EXPECT_EQ(Lines3D(g), Union(BoxEdges({0, 0, 0}, Max), BoxEdges({30, 20, 0}, {50, 40, 5})));
    const auto rim = Loop({{30, 20, 0}, {50, 20, 0}, {50, 40, 0}, {30, 40, 0}});
    const auto outer = Loop({{0, 0, 0}, {100, 0, 0}, {100, 80, 0}, {0, 80, 0}});
    const auto seen = View(g, 2, true);
    // Contains rather than equality: the view must show at least the outer rectangle and the
    // pocket rim, and may show more.
    EXPECT_TRUE(Contains(seen, Union(outer, rim)));
    // From the opposite face the pocket is hidden.
    EXPECT_EQ(View(g, 2, false), Loop({{0, 0, 60}, {100, 0, 60}, {100, 80, 60}, {0, 80, 60}}));
}

TEST_F(TBlock, ChamferPrismWithClosingPoint)
{
    // The closing point repeats the first, so this is the triangle (0,0), (20,0), (0,10) swept 60
    // along Z. Cutting it off the corner leaves a pentagon in plan: 5 edges on top, 5 on the
    // bottom and 5 upright, 15 in all.
    Polygon({{0, 0, 0}, {20, 0, 0}, {0, 10, 0}, {0, 0, 0}}, {0, 0, 60});
    EXPECT_EQ(Lines3D(g).size(), 15u); // a prism over a pentagon
    // Triangle area 20 * 10 / 2 = 100 times 60 gives 6000.
    EXPECT_NEAR(*g.RemovedVolume(), 20 * 10 / 2.0 * 60, 1e-6);
    EXPECT_EQ(View(g, 2, true), Loop({{20, 0, 0}, {100, 0, 0}, {100, 80, 0}, {0, 80, 0}, {0, 10, 0}}));
}

TEST_F(TBlock, OverlappingPocketsAreCountedOnce)
{
    g.AddCutOutBlock({10, 10, 0}, {40, 30, 5});
    g.AddCutOutBlock({30, 20, 0}, {60, 50, 5});
    // One pocket of eight corners, its floor one face: 12 + 8 + 8 + 8.
    EXPECT_EQ(Lines3D(g).size(), 36u);
    // The pockets overlap on x 30 to 40, y 20 to 30. That gives areas 600 + 900 - 100 = 1400, and
    // times depth 5, 7000.
    EXPECT_NEAR(*g.RemovedVolume(), (30 * 20 + 30 * 30 - 10 * 10) * 5, 1e-6);
}

TEST_F(TBlock, CutOutsThatRemoveNothingLeaveTheBox)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each of these cut-outs is expected to change nothing: lines stay the plain box and the
    // volume stays a known zero.
    g.AddCutOutBlock({200, 0, 0}, {220, 10, 10});                        // outside
    g.AddCutOutBlock({100, 0, 0}, {120, 10, 10});                        // touching a face from outside
    g.AddCutOutBlock({10, 10, 0}, {10, 30, 10});                         // no width
    g.AddCutOutBlock({10, 10, 0}, {nan, 30, 10});                        // not a number
    Polygon({{0, 0, 0}, {20, 0, 0}, {40, 0, 0}, {0, 0, 0}}, {0, 0, 60}); // on one line
    Polygon({{0, 0, 0}, {20, 0, 0}, {0, 10, 0}}, {0, 0, 0});             // no sweep
    Polygon({{0, 0, 0}, {20, 0, 0}, {0, 10, 0}}, {10, 0, 0});            // swept in its own plane
    g.AddCutOutPolygon(nullptr, nullptr, nullptr, 4, {0, 0, 60});
    double x[300] = {}, y[300] = {}, z[300] = {};
    g.AddCutOutPolygon(x, y, z, 300, {0, 0, 60}); // more points than any polygon buffer
    EXPECT_EQ(Lines3D(g), BoxEdges({0, 0, 0}, Max));
    EXPECT_EQ(g.RemovedVolume(), 0.0);
}

TEST_F(TBlock, SlotRunningFarOutIsASlotToTheFace)
{
    // A slot ending at 1e20 is compared against one ending at the face: 90 * 10 * 5 = 4500
    // removed, and the same lines.
    g.AddCutOutBlock({10, 10, 0}, {1e20, 20, 5});
    const auto far = Lines3D(g);
    EXPECT_NEAR(*g.RemovedVolume(), 90 * 10 * 5, 1e-6);
    // SetManifold discards the earlier cut-out before the comparison slot is added.
    g.SetManifold({0, 0, 0}, Max);
    g.AddCutOutBlock({10, 10, 0}, {100, 20, 5});
    EXPECT_EQ(far, Lines3D(g));
}

// A prism the modeller cannot cut: the rest is still cut, and the removed
// volume is not claimed to be known.
TEST_F(TBlock, CutOutTheModellerCannotCutIsLeftOut)
{
    // For both far-out triangles the pocket is still cut, but the removed volume becomes empty
    // rather than a number.
    for (double farOut : {1e10 /* the cut of all tools fails */, 1e300 /* refused before */}) {
        SCOPED_TRACE(farOut);
        g.SetManifold({0, 0, 0}, Max);
        Polygon({{0, 0, 0}, {farOut, 0, 0}, {0, 10, 0}}, {0, 0, 60});
        g.AddCutOutBlock({30, 20, 0}, {50, 40, 5});
        EXPECT_EQ(Lines3D(g), Union(BoxEdges({0, 0, 0}, Max), BoxEdges({30, 20, 0}, {50, 40, 5})));
        EXPECT_FALSE(g.RemovedVolume());
    }
}

TEST_F(TBlock, CutOutLargerThanTheBlockRemovesAll)
{
    // The cut-out encloses the whole block, so no lines remain in any view and all 100 * 80 * 60 =
    // 480000 is removed.
    g.AddCutOutBlock({-10, -10, -10}, {110, 90, 70});
    EXPECT_EQ(g.Lines3DInit(), 0);
    EXPECT_EQ(g.LinesViewInit(2, true), 0);
    EXPECT_NEAR(*g.RemovedVolume(), 100 * 80 * 60, 1e-6);
}

TEST(BlockGeometry, SetManifoldStartsAfresh)
{
    TBlockGeometry g;
    // Before any SetManifold there are no lines and no known volume.
    EXPECT_EQ(g.Lines3DInit(), 0) << "no block yet";
    EXPECT_FALSE(g.RemovedVolume());
    g.SetManifold({0, 0, 0}, {10, 10, 10});
    g.AddCutOutBlock({0, 0, 0}, {5, 5, 5});
    // A corner notch in a 10-cube gives the same 21 edges as the notch in the larger block.
    EXPECT_EQ(g.Lines3DInit(), 21);
    // Corners given the other way round describe the same block.
    g.SetManifold({20, 10, 5}, {0, 0, 0});
    EXPECT_EQ(Lines3D(g), BoxEdges({0, 0, 0}, {20, 10, 5}));
    // A zero Y extent makes no block, so both line counts are zero.
    g.SetManifold({0, 0, 0}, {20, 0, 5}); // flat: no block
    EXPECT_EQ(g.Lines3DInit(), 0);
    EXPECT_EQ(g.LinesViewInit(0, true), 0);
}

TEST(BlockGeometry, ADescriptionRepeatedOrChangedGivesItsOwnLines)
{
    TBlockGeometry g;
    // Each call resets the block before cutting, so repeated descriptions must not pile up
    // cut-outs.
    auto describe = [&](double pocketDepth) {
        g.SetManifold({0, 0, 0}, {10, 10, 10});
        g.AddCutOutBlock({0, 0, 0}, {5, 5, pocketDepth});
    };
    describe(5);
    const auto first = Lines3D(g);
    const auto firstView = View(g, 0, true);
    EXPECT_NEAR(*g.RemovedVolume(), 125, 1e-9);
    describe(5);
    EXPECT_EQ(Lines3D(g), first);
    EXPECT_NEAR(*g.RemovedVolume(), 125, 1e-9);
    EXPECT_EQ(View(g, 0, true), firstView);
    // A 5 by 5 notch through the full height leaves an L in plan: 6 corners times 3 is 18 edges,
    // and 5 * 5 * 10 = 250 removed.
    describe(10); // now a notch through the whole height: 6 corners in plan
    EXPECT_EQ(Lines3D(g).size(), 18u);
    EXPECT_NE(View(g, 0, true), firstView);
    EXPECT_NEAR(*g.RemovedVolume(), 250, 1e-9);
    describe(5);
    g.AddCutOutBlock({9, 9, 9}, {10, 10, 10}); // one cut-out more
    // The 1-cube corner notch adds 9 edges to the first notch's 21, as the first notch added 9 to
    // the box's 12. The volume is 125 + 1.
    EXPECT_EQ(Lines3D(g).size(), 30u);
    EXPECT_NEAR(*g.RemovedVolume(), 126, 1e-9);
}

TEST(BlockGeometry, IndexesOutsideTheCountsLeaveTheLine)
{
    TBlockGeometry g;
    g.SetManifold({0, 0, 0}, {10, 10, 10});
    const TLine marker{{1, 2, 3}, {4, 5, 6}};
    TLine l = marker;
    ASSERT_EQ(g.Lines3DInit(), 12);
    // Indexes at the count and below zero leave the passed line untouched.
    g.Line3D(l, 12);
    g.Line3D(l, -1);
    EXPECT_EQ(l, marker);
    ASSERT_EQ(g.LinesViewInit(1, false), 4);
    g.LineView(l, 4);
    EXPECT_EQ(l, marker);
    // Axis 3 gives no lines, and asking for index 0 afterwards also leaves the line as it was.
    EXPECT_EQ(g.LinesViewInit(3, false), 0) << "no such axis";
    g.LineView(l, 0);
    EXPECT_EQ(l, marker);
}

} // namespace
} // namespace qv::blockgeometry
