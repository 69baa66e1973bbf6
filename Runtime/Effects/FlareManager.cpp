/*
 * Keeps the lens flares of the scene and draws them for each camera that has an enabled flare
 * layer. A source gets a handle from AddFlare and describes itself through UpdateFlare; each
 * registered camera holds one fade value per entry, at the same index. Drawing first moves the
 * current camera's fades towards visible or hidden, using a viewport test and a ray cast, then
 * builds camera-space quads for the entries still showing. The fade lists must therefore stay as
 * long as the entry list.
 */
#include "Runtime/Effects/FlareManager.h"

#include "Runtime/Core/Math/ColorPacking.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Effects/Flare.h"
#include "Runtime/Effects/GUITextureMesh.h"
#include "Runtime/Effects/LensFlare.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Shaders/EnginePropertyNames.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Interfaces/IRaycast.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Time/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Length of the occlusion ray for a directional source, which has no position for the ray to end
// at.
constexpr float kDirectionalRayLength = 10000.0f;
constexpr int kFlareQuads = 2;

ColorRGBAf Scaled(const ColorRGBAf& c, float s) { return ColorRGBAf{c.r * s, c.g * s, c.b * s, c.a * s}; }

// Each component clamped to [0, 1], times 255, plus 0.5, truncated.
std::unique_ptr<FlareManager> gFlareManager;

// Points exactly on the border count as outside. Depth is not looked at, so callers that care test
// z themselves.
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

// The material is looked for on every call, so a shader that was not available at first is picked
// up later.
FlareManager& FlareManager::Get()
{
    if (gFlareManager == nullptr)
        gFlareManager = std::make_unique<FlareManager>();
    gFlareManager->FindMaterial();
    return *gFlareManager;
}

void FlareManager::FindMaterial()
{
    if (m_Material != nullptr)
        return;
    if (Shader* shader = FindShaderInScriptMapper("Hidden/Internal-Flare"))
        m_Material = Ruvov::Material::CreateWithShader(shader, kHideAndDontSave);
}

FlareManager* FlareManager::GetIfExists() { return gFlareManager.get(); }

void DestroyFlareManager()
{
    // The material is destroyed first, while the manager still holds the pointer to it. A later
    // Get starts over with an empty manager.
    if (gFlareManager != nullptr && gFlareManager->m_Material != nullptr)
        DestroySingleObject(gFlareManager->m_Material);
    gFlareManager.reset();
}

// Without an enabled flare layer the manager is not even created from here.
void RenderCameraFlares(Camera& camera)
{
    Ruvov::GameObject* gameObject = camera.GetGameObjectPtr();
    auto* layer = gameObject != nullptr ? static_cast<Behaviour*>(gameObject->QueryComponent(FlareLayer::kClassID)) : nullptr;
    if (layer != nullptr && layer->GetEnabled())
        FlareManager::Get().RenderFlares();
}

void FlareManager::RenderFlares()
{
    Camera* camera = GetRenderManager().GetCurrentCamera();
    Shader* shader = m_Material != nullptr ? m_Material->GetShader() : nullptr;
    GfxDevice* device = GetGfxDevice();
    if (shader == nullptr || camera == nullptr || device == nullptr)
        return;
    // Fades advance as part of drawing, so a camera that does not render leaves its own unchanged.
    UpdateFades();
    // A camera that was not registered with AddCamera has no fades and draws nothing.
    auto found = m_Fades.find(camera);
    if (found == m_Fades.end())
        return;
    const Matrix4x4f savedView = device->GetViewMatrix();
    const Matrix4x4f savedWorld = device->GetWorldMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    // The quads are built in camera space, so the view matrix must not transform them again.
    device->SetViewMatrix(identity);
    const Matrix4x4f& worldToCamera = camera->GetWorldToCameraMatrix();
    const float nearClip = camera->GetNear();
    const Texture* previous = nullptr;
    const ChannelAssigns* channels = nullptr;
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
    {
        const FlareEntry& entry = m_Entries[i];
        const float fade = found->second[i];
        // The flare is looked up by its instance ID at each draw, and an entry whose lookup gives
        // null is skipped.
        Flare* flare = entry.inUse && fade > 0.0f ? static_cast<Flare*>(PPtr<Flare>(entry.flare)) : nullptr;
        Texture* texture = flare != nullptr ? static_cast<Texture*>(flare->m_FlareTexture) : nullptr;
        if (texture == nullptr)
            continue;
        // For a directional source, position is a direction and the light lies the opposite way.
        // It is placed at twice the near distance, 0.6 units for a near plane of 0.3 and a unit
        // vector, so that it clears the near plane when straight ahead.
        const Vector3f p = entry.directional ? worldToCamera.MultiplyVector3(entry.position * (-2.0f * nearClip))
                                             : worldToCamera.MultiplyPoint3(entry.position);
        // Consecutive entries with the same texture share one pass set-up. The texture goes into
        // the global sheet before the pass is set, so the pass sees the new one.
        if (texture != previous)
        {
            ZudadoDor::GetGlobalPropertySheet()->SetTexture(EnginePropertyNames::kFlareTexture, texture);
            channels = m_Material->SetPassWithShader(0, shader, 0);
            previous = texture;
        }
        if (channels != nullptr)
            RenderFlare(*flare, p, entry.brightness * fade, entry, *channels);
    }
    device->SetViewMatrix(savedView);
    device->SetWorldMatrix(savedWorld);
}

