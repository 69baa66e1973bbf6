#include "Runtime/Effects/FlareManager.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Effects/Flare.h"
#include "Runtime/Interfaces/IRaycast.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Time/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
constexpr float kDirectionalRayLength = 10000.0f;
std::unique_ptr<FlareManager> gFlareManager;

bool InsideViewport(const Vector3f& viewport)
{
    return viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f;
}

// The frame's delta time while the world plays, else 1.
float FadeDeltaTime()
{
    const auto* time = static_cast<const TimeManager*>(GetManagerPtrFromContext(ManagerContext::kTimeManager));
    return IsWorldPlaying() && time != nullptr ? time->GetDeltaTime() : 1.0f;
}
} // namespace

FlareManager& FlareManager::Get()
{
    if (gFlareManager == nullptr)
        gFlareManager = std::make_unique<FlareManager>();
    return *gFlareManager;
}

FlareManager* FlareManager::GetIfExists() { return gFlareManager.get(); }

void DestroyFlareManager() { gFlareManager.reset(); }

int FlareManager::AddFlare()
{
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
        if (!m_Entries[i].inUse)
        {
            m_Entries[i].inUse = true;
            for (auto& [camera, fades] : m_Fades)
                fades[i] = 0.0f;
            return int(i);
        }
    FlareEntry entry;
    entry.inUse = true;
    m_Entries.push_back(entry);
    for (auto& [camera, fades] : m_Fades)
        fades.push_back(0.0f);
    return int(m_Entries.size() - 1);
}

void FlareManager::UpdateFlare(int handle, Flare* flare, const Vector3f& position, bool directional, float brightness,
                               const ColorRGBAf& color, float fadeSpeed, std::uint32_t layerBit, std::uint32_t ignoreMask)
{
    RUVOV_ASSERT(handle >= 0 && handle < int(m_Entries.size()));
    FlareEntry& entry = m_Entries[std::size_t(handle)];
    entry.color = color;
    entry.position = position;
    entry.flare = flare != nullptr ? flare->GetInstanceID() : 0;
    entry.layerBit = layerBit;
    entry.ignoreMask = ignoreMask;
    entry.brightness = brightness;
    entry.fadeSpeed = fadeSpeed;
    entry.directional = directional;
}

void FlareManager::DeleteFlare(int handle)
{
    RUVOV_ASSERT(handle >= 0 && handle < int(m_Entries.size()));
    m_Entries[std::size_t(handle)].inUse = false;
}

void FlareManager::AddCamera(Camera& camera) { m_Fades[&camera].assign(m_Entries.size(), 0.0f); }

void FlareManager::RemoveCamera(Camera& camera) { m_Fades.erase(&camera); }

const std::vector<float>* FlareManager::GetFades(const Camera& camera) const
{
    auto found = m_Fades.find(&camera);
    return found != m_Fades.end() ? &found->second : nullptr;
}

float FlareManager::TargetVisibility(Camera& camera, const FlareEntry& entry) const
{
    const Vector3f eye = camera.GetPosition();
    Ray ray{eye, Vector3f(0, 0, 0)};
    float length = 0.0f;
    if (entry.directional)
    {
        if (!InsideViewport(camera.WorldToViewportPoint(eye + entry.position)))
            return 0.0f;
        ray.direction = -entry.position;
        length = kDirectionalRayLength;
    }
    else
    {
        // In front of the camera too: a source behind it projects into the
        // viewport mirrored and must not show.
        const Vector3f viewport = camera.WorldToViewportPoint(entry.position);
        if (!(viewport.z > 0.0f && viewport.z < camera.GetFar() && InsideViewport(viewport)))
            return 0.0f;
        const Vector3f toFlare = entry.position - eye;
        length = Magnitude(toFlare);
        ray.direction = length > 0.0f ? toFlare / length : Vector3f(0, 0, 1);
    }
    IRaycast* raycast = GetRaycastInterface();
    if (raycast == nullptr)
        return 1.0f;
    return raycast->Raycast(ray, length, ~entry.ignoreMask) ? 0.0f : 1.0f;
}

void FlareManager::UpdateFades()
{
    if (Camera* camera = GetRenderManager().GetCurrentCamera())
        UpdateFades(*camera, FadeDeltaTime());
}

void FlareManager::UpdateFades(Camera& camera, float deltaTime)
{
    auto found = m_Fades.find(&camera);
    if (found == m_Fades.end() || m_Entries.empty())
        return;
    std::vector<float>& fades = found->second;
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
    {
        const FlareEntry& entry = m_Entries[i];
        // A source on a layer it ignores never changes its fade.
        if (!entry.inUse || (entry.layerBit & ~entry.ignoreMask) == 0)
            continue;
        const float step = entry.fadeSpeed * deltaTime;
        const float target = TargetVisibility(camera, entry);
        float& fade = fades[i];
        if (target > fade)
            fade = std::min(fade + step, 1.0f);
        else if (target < fade)
            fade = std::max(fade - step * 0.5f, 0.0f);
    }
}
