// mnf-inspect and its JSON: the keys other tools rely on, the forms of
// enumerations, sets and arrays, doubles that read back bit for bit, UTF-8
// text, the --geometry additions, the exit status and a failed write.
#include "core/Messages.h"
#include "core/Text.h"
#include "document/DesignFiles.h"
#include "document/Manifolds.h"
#include "inspect/JsonWriter.h"
#include "inspect/ManifoldJson.h"
#include "stream/QuorvaneFiles.h"
#include "testkit/OldDesigns.h"
#include "testkit/SampleDesigns.h"
#include "testkit/TestFiles.h"
#include "JsonReader.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <random>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using namespace qv;
using qv::test::ParseJson;
using qv::test::TJson;

namespace {

// Returns the raw bit pattern of a double, so that a comparison tells -0.0 from 0.0 and sees any
// change in the last bit, which EXPECT_EQ on the doubles themselves would not.
uint64_t Bits(double d)
{
    uint64_t b;
    // Copying the bytes instead of casting the pointer keeps the read of a double as an integer
    // defined; uint64_t and double are both eight bytes here.
    std::memcpy(&b, &d, 8);
    return b;
}

// ------------------------------------------------------------------

// Runs mnf-inspect with the arguments (already quoted for the shell).
test::TRunResult Inspect(const std::string& args) { return test::RunCommand("'" MNF_INSPECT "' " + args); }

// Wraps a path in single quotes for the shell, so names with a leading dash, spaces or bytes that
// are not UTF-8 reach mnf-inspect as one argument.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// A design with values in many corners of the document.
std::string RichDesign(const std::string& name, bool viewer = false)
{
    // The values between tags 2000 and 2999 are the ones the tests below read back under
    // Document.FData, so a changed tag here changes what those tests see.
    return test::WriteDesign(name,
                             [](TQuorvaneFile& f) {
                                 f.WriteVar(2000);
                                 // The doubles 0.1, 1e-300, denorm_min, -0.0, max and 1/3 are each
                                 // hard to print exactly; DoublesReadBackBitForBit reads them back
                                 // from Max, HoleFactor, MassDensity and CrossSectionMove.
                                 f.WriteDouble(2010, 0.1);
                                 f.WriteDouble(2020, 1e-300);
                                 f.WriteDouble(2030, std::numeric_limits<double>::denorm_min());
                                 f.WriteDouble(2041, -0.0);
                                 f.WriteDouble(2042, std::numeric_limits<double>::max());
                                 f.WriteDouble(2007, 1.0 / 3.0);
                                 // The two high bytes are single-byte text that TextIsUtf8 expects
                                 // back as the two UTF-8 characters it names, and the quote,
                                 // backslash, byte 0x01 and tab each need a JSON escape.
                                 f.WriteAnsiString(2040, "\xE4\x80 \"q\" \\ \x01\t/");
                                 // The two booleans go in descending tag order, which the
                                 // FileFlags check relies on to show that a set comes out in
                                 // ordinal order, not in tag order.
                                 f.WriteBoolean(2340, true);
                                 f.WriteBoolean(2310, true);
                                 // The value 9 has no name in its enumeration, so it must come out
                                 // as a number.
                                 f.WriteInteger(2774, 9);
                                 f.WriteInteger(2100, 0);
                                 f.WriteInteger(2130, 17);
                                 f.WriteVar(2999);
                                 // Two holes, numbered 4 and 5; the tests expect exactly two
                                 // entries in FHoleList, in this order, and one step of diameter
                                 // 10 in each under --geometry.
                                 test::WriteSimpleHole(f, 4);
                                 test::WriteSimpleHole(f, 5);
                             },
                             {.Viewer = viewer});
}

// The exact keys of Document in order: EXPECT_EQ on the vectors checks both order and
// completeness, so a key added, removed or moved in the writer must change this list too.
const std::vector<std::string> kDocumentKeys = {"FFileName",
                                                "fVELKStamp",
                                                "FData",
                                                "fHoleNumberOptions",
                                                "fEngravedItemNumbersOptions",
                                                "fPlotSettings",
                                                "fLayoutList",
                                                "FGroupList",
                                                "FHoleList",
                                                "FProject",
                                                "fToDo",
                                                "FRevisionList",
                                                "fRevisionLayoutList",
                                                "fSessionList",
                                                "fCutOutList",
                                                "fHoleTextList",
                                                "fAssemblyList",
                                                "fCrossList",
                                                "fMountingHoleDefinitionList",
                                                "fStartSession",
                                                "fBillOfMaterials",
                                                "fCalculateSettingsNew",
                                                "fCalcErrors",
                                                "fCalcErrorsTwoHoles",
                                                "fCalcErrorsTwoHolesActive",
                                                "fCheckers"};

// The exact keys of Document.FData in order, checked the same way as kDocumentKeys.
const std::vector<std::string> kDataKeys = {"FileType",
                                            "MeasuringUnits",
                                            "Decimals",
                                            "AngleDecimals",
                                            "Max",
                                            "DrawDashHoles",
                                            "CrossSectionInfo",
                                            "CalculateFlags",
                                            "FileFlags",
                                            "DrawFlags",
                                            "CalcHole",
                                            "SortSettings",
                                            "RotateFace",
                                            "FinishFace",
                                            "FinishFaceStyle",
                                            "ModifyDimensionsSettings",
                                            "Material",
                                            "HoleFactor",
                                            "MassDensity",
                                            "LayoutFile",
                                            "PrinterName",
                                            "PaperSize",
                                            "CurrentDrawing",
                                            "DrawProjectionMethode",
                                            "Properties",
                                            "CrossSectionMove",
                                            "DepthFromCutOut",
                                            "CurrentGroupCode",
                                            "ConstructionHoleFile",
                                            "ConnectAutomatically",
                                            "ScriptTextHeight",
                                            "TrimOptimizeDepth",
                                            "TrimOptimizeDiameterFactor",
                                            "TrimOptimizeHolesDepthToCenterLine",
                                            "TrimOptimizeHolesOffset",
                                            "TrimOptimizeCartridgesDepthToCenterLine",
                                            "TrimOptimizeCartridgesOffset",
                                            "HoleListChangedDateTime",
                                            "IncludeHoleTextMode",
                                            "IncludeHoleComments",
                                            "IncludeManufacturingNotes",
                                            "IncludeToleranceDiameter",
                                            "IncludeToleranceDepth",
                                            "Face6Alternate",
                                            "HeightIsoHoleNumber",
                                            "HeightIsoFaceNumber",
                                            "HeightIsoItemNumber",
                                            "HeightIsoError"};

using TKeys = std::vector<std::string>;

} // namespace

