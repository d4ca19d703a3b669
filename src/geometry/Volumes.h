#pragma once
// The volumes the weight of a design takes away from its block. The
// cut-outs' volume is measured on the cut block solid
// (geometry/blockgeometry/CutOutLists.Helpers.h: TCutOutListHelper::CutOutVolume).
namespace qv {

class TManifold;

// The bores of every hole that is not a dummy, each as the stack of its
// steps' nominal cylinders: from the face down to the deepest step, each
// step's diameter from the previous step's depth to its own. Drill points
// and threads are not counted.
double BoresVolume(const TManifold& Manifold);

} // namespace qv
