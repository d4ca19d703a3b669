/*
 * Asks GIO which content type a file extension maps to and which applications handle it, and
 * copies each application into a TRegisteredApplication. It also splits and rebuilds Exec lines,
 * expands their field codes, and works out which program a command runs and whether that program
 * is this executable. The word-based helpers take a command in the form SplitExecLine produces.
 * Small deleters tie GLib-owned strings and objects to unique_ptr, so they are released on every
 * return path.
 */
#include "platform/FileAssociation.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <filesystem>
#include <memory>
#include <set>

namespace qv {

namespace {

// Frees strings that GLib allocates for the caller, such as those from g_icon_to_string or
// g_find_program_in_path.
struct TGFree {
    void operator()(void* p) const { g_free(p); }
};
using TGString = std::unique_ptr<gchar, TGFree>;

// Drops the caller's reference to a GObject, here the default application returned by
// g_app_info_get_default_for_type.
struct TGUnref {
    void operator()(void* p) const { g_object_unref(p); }
};

// GLib getters may return null, for example an application with no command line; null becomes an
// empty string.
std::string Text(const char* s) { return s ? s : std::string(); }

// The getter strings belong to the application object and are copied before it can be
// unreferenced. Only the icon string is newly allocated, so only it goes through TGString.
TRegisteredApplication Describe(GAppInfo* app)
{
    TRegisteredApplication a;
    a.DesktopId = Text(g_app_info_get_id(app));
    a.CommandLine = Text(g_app_info_get_commandline(app));
    a.Name = Text(g_app_info_get_name(app));
    if (GIcon* icon = g_app_info_get_icon(app)) {
        const TGString name(g_icon_to_string(icon));
        a.Icon = Text(name.get());
    }
    if (G_IS_DESKTOP_APP_INFO(app)) a.Location = Text(g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(app)));
    return a;
}

// The content type of files named like "x" + extension; empty when unknown.
std::string ContentTypeOf(const std::string& extension)
{
    // Only the name is looked at: no file of that name needs to exist.
    const std::string name = "x" + extension;
    gboolean uncertain = FALSE;
    // No file contents are passed, so the guess comes from the name alone; the uncertainty flag is
    // not consulted.
    const TGString type(g_content_type_guess(name.c_str(), nullptr, 0, &uncertain));
    // A name that matches no pattern gives the generic "unknown" type.
    if (!type || g_content_type_is_unknown(type.get())) return {};
    return type.get();
}

} // namespace

// Duplicates are detected by desktop id, so the default application, which the full list usually
// repeats, appears only once. Applications with an empty id are never treated as duplicates.
std::vector<TRegisteredApplication> RegisteredApplications(const std::string& extension)
{
    const std::string type = ContentTypeOf(extension);
    if (type.empty()) return {};
    std::vector<TRegisteredApplication> out;
    std::set<std::string> seen;
    const auto add = [&](GAppInfo* app) {
        TRegisteredApplication a = Describe(app);
        if (!a.DesktopId.empty() && !seen.insert(a.DesktopId).second) return;
        out.push_back(std::move(a));
    };
    // FALSE means the default does not have to support URIs.
    if (const std::unique_ptr<GAppInfo, TGUnref> def(g_app_info_get_default_for_type(type.c_str(), FALSE)); def)
        add(def.get());
    GList* all = g_app_info_get_all_for_type(type.c_str());
    for (GList* l = all; l; l = l->next) add(G_APP_INFO(l->data));
    // This unreferences every application, which is safe because add has already copied what it
    // needs from each one.
    g_list_free_full(all, g_object_unref);
    return out;
}

std::string FindProgramInPath(const std::string& name)
{
    if (name.empty()) return {};
    // A name containing a slash is returned as it is, without checking that the file exists.
    if (name.find('/') != std::string::npos) return name;
    const TGString path(g_find_program_in_path(name.c_str()));
    return path ? path.get() : std::string();
}

std::optional<std::vector<std::string>> SplitExecLine(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"') quoted = false;
            else if (c == '\\') {
                if (i + 1 >= line.size()) return std::nullopt;
                word += line[++i];
            } else word += c;
        } else if (c == ' ' || c == '\t' || c == '\n') {
            // Runs of blanks add nothing, because inWord is already false after the first blank.
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else if (c == '"') {
            // Setting inWord at the opening quote is what lets "" produce an empty word instead of
            // nothing.
            quoted = inWord = true;
        } else if (c == '\\') {
            // Outside quotes a desktop entry reserves the backslash;
            // programs write it to keep a blank or a quote in a word.
            if (i + 1 >= line.size()) return std::nullopt;
            word += line[++i];
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) return std::nullopt;
    if (inWord) words.push_back(std::move(word));
    return words;
}

