// The checking, assembly and bill-of-materials records: wall-thickness
// check settings with their ranges and flags, assemblies with alternate
// valves, section crosses, checkers, the bill of materials and the
// mounting-hole definitions.
#include "core/Messages.h"
#include "document/Manifolds.h"
#include "model/AssemblyLists.h"
#include "model/BillOfMaterials.h"
#include "model/CalculateSettings.h"
#include "model/CheckerLists.h"
#include "model/MountingHoleDefinitions.h"
#include "testkit/Flatten.h"
#include "testkit/LoadedDesign.h"
#include "testkit/TestFiles.h"
#include "testkit/WriteChecking.h"
#include "testkit/WriteValves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qv;
using test::Flat;

namespace {

using Strings = std::vector<std::string>;

// Writes a design file through the body callback, loads it and keeps only the manifold. With
// withEnd false the file is left cut off, which the loader reports only as a warning. The cut-off
// tests pass false and then look at what was read before the break.
std::unique_ptr<TManifold> Load(const std::string& name, const std::function<void(TQuorvaneFile&)>& body,
                                bool withEnd = true)
{
    // A cut-off file warns; the tests look at the data.
    return test::LoadDesign(name, body, {.WithEnd = withEnd}).M;
}

// Bare start and end tags of a record.
void Bare(TQuorvaneFile& f, uint16_t start, uint16_t end)
{
    // The start tag is followed at once by the end tag, so the record carries no items and every
    // field must come from the reader's defaults.
    f.WriteVar(start);
    f.WriteVar(end);
}

// The flag set read from one wall-thickness record with these flag items.
TCalculateFlagsNew FlagsOf(const std::string& name, const std::vector<std::pair<uint16_t, bool>>& items)
{
    // The flag items sit between 13000 and 13999 so they form one complete record. The cut-off
    // test below shows that flags count only once such a record is closed.
    const auto m = Load(name, [&](TQuorvaneFile& f) {
        f.WriteVar(13000);
        for (const auto& [tag, on] : items) f.WriteBoolean(tag, on);
        f.WriteVar(13999);
    });
    // Only the flag set is returned; the record's other fields keep whatever defaults the reader
    // applies.
    return m->CalculateSettingsNew().fData.Flags;
}

} // namespace

// -------------------------------------------------------- every record

TEST(CheckingRecords, EveryFieldSurvivesARoundTrip)
{
    TCalculateSettingsNew calc;
    samples::FillSampleCalculateSettings(calc);
    TAssemblyList assemblies;
    TCrossList crosses;
    TMountingHoleDefinitionList definitions;
    // Seeds 1 and 2 put two entries in each list, so the comparisons below check that every list
    // keeps both entries and their order.
    for (int seed = 1; seed <= 2; ++seed) {
        samples::FillSampleAssembly(*assemblies.Add(), seed);
        samples::FillSampleCross(*crosses.Add(), seed);
        samples::FillSampleMountingHoleDefinition(*definitions.Add(), seed);
    }
    TCheckerList checkers;
    samples::FillSampleCheckers(checkers);
    TBillOfMaterials bom;
    samples::FillSampleBillOfMaterials(bom);

    // In the order the design program writes them, a hole among them.
    const auto m = Load("checking-all.mnf", [&](TQuorvaneFile& f) {
        for (const auto& a : assemblies) samples::WriteAssembly(f, *a);
        for (const auto& c : crosses) samples::WriteCross(f, *c);
        samples::WriteCalculateSettings(f, calc);
        for (const auto& d : definitions) samples::WriteMountingHoleDefinition(f, *d);
        samples::WriteCheckers(f, checkers);
        // A simple hole between the checkers and the bill of materials shows that a record of
        // another kind does not disturb the records around it. The hole count below confirms the
        // hole was read as well.
        test::WriteSimpleHole(f, 1);
        samples::WriteBillOfMaterials(f, bom);
    });
    // Comparing the flattened forms covers every field in one check, nested lists included.
    EXPECT_EQ(Flat(m->CalculateSettingsNew()), Flat(calc));
    EXPECT_EQ(Flat(m->AssemblyList()), Flat(assemblies));
    EXPECT_EQ(Flat(m->CrossList()), Flat(crosses));
    EXPECT_EQ(Flat(m->MountingHoleDefinitionList()), Flat(definitions));
    EXPECT_EQ(Flat(m->Checkers()), Flat(checkers));
    EXPECT_EQ(Flat(m->BOM()), Flat(bom));
    EXPECT_EQ(m->HoleList().Count(), 1);
    // The sample really has nested records in every list.
    EXPECT_EQ(m->CalculateSettingsNew().fWallThicknessRangeList.Count(), 2);
    // Reaching into the last alternate valve's valve list proves that nesting three levels deep
    // was read, not just the outer records.
    EXPECT_EQ(m->AssemblyList().First()->fAlternateValveList.Last()->fValveList.Count(), 1);
    EXPECT_EQ(m->Checkers().Count(), 2);
    EXPECT_EQ(m->BOM().fUserBOMList.Count(), 2);
}

