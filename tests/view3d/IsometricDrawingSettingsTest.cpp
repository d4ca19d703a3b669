/*
 * Checks the isometric drawing settings against a fresh object, against the INI text that saving
 * writes, and against what loading restores. A settings object starts with `ChangedSettings()` and
 * is compared field by field through `Flat`, so any field that is missed shows up as a difference.
 * The loading tests begin from changed values, which proves that loading overwrites every field
 * and not only the keys that the file contains. The saving tests check the exact layout and that
 * sections the settings do not own are kept.
 */
#include "view3d/IsometricDrawingSettings.h"

#include "platform/IniFiles.h"
#include "SettingsTestSupport.h"
#include "testkit/Flatten.h"
#include "testkit/TestFiles.h"

#include <gtest/gtest.h>

using namespace qv;
using qv::test::ChangedSettings;
using qv::test::Flat;

TEST(IsometricDrawingSettings, DefaultsAndFlagSets)
{
    // The switches a new user sees, and the ones that change the built scene.
    const TIsometricDrawingFlags on = {isoFaceNumbers, isoHoleNumbers, isoPerspective,   isoUseColors,
                                       isoShowThread,  isoContours,    isoShowPorts,     isoHoleTexts,
                                       isoPlugs,       isoItemNumbers, isoRotationCenter};
    const TIsometricDrawingFlags rebuild = {isoFaceNumbers, isoHoleNumbers, isoUseColors,       isoShowThread,
                                            isoTransparent, isoContours,    isoFilledCylinders, isoShowPorts,
                                            isoHoleTexts,   isoPlugs,       isoItemNumbers,     isoDummyHoles};
    EXPECT_EQ(DefaultIsoFlags, on);
    EXPECT_EQ(RebuildFlags, rebuild);
    // The enum has 17 members, matching the 17 keys that the save test expects under
    // [IsometricFlags].
    EXPECT_EQ(EnumCount<TIsometricDrawingFlag>(), 17);

    TIsometricDrawingSettings s;
    const auto& d = s.fData;
    EXPECT_EQ(d.IsoFlags.Value, 0x00017ACBu);
    EXPECT_EQ(d.TextHeightFactor, 10);
    EXPECT_EQ(d.ErrorIndicatorFactor, 20);
    EXPECT_EQ(d.TransparencyHoles, 0.6);
    EXPECT_EQ(d.TransparencyThread, 0.5);
    EXPECT_EQ(d.TransparencyThreadTransparentHoles, 0.7);
    EXPECT_EQ(d.ThreadColor, 0x00808080);
    EXPECT_EQ(d.BackgroundColor, 0);
    EXPECT_EQ(d.SelectColor, 0x00FFFF00);
    EXPECT_FALSE(d.DarkenedObjects.Transparent);
    EXPECT_EQ(d.DarkenedObjects.Alpha, 0.3);
    EXPECT_EQ(d.DarkenedObjects.DarkenedFactor, -0.8);
    // Both getters are false for a fresh object, so the default flag mask has neither transparency
    // nor filled cylinders on.
    EXPECT_FALSE(s.GetIsTransparent());
    EXPECT_FALSE(s.GetIsFilledCylinders());

    // `ChangedSettings()` alone is expected to make `GetIsTransparent` true, while filled
    // cylinders needs its flag added explicitly before its getter turns true.
    s = ChangedSettings();
    s.fData.IsoFlags.Include(isoFilledCylinders);
    EXPECT_TRUE(s.GetIsTransparent());
    EXPECT_TRUE(s.GetIsFilledCylinders());
    // `Clear` must bring every field, flags included, back to what a newly built object holds.
    s.Clear();
    EXPECT_EQ(Flat(s), Flat(TIsometricDrawingSettings()));
}

