// The bore profile of a hole: the pieces its steps make in hole
// coordinates, which of them are drawn and which drilled, the nominal stack
// the weight counts, and the axis that carries them into the block.
#include "geometry/BoreProfile.h"
#include "geometry/Volumes.h"

#include "document/Manifolds.h"
#include "model/HoleLists.h"
#include "model/StepLists.h"

#include "testkit/BoreHoles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace qv;

namespace {

constexpr double kTan30 = 0.57735026918962576451; // depth per radius of a 120° drill point
constexpr double kPi = 3.14159265358979323846;

using test::TStepSpec;

class BoreProfile : public ::testing::Test {
protected:
    std::unique_ptr<TManifold> M = std::make_unique<TManifold>();

    void SetUp() override { M->FData.Max = {100, 80, 60}; }

    // A hole on face 1 at (30, 40), its steps listed from the deepest up.
    THole& Hole(const std::vector<TStepSpec>& steps, double StartDepth = 0)
    {
        return test::AddBoreHole(*M, 1, 30, 40, steps, StartDepth);
    }
};

// The pieces marked Drawn (or Drilled), each as "kind step from-to dFrom>dTo
// [silver]", lengths rounded to 1e-6.
std::vector<std::string> Listed(const TBoreProfile& p, bool drawn)
{
    static const char* kinds[] = {"bore", "point", "shoulder", "thread", "port", "groove"};
    std::vector<std::string> out;
    for (const TBoreProfilePiece& x : p.Pieces) {
        if (drawn ? !x.Drawn : !x.Drilled) continue;
        std::ostringstream s;
        s.precision(6);
        s << std::fixed << kinds[int(x.Kind)] << " " << x.Step << " " << x.From << "-" << x.To << " " << x.DFrom << ">"
          << x.DTo << (x.Coloured ? "" : " silver");
        out.push_back(s.str());
    }
    return out;
}

std::string Depth(double d)
{
    std::ostringstream s;
    s.precision(6);
    s << std::fixed << d;
    return s.str();
}

TEST_F(BoreProfile, APlainHoleIsOneStackBothDrawnAndDrilled)
{
    // A 10 bore 20 deep over a 6 bore 40 deep, the wider drill's point
    // ending where it meets the narrower bore; a flat-bottomed spot face
    // above both draws its shoulder but drills nothing of its own.
    const THole& h = Hole({{6, 40}, {10, 20}, {16, 3, 180, true}});
    const TBoreProfile p = BoreProfileOf(*M, h);
    const std::string a = Depth(20 - 5 * kTan30), b = Depth(20 - 3 * kTan30), c = Depth(40 - 3 * kTan30);
    const std::vector<std::string> drawn = {
        "bore 2 0.000000-3.000000 16.000000>16.000000",  "shoulder 2 3.000000-3.000000 16.000000>10.000000",
        "bore 1 3.000000-" + a + " 10.000000>10.000000", "point 1 " + a + "-" + b + " 10.000000>6.000000",
        "bore 0 " + b + "-" + c + " 6.000000>6.000000",  "point 0 " + c + "-40.000000 6.000000>0.000000",
    };
    EXPECT_EQ(Listed(p, true), drawn);
    std::vector<std::string> drilled = drawn;
    drilled.erase(drilled.begin() + 1); // the shoulder is only the end of its bore
    EXPECT_EQ(Listed(p, false), drilled);
}

TEST_F(BoreProfile, ACartridgeIsDrawnInPortZonesButDrilledInOne)
{
    // A 20 cavity step 30 deep whose port runs from 10 to 24.5, into its
    // drill point (24.23 to 25.38), over a plain 16 step 50 deep.
    THole& h = Hole({{16, 50}, {20, 30}});
    h.FData.Attribute.Include(haClosed);
    TStepData& cavity = h.FStepList.GetSteps(1)->FData;
    cavity.PortMin = 10;
    cavity.PortMax = 24.5;
    cavity.GroupCode = "P";
    const TBoreProfile p = BoreProfileOf(*M, h);

    const double cone = 30 - 10 * kTan30, meet = 30 - 8 * kTan30, deep = 50 - 8 * kTan30;
    const std::string C = Depth(cone), T = Depth(meet), E = Depth(deep);
    EXPECT_EQ(Listed(p, false), (std::vector<std::string>{
                                    "bore 1 0.000000-" + C + " 20.000000>20.000000",
                                    "point 1 " + C + "-" + T + " 20.000000>16.000000",
                                    "bore 0 " + T + "-" + E + " 16.000000>16.000000",
                                    "point 0 " + E + "-50.000000 16.000000>0.000000",
                                }));
    // Drawn: silver above the port, the port in its colour down into the
    // drill point, the cone split where the port ends, the rest silver; the
    // rings mark the port's ends.
    const std::string De = Depth(20 - 2 * (24.5 - cone) * std::tan(kPi / 3));
    EXPECT_EQ(Listed(p, true), (std::vector<std::string>{
                                   "bore 1 0.000000-10.000000 20.000000>20.000000 silver",
                                   "bore 1 10.000000-" + C + " 20.000000>20.000000",
                                   "point 1 " + C + "-24.500000 20.000000>" + De,
                                   "point 1 24.500000-" + T + " " + De + ">16.000000 silver",
                                   "port 1 10.000000-10.000000 20.000000>20.000000",
                                   "port 1 24.500000-24.500000 20.000000>20.000000",
                                   "bore 0 " + T + "-" + E + " 16.000000>16.000000",
                                   "point 0 " + E + "-50.000000 16.000000>0.000000",
                               }));
}

TEST_F(BoreProfile, AThreadHasItsNominalAndItsDrillDiameter)
{
    // M12 (core drill 10.2), 15 long, under a flat spot face 2 deep: from
    // the shoulder it runs 2 to 17, counted from the top 2 to 15.
    THole& h = Hole({{10.2, 30}, {20, 2, 180, true}});
    TStep& st = *h.FStepList.GetSteps(0);
    st.FData.Attribute.Include(saThreaded);
    st.FData.OutsideDiameter = 12;
    st.FData.Length = 15;
    for (bool fromTop : {false, true}) {
        M->FData.FileFlags.Set(ffThreadFromTop, fromTop);
        const TBoreProfile p = BoreProfileOf(*M, h);
        int threads = 0;
        for (const TBoreProfilePiece& x : p.Pieces) {
            if (x.Kind != EBorePiece::Thread) continue;
            ++threads;
            EXPECT_EQ(x.Step, 0);
            EXPECT_NEAR(x.From, 2, 1e-12) << fromTop;
            EXPECT_NEAR(x.To, fromTop ? 15 : 17, 1e-12) << fromTop;
            EXPECT_EQ(x.DFrom, 12);
            EXPECT_EQ(x.DTo, 12);
            EXPECT_EQ(x.DrillDiameter, 10.2);
        }
        EXPECT_EQ(threads, 1) << fromTop;
    }
}

TEST_F(BoreProfile, AnORingGrooveIsAStackOfItsOwnFirst)
{
    // Groove 20 to 26 wide, 2 deep, around an 8 bore 30 deep.
    const THole& h = Hole({{8, 30}, {20, 0, 120, true}, {26, 2, 120, true}});
    const TBoreProfile p = BoreProfileOf(*M, h);
    const std::vector<std::string> drawn = Listed(p, true);
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[0], "groove 1 0.000000-2.000000 20.000000>20.000000");
    EXPECT_EQ(drawn[1], "groove 2 0.000000-2.000000 26.000000>26.000000");
    EXPECT_EQ(drawn[2], "groove 2 2.000000-2.000000 26.000000>20.000000");
    EXPECT_EQ(drawn[3], "bore 0 0.000000-" + Depth(30 - 4 * kTan30) + " 8.000000>8.000000");
    // The drill takes out the groove's whole outer cylinder.
    const std::vector<std::string> drilled = Listed(p, false);
    ASSERT_EQ(drilled.size(), 3u);
    EXPECT_EQ(drilled[0], "groove 2 0.000000-2.000000 26.000000>26.000000");
}

