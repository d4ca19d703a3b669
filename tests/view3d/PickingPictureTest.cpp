// The pick agrees with the picture: every pixel of a rendered view that
// shows a bore's colour is picked as that bore, and every pixel picked as a
// bore shows its colour, but for pixels on an outline, where the picture
// mixes what lies on either side. The block's outline is drawn as lines one
// pixel wide, which the pick looks through: a bore behind an edge is found.
#include "Drawing3DSupport.h"

#include "scene/SceneTestSupport.h"

#include "view3d/ManifoldView.h"
#include "view3d/Picking.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qv;
using namespace qv::test3d;
using namespace qv::scene;

TEST(PickingPicture, EveryPixelAgreesWithThePicture)
{
    // A red bore straight into face 3 and a blue one tilted into face 1,
    // the block's fill hidden, on a white background.
    auto doc = NewDesign({100, 100, 100});
    AddGroup(*doc, "R", 0x000000FF);
    AddGroup(*doc, "B", 0x00FF0000);
    AddStep(*AddHole(*doc, 1, 3, 40, 60), 24, 70, 120)->FData.GroupCode = "R";
    THole* tilted = AddHole(*doc, 2, 1, 60, 40);
    tilted->FData.AngleValue = 35;
    tilted->FData.AngleRotation = 45;
    AddStep(*tilted, 14, 50, 120)->FData.GroupCode = "B";

    for (bool perspective : {false, true}) {
        SCOPED_TRACE(perspective ? "perspective" : "orthogonal");
        TIsometricDrawingSettings s = Quiet();
        s.fData.IsoFlags.Include(isoFilledCylinders);
        if (perspective) s.fData.IsoFlags.Include(isoPerspective);
        TManifoldView view(s);
        const int w = 320, h = 280;
        view.SetViewSize(w, h);
        view.DocumentLoaded(*doc);
        view.ApplyGroupFilter(true);
        TOffscreenOptions opt;
        opt.Background = ConvertWinColor(0x00FFFFFF);
        const QImage img = test::SharedContext().Render(view.Scene(), *view.GLCamera1(), w, h, opt);
        test::KeepPicture(img, perspective ? "pick-perspective" : "pick-orthogonal");

        // 0: neither bore, 1: the red one, 2: the blue one; -1: the grey of
        // an outline line.
        std::vector<int> picked(size_t(w * h)), shown(size_t(w * h));
        int counts[3] = {};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const TPickResult r = PickAt(view, x, y);
                picked[size_t(y * w + x)] = r.Kind == TPickResult::EKind::Hole ? r.HoleNumber : 0;
                const QRgb c = img.pixel(x, y);
                const int red = qRed(c), green = qGreen(c), blue = qBlue(c);
                shown[size_t(y * w + x)] = red == green && green == blue && red < 200 ? -1
                                           : red > green + 30 && red > blue + 30      ? 1
                                           : blue > red + 30 && blue > green + 30     ? 2
                                                                                      : 0;
                ++counts[picked[size_t(y * w + x)]];
            }
        EXPECT_GT(counts[1], 300);
        EXPECT_GT(counts[2], 150);
        int disagree = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int p = picked[size_t(y * w + x)];
                if (p == shown[size_t(y * w + x)] || shown[size_t(y * w + x)] < 0) continue;
                // Within a pixel of where the pick changes, or of an outline
                // line, the picture may show either side.
                bool edge = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < w && ny < h &&
                            (picked[size_t(ny * w + nx)] != p || shown[size_t(ny * w + nx)] < 0))
                            edge = true;
                    }
                if (!edge && ++disagree <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " picked " << p << " shows "
                                  << shown[size_t(y * w + x)] << " colour " << std::hex << img.pixel(x, y) << std::dec;
            }
        EXPECT_EQ(disagree, 0);
    }
}
