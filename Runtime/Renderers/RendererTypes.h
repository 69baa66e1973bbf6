#pragma once
// The one-byte kind of a renderer, fixed by each class's constructor; the
// render loops and the dynamic batcher choose code paths by it.
#include <cstdint>

enum RendererType : std::uint8_t
{
    kRendererUnknown = 0,
    kRendererMesh = 1,
    kRendererSkinnedMesh = 2,
    kRendererCloth = 3,
    kRendererSprite = 4,
    kRendererParticle = 5,
    kRendererTrail = 6,
    kRendererLine = 7,
    kRendererParticleSystem = 8,
    kRendererIntermediate = 9,
};
