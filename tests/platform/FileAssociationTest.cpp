#include "platform/FileAssociation.h"

#include "testkit/FakeDesktop.h"
#include "testkit/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace qv;

namespace {

// One fake desktop for every lookup of this program: manifold files with a
// default application and another one, a type that has none. GIO passes
// over a desktop entry whose program does not exist, so the programs are
// real scripts.
class FileAssociation : public testing::Test {
protected:
    static inline std::unique_ptr<qv::test::TFakeDesktop> Desktop;
    static inline std::string Exec, Other;

    static void SetUpTestSuite()
    {
        const std::string program = qv::test::TempPath("Quorvane Design");
        qv::test::WriteScript(program, "exit 0\n");
        Exec = "\"" + program + "\" --open %f";
        Other = "\"" + program + "\" --other %f";
        Desktop = std::make_unique<qv::test::TFakeDesktop>(
            qv::test::TempPath("desktop"),
            std::vector<qv::test::TFakeFileType>{
                {"application/x-qv-test-manifold", "*.mnf", Exec, "qv-test-design.desktop", {Other}},
                {"application/x-qv-test-unowned", "*.mnx", "", "", {}}});
    }
    static void TearDownTestSuite() { Desktop.reset(); }
};

} // namespace

TEST_F(FileAssociation, TheDefaultApplicationFirstThenTheOthers)
{
    // Desktop file types match names in any letter case.
    for (const char* extension : {".mnf", ".MNF"}) {
        const std::vector<TRegisteredApplication> apps = RegisteredApplications(extension);
        ASSERT_EQ(apps.size(), 2u) << extension;
        EXPECT_EQ(apps[0].DesktopId, "qv-test-design.desktop");
        EXPECT_EQ(apps[0].CommandLine, Exec);
        EXPECT_EQ(apps[1].CommandLine, Other);
        EXPECT_EQ(apps[0].Name, "Fake application 1");
        EXPECT_NE(apps[0].Location.find("/applications/qv-test-design.desktop"), std::string::npos);
    }
}

TEST_F(FileAssociation, NothingWithoutTypeOrApplication)
{
    EXPECT_TRUE(RegisteredApplications(".mnx").empty()); // a type, but no application for it
    EXPECT_TRUE(RegisteredApplications(".qv-no-such-type").empty());
    EXPECT_TRUE(RegisteredApplications("").empty());
}

TEST(ProgramInPath, FindsWhatTheShellWouldRun)
{
    const std::string sh = FindProgramInPath("sh");
    ASSERT_FALSE(sh.empty());
    EXPECT_EQ(sh.front(), '/');
    EXPECT_EQ(sh.substr(sh.size() - 3), "/sh");
    EXPECT_EQ(FindProgramInPath("qv-no-such-program-anywhere"), "");
    EXPECT_EQ(FindProgramInPath("/opt/x/design"), "/opt/x/design"); // a path stays as it is
    EXPECT_EQ(FindProgramInPath(""), "");
}

// Exec lines as desktop entries write them: quoting, escapes inside quotes,
// the field codes, and launchers whose words all stay arguments.
TEST(ExecLine, WordsAndFieldCodes)
{
    const std::string file = "/home/u/Block A.mnf";
    const TExecFields fields{file, "Design", "design-icon", "/usr/share/applications/design.desktop"};
    struct Case {
        std::string line;
        std::vector<std::string> words; // expanded with fields
    };
    const Case cases[] = {
        {"env LANG=de_DE.UTF-8 design %f", {"env", "LANG=de_DE.UTF-8", "design", file}},
        {"flatpak run com.example.Design %U", {"flatpak", "run", "com.example.Design", file}},
        {"wine \"C:\\\\Prog\\\\Design.exe\" %f", {"wine", "C:\\Prog\\Design.exe", file}},
        {"\"/opt/Quorvane Design/quorvane\" %F", {"/opt/Quorvane Design/quorvane", file}},
        {"design \"say \\\"hi\\\" for \\$5 \\`x\\`\"  %u", {"design", "say \"hi\" for $5 `x`", file}},
        {"design --file=%f", {"design", "--file=" + file}},
        {"design --name=%c %i %k 100%% %d %m",
         {"design", "--name=Design", "--icon", "design-icon", "/usr/share/applications/design.desktop", "100%"}},
        {"design", {"design"}},
        {"  ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto words = SplitExecLine(c.line);
        ASSERT_TRUE(words.has_value());
        EXPECT_EQ(ExpandFieldCodes(*words, fields), c.words);
        // Kept with the file's code in place, and read back the same.
        const std::vector<std::string> kept =
            ExpandFieldCodes(*words, {std::nullopt, "Design", "design-icon", "/usr/share/applications/design.desktop"});
        const auto again = SplitExecLine(JoinExecLine(kept));
        ASSERT_TRUE(again.has_value()) << JoinExecLine(kept);
        EXPECT_EQ(ExpandFieldCodes(*again, fields), c.words) << JoinExecLine(kept);
    }
    // Cut off: a quote never closed, a backslash at the end.
    EXPECT_FALSE(SplitExecLine("\"/opt/design %f").has_value());
    EXPECT_FALSE(SplitExecLine("design \"a\\").has_value());
}

TEST(ExecLine, TheProgramACommandRuns)
{
    const std::string sh = FindProgramInPath("sh");
    EXPECT_EQ(ProgramOfCommand({"sh", "%f"}), sh);
    EXPECT_EQ(ProgramOfCommand({"env", "-i", "A=1", "B=2", "sh", "%f"}), sh);
    EXPECT_EQ(ProgramOfCommand({"/usr/bin/env", "-u", "LANGUAGE", "sh"}), sh);
    EXPECT_EQ(ProgramOfCommand({"env", "A=1"}), "");
    EXPECT_EQ(ProgramOfCommand({}), "");
    EXPECT_EQ(ProgramOfCommand({"qv-no-such-program-anywhere"}), "");
}

TEST(ExecLine, ThisProgramThroughALink)
{
    const std::string link = qv::test::TempPath("this-program");
    std::filesystem::remove(link);
    std::filesystem::create_symlink(std::filesystem::read_symlink("/proc/self/exe"), link);
    EXPECT_TRUE(IsThisProgram(link));
    EXPECT_TRUE(IsThisProgram(std::filesystem::read_symlink("/proc/self/exe").string()));
    EXPECT_FALSE(IsThisProgram(FindProgramInPath("sh")));
    EXPECT_FALSE(IsThisProgram(qv::test::TempPath("no-such-program")));
    EXPECT_FALSE(IsThisProgram(""));
}
