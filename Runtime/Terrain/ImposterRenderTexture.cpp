/*
 * Draws a side view of each tree prototype into its own vertical strip of one shared render
 * texture, through a hidden orthographic camera turned like the viewer. The constructor lays out
 * the strips and creates texture and camera; UpdateImposters compares the viewer's angles with
 * those of the last render and, when they differ enough, runs one pass over the whole texture and
 * then RenderTree per strip. The stored angles are shared state: infinity means nothing was
 * rendered yet, and GetBillboardParams works from the stored pitch. Strips and prototypes are
 * paired by index, so the database must outlive this object and keep its order.
 */
#include "Runtime/Terrain/ImposterRenderTexture.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Drawing/DrawMesh.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Interfaces/ColorSpace.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Shaders/EnginePropertyNames.h"
#include "Runtime/Terrain/TerrainPropertyNames.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace
{
constexpr int kImposterRenderFlags = Camera::kRenderActivateTarget | Camera::kRenderSkipDeviceState;
constexpr float kMinAngleChange = 0.0017453292f; // 0.1 degrees

// A strip is as wide as its tree at 256 texels high, trees wider than tall
// cut to square.
float StripTexels(const TreeDatabase::Prototype& prototype)
{
    return float(ImposterRenderTexture::kTextureHeight) * std::min(prototype.treeAspectRatio, 1.0f);
}

// Into (-pi, pi].
float WrapAngle(float difference)
{
    // With 0.0005 stored and 6.2827 new, the difference 6.2822 becomes about -0.001, so a viewer
    // turning past zero does not seem to have made a full turn.
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    difference -= std::floor(difference / twoPi) * twoPi;
    if (difference > std::numbers::pi_v<float>)
        difference -= twoPi;
    return difference;
}

bool WantsLinear() { return GetActiveColorSpace() == kLinearColorSpace; }
} // namespace

int ImposterRenderTexture::ComputeTextureWidth(float stripTexels)
{
    // 300 lies between 256 and 512 and gives 256, since 44 is less than 212; 384 is a tie and
    // gives 512. Zero skips the loop and stays zero.
    const unsigned wanted = unsigned(stripTexels + 0.5f);
    unsigned upper = 0;
    if (wanted != 0)
        for (upper = 1; upper < wanted; upper <<= 1)
        {
        }
    const unsigned lower = upper / 2;
    const unsigned width = wanted - lower < upper - wanted ? lower : upper;
    return int(std::min(width, unsigned(kMaxTextureWidth)));
}

ImposterRenderTexture::ImposterRenderTexture(const TreeDatabase& database)
    : m_Database(database), m_LastAngleX(std::numeric_limits<float>::infinity()),
      m_LastAngleY(std::numeric_limits<float>::infinity())
{
    // Camera and texture stay null here, which makes UpdateImposters return false at once.
    if (!RenderTexture::IsEnabled())
        return;
    m_Supported = true;
    const std::vector<TreeDatabase::Prototype>& prototypes = database.GetPrototypes();
    m_Areas.assign(prototypes.size(), Vector4f());
    float sum = 0.0f;
    // The extra texel per strip enters the sum but not the shares below, so the shares add up to
    // less than 1 and the last strip ends before the right edge.
    for (const TreeDatabase::Prototype& prototype : prototypes)
        sum += StripTexels(prototype) + 1.0f;
    const int width = ComputeTextureWidth(sum);
    // A zero width (no prototypes) leaves every area at zero.
    const float texel = width > 0 ? 1.0f / float(width) : 0.0f;
    float total = 0.0f;
    for (size_t i = 0; i < prototypes.size(); ++i)
    {
        const float share = StripTexels(prototypes[i]) / sum;
        // Each strip is inset by one texel on both sides, which keeps two texels between
        // neighbours. Strips of 128 and 256 texels give a sum of 386 and a width of 512; the first
        // share is 0.332, so its area starts at 0.002 and is 0.328 wide.
        m_Areas[i] = Vector4f{total + texel, 0.0f, share - 2.0f * texel, 1.0f};
        total += share;
    }
    m_Texture = CreateTexture(width, kTextureHeight);

    Ruvov::GameObject* gameObject = CreateGameObjectWithHideFlags("Imposter Camera", 1, kHideAndDontSave, {"Transform", "Camera"});
    Camera* camera = gameObject != nullptr ? gameObject->QueryComponent<Camera>() : nullptr;
    if (camera == nullptr)
        return;
    m_Camera = camera;
    camera->SetTargetTexture(m_Texture);
    camera->SetClearFlags(2);
    camera->SetBackgroundColor(ColorRGBAf(0.2f, 0.2f, 0.2f, 0.0f));
    camera->SetOrthographic(true);
    // With an empty mask the camera's own render picks no scene objects; the trees come from the
    // explicit DrawMesh calls in RenderTree.
    camera->SetCullingMask(0);
    camera->SetEnabled(false);
}

