#pragma once
// The desktop's file associations: which programs open a kind of file, as
// the desktop's own file manager would choose them (shared-mime-info for the
// file type, the applications of that type from mimeapps.list and the
// .desktop files, through GIO), and their command lines, read as the
// freedesktop.org's desktop entries write an Exec line.
#include <optional>
#include <string>
#include <vector>

namespace qv {

// The desktop file id of this viewer's own entry (installed from
// resources/), which registers manifold files too.
inline constexpr const char* kViewerDesktopId = "quorvane-viewer.desktop";

// An application the desktop offers for a kind of file.
struct TRegisteredApplication {
    std::string DesktopId;   // "quorvane-design.desktop"; empty when it has none
    std::string CommandLine; // its Exec line, field codes such as %f included
    std::string Name, Icon;  // its Name and Icon, for the field codes %c and %i
    std::string Location;    // the path of its desktop file, for %k
};

// The applications for files named like "x" + extension (".mnf"), the
// default one first, then the others the desktop knows for the type, each
// once; empty when the desktop knows no file type for the extension or no
// application for the type.
std::vector<TRegisteredApplication> RegisteredApplications(const std::string& extension);

// The full path of a program name as the shell finds it through PATH
// (a name with a "/" is returned as it is); empty when none is found.
std::string FindProgramInPath(const std::string& name);

// The words of an Exec line as freedesktop.org's desktop entries quote them:
// words apart at blanks; a word in double quotes keeps its blanks, and in it
// a backslash makes the next of " ` $ \ literal. Field codes are left as
// they are. Nothing for a line that is cut off (a quote never closed, a
// backslash at the end).
std::optional<std::vector<std::string>> SplitExecLine(const std::string& line);
// The words written back as one Exec line that SplitExecLine reads as them.
std::string JoinExecLine(const std::vector<std::string>& words);

// What the field codes of an Exec line's words stand for.
struct TExecFields {
    std::optional<std::string> File;  // %f %F %u %U; nothing: the codes stay as written
    std::string Name, Icon, Location; // %c, %i ("--icon" and the icon; nothing without one), %k
};
// The words with their field codes replaced: %f %F %u %U by the file
// (a word that is only such a code becomes the file as it is, one argument),
// %c %i %k by the application's name, icon and desktop file, "%%" by "%";
// the deprecated codes (%d %D %n %N %v %m) and unknown ones are dropped.
// When Fields.File is empty, the file codes and "%%" stay as written, so the
// result can be kept as an Exec line of its own.
std::vector<std::string> ExpandFieldCodes(const std::vector<std::string>& words, const TExecFields& fields);
// Whether the words hold a code for the file.
bool HasFileCode(const std::vector<std::string>& words);

// The program the words run: the first word, or past the launcher "env"
// (with its options and its NAME=VALUE settings) the word after it; looked
// up through PATH when it has no "/". Empty when there is none.
std::string ProgramOfCommand(const std::vector<std::string>& words);
// Whether Program (a path, or a name found through PATH) is this running
// program's own executable, links resolved.
bool IsThisProgram(const std::string& Program);

} // namespace qv
