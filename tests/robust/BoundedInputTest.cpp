// Crafted files must not make a load cost memory, time or messages out of
// proportion to their size: a repeated message is shown a few times and then
// summed up, a load stops at the hole limit, and what a load keeps stays
// within a fixed multiple of the file's size.
#include "core/LargeMemory.h"
#include "core/Messages.h"
#include "document/Manifolds.h"
#include "stream/QuorvaneFiles.h"
#include "testkit/LoadedDesign.h"
#include "testkit/OldBytes400.h"
#include "testkit/OldDesigns.h"
#include "testkit/SampleDesigns.h"
#include "testkit/TestFiles.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace qv {
namespace {

// A current-format file of `holes` empty hole records (start and end tag).
std::string EmptyHoles(int holes)
{
    std::string bytes =
        test::ReadBytes(test::WriteDesign("empty-holes.mnf", [](TQuorvaneFile&) {}, {.WithEnd = false}));
    const std::string pair = test::Words({10000, 0, 0, 19999, 0, 0});
    bytes.reserve(bytes.size() + pair.size() * size_t(holes) + 6);
    for (int i = 0; i < holes; ++i) bytes += pair;
    return bytes + test::Words({1999, 0, 0});
}

// A 4.20 file of nothing but hole codes with their records.
std::string BareHoleCodes420(int holes)
{
    using namespace samples;
    TByteFile f = Old400File(420, TOld400Header{});
    for (int i = 0; i < holes; ++i) Old400AddTyped(f, 1, Old400HoleRecord({.Number = uint16_t(i + 1)}));
    return f.Bytes();
}

struct TLoad {
    bool Loaded = false;
    int Holes = 0;
    std::vector<std::string> Texts;
};

TLoad LoadBytes(const std::string& bytes, int maxHoles = kMaxHoles)
{
    TManifold m;
    m.MaxHoles = maxHoles;
    TMessageCollector messages;
    TLoad r;
    r.Loaded = m.LoadFromBytes({bytes, "crafted.mnf", 0.0}, false, false);
    r.Holes = m.HoleList().Count();
    r.Texts = messages.Texts();
    return r;
}

TEST(BoundedInput, RepeatedMessageIsSummedUp)
{
    const std::string noDiameters = "No diameters found!";
    const struct {
        int holes;
        int shown;
        const char* summary;
    } cases[] = {
        {3, 3, nullptr},
        {10, 10, nullptr},
        {11, 10, "\u2026 and 1 more holes without diameters."},
        {250, 10, "\u2026 and 240 more holes without diameters."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.holes) + " holes without steps");
        const TLoad r = LoadBytes(EmptyHoles(c.holes));
        EXPECT_TRUE(r.Loaded);
        EXPECT_EQ(r.Holes, c.holes); // every hole is kept, each with its added step
        int shown = 0;
        for (const std::string& t : r.Texts) shown += t.find(noDiameters) != std::string::npos;
        EXPECT_EQ(shown, c.shown);
        ASSERT_EQ(r.Texts.size(), size_t(c.shown) + (c.summary ? 1 : 0));
        // The first ones are shown as they are, in file order.
        EXPECT_EQ(r.Texts[0].rfind("Error in hole 0: No diameters found!", 0), 0u) << r.Texts[0];
        if (c.summary) { EXPECT_EQ(r.Texts.back(), c.summary); }
    }
    // Each load counts on its own.
    TManifold m;
    TMessageCollector messages;
    const std::string bytes = EmptyHoles(12);
    m.LoadFromBytes({bytes, "a.mnf", 0.0}, false, false);
    m.LoadFromBytes({bytes, "a.mnf", 0.0}, false, false);
    EXPECT_EQ(messages.Entries().size(), 22u);
}

