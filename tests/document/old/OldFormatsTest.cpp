// The pieces every old-generation reader shares: the record cursor that never
// reads past a record or the file, Single rounding, dates, the angle
// normalisation and pattern membership.
#include "document/old/OldFormats.h"
#include "model/HoleLists.h"
#include "model/ModelTypes.h"
#include "testkit/OldBytes.h"
#include "testkit/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qv;
using samples::TByteRecord;

// RoundSingle rounds a Single to four decimals, with exact halves going to the even digit.
TEST(OldFormats, RoundSingleToTenThousandthsTiesToEven)
{
    // (2k+1)/32 are the Singles that lie exactly halfway between two
    // ten-thousandths: 1/32 = 0.03125, 3/32 = 0.09375.
    const struct {
        float in;
        double out;
    } cases[] = {
        {12.7f, 12.7}, {0.03125f, 0.0312},      {0.09375f, 0.0938}, {-0.03125f, -0.0312}, {-0.09375f, -0.0938},
        {3.2f, 3.2},   {1234.5678f, 1234.5677}, {0.0f, 0.0},        {0.00004f, 0.0},      {0.00006f, 0.0001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_DOUBLE_EQ(RoundSingle(c.in), c.out);
    }
}

// Typed fields are read at byte offsets, and reads beyond the record size yield zero.
TEST(OldFormats, RecordFieldsAtOffsetsAndNothingOutside)
{
    TByteRecord b(40);
    // The fields sit back to back: byte 0, word 1–2, smallint 3–4, integer 5–8, single 9–12,
    // double 13–20, with the short text at 21.
    b.Byte(0, 0xFE).Word(1, 0xBEEF).SmallInt(3, -2).Integer(5, -123456).Single(9, 2.5f).Double(13, -1.25);
    b.ShortText(21, 10, "Öl-T");
    TOldRecord r(b.Bytes());
    EXPECT_EQ(r.Byte(0), 0xFE);
    // Word(0) of bytes 01 02 reading 0x0201 in the cursor test below shows that the layout is
    // little-endian.
    EXPECT_EQ(r.Word(1), 0xBEEF);
    EXPECT_EQ(r.SmallInt(3), -2);
    EXPECT_EQ(r.Integer(5), -123456);
    EXPECT_EQ(r.Single(9), 2.5f);
    EXPECT_EQ(r.Double(13), -1.25);
    EXPECT_EQ(r.ShortText(21, 10), "Öl-T"); // Windows-1252 in the file
    // 0xFE is nonzero, so the flag reads true.
    EXPECT_TRUE(r.Flag(0));

    // Beyond the record: zeros and empty texts, also for a field that only
    // starts inside it.
    EXPECT_EQ(r.Byte(40), 0);
    // The integer at 38 only has bytes 38 and 39 inside the 40-byte record; the missing upper
    // bytes read as zero, which matches the word at 38.
    EXPECT_EQ(r.Integer(38), static_cast<int32_t>(r.Word(38)));
    EXPECT_EQ(r.Double(1000), 0.0);
    EXPECT_EQ(r.ShortText(40, 10), "");
}

// A short text's length byte cannot reach past the field's width or past the end of the record.
TEST(OldFormats, ShortTextLengthByteIsCappedByTheFieldAndTheRecord)
{
    TByteRecord b(12);
    // The length 200 is capped to the field width of 5, so all of "ABCDE" comes back.
    b.RawShortText(0, 5, "ABCDE").Byte(0, 200); // damaged length byte
    // The length 9 is capped to 5 as well, so the result includes the two zero bytes after "XYZ".
    b.RawShortText(6, 5, "XYZ").Byte(6, 9);
    EXPECT_EQ(TOldRecord(b.Bytes()).RawShortText(0, 5), "ABCDE");
    // The second field's 5 bytes are all there, but only within the record.
    EXPECT_EQ(TOldRecord(b.Bytes()).RawShortText(6, 5), std::string_view("XYZ\0\0", 5));
    // With the record cut to 9 bytes, only bytes 7 and 8 of that field remain, giving "XY".
    EXPECT_EQ(TOldRecord(b.Bytes().substr(0, 9)).RawShortText(6, 5), "XY");
}

TEST(OldFormats, CursorNeverHandsOutAPartialRecord)
{
    // Seven bytes: a 3-byte record followed by a 4-byte integer fills the file exactly.
    TOldFile f(std::string("\x01\x02\x03\x04\x05\x06\x07", 7));
    TOldRecord r;
    ASSERT_TRUE(f.ReadRecord(3, r));
    EXPECT_EQ(r.Word(0), 0x0201);
    int32_t i = 0;
    ASSERT_TRUE(f.ReadInteger(i));
    // Bytes 04 05 06 07 read little-endian give 0x07060504.
    EXPECT_EQ(i, 0x07060504);
    // AtEnd means no bytes are left; HitEnd only turns true after a read has failed for lack of
    // them.
    EXPECT_FALSE(f.HitEnd());
    EXPECT_TRUE(f.AtEnd());
    uint8_t b = 0;
    EXPECT_FALSE(f.ReadByte(b));
    EXPECT_TRUE(f.HitEnd());

    TOldFile g(std::string(10, 'x'));
    // Asking for 11 of 10 bytes fails outright, instead of returning the 10 that exist.
    EXPECT_FALSE(g.ReadRecord(11, r));
    // A failed read leaves the record empty, not holding the old three bytes.
    EXPECT_EQ(r.Size(), 0u);
    EXPECT_TRUE(g.AtEnd()); // the rest is passed over, nothing more is read
    EXPECT_FALSE(g.ReadRecord(1, r));
}

TEST(OldFormats, LoadFileReadsEverythingOrReportsMissing)
{
    // Larger than one read buffer, so the file comes in several reads.
    std::string bytes(150000, 'a');
    // The distinct last byte shows that the final read buffer arrived intact.
    bytes.back() = 'z';
    const std::string path = test::WriteTempFile("old-whole.bin", bytes);
    TOldFile f;
    ASSERT_TRUE(f.LoadFile(path));
    ASSERT_EQ(f.Size(), bytes.size());
    // Seeking to the last byte and reading it back checks that the size and the content match.
    f.Seek(bytes.size() - 1);
    uint8_t last = 0;
    ASSERT_TRUE(f.ReadByte(last));
    EXPECT_EQ(last, 'z');

    EXPECT_FALSE(f.LoadFile("/nonexistent/folder/x.mnf"));
    // A failed load clears the earlier content, leaving Size at 0.
    EXPECT_EQ(f.Size(), 0u);
}

// TDateTime counts days from 30 December 1899, with the time of day as the fraction.
TEST(OldFormats, EncodeDateTimeAcceptsOnlyRealDatesAndTimes)
{
    TDateTime t = -1;
    ASSERT_TRUE(TryEncodeDateTime(1899, 12, 30, 0, 0, 0, t));
    EXPECT_EQ(t, 0.0);
    ASSERT_TRUE(TryEncodeDateTime(2000, 1, 1, 18, 0, 0, t));
    // 36526 days plus 18/24 gives 36526.75.
    EXPECT_DOUBLE_EQ(t, 36526.75);
    ASSERT_TRUE(TryEncodeDateTime(1996, 2, 29, 23, 59, 59, t));
    EXPECT_DOUBLE_EQ(t, 35124 + 86399.0 / 86400.0);

    // Each of these is rejected: 1997 is not a leap year, 1900 is a century year that is not a
    // leap year, month 0 and 13 do not exist, April has 30 days, year 0 is out of range, and 24,
    // 60 and 60 exceed the hour, minute and second.
    const int bad[][6] = {{1997, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {1996, 13, 1, 0, 0, 0},
                          {1996, 0, 1, 0, 0, 0},  {1996, 4, 31, 0, 0, 0}, {0, 1, 1, 0, 0, 0},
                          {1996, 1, 1, 24, 0, 0}, {1996, 1, 1, 0, 60, 0}, {1996, 1, 1, 0, 0, 60}};
    for (const auto& d : bad) {
        t = 7;
        EXPECT_FALSE(TryEncodeDateTime(d[0], d[1], d[2], d[3], d[4], d[5], t)) << d[0] << "-" << d[1] << "-" << d[2];
        // On failure the output keeps the value it had before the call.
        EXPECT_EQ(t, 7);
    }
}

// Whatever values are stored, both angles end up in [0, 360); the cases include NaN, both
// infinities, huge magnitudes and a tiny negative.
TEST(OldFormats, AngleNormalisationSurvivesAnyStoredValue)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double av, ar;
    } cases[] = {
        {std::nan(""), 90}, {inf, 0}, {-inf, 90}, {1e300, 0}, {-1e300, 90}, {30, 1e300}, {-1e-300, 0},
    };
    for (const auto& c : cases) {
        THoleData d;
        d.FaceNumber = 1;
        d.AngleValue = c.av;
        d.AngleRotation = c.ar;
        // FaceNumber is set to 1 before the call so that every case goes through the conversion on
        // the same face.
        ConvertOldAngle(d);
        EXPECT_GE(d.AngleValue, 0.0) << c.av << " " << c.ar;
        EXPECT_LT(d.AngleValue, 360.0) << c.av << " " << c.ar;
        EXPECT_GE(d.AngleRotation, 0.0) << c.av << " " << c.ar;
        EXPECT_LT(d.AngleRotation, 360.0) << c.av << " " << c.ar;
    }
}

