#pragma once
// The one list of active, enabled lights (insertion order), and the camera
// light culling that turns it into a camera's ActiveLights and each visible
// renderer's run of light indices.
#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Effects/LightCullResultCache.h"
#include "Runtime/GfxDevice/ListElement.h"
#include "Runtime/Geometry/Plane.h"

#include <cstdint>
#include <vector>

class Camera;
class Light;
class VisibleSet;

class LightManager
{
public:
    LightManager();
    // Unlinks every light still listed.
    ~LightManager();
    LightManager(const LightManager&) = delete;
    LightManager& operator=(const LightManager&) = delete;

    // Moves the light to the end of the list.
    void AddLight(Light& light);
    void RemoveLight(Light& light);
    // The lights of the type whose culling mask holds the layer's bit.
    std::vector<Light*> GetLights(int type, int layer) const;

    int CountLights() const;
    // A number for the culling camera: the same while its world-to-clip
    // matrix and near plane stay bit for bit those of the last camera asked
    // about, a new one (never 0) otherwise.
    std::uint64_t GetCullCameraGeneration(const Matrix4x4f& worldToClip, const Plane& nearPlane);
    // Whole cull results kept per camera (LightCulling.cpp owns their meaning).
    LightCullResultCache& GetCullResults() { return m_CullResults; }
    template<class Function> void ForEachLight(Function&& function) const
    {
        for (ListElement* e = m_Head.next; e != &m_Head; e = e->next)
            function(FromElement(*e));
    }

private:
    static Light& FromElement(ListElement& element);
    mutable ListElement m_Head;
    struct CullCamera
    {
        Matrix4x4f worldToClip;
        Plane nearPlane;
    };
    CullCamera m_CullCamera;
    std::uint64_t m_CullCameraGeneration = 0;
    LightCullResultCache m_CullResults;
};

LightManager& GetLightManager();
LightManager* GetLightManagerIfExists();
void CreateLightManager();
void DestroyLightManager();

// What light culling needs of the camera that culls.
struct LightCullCamera
{
    const Plane* planes = nullptr;
    int planeCount = 0;
    Matrix4x4f worldToClip;
    Vector3f position{0, 0, 0};
    Vector3f viewDirection{0, 0, 1};
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    float shadowDistance = 0.0f;
    // The shadow culling sphere, when used.
    bool useShadowSphere = false;
    Vector3f shadowSphereCenter{0, 0, 0};
    float shadowSphereRadius = 0.0f;
};

// `out` must be empty on entry.
void CullLights(const LightCullCamera& camera, ActiveLights& out);

struct LightCullRenderer
{
    AABB worldAABB;
    AABB localAABB;
    Matrix4x4f worldMatrix;
    float invScale = 1.0f;
    int rendererType = 0;
    std::uint32_t layerMask = 0; // 0 for a layer of 32 or more
    bool baked = false;
    bool dualLightmaps = false;
};

// Appends, ascending, the indices of the records that can touch the renderer.
void CullLightsForRenderer(const ActiveLights& lights, const LightCullRenderer& renderer, std::vector<int>& out);

// The camera's light culler: active lights, then each visible renderer's
// light range when the set asks for them.
void CullLightsForCamera(Camera& camera, VisibleSet& out);
