/*
 * Applies display modes to the hole objects of the 3D scene and builds the rows of the groups
 * panel. ApplyMode sets an object's visibility and colour according to its kind: cylinder solids
 * and space texts through their material, lines through LineColor. SetHoleDisplayMode visits
 * Parent's direct children and their children, and either applies a mode to whole holes or applies
 * the step rule. THoleHighlight records each solid's material before and after highlighting so
 * that Clear can tell which ones to give back. ApplyGroupFilter's passes run in order, so the last
 * mode applied to an object is the one that stays.
 */
#include "view3d/DisplayModes.h"

#include "core/TextCompare.h"
#include "document/Manifolds.h"
#include "view3d/Manifolds.Drawing3D.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv {

using namespace scene;

TColor Darken(TColor Color, double Factor)
{
    TColor out = 0;
    // Only the red, green and blue bytes are computed into out. For example, 0x00808080 with
    // Factor -0.5 gives 128 - 64 = 64 per channel, which is 0x00404040.
    for (int shift : {0, 8, 16}) {
        const int b = (Color >> shift) & 0xFF;
        const long v = std::clamp(std::lround(b + b * Factor), 0L, 255L);
        out |= TColor(v) << shift;
    }
    return out;
}

QImage CreateColorSwatch(TColor Color, int Width, int Height)
{
    // The size is kept at least 1 so that the frame's width - 1 and height - 1 are never negative.
    QImage img(std::max(Width, 1), std::max(Height, 1), QImage::Format_RGB32);
    const TColor rgb = ResolveSystemColor(Color);
    // The resolved value is split with red in the low byte, following the $00BBGGRR layout.
    img.fill(QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, img.width() - 1, img.height() - 1);
    return img;
}

namespace {

void ApplyMode(const TIsometricDrawingSettings& Settings, TGLBaseSceneObject* obj, TIsoDisplayMode Mode)
{
    // A hidden object keeps its colour and material, so a later mode only has to set them again.
    if (Mode == idmHidden) {
        obj->Visible = false;
        return;
    }
    const auto& d = Settings.fData;
    TColor c = obj->Identity.BaseColour;
    const bool isThread = obj->Identity.Thread;
    // The selection colour replaces the base colour for every kind of object before any darkening.
    if (Mode == idmSelected) c = d.SelectColor;
    if (auto* solid = dynamic_cast<TGLCylinderBase*>(obj)) {
        double alpha = 0;
        if (Mode == idmDarkened) {
            // With transparent darkening the colour stays and only the alpha changes.
            if (d.DarkenedObjects.Transparent) {
                alpha = d.DarkenedObjects.Alpha;
            } else if (isThread) {
                // A thread takes the settings' thread colour, not its own, and uses the thread
                // transparency.
                c = Darken(d.ThreadColor, d.DarkenedObjects.DarkenedFactor);
                alpha = d.TransparencyThread;
            } else {
                c = Darken(c, d.DarkenedObjects.DarkenedFactor);
            }
        }
        SetObjectMaterial(Settings, solid->GetMaterial(), isThread, alpha, c);
    } else if (auto* lines = dynamic_cast<TGLLines*>(obj)) {
        if (Mode == idmDarkened) c = Darken(c, d.DarkenedObjects.DarkenedFactor);
        lines->LineColor = ConvertWinColor(c, 1.0f);
    } else if (auto* text = dynamic_cast<TGLSpaceText*>(obj)) {
        double alpha = 0;
        if (Mode == idmDarkened) {
            if (d.DarkenedObjects.Transparent) alpha = d.DarkenedObjects.Alpha;
            else c = Darken(c, d.DarkenedObjects.DarkenedFactor);
        }
        SetObjectMaterial(Settings, text->GetMaterial(), false, alpha, c);
    }
    // Objects of any other kind are made visible but keep their colour.
    obj->Visible = true;
}

// The step rule: the object of the chosen step or of the whole hole gets
// the mode; another step's object that is hidden is brought back darkened.
void ApplyStepRule(const TIsometricDrawingSettings& Settings, TGLBaseSceneObject* obj, TIsoDisplayMode Mode, int S)
{
    const auto& id = obj->Identity;
    // WholeHole objects always take Mode. The objects of other steps keep their mode if they are
    // visible; if they are hidden they are shown darkened.
    const bool ofStep = id.Kind == TNodeIdentity::EKind::HoleStep && id.StepIndex == S;
    if (ofStep || id.Kind == TNodeIdentity::EKind::WholeHole) ApplyMode(Settings, obj, Mode);
    else if (!obj->Visible) ApplyMode(Settings, obj, idmDarkened);
}

} // namespace

