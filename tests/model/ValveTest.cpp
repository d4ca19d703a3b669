// Valves, extra diameters and plugs: the two hole records, the item-number
// queries of a valve list, the order of extra diameters and plugs, the text
// form of integer lists, the plug summary of a hole list and the O-ring test
// that looks at a hole's first valve.
#include "core/Messages.h"
#include "document/Manifolds.h"
#include "model/ExtraDiameterLists.h"
#include "model/HoleLists.h"
#include "model/PlugLists.h"
#include "model/ValveLists.h"
#include "testkit/Flatten.h"
#include "testkit/LoadedDesign.h"
#include "testkit/TestFiles.h"
#include "testkit/WriteValves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qv;
using test::Flat;

namespace {

using Strings = std::vector<std::string>;

// Loads a design of one hole (one plain step) whose record ends with extra.
std::unique_ptr<TManifold> LoadHole(const std::string& name, const std::function<void(TQuorvaneFile&)>& extra)
{
    // EXPECT_EQ rather than ASSERT_EQ, because gtest's fatal assertions can only return from a
    // function returning void and this one returns the manifold. The failure is recorded, but the
    // caller still gets the design.
    auto r = test::LoadDesign(name, [&](TQuorvaneFile& f) { test::WriteSimpleHole(f, 1, extra); });
    EXPECT_EQ(r.M->HoleList().Count(), 1);
    return std::move(r.M);
}

// Sets only the three fields that the list queries look at. Every other field of TValveData keeps
// its default, and contour defaults to false.
TValve* AddValve(TValveList& list, const std::string& item, bool engraved, bool contour = false)
{
    TValve* v = list.Add();
    v->fData.ItemNumber = item;
    v->fData.Engraved = engraved;
    v->fData.ContourInAssembly = contour;
    return v;
}

// Every step is 10 deep. A non-empty thread marks the step saThreaded and records its outside
// diameter. An empty thread leaves a plain step whose OutsideDiameter stays 0.0.
TStep* AddStep(THole& h, double D, const std::string& thread = {}, double outside = 0.0)
{
    TStep* s = h.FStepList.Add();
    s->FData.Diameter = D;
    s->FData.Depth = 10.0;
    if (!thread.empty()) {
        s->FData.Attribute.Include(saThreaded);
        s->FData.Thread = thread;
        s->FData.OutsideDiameter = outside;
    }
    return s;
}

} // namespace

// ------------------------------------------------------------- the records

TEST(ValveRecord, EveryFieldSurvivesARoundTrip)
{
    TValve v1, v2;
    samples::FillSampleValve(v1, 1);
    samples::FillSampleValve(v2, 2);
    TExtraDiameter e1, e2;
    samples::FillSampleExtraDiameter(e1, 1);
    samples::FillSampleExtraDiameter(e2, 2);
    // Extra diameters and valves are written alternately. Each still lands in its own list in the
    // order written, so neither record type ends or swallows the other.
    const auto m = LoadHole("valve-all.mnf", [&](TQuorvaneFile& f) {
        samples::WriteExtraDiameter(f, e1);
        samples::WriteValve(f, v1);
        samples::WriteExtraDiameter(f, e2);
        samples::WriteValve(f, v2);
    });
    const THole& h = *m->HoleList().First();
    ASSERT_EQ(h.FValveList.Count(), 2);
    // Flat compares the records field by field, so any field dropped or misread by the reader
    // shows up here.
    EXPECT_EQ(Flat(*h.FValveList.GetValves(0)), Flat(v1));
    EXPECT_EQ(Flat(*h.FValveList.GetValves(1)), Flat(v2));
    ASSERT_EQ(h.fExtraDiameterList.Count(), 2);
    EXPECT_EQ(Flat(*h.fExtraDiameterList.GetExtraDiameters(0)), Flat(e1));
    EXPECT_EQ(Flat(*h.fExtraDiameterList.GetExtraDiameters(1)), Flat(e2));
    // The hole's own fields and its step are not disturbed by the records.
    EXPECT_EQ(h.FData.FaceNumber, 1);
    EXPECT_EQ(h.FStepList.Count(), 1);
}

