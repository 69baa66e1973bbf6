/*
 * Collects the halos of a level in one list and draws them in a single triangle strip per camera.
 * Components add, update and delete entries by ID; the render manager calls back through the
 * custom renderable registration made in AwakeFromLoad. Rendering moves each centre into view
 * space on the CPU, drops the ones that are too near or masked out, and draws the rest with one
 * material shared by all managers.
 */
#include "Runtime/Effects/HaloManager.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Effects/GUITextureMesh.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kHaloStrip = 1;
// Raises the fan's centre toward the camera by this share of the size, which makes the halo a
// shallow cone and not a flat square.
constexpr float kCentreLift = 0.333f;
// A plain pointer, so it does not notice the material being destroyed elsewhere;
// DestroyHaloMaterial is the way to release it.
Ruvov::Material* gHaloMaterial = nullptr;

// Texture coordinates of the eight rim points, L LB B RB R RT T LT, and their offsets in sizes.
struct RimPoint
{
    float dx, dy, u, v;
};
// The first point is repeated at the end to close the fan.
constexpr RimPoint kRim[9] = {{-1, 0, 0, 0.5f}, {-1, -1, 0, 0}, {0, -1, 0.5f, 0}, {1, -1, 1, 0}, {1, 0, 1, 0.5f},
                              {1, 1, 1, 1},     {0, 1, 0.5f, 1}, {-1, 1, 0, 1},   {-1, 0, 0, 0.5f}};

// Cc Cc L Cc LB ... LT Cc L Cc Cc: a fan in one strip, joined to the next halo by degenerate triangles.
GUITextureVertex* WriteHaloStrip(GUITextureVertex* out, const Vector3f& p, float s, ColorRGBA32 color)
{
    const GUITextureVertex centre{p.x, p.y, p.z + kCentreLift * s, color, 0.5f, 0.5f};
    *out++ = centre;
    // Each visible triangle is a rim point, the centre and the next rim point; those between
    // contain the centre twice and have no area. One halo takes 1 + 9 * 2 + 2 = 21 vertices, and
    // kVerticesPerHalo has to agree with that.
    for (const RimPoint& rim : kRim)
    {
        *out++ = centre;
        *out++ = GUITextureVertex{p.x + rim.dx * s, p.y + rim.dy * s, p.z, color, rim.u, rim.v};
    }
    *out++ = centre;
    *out++ = centre;
    return out;
}
} // namespace

void HaloManager::RegisterClass() { RegisterObjectClass<HaloManager>("HaloManager", false); }

HaloManager::~HaloManager()
{
    // The render manager may be gone by now, hence the pointer form and its null test.
    if (m_Registered)
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->RemoveCustomRenderable(this);
}

void HaloManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Waking can happen more than once; removing the earlier registration first keeps the manager
    // from being drawn twice.
    if (m_Registered)
        GetRenderManager().RemoveCustomRenderable(this);
    GetRenderManager().AddCustomRenderable(this, kRenderQueue);
    m_Registered = true;
}

int HaloManager::AddHalo()
{
    // Entries are appended and erased in order, so the last one has the highest ID and the new ID
    // is unique among those present. With 1, 2, 3 in the list, deleting 2 makes the next ID 4,
    // while deleting 3 makes it 3 again. IDs start at 1, which leaves 0 free to mean none.
    const int id = m_Entries.empty() ? 1 : m_Entries.back().id + 1;
    HaloEntry entry;
    entry.id = id;
    m_Entries.push_back(entry);
    return id;
}

void HaloManager::UpdateHalo(int id, const Vector3f& position, ColorRGBA32 color, float size, std::uint32_t layerBit)
{
    auto found = std::find_if(m_Entries.begin(), m_Entries.end(), [id](const HaloEntry& e) { return e.id == id; });
    if (found == m_Entries.end())
        return;
    found->position = position;
    found->color = color;
    found->size = size;
    found->layerBit = layerBit;
}

void HaloManager::DeleteHalo(int id)
{
    auto found = std::find_if(m_Entries.begin(), m_Entries.end(), [id](const HaloEntry& e) { return e.id == id; });
    // An unknown ID, 0 included, is ignored. The erase keeps the others in order, as AddHalo
    // needs.
    if (found != m_Entries.end())
        m_Entries.erase(found);
}

