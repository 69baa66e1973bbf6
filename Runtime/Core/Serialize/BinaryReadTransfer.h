#pragma once
// Visitor that reads fields in transfer order from a CachedReader: basic
// values in the host's (little-endian) byte order, arrays and strings as a
// 32-bit count followed by the elements, padding skipped where the class
// aligns. Counts read from the stream are bounded by the bytes left in the
// window before anything is allocated.
#include "Runtime/Core/Serialize/CachedReader.h"
#include "Runtime/Core/Serialize/LocalSerializedObjectIdentifier.h"
#include "Runtime/Core/Serialize/SerializeTraits.h"
#include "Runtime/Core/Serialize/TransferBase.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

class BinaryReadTransfer : public TransferBase
{
public:
    explicit BinaryReadTransfer(TransferInstructionFlags flags = kNoTransferInstructionFlags) : TransferBase(flags) {}

    static constexpr bool IsReading() { return true; }
    CachedReader& GetCachedReader() { return m_Cache; }

    template<class T> void Transfer(T& data, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        SerializeTraits<T>::Transfer(data, *this);
    }

    template<class T> void TransferBasicData(T& data)
    {
        // A stored bool byte may hold any value: read the byte, never a bool.
        if constexpr (std::is_same_v<T, bool>)
        {
            std::uint8_t byte = 0;
            m_Cache.Read(byte);
            data = byte != 0;
        }
        else
            m_Cache.Read(data);
    }

    template<class Container> void TransferSTLStyleArray(Container& data, TransferMetaFlags metaFlags);

    // Reads a persistent pointer's two words and answers its instance ID.
    void TransferPPtrInstanceID(std::int32_t& instanceID);
    // The instance ID of a persistent pointer's two stored words.
    std::int32_t InstanceIDFromStored(const LocalSerializedObjectIdentifier& identifier);

    void TransferTypeless(std::uint32_t& byteSize, const char* name, TransferMetaFlags metaFlags = kNoTransferMetaFlags);
    // Reads the blob's bytes into `data`, or skips them when `data` is null.
    void TransferTypelessData(std::uint32_t byteSize, void* data);

    void ReadDirect(void* data, std::size_t size) { m_Cache.Read(data, size); }
    void Align() { m_Cache.Align(); }

    // The element count of an array: at most what the window can still hold;
    // a larger stored count is reported as an out-of-bounds read.
    std::size_t ReadArraySize(std::size_t minimumElementSize);

private:
    template<class Container> void ReadArrayFromResourceImage(Container& data);

    CachedReader m_Cache;
};

template<class Container>
void BinaryReadTransfer::TransferSTLStyleArray(Container& data, TransferMetaFlags)
{
    using Element = typename Container::value_type;
    using Traits = SerializeTraits<Element>;
    if constexpr (Traits::kIsBasic)
    {
        if (m_Cache.HasActiveResourceImage())
            return ReadArrayFromResourceImage(data);
    }

    std::size_t count = ReadArraySize(Traits::kMinimumSize);
    data.resize(count);
    if constexpr (Traits::kIsBasic)
    {
        if (count != 0)
            ReadDirect(&data[0], count * sizeof(Element));
    }
    else
    {
        for (Element& element : data)
            Transfer(element, "data");
    }
}

// The stream holds a count and an offset; the elements live in the active image.
template<class Container>
void BinaryReadTransfer::ReadArrayFromResourceImage(Container& data)
{
    using Element = typename Container::value_type;
    std::uint32_t count = 0;
    std::uint32_t offset = 0;
    m_Cache.Read(count);
    m_Cache.Read(offset);
    const void* bytes = m_Cache.FetchResourceImageData(offset, std::size_t(count) * sizeof(Element));
    m_Cache.ClearActiveResourceImage();
    data.resize(bytes ? count : 0);
    if (bytes && count != 0)
        std::memcpy(&data[0], bytes, std::size_t(count) * sizeof(Element));
}
