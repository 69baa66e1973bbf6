#pragma once
// Test class shared by the loading tests: an audio clip whose samples live in
// the file's "res" image, so the stream holds only a count and an offset.
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Serialize/ResourceImage.h"

#include <cstdint>
#include <vector>

class TestAudioClip : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 83;

    TestAudioClip(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "AudioClip"; }
    static void RegisterClass() { RegisterObjectClass<TestAudioClip>("AudioClip", false); }

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        if constexpr (TransferFunction::IsReading())
            transfer.GetCachedReader().SetActiveResourceImage(kResourceImageRes);
        transfer.Transfer(samples, "m_Samples");
    }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(BinaryReadTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(PPtrRemapTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(TypeTreeTransfer& transfer) override { TransferObject(*this, transfer); }

    std::vector<std::uint8_t> samples;
};
