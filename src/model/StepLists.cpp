/*
 * Implements the steps of a hole and queries over a step list. Each step has a diameter, a depth,
 * a cone top angle and an optional thread and port range. Load reads a step's tagged fields from
 * the file through a TFieldCursor into FData. The geometry methods derive cone tips and thread
 * depths from the step's own values and those of its neighbours, using PointFactor. Several list
 * queries scan from last to first, so the last matching step wins. The setters for the locating
 * shoulder and the selected step clear every step before marking one.
 */
#include "model/StepLists.h"

#include "core/Text.h"
#include "core/Tolerance.h"
#include "stream/QuorvaneFiles.h"

#include <cmath>
#include <set>

namespace qv {

// Gives tan(90° - a/2), the cone height per unit of radius. For a = 90 it is 1, for a = 118 it is
// about 0.601, and for a = 180 (a flat bottom) it is 0.
double PointFactor(double a) { return std::tan((90.0 - 0.5 * a) * DegToRad); }

// ------------------------------------------------------------------ TStep

bool TStep::Load(TQuorvaneFile& File)
{
    // The file overload only wraps the file in a cursor and reads through it.
    TFieldCursor cursor(File);
    return Load(cursor);
}

bool TStep::Load(TFieldCursor& HF)
{
    // The design program starts every step with its number, diameter and
    // depth: found in that order, they are read one after the other, without
    // the loop's dispatch. The loop reads the rest, in whatever order.
    if (HF.NextIs(20010, 4) && HF.GetInteger(FData.StepNumber) && HF.NextIs(20100, 8) && HF.GetDouble(FData.Diameter) &&
        HF.NextIs(20110, 8))
        HF.GetDouble(FData.Depth);
    // Reads items until the end tag 29999, or until the end of the data when an item has tag 0.
    for (;;) {
        const TVarInfo v = HF.NextVarInfo();
        switch (v.VarName) {
        case 29999: return true;
        case 0:
            if (HF.EndOfData(v)) return true;
            break;
        // These three tags are repeated in the loop so that they are still read when they come out
        // of order; a repeated tag overwrites the earlier value.
        case 20010: HF.GetInteger(FData.StepNumber); break;
        case 20100: HF.GetDouble(FData.Diameter); break;
        case 20110: HF.GetDouble(FData.Depth); break;
        case 20200: HF.GetString(FData.Thread, v.VarLength); break;
        case 20210: HF.GetDouble(FData.Length); break;
        case 20220: HF.GetDouble(FData.OutsideDiameter); break;
        case 20300: HF.GetString(FData.Remark, v.VarLength); break;
        case 20310: HF.GetInteger(FData.TopAngle); break;
        case 20320: HF.GetString(FData.MachineCode, v.VarLength); break;
        case 20330: HF.GetString(FData.GroupCode, v.VarLength); break;
        case 20340: HF.GetDouble(FData.PortMin); break;
        case 20350: HF.GetDouble(FData.PortMax); break;
        case 20360: HF.GetString(FData.ToleranceDiameter, v.VarLength); break;
        case 20370: HF.GetString(FData.ToleranceDepth, v.VarLength); break;
        case 20380: HF.GetBoolean(FData.Selected); break;
        case 20382: HF.GetString(FData.PortName, v.VarLength); break;
        case 26000:
        case 26010:
        case 26020:
        case 26030:
        case 26040:
        case 26050:
        case 26060:
        case 26070:
            // The tags 26000 to 26070 in steps of ten map to attribute ordinals 0 to 7; for
            // example, 26030 gives ordinal 3. A False item excludes nothing, so it leaves the
            // attribute as it was.
            if (HF.ReadBoolean()) FData.Attribute.Include(static_cast<TStepAttribute>((v.VarName - 26000) / 10));
            break;
        // Unknown items are skipped by their length, so files that carry more item kinds still
        // load.
        default: HF.ReadUnknown(v.VarLength); break;
        }
    }
}

// The height of the cone tip. For diameter 10 and angle 90 it is 1 × 0.5 × 10 = 5; for angle 118
// it is about 3.0.
double TStep::GetTipHeight() const { return PointFactor(FData.TopAngle) * 0.5 * FData.Diameter; }

double TStep::GetConeDepth() const
{
    // A depth of zero or less gives a cone depth of 0. Otherwise, depth 20 with a tip of 5 gives
    // 15.
    if (CompareValue(FData.Depth, 0.0) <= 0) return 0.0;
    return FData.Depth - GetTipHeight();
}

// Negative values are ignored. The tip is taken from the current angle and diameter, so set those
// before this.
void TStep::SetConeDepth(double x)
{
    if (CompareValue(x, 0.0) < 0) return;
    FData.Depth = x + GetTipHeight();
}

double TStep::GetMaxDiam() const
{
    // An outside diameter counts only on a threaded step, and only when it is wider than the drill
    // diameter.
    if (GetIsThreaded() && FData.OutsideDiameter > FData.Diameter) return FData.OutsideDiameter;
    return FData.Diameter;
}

namespace {

void ReplaceAll(std::string& s, const std::string& from, const std::string& to)
{
    if (from.empty()) return;
    // The search resumes after the inserted text, so a replacement that contains "from" is not
    // replaced again. An empty "from" would never move the search on, which is why it returns
    // early above.
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
}

} // namespace

std::string TStep::GetPrintRemark() const
{
    std::string r = FData.Remark;
    // "<>" in the remark stands for the group code, and it is left in place when there is no group
    // code.
    if (!FData.GroupCode.empty()) ReplaceAll(r, "<>", FData.GroupCode);
    return r;
}

// Index 0 gives the quoted name and index 1 the text after it, both with the group code put in;
// index 2 gives the double-quoted name as stored. For "P1" valve, these are "P1" with its quotes,
// valve, and "P1". For 'AB' text, index 0 gives AB without its quotes.
std::string TStep::GetByIndex(int Index) const
{
    const std::string& r = FData.Remark;
    if (r.empty()) return {};
    auto withGroup = [&](std::string s) {
        if (!FData.GroupCode.empty()) ReplaceAll(s, "<>", FData.GroupCode);
        return s;
    };
    // The name in double quotes keeps its quotes.
    auto doubleQuoted = [&]() {
        // The search starts at 1 because position 0 holds the opening quote.
        const size_t close = r.find('"', 1);
        return close == std::string::npos ? r : r.substr(0, close + 1);
    };
    switch (Index) {
    case 0:
        if (r[0] == '"') return withGroup(doubleQuoted());
        if (r[0] == '\'') {
            const size_t close = r.find('\'', 1);
            // A single-quoted name loses its quotes, and an unclosed one runs to the end of the
            // remark.
            return withGroup(close == std::string::npos ? r.substr(1) : r.substr(1, close - 1));
        }
        return {};
    case 1: {
        // The text is what follows the name. A name whose closing quote is
        // missing runs to the end of the remark (see index 0), so it leaves
        // no text. Elsewhere a quote counts only as one of a pair: a lone
        // inch mark as in 1/2" is part of the text.
        std::string rest = r;
        if ((r[0] == '"' || r[0] == '\'') && r.find(r[0], 1) == std::string::npos) {
            rest.clear();
        } else {
            // A double-quote pair is looked for before a single-quote pair. For 1/2" pipe, neither
            // quote has a partner, so the whole remark is the text.
            for (char q : {'"', '\''}) {
                const size_t first = r.find(q);
                const size_t second = first == std::string::npos ? first : r.find(q, first + 1);
                if (second == std::string::npos) continue;
                rest = r.substr(second + 1);
                break;
            }
        }
        // Leading spaces are removed; a text of spaces only becomes empty.
        const size_t start = rest.find_first_not_of(' ');
        rest = start == std::string::npos ? std::string() : rest.substr(start);
        return withGroup(rest);
    }
    case 2: return r[0] == '"' ? doubleQuoted() : std::string();
    default: return {};
    }
}

// -------------------------------------------------------------- TStepList

int TStepList::IndexOf(int AStepNumber) const
{
    // Returns the first step with this number, or -1 when none has it.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->FData.StepNumber == AStepNumber) return i;
    return -1;
}

// Numbers the steps 1, 2, 3 and so on in list order. It returns true when any number changed, and
// false for an empty list.
bool TStepList::Renumber()
{
    bool changed = false;
    for (int i = 0; i < Count(); ++i) {
        auto& d = Items(i)->FData;
        if (d.StepNumber != i + 1) changed = true;
        d.StepNumber = i + 1;
    }
    return changed;
}

double TStepList::GetMaxDepth() const
{
    // Starting from 0 means an empty list gives 0, and so does a list whose depths are all
    // negative.
    double m = 0.0;
    for (const auto& s : *this) m = std::max(m, s->FData.Depth);
    return m;
}

double TStepList::GetMaxDiameter() const
{
    double m = 0.0;
    for (const auto& s : *this) m = std::max(m, s->GetMaxDiam());
    return m;
}

double TStepList::GetMaxDrillDiameter() const
{
    double m = 0.0;
    for (const auto& s : *this) m = std::max(m, s->FData.Diameter);
    return m;
}

// Returns the index of the last threaded step, or -1 when no step is threaded.
int TStepList::GetHasThread() const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->GetIsThreaded()) return i;
    return -1;
}