TEST(ValveRecord, AbsentFieldsKeepTheirDefaults)
{
    // Near-empty records: the counts below show that the 30000…39999 pair gives one valve and each
    // 28000…28999 pair gives one extra diameter, and only the second of those carries a value.
    const auto m = LoadHole("valve-bare.mnf", [](TQuorvaneFile& f) {
        f.WriteVar(30000);
        f.WriteVar(39999);
        f.WriteVar(28000);
        f.WriteVar(28999);
        f.WriteVar(28000);
        f.WriteDouble(28010, 12.0);
        f.WriteVar(28999);
    });
    const THole& h = *m->HoleList().First();
    ASSERT_EQ(h.FValveList.Count(), 1);
    const TValveData& v = h.FValveList.First()->fData;
    EXPECT_EQ(v.PelomyraHandle, -1);
    EXPECT_FALSE(v.Engraved);
    EXPECT_FALSE(v.ContourInAssembly);
    EXPECT_EQ(v.Rotation, 0);
    // The spot checks above name the defaults that are not plain zeros or that matter most. This
    // comparison covers every remaining field against a default-constructed TValveData.
    EXPECT_EQ(Flat(v), Flat(TValveData{}));

    ASSERT_EQ(h.fExtraDiameterList.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TExtraDiameterData& e = h.fExtraDiameterList.GetExtraDiameters(i)->fData;
        // The first extra diameter wrote nothing and keeps 0.0, while the second got 12.0. Writing
        // one field leaves the non-zero defaults checked below (angle 180, remark, the two true
        // flags) in place.
        EXPECT_EQ(e.Diameter, i == 0 ? 0.0 : 12.0);
        EXPECT_EQ(e.TopAngle, 180);
        EXPECT_EQ(e.LSValue, 0.0);
        EXPECT_EQ(e.Remark, "SPOTFACE");
        EXPECT_FALSE(e.Hidden);
        EXPECT_TRUE(e.Locked);
        EXPECT_TRUE(e.CounterBore);
    }
}

TEST(ValveRecord, ReadingRules)
{
    struct Row {
        int32_t written;
        uint16_t rotation;
    };
    // The label rotation is a word: only the low 16 bits of the integer count.
    const Row rows[] = {{90, 90}, {65600, 64}, {-1, 65535}, {65536, 0}};
    const auto m = LoadHole("valve-rules.mnf", [&](TQuorvaneFile& f) {
        for (const Row& r : rows) {
            f.WriteVar(30000);
            // Worked values: 65600 is 0x10040, so the low word is 0x40 = 64. The value −1 has all
            // bits set, giving 65535, and 65536 leaves a word of 0.
            f.WriteInteger(30050, r.written);
            f.WriteString(30020, "first");
            f.WriteString(30020, "second"); // a repeated scalar keeps the last value
            // An unknown tag whose payload looks like the end tag is passed over whole.
            f.WriteAnsiString(30999, test::Words({39999, 0, 0}));
            // Written after the unknown tag, so ValveNumber 3 proves that reading went on inside
            // the same valve.
            f.WriteInteger(30010, 3);
            f.WriteVar(39999);
        }
    });
    const TValveList& valves = m->HoleList().First()->FValveList;
    ASSERT_EQ(valves.Count(), int(std::size(rows)));
    for (int i = 0; i < valves.Count(); ++i) {
        // Tags every failure with the integer written, so a wrong row can be told apart from the
        // others.
        SCOPED_TRACE(rows[i].written);
        EXPECT_EQ(valves.GetValves(i)->fData.Rotation, rows[i].rotation);
        EXPECT_EQ(valves.GetValves(i)->fData.ItemNumber, "second");
        EXPECT_EQ(valves.GetValves(i)->fData.ValveNumber, 3);
    }
}

