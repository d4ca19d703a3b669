/*
 * Loads and saves the main settings file through TIniFile, and works out the installation's update
 * settings. Recent designs are stored as File1, File2, ... keys in [Recent]. KeepsAsRecent filters
 * them both when a name is added and when the file is read, so entries from a hand-edited file
 * pass the same checks. The installation settings take build-time defaults, let the file and then
 * the environment replace the server, and pass both values through validators that turn anything
 * unusable into "".
 */
#include "platform/MainSettings.h"

#include "platform/IniFiles.h"

#include <algorithm>
#include <cstdlib>
#include <strings.h>

#ifndef QV_BUILT_IN_UPDATE_SERVER
// Without a definition at build time there is no server.
#define QV_BUILT_IN_UPDATE_SERVER ""
#endif
#ifndef QV_BUILT_IN_SUPPORT_ADDRESS
#define QV_BUILT_IN_SUPPORT_ADDRESS ""
#endif

namespace qv {

namespace {

constexpr const char* kUpdateSection = "Update";
constexpr size_t kMaxServerUrl = 2048;
constexpr size_t kMaxSupportAddress = 254; // the longest mail address there is

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    const size_t n = std::char_traits<char>::length(prefix);
    return text.size() >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}

// A base URL over http or https, trailing "/" dropped; "" for anything else.
std::string ServerOrNone(std::string url)
{
    while (!url.empty() && url.back() == '/') url.pop_back();
    if (url.size() > kMaxServerUrl) return {};
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return {};
    const size_t scheme = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
    if (scheme == 0 || url.size() == scheme) return {};
    return url;
}

// name@domain with the characters of ordinary addresses, none of which
// means anything in a mail link ("?", "&", "%" and "#" would); "" for
// anything else.
std::string AddressOrNone(const std::string& address)
{
    const size_t at = address.find('@');
    // Rejects "@x.org" and "x@"; a second "@" is not plain and fails in the loop below.
    if (address.size() > kMaxSupportAddress || at == std::string::npos || at == 0 || at + 1 == address.size())
        return {};
    for (size_t i = 0; i < address.size(); ++i) {
        const char c = address[i];
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' ||
                           c == '-' || c == '_' || (c == '+' && i < at);
        if (!plain && i != at) return {};
    }
    return address;
}

constexpr const char* kRecentSection = "Recent";

// Keys count from 1: i = 0 gives "File1".
std::string RecentKey(size_t i) { return "File" + std::to_string(i + 1); }

bool KeepsAsRecent(const std::string& path)
{
    if (path.empty() || path.size() > kMaxRecentPath || path[0] != '/') return false;
    for (const char c : path)
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) return false;
    return true;
}

} // namespace

void AddRecentFile(std::vector<std::string>& RecentFiles, const std::string& FileName)
{
    if (!KeepsAsRecent(FileName)) return;
    // Removing first moves an existing entry instead of repeating it: [A, B, C] plus B gives [B,
    // A, C].
    std::erase(RecentFiles, FileName);
    RecentFiles.insert(RecentFiles.begin(), FileName);
    if (RecentFiles.size() > kMaxRecentFiles) RecentFiles.resize(kMaxRecentFiles);
}

bool LoadMainSettings(const std::string& fileName, TMainSettings& settings)
{
    const TIniFile ini(fileName);
    // A missing file leaves every field of settings as the caller set it.
    if (!ini.FileExisted()) return false;
    settings.PathToMain = ini.ReadString("Tools", "PathToMain", settings.PathToMain);
    settings.InitialDir = ini.ReadString("OpenDialog", "InitialDir", settings.InitialDir);
    // Without a [Recent] section the caller's list stays; with one, gaps are skipped, so File1 and
    // File3 alone give two entries.
    if (ini.SectionExists(kRecentSection)) {
        std::vector<std::string> recent;
        for (size_t i = 0; i < kMaxRecentFiles; ++i) {
            const std::string path = ini.ReadString(kRecentSection, RecentKey(i), "");
            if (KeepsAsRecent(path) && std::find(recent.begin(), recent.end(), path) == recent.end())
                recent.push_back(path);
        }
        settings.RecentFiles = std::move(recent);
    }
    return true;
}

void SaveMainSettings(const std::string& fileName, const TMainSettings& settings)
{
    TIniFile ini(fileName);
    ini.WriteString("Tools", "PathToMain", settings.PathToMain);
    ini.WriteString("OpenDialog", "InitialDir", settings.InitialDir);
    // Erased first, so old keys past the new count (File7 when only five remain) do not survive.
    ini.EraseSection(kRecentSection);
    for (size_t i = 0; i < settings.RecentFiles.size() && i < kMaxRecentFiles; ++i)
        ini.WriteString(kRecentSection, RecentKey(i), settings.RecentFiles[i]);
    ini.UpdateFile();
}

TInstallationSettings BuiltInInstallationSettings() { return {QV_BUILT_IN_UPDATE_SERVER, QV_BUILT_IN_SUPPORT_ADDRESS}; }

TInstallationSettings LoadInstallationSettings(const std::string& fileName, const TInstallationSettings& defaults)
{
    const TIniFile ini(fileName);
    std::string server = ini.ReadString(kUpdateSection, "Server", defaults.UpdateServer);
    // Set, even to an empty value, it replaces what the file or defaults gave; an empty value then
    // means no server.
    if (const char* env = std::getenv("QV_UPDATE_SERVER")) server = env;
    // Validation runs after the override, so the environment's URL is checked as well.
    return {ServerOrNone(std::move(server)),
            AddressOrNone(ini.ReadString(kUpdateSection, "SupportAddress", defaults.SupportAddress))};
}

} // namespace qv
