/*
 * Gathers the shadowed lights of one opaque forward run, renders a map for each and hands the map
 * to the shader when a pass reads it. AddReceiver comes first, item by item, and grows a receiver
 * box per light through Record. RenderMaps then turns the boxes into maps, and Find answers null
 * until that has happened. Records keep the address of their ActiveLight and are matched by it, so
 * the lights must not move during the run. The maps go back to the pool in the destructor, so the
 * object has to outlive the draws that sample them.
 */
#include "Runtime/Camera/RenderLoops/ForwardShadows.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/ForwardLighting.h"
#include "Runtime/Camera/RenderLoops/RenderItem.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"

namespace
{
constexpr int kDirectionalShadowLight = 1, kPointShadowLight = 2;

// A name that is not a builtin vector parameter is skipped without any effect.
void SetReceiverVector(GfxDevice& device, const char* name, const Vector4f& value)
{
    int index = 0;
    if (FindBuiltinVectorParamIndex(name, &index))
        device.GetBuiltinParamValues().SetVectorParam(index, value);
}

// Adds both extreme corners of the centre/extent box. With centre 5, extent 1 and margin 0.01 an
// axis grows to cover 3.99 to 6.01.
void Grow(MinMaxAABB& box, const AABB& bounds, float margin = 0.0f)
{
    const Vector3f extent = bounds.m_Extent + Vector3f(margin, margin, margin);
    box.Encapsulate(bounds.m_Center - extent);
    box.Encapsulate(bounds.m_Center + extent);
}
} // namespace

ForwardShadows::ForwardShadows(RenderLoop& loop, bool opaque, const ForwardLighting* lighting)
    : m_Loop(loop), m_Lighting(lighting)
{
    // Without quality settings the distance stays 0, which also keeps shadows off.
    const QualitySettings* quality = TryGetQualitySettings();
    const VisibleSet* visible = loop.GetVisibleSet();
    m_ShadowDistance = quality != nullptr ? quality->GetCurrentShadowDistance() : 0.0f;
    // The null tests stand before the members they protect. When this ends up false, AddReceiver
    // records nothing and RenderMaps has no map to draw.
    m_Enabled = opaque && lighting != nullptr && lighting->describeShadowLight != nullptr && visible != nullptr &&
                visible->hasShadowInfo && quality != nullptr && quality->GetCurrent().shadows != 0 &&
                m_ShadowDistance > 0.0f && IsShadowingSupported();
}

ForwardShadows::~ForwardShadows()
{
    RenderBufferManager& pool = GetRenderBufferManager();
    // A record has no map when RenderMaps did not run or when RenderShadowMap gave none.
    if (m_Main != nullptr && m_Main->map != nullptr)
        pool.ReleaseTempBuffer(m_Main->map);
    for (const auto& shadow : m_Additional)
        if (shadow->map != nullptr)
            pool.ReleaseTempBuffer(shadow->map);
}

ForwardShadowLight* ForwardShadows::Record(const ActiveLight& light, bool main)
{
    // One main light per run: once it is recorded, a different light asked for as main gets null.
    if (main && m_Main != nullptr)
        return m_Main->light == &light ? m_Main.get() : nullptr;
    if (!main)
        for (const auto& shadow : m_Additional)
            if (shadow->light == &light)
                return shadow.get();
    // A negative entry means the light has no shadow in this view, so no description is asked for.
    if (light.shadowEntry < 0)
        return nullptr;
    auto shadow = std::make_unique<ForwardShadowLight>();
    shadow->light = &light;
    // A light that fails here leaves no record behind, so the next receiver asks about it again.
    if (!m_Lighting->describeShadowLight(light, shadow->desc) || shadow->desc.shadowType == 0)
        return nullptr;
    // The pointer stays good while m_Additional grows, because the vector moves the unique_ptrs
    // and not the records they own.
    ForwardShadowLight* raw = shadow.get();
    if (main)
        m_Main = std::move(shadow);
    else
        m_Additional.push_back(std::move(shadow));
    return raw;
}

bool ForwardShadows::AddReceiver(const RenderItem& item, const ForwardLightsBlock* block, bool addPassShadows)
{
    // m_Enabled also guarantees the lighting table, its describeShadowLight and the visible set,
    // which the code below uses without testing them again.
    if (!m_Enabled || block == nullptr)
        return false;
    BaseRenderer& renderer = *item.node->renderer;
    const AABB& bounds = item.node->transformInfo.worldAABB;
    const CameraShadowInfo& info = m_Loop.GetVisibleSet()->shadowInfo;
    if (!renderer.GetReceiveShadows() || !IsInShadowCullVolume(info, bounds))
        return false;
    // The main light's box grows whether or not the additional lights may cast shadows;
    // addPassShadows matters further down.
    if (block->mainLight != nullptr)
        if (ForwardShadowLight* main = Record(*block->mainLight, true))
            Grow(main->receivers, bounds);
    if (!addPassShadows)
        return true;
    const Matrix4x4f& view = m_Loop.GetViewMatrix();
    for (int i = 0; i < block->numAddLights; ++i)
    {
        const ActiveLight& light = *block->GetLights()[i];
        if (light.lightType != kDirectionalShadowLight)
        {
            // Beyond the shadow distance by more than its range: no shadow to receive.
            ShadowCasterLight desc;
            if (!m_Lighting->describeShadowLight(light, desc))
                continue;
            // The view looks along negative z, so the negated z is the depth of the light. With a
            // shadow distance of 40 and a range of 10, a light at depth 55 is skipped (45 is
            // beyond 40) and one at depth 45 is kept.
            const float viewDistance = -view.MultiplyPoint3(desc.position).z;
            if (m_ShadowDistance < viewDistance - desc.range)
                continue;
        }
        if (ForwardShadowLight* shadow = Record(light, false))
            Grow(shadow->receivers, bounds);
    }
    // True means the item is a receiver inside the volume, even if no light ended up with a
    // record.
    return true;
}

