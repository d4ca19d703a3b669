// mnf-samplegen: writes the bundled demo design and generated test designs.
#include "testkit/OldDesigns.h"
#include "document/Manifolds.h"
#include "testkit/SampleDesigns.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>

namespace {

// Every misuse returns this value, 2, as the exit status; --help calls Usage too but exits with 0.
int Usage()
{
    std::fprintf(stderr,
                 "usage: mnf-samplegen --demo OUT.mnf\n"
                 "       mnf-samplegen --demo-viewer OUT.mvf\n"
                 "       mnf-samplegen --small [--viewer] OUT\n"
                 "       mnf-samplegen --holes N [--seed S] [--viewer] OUT\n"
                 "       mnf-samplegen --block XxYxZ [--viewer] OUT   (a plain block of that size in mm, one bore\n"
                 "                                                     through it and out of its bottom)\n"
                 "       mnf-samplegen --old VERSION OUT   (VERSION: 540 530 520 510 500 420 415 410 400 300 200)\n");
    return 2;
}

// The whole text must be a number: "12a" fails because parsing stops at 'a', and an empty text
// fails with an error code. For unsigned targets such as the seed, "-1" is rejected.
template <class T> bool ParseNumber(const std::string& text, T& value)
{
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end;
}

// "XxYxZ": three sizes from 0 to 10 m (a block without an X size is allowed).
bool ParseBlock(const std::string& text, double (&size)[3])
{
    // Trace for "20x30x5": the first part ends at the 'x' at index 2 and gives 20, then start is
    // 3. The second part ends at the 'x' at index 5 and gives 30, then start is 6. The last part
    // runs to the end and gives 5. A trailing "5x2" fails the whole-text parse.
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t x = i < 2 ? text.find('x', start) : text.size();
        if (x == std::string::npos || !ParseNumber(text.substr(start, x - start), size[i])) return false;
        // The negated form also rejects NaN, which fails both comparisons; 0 and 10000 are both
        // accepted.
        if (!(size[i] >= 0 && size[i] <= 10000)) return false;
        start = x + 1;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Only one mode per run is allowed: setKind refuses a second mode flag, so "--demo --small"
    // prints the usage text.
    enum { None, Demo, DemoViewer, Small, Large, Old, Block } kind = None;
    double block[3] = {0, 0, 0};
    bool viewer = false;
    int holes = 0;
    int version = 0;
    unsigned seed = 1;
    bool seedGiven = false;
    std::string out;

    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the following argument as the option's value even when it starts with '-'; it
        // fails only when no argument is left.
        auto next = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        auto setKind = [&](decltype(kind) k) {
            if (kind != None) return false;
            kind = k;
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else if (a == "--demo") {
            if (!setKind(Demo)) return Usage();
        } else if (a == "--demo-viewer") {
            if (!setKind(DemoViewer)) return Usage();
        } else if (a == "--small") {
            if (!setKind(Small)) return Usage();
        } else if (a == "--holes") {
            // "--holes -5" reaches the number check, because next accepts "-5", and is then
            // refused by holes < 0.
            if (!setKind(Large) || !next(v) || !ParseNumber(v, holes) || holes < 0) return Usage();
        } else if (a == "--block") {
            if (!setKind(Block) || !next(v) || !ParseBlock(v, block)) return Usage();
        } else if (a == "--old") {
            if (!setKind(Old) || !next(v) || !ParseNumber(v, version)) return Usage();
            // A version is accepted only when it is in the list of old versions the test kit
            // knows.
            const auto& known = qv::samples::OldVersions();
            if (std::find(known.begin(), known.end(), version) == known.end()) return Usage();
        } else if (a == "--seed") {
            if (!next(v) || !ParseNumber(v, seed)) return Usage();
            seedGiven = true;
        } else if (a == "--viewer") {
            viewer = true;
        } else if (!a.empty() && a[0] == '-') {
            return Usage();
        } else if (out.empty()) {
            out = a;
        } else {
            return Usage();
        }
    }
    if (kind == None || out.empty()) return Usage();
    // --seed belongs to --holes only; --viewer to --small, --holes and --block (the
    // demo has its own switch for the viewer variant).
    if (seedGiven && kind != Large) return Usage();
    // The viewer switch is refused for the demo and old modes; --demo-viewer is the only way to
    // get a viewer demo.
    if (viewer && (kind == Demo || kind == DemoViewer || kind == Old)) return Usage();

    try {
        switch (kind) {
        case Demo: qv::samples::WriteDemoDesign(out, false); break;
        case DemoViewer: qv::samples::WriteDemoDesign(out, true); break;
        case Small: qv::samples::WriteSmallDesign(out, viewer); break;
        case Large: qv::samples::WriteLargeDesign(out, holes, viewer, seed); break;
        // Old designs are written as the raw bytes the test kit gives, without going through a
        // document.
        case Old: qv::samples::WriteBytesFile(out, qv::samples::OldDesign(version)); break;
        case Block:
            qv::samples::WriteDesignDocument(out, *qv::samples::BlockDesign(block[0], block[1], block[2]), viewer);
            break;
        // Unreachable, because None was refused before the switch; it is listed so the switch
        // covers every value.
        case None: break;
        }
    } catch (const std::exception& e) {
        // Failures while writing exit with 1, which keeps them apart from usage errors (2).
        std::fprintf(stderr, "mnf-samplegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
