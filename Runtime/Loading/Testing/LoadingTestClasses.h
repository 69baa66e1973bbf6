#pragma once
// Engine classes for these tests: a leaf texture, a material that refers to
// one object, a component that refers to one object, and a faulty class.
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"

#include <vector>

template<int ID, class Base> class TestReferrer : public Base
{
public:
    using Super = Base;
    static constexpr int kClassID = ID;

    TestReferrer(MemoryLabel label, ObjectCreationMode mode) : Base(label, mode) {}
    int GetClassIDVirtual() const override { return ID; }
    static const char* GetTypeString() { return FindEngineClassRow(ID)->name; }
    static void RegisterClass() { RegisterObjectClass<TestReferrer>(FindEngineClassRow(ID)->name, false); }

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(reference, "m_Reference");
    }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(BinaryReadTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(PPtrRemapTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(TypeTreeTransfer& transfer) override { TransferObject(*this, transfer); }

    PPtr<Object> reference;
};

using TestTexture = TestReferrer<43, NamedObject>; // a mesh: a leaf class, never followed
using TestMaterial = TestReferrer<21, NamedObject>;
using TestMeshFilter = TestReferrer<33, Ruvov::Component>;

// A class whose reference walk makes an object, as a faulty one that loads
// what it refers to would.
class TestLoadingReferrer : public TestReferrer<121, NamedObject>
{
public:
    using TestReferrer::TestReferrer;
    static void RegisterClass() { RegisterObjectClass<TestLoadingReferrer>(FindEngineClassRow(kClassID)->name, false); }
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    using TestReferrer::VirtualTransfer;
};

std::vector<ClassImplementation> GetLoadingTestClassImplementations();

// Made from code with the given instance ID (0: a run-time ID).
template<class T> T* MakeTestObject(int instanceID = 0, bool persistent = false)
{
    auto* object = static_cast<T*>(Object::Produce(T::kClassID, instanceID, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    object->SetIsPersistent(persistent);
    object->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return object;
}