void ForwardShadows::RenderMap(ForwardShadowLight& shadow)
{
    GfxDevice& device = *GetGfxDevice();
    MinMaxAABB receivers;
    // The margin gives a perfectly flat receiver box some thickness.
    Grow(receivers, ToAABB(shadow.receivers), 0.01f);
    // These keywords serve the map rendering alone. They are cleared again below so that they do
    // not carry over into the next map or the draws.
    SetShadowKeywords(shadow.desc.type, shadow.desc.shadowType, false, AreSoftShadowsAllowed());
    device.SetViewMatrix(m_Loop.GetViewMatrix());
    // The result may be null. The record is kept all the same, and Find then reports the light as
    // unshadowed.
    shadow.map = RenderShadowMap(m_Loop.GetVisibleSet()->shadowInfo, shadow.cascades, *shadow.light, shadow.desc,
                                 receivers, shadow.worldToShadow);
    SetNoShadowKeywords();
}

void ForwardShadows::RenderMaps()
{
    // Cleared even when there is nothing to render, so the run starts without shadow keywords left
    // from earlier work.
    SetNoShadowKeywords();
    if (!HasShadowLights())
        return;
    if (m_Main != nullptr)
        RenderMap(*m_Main);
    for (const auto& shadow : m_Additional)
        RenderMap(*shadow);
    m_Loop.GetCamera().SetupRender(Camera::kSetupActivateTarget);
    SetNoShadowKeywords();
}

const ForwardShadowLight* ForwardShadows::Find(const ActiveLight* light) const
{
    // A match on the main light settles the answer, map or not; the additional records are not
    // searched as well.
    if (m_Main != nullptr && m_Main->light == light)
        return m_Main->map != nullptr ? m_Main.get() : nullptr;
    for (const auto& shadow : m_Additional)
        if (shadow->light == light)
            return shadow->map != nullptr ? shadow.get() : nullptr;
    return nullptr;
}

void ForwardShadows::SetupReceiver(GfxDevice& device, const ForwardShadowLight& shadow, bool screenSpace) const
{
    int index = 0;
    // Of the four matrices the first one is handed on.
    if (GetBuiltinMatrixParamIndex("_World2Shadow", &index))
        device.GetBuiltinParamValues().SetMatrixParam(index, shadow.worldToShadow[0]);
    // Names are interned per call: the name table can be rebuilt between runs.
    if (ZudadoDor::PropertySheet* sheet = ZudadoDor::GetGlobalPropertySheet())
        sheet->SetTexture(FastPropertyName("_ShadowMapTexture"), shadow.map);
    const ShadowCasterLight& light = shadow.desc;
    // The fourth component is the reciprocal of the range, so a range of 10 gives 0.1.
    if (light.type == kPointShadowLight)
        SetReceiverVector(device, "_LightPositionRange",
                          {light.position.x, light.position.y, light.position.z, 1.0f / light.range});
    Vector4f fade, centre;
    ComputeShadowFadeParams(m_Loop.GetCamera(), light.strength, fade, centre);
    SetReceiverVector(device, "ruvov_LightmapFade", fade);
    SetReceiverVector(device, "_LightShadowData", fade);
    SetReceiverVector(device, "ruvov_ShadowFadeCenterAndType", centre);
    // Four offsets of half a texel, one towards each diagonal. A map 1024 wide gives about 0.00049
    // in x. The map must exist here, which holds for records that come from Find.
    const float w = float(shadow.map->GetDataWidth()), h = float(shadow.map->GetDataHeight());
    SetReceiverVector(device, "_ShadowOffsets0", {-0.5f / w, -0.5f / h, 0, 0});
    SetReceiverVector(device, "_ShadowOffsets1", {0.5f / w, -0.5f / h, 0, 0});
    SetReceiverVector(device, "_ShadowOffsets2", {-0.5f / w, 0.5f / h, 0, 0});
    SetReceiverVector(device, "_ShadowOffsets3", {0.5f / w, 0.5f / h, 0, 0});
    SetShadowKeywords(light.type, light.shadowType, screenSpace, AreSoftShadowsAllowed());
}
