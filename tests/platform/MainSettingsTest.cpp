/*
 * Checks how the main settings file is read into and written from TMainSettings, and how the
 * installation's update server and support address are put together from defaults, file and
 * environment. Each test writes an INI file to a temporary path with WriteBytes, loads it and
 * compares fields. Saves are checked by reading the file back both through LoadMainSettings and
 * directly through TIniFile, which also shows that a section the settings do not hold, [Extra],
 * survives a save. AddRecentFile is driven on a plain vector to pin its order, bound and refusals.
 */
#include "platform/MainSettings.h"

#include "platform/IniFiles.h"
#include "testkit/EnvGuard.h"
#include "testkit/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace qv;

TEST(MainSettings, MissingFileOrKeysKeepTheCurrentValues)
{
    // Both fields start set, so a failed or partial load can be seen to leave them untouched.
    TMainSettings s{"/usr/bin/quorvane", "/home/anna"};
    // A missing file makes the load return false and changes nothing.
    EXPECT_FALSE(LoadMainSettings(qv::test::TempPath("no-main.ini"), s));
    EXPECT_EQ(s.PathToMain, "/usr/bin/quorvane");
    EXPECT_EQ(s.InitialDir, "/home/anna");

    const std::string path = qv::test::TempPath("main.ini");
    // The value carries a trailing blank that is expected to be trimmed, and the file has no
    // PathToMain, so that field must keep its earlier value.
    qv::test::WriteBytes(path, "[opendialog]\ninitialdir = /data/blocks \n[Extra]\nKeep=1\n");
    EXPECT_TRUE(LoadMainSettings(path, s));
    EXPECT_EQ(s.PathToMain, "/usr/bin/quorvane");
    EXPECT_EQ(s.InitialDir, "/data/blocks");

    s.PathToMain = "/opt/Quorvane/quorvane";
    SaveMainSettings(path, s);
    // A default-constructed object shows that both values now come from the file alone, not from
    // s.
    TMainSettings back;
    EXPECT_TRUE(LoadMainSettings(path, back));
    EXPECT_EQ(back.PathToMain, "/opt/Quorvane/quorvane");
    EXPECT_EQ(back.InitialDir, "/data/blocks");
    EXPECT_EQ(TIniFile(path).ReadInteger("Extra", "Keep", 0), 1);
}

// The recent designs: read from File1 to File10 only, odd entries left out;
// written in place of those the file had; the list kept to ten, the last
// opened on top, each once.
TEST(MainSettings, RecentDesignsAreBoundedWhenReadAndKeptToTen)
{
    const std::string path = qv::test::TempPath("recent.ini");
    // The leading slash and the extension make this longer than kMaxRecentPath, so File4 is
    // dropped on read and the same string is refused by AddRecentFile further down.
    const std::string longPath = "/" + std::string(kMaxRecentPath, 'a') + ".mnf";
    // Traced: File1 is kept; File2 (empty), File3 (relative), File4 (too long), File5 (a repeat of
    // File1) and File6 (a tab) are left out; File7 is kept whatever its extension; File8 and File9
    // are absent, yet File10 is still read; File11 lies past the ten keys. That gives a.mnf,
    // c.mvf, ten.mnf.
    std::string text = "[Recent]\n"
                       "File1=/data/a.mnf\n"
                       "File2=\n"
                       "File3=relative/b.mnf\n"
                       "File4=" +
                       longPath +
                       "\n"
                       "File5=/data/a.mnf\n"
                       "File6=/data/tab\there.mnf\n"
                       "File7=/data/c.mvf\n"
                       "File10=/data/ten.mnf\n"
                       "File11=/data/eleven.mnf\n"
                       "[Extra]\nKeep=1\n";
    qv::test::WriteBytes(path, text);
    TMainSettings s;
    // The prefilled entry must be replaced, not merged with, because the file has a [Recent]
    // section.
    s.RecentFiles = {"/before.mnf"};
    ASSERT_TRUE(LoadMainSettings(path, s));
    EXPECT_EQ(s.RecentFiles, (std::vector<std::string>{"/data/a.mnf", "/data/c.mvf", "/data/ten.mnf"}));

    // A file without the section keeps the list the caller had.
    const std::string none = qv::test::TempPath("no-recent.ini");
    qv::test::WriteBytes(none, "[Tools]\nPathToMain=/opt/q\n");
    TMainSettings kept;
    kept.RecentFiles = {"/before.mnf"};
    ASSERT_TRUE(LoadMainSettings(none, kept));
    EXPECT_EQ(kept.RecentFiles, std::vector<std::string>{"/before.mnf"});

    // Saving replaces every old entry: none of File10 or File11 is left.
    s.RecentFiles = {"/data/new.mnf", "/data/a.mnf"};
    // The list now has two entries, so File1 and File2 are rewritten and every other FileN key
    // from the earlier file must be removed.
    SaveMainSettings(path, s);
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Recent", "File1", ""), "/data/new.mnf");
    EXPECT_EQ(ini.ReadString("Recent", "File2", ""), "/data/a.mnf");
    for (const char* gone : {"File3", "File10", "File11"}) EXPECT_FALSE(ini.ValueExists("Recent", gone)) << gone;
    EXPECT_EQ(ini.ReadInteger("Extra", "Keep", 0), 1);

    std::vector<std::string> list;
    // Each add goes on top and the list is cut to kMaxRecentFiles, so 1 and 2 fall off the end and
    // 3 is last.
    for (int i = 1; i <= 12; ++i) AddRecentFile(list, "/d/" + std::to_string(i) + ".mnf");
    ASSERT_EQ(list.size(), kMaxRecentFiles);
    EXPECT_EQ(list.front(), "/d/12.mnf");
    EXPECT_EQ(list.back(), "/d/3.mnf");
    // 7 is already listed: it moves to the front instead of being added twice, and the size stays
    // at ten.
    AddRecentFile(list, "/d/7.mnf");
    EXPECT_EQ(list.size(), kMaxRecentFiles);
    EXPECT_EQ(list[0], "/d/7.mnf");
    EXPECT_EQ(std::count(list.begin(), list.end(), "/d/7.mnf"), 1);
    // Empty, relative, overlong and line-break paths are each refused, leaving the list unchanged,
    // order included.
    const std::vector<std::string> before = list;
    for (const std::string& odd : {std::string(), std::string("rel.mnf"), longPath, std::string("/a\nb.mnf")})
        AddRecentFile(list, odd);
    EXPECT_EQ(list, before);
}

