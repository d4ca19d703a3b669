// The 3D model export, read back by a reader of our own choosing that is not
// ours (assimp): the file opens, holds as many triangles as the view draws,
// and spans the design's own box (block and the bore that leaves it) in the
// design's axes, in millimetres for STL and in metres, Z up, for glTF. The
// glTF's nodes and materials are read as JSON: one node per shown hole named
// after it, the drawn colours and transparency. And the failures: a name of
// no model format, a folder that cannot take the file, nothing left behind.
#include "ViewerCommand.h"

#include "document/Manifolds.h"
#include "geometry/HoleFrame.h"
#include "testkit/SampleDesigns.h"
#include "testkit/TestFiles.h"
#include "view3d/DisplayModes.h"
#include "view3d/ManifoldView.h"
#include "view3d/export/ModelExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

using namespace qv;
using namespace qv::scene;
using namespace qv::test3d;
namespace fs = std::filesystem;

namespace {

struct TBox {
    double Lo[3] = {0, 0, 0}, Hi[3] = {0, 0, 0};
};

// What `assimp info` reports with every instance placed into the file's
// space (-ptv): the triangle count and the bounding box.
struct TAssimpInfo {
    long Faces = -1;
    TBox Box;
    std::string Text;
};

TAssimpInfo AssimpInfo(const std::string& path)
{
    TAssimpInfo info;
    const test::TRunResult r = test::RunCommand("assimp info " + Q(path) + " -ptv 2>&1");
    info.Text = r.out;
    EXPECT_EQ(r.status, 0) << r.out;
    std::istringstream lines(r.out);
    std::string line;
    auto point = [](const std::string& l, double* p) {
        const size_t open = l.find('(');
        std::istringstream(l.substr(open + 1)) >> p[0] >> p[1] >> p[2];
    };
    while (std::getline(lines, line)) {
        if (line.rfind("Faces:", 0) == 0) info.Faces = std::stol(line.substr(6));
        else if (line.rfind("Minimum point", 0) == 0) point(line, info.Box.Lo);
        else if (line.rfind("Maximum point", 0) == 0) point(line, info.Box.Hi);
    }
    return info;
}

// The triangles the view draws with a surface: shown nodes with a mesh,
// texts apart.
size_t DrawnTriangles(const TGLBaseSceneObject& node)
{
    if (!node.Visible) return 0;
    size_t n = 0;
    if (node.HasMesh() && !dynamic_cast<const TGLSpaceText*>(&node)) {
        TGLMesh mesh;
        node.BuildMesh(mesh);
        n += mesh.TriangleCount();
    }
    for (int i = 0; i < node.Count(); ++i) n += DrawnTriangles(*node.Children(i));
    return n;
}

// The block design's extent in its own coordinates, from the model alone:
// the 10 mm bore along its axis from where it starts to the tip of its drill
// point, and the block from the origin to its size when it is shown.
TBox DesignBox(const TManifold& m, bool withBlock)
{
    const THole& h = *m.FHoleList.GetHoles(0);
    const TXYZPoint s = HoleStartPoint(m.FData.Max, h), d = HoleDrillDirection(h);
    EXPECT_NEAR(std::fabs(d.Z), 1.0, 1e-12) << "the bore runs along Z";
    const double depth = h.FStepList.GetSteps(0)->GetConeDepth() + h.FStepList.GetCylinderTipHeight(0);
    const double endZ = s.Z + d.Z * depth;
    TBox b;
    b.Lo[0] = s.X - 5, b.Hi[0] = s.X + 5;
    b.Lo[1] = s.Y - 5, b.Hi[1] = s.Y + 5;
    b.Lo[2] = std::min(s.Z, endZ), b.Hi[2] = std::max(s.Z, endZ);
    if (withBlock) {
        const double max[3] = {m.FData.Max.X, m.FData.Max.Y, m.FData.Max.Z};
        for (int i = 0; i < 3; ++i) b.Lo[i] = std::min(b.Lo[i], 0.0), b.Hi[i] = std::max(b.Hi[i], max[i]);
    }
    return b;
}

// glTF has Y up and metres: the design's (x, y, z) in mm is (x, z, -y) / 1000.
TBox AsGltf(const TBox& mm)
{
    TBox g;
    g.Lo[0] = mm.Lo[0] / 1000, g.Hi[0] = mm.Hi[0] / 1000;
    g.Lo[1] = mm.Lo[2] / 1000, g.Hi[1] = mm.Hi[2] / 1000;
    g.Lo[2] = -mm.Hi[1] / 1000, g.Hi[2] = -mm.Lo[1] / 1000;
    return g;
}

void ExpectBox(const TBox& got, const TBox& want, double tol, const std::string& what)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(got.Lo[i], want.Lo[i], tol) << what << " low, axis " << i;
        EXPECT_NEAR(got.Hi[i], want.Hi[i], tol) << what << " high, axis " << i;
    }
}

