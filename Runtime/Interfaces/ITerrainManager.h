#pragma once
// What other modules ask of the terrain module (GetITerrainManager).
#include "Runtime/Core/Math/Vector3.h"

class Object;

class ITerrainManager
{
public:
    virtual ~ITerrainManager() = default;
    // The terrain's surface height under `point` for a terrain data object
    // placed at `terrainPosition`; false when the point lies outside it.
    virtual bool GetInterpolatedHeight(const Object* terrainData, const Vector3f& terrainPosition,
                                       const Vector3f& point, float& height) const = 0;
};
