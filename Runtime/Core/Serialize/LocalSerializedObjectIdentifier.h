#pragma once
// A persistent pointer as a file stores it: "m_FileID" (0 the same file, n
// its n-th external reference) and "m_PathID" (local identifier in that file).
#include <cstdint>

struct LocalSerializedObjectIdentifier
{
    std::int32_t localSerializedFileIndex = 0;
    std::int32_t localIdentifierInFile = 0;
};
