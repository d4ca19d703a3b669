// A field cut off by the end of the file is never stored in part. The demo
// designs hold every record kind; for each tag in them, the file is cut at
// every byte inside that field (its header and its payload), and the
// document loaded from it must equal the one loaded from the file cut just
// before the field: the field keeps its default or previous value, nothing
// read before the cut is lost, and the load ends with the truncation warning.
#include "Damage.h"
#include "core/Messages.h"
#include "document/Manifolds.h"
#include "testkit/Flatten.h"
#include "testkit/LoadedDesign.h"
#include "testkit/TestFiles.h"
#include "stream/QuorvaneFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qv {
namespace {

constexpr size_t kHeaderSize = 40;

// One field as the stream meets it: where its header starts, its tag and
// its payload length.
struct TField {
    size_t At;
    uint16_t Tag;
    uint16_t Length;
};

std::vector<TField> FieldsOf(const std::string& bytes, bool viewer)
{
    std::vector<TField> fields;
    auto word = [&](size_t at) { return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8); };
    for (size_t at = kHeaderSize; at + 6 <= bytes.size();) {
        uint16_t tag = word(at), length = word(at + 4);
        if (viewer) std::swap(tag, length);
        fields.push_back({at, tag, length});
        at += 6 + length;
    }
    return fields;
}

struct TLoaded {
    bool Loaded = false;
    test::TFlat Flat;
    std::vector<std::string> Messages;
};

TLoaded LoadPrefix(const std::string& bytes, size_t length, bool viewer)
{
    TMessageCollector messages;
    TManifold m;
    TLoaded r;
    r.Loaded = m.LoadFromBytes({std::string_view(bytes).substr(0, length), "cut.mnf", 45000.0}, viewer, false);
    r.Flat = test::FlatDocument(m);
    r.Messages = messages.Texts();
    return r;
}

std::string Show(const test::TFlat& differences)
{
    std::string s;
    for (const auto& [path, value] : differences) s += " " + path + "=" + value;
    return s;
}

TEST(CutOffField, NoFieldIsEverStoredInPart)
{
    for (const auto& [name, viewer] : {std::pair{"demo.mnf", false}, std::pair{"demo.mvf", true}}) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadSample(name);
        ASSERT_GT(bytes.size(), kHeaderSize) << "samples/" << name << " is missing";
        // The first field of each tag; record start and end tags included.
        std::map<uint16_t, TField> firstOfTag;
        for (const TField& f : FieldsOf(bytes, viewer)) firstOfTag.try_emplace(f.Tag, f);
        ASSERT_GT(firstOfTag.size(), 100u) << "the demo should hold every record kind";

        TFaults faults(std::string("fields of ") + name + " cut off");
        for (const auto& [tag, field] : firstOfTag) {
            if (tag == 1999) continue; // the end of the file itself
            const TLoaded before = LoadPrefix(bytes, field.At, viewer);
            const std::string where = "tag " + std::to_string(tag) + " at byte " + std::to_string(field.At);
            if (!before.Loaded || before.Messages.empty() || before.Messages.back() != kTruncatedFileWarning)
                faults.Add(where + ": the file cut before the field does not load as a truncated file");
            for (size_t k = 1; k < 6u + field.Length; ++k) {
                const TLoaded cut = LoadPrefix(bytes, field.At + k, viewer);
                const std::string at = where + ", cut after " + std::to_string(k) + " of its " +
                                       std::to_string(6 + field.Length) + " bytes";
                if (!cut.Loaded) faults.Add(at + ": the load failed");
                if (cut.Messages != before.Messages) faults.Add(at + ": other messages than without the field");
                const test::TFlat changed = test::Differences(before.Flat, cut.Flat);
                if (!changed.empty()) faults.Add(at + ": part of the field was stored:" + Show(changed));
            }
        }
    }
}

// Far from the end of the data the loader reads a step's leading fields one
// after the other when they come in the design program's order, and falls
// back to its loop when they do not. Whatever the order and the lengths, a
// file must load the same there as near its end, where every field goes
// through the loop: the same bytes are loaded once as they are and once with
// 128 KiB of zeros after the end tag, which no reader reaches.
TEST(CutOffField, FieldsFarFromTheEndReadTheSameAsNearIt)
{
    using TBody = std::function<void(TQuorvaneFile&)>;
    auto number = [](TQuorvaneFile& f) { f.WriteInteger(20010, 3); };
    auto diameter = [](TQuorvaneFile& f) { f.WriteDouble(20100, 12.5); };
    auto depth = [](TQuorvaneFile& f) { f.WriteDouble(20110, 30.0); };
    auto remark = [](TQuorvaneFile& f) { f.WriteString(20300, "'P' pressure port"); };
    // A step number with a 10-byte payload: the loader reads its 4 bytes
    // and takes the next header from inside the payload (an empty one).
    auto wideNumber = [](TQuorvaneFile& f) {
        f.WriteVarInfo({20010, 0, 10});
        const std::string payload = test::Words({7, 0, 0, 0, 0});
        f.WriteBytes(payload.data(), payload.size());
    };
    const struct {
        const char* name;
        std::vector<TBody> fields;
    } steps[] = {
        {"the writer's order", {number, diameter, depth, remark}},
        {"depth before diameter", {number, depth, diameter, remark}},
        {"no number", {diameter, depth, remark}},
        {"no diameter", {number, depth, remark}},
        {"remark first", {remark, number, diameter, depth}},
        {"a wide number", {wideNumber, diameter, depth}},
        {"the number twice", {number, number, diameter, depth}},
    };
    std::vector<std::pair<std::string, std::pair<std::string, bool>>> files;
    for (const bool viewer : {false, true}) {
        for (const auto& step : steps) {
            const std::string path = test::WriteDesign("order.mnf",
                                                       [&](TQuorvaneFile& f) {
                                                           f.WriteVar(10000);
                                                           f.WriteInteger(10010, 1);
                                                           f.WriteVar(20000);
                                                           for (const TBody& field : step.fields) field(f);
                                                           f.WriteVar(29999);
                                                           f.WriteVar(19999);
                                                       },
                                                       {.Viewer = viewer});
            files.push_back(
                {std::string(step.name) + (viewer ? " (viewer file)" : ""), {test::ReadBytes(path), viewer}});
        }
    }
    files.push_back({"demo.mnf", {ReadSample("demo.mnf"), false}});
    files.push_back({"demo.mvf", {ReadSample("demo.mvf"), true}});
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        const auto& [bytes, viewer] = file;
        ASSERT_GT(bytes.size(), kHeaderSize);
        const std::string padded = bytes + std::string(128 * 1024, '\0');
        const TLoaded near = LoadPrefix(bytes, bytes.size(), viewer);
        const TLoaded far = LoadPrefix(padded, padded.size(), viewer);
        EXPECT_TRUE(near.Loaded);
        EXPECT_EQ(far.Loaded, near.Loaded);
        EXPECT_EQ(far.Messages, near.Messages);
        EXPECT_EQ(Show(test::Differences(near.Flat, far.Flat)), "");
    }
}

} // namespace
} // namespace qv
