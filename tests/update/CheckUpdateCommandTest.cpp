// "QuorvaneViewer --check-update" run as a program against a local server.
#include "testkit/LocalServers.h"
#include "testkit/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace qv::test;

namespace {

TEST(CheckUpdateCommand, PrintsOneLineAndExitsWithItsStatus)
{
    // Each row gets its own path on one shared server.
    struct {
        const char* row;
        int status; // 0: 404
        std::string file;
        int exitStatus;
        std::string line;
    } const cases[] = {
        {"/newer", 200, VersionFileText("2022", "46"), 0, "version 2022 build 46 is available\n"},
        {"/same", 200, VersionFileText("2022", "45"), 0, "up to date\n"},
        {"/older", 200, VersionFileText("2021", "999"), 0, "up to date\n"},
        {"/missing", 404, "", 1, "check failed: HTTP status 404\n"},
        {"/no-keys", 200, "[Version]\nRelease=2023\n", 1, "check failed: the answer holds no version\n"},
        {"/hostile", 200, VersionFileText("2023", "../x"), 1, "check failed: the answer holds no version\n"},
    };
    std::vector<TServedRoute> routes;
    for (const auto& c : cases) {
        TServedRoute r = VersionRoute(c.file);
        // The row's path becomes a prefix to the version route's path, so all rows are served side
        // by side.
        r.Path = c.row + r.Path;
        r.Status = c.status;
        routes.push_back(r);
    }
    TLocalUpdateServer server(routes);
    // The display variables are removed from the command's environment, so it runs with no display
    // to connect to.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" QUORVANE_VIEWER "' --check-update";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        TUpdateTestEnvironment env(server.Url(c.row));
        // Checked a moment ago: the command asks all the same.
        const std::string upgrade = env.Folder() + "config/VELK/QuorvaneViewer/Ini/QuorvaneViewer_Upgrade.ini";
        std::filesystem::create_directories(std::filesystem::path(upgrade).parent_path());
        WriteBytes(upgrade, "[Upgrade]\nAutomatically=1\nLastChecked=99999\n");
        // The count is taken before the run so that each check adds exactly one request.
        const size_t before = server.Requests().size();
        // The same command runs for every row; only the environment's server URL changes.
        const TRunResult r = RunCommand(command);
        EXPECT_EQ(r.status, c.exitStatus);
        EXPECT_EQ(r.out, c.line);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(server.Requests().size(), before + 1);
    }

    // A port with no listener, so the connection is refused.
    const TClosedPort closed;
    TUpdateTestEnvironment env(closed.Url());
    const TRunResult r = RunCommand(command);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.rfind("check failed: ", 0), 0u) << r.out;
    // "onnect" matches the message whether it says connect or Connect.
    EXPECT_NE(r.out.find("onnect"), std::string::npos) << r.out;
}

// An installation without a download server says so, with a status of its
// own, and counts no check.
TEST(CheckUpdateCommand, WithoutAServerSaysSo)
{
    // An empty server URL configures no download server.
    TUpdateTestEnvironment env("");
    const TRunResult r = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY '" QUORVANE_VIEWER "' --check-update");
    // Status 3 keeps "no server" apart from the status 1 of a failed check.
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "no update server: this installation has none; its updates come with the package it was "
                     "installed from\n");
    EXPECT_EQ(r.err, "");
    // Not even a check counted.
    EXPECT_FALSE(std::filesystem::exists(env.Folder() + "config/VELK/QuorvaneViewer/Ini/QuorvaneViewer_Upgrade.ini"));
}

} // namespace
