#include "geometry/BoreProfile.h"

#include "core/Tolerance.h"
#include "document/Manifolds.h"
#include "geometry/HoleFrame.h"
#include "model/HoleLists.h"
#include "model/StepLists.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

class TProfileWalk {
public:
    TProfileWalk(const TManifold& m, const THole& h, TBoreProfile& out)
        : Steps(h.FStepList), Cartridge(h.GetIsCartridge()), ThreadFromTop(m.IsThreadFromTop()), Out(out)
    {
    }

    void Walk()
    {
        const int n = Steps.Count();
        for (int i = n - 1; i >= 0; --i) Out.Nominal.push_back({i, Steps[i]->FData.Diameter, Steps[i]->FData.Depth});
        int first = n - 1;
        if (Steps.ORingFound()) {
            Groove(n);
            first = n - 3;
        }
        Drilled = Drawn = 0.0;
        for (int t = first; t >= 0; --t) Step(t);
    }

private:
    TBoreProfilePiece& Emit(EBorePiece kind, int t, double from, double to, double dFrom, double dTo, bool coloured,
                            bool drawn, bool drilled)
    {
        TBoreProfilePiece p;
        p.Kind = kind;
        p.Step = t;
        p.From = from;
        p.To = to;
        p.DFrom = dFrom;
        p.DTo = dTo;
        p.DrillDiameter = Steps[t]->FData.Diameter;
        p.Coloured = coloured;
        p.Drawn = drawn;
        p.Drilled = drilled;
        Out.Pieces.push_back(p);
        return Out.Pieces.back();
    }
    void EmitDrawn(EBorePiece kind, int t, double from, double to, double dFrom, double dTo, bool coloured)
    {
        Emit(kind, t, from, to, dFrom, dTo, coloured, true, false);
    }

    // A face groove for an O-ring: its inner and outer wall and its flat
    // bottom. The drill takes out the whole cylinder of the outer
    // diameter: the core the ring leaves around the bore is not counted as
    // metal, which can only make a wall near the groove look thinner.
    void Groove(int n)
    {
        const double Din = Steps[n - 2]->FData.Diameter;
        const double Dout = Steps[n - 1]->FData.Diameter;
        const double G = Steps[n - 1]->FData.Depth;
        EmitDrawn(EBorePiece::Groove, n - 2, 0.0, G, Din, Din, true);
        Emit(EBorePiece::Groove, n - 1, 0.0, G, Dout, Dout, true, true, true);
        EmitDrawn(EBorePiece::Groove, n - 1, G, G, Dout, Din, true);
    }

    // A piece from each cursor down to `to`: one piece drawn and drilled
    // while the picture and the drill have come equally far, else one for
    // each.
    void Down(EBorePiece kind, int t, double to, double dFrom, double dTo, bool coloured)
    {
        if (Drilled == Drawn) {
            if (to - Drilled > 0) {
                Emit(kind, t, Drilled, to, dFrom, dTo, coloured, true, true);
                Drilled = Drawn = to;
            }
            return;
        }
        if (to - Drilled > 0) {
            Emit(kind, t, Drilled, to, dFrom, dTo, coloured, false, true);
            Drilled = to;
        }
        if (to - Drawn > 0) {
            EmitDrawn(kind, t, Drawn, to, dFrom, dTo, coloured);
            Drawn = to;
        }
    }
    // The drill point, T long below each cursor; drawn unless the picture
    // splits it itself.
    void Point(int t, double T, double D, double Dp, bool coloured, bool drawn)
    {
        if (!(T > 0)) return;
        if (drawn && Drilled == Drawn) {
            Emit(EBorePiece::Point, t, Drilled, Drilled + T, D, Dp, coloured, true, true);
            Drilled = Drawn = Drilled + T;
            return;
        }
        Emit(EBorePiece::Point, t, Drilled, Drilled + T, D, Dp, coloured, false, true);
        Drilled += T;
        if (drawn) {
            EmitDrawn(EBorePiece::Point, t, Drawn, Drawn + T, D, Dp, coloured);
            Drawn += T;
        }
    }