TEST(CheckingRecords, BareRecordsHoldTheDefaults)
{
    const auto m = Load("checking-bare.mnf", [](TQuorvaneFile& f) {
        // 9000 and 9199 frame an assembly, and the bare 9300/9399 pair inside it adds one
        // alternate valve. The asserts below show that each of the other bare pairs likewise
        // yields exactly one default entry.
        f.WriteVar(9000);
        Bare(f, 9300, 9399);
        f.WriteVar(9199);
        Bare(f, 9400, 9499);
        f.WriteVar(13000);
        // A range record nested in the wall-thickness record adds a range even when it holds no
        // items.
        Bare(f, 12000, 12999);
        f.WriteVar(13999);
        Bare(f, 14000, 14299);
        f.WriteVar(9600);
        Bare(f, 9500, 9599);
        f.WriteVar(9699);
        f.WriteVar(41000);
        Bare(f, 40000, 40999);
        f.WriteVar(41999);
    });

    const TCalculateSettinsNewData& c = m->CalculateSettingsNew().fData;
    EXPECT_EQ(c.Wallthickness, 5.0);
    EXPECT_EQ(c.WallthicknessMountingHoles, 5.0);
    EXPECT_EQ(c.ErrorIndicatorSize, 20.0);
    EXPECT_EQ(c.ErrorTextSize, 2.5);
    EXPECT_TRUE(c.Flags.Empty()); // a record without flag items turns every flag off
    EXPECT_EQ(c.SelectWallDiameter, swdAverageOfDiameters);
    EXPECT_EQ(c.ThreadCorrection, 0.0);
    // A bare range record still adds one range, and that range equals a default-built one, with a
    // wall thickness of zero.
    ASSERT_EQ(m->CalculateSettingsNew().fWallThicknessRangeList.Count(), 1);
    EXPECT_EQ(Flat(*m->CalculateSettingsNew().fWallThicknessRangeList.First()), Flat(TWallThicknessRange{}));
    EXPECT_EQ(m->CalculateSettingsNew().fWallThicknessRangeList.First()->fData.WallThickness, 0.0);

    ASSERT_EQ(m->AssemblyList().Count(), 1);
    const TAssembly& a = *m->AssemblyList().First();
    EXPECT_FALSE(a.FData.Active);
    EXPECT_EQ(a.FData.Name, "");
    ASSERT_EQ(a.fAlternateValveList.Count(), 1);
    EXPECT_EQ(a.fAlternateValveList.First()->FData.HoleNumber, 0);
    EXPECT_EQ(a.fAlternateValveList.First()->fValveList.Count(), 0);

    ASSERT_EQ(m->CrossList().Count(), 1);
    const TCrossData& x = m->CrossList().First()->fData;
    EXPECT_EQ(x.CrossDirection, 0);
    EXPECT_EQ(x.CrossCoordinate, 0.0);
    // The position defaults to (-1, -1), not to the origin.
    EXPECT_EQ(x.CrossPosition, (TXYPoint{-1.0, -1.0}));

    ASSERT_EQ(m->MountingHoleDefinitionList().Count(), 1);
    const TMountingHoleDefinitionData& d = m->MountingHoleDefinitionList().First()->fData;
    EXPECT_EQ(d.MountingHoleTag, 0);
    // The face defaults to 6, and automatic updating defaults to on.
    EXPECT_EQ(d.FaceNumber, 6);
    EXPECT_EQ(d.AmountXXY, 0);
    EXPECT_EQ(d.OffsetYZZ, 0.0);
    EXPECT_TRUE(d.UpdateAutomatically);

    const TCheckerList& k = m->Checkers();
    EXPECT_EQ(k.fItemIndex, -1);
    EXPECT_FALSE(k.fAllSelected);
    EXPECT_EQ(k.fSelectedInPrint, "");
    ASSERT_EQ(k.Count(), 1);
    EXPECT_EQ(k.First()->fData.Name, "");
    EXPECT_TRUE(k.First()->fIsCheckedList.empty());

    const TBillOfMaterials& b = m->BOM();
    EXPECT_EQ(b.fData.MasterColumn, bomcolArticleCode);
    EXPECT_EQ(b.fData.RowHeight, 5.0);
    EXPECT_EQ(b.fData.TextHeight, 3.5);
    EXPECT_EQ(b.fData.InsertionPoint, (TXYPoint{0.0, 0.0}));
    EXPECT_EQ(b.fData.RowCountWidth, 10.0);
    // The loops rely on the column enumeration being contiguous. It runs from article code to hole
    // number, each 50 wide, and from extra 1 to extra 5, each 10 wide.
    for (int col = bomcolArticleCode; col <= bomColHoleNumber; ++col)
        EXPECT_EQ(b.fData.ColumnWidths[TBOMColumn(col)], 50.0) << col;
    for (int col = bomcolExtra1; col <= bomcolExtra5; ++col)
        EXPECT_EQ(b.fData.ColumnWidths[TBOMColumn(col)], 10.0) << col;
    EXPECT_TRUE(b.fData.ShowTitles);
    EXPECT_FALSE(b.fData.SortReverse);
    EXPECT_EQ(b.fUsedColumns.Count(), 0);
    EXPECT_TRUE(b.fHiddenItems.empty());
    ASSERT_EQ(b.fUserBOMList.Count(), 1);
    const TUserBOMData& u = b.fUserBOMList.First()->fData;
    // PelomyraHandle defaults to -1, while the mode and tag default to 0.
    EXPECT_EQ(u.PelomyraHandle, -1);
    EXPECT_EQ(u.Mode, 0);
    EXPECT_EQ(u.Tag, 0);
    EXPECT_EQ(Flat(u), Flat(TUserBOMData{}));
}

