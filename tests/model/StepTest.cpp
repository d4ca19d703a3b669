// Diameter steps and the bore geometry derived from them: drill points, cone
// depths, cylinders and shoulders, threads, O-ring grooves, undercuts, remark
// names and the ports of cartridge cavities; and the step record of a file.
#include "core/Messages.h"
#include "document/Manifolds.h"
#include "model/StepLists.h"
#include "testkit/Flatten.h"
#include "testkit/LoadedDesign.h"
#include "testkit/FieldTable.h"
#include "testkit/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qv;

namespace {

// Point factors: the depth a drill point gains per unit of radius.
constexpr double k120 = 0.5773502691896257;
// Each point factor equals tan(90° − a/2) for point angle a, so 120 gives tan 30° and 118 gives
// tan 31°. A 10 mm drill at 120° therefore has a point 5 × 0.57735 = 2.8868 deep.
constexpr double k118 = 0.6008606190275604;

// Compact description of one step that Fill turns into list entries: D, d and a go to Diameter,
// Depth and TopAngle, OD and L to OutsideDiameter and Length, and the two flags to the saThreaded
// and saSpotfaced attributes. The angle defaults to 120, the same as a new TStep.
struct StepShape {
    double D = 0.0;
    double d = 0.0;
    int a = 120;
    double OD = 0.0;
    double L = 0.0;
    bool threaded = false;
    bool spot = false;
};

// Index 0 is the deepest step, as in a hole.
void Fill(TStepList& list, const std::vector<StepShape>& shapes)
{
    // Clearing first lets a test refill the same list, as Maxima does, without earlier steps
    // surviving.
    list.Clear();
    for (const StepShape& s : shapes) {
        // Steps are appended in vector order, so shapes[i] becomes list index i.
        auto& d = list.Add()->FData;
        d.Diameter = s.D;
        d.Depth = s.d;
        d.TopAngle = s.a;
        d.OutsideDiameter = s.OD;
        d.Length = s.L;
        if (s.threaded) d.Attribute.Include(saThreaded);
        if (s.spot) d.Attribute.Include(saSpotfaced);
    }
}

} // namespace

// ------------------------------------------------------------ single step

TEST(Step, DefaultsOfANewStep)
{
    const TStep s;
    EXPECT_EQ(s.FData.TopAngle, 120);
    EXPECT_EQ(s.FData.PortName, "<>");
    EXPECT_TRUE(s.FData.Attribute.Empty());
    EXPECT_EQ(s.FData.Diameter, 0.0);
    EXPECT_FALSE(s.FData.Selected);
}

TEST(Step, TipHeightAndConeDepth)
{
    struct Row {
        double D, d;
        int a;
        double tip, cone;
    };
    // Tip height is radius × point factor, and cone depth is depth minus tip, e.g. 20 − 5 ×
    // 0.57735 = 17.1132. A zero, tolerantly zero or negative depth gives cone depth 0, while a
    // positive depth shallower than the tip gives a negative value.
    const Row rows[] = {
        {10, 20, 120, 2.886751345948129, 17.11324865405187},
        {10, 20, 180, 0.0, 20.0}, // flat bottom: the cone depth is the depth
        {10, 20, 90, 5.0, 15.0},
        {10, 1, 120, 2.886751345948129, -1.886751345948129}, // shallower than the point: negative
        {10, 0, 120, 2.886751345948129, 0.0},                // no depth: no cone depth whatever the diameter
        {10, 1e-13, 120, 2.886751345948129, 0.0},            // tolerantly zero
        {10, -4, 120, 2.886751345948129, 0.0},
        {0, 7, 120, 0.0, 7.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "D " << r.D << " d " << r.d << " a " << r.a);
        TStep s;
        s.FData.Diameter = r.D;
        s.FData.Depth = r.d;
        s.FData.TopAngle = r.a;
        EXPECT_NEAR(s.GetTipHeight(), r.tip, 1e-12);
        EXPECT_NEAR(s.GetConeDepth(), r.cone, 1e-12);
        // GetDepth(false) yields the cone depth and GetDepth(true) the stored depth unchanged.
        EXPECT_NEAR(s.GetDepth(false), r.cone, 1e-12);
        EXPECT_EQ(s.GetDepth(true), r.d);
        EXPECT_EQ(s.GetRadius(), 0.5 * r.D);
    }
}

TEST(Step, SetConeDepthKeepsThePointAndIgnoresNegativeValues)
{
    struct Row {
        double x, depth;
    };
    // SetConeDepth stores x plus the tip height as Depth, so 10 becomes 12.8868 for a 10 mm drill.
    // A value below zero by more than the tolerance leaves Depth at 20.
    const Row rows[] = {
        {-0.5, 20.0}, // below zero: unchanged
        {10.0, 10.0 + 2.886751345948129},
        {0.0, 2.886751345948129},
        {-1e-13, -1e-13 + 2.886751345948129}, // tolerantly zero is not below zero
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.x);
        TStep s;
        s.FData.Diameter = 10.0;
        s.FData.Depth = 20.0;
        s.SetConeDepth(r.x);
        EXPECT_NEAR(s.FData.Depth, r.depth, 1e-12);
        // Only positive rows are round-tripped back through GetConeDepth.
        if (r.x > 0) { EXPECT_NEAR(s.GetConeDepth(), r.x, 1e-12); }
    }
}

