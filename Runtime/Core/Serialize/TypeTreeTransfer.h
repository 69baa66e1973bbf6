#pragma once
// Visitor that builds the TypeTree of what a Transfer function visits: one
// node per field with type name, field name, byte size (-1 when variable),
// pre-order index, version and meta flags. The node-level operations
// (BeginTransfer/EndTransfer, arrays, SetVersion, SetByteSize, AddMetaFlag,
// Align) are public so that field lists can be replayed without a class.
#include "Runtime/Core/Serialize/SerializeTraits.h"
#include "Runtime/Core/Serialize/TransferBase.h"
#include "Runtime/Core/Serialize/TypeTree.h"

#include <cstdint>

class TypeTreeTransfer : public TransferBase
{
public:
    TypeTreeTransfer(TypeTree& tree, TransferInstructionFlags flags, void* object = nullptr, int objectSize = 0);

    static constexpr bool IsTypeTreeTransfer() { return true; }

    template<class T> void Transfer(T& data, const char* name, TransferMetaFlags metaFlags = kNoTransferMetaFlags)
    {
        BeginTransfer(name, SerializeTraits<T>::GetTypeString(), &data, metaFlags);
        SerializeTraits<T>::Transfer(data, *this);
        EndTransfer();
    }

    template<class T> void TransferBasicData(T&) { SetByteSize(sizeof(T)); }

    template<class Container> void TransferSTLStyleArray(Container&, TransferMetaFlags metaFlags)
    {
        std::int32_t size = 0;
        BeginArrayTransfer("Array", "Array", size, metaFlags);
        typename Container::value_type element{};
        Transfer(element, "data");
        EndArrayTransfer();
    }

    // A persistent pointer, inside the node its class opened: "m_FileID" and "m_PathID".
    void TransferPPtrInstanceID(std::int32_t& instanceID);

    // A blob: its length, then (TransferTypelessData) its bytes.
    void TransferTypeless(std::uint32_t& byteSize, const char* name, TransferMetaFlags metaFlags = kNoTransferMetaFlags);
    void TransferTypelessData(std::uint32_t byteSize, void* data);

    void BeginTransfer(const char* name, const char* typeName, void* data, TransferMetaFlags metaFlags);
    void EndTransfer();
    void BeginArrayTransfer(const char* name, const char* typeName, std::int32_t& size, TransferMetaFlags metaFlags);
    void EndArrayTransfer();
    void SetVersion(int version) { m_ActiveFather->m_Version = version; }
    void SetByteSize(int byteSize) { m_ActiveFather->m_ByteSize = byteSize; }
    void AddMetaFlag(TransferMetaFlags metaFlags) { m_ActiveFather->m_MetaFlag |= metaFlags; }
    void Align();

    TypeTree* GetActiveNode() const { return m_ActiveFather; }
    bool IsTypelessDataRequired() const { return m_RequireTypelessData; }

private:
    TypeTree& m_TypeTree;
    TypeTree* m_ActiveFather = nullptr;
    char* m_ObjectPtr;
    int m_ObjectSize;
    int m_Index = 0;
    int m_SimulatedByteOffset = 0;
    bool m_RequireTypelessData = false;
};