// Builds the JSON in process with InspectJson, passing the version, load result and warnings
// itself, then checks each key and the JSON kind of each value.
TEST(InspectJson, DocumentKeysAndValueForms)
{
    const std::string path = RichDesign("rich.mnf");
    TManifold m;
    ASSERT_TRUE(m.LoadFromFile(path));
    // DetectedVersion and LoadResult are what is passed here, not what the load found, so they
    // read 700 and true whatever the file holds.
    const TJson j = ParseJson(InspectJson(700, true, {"first", "second"}, m));

    EXPECT_EQ(j.Keys(), (TKeys{"DetectedVersion", "LoadResult", "Warnings", "Document"}));
    // The test reader keeps a number's text as written, so this checks the exact digits, not only
    // the value.
    EXPECT_EQ(j["DetectedVersion"].text, "700");
    EXPECT_EQ(j["LoadResult"].kind, TJson::Bool);
    EXPECT_TRUE(j["LoadResult"].b);
    EXPECT_EQ(j["Warnings"].Strings(), (TKeys{"first", "second"}));

    const TJson& doc = j["Document"];
    EXPECT_EQ(doc.Keys(), kDocumentKeys);
    EXPECT_EQ(doc["FFileName"].text, path);
    // These two lists come out as null for this design, not as empty arrays.
    EXPECT_EQ(doc["fCalcErrors"].kind, TJson::Null);
    EXPECT_EQ(doc["fCalcErrorsTwoHoles"].kind, TJson::Null);
    EXPECT_EQ(doc["fCalcErrorsTwoHolesActive"].kind, TJson::Bool);
    // fStartSession is checked only for its kind, a number.
    EXPECT_EQ(doc["fStartSession"].kind, TJson::Number);
    EXPECT_EQ(doc["fHoleNumberOptions"].Keys(), (TKeys{"MoveHoleNumbers", "HoleNumberTextHeight"}));
    EXPECT_EQ(doc["fEngravedItemNumbersOptions"].Keys(), (TKeys{"EngraveItemNumbers", "TextHeight", "FixedWidth",
                                                                "UseBorder", "InsertionPoint", "UseHoleTextSettings"}));
    // Lists are arrays, in file order.
    for (const char* list :
         {"fPlotSettings", "FGroupList", "FHoleList", "FRevisionList", "fRevisionLayoutList", "fSessionList",
          "fCutOutList", "fHoleTextList", "fAssemblyList", "fCrossList", "fMountingHoleDefinitionList"})
        EXPECT_EQ(doc[list].kind, TJson::Array) << list;
    // A list with state of its own (the selected layout) is an object that
    // holds its items as an array.
    EXPECT_EQ(doc["fLayoutList"]["fLayoutList"].kind, TJson::Array);
    // fCheckers is, like fLayoutList, an object that holds its items as an array.
    EXPECT_EQ(doc["fCheckers"]["fCheckerList"].kind, TJson::Array);
    ASSERT_EQ(doc["FHoleList"].items.size(), 2u);
    // The holes keep the order of the file: 4 before 5.
    EXPECT_EQ(doc["FHoleList"][0]["FData"]["HoleNumber"].text, "4");
    EXPECT_EQ(doc["FHoleList"][1]["FData"]["HoleNumber"].text, "5");
    // Without the geometry option no hole carries the Geometry key that
    // GeometryAddsDerivedValuesToEveryHole expects with it.
    EXPECT_FALSE(doc["FHoleList"][0].Has("Geometry"));
    EXPECT_EQ(doc["fCalculateSettingsNew"]["fData"]["Wallthickness"].kind, TJson::Number);

    const TJson& d = doc["FData"];
    EXPECT_EQ(d.Keys(), kDataKeys);
    EXPECT_EQ(d["Max"].Keys(), (TKeys{"X", "Y", "Z"}));
    EXPECT_EQ(d["CrossSectionInfo"].Keys(), (TKeys{"X", "Y", "Z"}));
    EXPECT_EQ(d["CrossSectionInfo"]["Z"].Keys(), (TKeys{"HoleNumber", "Coordinate"}));
    // The 17 written under tag 2130 by RichDesign lands here.
    EXPECT_EQ(d["CrossSectionInfo"]["Z"]["HoleNumber"].text, "17");
    EXPECT_EQ(d["SortSettings"].Keys(), (TKeys{"SortMethode", "SortOptions", "SortType", "SortLastHoleNumber"}));
    EXPECT_EQ(d["SortSettings"]["SortOptions"].Strings(), (TKeys{"soRearrangePatterns", "soMultiSort"}));
    EXPECT_EQ(d["ModifyDimensionsSettings"].Keys(), (TKeys{"Direction", "Value", "Coordinate", "ModifyDepth"}));
    EXPECT_EQ(d["Properties"].Keys(), (TKeys{"Title", "Bitmap", "Description", "Group", "Use", "LibraryFile"}));
    ASSERT_EQ(d["FinishFace"].kind, TJson::Array);
    // FinishFace is a fixed array of seven values, not an object.
    ASSERT_EQ(d["FinishFace"].items.size(), 7u);
    // An exact comparison: the text written must read back to the same double as the literal 3.2.
    EXPECT_EQ(d["FinishFace"][6].Num(), 3.2);
    EXPECT_EQ(d["CalcHole"].items.size(), 2u);
    // Enumerations by name; a stored value outside the enumeration as its number.
    EXPECT_EQ(d["MeasuringUnits"].text, "muMM");
    EXPECT_EQ(d["DrawDashHoles"].text, "dashNone");
    // Tag 2774 holds 9, outside the enumeration, so the value is a JSON number with text "9"
    // rather than a name.
    EXPECT_EQ(d["IncludeHoleTextMode"].kind, TJson::Number);
    EXPECT_EQ(d["IncludeHoleTextMode"].text, "9");
    // Sets in ordinal order, whatever the order of the tags.
    EXPECT_EQ(d["FileFlags"].Strings(), (TKeys{"ffAutoExport", "ffDepthToTip"}));
    EXPECT_EQ(d["DrawFlags"].kind, TJson::Array);
    // An empty set is an empty array, not null and not a missing key.
    EXPECT_TRUE(d["DrawFlags"].items.empty());
    EXPECT_EQ(d["HoleListChangedDateTime"].kind, TJson::Number);
    // The date-time goes out as its raw double and must read back equal to the loaded value.
    EXPECT_EQ(d["HoleListChangedDateTime"].Num(), m.Data().HoleListChangedDateTime);
}

