#pragma once
// Holes built straight into a document for the tests of bores: a hole on a
// face at (a, b) with its steps listed from the deepest up, each a
// diameter, a depth, a drill point angle and whether it is spot-faced.
#include "document/Manifolds.h"
#include "model/HoleLists.h"
#include "model/StepLists.h"

#include <vector>

namespace qv::test {

struct TStepSpec {
    double D, d;
    int Angle = 120;
    bool Spotfaced = false;
};

inline THole& AddBoreHole(TManifold& M, int Face, double a, double b, const std::vector<TStepSpec>& Steps,
                          double StartDepth = 0)
{
    THole& h = *M.FHoleList.Add();
    h.FData.FaceNumber = Face;
    h.FData.XXY = a;
    h.FData.YZZ = b;
    h.FData.StartDepth = StartDepth;
    for (const TStepSpec& s : Steps) {
        TStep& st = *h.FStepList.Add();
        st.FData.Diameter = s.D;
        st.FData.Depth = s.d;
        st.FData.TopAngle = s.Angle;
        if (s.Spotfaced) st.FData.Attribute.Include(saSpotfaced);
    }
    return h;
}

} // namespace qv::test
