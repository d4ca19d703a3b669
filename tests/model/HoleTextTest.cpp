// Hole texts: the hole-text record inside a hole and at document level, the
// lines of a multi-line caption, the default style, and the labels the view
// draws for a text.
#include "core/Messages.h"
#include "document/Manifolds.h"
#include "model/HoleLists.h"
#include "model/HoleTextLists.h"
#include "testkit/Flatten.h"
#include "testkit/LoadedDesign.h"
#include "testkit/TestFiles.h"
#include "testkit/WriteGroups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qv;

namespace {

THoleText Text(const std::string& caption)
{
    THoleText t;
    t.fdata.Caption = caption;
    return t;
}

using TLines = std::vector<std::string>;

} // namespace

// ------------------------------------------------------ hole-text record

TEST(HoleTextRecord, EveryFieldRoundTripsInHolesAndInTheDocument)
{
    // The sample from FillSampleHoleText gets a caption holding a non-ASCII letter and the '|'
    // line separator. The round trip then checks the code-page conversion and that the separator
    // comes back as plain text.
    THoleText sample;
    samples::FillSampleHoleText(sample);
    sample.fdata.Caption = "Ölpumpe|P1"; // text passes through the file's code page
    // other differs from a new text only in caption, offset and insertion point. It is written
    // both at document level and inside the hole, so the expectations show that the two places
    // fill separate lists.
    THoleText other;
    other.fdata.Caption = "T";
    other.fdata.OffSet = {-1.0, 2.0};
    other.fdata.InsertionPoint = 3;

    // The document-level text is written before the hole, and the hole holds two texts. The checks
    // below expect each text in its own list, in the order written.
    const auto r = test::LoadDesign("texts-all.mnf", [&](TQuorvaneFile& f) {
        samples::WriteHoleText(f, other); // the document's default text
        test::WriteSimpleHole(f, 1, [&](TQuorvaneFile& g) {
            samples::WriteHoleText(g, sample);
            samples::WriteHoleText(g, other);
        });
    });
    // A file that ends normally produces no message at all.
    EXPECT_TRUE(r.Texts.empty());
    ASSERT_EQ(r.M->HoleTextList().Count(), 1);
    // Flat turns a record into key/value strings. A field read into the wrong member, or left
    // unread, shows up as a differing key.
    EXPECT_EQ(test::Flat(*r.M->HoleTextList().First()), test::Flat(other));
    ASSERT_EQ(r.M->HoleList().Count(), 1);
    const THoleTextList& texts = r.M->HoleList().First()->fHoleTextList;
    ASSERT_EQ(texts.Count(), 2);
    // Index 0 is the first text written inside the hole, so the list keeps file order.
    EXPECT_EQ(test::Flat(*texts.GetHoleTexts(0)), test::Flat(sample));
    EXPECT_EQ(test::Flat(*texts.GetHoleTexts(1)), test::Flat(other));
}

TEST(HoleTextRecord, AbsentFieldsMeanTheDefaultsTheDesignProgramLeavesOut)
{
    // This writes two text records at document level: the first is opened and closed with nothing
    // inside, the second holds only a caption item. Every field not written must load as a
    // default-constructed THoleText holds it.
    const auto r = test::LoadDesign("texts-min.mnf", [](TQuorvaneFile& f) {
        f.WriteVar(34000);
        f.WriteVar(34999);
        f.WriteVar(34000);
        f.WriteString(34050, "P");
        f.WriteVar(34999);
    });
    const THoleTextList& l = r.M->HoleTextList();
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(test::Flat(*l.GetHoleTexts(0)), test::Flat(THoleText{}));
    EXPECT_EQ(test::Flat(*l.GetHoleTexts(1)), test::Flat(Text("P")));
    // The three flags are named as well, because the Flat comparisons above would also pass if
    // THoleText{} defaulted them to false. Here they must come out true.
    const THoleTextData& d = l.GetHoleTexts(1)->fdata;
    EXPECT_TRUE(d.UseDefaultStyle);
    EXPECT_TRUE(d.UseTextFromRemark);
    EXPECT_TRUE(d.UseBorder);
}

