/*
 * Finds and starts the external design program for manifold (.mnf) files. The kept setting may be
 * a plain file path or an exec line with field codes, and ProgramOf and DesignProgramCommand read
 * both forms. DesignProgramOfApplications picks a registered .mnf handler other than this viewer.
 * OpenInDesignProgram repairs the kept setting or asks for a new one, writes the choice back into
 * its string argument, builds the command and reports failures, all through the hooks. The
 * factories at the end supply Qt dialogs and the process start for those hooks.
 */
#include "shell/DesignProgram.h"

#include "core/Text.h"
#include "core/TextCompare.h"
#include "platform/StartProgram.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QString>

#include <filesystem>

namespace qv {

namespace {

bool IsFile(const std::string& path)
{
    std::error_code ec;
    // An empty path is never a file; with the error_code overload a failing lookup reads as false
    // instead of throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The program a kept design program runs (resolved through PATH); empty when
// there is none.
std::string ProgramOf(const std::string& designProgram)
{
    // A setting that names an existing file is the program itself, even with spaces in it; only
    // otherwise is it split as an exec line.
    if (IsFile(designProgram)) return designProgram;
    const auto words = SplitExecLine(designProgram);
    return words ? ProgramOfCommand(*words) : std::string();
}

bool IsWholeFileCode(const std::string& word) { return word == "%f" || word == "%F" || word == "%u" || word == "%U"; }

// "PathToMain" in section [Tools] of the main settings file.
std::string SettingText(const std::string& settingsFile)
{
    return "\"PathToMain\" in section [Tools] of " + settingsFile;
}

} // namespace

std::string DesignProgramOfApplications(const std::vector<TRegisteredApplication>& applications)
{
    for (const TRegisteredApplication& a : applications) {
        if (a.DesktopId == kViewerDesktopId) continue;
        const auto words = SplitExecLine(a.CommandLine);
        if (!words || words->empty()) continue;
        // Expanded with no document file given, and with the application's own name, icon and
        // location filling their codes.
        const std::vector<std::string> kept = ExpandFieldCodes(*words, {std::nullopt, a.Name, a.Icon, a.Location});
        std::string program = ProgramOfCommand(kept);
        // Entries whose program is no existing file, or that resolve to this program, are passed
        // over; the first remaining entry decides the result.
        if (!IsFile(program) || IsThisProgram(program)) continue;
        // The program alone, with at most the file after it: kept as its path.
        if (kept.size() == 1 || (kept.size() == 2 && IsWholeFileCode(kept[1])))
            if (program == FindProgramInPath(kept[0]) && kept[0].find('%') == std::string::npos) return program;
        // Any other command is kept whole as an exec line, which ProgramOf and
        // DesignProgramCommand read back later.
        return JoinExecLine(kept);
    }
    // No usable entry gives an empty string, which OpenInDesignProgram takes as no registered
    // program.
    return {};
}

std::string RegisteredDesignProgram() { return DesignProgramOfApplications(RegisteredApplications(".mnf")); }

std::vector<std::string> DesignProgramCommand(const std::string& designProgram, const std::string& fileName)
{
    if (designProgram.empty()) return {};
    // A plain file path gets the document as its only argument, e.g. {"/opt/d/design",
    // "/home/a.mnf"}.
    if (IsFile(designProgram)) return {designProgram, fileName};
    const auto words = SplitExecLine(designProgram);
    // An empty vector means no command; OpenInDesignProgram reports it as a cut-off command line.
    if (!words || words->empty()) return {};
    std::vector<std::string> command = ExpandFieldCodes(*words, {fileName, {}, {}, {}});
    // Without a file code in the line, the document is appended after the expanded words.
    if (!HasFileCode(*words)) command.push_back(fileName);
    return command;
}

bool IsThisViewer(const std::string& designProgram)
{
    const std::string program = ProgramOf(designProgram);
    // A setting that yields no program is never taken for the viewer.
    return !program.empty() && IsThisProgram(program);
}

std::string PathMismatchQuestion(const std::string& currentPath, const std::string& registeredPath)
{
    // One line each; a message box breaks lines at "\n" only.
    return std::string("The current path to ") + kDesignProgramName + "\n" + currentPath + "\n" +
           "is not equal to the path in the registry!" + "\n" + registeredPath + "\n" + "Is this correct?";
}

std::string NoDesignProgramText(const std::string& settingsFile)
{
    return std::string("No design program was found to open manifold files (.mnf).\nSet the path to ") +
           kDesignProgramName + " as " + SettingText(settingsFile) + ", or enter it when Open In " +
           kDesignProgramName + "... asks for it.";
}

std::string ThisViewerIsNoDesignProgramText(const std::string& entered, const std::string& settingsFile)
{
    return entered + "\nis this viewer, not the design program " + kDesignProgramName + ".\n" +
           NoDesignProgramText(settingsFile);
}

std::string CannotStartDesignProgramText(const std::string& designProgram, const std::string& reason,
                                         const std::string& settingsFile)
{
    return std::string(kDesignProgramName) + " could not be started: " + reason + "\n" + designProgram + "\nChange " +
           SettingText(settingsFile) + ".";
}

void OpenInDesignProgram(std::string& designProgram, const std::string& documentFileName,
                         const std::string& registeredProgram, const TDesignProgramHooks& hooks)
{
    // No document means nothing to open, and the setting is left untouched.
    if (documentFileName.empty()) return;
    // Kept by an older version, which could take the viewer for the design
    // program: starting it would only open the file here again.
    if (IsThisViewer(designProgram)) designProgram.clear();
    // Also reached when the setting is empty or was just cleared, because ProgramOf then yields an
    // empty path.
    if (!IsFile(ProgramOf(designProgram))) {
        // A registered handler replaces a missing program without asking.
        if (!registeredProgram.empty()) {
            designProgram = registeredProgram;
        } else {
            const std::string caption = std::string("Path to ") + kDesignProgramName;
            const std::string prompt = std::string("Enter the path to ") + kDesignProgramName + ":";
            const std::optional<std::string> answer =
                hooks.AskPath ? hooks.AskPath(caption, prompt, designProgram) : std::optional<std::string>("");
            if (!answer) return; // Cancel ends the command
            const std::string entered = Trim(*answer);
            if (entered.empty()) {
                hooks.Tell(NoDesignProgramText(hooks.SettingsFile));
                return;
            }
            if (IsThisViewer(entered)) {
                hooks.Tell(ThisViewerIsNoDesignProgramText(entered, hooks.SettingsFile));
                return;
            }
            // The entered text is kept without a file check: it may be an exec line, and a failing
            // start is reported at the end.
            designProgram = entered;
        }
    } else if (!registeredProgram.empty() && !SameTextNoCase(registeredProgram, designProgram)) {
        if (!hooks.Confirm(PathMismatchQuestion(designProgram, registeredProgram))) designProgram = registeredProgram;
    }
    // designProgram already holds the choice made above, so the caller sees it even when the start
    // fails.
    const std::vector<std::string> command = DesignProgramCommand(designProgram, documentFileName);
    // Start returns the reason for a failure, and an empty string when the program started.
    const std::string reason = command.empty() ? "the command line is cut off" : hooks.Start(command);
    if (!reason.empty()) hooks.Tell(CannotStartDesignProgramText(designProgram, reason, hooks.SettingsFile));
}

TAskPath AskPathWithInputBox(QWidget* parent)
{
    return [parent](const std::string& caption, const std::string& prompt,
                    const std::string& initial) -> std::optional<std::string> {
        bool ok = false;
        const QString text =
            QInputDialog::getText(parent, QString::fromStdString(caption), QString::fromStdString(prompt),
                                  QLineEdit::Normal, QString::fromStdString(initial), &ok);
        // Cancel gives no value, which OpenInDesignProgram takes as ending the command; OK on an
        // empty field gives an empty string.
        if (!ok) return std::nullopt;
        return text.toStdString();
    };
}

TConfirm ConfirmWithMessageBox(QWidget* parent)
{
    return [parent](const std::string& question) {
        // Only the Yes button confirms.
        return QMessageBox::question(parent, "Confirm", QString::fromStdString(question),
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
}

TTellUser TellWithMessageBox(QWidget* parent)
{
    return [parent](const std::string& message) {
        QMessageBox::warning(parent, QString::fromStdString(kDesignProgramName), QString::fromStdString(message));
    };
}

std::string StartDesignProgram(const std::vector<std::string>& words) { return StartCommand(words); }

} // namespace qv
