// Groups: the group record of a file, looking groups up by code without
// regard to letter case in any script, colours, merging and sorting.
#include "core/Messages.h"
#include "document/Manifolds.h"
#include "model/GroupLists.h"
#include "testkit/Flatten.h"
#include "testkit/LoadedDesign.h"
#include "testkit/TestFiles.h"
#include "testkit/WriteGroups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qv;

namespace {

// Builds a group with only the code and colour set, so every other field keeps the default of a
// fresh TGroup; the record tests compare whole groups against it.
TGroup MakeGroup(const std::string& code, TColor color)
{
    TGroup g;
    g.FData.Code = code;
    g.FData.Color = color;
    return g;
}

// Colours count up from 1 in the order of codes, so a group's colour tells where it stood before a
// sort or append: {"T", "P"} gives T colour 1 and P colour 2.
void AddGroups(TGroupList& l, const std::vector<std::string>& codes)
{
    TColor c = 1;
    for (const auto& code : codes) l.Add()->Assign(MakeGroup(code, c++));
}

std::vector<std::string> Codes(const TGroupList& l)
{
    std::vector<std::string> out;
    for (const auto& g : l) out.push_back(g->FData.Code);
    return out;
}

} // namespace

// ---------------------------------------------------------- group record

TEST(GroupRecord, EveryFieldRoundTripsInFileOrder)
{
    // The first group gets every field from the sample filler; the second sets a few fields by
    // hand, so a field that two records share can't hide a mix-up between them.
    TGroup first;
    samples::FillSampleGroup(first);
    TGroup second = MakeGroup("Tank", 0x00FF0000);
    second.FData.Fill = 200;
    second.FData.Flow = 12.5;
    second.FData.MaxSpeed = 2.0;

    const auto r = test::LoadDesign("groups-all.mnf", [&](TQuorvaneFile& f) {
        samples::WriteGroup(f, first);
        samples::WriteGroup(f, second);
    });
    // A clean load leaves no warnings or messages.
    EXPECT_TRUE(r.Texts.empty());
    ASSERT_EQ(r.M->GroupList().Count(), 2);
    // Flat covers every field, so a single field read into the wrong place fails the comparison.
    EXPECT_EQ(test::Flat(*r.M->GroupList().First()), test::Flat(first));
    EXPECT_EQ(test::Flat(*r.M->GroupList().Last()), test::Flat(second));
}

TEST(GroupRecord, AbsentFieldsKeepTheirDefaults)
{
    const auto r = test::LoadDesign("groups-min.mnf", [](TQuorvaneFile& f) {
        // An open tag followed at once by the close tag gives a group with no fields at all.
        f.WriteVar(5000);
        f.WriteVar(5999);
        f.WriteVar(5000); // code and colour only
        f.WriteString(5100, "P");
        f.WriteInteger(5200, 255);
        f.WriteVar(5999);
    });
    ASSERT_EQ(r.M->GroupList().Count(), 2);
    // The empty record must equal a default-built group.
    EXPECT_EQ(test::Flat(*r.M->GroupList().First()), test::Flat(TGroup{}));
    EXPECT_EQ(test::Flat(*r.M->GroupList().Last()), test::Flat(MakeGroup("P", 255)));
}

TEST(GroupRecord, FillKeepsTheLowByteRepeatsKeepTheLastValueUnknownTagsSkipped)
{
    const auto r = test::LoadDesign("groups-odd.mnf", [](TQuorvaneFile& f) {
        f.WriteVar(5000);
        // The code is written twice: the reader keeps the last value, "B".
        f.WriteString(5100, "A");
        f.WriteString(5100, "B");
        // 0x1234 does not fit the fill, and only its low byte 0x34 is kept.
        f.WriteInteger(5300, 0x1234);
        f.WriteDouble(5150, 99.0);       // unknown to this reader
        f.WriteInteger(5200, -16777216); // stored as read
        f.WriteVar(5999);
        f.WriteVar(5000);
        // -1 has the low byte 0xFF, so the second group's fill is 255.
        f.WriteInteger(5300, -1);
        f.WriteVar(5999);
    });
    ASSERT_EQ(r.M->GroupList().Count(), 2);
    const TGroupData& d = r.M->GroupList().First()->FData;
    EXPECT_EQ(d.Code, "B");
    EXPECT_EQ(d.Fill, 0x34);
    EXPECT_EQ(d.Color, -16777216);
    // The unknown double tag 5150 must not land in Flow, which stays 0.
    EXPECT_EQ(d.Flow, 0.0);
    EXPECT_EQ(r.M->GroupList().Last()->FData.Fill, 0xFF);
}

