// The manufacturing note of a hole: its record, several records adding to
// one note, and the queries on it.
#include "core/Messages.h"
#include "document/Manifolds.h"
#include "model/HoleLists.h"
#include "model/ManufacturingNotes.h"
#include "testkit/Flatten.h"
#include "testkit/LoadedDesign.h"
#include "testkit/TestFiles.h"
#include "testkit/WriteGroups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qv;

namespace {

using TLines = std::vector<std::string>;

// A loaded design with a shortcut to its first hole. LoadHole checks that the hole exists.
struct LoadedNote : test::TLoadedDesign {
    const THole& Hole() const { return *M->HoleList().First(); }
};

// Writes a design with one hole, whose contents inHole writes, loads it, and expects exactly one
// hole back.
LoadedNote LoadHole(const std::string& name, const std::function<void(TQuorvaneFile&)>& inHole)
{
    LoadedNote r{test::LoadDesign(name, [&](TQuorvaneFile& f) { test::WriteSimpleHole(f, 1, inHole); })};
    EXPECT_EQ(r.M->HoleList().Count(), 1);
    return r;
}

} // namespace

TEST(ManufacturingNoteRecord, EveryFieldRoundTrips)
{
    TManufacturingNote sample;
    samples::FillSampleManufacturingNote(sample);
    // A note with a non-ASCII letter is appended so that the load passes it through the file's
    // code page.
    sample.fNotes.push_back("Hönen"); // text passes through the file's code page
    const LoadedNote r =
        LoadHole("note-all.mnf", [&](TQuorvaneFile& g) { samples::WriteManufacturingNote(g, sample); });
    EXPECT_TRUE(r.Texts.empty());
    EXPECT_EQ(test::Flat(r.Hole().fManufacturingNote), test::Flat(sample));
    // The sample holds both normal and alternative notes, so both queries must be true.
    EXPECT_TRUE(r.Hole().GetHasManufacturingNotes());
    EXPECT_TRUE(r.Hole().fManufacturingNote.GetHasAlternativeNote());
}

TEST(ManufacturingNoteRecord, EmptyRecordAndNoRecordHaveNoNotes)
{
    // An empty note record and no record at all must load the same way: a default note, with
    // neither query true.
    const LoadedNote empty = LoadHole("note-empty.mnf", [](TQuorvaneFile& g) {
        g.WriteVar(32300);
        g.WriteVar(32399);
    });
    // An empty function writes a hole with nothing inside it.
    const LoadedNote none = LoadHole("note-none.mnf", {});
    for (const LoadedNote* r : {&empty, &none}) {
        EXPECT_EQ(test::Flat(r->Hole().fManufacturingNote), test::Flat(TManufacturingNote{}));
        EXPECT_FALSE(r->Hole().GetHasManufacturingNotes());
        EXPECT_FALSE(r->Hole().fManufacturingNote.GetHasAlternativeNote());
    }
}

TEST(ManufacturingNoteRecord, SecondRecordAddsToTheSameNote)
{
    const LoadedNote r = LoadHole("note-two.mnf", [](TQuorvaneFile& g) {
        g.WriteVar(32300);
        g.WriteString(32320, "one");
        g.WriteBoolean(32310, true);
        g.WriteString(32330, "alt");
        g.WriteVar(32399);
        // A hole field sits between the two note records. The second record still adds to the same
        // note, and the hole field still reaches FeatureName.
        g.WriteString(10322, "feature"); // a hole field between the two records
        g.WriteVar(32300);
        g.WriteString(32320, "two");
        g.WriteString(32320, "three");
        g.WriteBoolean(32310, false); // a flag read again keeps the last value
        g.WriteBoolean(32334, true);
        g.WriteVar(32399);
    });
    const TManufacturingNote& n = r.Hole().fManufacturingNote;
    // Notes from both records are appended in file order. Alternative notes appear only in the
    // first record.
    EXPECT_EQ(n.fNotes, (TLines{"one", "two", "three"}));
    EXPECT_EQ(n.fAlternativeNotes, TLines{"alt"});
    EXPECT_FALSE(n.fData.DisableStandardNote);
    // The flag written only in the second record is set as well, so the second record is read
    // fully into the note.
    EXPECT_TRUE(n.fData.HideLSInDrawing);
    EXPECT_EQ(r.Hole().FData.FeatureName, "feature");
}

TEST(ManufacturingNoteRecord, NoteCutOffByTheEndOfTheFileKeepsWhatWasRead)
{
    const auto r = test::LoadDesign("note-cut.mnf",
                                    [](TQuorvaneFile& f) {
                                        // A hole record is opened with one field and a note record
                                        // inside it. Neither is closed before the file ends.
                                        f.WriteVar(10000);
                                        f.WriteInteger(10010, 3);
                                        f.WriteVar(32300);
                                        f.WriteBoolean(32312, true);
                                        f.WriteString(32320, "deburr");
                                    },
                                    {.WithEnd = false});
    const TManifold& m = *r.M;
    ASSERT_EQ(m.HoleList().Count(), 1);
    const TManufacturingNote& n = m.HoleList().First()->fManufacturingNote;
    EXPECT_EQ(n.fNotes, TLines{"deburr"});
    EXPECT_TRUE(n.fData.HideInProductionDrawing);
    EXPECT_EQ(r.Texts, std::vector<std::string>{kTruncatedFileWarning});
}

TEST(ManufacturingNote, AssignAndClear)
{
    TManufacturingNote a;
    samples::FillSampleManufacturingNote(a);
    TManufacturingNote b;
    // b starts with a stale note, which Assign must replace rather than add to.
    b.AddNotes("stale");
    b.Assign(a);
    EXPECT_EQ(test::Flat(b), test::Flat(a));
    // Assigning a note to itself leaves it unchanged.
    b.Assign(b);
    EXPECT_EQ(test::Flat(b), test::Flat(a));

    // A copied hole carries its own note.
    THole h;
    h.fManufacturingNote.Assign(a);
    // The clone is taken before Clear. Its note still equals a afterwards, so the clone does not
    // share the original hole's note.
    const auto copy = h.Clone();
    h.fManufacturingNote.Clear();
    EXPECT_EQ(test::Flat(h.fManufacturingNote), test::Flat(TManufacturingNote{}));
    EXPECT_FALSE(h.GetHasManufacturingNotes());
    EXPECT_TRUE(copy->GetHasManufacturingNotes());
    EXPECT_EQ(test::Flat(copy->fManufacturingNote), test::Flat(a));
}
