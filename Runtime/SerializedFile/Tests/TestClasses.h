/*
 * Defines two object classes whose four VirtualTransfer overloads all lead into one templated
 * Transfer, so writing, reading, reference remapping and type tree building visit the same fields
 * in the same order. TestMesh has a fixed field list and also records how it was loaded.
 * TestScriptBehaviour takes its list from SetFields, which has to run before a transfer can visit
 * anything. NewTestObject makes either one through its kClassID.
 */
#pragma once
// Engine classes for these tests: a mesh stand-in with plain fields, a
// string, an array and two references (one strong), and a script behaviour
// stand-in whose serialized layout is chosen per object.
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/SerializedFile/Testing/TestAudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

// Passed for m_Strong and not for m_Weak, so the two references differ in this meta flag alone.
// IsEqual ignores it.
constexpr TransferMetaFlags kStrongReference = 0x40;

class TestMesh : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 43;

    TestMesh(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "Mesh"; }
    static void RegisterClass() { RegisterObjectClass<TestMesh>("Mesh", false); }

    // Appends each mode, so a test can check how many times the object was awakened and in which
    // order.
    void AwakeFromLoad(AwakeFromLoadMode mode) override { awakeModes.push_back(mode); }

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The base goes first, which puts m_Name ahead of m_Number in the stream and in the type
        // tree.
        Super::Transfer(transfer);
        // The branch is compiled for reading transfers alone, so writing or building a tree leaves
        // lastReadFlags as the last read set it.
        if constexpr (TransferFunction::IsReading())
            lastReadFlags = transfer.GetFlags();
        transfer.Transfer(number, "m_Number");
        transfer.Transfer(scale, "m_Scale");
        transfer.Transfer(values, "m_Values");
        transfer.Transfer(label, "m_Label");
        transfer.Transfer(strong, "m_Strong", kStrongReference);
        transfer.Transfer(weak, "m_Weak");
        transfer.Transfer(flag, "m_Flag");
        // In a type tree this leaves kAlignAfterMetaFlag on m_Flag, the last field.
        transfer.Align();
    }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(BinaryReadTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(PPtrRemapTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(TypeTreeTransfer& transfer) override { TransferObject(*this, transfer); }

    std::int32_t number = 0;
    float scale = 0;
    std::vector<std::int32_t> values;
    std::string label;
    PPtr<Object> strong;
    PPtr<Object> weak;
    std::uint8_t flag = 0;
    std::vector<int> awakeModes;
    TransferInstructionFlags lastReadFlags = 0;
};

class TestScriptBehaviour : public Object
{
public:
    using Super = Object;
    static constexpr int kClassID = 114;

    TestScriptBehaviour(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    // Two instances can hold different field names, so one tree per class could not describe them
    // both.
    bool NeedsPerObjectTypeTree() const override { return true; }
    static const char* GetTypeString() { return "MonoBehaviour"; }
    // Registered under the behaviour row (base 8), whatever its C++ base.
    static void RegisterClass()
    {
        Object::RegisterClass(kClassID, 8, "MonoBehaviour", int(sizeof(TestScriptBehaviour)),
                              &ProduceObject<TestScriptBehaviour>, false);
    }

    // One int field per name: the "script" decides the layout.
    void SetFields(std::vector<std::string> names)
    {
        // Keeps values as long as fieldNames, which Transfer relies on. Names "a" and "b" give
        // values 0 and 0; a second call discards the earlier values.
        fieldNames = std::move(names);
        values.assign(fieldNames.size(), 0);
    }

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // A read fills values but not fieldNames, so the names must be set before reading. With no
        // names nothing is transferred here.
        for (std::size_t i = 0; i < fieldNames.size(); ++i)
            transfer.Transfer(values[i], fieldNames[i].c_str());
    }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(BinaryReadTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(PPtrRemapTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(TypeTreeTransfer& transfer) override { TransferObject(*this, transfer); }

    std::vector<std::string> fieldNames;
    std::vector<std::int32_t> values;
};


// Makes an object of class T the way code creates one (run-time instance ID).
template<class T> T* NewTestObject()
{
    // The cast is unchecked and holds only while T is the class registered under T::kClassID.
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}
