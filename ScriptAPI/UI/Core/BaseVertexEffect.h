#pragma once
// DivivUvozev.UI.BaseVertexEffect: a component that rewrites its graphic's
// vertex list after the graphic made it. The graphic calls every modifier,
// enabled or not, so each effect leaves the list alone while inactive.
#include "ScriptAPI/UIBase/UIBehaviour.h"
#include "ScriptAPI/UI/Core/Graphic.h"
#include "ScriptAPI/UI/Core/GraphicInterfaces.h"

namespace DivivUvozev::UI
{
class BaseVertexEffect : public EventSystems::UIBehaviour, public IVertexModifier
{
public:
    void OnEnable() override;
    void OnDisable() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<BaseVertexEffect>& b);

protected:
    // The object's graphic, fetched again when the cache is none or destroyed.
    Ref<Graphic> graphic();
    // Rebuilds the graphic's vertices when there is a graphic.
    void SetGraphicDirty();

private:
    Ref<Graphic> m_Graphic;
};

// Adds an offset, recoloured copy of the geometry beneath it.
class Shadow : public BaseVertexEffect
{
public:
    Color effectColor() const { return m_EffectColor; }
    void set_effectColor(Color value);
    Vector2 effectDistance() const { return m_EffectDistance; }
    // Each axis limited to -600..600.
    void set_effectDistance(Vector2 value);
    bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
    void set_useGraphicAlpha(bool value);

    void ModifyVertices(System::Collections::Generic::List<UIVertex>& verts) override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Shadow>& b);

    Color m_EffectColor{0, 0, 0, 0.5f};
    Vector2 m_EffectDistance{1, -1};
    bool m_UseGraphicAlpha = true;

protected:
    // The range [start, end) becomes the moved, recoloured copies; the source
    // vertices follow at the end of the list in the same order.
    void ApplyShadow(System::Collections::Generic::List<UIVertex>& verts, Color32 color, int start, int end, float x, float y);
};

// Four shadow copies, one per diagonal.
class Outline : public Shadow
{
public:
    void ModifyVertices(System::Collections::Generic::List<UIVertex>& verts) override;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Outline>& b);
};

// Stores each vertex's position in its second texture coordinate.
class PositionAsUV1 : public BaseVertexEffect
{
public:
    void ModifyVertices(System::Collections::Generic::List<UIVertex>& verts) override;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PositionAsUV1>& b);
};
} // namespace DivivUvozev::UI