// Two blank lines between sections is how the INI writer lays files out.
TEST(IsometricDrawingSettings, SaveWritesEverySectionAndKeyInOrder)
{
    TIniFile ini(qv::test::TempPath("iso-text.ini"));
    // Flags are written as 0 or 1 and doubles in their short form. Colours are written as decimal
    // integers, so 0x00808080 becomes 8421504 and 0x00FFFF00 becomes 16776960.
    TIsometricDrawingSettings().SaveToIni(ini);
    EXPECT_EQ(ini.Text(), "[IsometricFlags]\n"
                          "Face Numbers=1\n"
                          "Hole Numbers=1\n"
                          "Manifold=0\n"
                          "Perspective=1\n"
                          "Axis=0\n"
                          "Continuous Orbit=0\n"
                          "Use Colors=1\n"
                          "Show Thread=1\n"
                          "Transparent=0\n"
                          "Contours=1\n"
                          "Filled Cylinders=0\n"
                          "Show Ports=1\n"
                          "Hole texts=1\n"
                          "Plugs=1\n"
                          "Item Numbers=1\n"
                          "Dummy Holes=0\n"
                          "Rotation center=1\n"
                          "\n\n"
                          "[Heights]\n"
                          "TextHeightFactor=10\n"
                          "ErrorIndicatorFactor=20\n"
                          "\n\n"
                          "[Transparency]\n"
                          "TransparencyHoles=0.6\n"
                          "TransparencyThread=0.5\n"
                          "\n\n"
                          "[TransparencyThreadTransparentHoles]\n"
                          "TransparencyThreadTransparentHoles=0.7\n"
                          "\n\n"
                          "[Colors]\n"
                          "ThreadColor=8421504\n"
                          "BackgroundColor=0\n"
                          "SelectColor=16776960\n"
                          "\n\n"
                          "[DarkenedObjects]\n"
                          "Transparent=0\n"
                          "Alpha=0.3\n"
                          "DarkenedFactor=-0.8\n");
}

TEST(IsometricDrawingSettings, SavedFileLoadsBackIdentically)
{
    const std::string path = qv::test::TempPath("iso-roundtrip.ini");
    const TIsometricDrawingSettings saved = ChangedSettings();
    // `SaveToIni` is called on a const object and takes a path here, where the previous test
    // passes an open `TIniFile`.
    saved.SaveToIni(path);
    TIsometricDrawingSettings loaded;
    loaded.LoadFromIni(path);
    // Every field, including each flag, must survive the write and the read unchanged.
    EXPECT_EQ(Flat(loaded), Flat(saved));
}

TEST(IsometricDrawingSettings, LoadFallsBackToDefaults)
{
    // Starting from changed values makes a missing file visible: any field that loading left alone
    // would differ from the defaults.
    TIsometricDrawingSettings s = ChangedSettings();
    // No file: exactly the defaults, flags included.
    s.LoadFromIni(qv::test::TempPath("iso-missing.ini"));
    EXPECT_EQ(Flat(s), Flat(TIsometricDrawingSettings()));

    // A file with one flag: that flag alone is on (missing flag keys mean
    // off), everything else keeps its default. Names in other letter case.
    const std::string path = qv::test::TempPath("iso-axis.ini");
    // Section and key names are matched without regard to letter case, and spaces around keys and
    // values are trimmed. The decimal comma in "0,4" is expected to read as 0.4.
    qv::test::WriteBytes(path, "[isometricFLAGS]\n axis = 1 \n[colors]\nSELECTCOLOR= 255 \nThreadColor=grey\n"
                               "[transparencythreadtransparentholes]\nTRANSPARENCYTHREADTRANSPARENTHOLES=0,4\n");
    s = ChangedSettings();
    s.LoadFromIni(path);
    TIsometricDrawingSettings expected;
    // Only isoAxis is on, because every flag key missing from [IsometricFlags] counts as off
    // rather than keeping its default.
    expected.fData.IsoFlags = {isoAxis};
    expected.fData.SelectColor = 255;
    expected.fData.TransparencyThreadTransparentHoles = 0.4;
    EXPECT_EQ(Flat(s), Flat(expected)); // "grey" is no number: the thread colour stays at its default
}

TEST(IsometricDrawingSettings, SaveReplacesTheFileAndKeepsOtherSections)
{
    const std::string path = qv::test::TempPath("iso-keep.ini");
    // The file already holds a section that the settings do not own, and a ThreadColor of 1.
    qv::test::WriteBytes(path, "[Mine]\nNote=kept\n[Colors]\nThreadColor=1\n");
    ChangedSettings().SaveToIni(path);
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Mine", "Note", ""), "kept");
    // The thread colour from `ChangedSettings` has replaced the file's 1, while [Mine] is still
    // readable after the save.
    EXPECT_EQ(ini.ReadInteger("Colors", "ThreadColor", 0), 0x00123456);
}
