#pragma once
// Particles as camera-facing, stretched or flat quads, written in view space
// on the CPU so the device draws them with identity view and world
// matrices. Four vertices per particle, corners C0..C3 drawn as the
// triangles (C1, C2, C0) and (C2, C3, C0).
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"

#include <cstddef>

class ParticleBuffer;
struct ParticleRenderArrays;

enum ParticleRenderMode
{
    kParticleBillboard = 0,
    kParticleStretched = 1,
    kParticleHorizontal = 2,
    kParticleVertical = 3,
    kParticleMesh = 4,
};

// The dynamic-buffer vertex of a quad corner: 52 bytes.
struct ParticleQuadVertex
{
    Vector3f position; // view space
    Vector3f normal;   // world orientation, not normalised
    ColorRGBA32 color;
    Vector2f uv;       // in the current sheet frame
    Vector4f tangent;  // uv in the next frame, the blend towards it, 0
};
static_assert(sizeof(ParticleQuadVertex) == 52);

// What the quad writers read of the renderer.
struct ParticleQuadSettings
{
    int renderMode = kParticleBillboard;
    float cameraVelocityScale = 0.0f;
    float velocityScale = 0.0f;
    float lengthScale = 2.0f;
    float normalDirection = 1.0f; // 0: corner normals in the quad's plane; 1: all face the viewer
};

// The per-draw constants of the quad writers.
struct ParticleQuadParams
{
    Matrix4x4f view;          // world to view; the view looks along -z
    Matrix4x4f particleToView; // view x particle-to-world
    Matrix4x4f viewToWorld;
    Vector3f cameraVelocity;  // in view space
    ParticleQuadSettings settings;
    int tilesX = 1, tilesY = 1;
    float tileCount = 1, invTilesX = 1, invTilesY = 1;
    // The largest quad at view depth z is constant + depthFactor * z.
    float depthFactor = 0, constant = 0;
    Vector3f xSpan, ySpan; // the plane axes of the flat modes
    bool hasSheetFrames = false;
    float cornerWeight = 0;
    Vector3f faceNormal;
};

// view: the device's view matrix; particleToWorld: identity, or the system's
// unscaled local-to-world matrix for particles in local space.
ParticleQuadParams MakeParticleQuadParams(const Matrix4x4f& view, const Matrix4x4f& particleToWorld,
                                          const Vector3f& cameraVelocityWorld, const ParticleQuadSettings& settings,
                                          int tilesX, int tilesY, float depthFactor, float constant, bool hasSheetFrames);

// Writes 4 vertices for each particle of [first, first + count) from out on.
// A render mode other than 0-3 writes nothing.
void GenerateQuads(const ParticleQuadParams& params, const ParticleBuffer& particles, const ParticleRenderArrays& arrays,
                   ParticleQuadVertex* out, size_t first, size_t count);