// ---------------------------------------------- wall-thickness settings

TEST(CalculateSettings, EachFlagTagSetsItsOwnMember)
{
    // Each tag is written alone and set true. The set read back must hold exactly its one member,
    // so a tag that set another member or an extra flag would fail.
    const std::pair<uint16_t, TCalculateFlagNew> rows[] = {
        {13100, cfnUseMultipleWallThicknesses},
        {13110, cfnCheckGroups},
        {13120, cfnCheckPorts},
        {13130, cfnCheckThread},
        {13140, cfnShowMountingHolesWithoutProblems},
        {13150, cfnShowFixationHolesWithoutProblems},
        {13160, cfnShowDistancesBetweenSpotfaces},
        {13170, cfnShowDistancesInPatterns},
        {13180, cfnShowPortsWithoutConnection},
        {13190, cfnShowAllToSmallWallThicknesses},
        {13192, cfnShowDistancesEvenForConnectedHoles},
        {13194, cfnShowAreaErrorsEvenForConnecedHoles},
        {13200, cfnMoveWallThicknessToGroups},
        {13210, cfnEmptyLineBetweenHoles},
        {13211, cfnShowApprovedErrors},
    };
    for (const auto& [tag, member] : rows) {
        // SCOPED_TRACE puts the tag in every failure message from inside the loop.
        SCOPED_TRACE(tag);
        // The file name includes the tag, so each load writes its own file.
        EXPECT_EQ(FlagsOf("flag-" + std::to_string(tag) + ".mnf", {{tag, true}}), TCalculateFlagsNew{member});
    }
}

