#include "platform/StartProgram.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

extern char** environ;

namespace qv {

namespace {

std::mutex gStartEnvironmentLock;
std::optional<std::vector<std::string>> gStartEnvironment;

} // namespace

void KeepStartEnvironment()
{
    std::vector<std::string> copy;
    for (char** e = environ; e && *e; ++e) copy.emplace_back(*e);
    const std::lock_guard lock(gStartEnvironmentLock);
    gStartEnvironment = std::move(copy);
}

std::string StartCommand(const std::vector<std::string>& Words)
{
    if (Words.empty() || Words[0].empty()) return std::strerror(ENOENT);
    std::vector<char*> argv;
    argv.reserve(Words.size() + 1);
    for (const std::string& w : Words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);

    std::optional<std::vector<std::string>> kept;
    {
        const std::lock_guard lock(gStartEnvironmentLock);
        kept = gStartEnvironment;
    }
    std::vector<char*> envp;
    if (kept)
        for (std::string& e : *kept) envp.push_back(e.data());
    envp.push_back(nullptr);
    char** const env = kept ? envp.data() : environ;

    // A session of its own: closing the terminal the viewer was started
    // from must not end the programs started from it.
    posix_spawnattr_t attr;
    if (const int error = posix_spawnattr_init(&attr); error != 0) return std::strerror(error);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    // glibc's posix_spawn reports a failed exec (no such program, no right
    // to run it, not an executable format) as its result, so a start that
    // did not happen is never taken for one that did. A bare name is looked
    // up through PATH as a shell would.
    const int error = Words[0].find('/') == std::string::npos
                          ? posix_spawnp(&pid, argv[0], nullptr, &attr, argv.data(), env)
                          : posix_spawn(&pid, argv[0], nullptr, &attr, argv.data(), env);
    posix_spawnattr_destroy(&attr);
    if (error != 0) return std::strerror(error);

    // Collect the child's exit status whenever it ends, so that a program
    // that goes on running (tests) does not keep a finished child as a
    // zombie. The thread waits for this one child only.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return {};
}

bool StartProgram(const std::string& File, const std::string& Parameters)
{
    struct stat st {};
    if (File.empty() || stat(File.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (!(st.st_mode & S_IXUSR) && chmod(File.c_str(), (st.st_mode & 07777) | S_IXUSR) != 0) return false;
    // A name without a folder is the file in the current folder, never a
    // program of the same name somewhere on PATH.
    const std::string path = File.find('/') == std::string::npos ? "./" + File : File;
    std::vector<std::string> words{path};
    if (!Parameters.empty()) words.push_back(Parameters);
    return StartCommand(words).empty();
}

bool OpenWithDesktop(const std::string& UrlOrFile) { return StartCommand({"xdg-open", UrlOrFile}).empty(); }

} // namespace qv
