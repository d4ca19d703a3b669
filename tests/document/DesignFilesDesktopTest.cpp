// The table of design files and the desktop files installed with the
// program name the same kinds of file: the MIME package gives each
// extension its type, and the menu entry and the thumbnailer name exactly
// the table's types. A type added to one and not the others would leave
// its files without the viewer or without thumbnails.
#include "document/DesignFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

using namespace qv;

namespace {

std::string ReadResource(const std::string& name)
{
    std::ifstream in(std::string(QV_RESOURCES_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The types of the "MimeType=" line of a desktop entry.
std::set<std::string> MimeTypesOfEntry(const std::string& entry)
{
    std::smatch m;
    std::set<std::string> types;
    if (!std::regex_search(entry, m, std::regex("(^|\n)MimeType=([^\n]*)"))) return types;
    std::istringstream list(m[2].str());
    for (std::string t; std::getline(list, t, ';');)
        if (!t.empty()) types.insert(t);
    return types;
}

} // namespace

TEST(DesignFiles, DesktopFilesNameTheTableTypes)
{
    const std::string xml = ReadResource("quorvane-viewer-mime.xml");
    ASSERT_FALSE(xml.empty());
    std::set<std::string> table;
    for (const TDesignFileType& t : kDesignFileTypes) {
        table.insert(t.MimeType);
        // The type's block in the MIME package holds the extension's glob.
        const std::regex block("<mime-type type=\"" +
                               std::regex_replace(std::string(t.MimeType), std::regex("[.+]"), "\\$&") +
                               "\">([^]*?)</mime-type>");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(xml, m, block)) << t.MimeType;
        EXPECT_NE(m[1].str().find(std::string("<glob pattern=\"*") + t.Extension + "\"/>"), std::string::npos)
            << t.MimeType;
    }
    std::set<std::string> declared;
    const std::regex typeAttribute("<mime-type type=\"([^\"]+)\"");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), typeAttribute); it != std::sregex_iterator(); ++it)
        declared.insert((*it)[1].str());
    EXPECT_EQ(declared, table);
    for (const char* entry : {"quorvane-viewer.desktop", "quorvane-viewer.thumbnailer"})
        EXPECT_EQ(MimeTypesOfEntry(ReadResource(entry)), table) << entry;
}
