#pragma once
// The kit's root object: its parameters, the host's allocator and output
// stream, and the scenes. One per process.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/PhysicsKit/CCDSkeleton.h"
#include "Platform/PhysicsKit/ClothMesh.h"
#include "Platform/PhysicsKit/PhysicsKitTypes.h"
#include "Platform/PhysicsKit/PhysicsKitUser.h"
#include "Platform/PhysicsKit/Scene.h"

namespace PhysicsKit
{
constexpr uint32_t kSDKVersion = 0x02080300;

struct SDKDesc
{
    uint32_t hwPageSize = 65536;
    uint32_t hwPageMax = 256;
    uint32_t hwConvexMax = 2048;
    uint32_t cookerThreadMask = 0;
    uint32_t flags = 0x80000000u;
    uint32_t ccdMaxThreads = 128;
    uint32_t hwAffinity = 0xFFFFFFFFu;
};

class SDK
{
public:
    SDK(UserAllocator* allocator, UserOutputStream* stream, const SDKDesc& desc);
    ~SDK();
    SDK(const SDK&) = delete;
    SDK& operator=(const SDK&) = delete;

    // Parameters outside 0..kParameterCount-1 are reported and ignored.
    bool SetParameter(int parameter, float value);
    float GetParameter(int parameter) const;

    Scene* CreateScene(const SceneDesc& desc);
    void ReleaseScene(Scene& scene);
    int GetSceneCount() const { return int(m_Scenes.size()); }

    // Null, with an error, for a mesh without points or triangles, with a
    // non-finite point or an index out of range.
    CCDSkeleton* CreateCCDSkeleton(const SimpleTriangleMesh& mesh);
    void ReleaseCCDSkeleton(CCDSkeleton* skeleton);
    int GetCCDSkeletonCount() const { return int(m_Skeletons.size()); }

    // A cloth mesh read from a cooked stream; null for a malformed one.
    // A mesh must outlive the cloths made from it.
    ClothMesh* CreateClothMesh(Stream& stream);
    void ReleaseClothMesh(ClothMesh& mesh);
    int GetClothMeshCount() const { return int(m_ClothMeshes.size()); }

    UserAllocator* GetAllocator() const { return m_Allocator; }
    UserOutputStream* GetOutputStream() const { return m_Stream; }
    const SDKDesc& GetDesc() const { return m_Desc; }
    // Reports an error to the host's stream, if any.
    void ReportError(int code, const char* message, const char* file, int line) const;

private:
    UserAllocator* m_Allocator;
    UserOutputStream* m_Stream;
    SDKDesc m_Desc;
    std::array<float, kParameterCount> m_Parameters;
    std::vector<std::unique_ptr<Scene>> m_Scenes;
    std::vector<std::unique_ptr<CCDSkeleton>> m_Skeletons;
    std::vector<std::unique_ptr<ClothMesh>> m_ClothMeshes;
};

// Null for an unknown version; also null while creation is forced to fail.
SDK* CreatePhysicsSDK(uint32_t version, UserAllocator* allocator, UserOutputStream* stream, const SDKDesc& desc);
void ReleasePhysicsSDK(SDK* sdk);
// For tests: every later creation fails until switched off again.
void SetPhysicsSDKCreationFails(bool fails);
// Cooking is available once it was started with the host's stream.
bool InitCooking(UserAllocator* allocator, UserOutputStream* stream);
void CloseCooking();
} // namespace PhysicsKit
