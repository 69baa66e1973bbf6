#pragma once
// The asset holding one package of the procedural-texture kit, from which
// the procedural materials that name it are linked. It also keeps, per
// prototype, the linked data made for run-time copies of a material, and
// the bookkeeping of one packing call. Its class callbacks own the life of
// the substance system.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Meshes/MeshTypes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

class SubstanceArchive : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 184;

    // Linked data stored for a prototype; the package owns the bytes.
    struct LinkedBinary
    {
        std::uint8_t* data = nullptr;
        std::size_t size = 0;
    };

    SubstanceArchive(MemoryLabel label, ObjectCreationMode mode);
    ~SubstanceArchive() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "SubstanceArchive"; }
    static void RegisterClass();
    static void PostInitializeClass();
    static void CleanupClass();

    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    const std::uint8_t* GetPackageData() const { return m_PackageData.data(); }
    std::size_t GetPackageDataSize() const { return m_PackageData.size(); }
    void SetPackageData(const std::uint8_t* bytes, std::size_t size) { m_PackageData.assign(bytes, bytes + size); }

    bool HasLinkedBinaryData(const std::string& prototype) const { return m_LinkedBinaries.count(prototype) != 0; }
    // Only when HasLinkedBinaryData is true.
    const LinkedBinary& GetLinkedBinaryData(const std::string& prototype) const;
    // A copy stored under the prototype; false (logged) when one is there or memory is short.
    bool SaveLinkedBinaryData(const std::string& prototype, const std::uint8_t* data, std::size_t size);

    // The current packing call's record of what it pushed.
    bool IsPushed() const { return m_IsPushed; }
    void SetPushed(bool pushed) { m_IsPushed = pushed; }
    std::set<std::string>& GetPushedPrototypes() { return m_PushedPrototypes; }

private:
    DynamicArray<std::uint8_t> m_PackageData{kMemDynamicArray};
    bool m_IsPushed = false;
    std::set<std::string> m_PushedPrototypes;
    std::map<std::string, LinkedBinary> m_LinkedBinaries;
};

template<class TransferFunction> void SubstanceArchive::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return; // no references beyond the name's
    transfer.Transfer(m_PackageData, "m_PackageData");
    transfer.Align();
}