// Each tricky double from RichDesign must read back with the same bits, in both pretty and compact
// output.
TEST(InspectJson, DoublesReadBackBitForBit)
{
    TManifold m;
    ASSERT_TRUE(m.LoadFromFile(RichDesign("doubles.mnf")));
    for (const bool pretty : {true, false}) {
        // The options are the geometry flag, off here, and the pretty flag taken from the loop.
        const TJson d = ParseJson(InspectJson(700, true, {}, m, {false, pretty}))["Document"]["FData"];
        // Each name only labels a failure message; the value is what the JSON read back.
        const struct {
            const char* name;
            double value;
        } cases[] = {
            {"0.1", d["Max"]["X"].Num()},    {"1e-300", d["Max"]["Y"].Num()}, {"denorm_min", d["Max"]["Z"].Num()},
            {"-0.0", d["HoleFactor"].Num()}, {"max", d["MassDensity"].Num()}, {"1/3", d["CrossSectionMove"].Num()},
        };
        // Listed in the same order as the cases above; the loop pairs them by index, so both lists
        // must change together.
        const double expected[] = {
            0.1,      1e-300, std::numeric_limits<double>::denorm_min(), -0.0, std::numeric_limits<double>::max(),
            1.0 / 3.0};
        // Comparing bits fails if -0.0 comes out as 0 or if denorm_min or max lose a digit.
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(Bits(cases[i].value), Bits(expected[i])) << cases[i].name;
    }
}

