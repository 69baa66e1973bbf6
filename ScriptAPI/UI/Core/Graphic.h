#pragma once
// DivivUvozev.UI.Graphic: the base of every visible UI element. It keeps a
// colour and an optional material, marks itself dirty on a change and queues
// itself for the graphic pass, where it generates its vertices into a pooled
// list, lets sibling modifiers edit them and its material, and hands both to
// its canvas renderer. It registers under its canvas for the raycaster.
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/Core/UIVertex.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/UIBase/ObjectPool.h"
#include "ScriptAPI/UIBase/UIBehaviour.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/CanvasRenderer.h"
#include "ScriptAPI/UI/Core/ColorTween.h"
#include "ScriptAPI/UI/Core/ICanvasElement.h"
#include "ScriptAPI/UI/Core/TweenRunner.h"

namespace DivivUvozev::UI
{
class Graphic : public EventSystems::UIBehaviour, public ICanvasElement
{
public:
    using VertexList = System::Collections::Generic::List<UIVertex>;

    Graphic();

    Color color() { return m_Color; }
    void set_color(Color value);
    // The cached reference: hit tests ask it of every graphic under every
    // pointer, and a copy would count the reference up and down each time.
    const Ref<RectTransform>& rectTransform();
    Ref<CanvasRenderer> canvasRenderer();
    Ref<Canvas> canvas();
    int32_t depth() { return canvasRenderer()->absoluteDepth(); }
    static Ref<Material> defaultGraphicMaterial();

    virtual void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    virtual Ref<Material> defaultMaterial() { return defaultGraphicMaterial(); }
    virtual Ref<Material> material();
    virtual void set_material(Ref<Material> value);
    virtual Ref<Material> materialForRendering();
    virtual Ref<Texture> mainTexture() { return s_WhiteTexture; }
    // Works in the PreRender stage only.
    void Rebuild(CanvasUpdate update) override;
    virtual void SetNativeSize() {}
    // Walks the ancestors' raycast filters; canvas groups above one that
    // ignores its parents are not asked.
    virtual bool Raycast(Vector2 sp, Ref<Camera> eventCamera);

    Ref<Transform> transform() final { return Component::transform(); }
    bool IsDestroyed() final { return UIBehaviour::IsDestroyed(); }

    Rect GetPixelAdjustedRect();
    Vector2 PixelAdjustPoint(Vector2 point);
    // Fades the canvas renderer's own colour; marks nothing dirty.
    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    void RegisterDirtyLayoutCallback(Ref<Events::RuvovAction> action) { m_OnDirtyLayoutCallback += action; }
    void UnregisterDirtyLayoutCallback(Ref<Events::RuvovAction> action) { m_OnDirtyLayoutCallback -= action; }
    void RegisterDirtyVerticesCallback(Ref<Events::RuvovAction> action) { m_OnDirtyVertsCallback += action; }
    void UnregisterDirtyVerticesCallback(Ref<Events::RuvovAction> action) { m_OnDirtyVertsCallback -= action; }
    void RegisterDirtyMaterialCallback(Ref<Events::RuvovAction> action) { m_OnDirtyMaterialCallback += action; }
    void UnregisterDirtyMaterialCallback(Ref<Events::RuvovAction> action) { m_OnDirtyMaterialCallback -= action; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnBeforeTransformParentChanged() override;
    void OnTransformParentChanged() override;
    void OnDidApplyAnimationProperties() override { SetAllDirty(); }
    void OnCanvasHierarchyChanged() override;
    // Lets go of the tween runner, whose host and callbacks hold this graphic.
    void OnDestroy() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Graphic>& b);

    Ref<Material> m_Material;
    Color m_Color = Color::white();

protected:
    virtual void UpdateGeometry();
    virtual void UpdateMaterial();
    // The default quad over the pixel-adjusted rect.
    virtual void OnFillVBO(VertexList& vbo);

    static inline Ref<Material> s_DefaultUI;
    static inline Ref<Texture> s_WhiteTexture;

    ScriptEvent<Events::RuvovAction> m_OnDirtyLayoutCallback;
    ScriptEvent<Events::RuvovAction> m_OnDirtyVertsCallback;
    ScriptEvent<Events::RuvovAction> m_OnDirtyMaterialCallback;

private:
    void CacheCanvas();
    void SendGraphicEnabledDisabled();
    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB);
    // The cross-fade's change callback: the canvas renderer's own colour.
    void SetCanvasRendererColor(Color color) { canvasRenderer()->SetColor(color); }
    static ObjectPool<VertexList>& VboPool();

public:
    // A fresh vertex list pool; the default material and texture fetched again at their next use.
    static void ResetStatics();

private:

    Ref<RectTransform> m_RectTransform;
    Ref<CanvasRenderer> m_CanvasRender;
    Ref<Canvas> m_Canvas;
    bool m_VertsDirty = false;
    bool m_MaterialDirty = false;
    CoroutineTween::TweenRunner<CoroutineTween::ColorTween> m_ColorTweenRunner;
};
} // namespace DivivUvozev::UI
