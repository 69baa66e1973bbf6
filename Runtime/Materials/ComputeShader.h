/*
 * Holds a compute shader in two forms: nested structs that are serialized, and fixed-size tables
 * derived from them. The asset's Transfer walks down through the kernels and constant buffers,
 * each struct passing on its own fields. AwakeFromLoad then fills one ComputeKernelRuntime per
 * kernel and lays the constant buffers out in a single byte block. Editing the public lists does
 * not change the tables until the runtime data is built again.
 */
#pragma once
// A compiled compute shader: its kernels (code and resource bind points) and
// constant-buffer layout as stored, and per kernel the binding tables and
// device program made when it wakes. No device here runs compute: the
// handles stay null and nothing dispatches a kernel.
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Serialize/SerializeTraits.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Shaders/FastPropertyNameTransfer.h"

#include <cstdint>
#include <vector>

// Sizes the fixed arrays below and is the limit FitsTables tests, so lists that pass can be copied
// without further bounds checks: 16 entries fit, 17 are refused. The error text in
// CreateRuntimeData spells the number out and has to change with it.
constexpr int kMaxComputeTableEntries = 16;
// The compiled code is not shown in the editor.
constexpr TransferMetaFlags kComputeCodeMetaFlags = 1;

// Serves constant buffers, textures and both buffer lists. Building matches constant buffers by
// name; in the other lists the position decides the table slot.
struct ComputeShaderResource
{
    FastPropertyName name;
    int bindPoint = 0;

    static const char* GetTypeString() { return "ComputeShaderResource"; }
    // One template serves writing, reading, pointer remapping and the type tree, so they visit the
    // fields in the same order. Reordering or renaming a field changes the stored form.
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(bindPoint, "bindPoint");
    }
};

struct ComputeShaderBuiltinSampler
{
    int sampler = 0;
    int bindPoint = 0;

    static const char* GetTypeString() { return "ComputeShaderBuiltinSampler"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(sampler, "sampler");
        transfer.Transfer(bindPoint, "bindPoint");
    }
};

struct ComputeShaderKernel
{
    FastPropertyName name;
    std::vector<ComputeShaderResource> cbs;
    std::vector<ComputeShaderResource> textures;
    std::vector<ComputeShaderBuiltinSampler> builtinSamplers;
    std::vector<ComputeShaderResource> inBuffers;
    std::vector<ComputeShaderResource> outBuffers;
    std::vector<uint8_t> code;

    static const char* GetTypeString() { return "ComputeShaderKernel"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(cbs, "cbs");
        transfer.Transfer(textures, "textures");
        transfer.Transfer(builtinSamplers, "builtinSamplers");
        transfer.Transfer(inBuffers, "inBuffers");
        transfer.Transfer(outBuffers, "outBuffers");
        transfer.Transfer(code, "code", kComputeCodeMetaFlags);
        // The code is a run of single bytes of any length, so the transfer is realigned before
        // what follows.
        transfer.Align();
    }
};

struct ComputeShaderParam
{
    FastPropertyName name;
    int type = 0;
    int offset = 0;
    int arraySize = 0;
    int rowCount = 0;
    int colCount = 0;

    static const char* GetTypeString() { return "ComputeShaderParam"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(type, "type");
        transfer.Transfer(offset, "offset");
        transfer.Transfer(arraySize, "arraySize");
        transfer.Transfer(rowCount, "rowCount");
        transfer.Transfer(colCount, "colCount");
    }
};

struct ComputeShaderCB
{
    FastPropertyName name;
    int byteSize = 0;
    std::vector<ComputeShaderParam> params;

    static const char* GetTypeString() { return "ComputeShaderCB"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(byteSize, "byteSize");
        transfer.Transfer(params, "params");
    }
};

// Slot k of the texture, sampler and buffer bind tables mirrors entry k of the kernel's own list,
// whereas cbBindPoints is indexed by position in the shader's constantBuffers. CreateRuntimeData
// leaves the texture IDs, the buffer handles and outBufferValues at zero.
struct ComputeKernelRuntime
{
    uintptr_t program = 0;
    // Has no initializer here: CreateRuntimeData writes -1 into all the slots before it fills
    // those the kernel uses.
    int cbBindPoints[kMaxComputeTableEntries];
    int textureBindPoints[kMaxComputeTableEntries] = {};
    uint32_t textureIDs[kMaxComputeTableEntries] = {};
    uint32_t builtinSamplerBindings[kMaxComputeTableEntries] = {};
    int inBufferBindPoints[kMaxComputeTableEntries] = {};
    uintptr_t inBufferHandles[kMaxComputeTableEntries] = {};
    int outBufferBindPoints[kMaxComputeTableEntries] = {};
    uintptr_t outBufferHandles[kMaxComputeTableEntries] = {};
    uint32_t outBufferValues[kMaxComputeTableEntries] = {};
};

class ComputeShader : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 72;

    ComputeShader(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~ComputeShader() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass();

    // Releases the runtime data of an earlier wake-up, then builds it again.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // False, with an error naming the asset, when a table would overflow:
    // then no runtime data is made.
    bool CreateRuntimeData();
    void DestroyRuntimeData();

    const std::vector<ComputeKernelRuntime>& GetRuntimeKernels() const { return m_RuntimeKernels; }
    const std::vector<uint8_t>& GetConstantBufferData() const { return m_ConstantBufferData; }
    // The index is not checked, here or in the two getters below: it must be one of the constant
    // buffers present at the last successful build.
    int GetConstantBufferOffset(int index) const { return m_ConstantBufferOffsets[index]; }
    int GetConstantBufferSize(int index) const { return m_ConstantBufferSizes[index]; }
    uintptr_t GetConstantBufferHandle(int index) const { return m_ConstantBufferHandles[index]; }

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "ComputeShader"; }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    std::vector<ComputeShaderKernel> kernels;
    std::vector<ComputeShaderCB> constantBuffers;

private:
    bool FitsTables() const;

    std::vector<ComputeKernelRuntime> m_RuntimeKernels;
    // Set at the end of a build and cleared at the end of a release, so the same handles are not
    // given back to the device twice.
    bool m_HasRuntimeData = false;
    unsigned m_CreatedBufferCount = 0; // what the device made, for its release
    // The constant buffers back to back, zeroed at build; buffer i begins at
    // m_ConstantBufferOffsets[i].
    std::vector<uint8_t> m_ConstantBufferData;
    int m_ConstantBufferOffsets[kMaxComputeTableEntries] = {};
    uint32_t m_ConstantBufferSizes[kMaxComputeTableEntries] = {};
    uintptr_t m_ConstantBufferHandles[kMaxComputeTableEntries] = {};
};

template<class TransferFunction> void ComputeShader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(kernels, "kernels");
    transfer.Transfer(constantBuffers, "constantBuffers");
}
