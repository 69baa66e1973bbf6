#pragma once
// Fuzz body over the stored forms of the five concrete legacy classes. The
// first byte picks the class; the rest replaces the component's stored
// fields after its game object link, so what was read runs on a live game
// object: the read's clamps hold, four emitter frames keep the particle cap,
// and the renderer's bounds and corners stay within its sheet table. A
// failed check traps. Needs the engine's classes and a time manager.
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Writes the component, keeps its first `keep` bytes (the game object link)
// and reads them back followed by the fuzz bytes.
template<class T> void ReadLegacyFuzzBytes(T& component, const uint8_t* data, size_t size)
{
    constexpr std::size_t kGameObjectLinkBytes = 8;
    Bytes bytes = WriteToBytes(component);
    bytes.resize(kGameObjectLinkBytes);
    bytes.insert(bytes.end(), data, data + size);
    ReadFromBytes(component, bytes);
}

inline void CheckLegacyFuzzRenderer(ParticleRenderer& renderer, ParticleEmitter& emitter)
{
    renderer.CheckConsistency();
    renderer.BuildUVRects();
    const ParticleRenderer::Settings& s = renderer.GetSettings();
    if (s.uvAnimation.xTile < 1 || s.uvAnimation.yTile < 1 || !(s.maxParticleSize >= 0.0f) ||
        !(s.uvAnimation.cycles >= 0.0f))
        __builtin_trap();
    const std::size_t rects = renderer.GetUVRects().size();
    if (rects != 0 && rects != std::size_t(s.uvAnimation.xTile) * std::size_t(s.uvAnimation.yTile))
        __builtin_trap();
    renderer.BoundsChanged();
    renderer.UpdateTransformInfo();
    ParticleRenderer::QuadFrame frame;
    frame.sizeDepthFactor = -1;
    ParticleArray& particles = emitter.GetParticles();
    std::vector<LegacyParticleVertex> corners(particles.size() * 4);
    renderer.SortByDepth(frame.toView, particles.data(), particles.size());
    renderer.WriteQuads(frame, particles.data(), particles.size(), corners.data());
}

inline void FuzzLegacyParticleRead(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    const int kind = data[0] % 5;
    ++data;
    --size;
    Ruvov::GameObject* gameObject = CreateGameObject("Fuzz", {"Transform"});
    auto* emitter = static_cast<EllipsoidParticleEmitter*>(
        AddComponent(*gameObject, EllipsoidParticleEmitter::kClassID, nullptr, nullptr));
    auto* animator = static_cast<ParticleAnimator*>(AddComponent(*gameObject, ParticleAnimator::kClassID, nullptr, nullptr));
    auto* collider =
        static_cast<WorldParticleCollider*>(AddComponent(*gameObject, WorldParticleCollider::kClassID, nullptr, nullptr));
    auto* renderer = static_cast<ParticleRenderer*>(AddComponent(*gameObject, ParticleRenderer::kClassID, nullptr, nullptr));
    if (emitter == nullptr || animator == nullptr || collider == nullptr || renderer == nullptr)
        __builtin_trap();
    ParticleEmitter* stepped = emitter;
    switch (kind)
    {
    case 0: ReadLegacyFuzzBytes(*emitter, data, size); break;
    case 1:
    {
        // A mesh emitter in place of the ellipsoid one, without a mesh.
        DestroyObjectHighLevel(emitter);
        auto* mesh = static_cast<MeshParticleEmitter*>(
            AddComponent(*gameObject, MeshParticleEmitter::kClassID, nullptr, nullptr));
        if (mesh == nullptr)
            __builtin_trap();
        ReadLegacyFuzzBytes(*mesh, data, size);
        mesh->SetMesh(PPtr<Mesh>());
        stepped = mesh;
        break;
    }
    case 2:
        ReadLegacyFuzzBytes(*animator, data, size);
        if (!(animator->GetSettings().damping >= 0.0f && animator->GetSettings().damping <= 1.0f))
            __builtin_trap();
        break;
    case 3: ReadLegacyFuzzBytes(*collider, data, size); break;
    default: ReadLegacyFuzzBytes(*renderer, data, size); break;
    }
    for (int frame = 0; frame < 4; ++frame)
        stepped->StepFrame(0.05f);
    if (stepped->GetParticles().size() > ParticleEmitter::kMaxParticles)
        __builtin_trap();
    CheckLegacyFuzzRenderer(*renderer, *stepped);
    DestroyObjectHighLevel(gameObject);
}
