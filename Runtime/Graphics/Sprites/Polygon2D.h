#pragma once
// The list of 2D paths that shapes a polygon collider, in the collider's
// local space. A new list holds the square (-1,-1) (-1,1) (1,1) (1,-1).
#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Math/Vector2.h"

#include <cstddef>
#include <vector>

class Sprite;

class Polygon2D
{
public:
    using Path = std::vector<Vector2f>;

    Polygon2D() { Reset(); }
    void Reset();

    int GetPathCount() const { return int(m_Paths.size()); }
    const Path& GetPath(int index) const
    {
        RUVOV_ASSERT(index >= 0 && index < GetPathCount());
        return m_Paths[size_t(index)];
    }
    // New paths are empty.
    void SetPathCount(int count);
    // Index 0 on an empty list makes the first path; other indices must name
    // an existing path, else "Failed setting path. Index is out of bounds."
    void SetPath(int index, const Path& points);
    // The sprite's outline in sprite units, moved by offset.
    void GenerateFromSprite(const Sprite& sprite, Vector2f offset, float detail, unsigned alphaTolerance,
                            bool holeDetection);

    std::vector<Path>& GetPaths() { return m_Paths; }
    const std::vector<Path>& GetPaths() const { return m_Paths; }

    static const char* GetTypeString() { return "Polygon2D"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.Transfer(m_Paths, "m_Paths"); }

private:
    std::vector<Path> m_Paths;
};
