// Open In Quorvane...: which program the desktop's applications for
// manifold files give (never this viewer, launchers kept whole), the
// dialogs of the hand-off, and the program started for real with the file,
// in the environment the viewer was started with.
#include "shell/DesignProgram.h"

#include "core/Text.h"
#include "platform/FileAssociation.h"
#include "platform/StartProgram.h"
#include "shell/Translate.h"
#include "shell/UpdateHooks.h"
#include "testkit/EnvGuard.h"
#include "testkit/FakeDesktop.h"
#include "testkit/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace qv;
namespace fs = std::filesystem;

namespace {

const std::string kSettings = "/home/u/.config/QuorvaneViewer.ini";

// The running test program: it stands for this viewer.
std::string ThisProgram() { return fs::read_symlink("/proc/self/exe").string(); }

// A stand-in program that writes its arguments, one a line after their
// count, into out.
std::string Recorder(const std::string& path, const std::string& out)
{
    test::WriteArgumentsScript(path, out);
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

// The lines a recorder wrote: the count, then each argument.
std::string Recorded(std::initializer_list<std::string> args)
{
    std::string text = std::to_string(args.size()) + "\n";
    for (const std::string& a : args) text += a + "\n";
    return text;
}

// The hand-off's dialogs and start, answered as told and counted.
struct TFakeUser {
    std::optional<std::string> Answer; // the input box: nothing is Cancel
    bool Yes = true;                   // the confirmation
    std::vector<std::string> Asked, Questions, Told;
    std::vector<std::vector<std::string>> Started;
    std::string StartFails; // why every start fails; empty: it starts
    std::string Caption, Prompt, Initial;

    TDesignProgramHooks Hooks()
    {
        TDesignProgramHooks h;
        h.AskPath = [this](const std::string& caption, const std::string& prompt, const std::string& initial) {
            Asked.push_back(prompt);
            Caption = caption;
            Prompt = prompt;
            Initial = initial;
            return Answer;
        };
        h.Confirm = [this](const std::string& q) {
            Questions.push_back(q);
            return Yes;
        };
        h.Tell = [this](const std::string& m) { Told.push_back(m); };
        h.Start = [this](const std::vector<std::string>& words) {
            Started.push_back(words);
            return StartFails;
        };
        h.SettingsFile = kSettings;
        return h;
    }
    size_t Dialogs() const { return Asked.size() + Questions.size() + Told.size(); }
};

} // namespace

TEST(DesignProgram, DialogsOfTheHandOff)
{
    const std::string doc = "/home/u/Block A.mnf";
    const std::string design = test::TempPath("dialogs design");
    test::WriteScript(design, "exit 0\n");
    const std::string other = test::TempPath("dialogs other design");
    test::WriteScript(other, "exit 0\n");

    { // No program anywhere: the input box asks for the design program,
        // and Cancel ends the command there.
        TFakeUser u;
        std::string kept;
        OpenInDesignProgram(kept, doc, "", u.Hooks());
        EXPECT_EQ(u.Caption, "Path to Quorvane");
        EXPECT_EQ(u.Prompt, "Enter the path to Quorvane:");
        EXPECT_EQ(u.Dialogs(), 1u);
        EXPECT_TRUE(u.Started.empty());
        EXPECT_EQ(kept, "");
        // The same with a kept program that is gone: the box starts with it,
        // and Cancel keeps it as it was.
        const std::string gone = test::TempPath("gone") + "/design";
        kept = gone;
        OpenInDesignProgram(kept, doc, "", u.Hooks());
        EXPECT_EQ(u.Initial, gone);
        EXPECT_EQ(u.Dialogs(), 2u);
        EXPECT_TRUE(u.Started.empty());
        EXPECT_EQ(kept, gone);
    }
    { // Nothing entered: a message that names the setting to change.
        TFakeUser u;
        u.Answer = "  ";
        std::string kept;
        OpenInDesignProgram(kept, doc, "", u.Hooks());
        ASSERT_EQ(u.Told.size(), 1u);
        EXPECT_NE(u.Told[0].find("\"PathToMain\" in section [Tools] of " + kSettings), std::string::npos) << u.Told[0];
        EXPECT_EQ(u.Dialogs(), 2u);
        EXPECT_TRUE(u.Started.empty());
    }
    { // This viewer entered: refused, said, never kept.
        TFakeUser u;
        u.Answer = ThisProgram();
        std::string kept;
        OpenInDesignProgram(kept, doc, "", u.Hooks());
        ASSERT_EQ(u.Told.size(), 1u);
        EXPECT_NE(u.Told[0].find("is this viewer"), std::string::npos);
        EXPECT_EQ(kept, "");
        EXPECT_TRUE(u.Started.empty());
    }
    { // A path entered: kept and started with the file, one dialog in all.
        TFakeUser u;
        u.Answer = design;
        std::string kept;
        OpenInDesignProgram(kept, doc, "", u.Hooks());
        EXPECT_EQ(kept, design);
        EXPECT_EQ(u.Started, (std::vector<std::vector<std::string>>{{design, doc}}));
        EXPECT_EQ(u.Dialogs(), 1u);
    }
    { // This viewer kept by an older version: forgotten for the registered
        // program, without a question.
        TFakeUser u;
        std::string kept = ThisProgram();
        OpenInDesignProgram(kept, doc, design, u.Hooks());
        EXPECT_EQ(kept, design);
        EXPECT_EQ(u.Dialogs(), 0u);
        EXPECT_EQ(u.Started, (std::vector<std::vector<std::string>>{{design, doc}}));
    }
    { // A kept program that differs from the registered one: the question,
        // naming both; Yes keeps it, No takes the registered one.
        for (const bool yes : {true, false}) {
            TFakeUser u;
            u.Yes = yes;
            std::string kept = other;
            OpenInDesignProgram(kept, doc, design, u.Hooks());
            ASSERT_EQ(u.Questions.size(), 1u);
            EXPECT_EQ(u.Questions[0], "The current path to Quorvane\n" + other +
                                          "\nis not equal to the path in the registry!\n" + design +
                                          "\nIs this correct?");
            EXPECT_EQ(kept, yes ? other : design);
            EXPECT_EQ(u.Dialogs(), 1u);
        }
        // The same apart from letter case: no question.
        TFakeUser u;
        std::string kept = design;
        OpenInDesignProgram(kept, doc, AsciiUpper(design), u.Hooks());
        EXPECT_EQ(u.Dialogs(), 0u);
    }
    { // A start that fails is said, with the reason and the setting.
        TFakeUser u;
        u.StartFails = "Permission denied";
        std::string kept = design;
        OpenInDesignProgram(kept, doc, "", u.Hooks());
        ASSERT_EQ(u.Told.size(), 1u);
        EXPECT_NE(u.Told[0].find("Permission denied"), std::string::npos);
        EXPECT_NE(u.Told[0].find("PathToMain"), std::string::npos);
    }
}

// The real start: a program that does not exist, or that its owner may not
// run, is reported with the system's reason.
TEST(DesignProgram, AStartThatFailsSaysWhy)
{
    const std::string locked = test::TempPath("locked design");
    test::WriteBytes(locked, "#!/bin/sh\nexit 0\n"); // no run permission
    const struct {
        std::string program, reason;
    } cases[] = {
        {test::TempPath("no such folder") + "/design", "No such file or directory"},
        {"qv-no-such-design-program --open", "No such file or directory"},
        {locked, "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        TFakeUser u;
        TDesignProgramHooks hooks = u.Hooks();
        hooks.Start = StartDesignProgram;
        u.Answer = c.program;
        std::string kept = c.program;
        OpenInDesignProgram(kept, "/home/u/a.mnf", "", hooks);
        ASSERT_EQ(u.Told.size(), 1u);
        EXPECT_NE(u.Told[0].find("Quorvane could not be started: " + c.reason), std::string::npos) << u.Told[0];
    }
}

namespace {

// A desktop of this program's own, one file type per case: this viewer as
// the default application of manifold files (by its desktop id, and by its
// executable behind a link), and design programs behind launchers and in a
// folder with blanks. The launchers are stand-ins on PATH that write what
// they were given; env is the real one.
class DesignProgramOnDesktop : public testing::Test {
protected:
    static inline std::unique_ptr<test::TFakeDesktop> Desktop;
    static inline std::unique_ptr<test::TEnvGuard> Path;
    static inline std::string Bin, Design, Spaced, Out;

    static void SetUpTestSuite()
    {
        Bin = test::TempPath("desktop-bin");
        fs::create_directories(Bin);
        Out = test::TempPath("desktop-received");
        Design = Recorder(Bin + "/qv-design", Out);
        fs::create_directories(test::TempPath("Quorvane Design 2022"));
        Spaced = Recorder(test::TempPath("Quorvane Design 2022") + "/Quorvane Design", Out);
        Recorder(Bin + "/flatpak", Out);
        Recorder(Bin + "/wine", Out);
        // This viewer under its own name, as a link to the running program.
        fs::create_symlink(ThisProgram(), Bin + "/QuorvaneViewer");
        // GIO lists an application only when its program is found on PATH.
        Path = std::make_unique<test::TEnvGuard>();
        Path->Set("PATH", Bin + ":" + std::getenv("PATH"));
        KeepStartEnvironment(); // the launchers' env looks the program up there too
        const std::string type = "application/x-qv-test-";
        Desktop = std::make_unique<test::TFakeDesktop>(
            test::TempPath("desktop"),
            std::vector<test::TFakeFileType>{
                {type + "manifold", "*.mnf", Design + " %f", kViewerDesktopId, {"\"" + Spaced + "\" %f"}},
                {type + "self", "*.qvself", "QuorvaneViewer %f", "", {"qv-design --from-self %f"}},
                {type + "env", "*.qvenv", "env QV_DESIGN_MODE=view qv-design %f", "", {}},
                {type + "flatpak", "*.qvflatpak", "flatpak run com.example.Design %f", "", {}},
                {type + "wine", "*.qvwine", "wine \"C:\\\\Quorvane\\\\Design.exe\" %f", "", {}},
                {type + "spaces", "*.qvspaces", "\"" + Spaced + "\" --open %F", "", {}},
            });
    }
    static void TearDownTestSuite()
    {
        Desktop.reset();
        Path.reset();
        KeepStartEnvironment();
    }

    // The program found for a type started with doc for real, and what it
    // received.
    static std::string HandOff(const std::string& registered, const std::string& doc)
    {
        fs::remove(Out);
        TFakeUser u;
        TDesignProgramHooks hooks = u.Hooks();
        hooks.Start = StartDesignProgram;
        std::string kept;
        OpenInDesignProgram(kept, doc, registered, hooks);
        EXPECT_EQ(kept, registered);
        EXPECT_EQ(u.Dialogs(), 0u);
        if (!test::WaitForFile(Out)) return "(nothing started)";
        return test::ReadBytes(Out);
    }
};

} // namespace

TEST_F(DesignProgramOnDesktop, ThisViewerIsNeverTheDesignProgram)
{
    // Default for manifold files by this viewer's own desktop id, and by
    // its executable behind a link: passed over for the next application.
    const std::vector<TRegisteredApplication> mnf = RegisteredApplications(".mnf");
    ASSERT_FALSE(mnf.empty());
    EXPECT_EQ(mnf[0].DesktopId, kViewerDesktopId);
    EXPECT_EQ(RegisteredDesignProgram(), Spaced);
    const std::vector<TRegisteredApplication> self = RegisteredApplications(".qvself");
    ASSERT_EQ(self.size(), 2u);
    EXPECT_EQ(self[0].CommandLine, "QuorvaneViewer %f");
    EXPECT_EQ(DesignProgramOfApplications(self), "qv-design --from-self %f");
    // Nothing but this viewer: no design program.
    EXPECT_EQ(DesignProgramOfApplications({self[0]}), "");
}

TEST_F(DesignProgramOnDesktop, LaunchersAndBlanksStartTheWholeCommand)
{
    const std::string doc = test::TempPath("Block A.mnf");
    struct Case {
        const char* extension;
        std::string kept;     // as the setting keeps it
        std::string received; // what the started program got
    };
    const Case cases[] = {
        {".mnf", Spaced, Recorded({doc})},
        {".qvenv", "env QV_DESIGN_MODE=view qv-design %f", Recorded({doc})},
        {".qvflatpak", "flatpak run com.example.Design %f", Recorded({"run", "com.example.Design", doc})},
        {".qvwine", "wine \"C:\\\\Quorvane\\\\Design.exe\" %f", Recorded({"C:\\Quorvane\\Design.exe", doc})},
        {".qvspaces", "\"" + Spaced + "\" --open %F", Recorded({"--open", doc})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        const std::string registered = DesignProgramOfApplications(RegisteredApplications(c.extension));
        EXPECT_EQ(registered, c.kept);
        EXPECT_EQ(HandOff(registered, doc), c.received);
    }
}

// The programs the viewer starts get the environment it was started with,
// not the language it fixes for its own texts: the design program, the
// setup program of a new version, and the desktop's opener of a mail link.
TEST(DesignProgram, ProgramsStartWithTheEnvironmentTheViewerGot)
{
    const std::string bin = test::TempPath("env-bin");
    fs::create_directories(bin);
    const auto envWriter = [&](const std::string& name) {
        const std::string out = test::TempPath(name + ".env");
        test::WriteScript(bin + "/" + name, "env > '" + out + ".part' && mv '" + out + ".part' '" + out + "'\n");
        return out;
    };
    const std::string designEnv = envWriter("design"), setupEnv = envWriter("setup"), mailEnv = envWriter("xdg-open");
    {
        test::TEnvGuard env;
        env.Set("LANGUAGE", "de:fr");
        env.Set("QV_START_MARK", "as started");
        env.Set("PATH", bin + ":" + std::getenv("PATH"));
        KeepStartEnvironment();
        // What the program does after its start.
        UseLanguage(test::TempPath("catalogues"));
        env.Set("QV_START_MARK", "changed later");
        ASSERT_STREQ(std::getenv("LANGUAGE"), "en");

        TFakeUser u;
        TDesignProgramHooks hooks = u.Hooks();
        hooks.Start = StartDesignProgram;
        std::string kept = bin + "/design";
        OpenInDesignProgram(kept, "/home/u/a.mnf", "", hooks);
        EXPECT_TRUE(u.Told.empty());
        EXPECT_TRUE(UpdateHooks().StartProgram(bin + "/setup", "/upgrade"));
        EXPECT_TRUE(UpdateHooks().OpenDocument("mailto:support@quorvane.example?subject=Upgrade"));
    }
    KeepStartEnvironment(); // the test program's own again
    for (const std::string& out : {designEnv, setupEnv, mailEnv}) {
        SCOPED_TRACE(out);
        ASSERT_TRUE(test::WaitForFile(out));
        const std::string got = "\n" + test::ReadBytes(out);
        EXPECT_NE(got.find("\nLANGUAGE=de:fr\n"), std::string::npos) << got;
        EXPECT_NE(got.find("\nQV_START_MARK=as started\n"), std::string::npos) << got;
    }
}