void FlareManager::RenderFlare(Flare& flare, const Vector3f& p, float intensity, const FlareEntry& entry,
                               const ChannelAssigns& channels)
{
    float hx = 0.0f, hy = 0.0f;
    flare.GetHalfTexelSize(hx, hy);
    const float lengthSquared = p.x * p.x + p.y * p.y;
    // A flare almost at the view centre has no usable direction, so x is taken instead of dividing
    // by a length near zero.
    float dx = 1.0f, dy = 0.0f;
    if (lengthSquared > 1e-5f)
    {
        const float length = std::sqrt(lengthSquared);
        dx = p.x / length;
        dy = p.y / length;
    }
    // Fog lowers the intensity, which also shrinks the elements that zoom.
    if (flare.m_UseFog)
        if (const RenderSettings* settings = TryGetRenderSettings())
            intensity *= 1.0f - settings->GetFogFactor(p.z);
    const std::size_t count = flare.m_Elements.size();
    DynamicVBO& vbo = GetGfxDevice()->GetDynamicVBO();
    void* out = nullptr;
    void* noIndices = nullptr;
    // An empty flare is turned away before a chunk is asked for; a failed request draws nothing.
    if (count == 0 ||
        !vbo.AcquireChunk(kGUITextureChannels, std::uint32_t(4 * count), 0, kFlareQuads, &out, &noIndices))
        return;
    auto* vertex = static_cast<GUITextureVertex*>(out);
    for (const FlareElement& e : flare.m_Elements)
    {
        const FlareCell cell = GetFlareLayoutCell(flare.m_TextureLayout, int(e.m_ImageIndex), hx, hy);
        // Position 0.5 lies halfway to the view centre, 1 on it, and 2 as far out on the opposite
        // side.
        const float cx = p.x * (1.0f - e.m_Position), cy = p.y * (1.0f - e.m_Position);
        // Scaling by depth cancels the perspective, so the size on screen does not depend on
        // distance. For p.z = -10, size 0.5 and no zoom, h is -0.05.
        const float h = e.m_Size * p.z * (e.m_Zoom ? 0.01f * intensity : 0.01f);
        // With rotation, corners 0 and 2 lie on the line through the centre. The factor 1.4
        // approximates the square root of 2, the half-diagonal of a square with half-side 1, which
        // keeps the quad's size about the same.
        const float a = e.m_Rotate ? dy * 1.4f * h : h;
        const float b = e.m_Rotate ? dx * 1.4f * h : h;
        ColorRGBAf color = e.m_Color;
        if (e.m_UseLightColor)
        {
            // m_Fade matters only in this branch: an element using the light's colour can keep its
            // full colour while the flare fades, whereas the others are scaled regardless.
            color = ColorRGBAf{color.r * entry.color.r, color.g * entry.color.g, color.b * entry.color.b,
                               color.a * entry.color.a};
            if (e.m_Fade)
                color = Scaled(color, intensity);
        }
        else
            color = Scaled(color, intensity);
        const ColorRGBA32 packed = PackColor(color);
        // A negative h puts corner 0 at the larger x and y, which is why it takes u1 and the top
        // edge t0.
        vertex[0] = GUITextureVertex{cx - b, cy - a, p.z, packed, cell.u1, 1.0f - cell.t0};
        vertex[1] = GUITextureVertex{cx + a, cy - b, p.z, packed, cell.u0, 1.0f - cell.t0};
        vertex[2] = GUITextureVertex{cx + b, cy + a, p.z, packed, cell.u0, 1.0f - cell.t1};
        vertex[3] = GUITextureVertex{cx - a, cy + b, p.z, packed, cell.u1, 1.0f - cell.t1};
        vertex += 4;
    }
    vbo.CommitChunk(std::uint32_t(4 * count), 0);
    vbo.DrawCommittedChunk(channels);
}

int FlareManager::AddFlare()
{
    // The lowest free slot is reused, and its fade is cleared for every camera so that the new
    // source does not start with the old one's visibility.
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
    // Every camera's list grows with the entries, which keeps handle and fade index equal.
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
    // The slot is kept instead of erased, because erasing would shift the handles of later
    // entries.
    m_Entries[std::size_t(handle)].inUse = false;
}

// Calling this again for a known camera restarts all its fades from 0.
void FlareManager::AddCamera(Camera& camera) { m_Fades[&camera].assign(m_Entries.size(), 0.0f); }

void FlareManager::RemoveCamera(Camera& camera) { m_Fades.erase(&camera); }

// The result points into the manager's own data and must not be used after RemoveCamera; null
// means an unregistered camera.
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
        // The ray runs from the eye towards the light, against the stored direction.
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
        // The ray ends at the source, so an object behind it does not hide it. A source exactly at
        // the eye gets an arbitrary direction, avoiding a division by zero.
        length = Magnitude(toFlare);
        ray.direction = length > 0.0f ? toFlare / length : Vector3f(0, 0, 1);
    }
    IRaycast* raycast = GetRaycastInterface();
    // With no ray caster available, nothing can hide a source that passed the viewport test.
    if (raycast == nullptr)
        return 1.0f;
    RaycastResult hit;
    return raycast->Raycast(ray, length, ~entry.ignoreMask, hit) ? 0.0f : 1.0f;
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
        // With speed 3 and a delta of 0.02 the step is 0.06, so a flare appears fully in 17
        // updates and, at half the step, vanishes in 34. The clamps make it land exactly on 1 or
        // 0, the only two targets.
        const float step = entry.fadeSpeed * deltaTime;
        const float target = TargetVisibility(camera, entry);
        float& fade = fades[i];
        if (target > fade)
            fade = std::min(fade + step, 1.0f);
        else if (target < fade)
            fade = std::max(fade - step * 0.5f, 0.0f);
    }
}