TEST(GroupRecord, GroupCutOffByTheEndOfTheFileKeepsWhatWasRead)
{
    const auto r = test::LoadDesign("groups-cut.mnf",
                                    [](TQuorvaneFile& f) {
                                        // The file stops after the colour, without the closing
                                        // 5999, so the group is never closed.
                                        f.WriteVar(5000);
                                        f.WriteString(5100, "P");
                                        f.WriteInteger(5200, 42);
                                    },
                                    {.WithEnd = false});
    ASSERT_EQ(r.M->GroupList().Count(), 1);
    EXPECT_EQ(test::Flat(*r.M->GroupList().First()), test::Flat(MakeGroup("P", 42)));
    // Exactly one text is reported, the truncation warning; the partial group is still kept.
    EXPECT_EQ(r.Texts, std::vector<std::string>{kTruncatedFileWarning});
}

// ------------------------------------------------------------ group list

TEST(GroupList, IndexOfAndColorOfIgnoreLetterCase)
{
    TGroupList l;
    l.Add()->Assign(MakeGroup("P", 10));
    l.Add()->Assign(MakeGroup("Ölpumpe", 20));
    // The lowercase "p" sits at index 2, so lookups of P must stop at index 0.
    l.Add()->Assign(MakeGroup("p", 30)); // a second spelling: the first one wins
    l.Add()->Assign(MakeGroup("", 40));

    struct Row {
        const char* code;
        int index;
        TColor color;
    };
    // Each row gives the code looked up, the index expected and the colour expected; -5 is the
    // fallback ColorOf returns when no group matches. A prefix ("Ölpump") or a trailing blank does
    // not match.
    const Row rows[] = {
        {"P", 0, 10}, {"p", 0, 10},  {"ÖLPUMPE", 1, 20}, {"ölpumpe", 1, 20},
        {"", 3, 40},  {"T", -1, -5}, {"Ölpump", -1, -5}, {"Ölpumpe ", -1, -5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(l.IndexOf(r.code), r.index);
        EXPECT_EQ(l.ColorOf(r.code, -5), r.color);
    }
    // Without a group of empty code, the empty code finds nothing.
    l.Delete(3);
    // The empty code has no special meaning: it matches only a group whose code is empty.
    EXPECT_EQ(l.IndexOf(""), -1);
    // The pointer overload finds the group by identity, here the Ölpumpe group at index 1.
    EXPECT_EQ(l.IndexOf(l.GetGroups(1)), 1); // by identity still works
}

TEST(GroupList, AppendAddsCopiesOfNewCodesOnly)
{
    TGroupList a;
    AddGroups(a, {"P", "T"});
    TGroupList b;
    b.Add()->Assign(MakeGroup("t", 77)); // already in a, other case
    b.Add()->Assign(MakeGroup("LS", 88));
    b.Add()->Assign(MakeGroup("Öl", 99));
    b.Add()->Assign(MakeGroup("ls", 66)); // twice in b: added once

    a.Append(b);
    EXPECT_EQ(Codes(a), (std::vector<std::string>{"P", "T", "LS", "Öl"}));
    // T already existed in a with colour 2 from AddGroups, and b's "t" with colour 77 must not
    // replace it.
    EXPECT_EQ(a.GetGroups(1)->FData.Color, 2); // the existing T is untouched
    EXPECT_EQ(a.GetGroups(2)->FData.Color, 88);
    // Append stores a new object, not b's pointer, so later edits to b don't reach a.
    EXPECT_NE(a.GetGroups(2), b.GetGroups(1));
    b.GetGroups(1)->FData.Color = 0;
    EXPECT_EQ(a.GetGroups(2)->FData.Color, 88);

    // Appending a list to itself adds nothing, because every code is already present.
    a.Append(a);
    EXPECT_EQ(a.Count(), 4);
}

TEST(GroupList, SortByCodeIgnoringCase)
{
    struct Row {
        std::vector<std::string> in, out;
    };
    // Codes compare character by character, ignoring case: "p10" sorts before "P2", the empty code
    // comes first, and "Ölpumpe" sorts after every ASCII code.
    const Row rows[] = {
        {{}, {}},
        {{"T"}, {"T"}},
        {{"t", "P", "a", "Ölpumpe", "B"}, {"a", "B", "P", "t", "Ölpumpe"}},
        {{"P3", "p1", "P2", "", "p10"}, {"", "p1", "p10", "P2", "P3"}},
        {{"Z", "Y", "X", "W"}, {"W", "X", "Y", "Z"}},
    };
    for (const Row& r : rows) {
        TGroupList l;
        AddGroups(l, r.in);
        l.Sort();
        EXPECT_EQ(Codes(l), r.out);
    }
    // The groups move whole, colour with code.
    TGroupList l;
    // T gets colour 1 and P gets colour 2; after sorting, P is first and still carries colour 2.
    AddGroups(l, {"T", "P"});
    l.Sort();
    EXPECT_EQ(l.ColorOf("T", 0), 1);
    EXPECT_EQ(l.GetGroups(0)->FData.Color, 2);
}