TEST(ValveRecord, ViewerFileCarriesTheItemNumberAndItsPlacement)
{
    const std::string path = test::WriteDesign("valve-viewer.mvf",
                                               [](TQuorvaneFile& f) {
                                                   test::WriteSimpleHole(f, 7, [](TQuorvaneFile& g) {
                                                       g.WriteVar(30000);
                                                       g.WriteInteger(30010, 1);
                                                       g.WriteString(30020, "12");
                                                       g.WriteDouble(30031, 4.5);
                                                       g.WriteDouble(30032, -3.0);
                                                       g.WriteInteger(30050, 270);
                                                       g.WriteVar(39999);
                                                   });
                                               },
                                               {.Viewer = true});
    TManifold m;
    ASSERT_TRUE(m.LoadFromViewerFile(path));
    ASSERT_EQ(m.HoleList().Count(), 1);
    const TValveList& valves = m.HoleList().First()->FValveList;
    ASSERT_EQ(valves.Count(), 1);
    TValveData expected;
    expected.ValveNumber = 1;
    expected.ItemNumber = "12";
    expected.Offset = {4.5, -3.0};
    expected.Rotation = 270;
    // Fields the record did not write stay at their defaults in expected. So a whole-record match
    // also shows that the viewer reader sets nothing else.
    EXPECT_EQ(Flat(valves.First()->fData), Flat(expected));
}

TEST(ValveRecord, ValveCutOffByTheEndOfTheFileKeepsWhatWasRead)
{
    // The file ends in the middle of the payload of 30342.
    const auto r = test::LoadDesign("valve-cut.mnf",
                                    [](TQuorvaneFile& f) {
                                        // A hole with one step is written, then a valve is opened.
                                        // No end tag follows for the valve or the hole, because
                                        // the file stops inside the valve.
                                        f.WriteVar(10000);
                                        f.WriteInteger(10010, 5);
                                        f.WriteVar(20000);
                                        f.WriteDouble(20100, 10.0);
                                        f.WriteVar(29999);
                                        f.WriteVar(30000);
                                        f.WriteInteger(30010, 2);
                                        f.WriteString(30020, "A7");
                                        // The header announces a payload longer than the two bytes
                                        // written after it, so the end of the file falls inside
                                        // that payload.
                                        const std::string header = test::Words({30342, 0, 4});
                                        f.WriteBytes(header.data(), header.size());
                                        f.WriteBytes("\x05\x00", 2);
                                    },
                                    {.WithEnd = false});
    const TManifold& m = *r.M;
    // Exactly one message, the truncation warning, and the hole and valve read so far are still
    // kept.
    EXPECT_EQ(r.Texts, Strings{kTruncatedFileWarning});
    ASSERT_EQ(m.HoleList().Count(), 1);
    const TValveList& valves = m.HoleList().First()->FValveList;
    ASSERT_EQ(valves.Count(), 1);
    TValveData expected;
    expected.ValveNumber = 2;
    expected.ItemNumber = "A7";
    EXPECT_EQ(Flat(valves.First()->fData), Flat(expected)); // the handle that was cut keeps -1
}

// ---------------------------------------------------- queries of the list

