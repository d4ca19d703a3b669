// QuorvaneViewer's command line run as a program with no display: "--"
// ends the options, and the table of design files decides which names
// load, with which reader, and which are refused.
#include "ViewerCommand.h"

#include "core/Text.h"
#include "document/DesignFiles.h"
#include "testkit/SampleDesigns.h"
#include "testkit/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace qv;
using namespace qv::test3d;

namespace {

// The program run in folder, so that a file name of its own can start
// with "-".
test::TRunResult ViewerIn(const std::string& folder, const std::string& args)
{
    return test::RunCommand("cd " + Q(folder) + " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                            QUORVANE_VIEWER "' " + args);
}

} // namespace

TEST(ViewerCommandLine, DoubleDashEndsTheOptions)
{
    const std::string odd = test::TempPath("-odd.mnf");
    samples::WriteDemoDesign(odd, false);
    const std::string folder = std::filesystem::path(odd).parent_path().string();

    const test::TRunResult dump = ViewerIn(folder, "--dump-scene -- -odd.mnf");
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_EQ(dump.out, Viewer("--dump-scene " + Q(odd)).out);
    const std::string picture = test::TempPath("odd.bmp");
    const test::TRunResult render = ViewerIn(folder, "--render " + Q(picture) + " --size 40x30 -- -odd.mnf");
    ASSERT_EQ(render.status, 0) << render.err;
    EXPECT_TRUE(std::filesystem::exists(picture));
    // The window takes the file: here it finds no display to open on, and
    // says that, not the usage.
    const test::TRunResult window = ViewerIn(folder, "-- -odd.mnf");
    EXPECT_EQ(window.status, 1);
    EXPECT_NE(window.err.find("there is no display"), std::string::npos) << window.err;
    // Without "--" the name is an option, which none of the forms knows.
    for (const char* args : {"-odd.mnf", "--dump-scene -odd.mnf"}) EXPECT_EQ(ViewerIn(folder, args).status, 2) << args;
}

TEST(ViewerCommandLine, DesignFilesByTheTable)
{
    for (const TDesignFileType& t : kDesignFileTypes) {
        for (const std::string& ext : {std::string(t.Extension), AsciiUpper(t.Extension)}) {
            const std::string path = test::TempPath("table" + ext);
            samples::WriteDemoDesign(path, t.ViewerFile);
            SCOPED_TRACE(path);
            const test::TRunResult r = Viewer("--dump-scene " + Q(path));
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_FALSE(r.out.empty());
        }
    }
    // A design under any other name: one line that names the extensions,
    // exit status 1, nothing written.
    const std::string picture = test::TempPath("refused.bmp");
    for (const std::string name : {"design.txt", "design", "design.mnf.bak"}) {
        const std::string path = test::TempPath(name);
        samples::WriteDemoDesign(path, false);
        const std::string line =
            "QuorvaneViewer: \"" + path + "\" could not be opened: the accepted extensions are .mnf and .mvf\n";
        for (const std::string& args : {"--dump-scene " + Q(path), "--render " + Q(picture) + " " + Q(path)}) {
            SCOPED_TRACE(args);
            const test::TRunResult r = Viewer(args);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, line);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(picture));
}