// Fades a halo to black and zero alpha as its centre comes from two sizes away to one. For size 2,
// z = -4 keeps the colour, z = -3 gives k = 128 and turns a channel of 200 into 200 * 129 >> 8 =
// 100, and z = -2 gives 0.
ColorRGBA32 HaloNearFade(ColorRGBA32 color, float z, float size)
{
    if (!(z > -2.0f * size))
        return color;
    const int k = std::clamp(int(std::floor(255.0f * (-z / size - 1.0f) + 0.5f)), 0, 255);
    // Multiplying by k + 1 makes the ends exact: k = 255 returns c itself and k = 0 returns 0.
    auto scale = [k](std::uint8_t c) { return std::uint8_t((int(c) * (k + 1)) >> 8); };
    return ColorRGBA32{scale(color.r), scale(color.g), scale(color.b), scale(color.a)};
}

void HaloManager::RenderRenderable(const VisibleSet& visible)
{
    if (m_Entries.empty() || visible.replacementShader != nullptr)
        return;
    Ruvov::Material* material = GetHaloMaterial();
    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    GfxDevice* device = GetGfxDevice();
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (shader == nullptr || device == nullptr || camera == nullptr)
        return;
    // The limit applies to the list before culling, so entries past it are not drawn even when
    // earlier ones are skipped.
    const int n = std::min<int>(int(m_Entries.size()), kMaxDrawnHalos);
    DynamicVBO& vbo = device->GetDynamicVBO();
    void* vertices = nullptr;
    void* noIndices = nullptr;
    // Space is reserved for all n halos, since the number that survives culling is known only
    // after the loop; CommitChunk then passes on the count really written.
    if (!vbo.AcquireChunk(kGUITextureChannels, std::uint32_t(n * kVerticesPerHalo), 0, kHaloStrip, &vertices,
                          &noIndices))
        return;
    const std::uint32_t mask = camera->GetCullingMask();
    const Matrix4x4f& worldToCamera = camera->GetWorldToCameraMatrix();
    auto* out = static_cast<GUITextureVertex*>(vertices);
    int written = 0;
    for (int i = 0; i < n; ++i)
    {
        const HaloEntry& entry = m_Entries[std::size_t(i)];
        const Vector3f p = worldToCamera.MultiplyPoint3(entry.position);
        // The camera looks down negative z, so this drops halos nearer than their own size or
        // behind the camera. The fade has reached 0 at that distance, so nothing pops.
        if (p.z > -entry.size || (entry.layerBit & mask) == 0)
            continue;
        out = WriteHaloStrip(out, p, entry.size, HaloNearFade(entry.color, p.z, entry.size));
        ++written;
    }
    vbo.CommitChunk(std::uint32_t(written * kVerticesPerHalo), 0);
    const Matrix4x4f savedView = device->GetViewMatrix();
    const Matrix4x4f savedWorld = device->GetWorldMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    // The vertices are already in view space; with the camera's own view matrix they would be
    // transformed twice.
    device->SetViewMatrix(identity);
    if (const ChannelAssigns* channels = material->SetPassWithShader(0, shader, 0))
        vbo.DrawCommittedChunk(*channels);
    device->SetViewMatrix(savedView);
    device->SetWorldMatrix(savedWorld);
}

HaloManager* TryGetHaloManager()
{
    return static_cast<HaloManager*>(GetManagerPtrFromContext(ManagerContext::kHaloManager));
}

Ruvov::Material* GetHaloMaterial()
{
    if (gHaloMaterial != nullptr && gHaloMaterial->GetShader() != nullptr)
        return gHaloMaterial;
    Shader* shader = FindShaderInScriptMapper("Hidden/Internal-Halo");
    if (shader == nullptr)
        return nullptr;
    // A material that lost its shader is given the new one and kept, so pointers to it stay valid.
    if (gHaloMaterial != nullptr)
        gHaloMaterial->SetShader(shader);
    else
        gHaloMaterial = Ruvov::Material::CreateWithShader(shader, kHideAndDontSave);
    return gHaloMaterial;
}

void DestroyHaloMaterial()
{
    if (gHaloMaterial != nullptr)
        DestroySingleObject(gHaloMaterial);
    // Cleared so that the next GetHaloMaterial creates a new material and does not touch the
    // destroyed one.
    gHaloMaterial = nullptr;
}