ImposterRenderTexture::~ImposterRenderTexture()
{
    // The camera goes together with the game object made for it, and before the texture it renders
    // into.
    if (Camera* camera = m_Camera)
        DestroyObjectHighLevel(camera->GetGameObjectPtr());
    DestroySingleObject(static_cast<RenderTexture*>(m_Texture));
}

// The caller owns the result and must destroy it. The setters run between Reset and AwakeFromLoad,
// so the texture wakes with its final size and formats.
RenderTexture* ImposterRenderTexture::CreateTexture(int width, int height)
{
    auto* texture = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    texture->Reset();
    texture->SetHideFlags(kHideFlagsDontSave);
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(0);
    texture->SetDepthFormat(1);
    texture->SetSRGBReadWrite(WantsLinear());
    texture->SetName("Tree Imposter Texture");
    const GfxDevice* device = GetGfxDevice();
    const int renderer = device != nullptr ? device->GetRenderer() : 0;
    texture->SetMipMap(renderer != kGfxRendererOpenGLES20 && renderer != kGfxRendererOpenGLES30);
    texture->SetMipBias(-1.0f);
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return texture;
}

bool ImposterRenderTexture::UpdateImposters(Camera& viewer)
{
    Camera* camera = m_Camera;
    RenderTexture* texture = m_Texture;
    if (camera == nullptr || texture == nullptr)
        return false;
    bool recreated = false;
    if (texture->GetSRGBReadWrite() != WantsLinear())
    {
        // The size is kept, so the normalized strips in m_Areas stay valid. The camera is pointed
        // at the new texture before the old one is destroyed.
        RenderTexture* fresh = CreateTexture(texture->GetDataWidth(), texture->GetDataHeight());
        camera->SetTargetTexture(fresh);
        DestroySingleObject(texture);
        m_Texture = texture = fresh;
        recreated = true;
    }

    Transform* viewerTransform = viewer.GetGameObjectPtr() != nullptr ? viewer.GetGameObjectPtr()->GetTransform() : nullptr;
    const Vector3f euler = viewerTransform != nullptr ? QuaternionToEuler(viewerTransform->GetRotation()) : Vector3f();
    // The comparison is with the last rendered angles, not the last frame's, so slow turning adds
    // up: at 0.04 degrees a frame, the third frame reaches 0.12 and renders.
    if (texture->IsCreated() && std::isfinite(m_LastAngleX) && std::isfinite(m_LastAngleY) &&
        std::fabs(WrapAngle(euler.x - m_LastAngleX)) < kMinAngleChange &&
        std::fabs(WrapAngle(euler.y - m_LastAngleY)) < kMinAngleChange)
        return recreated;
    m_LastAngleX = euler.x;
    m_LastAngleY = euler.y;

    Transform& transform = *camera->GetGameObjectPtr()->GetTransform();
    // The stored angles are radians and the transform takes degrees. The viewer's roll is dropped,
    // which keeps the trees upright in their strips.
    transform.SetLocalEulerAngles(Vector3f(euler.x * 57.2958f, euler.y * 57.2958f, 0.0f));
    // RenderTree moves the camera for each tree but does not turn it, so only the rotation in this
    // matrix holds for all strips.
    m_CameraToWorld = camera->GetCameraToWorldMatrix();

    RenderManager& manager = GetRenderManager();
    Camera* previous = manager.GetCurrentCamera();
    // The previous render left the camera with its last tree's rectangle and clear flags, so both
    // are set back before the pass over the whole texture.
    camera->SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 1.0f, 1.0f});
    camera->SetClearFlags(2);
    camera->StandaloneRender(kImposterRenderFlags, nullptr, std::string());
    const std::vector<TreeDatabase::Prototype>& prototypes = m_Database.GetPrototypes();
    for (size_t i = 0; i < prototypes.size() && i < m_Areas.size(); ++i)
        RenderTree(m_Areas[i], prototypes[i]);
    ++m_RenderCount;
    // The strip renders used another camera and target; without this, the interrupted camera's
    // later drawing could land in the imposter texture.
    manager.SetCurrentCamera(previous);
    if (previous != nullptr)
        previous->SetupRender(Camera::kSetupActivateTarget);
    return recreated;
}