TEST(Step, MaxDiamIsTheThreadOutsideDiameterOnlyWhenThreadedAndWider)
{
    struct Row {
        bool threaded;
        double D, OD, expected;
    };
    // The third row is threaded, but its outside diameter is narrower than the bore, so the bore
    // diameter 12 is kept.
    const Row rows[] = {{true, 10.2, 12, 12}, {false, 10.2, 12, 10.2}, {true, 12, 10, 12}};
    for (const Row& r : rows) {
        TStep s;
        s.FData.Diameter = r.D;
        s.FData.OutsideDiameter = r.OD;
        if (r.threaded) s.FData.Attribute.Include(saThreaded);
        EXPECT_EQ(s.GetMaxDiam(), r.expected) << r.threaded << " " << r.D << " " << r.OD;
    }
}

TEST(Step, LockedForEditWhenHiddenOrLocked)
{
    TStep s;
    EXPECT_FALSE(s.GetIsLockedForEdit());
    s.FData.Attribute.Include(saHidden);
    EXPECT_TRUE(s.GetIsLockedForEdit());
    // Assigning a fresh set drops saHidden, so this check shows that saLocked alone locks the
    // step.
    s.FData.Attribute = TStepAttributes{saLocked};
    EXPECT_TRUE(s.GetIsLockedForEdit());
}

// ---------------------------------------------------- remark name and text

