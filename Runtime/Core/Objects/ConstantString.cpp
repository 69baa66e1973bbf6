#include "Runtime/Core/Objects/ConstantString.h"

#include <atomic>
#include <cstring>

#include "Runtime/Core/Memory/MemoryFunctions.h"

namespace
{
// Aligned: bit 0 of a table pointer must be clear, it is the heap-copy tag.
alignas(8) constexpr char kEmpty[] = "";
alignas(8) constexpr char kTextMesh[] = "TextMesh";
constexpr const char* kCommonStrings[] = {kEmpty, kTextMesh};
constexpr uint32_t kCountMask = 0xFFFFu;

std::atomic_ref<uint32_t> HeaderOf(uintptr_t word)
{
    return std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>((word & ~uintptr_t(1)) - sizeof(uint32_t)));
}

void* BlockOf(uintptr_t word) { return reinterpret_cast<char*>(word & ~uintptr_t(1)) - sizeof(uint32_t); }

const char* FindCommonString(const char* text)
{
    for (const char* s : kCommonStrings)
        if (std::strcmp(s, text) == 0)
            return s;
    return nullptr;
}

// A table string untagged, else a new heap copy tagged; out of memory gives
// the empty string.
uintptr_t MakeWord(const char* text, MemoryLabel label)
{
    if (const char* common = FindCommonString(text))
        return reinterpret_cast<uintptr_t>(common);
    size_t length = std::strlen(text);
    auto* block = static_cast<char*>(
        MallocInternal(length + 5, 16, label, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    if (block == nullptr)
        return reinterpret_cast<uintptr_t>(kEmpty);
    uint32_t header = 1u | (uint32_t(label) << 16);
    std::memcpy(block, &header, sizeof(header));
    std::memcpy(block + sizeof(header), text, length + 1);
    return reinterpret_cast<uintptr_t>(block + sizeof(header)) | 1u;
}
} // namespace

namespace CommonStringTable
{
const char* Find(const char* text) { return FindCommonString(text); }
const char* Get(int index) { return kCommonStrings[index]; }
int Count() { return int(std::size(kCommonStrings)); }
} // namespace CommonStringTable

void ConstantString::Assign(const char* text, MemoryLabel label)
{
    // The new value is made before the old one is released: `text` may be
    // this string's own characters.
    uintptr_t word = MakeWord(text == nullptr ? "" : text, label);
    Release();
    m_Word = word;
}

void ConstantString::CopyFrom(const ConstantString& other)
{
    if (!other.IsHeapCopy())
    {
        m_Word = other.m_Word;
        return;
    }
    // The count field is 16 bits: a full copy gets a fresh block of its own.
    std::atomic_ref<uint32_t> header = HeaderOf(other.m_Word);
    uint32_t value = header.load();
    while ((value & kCountMask) < kCountMask)
        if (header.compare_exchange_weak(value, value + 1))
        {
            m_Word = other.m_Word;
            return;
        }
    Assign(other.c_str(), MemoryLabel(value >> 16));
}

ConstantString& ConstantString::operator=(const ConstantString& other)
{
    if (this != &other && m_Word != other.m_Word)
    {
        Release();
        CopyFrom(other);
    }
    return *this;
}

void ConstantString::Release()
{
    if (IsHeapCopy())
    {
        uint32_t previous = HeaderOf(m_Word).fetch_sub(1);
        if ((previous & kCountMask) == 1)
            FreeInternal(BlockOf(m_Word), MemoryLabel(previous >> 16));
    }
    m_Word = 0;
}

void ConstantString::SetEmpty()
{
    Release();
    m_Word = reinterpret_cast<uintptr_t>(CommonStringTable::Get(0));
}

const char* ConstantString::c_str() const
{
    return m_Word == 0 ? "" : reinterpret_cast<const char*>(m_Word & ~uintptr_t(1));
}

uint32_t ConstantString::GetHeader() const { return IsHeapCopy() ? HeaderOf(m_Word).load() : 0u; }