    void Step(int t)
    {
        const TStep& st = *Steps[t];
        const auto& sd = st.FData;
        const double D = sd.Diameter;
        const double Dp = t > 0 ? Steps[t - 1]->FData.Diameter : 0.0;
        const double C = st.GetConeDepth();
        const bool coloured = !(t != 0 && Cartridge && sd.GroupCode.empty());
        const double PortMin = sd.PortMin, PortMax = sd.PortMax;

        // The straight bore down to where the drill point begins. A
        // cartridge cavity step with ports is drawn in zones: above the port
        // (silver), the port itself (group colour), then the rest; the drill
        // cuts it in one.
        if (Cartridge && (PortMin != 0 || PortMax != 0)) {
            if (C - Drilled > 0) {
                Emit(EBorePiece::Bore, t, Drilled, C, D, D, coloured, false, true);
                Drilled = C;
            }
            if (PortMin != 0 && Drawn <= PortMin && PortMin - Drawn > 0) {
                EmitDrawn(EBorePiece::Bore, t, Drawn, PortMin, D, D, false);
                Drawn = PortMin;
            }
            if (PortMax != 0) {
                const double to = std::min(PortMax, C);
                if (to - Drawn > 0) {
                    EmitDrawn(EBorePiece::Bore, t, Drawn, to, D, D, true);
                    Drawn = to;
                }
            }
            const bool rest = t == 0 || (PortMin != 0 && PortMax == 0);
            if (C - Drawn > 0) {
                EmitDrawn(EBorePiece::Bore, t, Drawn, C, D, D, rest);
                Drawn = C;
            }
        } else {
            Down(EBorePiece::Bore, t, C, D, D, coloured);
        }

        // The end of the step: a flat shoulder for a spot face, else the
        // cone of the drill point down to the next deeper diameter.
        if (st.GetIsSpotfaced()) {
            if (Cartridge && t > 0 && PortMax != 0 && Drawn < PortMax) {
                // The port's zone runs on below the shoulder, into the next
                // step's bore.
                EmitDrawn(EBorePiece::Shoulder, t, Drawn, Drawn, D, Dp, true);
                if (PortMax - Drawn > 0) {
                    EmitDrawn(EBorePiece::Bore, t, Drawn, PortMax, Dp, Dp, true);
                    Drawn = PortMax;
                }
            } else {
                EmitDrawn(EBorePiece::Shoulder, t, Drawn, Drawn, D, Dp, t == 0 || !Cartridge);
            }
        } else {
            const double T = Steps.GetCylinderTipHeight(t);
            if (Cartridge && PortMax != 0 && Drawn < PortMax) {
                // The drill point drawn in two zones, split at the port's
                // end, with the cone's diameter there.
                Point(t, T, D, Dp, coloured, false);
                const double L = PortMax - Drawn;
                const double De = D - 2 * L * std::tan(sd.TopAngle / 2.0 * DegToRad);
                EmitDrawn(EBorePiece::Point, t, Drawn, PortMax, D, De, true);
                Drawn = PortMax;
                const double L2 = T - L;
                if (L2 > 0) {
                    EmitDrawn(EBorePiece::Point, t, Drawn, Drawn + L2, De, Dp, false);
                    Drawn += L2;
                }
            } else {
                Point(t, T, D, Dp, coloured, true);
            }
        }

        if (st.GetIsThreaded() && sd.OutsideDiameter > 0) {
            double reel = 0;
            const double end = Steps.ThreadFromTop(t, ThreadFromTop, reel);
            if (reel > 0)
                Emit(EBorePiece::Thread, t, end - reel, end, sd.OutsideDiameter, sd.OutsideDiameter, true, true, true);
        }
        if (PortMin > 0) EmitDrawn(EBorePiece::Port, t, PortMin, PortMin, D, D, true);
        if (PortMax > 0) EmitDrawn(EBorePiece::Port, t, PortMax, PortMax, D, D, true);
    }

    const TStepList& Steps;
    bool Cartridge;
    bool ThreadFromTop;
    TBoreProfile& Out;
    double Drilled = 0.0; // how deep the drills have cut
    double Drawn = 0.0;   // how far down the picture has come
};

} // namespace

TBoreProfile BoreProfileOf(const TManifold& Manifold, const THole& Hole)
{
    TBoreProfile profile;
    profile.Axis = {HoleStartPoint(Manifold.FData.Max, Hole), HoleDrillDirection(Hole)};
    TProfileWalk(Manifold, Hole, profile).Walk();
    return profile;
}

} // namespace qv
