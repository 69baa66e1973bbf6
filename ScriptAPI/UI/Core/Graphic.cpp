/*
 * Turns a UI element's colour, material and rectangle into vertices and a material for its canvas
 * renderer. Setters and engine messages mark vertices, material or layout dirty; the first two
 * queue the graphic with CanvasUpdateRegistry, which later calls Rebuild, and the third goes to
 * LayoutRebuilder. The cached canvas decides where GraphicRegistry files the graphic, so enabling,
 * disabling and reparenting must keep the cache and that registration in step. Raycasts and colour
 * fades work apart from the rebuild: a fade writes to the renderer's colour, not to m_Color.
 */
#include "ScriptAPI/UI/Core/Graphic.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Rendering/Texture2D.h"
#include "ScriptAPI/UIBase/ComponentListPool.h"
#include "ScriptAPI/UIBase/ScriptInterface.h"
#include "ScriptAPI/UIBase/SetPropertyUtility.h"
#include "ScriptAPI/UI/CanvasGroup.h"
#include "ScriptAPI/UI/CanvasRaycastFilter.h"
#include "ScriptAPI/UI/Core/CanvasListPool.h"
#include "ScriptAPI/UI/Core/CanvasUpdateRegistry.h"
#include "ScriptAPI/UI/Core/GraphicInterfaces.h"
#include "ScriptAPI/UI/Core/GraphicRegistry.h"
#include "ScriptAPI/UI/Core/LayoutRebuilder.h"
#include "ScriptAPI/UI/RectTransformUtility.h"

