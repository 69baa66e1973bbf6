#pragma once
// dtProximityGrid: a hashed grid of 16-bit ids over x-z boxes, rebuilt every
// crowd update so each member finds who is near it by looking at few cells.
#include <cstdint>

class dtProximityGrid
{
public:
    static constexpr uint16_t kNone = 0xFFFF;
    // Query scan directions.
    static constexpr int kScanXDescending = 1;
    static constexpr int kScanZDescending = 2;

    dtProximityGrid() = default;
    dtProximityGrid(const dtProximityGrid&) = delete;
    dtProximityGrid& operator=(const dtProximityGrid&) = delete;
    ~dtProximityGrid() { release(); }

    // Room for up to maxItems (at most 65535) cell entries.
    bool init(int maxItems);
    void release();
    void clear(float cellSizeX, float cellSizeY);
    // Enters the id into every cell the box (minX, minZ, maxX, maxZ) covers;
    // stops silently when the items are used up.
    void addItem(uint16_t id, float minX, float minZ, float maxX, float maxZ);
    // Distinct ids in the cells the box covers, at most `capacity`.
    int queryItems(float minX, float minZ, float maxX, float maxZ, uint16_t* ids, int capacity, int flags) const;

    int itemCount() const { return m_itemCount; }
    int itemCapacity() const { return m_itemCapacity; }

private:
    struct Item
    {
        uint16_t id;
        uint16_t nextItem;
        int16_t cellX;
        int16_t cellY;
    };

    int bucketOf(int x, int y) const;
    int queryOneCell(int x, int y, uint16_t* ids, int capacity) const;

    float m_invCellSizeX = 1.0f;
    float m_invCellSizeY = 1.0f;
    Item* m_items = nullptr;
    int32_t m_itemCount = 0;
    int32_t m_itemCapacity = 0;
    uint16_t* m_buckets = nullptr;
    int32_t m_bucketCount = 0;
    int32_t m_minCellX = 0, m_minCellY = 0, m_maxCellX = -1, m_maxCellY = -1;
};