TEST(HoleTextRecord, TextCutOffByTheEndOfTheFileKeepsWhatWasRead)
{
    // The last text record is never closed and the file has no end, so reading stops at end of
    // file inside the record.
    const auto r = test::LoadDesign("texts-cut.mnf",
                                    [](TQuorvaneFile& f) {
                                        f.WriteVar(34000);
                                        f.WriteString(34050, "A|B");
                                        f.WriteBoolean(34090, false);
                                        f.WriteDouble(34060, 2.5);
                                    },
                                    {.WithEnd = false});
    ASSERT_EQ(r.M->HoleTextList().Count(), 1);
    // The caption, border and height items were each read whole before the cut, so all three
    // appear in the expected text.
    THoleText expected = Text("A|B");
    expected.fdata.UseBorder = false;
    expected.fdata.TextHeight = 2.5;
    EXPECT_EQ(test::Flat(*r.M->HoleTextList().First()), test::Flat(expected));
    // The cut is reported exactly once, as the shared truncated-file warning.
    EXPECT_EQ(r.Texts, std::vector<std::string>{kTruncatedFileWarning});
}

// ------------------------------------------------------------- caption

TEST(HoleText, CaptionLines)
{
    struct Row {
        const char* caption;
        bool multi;
        TLines lines;
    };
    // Traces: "A||C" splits into three lines with an empty middle one, and "|" into two empty
    // lines. A caption with no '|' is a single line equal to the caption itself, even when that
    // caption is empty.
    const Row rows[] = {
        {"P1", false, {"P1"}},          {"", false, {""}},     {"A|B|C", true, {"A", "B", "C"}},
        {"A||C", true, {"A", "", "C"}}, {"|", true, {"", ""}}, {"Öl|", true, {"Öl", ""}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        const THoleText t = Text(r.caption);
        // In these rows, GetIsMultiLine is true exactly for the captions that hold a '|'.
        EXPECT_EQ(t.GetIsMultiLine(), r.multi);
        EXPECT_EQ(t.CreateCaptionList(), r.lines);

        // The lines joined again give the caption back.
        THoleText back;
        // AssignMultiLines joins the lines with '|'. For example, {"", ""} gives back "|" and {""}
        // gives back "", so the split loses nothing for any row here.
        back.AssignMultiLines(r.lines);
        EXPECT_EQ(back.fdata.Caption, r.caption);

        // Get replaces what a list held, Populate adds to it.
        TLines l{"old"};
        // l starts with a stale entry, which GetCaptionList must drop.
        t.GetCaptionList(l);
        EXPECT_EQ(l, r.lines);
        // PopulateCaptionList appends after what GetCaptionList left, so the list holds the lines
        // twice. For example, "A|B|C" ends with 6 entries.
        t.PopulateCaptionList(l);
        EXPECT_EQ(l.size(), 2 * r.lines.size());
    }
}

// -------------------------------------------------------- default style

TEST(HoleText, CopyFromDefault)
{
    THoleText def;
    def.fdata.Caption = "default";
    def.fdata.UseBorder = false;
    def.fdata.TextHeight = 5.0;
    def.fdata.FixedWidth = 30.0;
    def.fdata.InsertionPoint = 8;
    def.fdata.Rotation = 45.0;

    THoleText src;
    samples::FillSampleHoleText(src); // border off, height 3.5, width 18, anchor 7
    // Border is turned on so that it differs from def's false, which shows which of the two
    // supplied it.
    src.fdata.UseBorder = true;

    struct Row {
        const char* name;
        bool useDefaultStyle;
        const THoleText* deflt;
        bool border;
        double height, width;
        int anchor;
    };
    // With the default style, border, height and width come from def (false, 5.0, 30.0). With the
    // text's own style they stay src's (true, 3.5, 18.0). The anchor is 8 from def in both cases;
    // only without a default does src's 7 remain.
    const Row rows[] = {
        {"default style", true, &def, false, 5.0, 30.0, 8},
        {"own style still takes the anchor", false, &def, true, 3.5, 18.0, 8},
        {"no default", true, nullptr, true, 3.5, 18.0, 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        src.fdata.UseDefaultStyle = r.useDefaultStyle;
        // The target starts with a stale caption. expected is a full copy of src, so every field
        // of t must have been overwritten.
        THoleText t = Text("stale");
        t.CopyFromDefault(src, r.deflt);
        THoleText expected;
        expected.Assign(src);
        expected.fdata.UseBorder = r.border;
        expected.fdata.TextHeight = r.height;
        expected.fdata.FixedWidth = r.width;
        expected.fdata.InsertionPoint = r.anchor;
        EXPECT_EQ(test::Flat(t), test::Flat(expected));
    }

    // The default may be the text itself: its own style is read before the
    // source overwrites it.
    src.fdata.UseDefaultStyle = true;
    THoleText self;
    self.Assign(def);
    self.CopyFromDefault(src, &self);
    EXPECT_EQ(self.fdata.Caption, src.fdata.Caption);
    // If src were copied first, height and anchor would read src's 3.5 and 7 instead of def's 5.0
    // and 8.
    EXPECT_EQ(self.fdata.TextHeight, 5.0);
    EXPECT_EQ(self.fdata.InsertionPoint, 8);
}

// ---------------------------------------------------- the labels shown

TEST(HoleText, ShownTexts)
{
    // def differs from a new text only in height 4.0 and anchor 2.
    THoleText def;
    def.fdata.TextHeight = 4.0;
    def.fdata.InsertionPoint = 2;

    struct Row {
        const char* name;
        const char* caption;
        bool fromRemark;
        const char* remark;
        const THoleText* deflt;
        TLines lines;
        double height;
    };
    // When UseTextFromRemark is set and the remark is not empty, the remark's lines replace the
    // caption. An empty remark, or the flag off, falls back to the caption's lines. With a default
    // the height becomes def's 4.0; without one the text's own 1.5 is kept.
    const Row rows[] = {
        {"remark name", "Cap", true, "P", &def, {"P"}, 4.0},
        {"empty remark name falls back", "A|B", true, "", &def, {"A", "B"}, 4.0},
        {"caption wanted", "A|B|C", false, "P", &def, {"A", "B", "C"}, 4.0},
        {"multi-line remark name", "Cap", true, "P|T", nullptr, {"P", "T"}, 1.5},
        {"no default", "Cap", false, "", nullptr, {"Cap"}, 1.5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        THoleText t = Text(r.caption);
        t.fdata.UseTextFromRemark = r.fromRemark;
        // Height 1.5 and offset (3,4) differ from def, so each label shows where its height and
        // offset came from.
        t.fdata.TextHeight = 1.5;
        t.fdata.OffSet = {3.0, 4.0};
        const std::vector<THoleText> shown = t.ShownTexts(r.remark, r.deflt);
        // ShownTexts returns one text for each line, whether the lines come from the remark or
        // from the caption.
        ASSERT_EQ(shown.size(), r.lines.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].fdata.Caption, r.lines[i]);
            EXPECT_EQ(shown[i].fdata.TextHeight, r.height);
            // The anchor is def's 2 when a default is given, and otherwise stays the text's own 0.
            EXPECT_EQ(shown[i].fdata.InsertionPoint, r.deflt ? 2 : 0);
            // The offset never comes from the default: every label keeps the text's own (3,4).
            EXPECT_EQ(shown[i].fdata.OffSet, t.fdata.OffSet);
        }
    }
}
