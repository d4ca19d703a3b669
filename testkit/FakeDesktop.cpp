/*
 * Builds a throwaway XDG desktop below a folder and points the process environment at it for as
 * long as the object lives. The constructor first writes the MIME package, one desktop entry per
 * application and mimeapps.list. It then has both database tools index them, and only after that
 * swaps the three XDG variables, keeping their old values for the destructor to restore.
 */
#include "testkit/FakeDesktop.h"

#include "testkit/TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace qv::test {

namespace fs = std::filesystem;

TFakeDesktop::TFakeDesktop(const std::string& folder, const std::vector<TFakeFileType>& types)
{
    const fs::path root(folder), data = root / "data", config = root / "config";
    fs::create_directories(data / "mime" / "packages");
    fs::create_directories(data / "applications");
    fs::create_directories(config);

    std::string package = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    std::string defaults = "[Default Applications]\n";
    // Counts entries over all types, so made-up ids and the "Fake application N" names never
    // repeat; the first entry without an id becomes qv-fake-app1.desktop.
    int n = 0;
    for (const TFakeFileType& t : types) {
        package += "  <mime-type type=\"" + t.MimeType + "\">\n    <comment>" + t.MimeType +
                   "</comment>\n    <glob pattern=\"" + t.Pattern + "\"/>\n  </mime-type>\n";
        const auto entry = [&](std::string id, const std::string& exec) {
            ++n;
            if (id.empty()) id = "qv-fake-app" + std::to_string(n) + ".desktop";
            // The Exec value as a desktop file writes it: a backslash doubled.
            std::string value;
            for (const char c : exec) value += c == '\\' ? std::string("\\\\") : std::string(1, c);
            WriteBytes((data / "applications" / id).string(),
                       "[Desktop Entry]\nType=Application\nName=Fake application " + std::to_string(n) +
                           "\nExec=" + value + "\nMimeType=" + t.MimeType + ";\n");
            return id;
        };
        // Only the default application is named in mimeapps.list; the MoreExecs entries reach the
        // desktop through their MimeType line alone.
        if (!t.Exec.empty()) defaults += t.MimeType + "=" + entry(t.DesktopId, t.Exec) + "\n";
        for (const std::string& exec : t.MoreExecs) entry({}, exec);
    }
    package += "</mime-info>\n";
    WriteBytes((data / "mime" / "packages" / "qv-fake.xml").string(), package);
    WriteBytes((config / "mimeapps.list").string(), defaults);
    const TRunResult r = RunCommand("update-mime-database '" + (data / "mime").string() + "'");
    if (r.status != 0) throw std::runtime_error("update-mime-database failed: " + r.err);
    // The index of the entries by file type, which GIO lists the
    // applications of a type from.
    const TRunResult d = RunCommand("update-desktop-database '" + (data / "applications").string() + "'");
    if (d.status != 0) throw std::runtime_error("update-desktop-database failed: " + d.err);

    // XDG_DATA_DIRS is set to the same folder so the system-wide data folders drop out of the
    // search and only the fake types and entries are seen.
    const std::pair<const char*, std::string> vars[] = {
        {"XDG_DATA_HOME", data.string()}, {"XDG_DATA_DIRS", data.string()}, {"XDG_CONFIG_HOME", config.string()}};
    for (const auto& [name, value] : vars) {
        const char* old = std::getenv(name);
        // Set tells an unset variable from one set to "", so the destructor can unset it rather
        // than leave it empty.
        fSaved.push_back({name, old ? old : "", old != nullptr});
        setenv(name, value.c_str(), 1);
    }
}

TFakeDesktop::~TFakeDesktop()
{
    for (const TSaved& s : fSaved) {
        if (s.Set) setenv(s.Name.c_str(), s.Value.c_str(), 1);
        else unsetenv(s.Name.c_str());
    }
}

void WriteScript(const std::string& path, const std::string& body)
{
    WriteBytes(path, "#!/bin/sh\n" + body);
    // The owner may read, write and run the script; the group may read and run it.
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

} // namespace qv::test
