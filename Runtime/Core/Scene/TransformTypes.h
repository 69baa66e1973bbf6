#pragma once
// Bit sets carried by transform change notifications and scale classification.
#include <cstdint>

namespace TransformChangeMask
{
enum : uint32_t
{
    PositionChanged = 0x1,
    RotationChanged = 0x2,
    ScaleChanged = 0x8,
    PhysicsAnimated = 0x10,
    ParentChanged = 0x20,
    Refreshed = 0x40,
    SiblingOrderChanged = 0x80,
    InheritedChange = 0x100,

    // A local scale change also moves and turns everything below.
    LocalScaleChange = PositionChanged | RotationChanged | ScaleChanged,
    // Sent by the wake-up after loading or creation.
    Awake = Refreshed | LocalScaleChange,
    // Re-parenting that keeps the local values.
    ReparentKeepLocal = ParentChanged | LocalScaleChange,
};
}

namespace ScaleKind
{
enum : uint8_t
{
    None = 0,
    Uniform = 1,
    NonUniform = 2,
    OddNegative = 4,
};
}

// SetParent options.
enum SetParentOption : uint32_t
{
    kWorldPositionStays = 1,
    kLocalPositionStays = 2,
    kDisableTransformMessage = 8,
};
