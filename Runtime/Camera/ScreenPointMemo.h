#pragma once
// The last few screen points a camera unprojected, with their answers, for
// the pixel rectangle they were made under. The camera forgets them when
// its matrices change; a query for the same bits of the same point under
// the same rectangle gets the answer the unprojection gave.
#include <cstring>

#include "Runtime/Camera/CameraUtilities.h"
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
    RectInt rect;
    int count = 0;
    int next = 0;

    void Forget() { count = next = 0; }

    const Entry* Find(const Vector3f& screen, const RectInt& at) const
    {
        if (!(at == rect))
            return nullptr;
        for (int i = 0; i < count; ++i)
            if (std::memcmp(&entries[i].screen, &screen, sizeof screen) == 0)
                return &entries[i];
        return nullptr;
    }

    void Keep(const Vector3f& screen, const RectInt& at, const Vector3f& world, bool ok)
    {
        if (!(at == rect))
        {
            Forget();
            rect = at;
        }
        entries[next] = Entry{screen, world, ok};
        next = (next + 1) % kSize;
        if (count < kSize)
            ++count;
    }
};