TEST_F(BoreProfile, TheAxisCarriesDepthsIntoTheBlock)
{
    // Face 6 lies at z = 60 and is drilled along -Z; the hole starts 2 deep.
    THole& h = Hole({{10, 20}}, 2);
    h.FData.FaceNumber = 6;
    const TBoreProfile p = BoreProfileOf(*M, h);
    EXPECT_EQ(p.Axis.At(0), (TXYZPoint{30, 40, 58}));
    EXPECT_EQ(p.Axis.At(5), (TXYZPoint{30, 40, 53}));
}

TEST_F(BoreProfile, BoresVolumeIsTheNominalStackOfRealHoles)
{
    // The nominal stack from the face down: a 10 bore to 20, then a 6 bore
    // from 20 to 40; drill points do not count, and neither do dummy holes.
    const THole& h = Hole({{6, 40}, {10, 20}});
    const TBoreProfile p = BoreProfileOf(*M, h);
    ASSERT_EQ(p.Nominal.size(), 2u);
    EXPECT_EQ(p.Nominal[0].Step, 1);
    EXPECT_EQ(p.Nominal[1].Step, 0);
    const double one = kPi / 4 * (10 * 10 * 20 + 6 * 6 * 20);
    EXPECT_NEAR(BoresVolume(*M), one, 1e-9);
    THole& dummy = Hole({{6, 40}, {10, 20}});
    dummy.FData.Attribute.Include(haDummyHole);
    Hole({{6, 40}, {10, 20}});
    EXPECT_NEAR(BoresVolume(*M), 2 * one, 1e-9);
}

} // namespace
