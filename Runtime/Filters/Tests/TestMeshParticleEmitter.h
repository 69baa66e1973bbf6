#pragma once
// A stand-in of the mesh particle emitter's class for the filter tests: a
// component of its class ID with a mesh reference and a count of sets.
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Filters/MeshFilter.h"

class TestMeshParticleEmitter : public Ruvov::Component
{
public:
    using Super = Ruvov::Component;
    static constexpr int kClassID = MeshFilter::kMeshParticleEmitterClassID;

    TestMeshParticleEmitter(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}
    static const char* GetTypeString() { return "MeshParticleEmitter"; }
    static void RegisterClass() { RegisterObjectClass<TestMeshParticleEmitter>("MeshParticleEmitter", false); }
    int GetClassIDVirtual() const override { return kClassID; }

    static void InstallAccess()
    {
        MeshFilter::MeshParticleEmitterAccess access;
        access.getMesh = [](Ruvov::Component& emitter) { return static_cast<TestMeshParticleEmitter&>(emitter).mesh; };
        access.setMesh = [](Ruvov::Component& emitter, PPtr<Mesh> mesh) {
            auto& self = static_cast<TestMeshParticleEmitter&>(emitter);
            self.mesh = mesh;
            ++self.sets;
        };
        MeshFilter::SetMeshParticleEmitterAccess(access);
    }

    PPtr<Mesh> mesh;
    int sets = 0;
};
