#pragma once
// One fuzz input: the first byte picks the mesh kind, the rest is a cooked
// stream handed to CreateNxMeshFromStream. Any answer is fine but a crash;
// a mesh made is checked and released.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/PhysicsKit/CollisionMesh.h"
#include "Runtime/PhysicsModule/MemoryStream.h"
#include "Runtime/PhysicsModule/PhysicsModule.h"

inline bool FuzzMeshStream(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return false;
    PhysicsModule module;
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    MemoryStream stream(bytes.data(), int(bytes.size()));
    const PhysicsMeshKind kind = data[0] & 1 ? kPhysicsConvexMesh : kPhysicsTriangleMesh;
    PhysicsMesh* mesh = module.CreateNxMeshFromStream(kind, ToCookedStream(&stream));
    if (mesh == nullptr)
        return false;
    if (kind == kPhysicsTriangleMesh)
    {
        auto* triangles = reinterpret_cast<PhysicsKit::TriangleMesh*>(mesh);
        for (int index : triangles->GetIndices())
            if (index < 0 || std::size_t(index) * 3 >= triangles->GetVertices().size())
                __builtin_trap();
        module.ReleaseNxTriangleMesh(mesh);
    }
    else
        module.ReleaseNxConvexMesh(mesh);
    return true;
}
