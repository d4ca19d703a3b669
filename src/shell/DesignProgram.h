#pragma once
// Handing the open manifold file over to the design program (Open In
// Quorvane...): finding the program among the applications the desktop
// registers for ".mnf" files, asking the user for it when there is none,
// and starting it with the file.
//
// The design program is kept (as "PathToMain" of the main settings) as a
// path, or as a command line when the desktop starts it through a launcher
// ("flatpak run com.example.Design %f", "env LC_ALL=de_DE.UTF-8 design %f",
// "wine Design.exe %f"): the words of a desktop entry's Exec line, %f where
// the file goes. A path that names a file is always the program alone,
// blanks and all.
//
// This viewer registers manifold files too. It is never taken for the
// design program: not from the desktop (by its desktop id or by the program
// a command runs), not from the input box, not from the settings.
#include "platform/FileAssociation.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace qv {

// The design program's name, as the dialogs call it.
inline constexpr const char* kDesignProgramName = "Quorvane";

// Asks for a path in an input box: caption, prompt and the initial text;
// the entered text on OK, nothing on Cancel.
using TAskPath = std::function<std::optional<std::string>(const std::string& caption, const std::string& prompt,
                                                          const std::string& initial)>;
// Asks a question with Yes and No; true for Yes.
using TConfirm = std::function<bool(const std::string& question)>;
// Shows the user a message.
using TTellUser = std::function<void(const std::string& message)>;
// Starts a program: its words, the program first. Empty when it started,
// else why not.
using TStartProgram = std::function<std::string(const std::vector<std::string>& words)>;

// The design program among the desktop's applications for manifold files,
// in their order: the first that is not this viewer, as it is to be kept (a
// plain path when its command is only the program and the file, else its
// command line with the codes for name, icon and entry filled in). Empty
// when there is none.
std::string DesignProgramOfApplications(const std::vector<TRegisteredApplication>& applications);
// The same for what the desktop registers for ".mnf" files now.
std::string RegisteredDesignProgram();

// The words that start the kept design program with FileName: a path that
// names a file, then the file; or the command line's words with the file
// where it has a code for it (at the end when it has none). Empty for a
// command line that is cut off.
std::vector<std::string> DesignProgramCommand(const std::string& designProgram, const std::string& fileName);
// Whether the kept design program is this viewer.
bool IsThisViewer(const std::string& designProgram);

// The question when the kept program differs from the registered one.
std::string PathMismatchQuestion(const std::string& currentPath, const std::string& registeredPath);
// The message when there is no design program, naming the setting.
std::string NoDesignProgramText(const std::string& settingsFile);
// The message when the entered program is this viewer.
std::string ThisViewerIsNoDesignProgramText(const std::string& entered, const std::string& settingsFile);
// The message when the design program cannot be started.
std::string CannotStartDesignProgramText(const std::string& designProgram, const std::string& reason,
                                         const std::string& settingsFile);

// What Open In Quorvane... asks and does outside itself.
struct TDesignProgramHooks {
    TAskPath AskPath;
    TConfirm Confirm;
    TTellUser Tell;
    TStartProgram Start;
    std::string SettingsFile; // named in the messages
};

// Open In Quorvane...: a kept program that is this viewer is forgotten.
// Without a kept program whose program exists, the registered one is kept;
// without one either, the input box asks (Cancel ends the command; nothing
// entered, or this viewer, is said in a message). A kept program that
// differs from the registered one (letter case aside) asks whether it is
// correct; No keeps the registered one. Then the program is started with
// the document's file name, and a start that fails is said in a message.
// A document without a file name does nothing.
void OpenInDesignProgram(std::string& designProgram, const std::string& documentFileName,
                         const std::string& registeredProgram, const TDesignProgramHooks& hooks);

// The Qt pieces the main window passes: an input box, a Yes/No message box,
// a message box, and the start of the program.
TAskPath AskPathWithInputBox(QWidget* parent);
TConfirm ConfirmWithMessageBox(QWidget* parent);
TTellUser TellWithMessageBox(QWidget* parent);
std::string StartDesignProgram(const std::vector<std::string>& words);

} // namespace qv
