#include "view3d/export/ModelExport.h"

#include "core/Text.h"
#include "document/Manifolds.h"

#include <BRep_Builder.hxx>
#include <Message_ProgressRange.hxx>
#include <Poly_Triangulation.hxx>
#include <Quantity_ColorRGBA.hxx>
#include <RWGltf_CafWriter.hxx>
#include <RWMesh_CoordinateSystemConverter.hxx>
#include <Standard_Failure.hxx>
#include <StlAPI_Writer.hxx>
#include <TColStd_IndexedDataMapOfStringString.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TDF_LabelSequence.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Face.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_VisMaterial.hxx>
#include <XCAFDoc_VisMaterialTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Mat.hxx>
#include <gp_Quaternion.hxx>
#include <gp_Trsf.hxx>

#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <new>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace qv {

using namespace scene;
namespace fs = std::filesystem;

bool ModelFormatOf(const std::string& FileName, TModelFormat& Format)
{
    const std::string ext = fs::path(FileName).extension().string();
    if (AsciiSameText(ext, ".glb")) Format = TModelFormat::Glb;
    else if (AsciiSameText(ext, ".gltf")) Format = TModelFormat::Gltf;
    else if (AsciiSameText(ext, ".stl")) Format = TModelFormat::Stl;
    else return false;
    return true;
}

std::string NotAModelFileText(const std::string& FileName)
{
    return "\"" + FileName + "\" is not a name of a 3D model file: it must end in .glb, .gltf or .stl";
}

namespace {

// One shape of the model, in the design's axes around its own origin, and
// the face that carries it.
struct TPart {
    TopoDS_Face Face;
    TDF_Label Label;
    size_t Triangles = 0;
};

// A placed, coloured copy of a part.
struct TInstance {
    size_t Part = 0;
    gp_Trsf Placement;
    TColorVector Colour;
};

// The block, then each hole in the order the scene has them.
struct TNodeGroup {
    std::string Name;
    std::vector<TInstance> Instances;
};

// The drawn colour: the diffuse colour, with its alpha only when the node is
// blended; red, green and blue as the screen shows them (sRGB).
TColorVector ColourOf(const TGLBaseSceneObject& Node)
{
    const TGLMaterial* m = Node.Material();
    if (!m) return {0.8f, 0.8f, 0.8f, 1.0f};
    TColorVector c = m->FrontProperties.Diffuse;
    if (m->BlendingMode != bmTransparency) c[3] = 1.0f;
    return c;
}

// A material of that colour as file formats describe surfaces: colours in
// linear light, not shiny and not metal, blended when it is see-through.
Handle(XCAFDoc_VisMaterial) MaterialOf(const TColorVector& c)
{
    const Quantity_ColorRGBA colour(Quantity_Color(c[0], c[1], c[2], Quantity_TOC_sRGB), c[3]);
    XCAFDoc_VisMaterialPBR pbr;
    pbr.BaseColor = colour;
    pbr.Metallic = 0.0f;
    pbr.Roughness = 1.0f;
    XCAFDoc_VisMaterialCommon common;
    common.DiffuseColor = colour.GetRGB();
    common.Transparency = 1.0f - c[3];
    Handle(XCAFDoc_VisMaterial) m = new XCAFDoc_VisMaterial();
    m->SetPbrMaterial(pbr);
    m->SetCommonMaterial(common);
    m->SetAlphaMode(c[3] < 1.0f ? Graphic3d_AlphaMode_Blend : Graphic3d_AlphaMode_Opaque);
    return m;
}

// A rotation without scale or mirror: the placement of a shared part.
bool IsRigid(const TMatrix4& M)
{
    const TVector3 x = M.Column(0), y = M.Column(1), z = M.Column(2);
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
    return near(Length(x), 1) && near(Length(y), 1) && near(Length(z), 1) && near(Dot(x, y), 0) && near(Dot(y, z), 0) &&
           near(Dot(z, x), 0) && Dot(Cross(x, y), z) > 0;
}

class TCollector {
public:
    TCollector(double sc, const TXYZPoint& max) : fInvSC(sc > 0 ? 1.0 / sc : 1.0), fMax(max) {}

    std::vector<TPart> Parts;
    std::vector<TNodeGroup> Groups{TNodeGroup{"Block", {}}};