// A leading "@0" to "@3" gives 0 to 270 degrees, and is stripped only when asked. "@4", a bare
// "@", or an "@" later in the text gives 0 and leaves the remark unchanged.
TEST(OldFormats, RotationPrefixOfTheFirstRemark)
{
    const struct {
        const char* in;
        bool remove;
        int rotation;
        const char* out;
    } cases[] = {
        {"@2X", true, 180, "X"}, {"@3", true, 270, ""}, {"@0P", false, 0, "@0P"}, {"@1P", false, 90, "@1P"},
        {"@4P", true, 0, "@4P"}, {"@", true, 0, "@"},   {"P@1", true, 0, "P@1"},  {"", true, 0, ""},
    };
    for (const auto& c : cases) {
        std::string remark = c.in;
        EXPECT_EQ(TakeRotationPrefix(remark, c.remove), c.rotation) << c.in;
        EXPECT_EQ(remark, c.out);
    }
}

// Each start opens a new pattern handle counted from 0; the start hole gets number 0 and the
// members after it get 1, 2 and so on.
TEST(OldFormats, PatternMembersNumberFromTheirStart)
{
    THoleList holes;
    TOldPatterns p;
    // start, member, member, single, start, member; a member before any
    // start stays single.
    const struct {
        bool starts, member;
        int handle, number;
    } seq[] = {
        {false, true, -1, -1},  {true, false, 0, 0}, {false, true, 0, 1}, {false, true, 0, 2},
        {false, false, -1, -1}, {true, true, 1, 0},  {false, true, 1, 1},
    };
    for (const auto& s : seq) {
        THole* h = holes.Add();
        // Row six both starts and is a member; starting wins, so it opens handle 1 with number 0.
        p.Apply(holes, h->FData, s.starts, s.member);
        EXPECT_EQ(h->FData.PatternHandle, s.handle);
        EXPECT_EQ(h->FData.PatternHoleNumber, s.number);
    }
}
