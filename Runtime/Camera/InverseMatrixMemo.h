#pragma once
// The last two matrices a camera inverted, with their inverses. A camera
// moved and put back where it was (a glide against the map's edge is moved,
// then clamped back, every frame) inverts the same matrices again; their
// inverses are read back bit for bit instead.
#include <cstring>

#include "Runtime/Core/Math/Matrix4x4.h"

class InverseMatrixMemo
{
public:
    void Invert(const Matrix4x4f& source, Matrix4x4f& out)
    {
        for (const Entry& entry : m_Entries)
            if (entry.valid && SameBits(entry.source, source))
            {
                out = entry.inverse;
                return;
            }
        InvertMatrix4x4Full(source.GetPtr(), out.GetPtr());
        m_Entries[m_Next] = Entry{source, out, true};
        m_Next ^= 1;
    }

private:
    // The last column first: a camera's matrices at two places of one turn
    // differ only there.
    static bool SameBits(const Matrix4x4f& a, const Matrix4x4f& b)
    {
        return std::memcmp(a.GetPtr() + 12, b.GetPtr() + 12, 4 * sizeof(float)) == 0 &&
               std::memcmp(a.GetPtr(), b.GetPtr(), 12 * sizeof(float)) == 0;
    }

    struct Entry
    {
        Matrix4x4f source, inverse;
        bool valid = false;
    };
    Entry m_Entries[2];
    int m_Next = 0;
};