// Numbers with few decimals (whole ones, multiples of 1/1024) are written
// without to_chars: the text must be exactly what to_chars writes with 17
// significant digits, on both sides of every limit of that shortcut.
TEST(InspectJson, NumbersAreWrittenAsToCharsWritesThem)
{
    // Writes one double through a compact structure into a string sink; without Flush the buffered
    // text might not yet be in sink.Text.
    auto written = [](double d) {
        TJsonStringSink sink;
        json::TJsonStructure out(sink, false);
        out.Double(d);
        out.Out.Flush();
        return sink.Text;
    };
    // The reference text: to_chars in general format with 17 significant digits.
    auto expected = [](double d) {
        char text[64];
        return std::string(text, std::to_chars(text, text + sizeof text, d, std::chars_format::general, 17).ptr);
    };
    // Hand-picked values: signed zeros, whole numbers, multiples of 1/1024 such as 123456 +
    // 1/1024, values that are not (0.1, 1/2048, 1/3), numbers straddling 1e6, 1e15 and 1e16, 2^53,
    // and the smallest and largest doubles.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  30.0,
                                  12.5,
                                  -0.25,
                                  1.0 / 1024,
                                  1023.0 / 1024,
                                  0.1,
                                  12.7,
                                  1.0 / 3.0,
                                  1.0 / 2048,
                                  999999.0 + 1023.0 / 1024,
                                  1e6 + 0.5,
                                  1e6 - 0.5,
                                  1e15 - 1,
                                  1e15,
                                  1e15 + 2,
                                  1e16,
                                  9007199254740992.0,
                                  1e-5,
                                  123456.0009765625,
                                  -4503599627370496.5,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max()};
    // Around each limit and power of ten, in steps of 1/1024 and finer.
    std::mt19937_64 random(7);
    // Seeded with 7, so the same 400000 or so extra values come out on every run and a failure can
    // be repeated.
    for (int i = 0; i < 200000; ++i) {
        // A power of ten from 10^0 to 10^17 gives the size of the whole part.
        const double scale = std::pow(10.0, double(random() % 18));
        // The step runs from 1 down to 2^-13, so fractions both coarser and finer than 1/1024
        // occur.
        const double step = std::ldexp(1.0, -int(random() % 14));
        // An integer in [-1e6, 1e6] times the step, plus a whole part; for example 1000512 gives
        // 512, times 1/1024 is 0.5, and scale 1e6 with 500 adds floor(500000), so d is 500000.5.
        const double d =
            std::round(double(random() % 2000001) - 1e6) * step + std::floor(scale * double(random() % 1000) / 1000.0);
        // Either sign with equal chance.
        values.push_back(random() % 2 ? d : -d);
        // A random bit pattern reaches every exponent and mantissa; infinities and NaNs are
        // dropped, as JSON has no form for them.
        uint64_t bits = random();
        double any;
        std::memcpy(&any, &bits, 8);
        if (std::isfinite(any)) values.push_back(any);
    }
    // Only the first ten mismatches are reported so that a systematic fault does not flood the
    // log; written(d) is computed again just for the message.
    int faults = 0;
    for (const double d : values) {
        if (written(d) != expected(d) && ++faults <= 10) ADD_FAILURE() << written(d) << " written for " << expected(d);
    }
    // Fails the test once, whatever the number of mismatches.
    EXPECT_EQ(faults, 0);
}

