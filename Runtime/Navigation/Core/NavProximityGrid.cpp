/*
 * Finds ids near a box by hashing grid cells into buckets. Each bucket heads a chain of items
 * linked by index in a fixed pool, and an item stands for one id in one cell. After init, a round
 * is clear with the cell sizes, then addItem for the boxes, then queries. Distinct cells can share
 * a bucket, so queries compare the stored cell as well.
 */
#include "Runtime/Navigation/Core/NavProximityGrid.h"

#include "Runtime/Navigation/Core/NavMemory.h"

#include <algorithm>
#include <cmath>

bool dtProximityGrid::init(int maxItems)
{
    release();
    // Item indices end at 65534 at most, so none equals kNone.
    maxItems = std::clamp(maxItems, 1, 65535);
    int buckets = 1;
    // bucketOf masks instead of dividing, which needs a power of two: 100 items give 128 buckets.
    while (buckets < maxItems)
        buckets <<= 1;
    m_items = static_cast<Item*>(navAlloc(sizeof(Item) * size_t(maxItems)));
    m_buckets = static_cast<uint16_t*>(navAlloc(sizeof(uint16_t) * size_t(buckets)));
    if (m_items == nullptr || m_buckets == nullptr)
    {
        release();
        return false;
    }
    m_itemCapacity = maxItems;
    m_bucketCount = buckets;
    clear(1.0f, 1.0f);
    return true;
}

void dtProximityGrid::release()
{
    navFree(m_items);
    navFree(m_buckets);
    m_items = nullptr;
    m_buckets = nullptr;
    m_itemCapacity = m_bucketCount = m_itemCount = 0;
}

void dtProximityGrid::clear(float cellSizeX, float cellSizeY)
{
    std::fill(m_buckets, m_buckets + m_bucketCount, kNone);
    m_itemCount = 0;
    m_invCellSizeX = 1.0f / cellSizeX;
    m_invCellSizeY = 1.0f / cellSizeY;
    // The reversed bounds stand for an empty range that the first addItem replaces.
    m_minCellX = m_minCellY = 0x7fffffff;
    m_maxCellX = m_maxCellY = -0x7fffffff;
}

int dtProximityGrid::bucketOf(int x, int y) const
{
    // Unsigned arithmetic lets negative cells and large products wrap with a defined result.
    const uint32_t h = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u);
    return int(h & uint32_t(m_bucketCount - 1));
}

void dtProximityGrid::addItem(uint16_t id, float minX, float minZ, float maxX, float maxZ)
{
    // floor keeps the cells even across zero: with cells of size 1, -0.5 falls in cell -1, where a
    // cast alone would give 0.
    const int x0 = int(std::floor(minX * m_invCellSizeX)), y0 = int(std::floor(minZ * m_invCellSizeY));
    const int x1 = int(std::floor(maxX * m_invCellSizeX)), y1 = int(std::floor(maxZ * m_invCellSizeY));
    m_minCellX = std::min(m_minCellX, x0);
    m_minCellY = std::min(m_minCellY, y0);
    m_maxCellX = std::max(m_maxCellX, x1);
    m_maxCellY = std::max(m_maxCellY, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            // Items count cells, not ids: a box over 3 by 2 cells takes 6.
            if (m_itemCount >= m_itemCapacity)
                return;
            const int bucket = bucketOf(x, y);
            m_items[m_itemCount] = Item{id, m_buckets[bucket], int16_t(x), int16_t(y)};
            m_buckets[bucket] = uint16_t(m_itemCount);
            ++m_itemCount;
        }
}

// Has no duplicate test, since one addItem enters a cell once; this counts on an id being added
// once per round.
int dtProximityGrid::queryOneCell(int x, int y, uint16_t* ids, int capacity) const
{
    int n = 0;
    for (uint16_t i = m_buckets[bucketOf(x, y)]; i != kNone && n < capacity; i = m_items[i].nextItem)
        if (m_items[i].cellX == x && m_items[i].cellY == y)
            ids[n++] = m_items[i].id;
    return n;
}

int dtProximityGrid::queryItems(float minX, float minZ, float maxX, float maxZ, uint16_t* ids, int capacity,
                                int flags) const
{
    if (m_itemCount == 0 || capacity <= 0)
        return 0;
    // Clamping to the occupied range saves a large box from walking empty cells.
    const int x0 = std::max(m_minCellX, int(std::floor(minX * m_invCellSizeX)));
    const int y0 = std::max(m_minCellY, int(std::floor(minZ * m_invCellSizeY)));
    const int x1 = std::min(m_maxCellX, int(std::floor(maxX * m_invCellSizeX)));
    const int y1 = std::min(m_maxCellY, int(std::floor(maxZ * m_invCellSizeY)));
    if (x0 > x1 || y0 > y1)
        return 0;
    if (x0 == x1 && y0 == y1)
        return queryOneCell(x0, y0, ids, capacity);

    int n = 0;
    const int yStep = (flags & kScanZDescending) ? -1 : 1;
    const int xStep = (flags & kScanXDescending) ? -1 : 1;
    // The scan order decides which ids are kept when capacity runs out.
    for (int y = yStep > 0 ? y0 : y1; y >= y0 && y <= y1; y += yStep)
        for (int x = xStep > 0 ? x0 : x1; x >= x0 && x <= x1; x += xStep)
            for (uint16_t i = m_buckets[bucketOf(x, y)]; i != kNone; i = m_items[i].nextItem)
            {
                const Item& item = m_items[i];
                if (item.cellX != x || item.cellY != y)
                    continue;
                // A box over several cells has an item in each, so its id may already be in the
                // list.
                if (std::find(ids, ids + n, item.id) != ids + n)
                    continue;
                ids[n++] = item.id;
                if (n >= capacity)
                    return n;
            }
    return n;
}
