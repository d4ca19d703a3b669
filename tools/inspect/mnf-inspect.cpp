// mnf-inspect: loads a manifold or viewer file as the viewer would and prints
// the whole document as JSON, or with --walls the design's wall-thickness
// check.
//
// The file's extension chooses the reader as in the viewer (".mnf" or
// ".mvf", any letter case); --viewer and --manifold force one for any name.
// "--" ends the options: a file name after it may start with "-".
#include "check/WallCheck.h"
#include "core/Messages.h"
#include "document/DesignFiles.h"
#include "document/Manifolds.h"
#include "inspect/ManifoldJson.h"
#include "inspect/WallsJson.h"
#include "stream/QuorvaneFiles.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: mnf-inspect [--viewer | --manifold] [--geometry | --walls] [--compact] [--] FILE\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    enum { ByExtension, Viewer, Manifold } variant = ByExtension;
    qv::TJsonOptions options;
    bool walls = false;
    std::string file;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (!optionsEnded && a == "--") optionsEnded = true;
        else if (optionsEnded) {
            if (!file.empty()) return Usage();
            file = a;
        } else if (a == "--viewer") variant = Viewer;
        else if (a == "--manifold") variant = Manifold;
        else if (a == "--geometry") options.Geometry = true;
        else if (a == "--compact") options.Pretty = false;
        else if (a == "--walls") walls = true;
        else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else if (!a.empty() && a[0] == '-' && a != "-") return Usage();
        else if (file.empty()) file = a;
        else return Usage();
    }
    if (file.empty() || (walls && options.Geometry)) return Usage();
    const qv::TDesignFileType* type = qv::DesignFileTypeOf(file);
    if (variant == ByExtension && !type) {
        std::fprintf(stderr, "mnf-inspect: %s\n", qv::NotADesignFileText(file).c_str());
        return 1;
    }

    // The file is read once (a pipe or FIFO can be read only once); an
    // unreadable file is a usage-level error, not a failed load.
    qv::TFileContent content;
    std::string why;
    if (!qv::ReadFileContent(file, content, why)) {
        std::fprintf(stderr, "mnf-inspect: cannot read \"%s\": %s\n", file.c_str(), why.c_str());
        // The check answers whether a design can be checked: a file that
        // cannot be read cannot be loaded either.
        return walls ? 1 : 2;
    }

    const bool viewer = variant == ByExtension ? type->ViewerFile : variant == Viewer;
    try {
        qv::TManifold m;
        qv::TMessageCollector messages;
        const int version = qv::DetectFileVersionFromBytes(content.Bytes, 1);
        // The load may give back the pages of the bytes it has read: the
        // document holds all that is needed of them.
        qv::TFileBytes bytes{content.Bytes, file, content.Time};
        bytes.Passable = &content.Bytes;
        const bool ok = m.LoadFromBytes(bytes, viewer, viewer);
        content.Bytes.Clear();
        // Written as it is made: the text of a large design is several times
        // the size of the design itself. A failed write throws and ends with
        // status 2 below, never with the load's status.
        qv::TJsonFileSink out(STDOUT_FILENO);
        if (walls) {
            // Findings are the check's answer, not a failure: 0 with or
            // without them.
            if (!ok) {
                qv::WriteWallsLoadFailure(out, messages.Texts(), options.Pretty);
                return 1;
            }
            const qv::TWallCheckResult result = qv::CheckWalls(m);
            qv::WriteWallsJson(out, messages.Texts(), m, result, options.Pretty);
            return 0;
        }
        qv::WriteInspectJson(out, version, ok, messages.Texts(), m, options);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mnf-inspect: %s\n", e.what());
        return 2;
    }
}
