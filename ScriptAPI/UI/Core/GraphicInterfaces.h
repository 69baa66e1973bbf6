#pragma once
// How sibling components change a graphic's material and vertices and hear of
// sibling graphics being enabled or disabled.
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/UIVertex.h"

namespace DivivUvozev::UI
{
class IMaterialModifier
{
public:
    virtual ~IMaterialModifier() = default;
    // The material to draw with instead of baseMaterial.
    virtual Ref<Material> GetModifiedMaterial(Ref<Material> baseMaterial) = 0;
};

class IVertexModifier
{
public:
    virtual ~IVertexModifier() = default;
    // Edits the list in place; each modifier sees the previous one's output.
    virtual void ModifyVertices(System::Collections::Generic::List<UIVertex>& verts) = 0;
};

class IGraphicEnabledDisabled
{
public:
    virtual ~IGraphicEnabledDisabled() = default;
    virtual void OnSiblingGraphicEnabledDisabled() = 0;
};
} // namespace DivivUvozev::UI
