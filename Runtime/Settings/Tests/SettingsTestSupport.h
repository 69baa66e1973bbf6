#pragma once
// Managers made fresh for a test and moved through the four visitors.
// Persistent pointers travel as {instance ID, 0} (no file).
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Core/Serialize/Tests/TypeTreeText.h"
#include "Runtime/SerializedFile/Testing/FileBytes.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"

#include <string>

template<class T> T* NewManager()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

inline std::string ObjectTypeTree(Object& object)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags);
    object.VirtualTransfer(transfer);
    return TypeTreeText(tree);
}

// Adds `offset` to every instance ID the remap visitor is shown.
class OffsetIDs : public GenerateIDFunctor
{
public:
    explicit OffsetIDs(int offset) : m_Offset(offset) {}
    int GenerateInstanceID(int oldInstanceID, TransferMetaFlags) override
    {
        ++visits;
        return oldInstanceID == 0 ? 0 : oldInstanceID + m_Offset;
    }
    int visits = 0;

private:
    int m_Offset;
};

inline int RemapObject(Object& object, int offset)
{
    OffsetIDs functor(offset);
    PPtrRemapTransfer transfer(kNoTransferInstructionFlags, true);
    transfer.SetGenerateIDFunctor(&functor);
    object.VirtualTransfer(transfer);
    return functor.visits;
}

inline void Bool(Bytes& b, bool value) { b.push_back(value ? 1 : 0); }

#include "Runtime/Core/Objects/PersistentObjectSource.h"

#include <map>
#include <vector>

// Stands in for the persistent manager while alive: "loads" the objects it
// was told about (by making them under their instance IDs) and records
// every load it is asked for.
class FakeObjectSource : public PersistentObjectSource
{
public:
    FakeObjectSource() : m_Previous(GetPersistentObjectSource()) { SetPersistentObjectSource(this); }
    ~FakeObjectSource() override { SetPersistentObjectSource(m_Previous); }

    void Provide(int instanceID, int classID) { m_Classes[instanceID] = classID; }

    Object* ReadObject(int instanceID) override
    {
        reads.push_back(instanceID);
        auto it = m_Classes.find(instanceID);
        return it == m_Classes.end() ? nullptr : Object::Produce(it->second, instanceID, kMemBaseObject, kCreateObjectDefault);
    }
    Object* ReadObjectThreaded(int instanceID) override { return ReadObject(instanceID); }
    bool IsObjectAvailable(int instanceID) override { return m_Classes.count(instanceID) != 0; }
    void MakeObjectUnpersistent(int, bool) override {}

    std::vector<int> reads;

private:
    PersistentObjectSource* m_Previous;
    std::map<int, int> m_Classes;
};