    // The scene maps a design point p to SC * (size / 2 - p): the design
    // turned through its centre and scaled. A node's local point q lands at
    // M q in the scene, so at size / 2 - M q / SC in the design. With M a
    // rotation R and a translation t that is (size / 2 - t / SC) + R (-q / SC):
    // the part holds -q / SC and is shared by every node of the same shape;
    // the placement is the rest. Any other matrix is built into a part of
    // the node's own.
    void Add(const TGLBaseSceneObject& node, const TMatrix4& toRoot)
    {
        const bool rigid = IsRigid(toRoot);
        const std::string key = node.GeometryKey();
        size_t part;
        auto found = rigid && !key.empty() ? fShared.find(key) : fShared.end();
        if (found != fShared.end()) {
            part = found->second;
        } else {
            TGLMesh mesh;
            node.BuildMesh(mesh);
            if (mesh.TriangleCount() == 0) return;
            part = NewPart(mesh, rigid ? nullptr : &toRoot);
            if (rigid && !key.empty()) fShared.emplace(key, part);
        }
        TInstance inst;
        inst.Part = part;
        inst.Colour = ColourOf(node);
        if (rigid) {
            const TVector3 t = toRoot.Translation();
            // Through a unit quaternion: a rotation with a scale of exactly 1,
            // which the shapes' placements require.
            gp_Quaternion q(gp_Mat(toRoot(0, 0), toRoot(0, 1), toRoot(0, 2), toRoot(1, 0), toRoot(1, 1), toRoot(1, 2),
                                   toRoot(2, 0), toRoot(2, 1), toRoot(2, 2)));
            q.Normalize();
            inst.Placement.SetRotation(q);
            inst.Placement.SetTranslationPart(
                gp_Vec(fMax.X / 2 - t.X * fInvSC, fMax.Y / 2 - t.Y * fInvSC, fMax.Z / 2 - t.Z * fInvSC));
        }
        Group(node.Identity).Instances.push_back(inst);
    }

private:
    // The hole a node stands for has a node of its own; everything else
    // (the block) goes into the first.
    TNodeGroup& Group(const TNodeIdentity& Id)
    {
        if (!Id.IsHole()) return Groups.front();
        auto [it, added] = fHoleGroup.emplace(Id.HoleNumber, Groups.size());
        if (added) Groups.push_back(TNodeGroup{"Hole " + std::to_string(Id.HoleNumber), {}});
        return Groups[it->second];
    }

    size_t NewPart(const TGLMesh& mesh, const TMatrix4* bake)
    {
        const int n = int(mesh.VertexCount());
        Handle(Poly_Triangulation) tri = new Poly_Triangulation(n, n / 3, false, true);
        for (int i = 0; i < n; ++i) {
            TVector3 p = mesh.Vertex(size_t(i)), v = mesh.Normal(size_t(i));
            gp_Pnt point;
            if (bake) {
                p = bake->TransformPoint(p);
                v = Normalized(bake->TransformVector(v));
                point.SetCoord(fMax.X / 2 - p.X * fInvSC, fMax.Y / 2 - p.Y * fInvSC, fMax.Z / 2 - p.Z * fInvSC);
            } else {
                point.SetCoord(-p.X * fInvSC, -p.Y * fInvSC, -p.Z * fInvSC);
            }
            tri->SetNode(i + 1, point);
            // Turning through the centre turns the normals too.
            tri->SetNormal(i + 1, gp_Vec3f(-v.X, -v.Y, -v.Z));
        }
        // ... and the triangles' sense: the front stays outside.
        for (int t = 0; t < n / 3; ++t) tri->SetTriangle(t + 1, Poly_Triangle(3 * t + 1, 3 * t + 3, 3 * t + 2));
        TPart part;
        BRep_Builder().MakeFace(part.Face, tri);
        part.Triangles = size_t(n / 3);
        Parts.push_back(part);
        return Parts.size() - 1;
    }

    double fInvSC;
    TXYZPoint fMax;
    std::map<std::string, size_t> fShared;
    std::map<int, size_t> fHoleGroup;
};

// Everything the view draws that has a surface: hidden nodes and their
// subtrees are skipped, and so are texts (labels and numbers) and lines.
void Collect(const TGLBaseSceneObject& node, const TMatrix4& parentToRoot, TCollector& out)
{
    if (!node.Visible) return;
    const TMatrix4 toRoot = parentToRoot * node.LocalMatrix();
    if (node.HasMesh() && !dynamic_cast<const TGLSpaceText*>(&node)) out.Add(node, toRoot);
    for (int i = 0; i < node.Count(); ++i) Collect(*node.Children(i), toRoot, out);
}

// A folder beside the target that the writer fills; its files are moved
// onto their final names once all of them are written, and the folder is
// removed whatever happens.
class TStagingFolder {
public:
    explicit TStagingFolder(const fs::path& target)
    {
        const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
        std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("nothing can be written into its folder \"" + folder.string() +
                                     "\": " + std::generic_category().message(errno));
        fPath = pattern;
    }
    ~TStagingFolder()
    {
        std::error_code ec;
        fs::remove_all(fPath, ec);
    }
    TStagingFolder(const TStagingFolder&) = delete;
    TStagingFolder& operator=(const TStagingFolder&) = delete;
    const fs::path& Path() const { return fPath; }

private:
    fs::path fPath;
};

void MoveInto(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) throw std::runtime_error(ec.message());
}

