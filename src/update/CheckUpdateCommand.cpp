#include "update/CheckUpdateCommand.h"

#include "update/Transfer.h"
#include "update/UpdateCheck.h"

#include "platform/ProgramIdentity.h"

namespace qv {

TCheckUpdateOutcome CheckUpdateCommand()
{
    const std::string url = VersionFileUrl();
    if (url.empty())
        return {3, "no update server: this installation has none; its updates come with the package it was "
                   "installed from"};
    std::string version, build;
    const bool newer = CheckForNewerVersion(url, ProgramYear, ProgramBuild, version, build);
    // A failed transfer leaves both unknown; an answer without the keys (or
    // with texts that are not versions) leaves at least one unknown.
    if (version == "????" || build == "??") {
        const std::string& error = LastTransferError();
        return {1, "check failed: " + (error.empty() ? std::string("the answer holds no version") : error)};
    }
    if (newer) return {0, "version " + version + " build " + build + " is available"};
    return {0, "up to date"};
}

} // namespace qv