void SetHoleDisplayMode(const TIsometricDrawingSettings& Settings, TGLBaseSceneObject* Parent, TIsoDisplayMode Mode,
                        int HoleNumber, int StepIndex)
{
    // Only two levels are visited: Parent's children and their children.
    for (int i = 0; i < Parent->Count(); ++i) {
        TGLBaseSceneObject* child = Parent->Children(i);
        if (!child->Identity.IsHole()) continue;
        if (HoleNumber != -1 && child->Identity.HoleNumber != HoleNumber) continue;
        // A HoleNumber of -1 takes the whole-hole path whatever StepIndex is.
        if (HoleNumber == -1 || StepIndex == -1) {
            ApplyMode(Settings, child, Mode);
            for (int j = 0; j < child->Count(); ++j) ApplyMode(Settings, child->Children(j), Mode);
        } else {
            ApplyStepRule(Settings, child, Mode, StepIndex);
            for (int j = 0; j < child->Count(); ++j) ApplyStepRule(Settings, child->Children(j), Mode, StepIndex);
        }
    }
}

namespace {

bool SameMaterial(const TGLMaterial& a, const TGLMaterial& b)
{
    // Only the blending mode and the diffuse and ambient colours of both faces are compared.
    return a.BlendingMode == b.BlendingMode && a.FrontProperties.Diffuse == b.FrontProperties.Diffuse &&
           a.BackProperties.Diffuse == b.BackProperties.Diffuse &&
           a.FrontProperties.Ambient == b.FrontProperties.Ambient &&
           a.BackProperties.Ambient == b.BackProperties.Ambient;
}

} // namespace

void THoleHighlight::Save(const TIsometricDrawingSettings& Settings, TGLBaseSceneObject* Node)
{
    auto* solid = dynamic_cast<TGLCylinderBase*>(Node);
    // Only visible hole solids are highlighted; lines and texts are left as they are.
    if (!solid || !solid->Visible || !Node->Identity.IsHole()) return;
    TSaved saved{Node->AliveToken(), solid->GetMaterial(), {}};
    ApplyMode(Settings, Node, idmSelected);
    // Shown is read after ApplyMode so that Clear can detect a later change to the material.
    saved.Shown = solid->GetMaterial();
    fSaved.push_back(std::move(saved));
}

void THoleHighlight::Show(const TIsometricDrawingSettings& Settings, TGLBaseSceneObject* Parent, int HoleNumber)
{
    // The previous hole is given back before the new one is saved. Clear also resets fHole, so the
    // new value is set after it.
    Clear();
    fHole = HoleNumber;
    for (int i = 0; i < Parent->Count(); ++i) {
        TGLBaseSceneObject* child = Parent->Children(i);
        if (!child->Identity.IsHole() || child->Identity.HoleNumber != HoleNumber) continue;
        Save(Settings, child);
        for (int j = 0; j < child->Count(); ++j) Save(Settings, child->Children(j));
    }
}

void THoleHighlight::Clear()
{
    for (const TSaved& s : fSaved) {
        const auto token = s.Node.lock();
        // The token is empty or null once its node has been freed.
        if (!token || !*token) continue; // freed by a rebuild
        auto* solid = dynamic_cast<TGLCylinderBase*>(*token);
        // The old material is restored only if the solid still shows the highlight.
        if (solid && SameMaterial(solid->GetMaterial(), s.Shown)) solid->GetMaterial() = s.Before;
    }
    fSaved.clear();
    fHole = 0;
}