// The load stops at the hole limit in every generation, keeps the holes read
// and says why the rest is missing.
TEST(BoundedInput, LoadStopsAtTheHoleLimit)
{
    struct TCase {
        std::string name;
        std::string bytes;
    };
    std::vector<TCase> cases = {{"current format", EmptyHoles(40)}, {"4.20 hole codes", BareHoleCodes420(40)}};
    for (const int version : samples::OldVersions())
        cases.push_back({"old sample " + std::to_string(version), samples::OldDesign(version)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TLoad all = LoadBytes(c.bytes);
        ASSERT_TRUE(all.Loaded);
        ASSERT_GE(all.Holes, 2);
        for (const std::string& t : all.Texts) EXPECT_NE(t, kTooManyHolesWarning);
        const int limit = all.Holes - 1;
        const TLoad cut = LoadBytes(c.bytes, limit);
        EXPECT_TRUE(cut.Loaded);
        EXPECT_EQ(cut.Holes, limit);
        int warnings = 0;
        for (const std::string& t : cut.Texts) {
            warnings += t == kTooManyHolesWarning;
            EXPECT_NE(t, kTruncatedFileWarning); // a limit, not a damaged file
        }
        EXPECT_EQ(warnings, 1);
    }
    // Exactly at the limit nothing is left out.
    const TLoad full = LoadBytes(EmptyHoles(30), 30);
    EXPECT_EQ(full.Holes, 30);
    for (const std::string& t : full.Texts) EXPECT_NE(t, kTooManyHolesWarning);
}

#if defined(__SANITIZE_ADDRESS__)
#define QV_HEAP_COUNTED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_HEAP_COUNTED 0
#endif
#endif
#ifndef QV_HEAP_COUNTED
#define QV_HEAP_COUNTED 1
#endif

// The heap, the allocator's own mappings and the large-page rooms of big
// lists.
size_t HeldMemory()
{
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd + LargeMemoryInUse();
}

constexpr size_t kLargeBlockSlack = size_t(4) << 20;

// What a loaded document of a crafted file keeps on the heap, as a multiple
// of the file's size. The worst record is the smallest one that makes the
// largest object: an empty hole (12 bytes) gets a hole and a step, about
// 740 bytes together.
TEST(BoundedInput, DocumentStaysWithinItsFileSize)
{
    if (!QV_HEAP_COUNTED) GTEST_SKIP() << "the sanitizer's allocator keeps its own books";
    const struct {
        const char* name;
        std::string bytes;
        double bound;
    } cases[] = {
        {"empty holes", EmptyHoles(20000), 64.0},
        {"4.20 hole codes", BareHoleCodes420(20000), 64.0},
        {"3.00 zeros", std::string(134 * 5000, '\0'), 64.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMessageCollector quiet;
        const size_t before = HeldMemory();
        auto m = std::make_unique<TManifold>();
        ASSERT_TRUE(m->LoadFromBytes({c.bytes, "crafted.mnf", 0.0}, false, false));
        const size_t after = HeldMemory();
        // Big lists take whole 2 MiB pages: the last one of each list may be
        // nearly empty, a fixed cost of a few MB whatever the file.
        const double fixed = double(kLargeBlockSlack);
        const double ratio = (double(after - before) - fixed) / double(c.bytes.size());
        RecordProperty(std::string("ratio ") + c.name, std::to_string(ratio));
        EXPECT_LE(ratio, c.bound) << (after - before) << " bytes kept for a file of " << c.bytes.size();
    }
}

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Loads the design at path twice and returns the pages the second load
// faulted in (negative when a load failed).
long PagesOfASecondLoad(const std::string& path)
{
    TFileContent content;
    std::string why;
    if (!ReadFileContent(path, content, why)) return -1;
    const TMessageCollector quiet;
    auto load = [&] {
        TManifold m;
        return m.LoadFromBytes({content.Bytes, path, content.Time}, false, false) && m.HoleList().Count() == 10000;
    };
    if (!load()) return -2; // the first load makes the room
    const long before = MinorFaults();
    if (!load()) return -2;
    return MinorFaults() - before;
}

constexpr const char* kReloadProbe = "QV_RELOAD_PROBE";

// Opening one design after another: the next load takes the room the closed
// one gave back, instead of faulting in its pages anew (a page fault costs
// microseconds on a virtual machine, and a design of 10,000 holes holds
// thousands of pages). The loads run in a fresh process, as a viewer that
// only opens files: this one, run again with only this test and told so by
// the environment: this process has built and loaded designs of its own,
// which leave its heap grown and its allocator's thresholds raised.
TEST(BoundedInput, NextLoadReusesTheRoomOfTheClosedDesign)
{
    if (!QV_HEAP_COUNTED) GTEST_SKIP() << "the sanitizer's allocator keeps its own books";
    if (const char* probe = std::getenv(kReloadProbe)) {
        // The fresh process: the design's path, then where the answer goes.
        const std::string args = probe;
        const size_t tab = args.find('\t');
        ASSERT_NE(tab, std::string::npos);
        test::WriteBytes(args.substr(tab + 1), std::to_string(PagesOfASecondLoad(args.substr(0, tab))));
        return;
    }
    const std::string path = test::TempPath("reopened.mnf");
    samples::WriteLargeDesign(path, 10000);
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    const std::string answer = test::TempPath("reopened.pages");
    const test::TRunResult run = test::RunCommand(
        "env -u GTEST_OUTPUT " + std::string(kReloadProbe) + "='" + path + "\t" + answer + "' '" +
        std::string(self, size_t(n)) + "' --gtest_filter=BoundedInput.NextLoadReusesTheRoomOfTheClosedDesign");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const long pages = std::stol(test::ReadBytes(answer));
    ASSERT_GE(pages, 0) << "the loads failed";
    RecordProperty("pages faulted", std::to_string(pages));
    // Lists kept in heap blocks were given back to the system at every close
    // and faulted in again: about 1,000 pages for this design.
    EXPECT_LE(pages * 4096L, long(std::filesystem::file_size(path)) / 16)
        << pages << " pages faulted in by a repeated load";
}

// A big file need not stay in memory beside the document built from it:
// the loader gives back the pages of the records it has read. It must never
// read them again (they read as zeros then), so the document must be the
// same as one loaded from bytes that stay.
TEST(BoundedInput, PagesOfReadRecordsAreGivenBack)
{
    const std::string path = test::TempPath("passed.mnf");
    samples::WriteLargeDesign(path, 10000);
    TFileContent content;
    std::string why;
    ASSERT_TRUE(ReadFileContent(path, content, why)) << why;
    const std::string kept(content.Bytes.View());
    ASSERT_GE(kept.size(), 2 * kLargePage) << "too small a design to give back a large page";

    const TMessageCollector messages;
    TManifold expected, loaded;
    ASSERT_TRUE(expected.LoadFromBytes({kept, path, content.Time}, false, false));
    TFileBytes passable{content.Bytes, path, content.Time};
    passable.Passable = &content.Bytes;
    ASSERT_TRUE(loaded.LoadFromBytes(passable, false, false));
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_EQ(loaded.HoleList().Count(), 10000);

    // The file's first page, the header and the first holes, was given back,
    // and so was everything up to its last stretch: the large page a file
    // ends in goes back in small pages as the last records are read, not
    // whole after the load.
    EXPECT_EQ(content.Bytes.View().substr(0, 4096), std::string(4096, '\0'));
    const size_t lastStretch = size_t(512) << 10;
    EXPECT_EQ(content.Bytes.View().substr(0, kept.size() - lastStretch).find_first_not_of('\0'), std::string::npos);
    EXPECT_EQ(test::Differences(test::FlatDocument(expected), test::FlatDocument(loaded)), test::TFlat{});
}

} // namespace
} // namespace qv