// Texts go out in runs of plain bytes found eight at a time: every run must
// end where a byte-by-byte look ends it, wherever the byte that ends it falls.
TEST(InspectJson, PlainRunsEndWhereAByteNeedsEscaping)
{
    // The reference: the end of a run found one byte at a time with IsPlainJsonByte.
    auto byBytes = [](std::string_view s, size_t from) {
        while (from < s.size() && IsPlainJsonByte(static_cast<unsigned char>(s[from]))) ++from;
        return from;
    };
    // Candidates for ending a run: the lowest and highest control bytes, the quote, the backslash,
    // and high bytes from 0x80 to 0xFF.
    const unsigned char ends[] = {0x00, 0x1F, '"', '\\', 0x80, 0xC3, 0xFF};
    // Fill bytes next to those candidates (0x20 after the control range, neighbours of the quote
    // and backslash, 0x7E and 0x7F), so an off-by-one in the eight-byte test shows up.
    const unsigned char plain[] = {0x20, '!', '#', '[', ']', 0x7E, 0x7F};
    int faults = 0;
    // Sizes up to 40 cover runs shorter than one group of eight, several groups and a tail; every
    // start offset is tried, so groups need not start on a multiple of eight.
    for (size_t size = 0; size <= 40; ++size) {
        for (size_t at = 0; at <= size; ++at) {
            for (const unsigned char b : ends) {
                for (const unsigned char fill : plain) {
                    std::string s(size, char(fill));
                    // When at equals size no ending byte is placed and the run must reach the end.
                    if (at < size) s[at] = char(b);
                    for (size_t from = 0; from <= size; ++from) {
                        if (PlainJsonRunEnd(s, from) != byBytes(s, from) && ++faults <= 10)
                            ADD_FAILURE()
                                << "size " << size << ", byte " << int(b) << " at " << at << ", from " << from;
                    }
                }
            }
        }
    }
    EXPECT_EQ(faults, 0);
}

// An empty text may come as a view of nothing (an enumeration value without
// a name): it is written as an empty string, key or value.
TEST(InspectJson, EmptyTextsOfNoStorage)
{
    // An empty view with no storage, as Key, as String and as a raw Put, must give exactly the
    // text below.
    TJsonStringSink sink;
    json::TJsonStructure out(sink, false);
    out.BeginObject();
    out.Key(std::string_view());
    out.String(std::string_view());
    out.Key("k");
    // A raw Put of an empty view adds no bytes; the value after "k" comes only from String("").
    out.Out.Put(std::string_view());
    out.String("");
    out.EndObject();
    // Flush moves the buffered text into sink.Text before it is compared.
    out.Out.Flush();
    EXPECT_EQ(sink.Text, R"({"":"","k":""})");
}

TEST(InspectJson, TextIsUtf8)
{
    TManifold m;
    ASSERT_TRUE(m.LoadFromFile(RichDesign("text.mnf")));
    // The carriage return in the warning must be escaped and read back unchanged.
    const std::string json = InspectJson(700, true, {"line one\rline two"}, m);
    const TJson j = ParseJson(json);
    // Each single-byte character of the stored text comes out as its UTF-8 form, and the quote,
    // backslash, 0x01 and tab read back as they were.
    EXPECT_EQ(j["Document"]["FData"]["Material"].text, "ä€ \"q\" \\ \x01\t/");
    EXPECT_EQ(j["Warnings"][0].text, "line one\rline two");
    // A name that is not UTF-8 still gives valid JSON.
    m.FFileName = "/tmp/bl\xE4"
                  "ck\xC3.mnf";
    // The string is split after \xE4 so the hex escape stops there; each byte that is not valid
    // UTF-8, \xE4 before "c" and \xC3 before ".", becomes one U+FFFD.
    EXPECT_EQ(ParseJson(InspectJson(700, true, {}, m))["Document"]["FFileName"].text, "/tmp/bl\uFFFDck\uFFFD.mnf");
}

// A manifold with no file loaded is enough here, as only the warnings carry the long texts.
TEST(InspectJson, TextsLongerThanAnOutputBlock)
{
    // The text goes out in blocks of 64 KiB: a plain run longer than a block,
    // and escapes and multi-byte characters that fall on block edges, come
    // out whole.
    TManifold m;
    // 200000 plain bytes make one run several 64 KiB blocks long.
    const std::string plain(200000, 'x');
    std::string mixed;
    // Each 8-byte repeat holds a quote, a three-byte character, a newline, a backslash and 0x01,
    // so escapes and multi-byte characters fall at many points across block edges.
    for (int i = 0; i < 40000; ++i) mixed += "a\"\xE2\x82\xAC\n\\\x01";
    for (const bool pretty : {true, false}) {
        const TJson j = ParseJson(InspectJson(700, true, {plain, mixed}, m, {false, pretty}));
        EXPECT_EQ(j["Warnings"][0].text, plain);
        EXPECT_EQ(j["Warnings"][1].text, mixed);
    }
}