int TStepList::GetThreadCount() const
{
    int n = 0;
    for (const auto& s : *this) n += s->GetIsThreaded() ? 1 : 0;
    return n;
}

std::string TStepList::GetThreadName() const
{
    const int i = GetHasThread();
    return i < 0 ? std::string() : Items(i)->FData.Thread.str();
}

int TStepList::GetLocatingShoulder() const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->GetIsLS()) return i;
    return -1;
}

// Clears the shoulder attribute on every step, so at most one step keeps it. An index out of range
// leaves none.
void TStepList::SetLocatingShoulder(int i)
{
    for (const auto& s : *this) s->FData.Attribute.Exclude(saLocatingShoulder);
    if (i >= 0 && i < Count()) Items(i)->FData.Attribute.Include(saLocatingShoulder);
}

double TStepList::LocatingShoulderDepth() const
{
    const int i = GetLocatingShoulder();
    // Gives 0 when no step is a locating shoulder.
    return i < 0 ? 0.0 : Items(i)->GetConeDepth();
}

int TStepList::GetStepIndex() const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->FData.Selected) return i;
    return -1;
}

void TStepList::SetStepIndex(int v)
{
    // Clears every selection, so at most one step stays selected. An index out of range leaves
    // none selected.
    for (const auto& s : *this) s->FData.Selected = false;
    if (v >= 0 && v < Count()) Items(v)->FData.Selected = true;
}