std::vector<TGroupRow> FillGroupPanel(const TManifold& Manifold, const TGroupRowMetrics& Metrics)
{
    std::vector<TGroupRow> rows;
    for (int i = 0; i < Manifold.FGroupList.Count(); ++i) {
        const TGroup& g = *Manifold.FGroupList.GetGroups(i);
        // Unused groups get no row. Tag keeps the group-list index, so tags can skip numbers.
        if (!Manifold.FHoleList.GroupUsed(g.FData.Code)) continue;
        TGroupRow row;
        row.Tag = i;
        row.Code = g.FData.Code;
        row.Color = g.FData.Color;
        row.Checked = true;
        rows.push_back(row);
    }
    PlaceGroupRows(rows, Metrics);
    return rows;
}

void PlaceGroupRows(std::vector<TGroupRow>& Rows, const TGroupRowMetrics& Metrics)
{
    for (size_t i = 0; i < Rows.size(); ++i) {
        const int r = int(i);
        // With the default metrics, row 2 gets CheckBoxTop 2*17+4 = 38, LabelTop 2*13+4 = 30 and
        // ImageTop 2*17+7 = 41.
        Rows[i].CheckBoxTop = r * Metrics.CheckBoxHeight + 4;
        Rows[i].LabelTop = r * Metrics.LabelHeight + 4;
        Rows[i].ImageTop = r * Metrics.CheckBoxHeight + 7;
    }
}

void SetGroupCheckBoxes(std::vector<TGroupRow>& Rows, bool State, int ExceptTag)
{
    for (auto& r : Rows)
        if (r.Tag != ExceptTag) r.Checked = State;
}

void GroupCheckBoxClicked(std::vector<TGroupRow>& Rows, int Sender, std::vector<std::string>& VisibleGroupNames,
                          bool MultiSelect, bool& AllChecked)
{
    // A Sender out of range changes nothing: no rows, no names and no AllChecked.
    if (Sender < 0 || Sender >= int(Rows.size())) return;
    if (!MultiSelect) SetGroupCheckBoxes(Rows, false, Rows[size_t(Sender)].Tag);
    AllChecked = false;
    // A click that unticked the only ticked row ticks it again, so single-select always leaves one
    // group visible.
    if (!MultiSelect && !Rows[size_t(Sender)].Checked) Rows[size_t(Sender)].Checked = true;
    VisibleGroupNames.clear();
    for (const auto& r : Rows)
        if (r.Checked) VisibleGroupNames.push_back(r.Code);
}

bool GroupNameListed(const std::vector<std::string>& VisibleGroupNames, const std::string& Code)
{
    return std::any_of(VisibleGroupNames.begin(), VisibleGroupNames.end(),
                       [&](const std::string& n) { return SameTextNoCase(n, Code); });
}

void ApplyGroupFilter(const TManifold& Manifold, const TIsometricDrawingSettings& Settings, TGLBaseSceneObject* Parent,
                      const std::vector<std::string>& VisibleGroupNames, bool HideNotSelected, bool WithSelection)
{
    // An empty list means no filter, so every hole is drawn normally.
    if (VisibleGroupNames.empty()) {
        SetHoleDisplayMode(Settings, Parent, idmNormal, -1, -1);
    } else {
        SetHoleDisplayMode(Settings, Parent, HideNotSelected ? idmHidden : idmDarkened, -1, -1);
        for (const auto& h : Manifold.FHoleList) {
            const TStepList& steps = h->FStepList;
            // A cartridge's steps are matched one by one; any other hole is matched only by its
            // first step's group code.
            if (h->GetIsCartridge()) {
                for (int i = 0; i < steps.Count(); ++i) {
                    const std::string& code = steps.GetSteps(i)->FData.GroupCode;
                    // Steps without a group code never match a listed name.
                    if (!code.empty() && GroupNameListed(VisibleGroupNames, code))
                        SetHoleDisplayMode(Settings, Parent, idmNormal, h->FData.HoleNumber, i);
                }
            } else if (steps.Count() > 0) {
                const std::string& code = steps.GetSteps(0)->FData.GroupCode;
                if (!code.empty() && GroupNameListed(VisibleGroupNames, code))
                    SetHoleDisplayMode(Settings, Parent, idmNormal, h->FData.HoleNumber, -1);
            }
        }
    }
    // The selection is applied last, so a selected hole shows even if the filter hid it.
    if (WithSelection)
        for (const auto& h : Manifold.FHoleList)
            if (h->GetSelected()) SetHoleDisplayMode(Settings, Parent, idmSelected, h->FData.HoleNumber, -1);
}

} // namespace qv
