// The block outline in the scene: one grey polyline per edge line, at the
// scene points of the line's ends.
#include "view3d/BlockOutline.h"

#include "view3d/scene/GLScene.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr TXYZPoint Max{100, 80, 60};

TEST(BlockOutline, OutlinePolylinesAtScenePoints)
{
    scene::TGLDummyCube root;
    const TSimpleXYZLineList lines = {{{0, 0, 0}, {100, 0, 0}}, {{100, 80, 60}, {50, 40, 30}}};
    AddBlockOutline(root, lines, Max, 0.05);
    ASSERT_EQ(root.Count(), 2);
    auto* first = dynamic_cast<scene::TGLLines*>(root.Children(0));
    auto* second = dynamic_cast<scene::TGLLines*>(root.Children(1));
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->Nodes().size(), 2u);
    // SC * (Max / 2 - p): the model origin is the scene's (+X, +Y, +Z) corner.
    EXPECT_EQ(first->Nodes()[0], scene::TVector3(2.5f, 2.0f, 1.5f));
    EXPECT_EQ(first->Nodes()[1], scene::TVector3(-2.5f, 2.0f, 1.5f));
    EXPECT_EQ(second->Nodes()[0], scene::TVector3(-2.5f, -2.0f, -1.5f));
    EXPECT_EQ(second->Nodes()[1], scene::TVector3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(first->Pickable);
    EXPECT_FALSE(first->ShowAxes);
    EXPECT_EQ(first->NodesAspect, scene::lnaInvisible);
    EXPECT_FALSE(first->Identity.IsHole());
    EXPECT_EQ(first->LineColor, scene::ConvertWinColor(0x00808080));
}

} // namespace
} // namespace qv
