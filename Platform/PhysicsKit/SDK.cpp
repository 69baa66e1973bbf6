/*
 * Holds the parameter table and owns the scenes, CCD skeletons and cloth meshes made through it,
 * handing out raw pointers that stay good until the matching release. Invalid input is reported to
 * the host's stream and answered with null or false. Scenes read parameters back while they work,
 * so the table is live shared state. One process-wide switch makes both SDK creation and cooking
 * start-up fail.
 */
#include "Platform/PhysicsKit/SDK.h"

#include <cmath>

namespace PhysicsKit
{
namespace
{
bool gCreationFails = false;
UserOutputStream* gCookingStream = nullptr;
} // namespace

SDK::SDK(UserAllocator* allocator, UserOutputStream* stream, const SDKDesc& desc)
    : m_Allocator(allocator), m_Stream(stream), m_Desc(desc)
{
    // Parameters not set below start at 0. The sleep limits are stored squared, 0.15 as 0.0225 and
    // 0.14 as 0.0196, and the bounce threshold is stored negated.
    m_Parameters.fill(0.0f);
    m_Parameters[kMinSeparationForPenalty] = -0.05f;
    m_Parameters[kDefaultSleepLinearVelocitySquared] = kDefaultSleepLinearVelocity * kDefaultSleepLinearVelocity;
    m_Parameters[kDefaultSleepAngularVelocitySquared] = kDefaultSleepAngularVelocity * kDefaultSleepAngularVelocity;
    m_Parameters[kBounceThreshold] = -2.0f;
    m_Parameters[kMaxAngularVelocity] = 7.0f;
    m_Parameters[kSkinWidth] = 0.025f;
}

SDK::~SDK() = default;

bool SDK::SetParameter(int parameter, float value)
{
    if (parameter < 0 || parameter >= kParameterCount)
    {
        ReportError(kErrorInvalidParameter, "SDK::setParameter: unknown parameter", __FILE__, __LINE__);
        return false;
    }
    // The bounce threshold is read at each new contact, so a change acts from the next one. Sleep
    // limits reach a body only when Scene::ApplySDKParameters runs for it.
    m_Parameters[size_t(parameter)] = value;
    return true;
}

float SDK::GetParameter(int parameter) const
{
    // An unknown index answers 0 without a report, the same as a stored 0.
    return parameter >= 0 && parameter < kParameterCount ? m_Parameters[size_t(parameter)] : 0.0f;
}

Scene* SDK::CreateScene(const SceneDesc& desc)
{
    if (!desc.IsValid())
    {
        ReportError(kErrorInvalidParameter, "SDK::createScene: scene descriptor is invalid", __FILE__, __LINE__);
        return nullptr;
    }
    m_Scenes.push_back(std::make_unique<Scene>(*this, desc));
    return m_Scenes.back().get();
}

void SDK::ReleaseScene(Scene& scene)
{
    for (auto it = m_Scenes.begin(); it != m_Scenes.end(); ++it)
        if (it->get() == &scene)
        {
            m_Scenes.erase(it);
            return;
        }
}

ClothMesh* SDK::CreateClothMesh(Stream& stream)
{
    ClothMesh* mesh = ReadClothMesh(stream);
    if (mesh == nullptr)
    {
        ReportError(kErrorInvalidParameter, "SDK::createClothMesh: cooked cloth mesh is malformed", __FILE__, __LINE__);
        return nullptr;
    }
    m_ClothMeshes.emplace_back(mesh);
    return mesh;
}

void SDK::ReleaseClothMesh(ClothMesh& mesh)
{
    std::erase_if(m_ClothMeshes, [&](const std::unique_ptr<ClothMesh>& held) { return held.get() == &mesh; });
}

CCDSkeleton* SDK::CreateCCDSkeleton(const SimpleTriangleMesh& mesh)
{
    // Checked first because the loops below do not start once valid is false, which keeps them off
    // null arrays. With 4 points, 12 floats are tested and indices 0 to 3 pass.
    bool valid = mesh.pointCount > 0 && mesh.triangleCount > 0 && mesh.points != nullptr && mesh.triangles != nullptr;
    for (uint32_t i = 0; valid && i < mesh.pointCount * 3; ++i)
        valid = std::isfinite(mesh.points[i]);
    for (uint32_t i = 0; valid && i < mesh.triangleCount * 3; ++i)
        valid = mesh.triangles[i] < mesh.pointCount;
    if (!valid)
    {
        ReportError(kErrorInvalidParameter, "SDK::createCCDSkeleton: mesh is invalid", __FILE__, __LINE__);
        return nullptr;
    }
    auto skeleton = std::make_unique<CCDSkeleton>();
    // Copied, so the caller may free its mesh arrays afterwards.
    skeleton->points.assign(mesh.points, mesh.points + mesh.pointCount * 3);
    skeleton->triangles.assign(mesh.triangles, mesh.triangles + mesh.triangleCount * 3);
    m_Skeletons.push_back(std::move(skeleton));
    return m_Skeletons.back().get();
}

void SDK::ReleaseCCDSkeleton(CCDSkeleton* skeleton)
{
    for (auto it = m_Skeletons.begin(); it != m_Skeletons.end(); ++it)
        if (it->get() == skeleton)
        {
            m_Skeletons.erase(it);
            return;
        }
}

void SDK::ReportError(int code, const char* message, const char* file, int line) const
{
    if (m_Stream)
        m_Stream->ReportError(code, message, file, line);
}

SDK* CreatePhysicsSDK(uint32_t version, UserAllocator* allocator, UserOutputStream* stream, const SDKDesc& desc)
{
    // A refusal is only the null answer; nothing goes to the stream.
    if (gCreationFails || version != kSDKVersion)
        return nullptr;
    return new SDK(allocator, stream, desc);
}

void ReleasePhysicsSDK(SDK* sdk) { delete sdk; }

void SetPhysicsSDKCreationFails(bool fails) { gCreationFails = fails; }

bool InitCooking(UserAllocator*, UserOutputStream* stream)
{
    // A refused start leaves the stream of an earlier one in place.
    if (gCreationFails)
        return false;
    gCookingStream = stream;
    return true;
}

void CloseCooking() { gCookingStream = nullptr; }
} // namespace PhysicsKit