void ImposterRenderTexture::RenderTree(const Vector4f& area, const TreeDatabase::Prototype& prototype)
{
    const TerrainPropertyNames& names = GetTerrainPropertyNames();
    Mesh* mesh = prototype.mesh;
    if (prototype.imposterMaterials.empty() || mesh == nullptr)
        return;
    // A tree of no size would give the camera an empty projection.
    if (prototype.treeHeight <= 0.0f && prototype.treeWidth <= 0.0f)
        return;
    Camera& camera = *m_Camera;
    Transform& transform = *camera.GetGameObjectPtr()->GetTransform();
    const Vector3f forward = transform.TransformDirection(Vector3f(0.0f, 0.0f, 1.0f));
    const Vector3f centre(0.0f, prototype.treeTop - prototype.treeHeight * 0.5f, 0.0f);
    // Under an orthographic projection the distance does not change the tree's size; it only puts
    // the camera well outside the tree. Height 10 and width 4 give 28 units.
    transform.SetPosition(centre - forward * (2.0f * (prototype.treeHeight + prototype.treeWidth)));
    camera.SetClearFlags(4);
    camera.SetNormalizedViewportRect(Rectf{area.x, area.y, area.z, area.w});
    camera.SetAspect(std::min(prototype.treeAspectRatio, 1.0f));
    // The size is half the visible height, so a tree 4 high and 10 wide gets 5 and, at aspect 1,
    // fits a 10 by 10 view.
    camera.SetOrthographicSize(std::max(prototype.treeHeight, prototype.treeWidth) * 0.5f);
    camera.StandaloneRender(kImposterRenderFlags, nullptr, std::string());

    const Matrix4x4f identity;
    const Quaternionf noRotation = Quaternionf::identity();
    // Index i selects the material, its colour, its cutoff and the submesh alike, so a null
    // material is skipped without shifting the others.
    for (size_t i = 0; i < prototype.imposterMaterials.size(); ++i)
    {
        Ruvov::Material* material = prototype.imposterMaterials[i];
        if (material == nullptr)
            continue;
        material->SetColor(EnginePropertyNames::kColor, prototype.materialColors[i]);
        material->SetFloat(names.halfOverCutoff, prototype.inverseAlphaCutoff[i]);
        material->SetMatrix(names.bendTree, identity);
        for (int pass = 0; pass < material->GetPassCount(); ++pass)
        {
            if (!CheckShouldRenderPass(pass, *material))
                continue;
            if (const ChannelAssigns* channels = material->SetPass(pass))
                DrawUtil::DrawMesh(*channels, *mesh, Vector3f(0.0f, 0.0f, 0.0f), noRotation, int(i));
        }
    }
}

void ImposterRenderTexture::GetBillboardParams(float& pitchFactor, float& squash) const
{
    // Before the first render there is no pitch: level.
    float pitch = std::isfinite(m_LastAngleX) ? m_LastAngleX * 180.0f / std::numbers::pi_v<float> : 0.0f;
    // The cosine is the same either way, but the squash uses the absolute pitch: 350 degrees must
    // count as -10, or it would give full squash.
    if (pitch > 90.0f)
        pitch -= 360.0f;
    pitchFactor = 1.0f - std::cos(pitch * std::numbers::pi_v<float> / 180.0f);
    float s = 0.0f;
    if (std::fabs(pitch) >= 40.0f)
    {
        // Smoothstep from 40 to 90 degrees: at 65, t is 0.5 and s is 0.5. The floor of 0.1 below
        // still wins up to about 49.8 degrees.
        const float t = std::clamp((std::fabs(pitch) - 40.0f) / 50.0f, 0.0f, 1.0f);
        s = 3.0f * t * t - 2.0f * t * t * t;
    }
    squash = std::max(s, 0.1f);
}