TEST(CalculateSettings, FlagItemsMakeTheWholeSet)
{
    // Only True items count; False ones add nothing and remove nothing.
    EXPECT_TRUE(FlagsOf("flags-false.mnf", {{13110, false}, {13120, false}, {13211, false}}).Empty());
    // 13110 true followed by 13110 false still leaves CheckGroups set, because a false item never
    // removes a flag already set in the record.
    EXPECT_EQ(FlagsOf("flags-mixed.mnf", {{13110, true}, {13110, false}, {13200, true}}),
              (TCalculateFlagsNew{cfnCheckGroups, cfnMoveWallThicknessToGroups}));

    // Without any wall-thickness record the defaults stay.
    const auto m = Load("flags-none.mnf", [](TQuorvaneFile& f) { test::WriteSimpleHole(f, 1); });
    // Six flags are on by default. A record that is present replaces this whole set, which is why
    // the bare record earlier gave an empty set.
    EXPECT_EQ(m->CalculateSettingsNew().fData.Flags,
              (TCalculateFlagsNew{cfnCheckGroups, cfnCheckPorts, cfnCheckThread, cfnShowPortsWithoutConnection,
                                  cfnShowAllToSmallWallThicknesses, cfnShowDistancesEvenForConnectedHoles}));
}

TEST(CalculateSettings, RecordAfterAnInchManifoldRecordOverwritesOnlyWhatItCarries)
{
    const auto m = Load("calc-inch.mnf", [](TQuorvaneFile& f) {
        // 2003 = 1 inside the 2000 record marks the manifold as inch. The wall-thickness record
        // that follows starts from the inch defaults and overwrites only the fields it carries.
        f.WriteVar(2000);
        f.WriteInteger(2003, 1); // inch
        f.WriteVar(2999);
        f.WriteVar(13000);
        f.WriteDouble(13010, 0.125);
        f.WriteInteger(13300, 7); // outside the enumeration: stored as read
        f.WriteVar(13999);
    });
    const TCalculateSettinsNewData& c = m->CalculateSettingsNew().fData;
    const TCalculateSettinsNewData inch = TCalculateSettinsNewData::InchDefaults();
    EXPECT_EQ(c.Wallthickness, 0.125);
    EXPECT_EQ(c.WallthicknessMountingHoles, inch.WallthicknessMountingHoles);
    EXPECT_EQ(c.ErrorIndicatorSize, inch.ErrorIndicatorSize);
    EXPECT_EQ(c.ErrorTextSize, inch.ErrorTextSize);
    // The value is cast to int because 7 has no named enumerator to compare against.
    EXPECT_EQ(int(c.SelectWallDiameter), 7);
    // The record carries no flag items, so the flag set comes out empty rather than holding the
    // defaults.
    EXPECT_TRUE(c.Flags.Empty());
}

TEST(CalculateSettings, RecordCutOffKeepsWhatWasReadAndTheFormerFlags)
{
    // The flags of a record count only once the record is complete.
    const auto m = Load(
        "calc-cut.mnf",
        [](TQuorvaneFile& f) {
            // The wall-thickness record opens and sets thickness 3 and flag 13100. A range record
            // then opens, and the file ends inside it, so neither record reaches its end tag.
            f.WriteVar(13000);
            f.WriteDouble(13010, 3.0);
            f.WriteBoolean(13100, true);
            f.WriteVar(12000);
            f.WriteDouble(12010, 4.0);
            f.WriteDouble(12020, 8.0);
        },
        false);
    const TCalculateSettingsNew& c = m->CalculateSettingsNew();
    EXPECT_EQ(c.fData.Wallthickness, 3.0);
    // The flags still equal the default set, so the 13100 item from the unfinished record was
    // never applied. The thickness read before it stays.
    EXPECT_EQ(c.fData.Flags, TCalculateSettinsNewData{}.Flags);
    ASSERT_EQ(c.fWallThicknessRangeList.Count(), 1);
    EXPECT_EQ(c.fWallThicknessRangeList.First()->fData.Diameter1, 4.0);
    EXPECT_EQ(c.fWallThicknessRangeList.First()->fData.Diameter2, 8.0);
    // The range's own thickness item was never written, so it keeps its zero default.
    EXPECT_EQ(c.fWallThicknessRangeList.First()->fData.WallThickness, 0.0);
}

