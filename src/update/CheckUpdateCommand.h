#pragma once
// "QuorvaneViewer --check-update": the version check without a window.
#include <string>

namespace qv {

struct TCheckUpdateOutcome {
    // 0: the check answered; 1: it failed; 3: this installation has no
    // update server, so nothing was asked.
    int ExitStatus = 1;
    // "up to date", "version V build B is available", "check failed: REASON"
    // or "no update server: ..."
    std::string Line;
};

// Checks VersionFileUrl() with the proxy settings as the window's check does,
// whenever asked (the automatic check's six days do not apply), and records
// LastChecked as any check does. Without a server it asks nothing.
TCheckUpdateOutcome CheckUpdateCommand();

} // namespace qv
