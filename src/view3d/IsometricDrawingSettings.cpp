/*
 * Stores the 3D view settings in an INI file and reads them back, and gives each drawing flag its
 * key there. Each flag's key is looked up by the flag's ordinal in one table, which both loading
 * and saving walk. Loading first resets every value to its default, then reads each key with that
 * default as the fallback. Saving writes every flag and value, so a saved file holds all keys. The
 * file-name overloads open the file and pass it to the overloads that take an open INI file.
 */
#include "view3d/IsometricDrawingSettings.h"

#include "platform/IniFiles.h"
#include "platform/SettingsFolders.h"

#include <array>

namespace qv {

namespace {

// Entry i is the key of the flag with ordinal i, so the order must match the enum. Renaming a key
// makes files already saved lose that flag: with a file present, a missing key loads as off.
constexpr std::array<std::string_view, 17> FlagKeys = {
    "Face Numbers",     "Hole Numbers",   "Manifold",    "Perspective", "Axis",
    "Continuous Orbit", "Use Colors",     "Show Thread", "Transparent", "Contours",
    "Filled Cylinders", "Show Ports",     "Hole texts",  "Plugs",       "Item Numbers",
    "Dummy Holes",      "Rotation center"};

constexpr const char* SectionFlags = "IsometricFlags";
constexpr const char* SectionHeights = "Heights";
constexpr const char* SectionTransparency = "Transparency";
// This value has a section of its own, named like its key.
constexpr const char* SectionThreadTransparentHoles = "TransparencyThreadTransparentHoles";
constexpr const char* SectionColors = "Colors";
constexpr const char* SectionDarkened = "DarkenedObjects";

} // namespace

std::string_view IsoFlagKey(TIsometricDrawingFlag flag)
{
    const int i = static_cast<int>(flag);
    // An ordinal outside the table gives an empty key.
    return i >= 0 && i < int(FlagKeys.size()) ? FlagKeys[i] : std::string_view();
}

// --- settings file ---------------------------------------------------------------

void TIsometricDrawingSettings::LoadFromIni() { LoadFromIni(NamedSettingsFile("IsoView")); }

void TIsometricDrawingSettings::SaveToIni() const { SaveToIni(NamedSettingsFile("IsoView")); }

void TIsometricDrawingSettings::LoadFromIni(const std::string& fileName)
{
    // A file that does not exist is still passed on; the reader below checks whether it existed.
    const TIniFile ini(fileName);
    LoadFromIni(ini);
}

void TIsometricDrawingSettings::SaveToIni(const std::string& fileName) const
{
    TIniFile ini(fileName);
    SaveToIni(ini);
    // The file on disk is updated only here, after every key has been set.
    ini.UpdateFile();
}

void TIsometricDrawingSettings::LoadFromIni(const TIniFile& ini)
{
    // Values the file lacks come back as defaults, not as whatever was loaded before.
    Clear();
    auto& d = fData;
    // With a file, a flag is on only when its key says so: a missing key
    // means off. Without a file the defaults stay.
    if (ini.FileExisted()) d.IsoFlags.Clear();
    for (int i = 0; i < int(FlagKeys.size()); ++i) {
        const auto flag = static_cast<TIsometricDrawingFlag>(i);
        // The fallback is the flag's current state: off for every flag once a file exists, the
        // default otherwise. For example, with no file "Plugs" stays on; with a file lacking that
        // key it is off.
        if (ini.ReadBool(SectionFlags, FlagKeys[i], d.IsoFlags.Contains(flag))) d.IsoFlags.Include(flag);
    }
    d.TextHeightFactor = ini.ReadInteger(SectionHeights, "TextHeightFactor", d.TextHeightFactor);
    d.ErrorIndicatorFactor = ini.ReadInteger(SectionHeights, "ErrorIndicatorFactor", d.ErrorIndicatorFactor);
    d.TransparencyHoles = ini.ReadFloat(SectionTransparency, "TransparencyHoles", d.TransparencyHoles);
    d.TransparencyThread = ini.ReadFloat(SectionTransparency, "TransparencyThread", d.TransparencyThread);
    d.TransparencyThreadTransparentHoles = ini.ReadFloat(
        SectionThreadTransparentHoles, "TransparencyThreadTransparentHoles", d.TransparencyThreadTransparentHoles);
    d.ThreadColor = ini.ReadInteger(SectionColors, "ThreadColor", d.ThreadColor);
    d.BackgroundColor = ini.ReadInteger(SectionColors, "BackgroundColor", d.BackgroundColor);
    d.SelectColor = ini.ReadInteger(SectionColors, "SelectColor", d.SelectColor);
    d.DarkenedObjects.Transparent = ini.ReadBool(SectionDarkened, "Transparent", d.DarkenedObjects.Transparent);
    d.DarkenedObjects.Alpha = ini.ReadFloat(SectionDarkened, "Alpha", d.DarkenedObjects.Alpha);
    d.DarkenedObjects.DarkenedFactor =
        ini.ReadFloat(SectionDarkened, "DarkenedFactor", d.DarkenedObjects.DarkenedFactor);
}

void TIsometricDrawingSettings::SaveToIni(TIniFile& ini) const
{
    const auto& d = fData;
    for (int i = 0; i < int(FlagKeys.size()); ++i)
        ini.WriteBool(SectionFlags, FlagKeys[i], d.IsoFlags.Contains(static_cast<TIsometricDrawingFlag>(i)));
    ini.WriteInteger(SectionHeights, "TextHeightFactor", d.TextHeightFactor);
    ini.WriteInteger(SectionHeights, "ErrorIndicatorFactor", d.ErrorIndicatorFactor);
    ini.WriteFloat(SectionTransparency, "TransparencyHoles", d.TransparencyHoles);
    ini.WriteFloat(SectionTransparency, "TransparencyThread", d.TransparencyThread);
    ini.WriteFloat(SectionThreadTransparentHoles, "TransparencyThreadTransparentHoles",
                   d.TransparencyThreadTransparentHoles);
    ini.WriteInteger(SectionColors, "ThreadColor", d.ThreadColor);
    ini.WriteInteger(SectionColors, "BackgroundColor", d.BackgroundColor);
    ini.WriteInteger(SectionColors, "SelectColor", d.SelectColor);
    ini.WriteBool(SectionDarkened, "Transparent", d.DarkenedObjects.Transparent);
    ini.WriteFloat(SectionDarkened, "Alpha", d.DarkenedObjects.Alpha);
    ini.WriteFloat(SectionDarkened, "DarkenedFactor", d.DarkenedObjects.DarkenedFactor);
}

} // namespace qv