// ---------------------------------------------------- bill of materials

TEST(BillOfMaterials, ColumnsLinesAndRepeatedRecords)
{
    const auto m = Load("bom-columns.mnf", [](TQuorvaneFile& f) {
        f.WriteVar(41000);
        // Each 41100 item appends one column in order, keeping duplicates and the out-of-range
        // value 42.
        for (int c : {int(bomcolQuantity), int(bomcolArticleCode), int(bomcolQuantity), 42}) f.WriteInteger(41100, c);
        f.WriteInteger(41010, -3); // outside the enumeration: stored as read
        f.WriteString(41200, "ART-1");
        // An empty string is still stored as a hidden item.
        f.WriteString(41200, "", true);
        f.WriteDouble(41020, 6.0);
        f.WriteVar(41999);
        // A second record of the same kind: plain fields take the later
        // values, columns, lines and user items accumulate.
        f.WriteVar(41000);
        f.WriteInteger(41100, bomcolExtra5);
        f.WriteString(41200, "ART-2");
        f.WriteDouble(41020, 7.0);
        Bare(f, 40000, 40999);
        f.WriteVar(41999);
    });
    const TBillOfMaterials& b = m->BOM();
    // The used columns of both records are joined in file order.
    EXPECT_EQ(b.fUsedColumns.fItems,
              (std::vector<int32_t>{bomcolQuantity, bomcolArticleCode, bomcolQuantity, 42, bomcolExtra5}));
    EXPECT_EQ(int(b.fData.MasterColumn), -3);
    EXPECT_EQ(b.fHiddenItems, (Strings{"ART-1", "", "ART-2"}));
    // RowHeight takes the later record's 7.0, while the lists grew across both records.
    EXPECT_EQ(b.fData.RowHeight, 7.0);
    // Only the second record held a user item, so exactly one exists.
    EXPECT_EQ(b.fUserBOMList.Count(), 1);
}

TEST(BillOfMaterials, RecordCutOffInAUserItemKeepsWhatWasRead)
{
    const auto m = Load(
        "bom-cut.mnf",
        [](TQuorvaneFile& f) {
            f.WriteVar(41000);
            f.WriteDouble(41030, 4.5);
            f.WriteInteger(41100, bomcolType);
            // 40000 opens a user item inside the bill-of-materials record, and 40010 sets its
            // manufacturer.
            f.WriteVar(40000);
            f.WriteString(40010, "Maker");
            // The description's payload is cut short.
            const std::string header = test::Words({40030, 0, 20});
            f.WriteBytes(header.data(), header.size());
            f.WriteBytes("Plug", 4);
        },
        false);
    const TBillOfMaterials& b = m->BOM();
    EXPECT_EQ(b.fData.TextHeight, 4.5);
    EXPECT_EQ(b.fUsedColumns.fItems, std::vector<int32_t>{bomcolType});
    ASSERT_EQ(b.fUserBOMList.Count(), 1);
    TUserBOMData expected;
    expected.Manufacturer = "Maker";
    // The expected data sets only Manufacturer. The partly read description therefore stays at its
    // default instead of holding the four bytes.
    EXPECT_EQ(Flat(b.fUserBOMList.First()->fData), Flat(expected));
}

// ---------------------------------------------------- lists and nesting