TIsometricDrawingSettings Settings(bool showBlock)
{
    TIsometricDrawingSettings s;
    s.fData.IsoFlags.Set(isoManifold, showBlock);
    return s;
}

std::set<std::string> Listing(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// A fresh empty folder of the test's own.
std::string Folder(const std::string& name)
{
    const std::string path = test::TempPath(name);
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

TEST(ModelExport, AnotherReaderFindsTheDrawnTrianglesInTheDesignsBox)
{
    const auto design = samples::BlockDesign(100, 60, 40);
    const std::string folder = Folder("export-box");
    const std::string file = folder + "/block.mnf";
    samples::WriteDesignDocument(file, *design);
    struct TCase {
        const char* Name;
        bool Block;
    };
    for (const TCase c : {TCase{"bore.glb", false}, TCase{"block.glb", true}, TCase{"block.gltf", true},
                          TCase{"bore.stl", false}, TCase{"block.stl", true}}) {
        SCOPED_TRACE(c.Name);
        TIsometricDrawingSettings settings = Settings(c.Block);
        const std::string ini = folder + "/settings.ini";
        settings.SaveToIni(ini);
        TManifoldView view(settings);
        view.DocumentLoaded(*design);
        const size_t drawn = DrawnTriangles(*view.GLDummyCube1());
        ASSERT_GT(drawn, 0u);

        const std::string out = folder + "/" + c.Name;
        const test::TRunResult r = Viewer("--export " + Q(out) + " --settings " + Q(ini) + " " + Q(file));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const TAssimpInfo info = AssimpInfo(out);
        EXPECT_EQ(info.Faces, long(drawn)) << info.Text;
        const TBox mm = DesignBox(*design, c.Block);
        if (fs::path(out).extension() == ".stl") ExpectBox(info.Box, mm, 2e-3, info.Text);
        else ExpectBox(info.Box, AsGltf(mm), 2e-6, info.Text);
    }
}

// The glTF's own description of what it holds.
struct TGltf {
    QJsonObject Root;
    QJsonArray Nodes, Meshes, Materials;

    explicit TGltf(const std::string& path)
    {
        Root = QJsonDocument::fromJson(QByteArray::fromStdString(test::ReadBytes(path))).object();
        Nodes = Root["nodes"].toArray();
        Meshes = Root["meshes"].toArray();
        Materials = Root["materials"].toArray();
    }
    std::vector<int> Named(const QString& name) const
    {
        std::vector<int> out;
        for (int i = 0; i < Nodes.size(); ++i)
            if (Nodes[i].toObject()["name"].toString() == name) out.push_back(i);
        return out;
    }
    std::set<std::string> HoleNames() const
    {
        std::set<std::string> out;
        for (const auto& n : Nodes) {
            const QString name = n.toObject()["name"].toString();
            if (name.startsWith("Hole ") && !name.contains(" part ")) out.insert(name.toStdString());
        }
        return out;
    }
    // The materials of every mesh below a node.
    std::vector<QJsonObject> MaterialsBelow(int node) const
    {
        std::vector<QJsonObject> out;
        const QJsonObject n = Nodes[node].toObject();
        if (n.contains("mesh"))
            for (const auto& p : Meshes[n["mesh"].toInt()].toObject()["primitives"].toArray())
                out.push_back(Materials[p.toObject()["material"].toInt()].toObject());
        for (const auto& c : n["children"].toArray()) {
            const auto more = MaterialsBelow(c.toInt());
            out.insert(out.end(), more.begin(), more.end());
        }
        return out;
    }
};

double Linear(double srgb) { return srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4); }

TEST(ModelExport, GltfHasANodePerShownHoleAndTheDrawnMaterials)
{
    const std::string folder = Folder("export-gltf");
    {
        // The block shown, see-through in its grey; the bore in its group's red.
        const auto design = samples::BlockDesign(100, 60, 40);
        TIsometricDrawingSettings settings = Settings(true);
        TManifoldView view(settings);
        view.DocumentLoaded(*design);
        const std::string out = folder + "/block.gltf";
        ExportModel(*view.GLDummyCube1(), view.SC(), *design, out, TModelFormat::Gltf);
        EXPECT_TRUE(fs::exists(folder + "/block.bin"));
        const TGltf g(out);
        const int hole = design->FHoleList.GetHoles(0)->FData.HoleNumber;
        ASSERT_EQ(g.HoleNames(), std::set<std::string>{"Hole " + std::to_string(hole)});

        const TColorVector blockColour = view.ManifoldCube()->GetMaterial().FrontProperties.Diffuse;
        const auto blocks = g.Named("Block");
        ASSERT_EQ(blocks.size(), 1u);
        for (const QJsonObject& m : g.MaterialsBelow(blocks[0])) {
            const QJsonArray c = m["pbrMetallicRoughness"].toObject()["baseColorFactor"].toArray();
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(c[i].toDouble(), Linear(blockColour[size_t(i)]), 1e-5);
            EXPECT_NEAR(c[3].toDouble(), 0.4, 1e-6);
            EXPECT_EQ(m["alphaMode"].toString(), "BLEND");
        }
        const auto holeNodes = g.Named(QString("Hole %1").arg(hole));
        ASSERT_EQ(holeNodes.size(), 1u);
        const auto holeMaterials = g.MaterialsBelow(holeNodes[0]);
        ASSERT_FALSE(holeMaterials.empty());
        for (const QJsonObject& m : holeMaterials) {
            const QJsonArray c = m["pbrMetallicRoughness"].toObject()["baseColorFactor"].toArray();
            EXPECT_NEAR(c[0].toDouble(), 1.0, 1e-6);
            EXPECT_NEAR(c[1].toDouble(), 0.0, 1e-6);
            EXPECT_NEAR(c[2].toDouble(), 0.0, 1e-6);
            EXPECT_NEAR(c[3].toDouble(), 1.0, 1e-6);
            EXPECT_NE(m["alphaMode"].toString(), "BLEND");
        }
    }
    {
        // The demo with one hole hidden, as the group filter hides holes:
        // every other hole that has a solid is a node of its own, once.
        const auto design = samples::DemoDesign();
        TIsometricDrawingSettings settings;
        TManifoldView view(settings);
        view.DocumentLoaded(*design);
        std::set<int> solids;
        std::function<void(const TGLBaseSceneObject&)> walk = [&](const TGLBaseSceneObject& n) {
            if (dynamic_cast<const TGLCylinderBase*>(&n)) solids.insert(n.Identity.HoleNumber);
            for (int i = 0; i < n.Count(); ++i) walk(*n.Children(i));
        };
        walk(*view.GLDummyCube1());
        ASSERT_GT(solids.size(), 2u);
        const int hidden = *solids.begin();
        SetHoleDisplayMode(settings, view.GLDummyCube1(), idmHidden, hidden, -1);
        solids.erase(hidden);
        std::set<std::string> want;
        for (int h : solids) want.insert("Hole " + std::to_string(h));

        const std::string out = folder + "/demo.gltf";
        const TModelSummary summary = ExportModel(*view.GLDummyCube1(), view.SC(), *design, out, TModelFormat::Gltf);
        EXPECT_EQ(summary.Holes, solids.size());
        const TGltf g(out);
        EXPECT_EQ(g.HoleNames(), want);
        for (const std::string& name : want) EXPECT_EQ(g.Named(QString::fromStdString(name)).size(), 1u) << name;
    }
}

TEST(ModelExport, FailuresSayWhyAndLeaveNothingBehind)
{
    const std::string folder = Folder("export-fail");
    test::WriteBytes(folder + "/plain-file", "not a folder");
    fs::create_directories(folder + "/taken.glb/inside");
    const std::string demo = DemoFile();
    const std::set<std::string> before = Listing(folder);
    struct TCase {
        std::string Out, Message;
    };
    for (const TCase& c : {TCase{folder + "/model.obj", "must end in .glb, .gltf or .stl"},
                           TCase{folder + "/model", "must end in .glb, .gltf or .stl"},
                           TCase{folder + "/plain-file/model.glb", "could not be written"},
                           TCase{folder + "/taken.glb", "could not be written"},
                           TCase{folder + "/no-such-folder/model.stl", "could not be written"}}) {
        SCOPED_TRACE(c.Out);
        const test::TRunResult r = Viewer("--export " + Q(c.Out) + " " + Q(demo));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.Message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.Out), std::string::npos) << r.err;
        EXPECT_EQ(Listing(folder), before);
    }
    EXPECT_TRUE(fs::is_directory(folder + "/taken.glb/inside"));
    // A design that cannot be read writes nothing either.
    const test::TRunResult r = Viewer("--export " + Q(folder + "/x.glb") + " " + Q(folder + "/missing.mnf"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Listing(folder), before);
    EXPECT_EQ(Viewer("--export " + Q(folder + "/x.glb")).status, 2);
}

} // namespace
