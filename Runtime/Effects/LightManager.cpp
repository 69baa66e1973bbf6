/*
 * Keeps the lights in a circular intrusive list whose head is a marker, not a light, and numbers
 * the cameras that cull them. Adding or removing a light notes a change, which makes kept cull
 * results stop matching. Lights are linked, not owned.
 */
#include "Runtime/Effects/LightManager.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/ManagerSlot.h"
#include "Runtime/Effects/Light.h"

#include <cstddef>
#include <cstring>

namespace LightChangeDetail
{
std::atomic<std::uint64_t> gChanges{1};
}

namespace
{
ManagerSlot<LightManager> gLightManager;
} // namespace

LightManager::LightManager() { m_Head.MakeEmptyHead(); }

LightManager::~LightManager()
{
    // Unlinking the first light moves m_Head.next on, which ends the loop. The lights themselves
    // live on.
    while (m_Head.next != &m_Head)
        m_Head.next->RemoveFromList();
}

Light& LightManager::FromElement(ListElement& element) { return static_cast<Light&>(element); }

void LightManager::AddLight(Light& light)
{
    ListElement& node = light;
    // Unlinking first lets a light already listed move to the end instead of being linked twice.
    node.RemoveFromList();
    node.InsertBefore(m_Head);
    // Camera numbers are this manager's own: a light listed again forgets
    // what it derived under another.
    light.GetCullCache().Forget();
    NoteLightChanged();
}

void LightManager::RemoveLight(Light& light)
{
    static_cast<ListElement&>(light).RemoveFromList();
    NoteLightChanged();
}

std::vector<Light*> LightManager::GetLights(int type, int layer) const
{
    std::vector<Light*> result;
    // Keeps the shift below within 32 bits.
    if (layer < 0 || layer >= 32)
        return result;
    const std::uint32_t bit = 1u << layer;
    ForEachLight([&](Light& light) {
        if (light.GetType() == type && (light.GetCullingMask() & bit) != 0)
            result.push_back(&light);
    });
    return result;
}

std::uint64_t LightManager::GetCullCameraGeneration(const Matrix4x4f& worldToClip, const Plane& nearPlane)
{
    static_assert(sizeof(CullCamera) == sizeof(Matrix4x4f) + sizeof(Plane), "compared byte for byte");
    const CullCamera camera{worldToClip, nearPlane};
    // Just the last camera is remembered, so cameras A, B, A get 1, 2, 3. Number 0 means none was
    // stored yet.
    if (m_CullCameraGeneration == 0 || std::memcmp(&camera, &m_CullCamera, sizeof(CullCamera)) != 0)
    {
        m_CullCamera = camera;
        ++m_CullCameraGeneration;
    }
    return m_CullCameraGeneration;
}

int LightManager::CountLights() const
{
    int count = 0;
    for (ListElement* e = m_Head.next; e != &m_Head; e = e->next)
        ++count;
    return count;
}

LightManager& GetLightManager() { return gLightManager.Get(); }

LightManager* GetLightManagerIfExists() { return gLightManager.GetIfExists(); }

void CreateLightManager() { gLightManager.Create(); }

void DestroyLightManager() { gLightManager.Destroy(); }
