#pragma once
// The bore of a hole as one stack of pieces along its axis, in hole
// coordinates (depth below the hole's start, diameters across the axis),
// with the axis that carries them into the block.
//
// The stack is walked once, from the step at the face down to the deepest
// one: each step's straight bore down to its cone depth, then the drill
// point down to the next deeper diameter, or a flat shoulder for a spot
// face; a thread over its reel length; the rings that mark the ports; an
// O-ring groove beside the bore at the face. The 3D view draws the pieces
// marked Drawn, the wall-thickness check measures the pieces marked
// Drilled, and the weight takes its volume from the steps' nominal depths.
//
// Drawn and drilled differ only where the picture splits what one drill
// cuts: a cartridge cavity's zones between its ports are drawn in colours
// of their own (and the port's zone may run on into the next step's bore),
// while the drill cuts the step as one piece.
#include "model/XYZPoints.h"

#include <cstdint>
#include <vector>

namespace qv {

class TManifold;
class THole;

enum class EBorePiece : uint8_t {
    Bore,     // a straight wall of one diameter
    Point,    // a drill point: a cone from the step's diameter to the next deeper one
    Shoulder, // the flat ring that ends a spot-faced step (no length)
    Thread,   // a thread over its reel length, at its nominal diameter
    Port,     // the ring that marks a port's depth (no length)
    Groove,   // a wall or the bottom of an O-ring groove: a stack of its own
};

struct TBoreProfilePiece {
    EBorePiece Kind = EBorePiece::Bore;
    int Step = -1;              // index of the step in the hole's step list
    double From = 0.0;          // depth of the end nearer the hole's start
    double To = 0.0;            // depth of the far end (From for a ring)
    double DFrom = 0.0;         // diameter at From
    double DTo = 0.0;           // diameter at To
    double DrillDiameter = 0.0; // a thread's core, the step's drill diameter
    bool Coloured = true;       // drawn in its group's colour; false: a
                                // cartridge zone above its port, in plain silver
    bool Drawn = true;          // a piece of the picture
    bool Drilled = true;        // a piece of the metal the drills take away
};

// A step as the drilling list gives it: its diameter down to its depth.
struct TNominalStep {
    int Step = -1;
    double Diameter = 0.0;
    double Depth = 0.0;
};

// The hole's axis in the block: depth d below the start lies at
// Start + d * Drill (Drill a unit vector into the block).
struct THoleAxis {
    TXYZPoint Start;
    TXYZPoint Drill;
    TXYZPoint At(double Depth) const { return Add(Start, Scale(Drill, Depth)); }
};

struct TBoreProfile {
    THoleAxis Axis;
    // The groove's pieces first (when the hole has an O-ring groove), then
    // the bore's, step by step from the face down; within a step the
    // straight wall, its end, its thread, then its port rings.
    std::vector<TBoreProfilePiece> Pieces;
    // From the face (the last step) down to the deepest.
    std::vector<TNominalStep> Nominal;
};

// The profile of Hole in Manifold's block. No pieces for a hole without
// steps; a dummy hole has its profile too (it is drawn on request).
TBoreProfile BoreProfileOf(const TManifold& Manifold, const THole& Hole);

} // namespace qv
