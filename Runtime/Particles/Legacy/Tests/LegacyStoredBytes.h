#pragma once
// Little-endian byte fixtures of the legacy classes' stored forms, written
// by hand field by field.
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"

#include <bit>
#include <cstdint>

struct LegacyStoredBytes
{
    Bytes b;

    LegacyStoredBytes& U8(std::uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    LegacyStoredBytes& U32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            U8(std::uint8_t(v >> (8 * i)));
        return *this;
    }
    LegacyStoredBytes& F32(float v) { return U32(std::bit_cast<std::uint32_t>(v)); }
    LegacyStoredBytes& V3(float x, float y, float z) { return F32(x).F32(y).F32(z); }
    LegacyStoredBytes& Pad(int n)
    {
        b.insert(b.end(), std::size_t(n), 0);
        return *this;
    }
    // m_GameObject of a component that belongs to none.
    LegacyStoredBytes& NoGameObject() { return Pad(8); }
    LegacyStoredBytes& Append(const Bytes& more)
    {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
};

// The emitter base with the given rates, sizes and flags (the other
// settings at their defaults), 98 bytes after the component fields.
struct StoredEmitter
{
    bool enabled = true, emit = true;
    float minSize = 0.1f, maxSize = 0.1f, minEnergy = 3, maxEnergy = 3, minEmission = 50, maxEmission = 50;
    float worldVelocityY = 0, localVelocityZ = 0, rndVelocityX = 0;
    float emitterVelocityScale = 0.05f;
    float tangentX = 0;
    float angularVelocity = 0, rndAngularVelocity = 0;
    bool rndRotation = false, worldSpace = true, oneShot = false;
};

inline Bytes EmitterBaseBytes(const StoredEmitter& e)
{
    LegacyStoredBytes o;
    o.NoGameObject().U8(e.enabled).U8(e.emit).Pad(2);
    o.F32(e.minSize).F32(e.maxSize).F32(e.minEnergy).F32(e.maxEnergy).F32(e.minEmission).F32(e.maxEmission);
    o.V3(0, e.worldVelocityY, 0).V3(0, 0, e.localVelocityZ).V3(e.rndVelocityX, 0, 0);
    o.F32(e.emitterVelocityScale).V3(e.tangentX, 0, 0).F32(e.angularVelocity).F32(e.rndAngularVelocity);
    o.U8(e.rndRotation).U8(e.worldSpace).U8(e.oneShot);
    return o.b;
}