TDF_Label BuildDocument(const TCollector& c, const Handle(TDocStd_Document) & doc, const std::string& name)
{
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
    const Handle(XCAFDoc_VisMaterialTool) materials = XCAFDoc_DocumentTool::VisMaterialTool(doc->Main());
    std::map<TColorVector, TDF_Label> byColour;
    std::vector<TDF_Label> parts;
    parts.reserve(c.Parts.size());
    for (const TPart& p : c.Parts) {
        const TDF_Label l = shapes->AddShape(p.Face, false, false);
        TDataStd_Name::Set(l, "Shape");
        parts.push_back(l);
    }
    const TDF_Label root = shapes->NewShape();
    TDataStd_Name::Set(root, TCollection_ExtendedString(name.c_str(), true));
    for (const TNodeGroup& g : c.Groups) {
        if (g.Instances.empty()) continue;
        const TCollection_ExtendedString groupName(g.Name.c_str(), true);
        const TDF_Label group = shapes->NewShape();
        TDataStd_Name::Set(group, groupName);
        int k = 0;
        for (const TInstance& i : g.Instances) {
            const TDF_Label inst = shapes->AddComponent(group, parts[i.Part], TopLoc_Location(i.Placement));
            TDataStd_Name::Set(inst,
                               TCollection_ExtendedString((g.Name + " part " + std::to_string(++k)).c_str(), true));
            auto [it, added] = byColour.emplace(i.Colour, TDF_Label());
            if (added)
                it->second = materials->AddMaterial(MaterialOf(i.Colour),
                                                    TCollection_AsciiString("Material ") + int(byColour.size()));
            materials->SetShapeMaterial(inst, it->second);
        }
        TDataStd_Name::Set(shapes->AddComponent(root, group, TopLoc_Location()), groupName);
    }
    shapes->UpdateAssemblies();
    return root;
}

void WriteGltf(const TCollector& c, const TManifold& m, const fs::path& file, bool binary)
{
    Handle(TDocStd_Document) doc;
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", doc);
    const std::string name = file.stem().string();
    TDF_LabelSequence roots;
    roots.Append(BuildDocument(c, doc, name));
    RWGltf_CafWriter writer(TCollection_AsciiString(file.string().c_str()), binary);
    RWMesh_CoordinateSystemConverter& cs = writer.ChangeCoordinateSystemConverter();
    cs.SetInputLengthUnit(m.FData.MeasuringUnits == muIN ? 0.0254 : 0.001);
    cs.SetInputCoordinateSystem(RWMesh_CoordinateSystem_Zup);
    cs.SetOutputLengthUnit(1.0);
    cs.SetOutputCoordinateSystem(RWMesh_CoordinateSystem_glTF);
    TColStd_IndexedDataMapOfStringString info;
    info.Add("generator", "QuorvaneViewer");
    const bool ok = writer.Perform(doc, roots, nullptr, info, Message_ProgressRange());
    doc->Close();
    if (!ok) throw std::runtime_error("the glTF writer failed");
}

void WriteStl(const TCollector& c, const fs::path& file)
{
    BRep_Builder b;
    TopoDS_Compound all;
    b.MakeCompound(all);
    for (const TNodeGroup& g : c.Groups)
        for (const TInstance& i : g.Instances) b.Add(all, c.Parts[i.Part].Face.Located(TopLoc_Location(i.Placement)));
    StlAPI_Writer writer;
    writer.ASCIIMode() = false;
    if (!writer.Write(all, file.string().c_str())) throw std::runtime_error("the STL writer failed");
}

} // namespace

TModelSummary ExportModel(const TGLBaseSceneObject& ModelRoot, double SC, const TManifold& Manifold,
                          const std::string& FileName, TModelFormat Format)
{
    TCollector c(SC, Manifold.FData.Max);
    for (int i = 0; i < ModelRoot.Count(); ++i) Collect(*ModelRoot.Children(i), TMatrix4::Identity(), c);

    TModelSummary s;
    s.Meshes = c.Parts.size();
    s.Holes = 0;
    for (const TNodeGroup& g : c.Groups) {
        if (&g != &c.Groups.front() && !g.Instances.empty()) ++s.Holes;
        for (const TInstance& i : g.Instances) s.Triangles += c.Parts[i.Part].Triangles;
    }
    if (s.Triangles == 0) throw std::runtime_error("there is nothing to export: the view shows no solid");

    const fs::path target(FileName);
    try {
        TStagingFolder staging(target);
        const fs::path staged = staging.Path() / target.filename();
        try {
            if (Format == TModelFormat::Stl) WriteStl(c, staged);
            else WriteGltf(c, Manifold, staged, Format == TModelFormat::Glb);
        } catch (const Standard_Failure& e) {
            throw std::runtime_error(e.GetMessageString());
        }
        // The ".bin" of a ".gltf" first: the file that names it comes last.
        if (Format == TModelFormat::Gltf) {
            const fs::path bin = fs::path(staged).replace_extension(".bin");
            std::error_code ec;
            if (fs::exists(bin, ec)) MoveInto(bin, fs::path(target).replace_extension(".bin"));
        }
        MoveInto(staged, target);
    } catch (const std::bad_alloc&) {
        throw std::runtime_error("\"" + FileName + "\" could not be written: out of memory");
    } catch (const std::exception& e) {
        throw std::runtime_error("\"" + FileName + "\" could not be written: " + e.what());
    }
    return s;
}

} // namespace qv
