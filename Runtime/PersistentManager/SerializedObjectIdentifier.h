#pragma once
// The global identity of an object stored in a file: the persistent
// manager's file index and the object's local identifier in that file.
#include <cstdint>

struct SerializedObjectIdentifier
{
    std::int32_t serializedFileIndex = -1;
    std::int32_t localIdentifierInFile = 0;

    friend bool operator==(const SerializedObjectIdentifier&, const SerializedObjectIdentifier&) = default;
    friend bool operator<(const SerializedObjectIdentifier& a, const SerializedObjectIdentifier& b)
    {
        if (a.serializedFileIndex != b.serializedFileIndex)
            return a.serializedFileIndex < b.serializedFileIndex;
        return a.localIdentifierInFile < b.localIdentifierInFile;
    }
};