// The same output written through a file sink must match InspectJson's string byte for byte.
TEST(InspectJson, WrittenToAFileAsToAString)
{
    // A design whose text spans many blocks, with and without the geometry.
    const auto m = samples::LargeDesign(300);
    // With the geometry the text grows, so both sizes are checked.
    for (const bool geometry : {false, true}) {
        const TJsonOptions options{geometry, true};
        const std::string path = test::TempPath("large-" + std::to_string(geometry) + ".json");
        // O_TRUNC drops what an earlier run left in the file, so a shorter output is not followed
        // by old bytes.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        // The sink writes to the descriptor; the test closes it itself after writing.
        TJsonFileSink sink(fd);
        WriteInspectJson(sink, 700, true, {"a warning"}, *m, options);
        ::close(fd);
        const std::string text = InspectJson(700, true, {"a warning"}, *m, options);
        // More than ten blocks of 64 KiB, so the file path goes through many full-block writes and
        // a partial last one.
        EXPECT_GT(text.size(), 10u * 65536u);
        EXPECT_EQ(test::ReadBytes(path), text);
    }
}

// Both a write refused at once and one refused part way must end with status 2 and one line on
// standard error.
TEST(MnfInspect, FailedWriteIsAnError)
{
    const std::string design = test::TempPath("write-fail.mnf");
    // A design large enough that its output spans many blocks, so the size limit is reached after
    // some bytes have been written.
    samples::WriteLargeDesign(design, 300);
    const std::string err = test::TempPath("write-fail.err");
    const std::string run = "'" MNF_INSPECT "' " + Quoted(design);
    // A full disk refuses the first block; a file size limit takes the first
    // bytes and refuses a later block (the limit's signal ignored, so the
    // write fails instead).
    const struct {
        const char* name;
        std::string command;
    } cases[] = {
        {"full disk", run + " >/dev/full"},
        {"size limit", "trap '' XFSZ; ulimit -f 256; " + run + " >" + Quoted(test::TempPath("write-fail.out"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The parentheses keep the trap and ulimit to a subshell, and the redirection gathers the
        // standard error of the whole command.
        const int raw = std::system(("(" + c.command + ") 2>" + Quoted(err)).c_str());
        // The process must exit on its own; being killed by a signal such as SIGXFSZ would fail
        // here.
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 2);
        const std::string reason = test::ReadBytes(err);
        // rfind with position 0 is a prefix test: the message must start with this text.
        EXPECT_EQ(reason.rfind("mnf-inspect: cannot write the output: ", 0), 0u) << reason;
        // Exactly one newline, and it is the last byte: one line of explanation.
        EXPECT_EQ(reason.find('\n'), reason.size() - 1) << reason;
    }
}

// Status 0 for a loaded design, 1 for a file that opens but does not load, which still gives JSON,
// and 2 for usage or open errors, which give no output.
TEST(MnfInspect, ExitStatus)
{
    const std::string good = RichDesign("exit-good.mnf");
    const std::string junk = test::TempPath("exit-junk.mnf");
    // A thousand 'j' bytes open fine but are no design, so the JSON reports the failed load.
    test::WriteBytes(junk, std::string(1000, 'j'));
    const std::string folder = test::TempPath("exit-folder.mnf");
    // A directory whose name ends in .mnf passes the extension check but cannot be read as a file.
    std::filesystem::create_directories(folder);
    const struct {
        std::string args;
        int status;
        bool json;
    } cases[] = {
        {Quoted(good), 0, true},
        {"--compact " + Quoted(good), 0, true},
        {Quoted(good) + " --geometry", 0, true},
        {Quoted(junk), 1, true},
        {Quoted(test::TempPath("exit-missing.mnf")), 2, false},
        {Quoted(folder), 2, false},
        {"", 2, false},
        {"--bogus " + Quoted(good), 2, false},
        {Quoted(good) + " " + Quoted(good), 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const test::TRunResult r = Inspect(c.args);
        EXPECT_EQ(r.status, c.status);
        if (c.json) {
            EXPECT_EQ(r.err, "");
            const TJson j = ParseJson(r.out);
            // LoadResult is true only for status 0, and a failed load reports version -1.
            EXPECT_EQ(j["LoadResult"].b, c.status == 0);
            EXPECT_EQ(j["DetectedVersion"].text, c.status == 0 ? "700" : "-1");
        } else {
            EXPECT_EQ(r.out, "");
            // One line of explanation.
            ASSERT_FALSE(r.err.empty());
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        }
    }
}

// Reads one design saved both as a viewer and as a manifold file, each patched to a newer version.
TEST(MnfInspect, ViewerFilesAndWarnings)
{
    // The extension chooses the word order; a viewer file of a newer version warns.
    const std::string viewer = RichDesign("newer.MVF", true);
    const std::string manifold = RichDesign("newer.mnf", false);
    for (const std::string& path : {viewer, manifold}) {
        std::string bytes = test::ReadBytes(path);
        // Bytes 8 to 11 hold the version text; "8.02" makes the reader detect version 802, newer
        // than the 700 it writes.
        bytes.replace(8, 4, "8.02");
        test::WriteBytes(path, bytes);
    }
    const test::TRunResult v = Inspect(Quoted(viewer));
    ASSERT_EQ(v.status, 0) << v.err;
    const TJson jv = ParseJson(v.out);
    EXPECT_EQ(jv["DetectedVersion"].text, "802");
    // Only the viewer file warns of the newer version.
    EXPECT_EQ(jv["Warnings"].Strings(),
              (TKeys{"This file is saved with a newer version of Quorvane, some data might be lost!"}));
    EXPECT_EQ(jv["Document"]["FHoleList"].items.size(), 2u);
    EXPECT_EQ(jv["Document"]["FData"]["Max"]["X"].Num(), 0.1);

    const TJson jm = ParseJson(Inspect(Quoted(manifold)).out);
    // The same version in a manifold file gives no warning.
    EXPECT_TRUE(jm["Warnings"].items.empty());
    EXPECT_EQ(jm["Document"]["FHoleList"].items.size(), 2u);

    // --viewer and --manifold override the extension.
    const TJson forced = ParseJson(Inspect("--manifold " + Quoted(viewer)).out);
    // Read with the manifold reader, the viewer file raises no newer-version warning.
    for (const std::string& w : forced["Warnings"].Strings()) EXPECT_EQ(w.find("newer version"), std::string::npos);
    // With the other word order Max.X no longer decodes to 0.1, so its text differs.
    EXPECT_NE(forced["Document"]["FData"]["Max"]["X"].text, jv["Document"]["FData"]["Max"]["X"].text);

    // Every message of the load, in order.
    const std::string cut = test::WriteDesign("cut.mnf",
                                              [](TQuorvaneFile& f) {
                                                  // A hole section for hole 3 that closes without
                                                  // steps, then a data section that is never closed,
                                                  // as the file has no end.
                                                  f.WriteVar(10000);
                                                  f.WriteInteger(10010, 3);
                                                  f.WriteVar(19999); // a hole without steps is reported
                                                  f.WriteVar(2000);
                                              },
                                              {.WithEnd = false});
    const test::TRunResult c = Inspect(Quoted(cut));
    // The load still succeeds despite both problems, so the status is 0.
    ASSERT_EQ(c.status, 0);
    const auto warnings = ParseJson(c.out)["Warnings"].Strings();
    ASSERT_EQ(warnings.size(), 2u);
    // The hole error comes first and the truncation warning last, in the order the load met them.
    EXPECT_EQ(warnings[0].rfind("Error in hole 3", 0), 0u) << warnings[0];
    EXPECT_EQ(warnings[1], kTruncatedFileWarning);
}

// With --geometry each hole gains a Geometry object with these keys in this order.
TEST(MnfInspect, GeometryAddsDerivedValuesToEveryHole)
{
    const std::string path = RichDesign("geometry.mnf");
    const test::TRunResult r = Inspect("--geometry " + Quoted(path));
    ASSERT_EQ(r.status, 0) << r.err;
    const TJson holes = ParseJson(r.out)["Document"]["FHoleList"];
    ASSERT_EQ(holes.items.size(), 2u);
    for (const TJson& hole : holes.items) {
        const TJson& g = hole["Geometry"];
        EXPECT_EQ(g.Keys(),
                  (TKeys{"ORingFound", "HasUnderCut", "MaxDepth", "MaxDiameter", "MaxDrillDiameter", "HasThread",
                         "LocatingShoulder", "PortCount", "IsSimpleORing", "PortName", "Steps"}));
        // The simple hole has a single step of diameter 10, so MaxDiameter is 10.
        EXPECT_EQ(g["MaxDiameter"].Num(), 10.0);
        ASSERT_EQ(g["Steps"].items.size(), 1u);
        EXPECT_EQ(g["Steps"][0].Keys(),
                  (TKeys{"TipHeight", "ConeDepth", "CylinderStartDepth", "CylinderTipHeight", "CylinderTipStartDepth",
                         "CylinderTipEndDiameter", "CylinderHeight", "ThreadEnd", "ThreadReelLength", "IsPort",
                         "PortName", "PortDiameter", "PortCenter", "MaxDiam", "PrintRemark", "RemarkCode", "RemarkText",
                         "RemarkPortText"}));
    }
}

TEST(MnfInspect, FileNameThatIsNotUtf8)
{
    // The name is split after \xE4 so that the hex escape ends before "ck".
    const std::string path = RichDesign("bl\xE4"
                                        "ck.mnf");
    const test::TRunResult r = Inspect(Quoted(path));
    ASSERT_EQ(r.status, 0) << r.err;
    // Parsing succeeds only if the output is valid UTF-8.
    const TJson j = ParseJson(r.out); // throws on malformed UTF-8
    const std::string name = j["Document"]["FFileName"].text;
    // Only the tail of the name is compared, as the temporary folder in front of it may vary.
    const std::string expected = "/bl\uFFFDck.mnf";
    ASSERT_GE(name.size(), expected.size());
    EXPECT_EQ(name.substr(name.size() - expected.size()), expected);
}

// Each older format must load, report its own version and give the document as converted.
TEST(MnfInspect, OldFilesShowTheirVersionAndTheConvertedDocument)
{
    for (const int version : samples::OldVersions()) {
        SCOPED_TRACE(version);
        const std::string path = test::WriteTempFile(samples::OldDesignFileName(version), samples::OldDesign(version));
        TManifold m;
        // The design is also loaded in process, to compare hole count and project title.
        ASSERT_TRUE(m.LoadFromFile(path));

        const test::TRunResult r = Inspect(Quoted(path));
        ASSERT_EQ(r.status, 0) << r.err;
        const TJson j = ParseJson(r.out);
        EXPECT_EQ(j["DetectedVersion"].text, std::to_string(version));
        EXPECT_TRUE(j["LoadResult"].b);
        EXPECT_TRUE(j["Warnings"].items.empty());
        const TJson& d = j["Document"];
        // The JSON holds as many holes as the in-process load finds.
        EXPECT_EQ(d["FHoleList"].items.size(), static_cast<size_t>(m.HoleList().Count()));
        EXPECT_EQ(d["FProject"]["FData"]["ProjectTitle"].text, m.Project().FData.ProjectTitle);
        // Each converted old design shows two plot settings.
        EXPECT_EQ(d["fPlotSettings"].items.size(), 2u);
    }
}

// The reader follows the viewer's table of design files; another name is
// refused in one line unless a reader is forced; "--" ends the options.
TEST(MnfInspect, DesignFilesByTheTable)
{
    // Each entry of kDesignFileTypes, with its extension in upper case, must be accepted under the
    // reader the table gives.
    for (const TDesignFileType& t : kDesignFileTypes) {
        const std::string path = RichDesign("table" + AsciiUpper(t.Extension), t.ViewerFile);
        SCOPED_TRACE(path);
        const test::TRunResult r = Inspect(Quoted(path));
        ASSERT_EQ(r.status, 0) << r.err;
        // The viewer reader leaves out the fields a viewer file has no
        // room for: each kind read with the other reader differs.
        const test::TRunResult other = Inspect((t.ViewerFile ? "--manifold " : "--viewer ") + Quoted(path));
        EXPECT_NE(r.out, other.out);
    }
    const std::string text = test::TempPath("table.txt");
    std::filesystem::copy_file(RichDesign("table-source.mnf"), text);
    const test::TRunResult refused = Inspect(Quoted(text));
    // An extension outside the table is refused with status 1, no output and the one-line message
    // below.
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "mnf-inspect: \"" + text + "\" could not be opened: the accepted extensions are .mnf and .mvf\n");
    // Forcing a reader accepts a file whatever its extension.
    EXPECT_EQ(Inspect("--manifold " + Quoted(text)).status, 0);

    const std::string odd = test::TempPath("-odd.mnf");
    std::filesystem::copy_file(RichDesign("odd-source.mnf"), odd);
    // Running from the file's folder makes the argument start with a dash.
    const std::string cd = "cd " + Quoted(std::filesystem::path(odd).parent_path().string()) + " && ";
    // After "--" the dashed name is taken as a file, not an option.
    const test::TRunResult dashed = test::RunCommand(cd + "'" MNF_INSPECT "' --compact -- -odd.mnf");
    ASSERT_EQ(dashed.status, 0) << dashed.err;
    EXPECT_TRUE(ParseJson(dashed.out)["LoadResult"].b);
    // Without "--" the name is read as an unknown option, which is a usage error.
    EXPECT_EQ(test::RunCommand(cd + "'" MNF_INSPECT "' -odd.mnf").status, 2); // without "--" an option
}
