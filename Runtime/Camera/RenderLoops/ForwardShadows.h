#pragma once
// The shadows of one opaque forward run: which lights' shadows the visible
// receivers need (the main directional light's and those of additional
// lights), their bounds, the maps rendered before drawing, and the receiver
// parameters and keywords of a pass that reads one.
#include "Runtime/Camera/CameraShadowInfo.h"
#include "Runtime/Camera/ForwardLightsBlock.h"
#include "Runtime/Camera/RenderLoops/ShadowMaps.h"
#include "Runtime/Camera/ShadowCulling.h"

#include <memory>
#include <vector>

class GfxDevice;
class RenderLoop;
class RenderTexture;
struct ForwardLighting;
struct RenderItem;

struct ForwardShadowLight
{
    const ActiveLight* light = nullptr;
    ShadowCasterLight desc;
    MinMaxAABB receivers;
    RenderTexture* map = nullptr;
    Matrix4x4f worldToShadow[4];
    ShadowCascadeSet cascades;
};

class ForwardShadows
{
public:
    // Shadows are used in opaque runs on a device that has them, with
    // shadows and a shadow distance in the quality level.
    ForwardShadows(RenderLoop& loop, bool opaque, const ForwardLighting* lighting);
    ~ForwardShadows(); // returns the maps to the pool
    ForwardShadows(const ForwardShadows&) = delete;
    ForwardShadows& operator=(const ForwardShadows&) = delete;

    bool Enabled() const { return m_Enabled; }
    // Grows the bounds of the shadowed lights the item receives; true when
    // the item receives shadows inside the shadow culling volume.
    bool AddReceiver(const RenderItem& item, const ForwardLightsBlock* block, bool addPassShadows);
    // The maps, with the camera set up again afterwards; lights without a map stay unshadowed.
    void RenderMaps();
    bool HasShadowLights() const { return m_Main != nullptr || !m_Additional.empty(); }
    bool HasMainMap() const { return m_Main != nullptr && m_Main->map != nullptr; }
    // The record of a light with a map, null without.
    const ForwardShadowLight* Find(const ActiveLight* light) const;
    // Receiver parameters and keywords for the light's shadow.
    void SetupReceiver(GfxDevice& device, const ForwardShadowLight& shadow, bool screenSpace) const;

private:
    ForwardShadowLight* Record(const ActiveLight& light, bool main);
    void RenderMap(ForwardShadowLight& shadow);

    RenderLoop& m_Loop;
    const ForwardLighting* m_Lighting = nullptr;
    bool m_Enabled = false;
    float m_ShadowDistance = 0;
    std::unique_ptr<ForwardShadowLight> m_Main;
    std::vector<std::unique_ptr<ForwardShadowLight>> m_Additional;
};
