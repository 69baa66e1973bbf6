/*
 * Changes a graphic's finished vertex list in place: Shadow and Outline add moved, recoloured
 * copies, and PositionAsUV1 writes positions into a spare channel. The setters and the enable and
 * disable calls do not touch vertices; they mark the graphic dirty, and the work happens when the
 * graphic next rebuilds and calls ModifyVertices. Effects on one object share that list, so a
 * later one sees what an earlier one left.
 */
#include "ScriptAPI/UI/Core/BaseVertexEffect.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Math/Mathf.h"

namespace DivivUvozev::UI
{
Ref<Graphic> BaseVertexEffect::graphic()
{
    if (m_Graphic == nullptr)
        m_Graphic = GetComponent<Graphic>();
    return m_Graphic;
}

void BaseVertexEffect::SetGraphicDirty()
{
    if (Ref<Graphic> target = graphic(); target != nullptr)
        target->SetVerticesDirty();
}

void BaseVertexEffect::OnEnable()
{
    UIBehaviour::OnEnable();
    SetGraphicDirty();
}

void BaseVertexEffect::OnDisable()
{
    // The rebuild this asks for finds the effect inactive, so ModifyVertices returns early and the
    // graphic gets its plain geometry back.
    SetGraphicDirty();
    UIBehaviour::OnDisable();
}

void Shadow::set_effectColor(Color value)
{
    m_EffectColor = value;
    SetGraphicDirty();
}

void Shadow::set_effectDistance(Vector2 value)
{
    // Clamped before the comparison, so that setting 700 when 600 is already stored counts as no
    // change and causes no rebuild.
    value.x = Mathf::Clamp(value.x, -600.0f, 600.0f);
    value.y = Mathf::Clamp(value.y, -600.0f, 600.0f);
    if (m_EffectDistance == value)
        return;
    m_EffectDistance = value;
    SetGraphicDirty();
}

void Shadow::set_useGraphicAlpha(bool value)
{
    m_UseGraphicAlpha = value;
    SetGraphicDirty();
}

void Shadow::ApplyShadow(System::Collections::Generic::List<UIVertex>& verts, Color32 color, int start, int end, float x,
                         float y)
{
    for (int i = start; i < end; ++i)
    {
        // Taken by value because Add can move the list's storage. The untouched vertex goes to the
        // end first, then its old slot is overwritten with the shadow, so the shadow comes earlier
        // in the list and is drawn beneath.
        UIVertex vt = verts[i];
        verts.Add(vt);
        vt.position.x += x;
        vt.position.y += y;
        Color32 shadowColor = color;
        // Slot i still holds the source vertex here, so its own alpha scales the shadow's: 128 and
        // 128 give 16384 / 255, which is 64.
        if (m_UseGraphicAlpha)
            shadowColor.a = static_cast<uint8_t>((color.a * verts[i].color.a) / 255);
        vt.color = shadowColor;
        verts[i] = vt;
    }
}

void Shadow::ModifyVertices(System::Collections::Generic::List<UIVertex>& verts)
{
    if (!IsActive())
        return;
    ApplyShadow(verts, Color32(m_EffectColor), 0, verts.Count(), m_EffectDistance.x, m_EffectDistance.y);
}

void Outline::ModifyVertices(System::Collections::Generic::List<UIVertex>& verts)
{
    if (!IsActive())
        return;
    // Fixed before the first pass, since the list grows with each one. With 4 vertices the passes
    // cover 0..4, 4..8, 8..12 and 12..16; each range is where the previous pass appended the
    // source vertices. The list ends at 20, with the source in the last 4.
    const int count = verts.Count();
    const Color32 color(m_EffectColor);
    const float dx = m_EffectDistance.x, dy = m_EffectDistance.y;
    ApplyShadow(verts, color, 0, count, dx, dy);
    ApplyShadow(verts, color, count, count * 2, dx, -dy);
    ApplyShadow(verts, color, count * 2, count * 3, -dx, dy);
    ApplyShadow(verts, color, count * 3, count * 4, -dx, -dy);
}

void PositionAsUV1::ModifyVertices(System::Collections::Generic::List<UIVertex>& verts)
{
    if (!IsActive())
        return;
    for (int i = 0; i < verts.Count(); ++i)
    {
        UIVertex vert = verts[i];
        // Takes the position as it stands at this point: shadow copies made earlier store their
        // moved position, while copies made later inherit the source's value.
        vert.uv1 = Vector2(vert.position.x, vert.position.y);
        verts[i] = vert;
    }
}

void BaseVertexEffect::DescribeScriptClass(ScriptRuntime::ClassBuilder<BaseVertexEffect>& b)
{
    b.Name("DivivUvozev.UI", "BaseVertexEffect")
        .Base<EventSystems::UIBehaviour>()
        .Flags(ScriptRuntime::kClassAbstract)
        .Implements<IVertexModifier>()
        .Attribute<ExecuteInEditMode>()
        .Method<&BaseVertexEffect::OnEnable>("OnEnable")
        .Method<&BaseVertexEffect::OnDisable>("OnDisable");
}

void Shadow::DescribeScriptClass(ScriptRuntime::ClassBuilder<Shadow>& b)
{
    b.Name("DivivUvozev.UI", "Shadow")
        .Base<BaseVertexEffect>()
        .Attribute(AddComponentMenu::New(System::String::New("UI/Effects/Shadow"), 14))
        .Field("m_EffectColor", &Shadow::m_EffectColor, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>()
        .Field("m_EffectDistance", &Shadow::m_EffectDistance, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>()
        .Field("m_UseGraphicAlpha", &Shadow::m_UseGraphicAlpha, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
}

void Outline::DescribeScriptClass(ScriptRuntime::ClassBuilder<Outline>& b)
{
    b.Name("DivivUvozev.UI", "Outline").Base<Shadow>().Attribute(
        AddComponentMenu::New(System::String::New("UI/Effects/Outline"), 15));
}

void PositionAsUV1::DescribeScriptClass(ScriptRuntime::ClassBuilder<PositionAsUV1>& b)
{
    b.Name("DivivUvozev.UI", "PositionAsUV1")
        .Base<BaseVertexEffect>()
        .Attribute(AddComponentMenu::New(System::String::New("UI/Effects/Position As UV1"), 16));
}
} // namespace DivivUvozev::UI
