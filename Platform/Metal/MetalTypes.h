/*
 * Passes positions, sizes and colours around as plain aggregates, whose members keep the declared
 * order because callers fill them by position.
 */
#pragma once
// The framework's plain value structures.
#include "Platform/Metal/MetalConstants.h"

struct MTLViewport
{
    double originX, originY, width, height, znear, zfar;
};

struct MTLScissorRect
{
    NSUInteger x, y, width, height;
};

struct MTLClearColor
{
    double red, green, blue, alpha;
};

struct MTLOrigin
{
    NSUInteger x, y, z;
};

struct MTLSize
{
    NSUInteger width, height, depth;
};

struct MTLRegion
{
    MTLOrigin origin;
    MTLSize size;
};

// Depth is 1, as a flat region is still one plane deep.
inline MTLRegion MTLRegionMake2D(NSUInteger x, NSUInteger y, NSUInteger width, NSUInteger height)
{
    return MTLRegion{{x, y, 0}, {width, height, 1}};
}
