#pragma once
// Visitor that writes fields in transfer order to a CachedWriter, in the
// form BinaryReadTransfer reads; padding bytes are zeros.
#include "Runtime/Core/Serialize/CachedWriter.h"
#include "Runtime/Core/Serialize/SerializeTraits.h"
#include "Runtime/Core/Serialize/TransferBase.h"

#include <cstdint>

class BinaryWriteTransfer : public TransferBase
{
public:
    // No build target: every caller passes -2.
    static constexpr int kNoBuildTarget = -2;

    explicit BinaryWriteTransfer(TransferInstructionFlags flags = kNoTransferInstructionFlags,
                                 int targetPlatform = kNoBuildTarget, int extra = 0)
        : TransferBase(flags), m_TargetPlatform(targetPlatform), m_Extra(extra)
    {
    }

    static constexpr bool IsWriting() { return true; }
    CachedWriter& GetCachedWriter() { return m_Cache; }
    int GetTargetPlatform() const { return m_TargetPlatform; }

    template<class T> void Transfer(T& data, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        SerializeTraits<T>::Transfer(data, *this);
    }

    template<class T> void TransferBasicData(const T& data) { m_Cache.Write(data); }

    template<class Container> void TransferSTLStyleArray(Container& data, TransferMetaFlags)
    {
        using Element = typename Container::value_type;
        std::int32_t count = std::int32_t(data.size());
        m_Cache.Write(count);
        if constexpr (SerializeTraits<Element>::kIsBasic)
        {
            if (count != 0)
                m_Cache.Write(&data[0], data.size() * sizeof(Element));
        }
        else
        {
            for (Element& element : data)
                Transfer(element, "data");
        }
    }

    // Writes a persistent pointer as two words: {file index, path ID} for
    // files, {instance ID, 0} otherwise.
    void TransferPPtrInstanceID(std::int32_t& instanceID);

    void TransferTypeless(std::uint32_t& byteSize, const char* name, TransferMetaFlags metaFlags = kNoTransferMetaFlags);
    void TransferTypelessData(std::uint32_t byteSize, const void* data);

    void Align() { m_Cache.Align(); }

private:
    CachedWriter m_Cache;
    int m_TargetPlatform;
    [[maybe_unused]] int m_Extra;  // taken from callers; no field reads it
};
