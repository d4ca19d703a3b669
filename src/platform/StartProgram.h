#pragma once
// Starting another program and leaving it to itself: the setup program of a
// new version, which replaces this one after the viewer has ended, the
// design program with a manifold file, the desktop's opener of a mail link.
//
// Every program started here gets the environment this program was started
// with, not the one it runs with: the viewer fixes the language of its own
// texts (LANGUAGE=en), and a design program or mail program started from it
// must still speak the user's language.
#include <string>
#include <vector>

namespace qv {

// Keeps a copy of the environment as it is now, as the one the programs
// started later get. The program calls it first thing, before it changes
// its own environment; until it is called they get the current one.
void KeepStartEnvironment();

// Starts the program Words[0] (looked up through PATH when the word has no
// "/") with the other words as its arguments, in a session of its own, so it
// outlives this program and never waits on it. Returns an empty text when
// it started, else why not ("No such file or directory", "Permission
// denied", ...).
std::string StartCommand(const std::vector<std::string>& Words);

// Starts File with Parameters as its one argument (none when Parameters is
// empty), as StartCommand does. A file its owner may not execute (a
// download never is) is made executable for the owner first. Returns false,
// starting nothing, when the file is missing, cannot be made executable or
// cannot be run (no program or script the system knows how to start).
bool StartProgram(const std::string& File, const std::string& Parameters);

// Opens a URL ("mailto:...") or a file with the desktop's program for it,
// through xdg-open; false when that cannot be started.
bool OpenWithDesktop(const std::string& UrlOrFile);

} // namespace qv
