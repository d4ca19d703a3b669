/*
 * Builds byte images of the old 4.x design files for tests: the plain structs hold field values
 * with defaults, and each record function writes them at fixed offsets into a TByteRecord of the
 * size the version needs. Old400File writes the file header and the two header blocks. Callers
 * then append typed records through Old400AddTyped, a code byte followed by the record, and write
 * the closing code themselves. Versions are passed as 400, 410, 415 or 420, and 4.10 and 4.15
 * share every layout except the byte for hidden steps.
 */
#pragma once
// Byte layouts of the 4.00, 4.10, 4.15 and 4.20 files, for the tests and the
// old sample designs: the two header blocks after the 40-byte header, and
// the typed records (a code byte, then the record) that follow up to the
// code 255.
#include "testkit/OldBytes.h"

#include <array>
#include <cstdint>
#include <string>

namespace qv::samples {

// The drawing set-up of one drawing (production or assembly).
struct TOld400Drawing {
    float Scale = 2.0f;
    float FaceDistanceX = 40.0f, FaceDistanceY = 40.0f;
    float TextDefault = 3.5f, TextItem = 5.0f, TextExtra = 2.5f;
    bool Landscape = true;
    bool American = false;
    // The seven flags are written in this order: as bits 0 to 6 of one byte in 4.20, and as seven
    // consecutive bytes before that.
    bool Alternate = false, Contours = true, ItemNumbers = true, Border = true, DrawingHead = true;
};

// Everything the two header blocks hold.
struct TOld400Header {
    // Year goes out as a 16-bit word and the other five as single bytes, so the casts cut each one
    // to that width.
    int Year = 2001, Month = 3, Day = 14, Hour = 9, Minute = 30, Second = 5;
    bool Inch = false;
    float MaxX = 160, MaxY = 120, MaxZ = 90;
    std::string Title, Number, DrawnBy;               // block A
    std::string Drawing, DrawnByB, NumberB, Material; // block B
    float Wallthickness = 3.0f;
    std::array<float, 7> FinishFace{3.2f, 3.2f, 3.2f, 3.2f, 3.2f, 3.2f, 3.2f};
    // Written only when block B has a slot for them, which is every version but 4.00.
    uint16_t CalcHole1 = 0, CalcHole2 = 0;          // 4.10 and later
    float HoleFactor = 0.9f, MassDensity = 7800.0f; // 4.10 and later
    // 4.15 stores this as byte 342 and 4.20 as bit 3 of byte 202; 4.00 and 4.10 do not write it.
    bool HiddenSteps = true;                        // 4.15 and 4.20
    TOld400Drawing Drawings[2];
    // Written as it stands, so a test sets the stored value, not the origin itself.
    uint8_t Origin = 1; // stored plus one
    bool XYCoordinates = false, DashHoles = false, SurfaceFinish = false, ExtraText = false;
};

// Record sizes; those that depend on the version are functions of it.
inline size_t Old400BlockASize(int Version) { return Version == 400 ? 145 : 147; }
inline size_t Old400BlockBSize(int Version) { return Version == 400 ? 326 : Version == 420 ? 397 : 361; }
inline constexpr size_t kOld400HoleSize = 26;
inline constexpr size_t kOld400StepSize = 92;
inline constexpr size_t kOld400ValveItemSize = 21;
inline size_t Old400ValveAssemblySize(int Version) { return Version == 420 ? 38 : 30; }
inline constexpr size_t kOld400ValveComponentSize = 70;
inline constexpr size_t kOld400ContourSize = 8;
inline constexpr size_t kOld400GroupSize = 8;

// Date and time go to bytes 1 to 7 and the inch byte to 37. The fields after them sit 2 bytes
// lower in 4.00, whose block is 2 bytes shorter, so MaxX lands at 40 there and at 42 in later
// versions.
inline TByteRecord Old400BlockARecord(int Version, const TOld400Header& h)
{
    TByteRecord r(Old400BlockASize(Version));
    const size_t s = Version == 400 ? 2 : 0;
    r.Word(1, static_cast<uint16_t>(h.Year));
    r.Byte(3, static_cast<uint8_t>(h.Month)).Byte(4, static_cast<uint8_t>(h.Day));
    r.Byte(5, static_cast<uint8_t>(h.Hour)).Byte(6, static_cast<uint8_t>(h.Minute));
    r.Byte(7, static_cast<uint8_t>(h.Second));
    r.Byte(37, h.Inch ? 1 : 0);
    r.Single(42 - s, h.MaxX).Single(46 - s, h.MaxY).Single(50 - s, h.MaxZ);
    r.ShortText(54 - s, 30, h.Title).ShortText(85 - s, 30, h.Number).ShortText(116 - s, 30, h.DrawnBy);
    return r;
}

inline TByteRecord Old400BlockBRecord(int Version, const TOld400Header& h)
{
    TByteRecord r(Old400BlockBSize(Version));
    const bool v420 = Version == 420;
    // Document part.
    struct {
        // Offsets of the document fields. A CalcHole offset of 0 marks a block without the
        // hole-calculation fields, which happens only for 4.00.
        size_t Drawing, DrawnBy, Number, Material, Wall, Finish, CalcHole, Factor, Density;
    } o{};
    if (Version == 400) o = {289, 263, 233, 276, 201, 205, 0, 0, 0};
    else if (v420) o = {293, 267, 237, 280, 205, 209, 309, 317, 313};
    else o = {311, 285, 255, 298, 223, 227, 329, 337, 333};
    r.ShortText(o.Drawing, 12, h.Drawing).ShortText(o.DrawnBy, 12, h.DrawnByB);
    r.ShortText(o.Number, 29, h.NumberB).ShortText(o.Material, 12, h.Material);
    r.Single(o.Wall, h.Wallthickness);
    // With the 4.00 offset 205, the seven faces land at 205, 209 and so on up to 229.
    for (size_t i = 0; i < 7; ++i) r.Single(o.Finish + 4 * i, h.FinishFace[i]);
    if (o.CalcHole) {
        r.Word(o.CalcHole, h.CalcHole1).Word(o.CalcHole + 2, h.CalcHole2);
        r.Single(o.Factor, h.HoleFactor).Single(o.Density, h.MassDensity);
    }
    if (Version == 415) r.Byte(342, h.HiddenSteps ? 1 : 0);
    if (v420) r.Bit(202, 3, h.HiddenSteps);
    // Drawing set-up.
    for (int k = 0; k < 2; ++k) {
        const TOld400Drawing& d = h.Drawings[k];
        // Drawing 0 is production and 1 is assembly; only the first distance pair keeps the same
        // offset, 9, in every version.
        const size_t dist = k == 0 ? 9 : (v420 ? 98 : 104);
        const size_t scale = k == 0 ? (v420 ? 17 : 24) : (v420 ? 106 : 119);
        const size_t text = k == 0 ? (v420 ? 21 : 28) : (v420 ? 110 : 123);
        const size_t flags = k == 0 ? (v420 ? 33 : 17) : (v420 ? 122 : 112);
        r.Single(dist, d.FaceDistanceX).Single(dist + 4, d.FaceDistanceY).Single(scale, d.Scale);
        r.Single(text, d.TextDefault).Single(text + 4, d.TextItem).Single(text + 8, d.TextExtra);
        const bool bits[7] = {d.Landscape, d.American, d.Alternate, d.Contours, d.ItemNumbers, d.Border, d.DrawingHead};
        for (int i = 0; i < 7; ++i) {
            // For example, the 4.10 production drawing puts Landscape at byte 17 and DrawingHead
            // at 23, while 4.20 puts them in bits 0 and 6 of byte 33.
            if (v420) r.Bit(flags, i, bits[i]);
            else r.Byte(flags + size_t(i), bits[i] ? 1 : 0);
        }
    }
    const bool shared[4] = {h.XYCoordinates, h.DashHoles, h.SurfaceFinish, h.ExtraText};
    // 4.20 packs the four shared flags into bits 1 to 4 of byte 201, next to the hidden-steps bit
    // in byte 202.
    if (v420) {
        for (int i = 0; i < 4; ++i) r.Bit(201, i + 1, shared[i]);
        r.Byte(203, h.Origin);
    } else {
        // Earlier versions keep the origin byte between the first flag and the other three: in
        // 4.00 XYCoordinates is at 193, Origin at 194 and the rest at 195 to 197.
        const size_t base = Version == 400 ? 193 : 214;
        const size_t at[4] = {base, base + 2, base + 3, base + 4};
        for (int i = 0; i < 4; ++i) r.Byte(at[i], shared[i] ? 1 : 0);
        r.Byte(base + 1, h.Origin);
    }
    return r;
}

// A file up to the typed records: header and both header blocks.
inline TByteFile Old400File(int Version, const TOld400Header& h)
{
    static const char* names[] = {"4.00", "4.10", "4.15", "4.20"};
    // Any version other than 400, 410 or 415 is labelled "4.20".
    const char* name = Version == 400 ? names[0] : Version == 410 ? names[1] : Version == 415 ? names[2] : names[3];
    TByteFile f;
    // The header and both blocks are written in this order with no code byte in front; the typed
    // records follow them.
    f.Header(name).Add(Old400BlockARecord(Version, h)).Add(Old400BlockBRecord(Version, h));
    return f;
}

// Typed records: the code byte followed by the record.
inline TByteFile& Old400AddTyped(TByteFile& f, uint8_t Code, const TByteRecord& r) { return f.Byte(Code).Add(r); }

struct TOld400Hole {
    uint16_t Number = 1;
    uint8_t FlagsA = 0, FlagsB = 0;
    uint8_t Face = 1;
    float XXY = 0, YZZ = 0;
    uint8_t Dashed = 0;
    float Contour = 0, AngleValue = 0, AngleRotation = 0;
};

// The fields fill all 26 bytes: a word at 0, three bytes at 2 to 4, two singles at 5 and 9, a byte
// at 13 and three singles from 14 to 25.
inline TByteRecord Old400HoleRecord(const TOld400Hole& h)
{
    TByteRecord r(kOld400HoleSize);
    r.Word(0, h.Number).Byte(2, h.FlagsA).Byte(3, h.FlagsB).Byte(4, h.Face);
    r.Single(5, h.XXY).Single(9, h.YZZ).Byte(13, h.Dashed);
    r.Single(14, h.Contour).Single(18, h.AngleValue).Single(22, h.AngleRotation);
    return r;
}

struct TOld400Step {
    uint8_t Number = 1;
    uint8_t Flags = 0; // bit 0 spot-faced, 1 threaded, 2 hidden
    float Diameter = 10, Depth = 20;
    std::string Thread;
    float Length = 0;
    std::string Remark;
    uint16_t TopAngle = 120;
    float OutsideDiameter = 0;
    std::string MachineCode, GroupCode;
    float PortMin = 0, PortMax = 0;
};

// Each text field is followed by the next field at its offset plus its width plus one; for example
// Thread is at 11 with width 10 and Length is at 22. PortMax at 88 ends the 92 bytes.
inline TByteRecord Old400StepRecord(const TOld400Step& s)
{
    TByteRecord r(kOld400StepSize);
    r.Byte(0, s.Number).Byte(1, s.Flags).Single(3, s.Diameter).Single(7, s.Depth);
    r.ShortText(11, 10, s.Thread).Single(22, s.Length).ShortText(26, 24, s.Remark);
    r.Word(51, s.TopAngle).Single(53, s.OutsideDiameter).ShortText(57, 20, s.MachineCode);
    r.ShortText(78, 5, s.GroupCode).Single(84, s.PortMin).Single(88, s.PortMax);
    return r;
}

// Code 4: item number and its label.
inline TByteRecord Old400ValveItemRecord(const std::string& Item, float OffsetX, float OffsetY, uint16_t Rotation)
{
    TByteRecord r(kOld400ValveItemSize);
    r.ShortText(0, 10, Item).Single(11, OffsetX).Single(15, OffsetY).Word(19, Rotation);
    return r;
}

// Code 3: assembly data; 4.20 has the longer file name.
inline TByteRecord Old400ValveAssemblyRecord(int Version, const std::string& File, float X, float Y, float Angle,
                                             bool Contour)
{
    const bool v420 = Version == 420;
    TByteRecord r(Old400ValveAssemblySize(Version));
    // The numbers start right after the file name: width 15 at 9 puts them at 25 in 4.20, and
    // width 7 puts them at 17 before. The contour byte at p + 12 is then the last byte, 37 or 29.
    const size_t p = v420 ? 25 : 17;
    r.ShortText(9, v420 ? 15 : 7, File).Single(p, X).Single(p + 4, Y).Single(p + 8, Angle);
    r.Byte(p + 12, Contour ? 1 : 0);
    return r;
}

// Code 7: component data.
inline TByteRecord Old400ValveComponentRecord(const std::string& Manufacturer, const std::string& Type,
                                              const std::string& Description, float Weight)
{
    TByteRecord r(kOld400ValveComponentSize);
    r.ShortText(0, 15, Manufacturer).ShortText(16, 24, Type).ShortText(41, 24, Description).Single(66, Weight);
    return r;
}

// Code 5.
inline TByteRecord Old400ContourRecord(float X, float Y)
{
    return TByteRecord(kOld400ContourSize).Single(0, X).Single(4, Y);
}

// Code 8: a group with its colour index.
inline TByteRecord Old400GroupRecord(const std::string& Code, uint8_t ColorIndex)
{
    // The colour byte comes after the 5-wide code at 0, and byte 7 is not written.
    return TByteRecord(kOld400GroupSize).ShortText(0, 5, Code).Byte(6, ColorIndex);
}

// Code 6: the comment text as UTF-16 code units; lines end with 13 and the
// text with 3, which the caller includes.
inline TByteRecord Old400CommentsRecord(const std::u16string& Units)
{
    // Two bytes per unit, so an empty string gives an empty record; no terminator is added here.
    TByteRecord r(2 * Units.size());
    for (size_t i = 0; i < Units.size(); ++i) r.Word(2 * i, Units[i]);
    return r;
}

} // namespace qv::samples