TEST(StepRemark, NameTextAndPortTextPerRemark)
{
    // idx0: the name (double quotes kept, single quotes dropped), idx1: the
    // text after the name, idx2: the raw double-quoted name, print: the
    // remark with the group placeholder filled in.
    struct Row {
        std::string remark, group, idx0, idx1, idx2, print;
    };
    // Row 3 shows the group filling "<>" inside a double-quoted name for idx0 and print, while
    // idx2 keeps the raw "<>x". With an empty group the placeholder stays as written.
    const Row rows[] = {
        {R"("P1" pressure <>)", "A", R"("P1")", "pressure A", R"("P1")", R"("P1" pressure A)"},
        {"'T'", "", "T", "", "", "'T'"},
        {R"("<>x" rest)", "B", R"("Bx")", "rest", R"("<>x")", R"("Bx" rest)"},
        {"'P<>'   text <>", "B", "PB", "text B", "", "'PB'   text B"},
        {"plain <> text", "A", "", "plain A text", "", "plain A text"},
        {"plain <> text", "", "", "plain <> text", "", "plain <> text"},
        {"<><>", "X", "", "XX", "", "XX"},
        {R"("A" 'b' c)", "", R"("A")", "'b' c", R"("A")", R"("A" 'b' c)"}, // double quotes first
        {R"(Tap 1/2" or 3/4" NPT)", "", "", "NPT", "", R"(Tap 1/2" or 3/4" NPT)"},
        // A name whose closing quote is missing runs to the end: no text left.
        {R"("P1 pressure)", "", R"("P1 pressure)", "", R"("P1 pressure)", R"("P1 pressure)"},
        {"'P1 pressure", "", "P1 pressure", "", "", "'P1 pressure"},
        // A lone quote inside the remark is an inch mark, not a name.
        {R"(Tap 1/2" NPT)", "", "", R"(Tap 1/2" NPT)", "", R"(Tap 1/2" NPT)"},
        {R"('A' 1/2" tap)", "", "A", R"(1/2" tap)", "", R"('A' 1/2" tap)"},
        {R"( "P1" x)", "", "", "x", "", R"( "P1" x)"}, // a name must open the remark
        {"", "A", "", "", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("remark [" + r.remark + "] group [" + r.group + "]");
        TStep s;
        s.FData.Remark = r.remark;
        s.FData.GroupCode = r.group;
        EXPECT_EQ(s.ExtractRemarkCode(), r.idx0);
        EXPECT_EQ(s.ExtractRemarkText(), r.idx1);
        EXPECT_EQ(s.ExtractRemarkPortText(), r.idx2);
        EXPECT_EQ(s.GetPrintRemark(), r.print);
        // Indices outside 0..2 yield empty strings.
        EXPECT_EQ(s.GetByIndex(3), "");
        EXPECT_EQ(s.GetByIndex(-1), "");
    }
}

// ------------------------------------------------ cylinders and shoulders

TEST(StepListGeometry, CylindersOfTwoDefaultSteps)
{
    TStepList l;
    Fill(l, {{.D = 6, .d = 40}, {.D = 10, .d = 20}});
    // Step 0's cylinder starts where the point of step 1 reaches step 0's radius: 20 − 3 × k120 =
    // 18.2679. The top step starts at 0.
    EXPECT_DOUBLE_EQ(l.GetCylinderStartDepth(0), 18.267949192431123);
    EXPECT_DOUBLE_EQ(l.GetCylinderStartDepth(1), 0.0);
    // Step 1's tip covers only the ring from radius 5 down to 3, giving 2 × k120 = 1.1547. Step 0
    // has no step below, so its full radius of 3 counts.
    EXPECT_DOUBLE_EQ(l.GetCylinderTipHeight(1), 1.1547005383792515);
    EXPECT_DOUBLE_EQ(l.GetCylinderTipHeight(0), 3 * k120);
    EXPECT_DOUBLE_EQ(l.GetCylinderTipStartDepth(0), 40 - 3 * k120);
    // Tip end diameter is the diameter of the next deeper step, and 0 for step 0.
    EXPECT_DOUBLE_EQ(l.GetCylinderTipEndDiameter(1), 6.0);
    EXPECT_DOUBLE_EQ(l.GetCylinderTipEndDiameter(0), 0.0);
    // Height is tip start depth minus cylinder start: (40 − 3k120) − (20 − 3k120) = 20.
    EXPECT_DOUBLE_EQ(l.GetCylinderHeight(0), 20.0);
    EXPECT_DOUBLE_EQ(l.GetCylinderHeight(1), 20 - 5 * k120);
}

TEST(StepListGeometry, CylindersUseTheAngleOfTheRightStep)
{
    // Every step has its own point angle, so a formula that takes the angle
    // of the wrong step gives a different number.
    TStepList l;
    Fill(l, {{.D = 6, .d = 40, .a = 118}, {.D = 10, .d = 20, .a = 90}, {.D = 16, .d = 5, .a = 180}});
    struct Row {
        int i;
        double start, tipHeight, tipStart, tipEndD, height;
    };
    // A cylinder's start uses the angle of the step above it: step 0 starts at 20 − 3 × 1 because
    // step 1 is 90°. Tip start uses the step's own angle over its full radius: step 1 gives 20 − 5
    // = 15, not 20 minus its tip height 2. Step 2 at 180° has no point, so its tip starts at its
    // depth 5.
    const Row rows[] = {
        {0, 20 - 3.0, 3 * k118, 40 - 3 * k118, 0.0, 40 - 3 * k118 - 17},
        {1, 5.0, 5.0 - 3.0, 15.0, 6.0, 10.0},
        {2, 0.0, 0.0, 5.0, 10.0, 5.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.i);
        EXPECT_NEAR(l.GetCylinderStartDepth(r.i), r.start, 1e-12);
        EXPECT_NEAR(l.GetCylinderTipHeight(r.i), r.tipHeight, 1e-12);
        EXPECT_NEAR(l.GetCylinderTipStartDepth(r.i), r.tipStart, 1e-12);
        EXPECT_EQ(l.GetCylinderTipEndDiameter(r.i), r.tipEndD);
        EXPECT_NEAR(l.GetCylinderHeight(r.i), r.height, 1e-12);
    }
}

TEST(StepListGeometry, TipStartDepthIsNotClippedLikeTheConeDepth)
{
    TStepList l;
    // With depth 0 the cone depth is clipped to 0, but the tip start depth stays at 0 − 5 × k120.
    Fill(l, {{.D = 10, .d = 0}});
    EXPECT_EQ(l.First()->GetConeDepth(), 0.0);
    EXPECT_NEAR(l.GetCylinderTipStartDepth(0), -2.886751345948129, 1e-12);
}

TEST(StepListGeometry, MaximaAndIndexQueriesOfAnEmptyList)
{
    TStepList l;
    // On an empty list the maxima are 0, the index queries return −1, the counts are 0 and First
    // is null.
    EXPECT_EQ(l.GetMaxDepth(), 0.0);
    EXPECT_EQ(l.GetMaxDiameter(), 0.0);
    EXPECT_EQ(l.GetMaxDrillDiameter(), 0.0);
    EXPECT_EQ(l.GetHasThread(), -1);
    EXPECT_EQ(l.GetThreadName(), "");
    EXPECT_EQ(l.GetThreadCount(), 0);
    EXPECT_EQ(l.GetLocatingShoulder(), -1);
    EXPECT_EQ(l.LocatingShoulderDepth(), 0.0);
    EXPECT_EQ(l.GetStepIndex(), -1);
    EXPECT_FALSE(l.ORingFound());
    EXPECT_FALSE(l.GetHasUnderCut());
    EXPECT_EQ(l.GetPortCount(), 0);
    EXPECT_EQ(l.First(), nullptr);
}

TEST(StepListGeometry, Maxima)
{
    TStepList l;
    // Step 0 is threaded with outside diameter 14, so the overall maximum takes 14 while the drill
    // maximum ignores it and finds step 1's 12.
    Fill(l, {{.D = 10.2, .d = 30, .OD = 14, .threaded = true}, {.D = 12, .d = 12}, {.D = 8, .d = 45}});
    EXPECT_EQ(l.GetMaxDepth(), 45.0);
    EXPECT_EQ(l.GetMaxDiameter(), 14.0); // the thread's outside diameter
    EXPECT_EQ(l.GetMaxDrillDiameter(), 12.0);

    // A single negative depth leaves the maximum at its starting value of 0.
    Fill(l, {{.D = 5, .d = -3}}); // maxima start from 0
    EXPECT_EQ(l.GetMaxDepth(), 0.0);
}

// ------------------------------------------------------------------ threads

TEST(StepListThread, ThreadEndAndRealLength)
{
    // Step 0 is threaded M12 (core 10.2), 15 long, under a wider step 1.
    struct Row {
        const char* what;
        std::vector<StepShape> steps;
        int i;
        bool fromTop;
        double result, reel;
    };
    const StepShape thread{.D = 10.2, .d = 30, .OD = 12, .L = 15, .threaded = true};
    const StepShape flatSpot{.D = 20, .d = 2, .a = 180};
    const StepShape coneAbove{.D = 20, .d = 10};
    // Step 1's cone, radius 10 at depth 10, reaches radius 6 at 10 − 6 × k120 = 6.536.
    const double s = 10 - 6 * k120; // where the cone of step 1 narrows to 12
    // With fromTop false the result is L plus the depth where the step above reaches the thread's
    // outside diameter, and reel is L. With fromTop true the result is L and reel is L minus that
    // depth. For the flat spot face that depth is its own depth 2, giving 17/15 and 15/13. An
    // unthreaded step gives 0 for both.
    const Row rows[] = {
        {"under a flat spot face", {thread, flatSpot}, 0, false, 17, 15},
        {"under a flat spot face", {thread, flatSpot}, 0, true, 15, 13},
        {"under a pointed step", {thread, coneAbove}, 0, false, s + 15, 15},
        {"under a pointed step", {thread, coneAbove}, 0, true, 15, 15 - s},
        {"last step", {thread}, 0, false, 15, 15},
        {"last step", {thread}, 0, true, 15, 15},
        {"last of two", {{.D = 6, .d = 40}, thread}, 1, false, 15, 15},
        {"last of two", {{.D = 6, .d = 40}, thread}, 1, true, 15, 15},
        {"not threaded", {{.D = 6, .d = 40, .OD = 8, .L = 15}, flatSpot}, 0, false, 0, 0},
        {"not threaded", {{.D = 6, .d = 40, .OD = 8, .L = 15}, flatSpot}, 0, true, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.what << " fromTop " << r.fromTop);
        TStepList l;
        Fill(l, r.steps);
        // The value −99 makes every row prove that the call writes reel, including the unthreaded
        // rows that expect 0.
        double reel = -99;
        EXPECT_NEAR(l.ThreadFromTop(r.i, r.fromTop, reel), r.result, 1e-12);
        EXPECT_NEAR(reel, r.reel, 1e-12);
    }
}

TEST(StepListThread, LengthFromShoulderSubtractsTheLocatingShoulderDepth)
{
    TStepList l;
    Fill(l, {{.D = 10.2, .d = 30, .OD = 12, .L = 15, .threaded = true}, {.D = 20, .d = 10}, {.D = 30, .d = 1}});
    const double s = 10 - 6 * k120;
    // Without a locating shoulder, the length equals ThreadFromTop's result.
    EXPECT_NEAR(l.LengthFromShoulder(0, false), s + 15, 1e-12); // no shoulder: depth 0
    l.SetLocatingShoulder(1);
    // The shoulder depth is step 1's cone depth: 10 − 10 × k120 = 4.226.
    const double ls = 10 - 10 * k120; // cone depth of step 1
    EXPECT_NEAR(l.LocatingShoulderDepth(), ls, 1e-12);
    EXPECT_NEAR(l.LengthFromShoulder(0, false), s + 15 - ls, 1e-12);
    EXPECT_NEAR(l.LengthFromShoulder(0, true), 15 - ls, 1e-12);
    EXPECT_EQ(l.LengthFromShoulder(1, false), 0.0); // not threaded
}

TEST(StepListThread, HighestThreadedStepNamesTheThread)
{
    TStepList l;
    // Default shapes are used, so only the thread flags and names matter here.
    Fill(l, {{.threaded = true}, {}, {.threaded = true}, {}});
    l.Items(0)->FData.Thread = "M8";
    l.Items(2)->FData.Thread = "M12";
    // The highest threaded index, 2, supplies the thread name, although step 0 is threaded too.
    EXPECT_EQ(l.GetHasThread(), 2);
    EXPECT_EQ(l.GetThreadName(), "M12");
    EXPECT_EQ(l.GetThreadCount(), 2);
    EXPECT_TRUE(l.GetThreaded(0));
    EXPECT_FALSE(l.GetThreaded(1));
}

// ------------------------------------------- O-ring groove and undercut

TEST(StepListGroove, ORingNeedsTwoSpotFacedStepsAtTheFace)
{
    // Each variant below breaks exactly one groove condition. Both top steps must be spot-faced,
    // the inner one with a tolerantly zero depth and a nonzero diameter, the outer one with a
    // depth.
    const StepShape bore{.D = 10, .d = 30};
    const StepShape inner{.D = 20, .d = 0, .spot = true};
    const StepShape outer{.D = 26, .d = 1.5, .spot = true};
    StepShape innerPlain = inner;
    innerPlain.spot = false;
    StepShape outerPlain = outer;
    outerPlain.spot = false;
    StepShape innerDeep = inner;
    innerDeep.d = 0.1;
    StepShape innerAlmostZero = inner;
    innerAlmostZero.d = 1e-13;
    StepShape innerNoDiameter = inner;
    innerNoDiameter.D = 0;
    StepShape outerFlush = outer;
    outerFlush.d = 0;
    struct Row {
        const char* what;
        std::vector<StepShape> steps;
        bool groove;
    };
    const Row rows[] = {
        {"groove alone", {inner, outer}, true},
        {"groove above a bore", {bore, inner, outer}, true},
        {"inner depth tolerantly zero", {bore, innerAlmostZero, outer}, true},
        {"one spot-faced step", {outer}, false},
        {"inner not spot-faced", {bore, innerPlain, outer}, false},
        {"outer not spot-faced", {bore, inner, outerPlain}, false},
        {"inner has a depth", {bore, innerDeep, outer}, false},
        {"inner has no diameter", {bore, innerNoDiameter, outer}, false},
        {"outer has no depth", {bore, inner, outerFlush}, false},
        {"groove not at the face", {inner, outer, bore}, false},
    };
    for (const Row& r : rows) {
        TStepList l;
        Fill(l, r.steps);
        // ORingFound and GetHasORGroove must agree in every row.
        EXPECT_EQ(l.ORingFound(), r.groove) << r.what;
        EXPECT_EQ(l.GetHasORGroove(), r.groove) << r.what;
    }
}

TEST(StepListGroove, UndercutIsAFlatStepNotWiderThanTheStepBelow)
{
    struct Row {
        const char* what;
        std::vector<StepShape> steps;
        bool undercut;
    };
    // A step i ≥ 1 with angle 180 and a diameter no wider than step i − 1, within tolerance, is an
    // undercut. The test is true if any such pair exists, so in "only the deeper pair" step 1
    // qualifies.
    const Row rows[] = {
        {"same diameter, flat", {{.D = 10, .d = 30}, {.D = 10, .d = 5, .a = 180}}, true},
        {"tolerantly same diameter", {{.D = 10, .d = 30}, {.D = 10 + 5e-12, .d = 5, .a = 180}}, true},
        {"narrower, flat", {{.D = 10, .d = 30}, {.D = 8, .d = 5, .a = 180}}, true},
        {"wider, flat", {{.D = 10, .d = 30}, {.D = 12, .d = 5, .a = 180}}, false},
        {"narrower, pointed", {{.D = 10, .d = 30}, {.D = 8, .d = 5, .a = 120}}, false},
        {"only the deeper pair", {{.D = 10, .d = 30}, {.D = 8, .d = 20, .a = 180}, {.D = 20, .d = 5, .a = 180}}, true},
        {"flat step 0 does not count", {{.D = 10, .d = 30, .a = 180}, {.D = 12, .d = 5}}, false},
        {"single step", {{.D = 10, .d = 30, .a = 180}}, false},
    };
    for (const Row& r : rows) {
        TStepList l;
        Fill(l, r.steps);
        EXPECT_EQ(l.GetHasUnderCut(), r.undercut) << r.what;
    }
}

// ------------------------------------------------ marks on the step list

TEST(StepListMarks, LocatingShoulderAndSelectedStepAreUnique)
{
    TStepList l;
    Fill(l, {{.D = 6, .d = 40}, {.D = 10, .d = 20}, {.D = 16, .d = 5}});
    l.Items(0)->FData.Attribute.Include(saLocatingShoulder);
    l.Items(2)->FData.Attribute.Include(saLocatingShoulder);
    // When several steps carry the flag, the highest index is returned, and its cone depth 5 − 8 ×
    // k120 is the shoulder depth.
    EXPECT_EQ(l.GetLocatingShoulder(), 2); // the highest wins
    EXPECT_NEAR(l.LocatingShoulderDepth(), 5 - 8 * k120, 1e-12);

    // Setting a shoulder clears the attribute on every other step, so afterwards only one step can
    // carry it.
    l.SetLocatingShoulder(1);
    EXPECT_FALSE(l.Items(0)->GetIsLS());
    EXPECT_TRUE(l.Items(1)->GetIsLS());
    EXPECT_FALSE(l.Items(2)->GetIsLS());
    l.SetLocatingShoulder(3); // out of range: only clears
    EXPECT_EQ(l.GetLocatingShoulder(), -1);
    EXPECT_EQ(l.LocatingShoulderDepth(), 0.0);

    l.Items(0)->FData.Selected = true;
    l.Items(1)->FData.Selected = true;
    // Among several selected steps the highest is reported; SetStepIndex then deselects all
    // others, and −1 deselects all.
    EXPECT_EQ(l.GetStepIndex(), 1);
    l.SetStepIndex(2);
    EXPECT_FALSE(l.Items(0)->FData.Selected);
    EXPECT_FALSE(l.Items(1)->FData.Selected);
    EXPECT_EQ(l.GetStepIndex(), 2);
    l.SetStepIndex(-1);
    EXPECT_EQ(l.GetStepIndex(), -1);
}

TEST(StepListMarks, GroupsHiddenStepsAndRenumbering)
{
    TStepList l;
    Fill(l, {{}, {}, {}});
    EXPECT_FALSE(l.GroupsUsed());
    EXPECT_FALSE(l.GetHasHiddenDiameters());
    // One non-empty group code makes groups count as used, and one saHidden step counts as a
    // hidden diameter.
    l.Items(1)->FData.GroupCode = "P";
    l.Items(2)->FData.Attribute.Include(saHidden);
    EXPECT_TRUE(l.GetGroupsAreUsed());
    EXPECT_TRUE(l.GetHasHiddenDiameters());
    l.ClearGroups();
    EXPECT_FALSE(l.GroupsUsed());

    l.Items(1)->FData.StepNumber = 7;
    l.Items(2)->FData.StepNumber = 7;
    // IndexOf by number stops at the first match, while IndexOf by pointer finds the exact object.
    EXPECT_EQ(l.IndexOf(7), 1); // the first with that number
    EXPECT_EQ(l.IndexOf(l.Items(2)), 2);
    // Renumber writes i + 1 into each step and returns true when any number changed. The second
    // call finds nothing to change.
    EXPECT_TRUE(l.Renumber());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(l.Items(i)->FData.StepNumber, i + 1);
    EXPECT_FALSE(l.Renumber());
}

TEST(StepList, AssignCopiesDeeply)
{
    TStepList a;
    Fill(a, {{.D = 6, .d = 40}, {.D = 10, .d = 20}});
    a.Items(1)->FData.Remark = "'X'";
    TStepList b;
    Fill(b, {{.D = 99}});
    b.Assign(a);
    ASSERT_EQ(b.Count(), 2);
    // The copied steps are distinct objects, and b's earlier single step is gone.
    EXPECT_NE(b.Items(0), a.Items(0));
    EXPECT_EQ(b.Items(1)->FData.Remark, "'X'");
    // Changing a after the copy does not reach b.
    a.Items(0)->FData.Diameter = 1.0;
    EXPECT_EQ(b.Items(0)->FData.Diameter, 6.0);
}

// -------------------------------------------------- cartridge cavity ports

TEST(StepListPorts, DerivedAndExplicitPortNames)
{
    TStepList l;
    Fill(l, {{}, {}, {}, {}, {}, {}});
    // Steps 1, 3 and 5 carry port openings, step 2 none, step 4 only a
    // start, which neither names it nor counts for the steps above.
    l.Items(1)->FData.PortMin = 10;
    l.Items(1)->FData.PortMax = 16;
    l.Items(3)->FData.PortMin = 30;
    l.Items(3)->FData.PortMax = 38;
    l.Items(4)->FData.PortMin = 45;
    l.Items(5)->FData.PortMin = 50;
    l.Items(5)->FData.PortMax = 56;
    // Derived names number the ports in list order. Step 0 counts as a port even without values,
    // then steps 1, 3 and 5 follow, giving 2, 3 and 4. Steps without a port keep "<>".
    const std::vector<std::string> derived{"1", "2", "<>", "3", "<>", "4"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(l.GetPortName(i), derived[i]) << i;
    EXPECT_EQ(l.GetPortCount(), 4);

    l.Items(1)->FData.PortName = "P";
    l.Items(0)->FData.PortName = "T";
    // Explicit names replace only their own steps. Steps 3 and 5 keep the numbers 3 and 4 that
    // their position gives.
    const std::vector<std::string> named{"T", "P", "<>", "3", "<>", "4"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(l.GetPortName(i), named[i]) << i;
}

TEST(StepListPorts, PortsDiameterAndCentre)
{
    struct Row {
        const char* what;
        int i;
        double min, max;
        bool port;
        double diameter, centre;
    };
    // Diameter is max − min and centre is their mean: 10 and 16 give 6 and 13, and a start of 10
    // alone gives −10 and 5. Values within tolerance of zero yield exactly 0.
    const Row rows[] = {
        {"nose without values", 0, 0, 0, true, 0, 0},
        {"nose with values", 0, 2, 6, true, 4, 4},
        {"opening", 1, 10, 16, true, 6, 13},
        {"start only", 1, 10, 0, true, -10, 5},
        {"end only", 1, 0, 8, true, 8, 4},
        {"tolerantly zero values", 1, 1e-13, 0, true, 0, 0},
        {"no opening", 1, 0, 0, false, 0, 0},
    };
    for (const Row& r : rows) {
        TStepList l;
        Fill(l, {{}, {}});
        l.Items(r.i)->FData.PortMin = r.min;
        l.Items(r.i)->FData.PortMax = r.max;
        EXPECT_EQ(l.GetIsPort(r.i), r.port) << r.what;
        EXPECT_EQ(l.GetPortDiameter(r.i), r.diameter) << r.what;
        EXPECT_EQ(l.GetPortCenter(r.i), r.centre) << r.what;
    }
}

TEST(StepListPorts, CountExistsAndCompareIgnoreAsciiCase)
{
    TStepList a;
    Fill(a, {{}, {}, {}});
    a.Items(1)->FData.PortName = "a";
    a.Items(2)->FData.PortName = "A"; // the same port twice
    // Names are counted once regardless of ASCII case, and step 0 adds the derived "1".
    EXPECT_EQ(a.GetPortCount(), 2);   // "1" and "A"
    EXPECT_TRUE(a.PortExists("A"));
    EXPECT_TRUE(a.PortExists("1"));
    EXPECT_FALSE(a.PortExists("2"));

    TStepList b;
    Fill(b, {{}, {}, {}});
    b.Items(1)->FData.PortName = "A";
    b.Items(2)->FData.PortName = "B";
    // ComparePorts is true when each port of the receiver appears in the argument: a's {1, A} all
    // occur among b's {1, A, B}.
    EXPECT_TRUE(a.ComparePorts(b));
    EXPECT_FALSE(b.ComparePorts(a)); // B is missing in a

    TStepList c; // steps without ports ("<>") are not compared
    Fill(c, {{}, {}});
    // c's only port is step 0's "1", which b also has.
    EXPECT_TRUE(c.ComparePorts(b));
}

// ------------------------------------------------------ the step record

namespace {

using namespace test::fields;
using test::TBody;
using test::TFlat;

// Loads a design of one hole whose steps are written by `steps`.
std::unique_ptr<TManifold> LoadHoleWithSteps(const std::string& name, const std::function<void(TQuorvaneFile&)>& steps,
                                             std::vector<std::string>* messages = nullptr, bool viewer = false)
{
    // Tag 10000 starts the hole and 10010 sets its number to 1. The steps are written between
    // these and 19999, which ends the hole.
    auto r = test::LoadDesign(name,
                              [&](TQuorvaneFile& f) {
                                  f.WriteVar(10000);
                                  f.WriteInteger(10010, 1);
                                  steps(f);
                                  f.WriteVar(19999);
                              },
                              {.Viewer = viewer});
    // Messages are copied out only when the caller passes a vector for them.
    if (messages) *messages = r.Texts;
    return std::move(r.M);
}

// The attribute flag tags, ten apart, with the query that tells each (none
// for an excluded step).
using TStepQuery = bool (TStep::*)() const;
// The attribute table is shared by the field test and the query test. Member is the enum value
// whose bit a tag sets.
const struct {
    int Tag;
    TStepAttribute Member;
    TStepQuery Query;
} kAttributes[] = {
    {26000, saSpotfaced, &TStep::GetIsSpotfaced},
    {26010, saThreaded, &TStep::GetIsThreaded},
    {26020, saHidden, &TStep::GetIsHidden},
    {26030, saExcluded, nullptr},
    {26040, saLocatingShoulder, &TStep::GetIsLS},
    {26050, saCounterBore, &TStep::GetIsCounterBore},
    {26060, saExtraDiameter, &TStep::GetIsExtraDiameter},
    {26070, saLocked, &TStep::GetIsLocked},
};

// A file with one hole holding one step record with what body writes.
test::TLoadedDesign LoadStepRecord(const TBody& body, bool viewer)
{
    // Tags 20000 and 29999 bracket a single step record inside hole record 10000..19999; no hole
    // number is written.
    auto r = test::LoadDesignAtFixedTime(
        [&](TQuorvaneFile& f) {
            f.WriteVar(10000);
            f.WriteVar(20000);
            // A null body gives the empty step record that each row is compared against.
            if (body) body(f);
            f.WriteVar(29999);
            f.WriteVar(19999);
        },
        {.Viewer = viewer});
    // Every row, including unknown tags, must load without messages.
    EXPECT_TRUE(r.Messages.empty());
    return r;
}

TFlat FlatStepRecord(const TBody& body, bool viewer) { return test::FlatDocument(*LoadStepRecord(body, viewer).M); }

} // namespace

// Each row writes one field (or a few) into an otherwise empty step record:
// the document may differ from that of the empty record in exactly the row's
// fields, in manifold and in viewer files alike.
TEST(StepRecord, EveryTagReachesItsField)
{
    // This is the path prefix of the first step of the first hole in the flattened document.
    const std::string s = "FHoleList[0].FStepList[0].FData.";
    std::vector<test::TFieldRow> rows = {
        {"20010", Int(20010, 3), {{s + "StepNumber", "3"}}},
        {"20100", Dbl(20100, 12.5), {{s + "Diameter", "12.5"}}},
        {"20100 repeated", Both(Dbl(20100, 1.0), Dbl(20100, 12.5)), {{s + "Diameter", "12.5"}}},
        {"20110", Dbl(20110, 33.25), {{s + "Depth", "33.25"}}},
        {"20200", Text(20200, "M14x1.5"), {{s + "Thread", "M14x1.5"}}},
        {"20210", Dbl(20210, 18.0), {{s + "Length", "18"}}},
        {"20220", Dbl(20220, 14.0), {{s + "OutsideDiameter", "14"}}},
        // Texts are stored in Windows-1252: an O with stroke.
        {"20300", Text(20300, "\"P\xD8\" <>"), {{s + "Remark", "\"P\u00D8\" <>"}}},
        {"20310", Int(20310, 118), {{s + "TopAngle", "118"}}},
        {"20320", Text(20320, "MC7"), {{s + "MachineCode", "MC7"}}},
        {"20330", Text(20330, "G2"), {{s + "GroupCode", "G2"}}},
        {"20340", Dbl(20340, 4.5), {{s + "PortMin", "4.5"}}},
        {"20350", Dbl(20350, 9.5), {{s + "PortMax", "9.5"}}},
        {"20360", Text(20360, "H7"), {{s + "ToleranceDiameter", "H7"}}},
        {"20370", Text(20370, "+0.1"), {{s + "ToleranceDepth", "+0.1"}}},
        {"20380", Bool(20380, true), {{s + "Selected", "true"}}},
        {"20382", Text(20382, "LS"), {{s + "PortName", "LS"}}},
        {"attribute byte 2", Byte(26010, 2), {{s + "Attribute", "saThreaded"}}},
        {"attribute False", Bool(26010, false), {}},
        // Tags of the attribute range that name no stored attribute.
        {"26080 and 26090", Both(Bool(26080, true), Bool(26090, true)), {}},
        {"unknown 20999", Text(20999, "a field of a newer version"), {}},
    };
    // Each attribute tag written True must set only its own member, named by its enum text.
    for (const auto& a : kAttributes)
        rows.push_back(
            {std::to_string(a.Tag), Bool(uint16_t(a.Tag), true), {{s + "Attribute", test::EnumText(a.Member)}}});
    test::ExpectEachRowSetsItsFields(rows, FlatStepRecord);
    // The remark's name is found in the decoded text.
    const auto r = LoadStepRecord(Text(20300, "\"P\xD8\" <>"), false);
    EXPECT_EQ(r.M->HoleList().First()->FStepList.First()->ExtractRemarkCode(), "\"P\u00D8\"");
}

TEST(StepRecord, AbsentFieldsKeepTheirDefaults)
{
    // Only diameter and depth are written; every other field must keep the value of a new TStep.
    auto m = LoadHoleWithSteps("step-min.mnf", [](TQuorvaneFile& f) {
        f.WriteVar(20000);
        f.WriteDouble(20100, 10.0);
        f.WriteDouble(20110, 20.0);
        f.WriteVar(29999);
    });
    const TStep& s = *m->HoleList().First()->FStepList.First();
    EXPECT_EQ(s.FData.TopAngle, 120);
    EXPECT_EQ(s.FData.PortName, "<>");
    // These match the first row of TipHeightAndConeDepth, since the angle stays 120.
    EXPECT_DOUBLE_EQ(s.GetTipHeight(), 2.886751345948129);
    EXPECT_DOUBLE_EQ(s.GetConeDepth(), 17.11324865405187);
}

TEST(StepRecord, ViewerFileStepKeepsTheDerivedPortName)
{
    // The last argument loads the hole as a viewer file.
    auto m = LoadHoleWithSteps(
        "step-viewer.mvf",
        [](TQuorvaneFile& f) {
            f.WriteVar(20000);
            f.WriteDouble(20100, 10.0);
            f.WriteDouble(20340, 4.0);
            f.WriteVar(29999);
        },
        nullptr, true);
    const TStepList& steps = m->HoleList().First()->FStepList;
    ASSERT_EQ(steps.Count(), 1);
    EXPECT_EQ(steps.First()->FData.Diameter, 10.0);
    EXPECT_EQ(steps.First()->FData.PortMin, 4.0);
    // The port name stays "<>" although PortMin was read.
    EXPECT_EQ(steps.First()->FData.PortName, "<>");
}

TEST(StepRecord, AttributeTagsAndQueries)
{
    const auto& rows = kAttributes;
    // One step per attribute with its tag True, then one with every tag
    // False and the unassigned tags 26080 and 26090 True.
    auto m = LoadHoleWithSteps("step-attributes.mnf", [&](TQuorvaneFile& f) {
        for (const auto& r : rows) {
            f.WriteVar(20000);
            f.WriteBoolean(uint16_t(r.Tag), true);
            f.WriteVar(29999);
        }
        f.WriteVar(20000);
        for (const auto& r : rows) f.WriteBoolean(uint16_t(r.Tag), false);
        f.WriteBoolean(26080, true);
        f.WriteBoolean(26090, true);
        f.WriteVar(29999);
    });
    const TStepList& steps = m->HoleList().First()->FStepList;
    const int n = int(std::size(rows));
    // Nine steps are read, one per table row plus the all-False step.
    ASSERT_EQ(steps.Count(), n + 1);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(rows[i].Tag);
        const TStep& s = *steps.Items(i);
        // Each tag sets exactly one bit, at the member's position.
        EXPECT_EQ(s.FData.Attribute.Value, 1u << int(rows[i].Member));
        for (int j = 0; j < n; ++j)
            if (rows[j].Query) { EXPECT_EQ((s.*rows[j].Query)(), i == j) << "query of tag " << rows[j].Tag; }
    }
    // False tags and the unassigned tags 26080 and 26090 leave the attribute set empty.
    EXPECT_TRUE(steps.Items(n)->FData.Attribute.Empty());
}

TEST(StepRecord, StepCutOffByTheEndOfTheFileKeepsWhatWasRead)
{
    // The file stops inside the step record, with no 29999, 19999 or file end written.
    const auto r = test::LoadDesign("step-cut.mnf",
                                    [](TQuorvaneFile& f) {
                                        f.WriteVar(10000);
                                        f.WriteInteger(10010, 4);
                                        f.WriteVar(20000);
                                        f.WriteDouble(20100, 10.0);
                                    },
                                    {.WithEnd = false});
    const TManifold& m = *r.M;
    ASSERT_EQ(m.HoleList().Count(), 1);
    const THole& h = *m.HoleList().First();
    // The hole number written before the cut is kept.
    EXPECT_EQ(h.FData.HoleNumber, 4);
    ASSERT_EQ(h.FStepList.Count(), 1);
    // The half-read step is still appended with its diameter.
    EXPECT_EQ(h.FStepList.First()->FData.Diameter, 10.0);
    // The only message is the truncated-file warning.
    EXPECT_EQ(r.Texts, std::vector<std::string>{kTruncatedFileWarning});
}