TEST(ValveList, ItemNumberQueries)
{
    struct Row {
        const char* name;
        std::vector<std::pair<std::string, bool>> valves; // item number, engraved
        bool engraved, hasItems;
        Strings engravedNumbers, itemNumbers;
    };
    // Rules the rows trace. Engraved is true if any valve is engraved, even one without a number.
    // Item numbers skip empty numbers. Engraved numbers are the non-empty numbers of engraved
    // valves. Both lists keep list order, so Z9 stays before A1.
    const Row rows[] = {
        {"empty", {}, false, false, {}, {}},
        {"one engraved of two", {{"A1", true}, {"B2", false}}, true, true, {"A1"}, {"A1", "B2"}},
        {"none engraved", {{"A1", false}, {"B2", false}}, false, true, {}, {"A1", "B2"}},
        // An engraved valve without a number has nothing to engrave.
        {"engraved without number", {{"", true}, {"C3", false}}, true, true, {}, {"C3"}},
        {"no numbers", {{"", false}}, false, false, {}, {}},
        {"list order", {{"Z9", true}, {"", false}, {"A1", true}}, true, true, {"Z9", "A1"}, {"Z9", "A1"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TValveList list;
        for (const auto& [item, engraved] : r.valves) AddValve(list, item, engraved);
        EXPECT_EQ(list.GetIsEngraved(), r.engraved);
        EXPECT_EQ(list.GetHasItemNumbers(), r.hasItems);
        EXPECT_EQ(list.CreateListEngravedNumbers(), r.engravedNumbers);
        EXPECT_EQ(list.CreateListItemNumbers(), r.itemNumbers);
        // The populate forms fill a given list with the same lines.
        Strings given{"old"};
        list.PopulateListEngravedNumbers(given);
        EXPECT_EQ(given, r.engravedNumbers);
        // given still holds the engraved numbers here, so this call must clear them too.
        list.PopulateListItemNumbers(given);
        EXPECT_EQ(given, r.itemNumbers);
    }
}

TEST(ValveList, ContourInAssemblyFollowsTheFirstValve)
{
    TValveList list;
    // With no valve at all the answer is true.
    EXPECT_TRUE(list.GetContourInAssembly());
    AddValve(list, "A", false, false);
    AddValve(list, "B", false, true);
    EXPECT_FALSE(list.GetContourInAssembly());
    // After the swap, the contour valve is first and decides the answer.
    list.Exchange(0, 1);
    EXPECT_TRUE(list.GetContourInAssembly());
}

TEST(ValveList, AssignCopiesDeeply)
{
    TValveList source;
    samples::FillSampleValve(*source.Add(), 1);
    samples::FillSampleValve(*source.Add(), 2);
    TValveList copy;
    AddValve(copy, "gone", true);
    // Assign drops the "gone" valve already in copy, leaving only the two source valves.
    copy.Assign(source);
    EXPECT_EQ(Flat(copy), Flat(source));
    source.First()->fData.ItemNumber = "changed";
    // The copy keeps its own number after the source changes, so Assign made separate valve
    // objects, not shared ones.
    EXPECT_EQ(copy.First()->fData.ItemNumber, "V1");
}

// -------------------------------------------------------------- ordering

// Both lists sort with the same exchange scheme: position p is swapped with
// every later q whose value is smaller. It is not stable: of two equal
// values in front of a smaller one, the second ends up first.
TEST(ExtraDiameterList, SortByLSValueWithTheExchangeScheme)
{
    struct Row {
        std::vector<std::pair<double, std::string>> in;
        Strings order;
    };
    // Trace of the second row, [a3, b1, c2, d1]. With p = 0, b is swapped in, giving b a c d. With
    // p = 1, c is swapped in and then d, giving b d a c. With p = 2, c is swapped in, giving b d c
    // a.
    const Row rows[] = {
        {{{2.0, "a"}, {2.0, "b"}, {1.0, "c"}}, {"c", "b", "a"}},
        {{{3.0, "a"}, {1.0, "b"}, {2.0, "c"}, {1.0, "d"}}, {"b", "d", "c", "a"}},
        {{{-1.0, "a"}, {0.0, "b"}}, {"a", "b"}},
        {{{5.0, "a"}}, {"a"}},
        {{}, {}},
    };
    for (const Row& r : rows) {
        TExtraDiameterList list;
        for (const auto& [ls, name] : r.in) {
            TExtraDiameter* e = list.Add();
            e->fData.LSValue = ls;
            e->fData.Remark = name;
        }
        list.Sort();
        Strings order;
        // Remark serves only as a label to read back the order.
        for (const auto& e : list) order.push_back(e->fData.Remark);
        EXPECT_EQ(order, r.order);
    }
}

TEST(PlugList, SortByOutsideDiameterWithTheExchangeScheme)
{
    TPlugList list;
    // Trace: with p = 0, c(8) swaps with a, giving c b a d, and d(8) is not smaller than c. With p
    // = 1, d swaps with b, giving c d a b. The equal pair a, b comes out as it went in here.
    for (auto [d, t] : {std::pair{16.0, "a"}, {16.0, "b"}, {8.0, "c"}, {8.0, "d"}}) {
        TPlug* p = list.Add();
        p->fData.OutsideDiameter = d;
        p->fData.ThreadOfPlug = t;
    }
    list.Sort();
    Strings order;
    for (const auto& p : list) order.push_back(p->fData.ThreadOfPlug);
    EXPECT_EQ(order, (Strings{"c", "d", "a", "b"}));
}

TEST(PlugList, IndexOfIgnoresLetterCaseAndTakesTheLastMatch)
{
    TPlugList list;
    for (const char* t : {"M10x1", "G1/4", "m10X1"}) list.Add()->fData.ThreadOfPlug = t;
    // M10x1 and m10X1 both match. The later index, 2, wins.
    EXPECT_EQ(list.IndexOf("M10X1"), 2);
    EXPECT_EQ(list.IndexOf("g1/4"), 1);
    // A prefix is no match; the whole thread text must be equal apart from letter case.
    EXPECT_EQ(list.IndexOf("M10"), -1);
    EXPECT_EQ(list.IndexOf(""), -1);
}

// ------------------------------------------------------------ integer list

TEST(IntegerList, TextForm)
{
    struct Row {
        const char* text;
        std::vector<int32_t> numbers;
        const char* back;
    };
    // Pieces are split at ';'. Empty pieces are skipped, and a leading + is accepted. Any piece
    // that is not a whole decimal int32 is dropped: x, 2147483648, 1.5, 2e3, 0x10, pieces with
    // spaces, +-5. Duplicates stay. The text form joins with ';'. The minimum is written
    // −2147483647 − 1 because the literal 2147483648 does not fit an int.
    const Row rows[] = {
        {"", {}, ""},
        {"7", {7}, "7"},
        {"1;x;3", {1, 3}, "1;3"},
        {"-4;+5;0", {-4, 5, 0}, "-4;5;0"},
        {";;2;", {2}, "2"},
        {"2147483647;2147483648;-2147483648", {2147483647, -2147483647 - 1}, "2147483647;-2147483648"},
        {"1.5;2e3;0x10; 4;4 ;+-5", {}, ""},
        {"3;3;1", {3, 3, 1}, "3;3;1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        TIntegerList list;
        list.Add(99); // setting the text replaces what was there
        list.SetAsString(r.text);
        EXPECT_EQ(list.fItems, r.numbers);
        EXPECT_EQ(list.GetAsString(), r.back);
    }
}

// ------------------------------------------------------------ plug summary

TEST(PlugSummary, GroupsPluggedHolesByThread)
{
    THoleList holes;
    auto hole = [&](int number, bool plugged) {
        THole* h = holes.Add();
        h->FData.HoleNumber = number;
        if (plugged) h->FData.Attribute.Include(haPlugged);
        return h;
    };
    // Two threads: the one nearest the face (the last step) holds the plug.
    THole* h = hole(1, true);
    // Hole 1 has two threads under a plain top step. The expected list shows the plug comes from
    // G1/4, the last threaded step, with its outside diameter 13.157.
    AddStep(*h, 8.5, "M10x1", 10.0);
    AddStep(*h, 11.445, "G1/4", 13.157);
    AddStep(*h, 20.0); // a plain spot face above the thread
    // The same thread in other letters takes the same plug.
    AddStep(*hole(2, true), 11.445, "g1/4", 13.157);
    // Not plugged: no plug, whatever its thread.
    AddStep(*hole(3, false), 6.8, "M8x1", 8.0);
    // No thread: a pressed-in plug named by the remark of the deepest step,
    // put after every threaded plug.
    h = hole(4, true);
    // The remark's leading name in quotes is dropped, leaving BALL 6. The diameter comes from this
    // step, the first and deepest, not from the 9.0 above it.
    AddStep(*h, 6.0)->FData.Remark = "'P' BALL 6";
    AddStep(*h, 9.0);
    AddStep(*hole(5, true), 6.8, "M8x1", 8.0);
    hole(6, true); // no steps at all: nothing says what plug it takes
    // M8X1 joins hole 5's plug despite the letter case. The spelling kept is the first one seen,
    // M8x1.
    AddStep(*hole(7, true), 6.8, "M8X1", 8.0);

    const auto plugs = holes.CreatePlugList();
    ASSERT_EQ(plugs->Count(), 3);
    struct Expected {
        const char* thread;
        double diameter;
        const char* holes;
    };
    // The threaded plugs come by outside diameter, 8.0 before 13.157, and the unthreaded plug
    // comes last. Its 6000.0 is the step's 6.0 times 1000. Holes 3 and 6 give no plug.
    const Expected expected[] = {{"M8x1", 8.0, "5;7"}, {"G1/4", 13.157, "1;2"}, {"BALL 6", 6000.0, "4"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TPlug& p = *plugs->GetPlugs(i);
        EXPECT_EQ(p.fData.ThreadOfPlug, expected[i].thread);
        EXPECT_DOUBLE_EQ(p.fData.OutsideDiameter, expected[i].diameter);
        // Hole numbers are joined by the integer list's text form in the order the holes were
        // added.
        EXPECT_EQ(p.fHoleNumberList.GetAsString(), expected[i].holes);
    }
    // An empty hole list gives an empty plug list, one that can still be counted.
    EXPECT_EQ(THoleList().CreatePlugList()->Count(), 0);
}

TEST(PlugSummary, UnthreadedPlugDiameterUsesTheLargestDiameterOfTheDeepestStep)
{
    THoleList holes;
    THole* h = holes.Add();
    h->FData.HoleNumber = 3;
    h->FData.Attribute.Include(haPlugged);
    AddStep(*h, 5.0)->FData.Remark = "\"EXP\" expander 5"; // the name in double quotes is not the text
    const auto plugs = holes.CreatePlugList();
    ASSERT_EQ(plugs->Count(), 1);
    // The quoted name and the space after it are removed.
    EXPECT_EQ(plugs->First()->fData.ThreadOfPlug, "expander 5");
    // 5.0 times 1000, the same scaling as the ball plug above.
    EXPECT_DOUBLE_EQ(plugs->First()->fData.OutsideDiameter, 5000.0);
}

// ------------------------------------------------------- O-ring from valve

TEST(SimpleORing, FirstValveDetailDrawing)
{
    struct Row {
        const char* name;
        bool spotfaced;
        std::string description;
        Strings drawings; // detail drawing of each valve
        bool expected;
    };
    // With a spot-faced last step, the first valve's drawing must start with OR in any letter
    // case; SEAL-OR fails. A later valve is never looked at. A description containing o-ring gives
    // true with no valve.
    const Row rows[] = {
        {"drawing OR", true, "", {"OR-2-015"}, true},
        {"lower case", true, "", {"or 12x2"}, true},
        {"OR inside only", true, "", {"SEAL-OR"}, false},
        {"only the first valve counts", true, "", {"CAV-08", "OR-2-015"}, false},
        {"first of two", true, "", {"OR-2-015", "CAV-08"}, true},
        {"no valve", true, "", {}, false},
        {"last step not spot-faced", false, "", {"OR-2-015"}, false},
        {"description alone", true, "face o-ring groove", {}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        THole h;
        h.FData.Properties.Description = r.description;
        AddStep(h, 10.0);
        TStep* top = AddStep(h, 20.0);
        // top is the last step added, the one the spot-face rule checks; the 10.0 step below it is
        // never marked.
        if (r.spotfaced) top->FData.Attribute.Include(saSpotfaced);
        for (const auto& d : r.drawings) h.FValveList.Add()->fData.DetailDrawing = d;
        EXPECT_EQ(h.GetIsSimpleORing(), r.expected);
    }
}