namespace DivivUvozev::UI
{
namespace
{
using ComponentList = System::Collections::Generic::List<Ref<Component>>;
constexpr int kVboCapacity = 300;

// The list's storage grows to the capacity once; clearing keeps it.
void ReserveVertices(Graphic::VertexList& list)
{
    if (list.Capacity() >= kVboCapacity)
        return;
    // Filling the list forces its storage to grow: an empty list takes 300 default vertices, then
    // Clear brings the count back to 0 and leaves the room.
    while (list.Count() < kVboCapacity)
        list.Add(UIVertex());
    list.Clear();
}
void ClearVertices(Graphic::VertexList& list) { list.Clear(); }

// Gives null when the component doesn't implement I, which is why callers test the result before
// using it.
template <class I>
I* InterfaceOfComponent(const Ref<Component>& component)
{
    return dynamic_cast<I*>(component.Get());
}
} // namespace

Graphic::Graphic() = default;

ObjectPool<Graphic::VertexList>& Graphic::VboPool()
{
    static auto* const pool = new ObjectPool<VertexList>(&ReserveVertices, &ClearVertices);
    return *pool;
}

// The pool object is overwritten in place because VboPool keeps one fixed pointer. The default
// material is fetched again on next use, the white texture at the next OnEnable.
void Graphic::ResetStatics()
{
    VboPool() = ObjectPool<VertexList>(&ReserveVertices, &ClearVertices);
    s_DefaultUI = nullptr;
    s_WhiteTexture = nullptr;
}

void Graphic::set_color(Color value)
{
    if (SetPropertyUtility::SetColor(m_Color, value))
        SetVerticesDirty();
}

// A plain reference test: a destroyed rect transform stays cached.
const Ref<RectTransform>& Graphic::rectTransform()
{
    if (!m_RectTransform.Get())
        m_RectTransform = GetComponent<RectTransform>();
    return m_RectTransform;
}

// Unlike in rectTransform(), the comparison with nullptr also catches a destroyed renderer, which
// is then looked up again.
Ref<CanvasRenderer> Graphic::canvasRenderer()
{
    if (m_CanvasRender == nullptr)
        m_CanvasRender = GetComponent<CanvasRenderer>();
    return m_CanvasRender;
}

// Null when no canvas has been found; the search is then repeated at each call.
Ref<Canvas> Graphic::canvas()
{
    if (m_Canvas == nullptr)
        CacheCanvas();
    return m_Canvas;
}

Ref<Material> Graphic::defaultGraphicMaterial()
{
    if (s_DefaultUI == nullptr)
        s_DefaultUI = Canvas::GetDefaultCanvasMaterial();
    return s_DefaultUI;
}

// The fallback is chosen at each read and isn't stored, so m_Material stays null for a graphic
// that uses the default.
Ref<Material> Graphic::material()
{
    return m_Material != nullptr ? m_Material : defaultMaterial();
}

void Graphic::set_material(Ref<Material> value)
{
    // Compares with the assigned material, not with the fallback that material() may return.
    // Assigning null goes back to the default material.
    if (m_Material == value)
        return;
    m_Material = std::move(value);
    SetMaterialDirty();
}

void Graphic::SetAllDirty()
{
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

// An inactive graphic ignores all three dirty calls. Nothing is lost by that, since OnEnable marks
// everything dirty.
void Graphic::SetLayoutDirty()
{
    if (!IsActive())
        return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    m_OnDirtyLayoutCallback.Invoke();
}

// Must not be called from code that runs inside the graphic pass, such as a vertex modifier: the
// registry would refuse the request and log an error.
void Graphic::SetVerticesDirty()
{
    if (!IsActive())
        return;
    m_VertsDirty = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
    m_OnDirtyVertsCallback.Invoke();
}

void Graphic::SetMaterialDirty()
{
    if (!IsActive())
        return;
    // Kept apart from m_VertsDirty so that a change of material doesn't make Rebuild generate the
    // vertices again.
    m_MaterialDirty = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
    m_OnDirtyMaterialCallback.Invoke();
}

// All the work happens in PreRender, when layout has finished and the rectangle has its size for
// this update. The layout stages and LatePreRender pass through without effect.
void Graphic::Rebuild(CanvasUpdate update)
{
    if (update != CanvasUpdate::PreRender)
        return;
    if (m_VertsDirty)
    {
        UpdateGeometry();
        m_VertsDirty = false;
    }
    if (m_MaterialDirty)
    {
        UpdateMaterial();
        m_MaterialDirty = false;
    }
}

void Graphic::UpdateGeometry()
{
    Ref<VertexList> vbo = VboPool().Get();
    if (Ref<RectTransform> rect = rectTransform(); rect != nullptr)
    {
        Rect r = rect->rect();
        // A rectangle with a negative width or height isn't filled, but the modifiers still run
        // and the list, empty unless they add to it, still goes to the renderer. A size of exactly
        // 0 is filled.
        if (r.width() >= 0 && r.height() >= 0)
            OnFillVBO(*vbo);
    }
    Ref<ComponentList> components = ComponentListPool::Get();
    GetComponents(TypeOf<IVertexModifier>(), components);
    // Modifiers run in component order on one shared list, so each sees the vertices its
    // predecessors left.
    for (int i = 0; i < components->Count(); ++i)
        if (auto* modifier = InterfaceOfComponent<IVertexModifier>((*components)[i]))
            modifier->ModifyVertices(*vbo);
    ComponentListPool::Release(components);
    // The renderer must get the vertices before the list returns to the pool, whose hooks empty
    // lists for reuse.
    canvasRenderer()->SetVertices(vbo);
    VboPool().Release(vbo);
}

void Graphic::UpdateMaterial()
{
    if (!IsActive())
        return;
    canvasRenderer()->SetMaterial(materialForRendering(), mainTexture());
}

// Passes the material through the modifiers on this object in component order. With modifiers A
// and B the result is B(A(material())); without any it is material() itself.
Ref<Material> Graphic::materialForRendering()
{
    Ref<ComponentList> components = ComponentListPool::Get();
    GetComponents(TypeOf<IMaterialModifier>(), components);
    Ref<Material> current = material();
    for (int i = 0; i < components->Count(); ++i)
        if (auto* modifier = InterfaceOfComponent<IMaterialModifier>((*components)[i]))
            current = modifier->GetModifiedMaterial(current);
    ComponentListPool::Release(components);
    return current;
}

// Adds one quad, walking round the rectangle from its minimum corner. For x -50, y -25, width 100
// and height 50 the corners are (-50,-25), (-50,25), (50,25), (50,-25), with uv (0,0), (0,1),
// (1,1), (1,0). Fields not set here keep their values from simpleVert.
void Graphic::OnFillVBO(VertexList& vbo)
{
    Rect r = GetPixelAdjustedRect();
    const float x0 = r.x(), y0 = r.y(), x1 = r.x() + r.width(), y1 = r.y() + r.height();
    UIVertex vert = UIVertex::simpleVert;
    vert.color = Color32(m_Color);
    const float corners[4][4] = {{x0, y0, 0, 0}, {x0, y1, 0, 1}, {x1, y1, 1, 1}, {x1, y0, 1, 0}};
    for (const auto& corner : corners)
    {
        vert.position = Vector3(corner[0], corner[1], 0);
        vert.uv0 = Vector2(corner[2], corner[3]);
        vbo.Add(vert);
    }
}

// Adjusts to pixels only under a pixel-perfect canvas; with no canvas, or one without that
// setting, the plain rectangle is returned.
Rect Graphic::GetPixelAdjustedRect()
{
    Ref<Canvas> owner = canvas();
    if (owner == nullptr || !owner->pixelPerfect())
        return rectTransform()->rect();
    return RectTransformUtility::PixelAdjustRect(rectTransform(), owner);
}

Vector2 Graphic::PixelAdjustPoint(Vector2 point)
{
    Ref<Canvas> owner = canvas();
    if (owner == nullptr || !owner->pixelPerfect())
        return point;
    return RectTransformUtility::PixelAdjustPoint(point, Component::transform(), owner);
}

// Asks the raycast filters on this object and on each ancestor whether the point counts, and stops
// at the first refusal. With no filter on the way up, the result is true.
bool Graphic::Raycast(Vector2 sp, Ref<Camera> eventCamera)
{
    Ref<Transform> t = Component::transform();
    Ref<ComponentList> components = ComponentListPool::Get();
    bool ignoreParentGroups = false;
    bool hit = true;
    while (hit && t != nullptr)
    {
        t->GetComponents(TypeOf<Component>(), components);
        for (int i = 0; i < components->Count() && hit; ++i)
        {
            const Ref<Component>& component = (*components)[i];
            auto* filter = InterfaceOfComponent<ICanvasRaycastFilter>(component);
            if (!filter)
                continue;
            // Canvas groups are filters too, but can be cut off from the groups above them. Other
            // filters are asked regardless of that setting.
            Ref<CanvasGroup> group = As<CanvasGroup>(component);
            if (group == nullptr)
                hit = filter->IsRaycastLocationValid(sp, eventCamera);
            else if (!ignoreParentGroups)
            {
                // The group is asked before its own flag is read, so its verdict counts. If it
                // ignores parent groups, a group on the parent is then skipped, while another kind
                // of filter on that parent can still refuse the point.
                hit = filter->IsRaycastLocationValid(sp, eventCamera);
                ignoreParentGroups = group->ignoreParentGroups();
            }
        }
        t = t->parent();
    }
    ComponentListPool::Release(components);
    return hit;
}

// The first canvas in the list becomes the owner. The list is borrowed from the pool and must be
// released after its entry has been copied out.
void Graphic::CacheCanvas()
{
    Ref<System::Collections::Generic::List<Ref<Canvas>>> canvases = CanvasListPool::Get();
    gameObject()->GetComponentsInParent<Canvas>(false, canvases);
    if (canvases->Count() > 0)
        m_Canvas = (*canvases)[0];
    CanvasListPool::Release(canvases);
}

// Notifies the components on this same object; parents and children aren't told.
void Graphic::SendGraphicEnabledDisabled()
{
    Ref<ComponentList> components = ComponentListPool::Get();
    GetComponents(TypeOf<IGraphicEnabledDisabled>(), components);
    for (int i = 0; i < components->Count(); ++i)
        if (auto* listener = InterfaceOfComponent<IGraphicEnabledDisabled>((*components)[i]))
            listener->OnSiblingGraphicEnabledDisabled();
    ComponentListPool::Release(components);
}

void Graphic::OnEnable()
{
    // The canvas has to be cached first, because the registration on the next line files the
    // graphic under it.
    CacheCanvas();
    GraphicRegistry::RegisterGraphicForCanvas(canvas(), Ref<Graphic>(this));
    if (s_WhiteTexture == nullptr)
        s_WhiteTexture = Texture2D::whiteTexture();
    SetAllDirty();
    SendGraphicEnabledDisabled();
}

// Undoes OnEnable: leaves the canvas registration and both rebuild queues, then clears the
// renderer so that the last picture doesn't remain.
void Graphic::OnDisable()
{
    GraphicRegistry::UnregisterGraphicForCanvas(canvas(), Ref<Graphic>(this));
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    if (Ref<CanvasRenderer> renderer = canvasRenderer(); renderer != nullptr)
        renderer->Clear();
    // Calls the rebuilder directly, since SetLayoutDirty does nothing once IsActive is false, and
    // the surrounding layout still has to react to the disappearance.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    SendGraphicEnabledDisabled();
}

void Graphic::OnRectTransformDimensionsChange()
{
    if (!gameObject()->activeInHierarchy())
        return;
    SetVerticesDirty();
    // During the layout pass the new size may come from layout itself, and asking for layout again
    // would feed the pass its own results. The vertices are still marked, as the graphic pass
    // follows.
    if (!CanvasUpdateRegistry::IsRebuildingLayout())
        SetLayoutDirty();
}

// Runs while the cached canvas is still the old one, so the graphic leaves the right registration.
// OnTransformParentChanged then finds the new canvas and registers there.
void Graphic::OnBeforeTransformParentChanged()
{
    GraphicRegistry::UnregisterGraphicForCanvas(canvas(), Ref<Graphic>(this));
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::OnTransformParentChanged()
{
    if (!IsActive())
        return;
    CacheCanvas();
    GraphicRegistry::RegisterGraphicForCanvas(canvas(), Ref<Graphic>(this));
    SetAllDirty();
}

void Graphic::OnCanvasHierarchyChanged()
{
    if (!IsActive())
        return;
    // The old canvas is remembered because CacheCanvas overwrites m_Canvas, and the unregistration
    // below needs the one the graphic was filed under. If the canvas stays the same, the
    // registration isn't touched.
    Ref<Canvas> previous = m_Canvas;
    CacheCanvas();
    if (previous != m_Canvas)
    {
        GraphicRegistry::UnregisterGraphicForCanvas(previous, Ref<Graphic>(this));
        GraphicRegistry::RegisterGraphicForCanvas(canvas(), Ref<Graphic>(this));
    }
}

void Graphic::OnDestroy()
{
    // Replacing the runner with an empty one drops its reference to this graphic as host.
    m_ColorTweenRunner = CoroutineTween::TweenRunner<CoroutineTween::ColorTween>();
    UIBehaviour::OnDestroy();
}

void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha)
{
    CrossFadeColor(targetColor, duration, ignoreTimeScale, useAlpha, true);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    // The black in this colour isn't shown: with useRGB false the tween runs in Alpha mode, which
    // takes red, green and blue from the start colour.
    CrossFadeColor(Color(0, 0, 0, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB)
{
    Ref<CanvasRenderer> renderer = canvasRenderer();
    if (renderer == nullptr || (!useRGB && !useAlpha))
        return;
    // Fades start from the colour the renderer has now, so a new fade continues from wherever an
    // earlier one had got to.
    Color current = renderer->GetColor();
    if (current.r == targetColor.r && current.g == targetColor.g && current.b == targetColor.b && current.a == targetColor.a)
        return;
    using Mode = CoroutineTween::ColorTween::ColorTweenMode;
    CoroutineTween::ColorTween tween;
    tween.set_duration(duration);
    tween.set_startColor(current);
    tween.set_targetColor(targetColor);
    tween.set_ignoreTimeScale(ignoreTimeScale);
    // The case with neither flag has already returned, so the last branch means alpha alone.
    tween.set_tweenMode(useRGB && useAlpha ? Mode::All : (useRGB ? Mode::RGB : Mode::Alpha));
    // The listener is looked up as a registered function, which ties it to the
    // SetCanvasRendererColor entry in DescribeScriptClass. It must be added before the tween is
    // handed to the runner, because a tween without a target does nothing.
    tween.AddOnChangedCallback(
        {Ref<System::Object>(this),
         Events::RuvovAction::FindRegistered(this, &ScriptRuntime::InvokeFunction<&Graphic::SetCanvasRendererColor>)});
    // The runner holds this graphic as its host: only from its first tween
    // on, until OnDestroy lets go, so that a graphic that never fades is not
    // kept alive by itself.
    m_ColorTweenRunner.Init(Ref<MonoBehaviour>(this));
    m_ColorTweenRunner.StartTween(tween);
}

// The engine messages handled above are entered here by name, so a renamed or added handler needs
// its entry changed as well. The two RequireComponent attributes name the components that
// canvasRenderer() and rectTransform() look up.
void Graphic::DescribeScriptClass(ScriptRuntime::ClassBuilder<Graphic>& b)
{
    b.Name("DivivUvozev.UI", "Graphic")
        .Base<EventSystems::UIBehaviour>()
        .Flags(ScriptRuntime::kClassAbstract)
        .Implements<ICanvasElement>()
        .Attribute(RequireComponent::New(TypeOf<CanvasRenderer>()))
        .Attribute(RequireComponent::New(TypeOf<RectTransform>()))
        .Attribute<DisallowMultipleComponent>()
        .Attribute<ExecuteInEditMode>()
        .Field("m_Material", &Graphic::m_Material, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>()
        .Field("m_Color", &Graphic::m_Color, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>()
        .Method<&Graphic::OnEnable>("OnEnable")
        .Method<&Graphic::OnDisable>("OnDisable")
        .Method<&Graphic::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange")
        .Method<&Graphic::OnBeforeTransformParentChanged>("OnBeforeTransformParentChanged")
        .Method<&Graphic::OnTransformParentChanged>("OnTransformParentChanged")
        .Method<&Graphic::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties")
        .Method<&Graphic::OnCanvasHierarchyChanged>("OnCanvasHierarchyChanged")
        .Method<&Graphic::OnDestroy>("OnDestroy")
        .Method<&Graphic::Rebuild>("Rebuild")
        .Method<&Graphic::SetCanvasRendererColor>("SetCanvasRendererColor");
}
} // namespace DivivUvozev::UI
