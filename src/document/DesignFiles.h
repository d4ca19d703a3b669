#pragma once
// Which file opens with which reader. The design program writes two kinds
// of design file: manifold files (".mnf"), with every record of the
// design, and viewer files (".mvf"), reduced to what a view needs, whose
// records leave out the fields only the design program uses. The name's
// extension alone decides, in any letter case; a name with any other
// extension is no design file, whatever its bytes are. The window, the
// viewer's command line and mnf-inspect all ask this table.
#include <string>

namespace qv {

class TManifold;

struct TDesignFileType {
    const char* Extension; // with its dot, in small letters
    // The reader of viewer files: a viewer file's records, and a warning
    // when the file comes from a newer version of the design program.
    bool ViewerFile;
    // The desktop's name for the kind of file: the MIME package installed
    // with the program gives the extension this type, and the menu entry
    // and the thumbnailer name it.
    const char* MimeType;
};

inline constexpr TDesignFileType kDesignFileTypes[] = {
    {".mnf", false, "application/x-quorvane-manifold"},
    {".mvf", true, "application/x-quorvane-viewer"},
};

// The row of FileName's extension; nullptr for any other name (and for a
// name without extension).
const TDesignFileType* DesignFileTypeOf(const std::string& FileName);

// The accepted extensions as one list: ".mnf and .mvf".
std::string DesignFileExtensionsText();
// The one line that refuses a name of another kind:
// "name" could not be opened: the accepted extensions are .mnf and .mvf
std::string NotADesignFileText(const std::string& FileName);

// Loads FileName into Manifold with the reader of its type.
bool LoadDesignFile(TManifold& Manifold, const std::string& FileName, const TDesignFileType& Type);

} // namespace qv
