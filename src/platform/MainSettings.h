#pragma once
// The main settings file (<program>.ini in the Ini folder): where the design
// program is installed, the folder the open and save dialogs start in and
// the designs opened last; and the installation's online update: which
// download server it asks and where upgrade requests are mailed.
#include <cstddef>
#include <string>
#include <vector>

namespace qv {

// How many designs File > Recent lists, and the longest path it keeps.
inline constexpr size_t kMaxRecentFiles = 10;
inline constexpr size_t kMaxRecentPath = 4096;

struct TMainSettings {
    std::string PathToMain;               // [Tools] PathToMain: the design program
    std::string InitialDir;               // [OpenDialog] InitialDir: folder of the open and save dialogs
    std::vector<std::string> RecentFiles; // [Recent] File1 ... File10: the last opened first
};

// Reads the file when it exists; a missing key keeps the value Settings has.
// The recent designs are read from File1 to File10 only, and an entry that
// is empty, not an absolute path, longer than kMaxRecentPath, holds a
// control character or repeats an earlier one is left out. Returns whether
// the file exists.
bool LoadMainSettings(const std::string& fileName, TMainSettings& settings);
// Writes the keys, the recent designs in place of those the file had (the
// file's other keys stay). Throws EIniFileError when the file cannot be
// written; the old file is then unchanged.
void SaveMainSettings(const std::string& fileName, const TMainSettings& settings);

// Puts FileName at the top of the recent designs, removed from further
// down, and keeps the first kMaxRecentFiles. A name the file would not keep
// (see LoadMainSettings) leaves the list as it is.
void AddRecentFile(std::vector<std::string>& RecentFiles, const std::string& FileName);

// The online update of this installation. A build from source has neither:
// it asks no server, and its updates come with the package it was installed
// from. A package built for a download server names them at build time.
struct TInstallationSettings {
    std::string UpdateServer;   // base URL of the download server (http or https, no trailing "/"); "" none
    std::string SupportAddress; // where upgrade requests are mailed; "" none
};
// What the build gave (CMake's QV_UPDATE_SERVER and QV_SUPPORT_ADDRESS).
TInstallationSettings BuiltInInstallationSettings();
// Defaults, overridden by [Update] Server and SupportAddress of the main
// settings file when a key is there (an empty value too: an administrator
// switches the server off that way), the server then by $QV_UPDATE_SERVER
// when it is set (empty: none). A server that is not an http or https URL
// of at most 2048 characters without blanks counts as none; an address
// that is not a plain name@domain of at most 254 characters, as none (it
// goes into a mail link unencoded). Never writes: a new build's defaults
// reach every user who has not set the keys.
TInstallationSettings LoadInstallationSettings(const std::string& fileName,
                                               const TInstallationSettings& defaults = BuiltInInstallationSettings());

} // namespace qv