std::string JoinExecLine(const std::vector<std::string>& words)
{
    std::string line;
    for (const std::string& w : words) {
        if (!line.empty()) line += ' ';
        // A word is written bare only when it is non-empty and has none of these characters.
        // Otherwise it is quoted, so the empty word becomes "" and reads back as an empty word.
        if (!w.empty() && w.find_first_of(" \t\n\"'\\><~|&;$*?#()`") == std::string::npos) {
            line += w;
            continue;
        }
        line += '"';
        for (const char c : w) {
            // Only these four are escaped inside quotes, matching what SplitExecLine reads. For
            // example, it's becomes "it's".
            if (c == '"' || c == '`' || c == '$' || c == '\\') line += '\\';
            line += c;
        }
        line += '"';
    }
    return line;
}

namespace {

bool IsFileCode(char c) { return c == 'f' || c == 'F' || c == 'u' || c == 'U'; }

// A value put into a kept Exec line: its own "%" written as "%%".
std::string Kept(const std::string& value, bool keep)
{
    // Example: with keep set, 50% becomes 50%%, so a later expansion turns it back into 50%.
    if (!keep) return value;
    std::string out;
    for (const char c : value) {
        out += c;
        if (c == '%') out += '%';
    }
    return out;
}

} // namespace

std::vector<std::string> ExpandFieldCodes(const std::vector<std::string>& words, const TExecFields& fields)
{
    const bool keep = !fields.File.has_value();
    std::vector<std::string> out;
    for (const std::string& w : words) {
        // A word that is only a code stands for whole arguments: the file
        // (blanks and all), or the two words of the icon option.
        if (w.size() == 2 && w[0] == '%') {
            if (IsFileCode(w[1])) {
                // With keep set, the code itself stays; otherwise the file becomes exactly one
                // argument, even if it contains blanks.
                out.push_back(keep ? w : *fields.File);
                continue;
            }
            if (w[1] == 'i') {
                if (!fields.Icon.empty()) {
                    out.push_back("--icon");
                    out.push_back(Kept(fields.Icon, keep));
                }
                continue;
            }
        }
        std::string e;
        bool any = false;
        for (size_t i = 0; i < w.size(); ++i) {
            // A lone % at the end of a word is copied as it is.
            if (w[i] != '%' || i + 1 >= w.size()) {
                e += w[i];
                continue;
            }
            const char code = w[++i];
            // any records that the word held a code. %d alone then leaves e empty and is dropped,
            // while a word that was already empty has no code and is kept.
            any = true;
            if (code == '%') e += keep ? "%%" : "%";
            else if (IsFileCode(code)) e += keep ? std::string("%") + code : *fields.File;
            else if (code == 'c') e += Kept(fields.Name, keep);
            else if (code == 'k') e += Kept(fields.Location, keep);
            else if (code == 'i') e += Kept(fields.Icon, keep);
            // Deprecated and unknown codes stand for nothing.
        }
        // A word made only of codes that stand for nothing is no argument.
        if (!e.empty() || !any) out.push_back(std::move(e));
    }
    return out;
}

// Each code is skipped as a pair, so %%f counts as a literal % followed by f, and the result is
// false.
bool HasFileCode(const std::vector<std::string>& words)
{
    for (const std::string& w : words)
        for (size_t i = 0; i + 1 < w.size(); ++i)
            if (w[i] == '%') {
                if (IsFileCode(w[i + 1])) return true;
                ++i; // "%%" and the other codes
            }
    return false;
}

std::string ProgramOfCommand(const std::vector<std::string>& words)
{
    size_t i = 0;
    // Example: env -i LANG=C foo --x stops at foo. If env has only options and settings, i reaches
    // the end and the result is empty.
    if (!words.empty() && std::filesystem::path(words[0]).filename() == "env") {
        // env [-i] [-u NAME] [NAME=VALUE]... PROGRAM
        for (i = 1; i < words.size(); ++i) {
            const std::string& w = words[i];
            // These options take the next word as their value, so that word is skipped too.
            if (w == "-u" || w == "--unset" || w == "-C" || w == "--chdir") ++i;
            else if (!(w.size() > 1 && w[0] == '-') && w.find('=') == std::string::npos) break;
        }
    }
    if (i >= words.size()) return {};
    return FindProgramInPath(words[i]);
}

bool IsThisProgram(const std::string& Program)
{
    const std::string path = FindProgramInPath(Program);
    if (path.empty()) return false;
    std::error_code ec1, ec2;
    // /proc/self/exe names the running executable; canonical resolves links on both sides. Any
    // error on either side gives false.
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec1);
    const std::filesystem::path other = std::filesystem::canonical(path, ec2);
    return !ec1 && !ec2 && self == other;
}

} // namespace qv