bool TStepList::GroupsUsed() const
{
    for (const auto& s : *this)
        if (!s->FData.GroupCode.empty()) return true;
    return false;
}

void TStepList::ClearGroups()
{
    for (const auto& s : *this) s->FData.GroupCode.clear();
}

// Looks for an adjacent pair whose upper step (at i+1) is no wider than the lower step (at i) and
// has a flat, 180° top.
bool TStepList::GetHasUnderCut() const
{
    for (int i = Count() - 2; i >= 0; --i) {
        const auto& upper = Items(i + 1)->FData;
        const auto& lower = Items(i)->FData;
        // Top angles are compared as single-precision values.
        const bool flat = std::fabs(static_cast<float>(upper.TopAngle) - 180.0f) <= 1e-4f;
        if (CompareValue(upper.Diameter, lower.Diameter) <= 0 && flat) return true;
    }
    return false;
}

bool TStepList::ORingFound() const
{
    const int n = Count();
    if (n < 2) return false;
    const TStep& last = *Items(n - 1);
    const TStep& inner = *Items(n - 2);
    // Checks only the last two steps. The last must be a spotface with positive depth, and the one
    // before it must be a spotface with zero depth and a non-zero diameter.
    return CompareValue(last.FData.Depth, 0.0) > 0 && last.GetIsSpotfaced() && IsZero(inner.FData.Depth) &&
           !IsZero(inner.FData.Diameter) && inner.GetIsSpotfaced();
}

bool TStepList::GetHasHiddenDiameters() const
{
    for (const auto& s : *this)
        if (s->GetIsHidden()) return true;
    return false;
}

// The depth at which the cone of step i+1 narrows to step i's diameter. The last step gives 0. For
// example, a step above with depth 30 and angle 90 over a diameter of 10 gives 30 - 5 = 25.
double TStepList::GetCylinderStartDepth(int i) const
{
    if (i >= Count() - 1) return 0.0;
    const auto& above = Items(i + 1)->FData;
    return above.Depth - PointFactor(above.TopAngle) * 0.5 * Items(i)->FData.Diameter;
}

// The first step keeps its full tip. Any later step is cut at the previous step's diameter:
// diameter 20 with angle 90 over a previous diameter of 10 gives 10 - 5 = 5.
double TStepList::GetCylinderTipHeight(int i) const
{
    const TStep& s = *Items(i);
    if (i <= 0) return s.GetTipHeight();
    return s.GetTipHeight() - PointFactor(s.FData.TopAngle) * 0.5 * Items(i - 1)->FData.Diameter;
}

