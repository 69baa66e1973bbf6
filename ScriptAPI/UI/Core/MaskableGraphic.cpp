/*
 * Chooses between a graphic's plain material and a shared stencil-testing copy, from the masks
 * found on its ancestors. Events only set m_ShouldRecalculate; the walk up the parents waits until
 * material() is next asked. The copy comes from StencilMaterial::Add and stays in m_MaskMaterial,
 * which counts as one holder. ReleaseMaskMaterial gives that hold back whenever the material is
 * marked dirty or the graphic is disabled.
 */
#include "ScriptAPI/UI/Core/MaskableGraphic.h"
#include <algorithm>
#include "ScriptAPI/UIBase/ComponentListPool.h"
#include "ScriptAPI/UIBase/ScriptInterface.h"
#include "ScriptAPI/UI/Core/StencilMaterial.h"

namespace DivivUvozev::UI
{
namespace
{
using ComponentList = System::Collections::Generic::List<Ref<Component>>;
// At depth 8 the stencil value is (1 << 8) - 1 = 255, the most an 8-bit stencil holds; deeper
// masks count as 8.
constexpr int32_t kMaxStencilDepth = 8;

// Whether any IMask component of t answers the test.
template <class Test>
bool AnyMask(const Ref<Transform>& t, const Ref<ComponentList>& masks, Test&& test)
{
    t->GetComponents(TypeOf<IMask>(), masks);
    for (int i = 0; i < masks->Count(); ++i)
        if (auto* mask = InterfaceOf<IMask>((*masks)[i].Get()); mask && test(*mask))
            return true;
    return false;
}
} // namespace

void MaskableGraphic::set_maskable(bool value)
{
    if (value == m_Maskable)
        return;
    m_Maskable = value;
    SetMaterialDirty();
}

// A mask on this graphic's own object clips its descendants, not it, so the
// walks start at the parent.
void MaskableGraphic::RecalculateMasking()
{
    Ref<ComponentList> masks = ComponentListPool::Get();
    // Each ancestor adds at most one, however many masks it carries, since AnyMask stops at the
    // first match.
    int32_t depth = 0;
    for (Ref<Transform> t = transform()->parent(); t != nullptr; t = t->parent())
        if (AnyMask(t, masks, [](IMask& mask) { return mask.MaskEnabled(); }))
            depth = std::clamp(depth + 1, 0, kMaxStencilDepth);
    m_StencilValue = depth;
    m_IncludeForMasking = false;
    // Disabled masks count here, unlike in the depth. With only those above, the depth is 0, Add
    // gets 0 and returns none, and material() falls back to the plain one.
    if (m_Maskable)
        for (Ref<Transform> t = transform()->parent(); t != nullptr && !m_IncludeForMasking; t = t->parent())
            m_IncludeForMasking = AnyMask(t, masks, [](IMask&) { return true; });
    ComponentListPool::Release(masks);
    m_ShouldRecalculate = false;
}

Ref<Material> MaskableGraphic::material()
{
    if (m_ShouldRecalculate)
        RecalculateMasking();
    if (m_IncludeForMasking)
    {
        // One bit per mask level: depths 1, 2 and 3 give 1, 3 and 7. The copy is kept between
        // calls, so that repeated calls do not raise its holder count.
        if (m_MaskMaterial == nullptr)
            m_MaskMaterial = StencilMaterial::Add(Graphic::material(), (1 << m_StencilValue) - 1);
        if (m_MaskMaterial != nullptr)
            return m_MaskMaterial;
    }
    return Graphic::material();
}

void MaskableGraphic::ReleaseMaskMaterial()
{
    StencilMaterial::Remove(m_MaskMaterial);
    // Cleared so that a second release passes null, which Remove ignores, instead of taking away
    // another graphic's hold.
    m_MaskMaterial = nullptr;
}

void MaskableGraphic::SetMaterialDirty()
{
    Graphic::SetMaterialDirty();
    ReleaseMaskMaterial();
}

void MaskableGraphic::ParentMaskStateChanged()
{
    // Set before the material is marked dirty, so that any later material() call finds the new
    // depth first.
    m_ShouldRecalculate = true;
    SetMaterialDirty();
}

void MaskableGraphic::OnEnable()
{
    Graphic::OnEnable();
    m_ShouldRecalculate = true;
}

void MaskableGraphic::OnDisable()
{
    Graphic::OnDisable();
    ReleaseMaskMaterial();
}

void MaskableGraphic::OnTransformParentChanged()
{
    Graphic::OnTransformParentChanged();
    m_ShouldRecalculate = true;
}

void MaskableGraphic::DescribeScriptClass(ScriptRuntime::ClassBuilder<MaskableGraphic>& b)
{
    b.Name("DivivUvozev.UI", "MaskableGraphic")
        .Base<Graphic>()
        .Flags(ScriptRuntime::kClassAbstract)
        .Implements<IMaskable>()
        .Method<&MaskableGraphic::ParentMaskStateChanged>("ParentMaskStateChanged");
}
} // namespace DivivUvozev::UI