// The installation's online update: the build's defaults, the main settings
// file over them, $QV_UPDATE_SERVER over that. Anything that is not an http
// or https server, or a plain mail address, counts as none.
TEST(MainSettings, InstallationSettingsFromTheBuildTheFileAndTheEnvironment)
{
    // The default server's trailing slash is expected to be stripped, since the first case wants
    // it without one.
    const TInstallationSettings built{"https://dl.quorvane.test/", "help@quorvane.test"};
    const std::string dl = "https://dl.quorvane.test", help = "help@quorvane.test";
    const std::string overlong = "https://dl.quorvane.test/" + std::string(2048, 'a');
    // file nullopt means no file; env nullopt means the variable is unset, while an empty string
    // sets it empty and so switches the server off. Lower-case section and key names in "switched
    // off in the file" still override the defaults, and a doubled trailing slash is stripped in
    // full.
    struct {
        const char* name;
        std::optional<std::string> file, env;
        std::string server, address;
    } const cases[] = {
        {"no file", std::nullopt, std::nullopt, dl, help},
        {"no such keys", "[Tools]\nPathToMain=/opt/q\n", std::nullopt, dl, help},
        {"the file's own",
         "[Update]\nServer = http://mirror.corp.test:8080/quorvane//\nSupportAddress=it-desk+cad@corp.test\n",
         std::nullopt, "http://mirror.corp.test:8080/quorvane", "it-desk+cad@corp.test"},
        {"switched off in the file", "[update]\nserver=\nsupportaddress=\n", std::nullopt, "", ""},
        {"the environment over the file", "[Update]\nServer=http://mirror.corp.test\n", "http://127.0.0.1:8080/",
         "http://127.0.0.1:8080", help},
        {"the environment empty", std::nullopt, "", "", help},
        {"upper-case scheme", "[Update]\nServer=HTTPS://DL.QUORVANE.TEST\n", std::nullopt, "HTTPS://DL.QUORVANE.TEST",
         help},
        {"not http", "[Update]\nServer=ftp://dl.quorvane.test\n", std::nullopt, "", help},
        {"a file URL", std::nullopt, "file:///etc/passwd", "", help},
        {"no scheme", "[Update]\nServer=dl.quorvane.test\n", std::nullopt, "", help},
        {"a scheme only", std::nullopt, "https:///", "", help},
        {"a blank inside", std::nullopt, "https://dl.quorvane.test/a b", "", help},
        {"a control character", std::nullopt, "https://dl.quorvane.test/\x01", "", help},
        {"overlong", "[Update]\nServer=" + overlong + "\n", std::nullopt, "", help},
        {"an address with a mail link's characters", "[Update]\nSupportAddress=help@quorvane.test?cc=x\n", std::nullopt,
         dl, ""},
        {"an address with a line break written out", "[Update]\nSupportAddress=help@quorvane.test%0D%0A\n",
         std::nullopt, dl, ""},
        {"an address without a domain", "[Update]\nSupportAddress=help@\n", std::nullopt, dl, ""},
        {"no address at all", "[Update]\nSupportAddress=help desk\n", std::nullopt, dl, ""},
        {"an overlong address", "[Update]\nSupportAddress=" + std::string(250, 'h') + "@q.test\n", std::nullopt, dl,
         ""},
    };
    const std::string path = qv::test::TempPath("installation.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file first keeps one case's file from being read by a later case that has
        // none.
        std::remove(path.c_str());
        if (c.file) qv::test::WriteBytes(path, *c.file);
        // A guard per case, so each case sets QV_UPDATE_SERVER to its own value.
        qv::test::TEnvGuard env;
        env.Set("QV_UPDATE_SERVER", c.env);
        const TInstallationSettings s = LoadInstallationSettings(path, built);
        EXPECT_EQ(s.UpdateServer, c.server);
        EXPECT_EQ(s.SupportAddress, c.address);
    }
}

// The build's defaults are what CMake was given (QV_UPDATE_SERVER and
// QV_SUPPORT_ADDRESS; both empty in a build from source).
TEST(MainSettings, BuiltInInstallationSettingsAreTheConfiguredOnes)
{
    // Compared with the same macros the build defines, so the test holds for whatever values are
    // configured.
    EXPECT_EQ(BuiltInInstallationSettings().UpdateServer, CONFIGURED_UPDATE_SERVER);
    EXPECT_EQ(BuiltInInstallationSettings().SupportAddress, CONFIGURED_SUPPORT_ADDRESS);
}
