// QuorvaneViewer --thumbnail run as a program with no display, as a file
// manager runs it: a square PNG on a transparent background with the whole
// design in it, whatever the output's name; exit status 1 and no file for
// anything it cannot draw; the bounds on file size, hole count and time.
#include "ViewerCommand.h"

#include "document/Manifolds.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace qv;
using namespace qv::test3d;

namespace {

// Pictures are made under a time bound of a minute: a busy test machine
// must not cut them short.
test::TRunResult Thumbnailer(const std::string& args) { return Viewer(args, "QV_THUMBNAIL_TIME_MS=60000"); }

int Chroma(QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}); }

bool Exists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }

struct TCoverage {
    int Rim = 0; // pixels of the outermost ring with any alpha
    int Top = 0, Bottom = -1;
    int Coloured = 0; // opaque pixels of a saturated colour: a group's bore
};

TCoverage Cover(const QImage& img)
{
    TCoverage c;
    c.Top = img.height();
    const int w = img.width(), h = img.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = img.pixel(x, y);
            if (qAlpha(p) == 0) continue;
            c.Rim += x == 0 || y == 0 || x == w - 1 || y == h - 1;
            c.Top = std::min(c.Top, y);
            c.Bottom = std::max(c.Bottom, y);
            c.Coloured += qAlpha(p) == 255 && Chroma(p) > 60;
        }
    return c;
}

} // namespace

TEST(ThumbnailCommand, SquarePngOnTransparentWithTheWholeDesign)
{
    // File managers hand over names of their own for the output, with or
    // without ".png": the picture is a PNG either way.
    struct Row {
        int size;
        const char* out;
    };
    const Row rows[] = {{256, "thumb-256.png"}, {128, "thumb-128"}, {37, "thumb-37.tmp"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.out);
        const std::string out = test::TempPath(r.out);
        const test::TRunResult run =
            Viewer("--thumbnail " + std::to_string(r.size) + " " + Q(DemoFile()) + " " + Q(out));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(test::ReadBytes(out).substr(1, 3), "PNG");
        const QImage raw(QString::fromStdString(out), "PNG");
        ASSERT_EQ(raw.size(), QSize(r.size, r.size));
        EXPECT_TRUE(raw.hasAlphaChannel());
        const TCoverage c = Cover(raw.convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(c.Rim, 0); // the whole design inside, the corners transparent
        EXPECT_GT(c.Bottom - c.Top, r.size / 2);
        if (r.size >= 128) EXPECT_GT(c.Coloured, 50); // the demo's coloured bores
    }
}

TEST(ThumbnailCommand, WhatCannotBeDrawnGivesStatusOneAndNoFile)
{
    const std::string empty = test::TempPath("empty.mnf"), junk = test::TempPath("junk.mvf"),
                      huge = test::TempPath("huge.mnf"), text = test::TempPath("notes.txt");
    test::WriteBytes(empty, "");
    test::WriteBytes(junk, std::string(5000, 'x'));
    test::WriteBytes(text, "a design\n");
    // Larger than a thumbnail reads: refused before a byte is read (the
    // file is sparse, all zeros).
    test::WriteBytes(huge, "");
    std::filesystem::resize_file(huge, 17u << 20);
    struct Row {
        std::string file, says;
    };
    const Row rows[] = {
        {empty, "could not be loaded"},
        {junk, "could not be loaded"},
        {huge, "too large for a thumbnail"},
        {text, "the accepted extensions are"},
        {test::TempPath("missing.mnf"), "cannot read"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        const std::string out = test::TempPath("not-made.png");
        const test::TRunResult run = Thumbnailer("--thumbnail 128 " + Q(r.file) + " " + Q(out));
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(r.says), std::string::npos) << run.err;
        EXPECT_FALSE(Exists(out));
    }
}

TEST(ThumbnailCommand, ManyHolesOrStepsGiveTheBlockAlone)
{
    // Up to a budget of holes and of their steps the bores are drawn;
    // above either the thumbnail still comes, with the block alone, which
    // draws in a bounded time.
    struct Row {
        const char* what;
        int holes, extraSteps; // steps added to each hole, copies of its first
        bool bores;
    };
    const Row rows[] = {
        {"400 holes", 400, 0, true},
        {"700 holes", 700, 0, false},
        {"60 holes of 90 steps", 60, 86, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string file = test::TempPath(std::string(r.what) + ".mnf");
        const std::string out = test::TempPath(std::string(r.what) + ".png");
        auto design = samples::LargeDesign(r.holes);
        for (const auto& hole : design->FHoleList)
            for (int i = 0; i < r.extraSteps; ++i) hole->FStepList.Add()->Assign(*hole->FStepList.Items(0));
        samples::WriteDesignDocument(file, *design);
        const test::TRunResult run = Thumbnailer("--thumbnail 128 " + Q(file) + " " + Q(out));
        ASSERT_EQ(run.status, 0) << run.err;
        const TCoverage c = Cover(QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(c.Rim, 0);
        EXPECT_GT(c.Bottom - c.Top, 64); // the block
        if (r.bores) EXPECT_GT(c.Coloured, 50);
        else EXPECT_EQ(c.Coloured, 0);
    }
}

TEST(ThumbnailCommand, RunningOutOfTimeLeavesNoFile)
{
    // The time bound, shortened for the test to a millisecond: the program
    // ends with status 1 on its own, and no picture is left.
    const std::string out = test::TempPath("late.png");
    const test::TRunResult run = Viewer("--thumbnail 256 " + Q(DemoFile()) + " " + Q(out), "QV_THUMBNAIL_TIME_MS=1");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("took too long"), std::string::npos) << run.err;
    EXPECT_FALSE(Exists(out));
}

TEST(ThumbnailCommand, UsageErrors)
{
    const std::string demo = Q(DemoFile()), out = Q(test::TempPath("usage-thumb.png"));
    for (const std::string& args :
         {std::string("--thumbnail"), "--thumbnail 128 " + demo, "--thumbnail 0 " + demo + " " + out,
          "--thumbnail 1025 " + demo + " " + out, "--thumbnail 12x " + demo + " " + out,
          "--thumbnail -5 " + demo + " " + out, "--thumbnail 128 " + demo + " " + out + " extra"}) {
        const test::TRunResult run = Viewer(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << args;
    }
    EXPECT_FALSE(Exists(test::TempPath("usage-thumb.png")));
}
