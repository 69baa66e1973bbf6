#pragma once
// The last few screen points a camera unprojected, with their answers. The
// camera forgets them when its matrices or its pixel rectangle change; a
// query for the same bits of the same point gets the answer the
// unprojection gave.
#include <cstring>

#include "Runtime/Core/Math/Vector3.h"

struct ScreenPointMemo
{
    static constexpr int kSize = 4;
    struct Entry
    {
        Vector3f screen, world;
        bool ok = false;
    };
    Entry entries[kSize];
    int count = 0;
    int next = 0;

    void Forget() { count = next = 0; }

    const Entry* Find(const Vector3f& screen) const
    {
        for (int i = 0; i < count; ++i)
            if (std::memcmp(&entries[i].screen, &screen, sizeof screen) == 0)
                return &entries[i];
        return nullptr;
    }

    void Keep(const Vector3f& screen, const Vector3f& world, bool ok)
    {
        entries[next] = Entry{screen, world, ok};
        next = (next + 1) % kSize;
        if (count < kSize)
            ++count;
    }
};
