#pragma once
// A one-pointer string for object names. Untagged, it points at a string of
// the common-string table (nothing counted or freed); tagged (bit 0 set), at
// the characters of a shared heap copy laid out as a 32-bit header (low 16
// bits the owner count, high 16 bits the memory label), the characters and a
// terminating zero. Copies share the block through atomic counting.
#include <cstdint>

#include "Runtime/Core/Memory/MemoryLabels.h"

class ConstantString
{
public:
    ConstantString() { SetEmpty(); }
    ConstantString(const char* text, MemoryLabel label) { Assign(text, label); }
    ConstantString(const ConstantString& other) { CopyFrom(other); }
    ConstantString& operator=(const ConstantString& other);
    ~ConstantString() { Release(); }

    void Assign(const char* text, MemoryLabel label);
    void SetEmpty();
    void Release();

    // Never null: a released string reads as "".
    const char* c_str() const;
    bool IsHeapCopy() const { return (m_Word & 1u) != 0; }
    uintptr_t GetWord() const { return m_Word; }
    // The heap copy's header; 0 for a shared or released string.
    uint32_t GetHeader() const;

private:
    void CopyFrom(const ConstantString& other);

    uintptr_t m_Word = 0;
};

// The strings that cost no allocation as names, in order: "" and "TextMesh".
// Static storage, so a ConstantString is valid at any point of the process.
namespace CommonStringTable
{
const char* Find(const char* text);
const char* Get(int index);
int Count();
} // namespace CommonStringTable
