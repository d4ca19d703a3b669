// The drilled volume of a hole: the drilled pieces of its bore profile
// (geometry/BoreProfile.h), the same stack the 3D view draws, carried into
// the block along the hole's axis. A spot-faced step ends flat: the
// shoulder is simply the end disk of its bore. The zones of a cartridge
// cavity between its ports are drawn in colours but drilled as one bore, so
// they make no pieces of their own.
#include "check/BoreSolids.h"

#include "document/Manifolds.h"
#include "geometry/BoreProfile.h"
#include "model/HoleLists.h"
#include "model/StepLists.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

class TPieceBuilder {
public:
    TPieceBuilder(const TManifold& m, const THole& h, const TCalculateSettinsNewData& s, std::vector<TBorePiece>& out)
        : Steps(h.FStepList), Settings(s), Out(out), Profile(BoreProfileOf(m, h))
    {
    }

    void Build()
    {
        for (const TBoreProfilePiece& p : Profile.Pieces) {
            if (!p.Drilled) continue;
            if (p.Kind == EBorePiece::Thread) {
                // A thread counts with its nominal size when the settings
                // ask for it; else its core is the step's drilled bore.
                const TStep& st = *Steps.GetSteps(p.Step);
                if (CountsThread(st)) Add(p.Step, p.From, p.To, ThreadDiameter(st), ThreadDiameter(st));
            } else {
                Add(p.Step, p.From, p.To, p.DFrom, p.DTo);
            }
        }
    }

private:
    bool CountsThread(const TStep& st) const
    {
        return Settings.Flags.Contains(cfnCheckThread) && st.GetIsThreaded() && st.FData.OutsideDiameter > 0;
    }
    double ThreadDiameter(const TStep& st) const { return st.FData.OutsideDiameter + Settings.ThreadCorrection; }
    // The diameter the check counts for the step's wall rule: a counted
    // thread by its nominal size (plus the correction), else the drill.
    double CountedDiameter(int t) const
    {
        const TStep& st = *Steps.GetSteps(t);
        return CountsThread(st) ? ThreadDiameter(st) : st.FData.Diameter;
    }
    // A piece from depth `from` (diameter dFrom) to depth `to` (diameter
    // dTo). Damaged values (not finite, negative diameters) give no piece or
    // a radius of 0, never a piece the distance code cannot handle.
    void Add(int t, double from, double to, double dFrom, double dTo)
    {
        if (!(to > from)) return;
        TBorePiece p;
        p.A = Profile.Axis.At(from);
        p.B = Profile.Axis.At(to);
        p.RA = dFrom > 0 ? dFrom / 2 : 0.0;
        p.RB = dTo > 0 ? dTo / 2 : 0.0;
        p.Step = t;
        p.Diameter = CountedDiameter(t);
        if (!IsFinite(p.A) || !IsFinite(p.B) || !std::isfinite(p.RA) || !std::isfinite(p.RB)) return;
        Out.push_back(p);
    }

    const TStepList& Steps;
    const TCalculateSettinsNewData& Settings;
    std::vector<TBorePiece>& Out;
    TBoreProfile Profile;
};

} // namespace

std::vector<TBorePiece> BorePiecesOf(const TManifold& Manifold, const THole& Hole,
                                     const TCalculateSettinsNewData& Settings)
{
    std::vector<TBorePiece> out;
    if (Hole.GetIsDummyHole() || Hole.FStepList.Count() == 0) return out;
    TPieceBuilder(Manifold, Hole, Settings, out).Build();
    return out;
}

} // namespace qv
