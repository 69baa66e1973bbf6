/*
 * Walks an object's fields through SerializeTraits and acts only where an instance ID turns up.
 * Transfer descends into a type, which calls back into the visitor for its own fields, until
 * TransferPPtrInstanceID is reached. The meta flags in force on the way down are kept in a stack,
 * and the calls that concern plain bytes do nothing.
 */
#pragma once
// Visitor that touches only persistent pointers: each instance ID is passed
// through a GenerateIDFunctor together with the meta flags of the enclosing
// fields, and stored back when read-back is on.
#include "Runtime/Core/Serialize/GenerateIDFunctor.h"
#include "Runtime/Core/Serialize/SerializeTraits.h"
#include "Runtime/Core/Serialize/TransferBase.h"

#include <cstdint>
#include <vector>

class PPtrRemapTransfer : public TransferBase
{
public:
    PPtrRemapTransfer(TransferInstructionFlags flags, bool readBack);

    static constexpr bool IsRemapPPtrTransfer() { return true; }
    void SetGenerateIDFunctor(GenerateIDFunctor* functor) { m_GenerateIDFunctor = functor; }
    bool IsReadingBackPPtr() const { return m_ReadBack; }

    template<class T> void Transfer(T& data, const char*, TransferMetaFlags metaFlags = kNoTransferMetaFlags)
    {
        // Decided at compile time: a std::vector<int> produces no code here, while a class type is
        // always entered.
        if constexpr (SerializeTraits<T>::kMayHoldReferences)
        {
            // Push and pop test the same unchanged value, so they stay paired; a field without
            // flags keeps those of its parent.
            if (metaFlags != 0)
                PushMetaFlag(metaFlags);
            SerializeTraits<T>::Transfer(data, *this);
            if (metaFlags != 0)
                PopMetaFlag();
        }
    }

    template<class T> void TransferBasicData(T&) {}

    // Elements are visited in place and the container is never resized. They are passed no flags
    // of their own, so they see those of the enclosing field.
    template<class Container> void TransferSTLStyleArray(Container& data, TransferMetaFlags)
    {
        if constexpr (SerializeTraits<typename Container::value_type>::kMayHoldReferences)
        {
            for (auto& element : data)
                Transfer(element, "data");
        }
    }

    void TransferPPtrInstanceID(std::int32_t& instanceID);

    void TransferTypeless(std::uint32_t&, const char*, TransferMetaFlags = kNoTransferMetaFlags) {}
    void TransferTypelessData(std::uint32_t, const void*) {}
    void Align() {}

    void PushMetaFlag(TransferMetaFlags metaFlags);
    void PopMetaFlag();
    TransferMetaFlags GetMetaFlags() const { return m_CachedMetaFlags; }

private:
    GenerateIDFunctor* m_GenerateIDFunctor = nullptr;
    std::vector<TransferMetaFlags> m_MetaFlags;
    TransferMetaFlags m_CachedMetaFlags = 0;
    bool m_ReadBack;
};
