#pragma once
// Engine classes for these tests: an asset with a value and one reference,
// which records how it was woken, and one manager class per context slot.
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/SerializedFile/Testing/TestAudioClip.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

class TestAsset : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 43;

    TestAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~TestAsset() override { destroyedCount.fetch_add(1); }
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "Mesh"; }
    static void RegisterClass() { RegisterObjectClass<TestAsset>("Mesh", false); }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(value, "m_Value");
        transfer.Transfer(reference, "m_Reference");
    }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(BinaryReadTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(PPtrRemapTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(TypeTreeTransfer& transfer) override { TransferObject(*this, transfer); }

    std::int32_t value = 0;
    PPtr<Object> reference;
    std::vector<int> awakeModes;
    std::atomic<int> threadedAwakes{0};

    // Order in which objects were woken (instance IDs), across all assets.
    static std::vector<int>& WakeOrder();
    // Seconds each main-thread wake-up takes (for the integration budget).
    static double awakeSeconds;
    // The threaded wake-up of an asset with this value waits for `release`.
    static std::atomic<int> blockedValue;
    static std::atomic<bool> blocked;
    static std::atomic<bool> release;
    // Runs on the loading thread as the blocked asset's wake-up begins.
    static std::function<void()> onBlocked;
    static std::atomic<int> destroyedCount;
};


// What every test manager records, reached by cross-cast from Object.
struct TestManagerState
{
    virtual ~TestManagerState() = default;
    std::int32_t value = 0;
    int resetCount = 0;
    std::vector<int> awakeModes;
};

template<int ID, class Base> class TestManager : public Base, public TestManagerState
{
public:
    using Super = Base;
    static constexpr int kClassID = ID;

    TestManager(MemoryLabel label, ObjectCreationMode mode) : Base(label, mode) {}
    int GetClassIDVirtual() const override { return ID; }
    static const char* GetTypeString() { return FindEngineClassRow(ID)->name; }
    static void RegisterClass() { RegisterObjectClass<TestManager>(FindEngineClassRow(ID)->name, false); }

    void Reset() override { ++resetCount; }
    void AwakeFromLoad(AwakeFromLoadMode mode) override { awakeModes.push_back(mode); }

    template<class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.Transfer(value, "m_Value"); }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(BinaryReadTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(PPtrRemapTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(TypeTreeTransfer& transfer) override { TransferObject(*this, transfer); }
};

// Every manager class of the context slots, with the test asset.
std::vector<ClassImplementation> GetTestClassImplementations();
// The record of a test manager, whatever its class.
inline TestManagerState& ManagerState(Object* manager) { return *dynamic_cast<TestManagerState*>(manager); }