TEST(CheckerList, RepeatedRecordAddsCheckersAndTakesTheLaterSelection)
{
    const auto m = Load("checkers-twice.mnf", [](TQuorvaneFile& f) {
        f.WriteVar(9600);
        f.WriteVar(9500);
        f.WriteString(9510, "Ada");
        f.WriteString(9530, "hole 1");
        f.WriteInteger(9540, 12345); // unknown tag
        f.WriteString(9530, "hole 2");
        f.WriteVar(9599);
        // As the asserts show, 9620 and 9630 are list-level items written after the checker: the
        // item index and the name selected in print.
        f.WriteInteger(9620, 0);
        f.WriteString(9630, "first");
        f.WriteVar(9699);
        f.WriteVar(9600);
        f.WriteVar(9500);
        f.WriteString(9520, "BB");
        f.WriteVar(9599);
        // The second record sets the index to 1 but writes no 9630, so fSelectedInPrint keeps
        // "first" from the earlier record.
        f.WriteInteger(9620, 1);
        f.WriteVar(9699);
    });
    const TCheckerList& k = m->Checkers();
    ASSERT_EQ(k.Count(), 2);
    EXPECT_EQ(k.GetCheckers(0)->fData.Name, "Ada");
    EXPECT_EQ(k.GetCheckers(0)->fIsCheckedList, (Strings{"hole 1", "hole 2"}));
    EXPECT_EQ(k.GetCheckers(1)->fData.Initials, "BB");
    EXPECT_EQ(k.fItemIndex, 1);
    EXPECT_EQ(k.fSelectedInPrint, "first");
}

TEST(CheckerList, ClearAndAssign)
{
    TCheckerList source;
    samples::FillSampleCheckers(source);
    TCheckerList copy;
    copy.Assign(source);
    EXPECT_EQ(Flat(copy), Flat(source));
    // Changing the source after Assign must not reach the copy, whose first checker keeps its two
    // entries. Assign therefore copies the checked lists rather than sharing them.
    source.First()->fIsCheckedList.push_back("later");
    EXPECT_EQ(copy.First()->fIsCheckedList.size(), 2u);

    copy.Clear();
    EXPECT_EQ(Flat(copy), Flat(TCheckerList{}));
    // Clear resets the item index to -1, the same value a newly built list holds.
    EXPECT_EQ(copy.fItemIndex, -1);
}

TEST(Assembly, AlternateValveCutOffInsideItsValveKeepsWhatWasRead)
{
    const auto m = Load(
        "assembly-cut.mnf",
        [](TQuorvaneFile& f) {
            f.WriteVar(9000);
            f.WriteString(9010, "Variant A");
            f.WriteVar(9300);
            f.WriteInteger(9320, 4);
            f.WriteVar(30000);
            f.WriteString(30020, "V4");
            // The file ends inside the valve record opened by 30000, after its item number and the
            // 30348 item that sets Engraved.
            f.WriteBoolean(30348, true);
        },
        false);
    ASSERT_EQ(m->AssemblyList().Count(), 1);
    const TAssembly& a = *m->AssemblyList().First();
    EXPECT_EQ(a.FData.Name, "Variant A");
    ASSERT_EQ(a.fAlternateValveList.Count(), 1);
    const TAlternateValve& alt = *a.fAlternateValveList.First();
    EXPECT_EQ(alt.FData.HoleNumber, 4);
    // The unfinished valve is still added to the alternate valve's list, with the fields read so
    // far.
    ASSERT_EQ(alt.fValveList.Count(), 1);
    EXPECT_EQ(alt.fValveList.First()->fData.ItemNumber, "V4");
    EXPECT_TRUE(alt.fValveList.First()->fData.Engraved);
}

TEST(Assembly, AssignCopiesTheNestedLists)
{
    TAssemblyList source;
    samples::FillSampleAssembly(*source.Add(), 1);
    TAssemblyList copy;
    copy.Assign(source);
    EXPECT_EQ(Flat(copy), Flat(source));
    // Changing a valve three levels down in the source must leave the copy unchanged, so Assign
    // copies each nested level.
    source.First()->fAlternateValveList.First()->fValveList.First()->fData.ItemNumber = "changed";
    EXPECT_NE(copy.First()->fAlternateValveList.First()->fValveList.First()->fData.ItemNumber, "changed");
}