double TStepList::GetCylinderTipStartDepth(int i) const
{
    const TStep& s = *Items(i);
    return s.FData.Depth - s.GetTipHeight();
}

double TStepList::GetCylinderTipEndDiameter(int i) const { return i >= 1 ? Items(i - 1)->FData.Diameter : 0.0; }

// The straight length of step i, from where its cylinder starts down to where its tip starts.
double TStepList::GetCylinderHeight(int i) const { return GetCylinderTipStartDepth(i) - GetCylinderStartDepth(i); }

double TStepList::ThreadStartDepth(int i) const
{
    if (i >= Count() - 1) return 0.0;
    const auto& above = Items(i + 1)->FData;
    // Like GetCylinderStartDepth, but measured at the outside (thread) diameter.
    return above.Depth - PointFactor(above.TopAngle) * 0.5 * Items(i)->FData.OutsideDiameter;
}

// A step without a thread gives 0 for both the result and ReelLength, and the last step gives its
// thread length for both. Otherwise, with a start of 25 and a length of 40, FromTop gives 40 and a
// ReelLength of 15, while from the start it gives 65 and a ReelLength of 40.
double TStepList::ThreadFromTop(int i, bool FromTop, double& ReelLength) const
{
    ReelLength = 0.0;
    const TStep& s = *Items(i);
    if (!s.GetIsThreaded()) return 0.0;
    const double L = s.FData.Length;
    if (i == Count() - 1) {
        ReelLength = L;
        return L;
    }
    const double start = ThreadStartDepth(i);
    if (FromTop) {
        ReelLength = L - start;
        return L;
    }
    ReelLength = L;
    return start + L;
}

double TStepList::LengthFromShoulder(int i, bool FromTop) const
{
    if (!Items(i)->GetIsThreaded()) return 0.0;
    double reel;
    // A missing locating shoulder counts as depth 0.
    return ThreadFromTop(i, FromTop, reel) - LocatingShoulderDepth();
}

bool TStepList::GetIsPort(int i) const
{
    const auto& d = Items(i)->FData;
    // The first step is always a port; any other step is one when either port limit is non-zero.
    return i == 0 || d.PortMin != 0.0 || d.PortMax != 0.0;
}

std::string TStepList::GetPortName(int i) const
{
    const auto& d = Items(i)->FData;
    // A stored name other than "<>" is used as it is. Otherwise the first step is "1", and steps
    // with both limits set are numbered 2, 3 and so on in order. With only one limit set, the
    // result stays "<>".
    if (d.PortName != "<>") return d.PortName;
    if (i == 0) return "1";
    if (d.PortMin == 0.0 || d.PortMax == 0.0) return "<>";
    int n = 0;
    for (int j = 1; j <= i; ++j) {
        const auto& dj = Items(j)->FData;
        if (dj.PortMin != 0.0 && dj.PortMax != 0.0) ++n;
    }
    return std::to_string(1 + n);
}

int TStepList::GetPortCount() const
{
    std::set<std::string> names;
    for (int i = 0; i < Count(); ++i) {
        const std::string name = GetPortName(i);
        // Names are counted once each regardless of letter case, and "<>" is not counted.
        if (name != "<>") names.insert(AsciiUpper(name));
    }
    return static_cast<int>(names.size());
}

bool TStepList::PortExists(const std::string& PortName) const
{
    for (int i = 0; i < Count(); ++i)
        if (AsciiSameText(GetPortName(i), PortName)) return true;
    return false;
}

bool TStepList::ComparePorts(const TStepList& Second) const
{
    // Checks one direction only: every named port here must exist in Second, but ports that only
    // Second has are not looked for.
    for (int i = 0; i < Count(); ++i) {
        const std::string name = GetPortName(i);
        if (name != "<>" && !Second.PortExists(name)) return false;
    }
    return true;
}

double TStepList::GetPortDiameter(int i) const
{
    if (!GetIsPort(i)) return 0.0;
    const auto& d = Items(i)->FData;
    if (IsZero(d.PortMin) && IsZero(d.PortMax)) return 0.0;
    // With PortMin 10 and PortMax 30, the diameter is 20, and GetPortCenter gives 20 as well.
    return d.PortMax - d.PortMin;
}

double TStepList::GetPortCenter(int i) const
{
    if (!GetIsPort(i)) return 0.0;
    const auto& d = Items(i)->FData;
    if (IsZero(d.PortMin) && IsZero(d.PortMax)) return 0.0;
    return 0.5 * (d.PortMin + d.PortMax);
}

} // namespace qv
