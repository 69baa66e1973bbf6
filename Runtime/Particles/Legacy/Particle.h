#pragma once
// The record of one legacy particle and the summary an emitter shares with
// the animator, collider and renderer on its game object.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Serialize/TransferFlags.h"

struct Particle
{
    Vector3f position{0.0f, 0.0f, 0.0f}; // world or emitter space, as the emitter simulates
    Vector3f velocity{0.0f, 0.0f, 0.0f}; // units per second, same space
    float size = 0.0f;
    float rotation = 0.0f;        // radians
    float angularVelocity = 0.0f; // radians per second
    float energy = 0.0f;          // remaining life in seconds
    float startEnergy = 0.0f;
    ColorRGBA32 color;
};

// Unordered: removals move the last record into the hole.
using ParticleArray = DynamicArray<Particle>;

struct LegacyEmitterState
{
    MinMaxAABB bounds; // around the positions, in the particles' space
    float emitterMaxSize = 0.0f;
    float grownMaxSize = 0.0f; // maxSize raised by the animator's growth
    float clampedMaxEnergy = 0.0f;
    bool worldSpace = false;
    bool emittedOnce = false; // m_Emit was on in some frame since activation
    bool emitting = false;    // m_Emit this frame
};

// The value of the "animatable setting" meta flag the legacy classes put on
// most of their fields.
constexpr TransferMetaFlags kLegacyParticleSettingMetaFlag = 0x800;
