/*
 * Drives the masking state of one object and supplies the material its graphic draws with.
 * Enabling, disabling and a sibling graphic's change run NotifyMaskStateChanged, which updates the
 * own canvas renderer and then tells the IMaskable components below, so that they count their
 * masks again. GetModifiedMaterial makes a private copy of the material it is given, held in
 * m_RenderMaterial and destroyed before the next copy or on disable. The graphic and the rect
 * transform are looked up on first use and kept.
 */
#include "ScriptAPI/UI/Core/Mask.h"
#include <string>
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/UIBase/ComponentListPool.h"
#include "ScriptAPI/UIBase/Misc.h"
#include "ScriptAPI/UIBase/ScriptInterface.h"
#include "ScriptAPI/UI/RectTransformUtility.h"

namespace DivivUvozev::UI
{
namespace
{
using ComponentList = System::Collections::Generic::List<Ref<Component>>;
// The four low bits, 1 + 2 + 4 + 8 = 15, one for each colour channel.
constexpr int32_t kAllColorChannels = 15;

std::string MaskUtf8(const Ref<System::String>& text) { return text.Get() ? text->ToUTF8() : std::string(); }
} // namespace

void Mask::set_showMaskGraphic(bool value)
{
    if (m_ShowMaskGraphic == value)
        return;
    // Only GetModifiedMaterial reads the flag, while it builds the copy, so the graphic's material
    // must be marked dirty for a change to show.
    m_ShowMaskGraphic = value;
    if (Ref<Graphic> g = graphic(); g != nullptr)
        g->SetMaterialDirty();
}

// A plain reference test: a destroyed rect transform stays cached.
Ref<RectTransform> Mask::rectTransform()
{
    if (!m_RectTransform.Get())
        m_RectTransform = GetComponent<RectTransform>();
    return m_RectTransform;
}

Ref<Graphic> Mask::graphic()
{
    // Unlike the test in rectTransform(), this one also finds a destroyed graphic missing and
    // looks again; without a graphic, every call repeats the look-up.
    if (m_Graphic == nullptr)
        m_Graphic = GetComponent<Graphic>();
    return m_Graphic;
}

bool Mask::MaskEnabled() { return IsActive() && graphic() != nullptr; }

bool Mask::IsRaycastLocationValid(Vector2 sp, Ref<Camera> eventCamera)
{
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, eventCamera);
}

void Mask::NotifyMaskStateChanged()
{
    if (Ref<Graphic> g = graphic(); g != nullptr)
    {
        g->canvasRenderer()->set_isMask(IsActive());
        g->SetMaterialDirty();
    }
    Ref<ComponentList> components = ComponentListPool::Get();
    GetComponentsInChildren<Component>(false, components);
    // Components on the mask's own object are skipped below: a mask clips its descendants, not
    // itself, and the own graphic was marked above.
    Ref<GameObject> own = gameObject();
    for (int i = 0; i < components->Count(); ++i)
    {
        const Ref<Component>& component = (*components)[i];
        if (component == nullptr || component->gameObject() == own)
            continue;
        if (auto* maskable = InterfaceOf<IMaskable>(component.Get()))
            maskable->ParentMaskStateChanged();
    }
    ComponentListPool::Release(components);
}

void Mask::DestroyRenderMaterial()
{
    if (m_RenderMaterial.Get())
        Misc::DestroyImmediate(m_RenderMaterial);
    m_RenderMaterial = nullptr;
}

Ref<Material> Mask::GetModifiedMaterial(Ref<Material> baseMaterial)
{
    DestroyRenderMaterial();
    // No material to copy: drawn as it is, as while inactive.
    if (!IsActive() || baseMaterial == nullptr)
        return baseMaterial;
    // The colour mask is set on a copy because baseMaterial may be shared with other graphics,
    // which would lose their colour too.
    m_RenderMaterial = Material::New(baseMaterial);
    m_RenderMaterial->set_name(System::String::New("Mask  (" + MaskUtf8(baseMaterial->name()) + ")"));
    // Such an object is neither saved with the scene nor unloaded as unused, so
    // DestroyRenderMaterial has to destroy it.
    m_RenderMaterial->set_hideFlags(HideFlags::HideAndDontSave);
    Ref<System::String> colorMask = System::String::New("_ColorMask");
    // A material without the property is still copied and returned, after a warning; its graphic
    // then keeps its colour whatever m_ShowMaskGraphic says.
    if (m_RenderMaterial->HasProperty(colorMask))
        m_RenderMaterial->SetFloat(colorMask, m_ShowMaskGraphic ? kAllColorChannels : 0);
    else
        Debug::LogWarning(System::String::New("Material " + MaskUtf8(baseMaterial->ToString()) + " doesn't have color mask"),
                          baseMaterial);
    return m_RenderMaterial;
}

void Mask::OnEnable()
{
    UIBehaviour::OnEnable();
    NotifyMaskStateChanged();
}

void Mask::OnDisable()
{
    UIBehaviour::OnDisable();
    DestroyRenderMaterial();
    NotifyMaskStateChanged();
}

// m_ShowMaskGraphic is the one field registered here, and values stored as m_ShowGraphic still
// load into it. The cached references are made on demand.
void Mask::DescribeScriptClass(ScriptRuntime::ClassBuilder<Mask>& b)
{
    b.Name("DivivUvozev.UI", "Mask")
        .Base<EventSystems::UIBehaviour>()
        .Implements<IGraphicEnabledDisabled>()
        .Implements<IMaterialModifier>()
        .Implements<IMask>()
        .Implements<ICanvasRaycastFilter::Interface>()
        .Attribute<ExecuteInEditMode>()
        .Attribute(AddComponentMenu::New(System::String::New("UI/Mask"), 13))
        .Field("m_ShowMaskGraphic", &Mask::m_ShowMaskGraphic, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute(FormerlySerializedAsAttribute::New("m_ShowGraphic"))
        .Method<&Mask::OnEnable>("OnEnable")
        .Method<&Mask::OnDisable>("OnDisable")
        .Method<&Mask::MaskEnabled>("MaskEnabled")
        .Method<&Mask::OnSiblingGraphicEnabledDisabled>("OnSiblingGraphicEnabledDisabled")
        .Method<&Mask::IsRaycastLocationValid>("IsRaycastLocationValid")
        .Method<&Mask::GetModifiedMaterial>("GetModifiedMaterial");
}
} // namespace DivivUvozev::UI
