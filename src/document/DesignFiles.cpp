/*
 * Matches a file name's extension against kDesignFileTypes, builds the refusal text from the same
 * table, and loads with the reader that a matched row names. Callers first ask DesignFileTypeOf;
 * on nullptr they show NotADesignFileText, otherwise they pass the row to LoadDesignFile.
 */
#include "document/DesignFiles.h"

#include "core/Text.h"
#include "document/Manifolds.h"

#include <filesystem>

namespace qv {

const TDesignFileType* DesignFileTypeOf(const std::string& FileName)
{
    // The extension of the last name only: a folder "x.mnf/" gives none.
    const std::string ext = std::filesystem::path(FileName).extension().string();
    for (const TDesignFileType& t : kDesignFileTypes)
        if (AsciiSameText(ext, t.Extension)) return &t;
    return nullptr;
}

std::string DesignFileExtensionsText()
{
    std::string text;
    const size_t n = std::size(kDesignFileTypes);
    for (size_t i = 0; i < n; ++i) {
        // The last gap is " and ", the earlier ones ", ": two rows give ".mnf and .mvf", three
        // would give ".a, .b and .c".
        if (i > 0) text += i + 1 == n ? " and " : ", ";
        text += kDesignFileTypes[i].Extension;
    }
    return text;
}

std::string NotADesignFileText(const std::string& FileName)
{
    return "\"" + FileName + "\" could not be opened: the accepted extensions are " + DesignFileExtensionsText();
}

bool LoadDesignFile(TManifold& Manifold, const std::string& FileName, const TDesignFileType& Type)
{
    return Type.ViewerFile ? Manifold.LoadFromViewerFile(FileName) : Manifold.LoadFromFile(FileName);
}

} // namespace qv
