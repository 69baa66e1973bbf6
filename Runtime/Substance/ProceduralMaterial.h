#pragma once
// A material whose textures the procedural-texture kit renders from a
// package and input values. Beside the material it holds its package, the
// name of its prototype in it, its inputs, the textures that receive the
// outputs, flags and a loading behaviour. Woken after loading it resolves
// its references and, by its loading behaviour, asks the substance system
// to link it and to generate its textures.
#include "Platform/ProceduralTextureKit/KitTypes.h"
#include "Runtime/Image/ImageReference.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Substance/SubstanceInput.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ProceduralTexture;
class SubstanceArchive;
struct LinkedSubstanceHandle;
struct SubstanceJob;

// The image an image input reads, with the kit's descriptor of it: the
// 8-bit image made on the kit's first request, and the 16-bit samples of
// the wide pixel formats.
struct SubstanceTextureInput
{
    struct BufferFree
    {
        void operator()(void* buffer) const;
    };
    Texture2D* texture = nullptr;
    ProceduralTextureKit::TextureInput descriptor{};
    std::unique_ptr<Image> image;
    std::unique_ptr<void, BufferFree> buffer;
};

// Kit memory budget in bytes of a cache-size index: 64, 128, 256 MiB, 0 (no
// limit) for 3, and 1 byte for any other index.
std::uint32_t CacheSizeToMemoryBudget(int index);

class ProceduralMaterial : public Ruvov::Material
{
public:
    using Super = Ruvov::Material;
    static constexpr int kClassID = 185;

    enum Flags : std::uint32_t
    {
        kFlagStoredGenerateAtLoad = 0x1,
        kFlagAnimated = 0x4,
        kFlagRecreateTextures = 0x8,
        kFlagConstantSizeAndSeed = 0x20,
        kFlagGenerateAfterLink = 0x40,
        kFlagRuntimeCopy = 0x80,
        kFlagBroken = 0x800,
        kFlagKeepOutputCopies = 0x1000,
        kFlagLastOfLinkBatch = 0x2000,
        kFlagRemovedFromSystem = 0x4000,
        kFlagOutputsCached = 0x8000,
        kFlagInputsChanged = 0x10000,
    };
    enum LoadingBehavior : int
    {
        kLoadNothing = 0,
        kLoadGenerate = 1,
        kLoadGenerateOnMainThread = 2,
        kLoadNoPackage = 3,
        kLoadGenerateCached = 4,
        kLoadNothingCached = 5,
    };

    ProceduralMaterial(MemoryLabel label, ObjectCreationMode mode);
    ~ProceduralMaterial() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "ProceduralMaterial"; }
    static void RegisterClass();
    // Texture reloads end with ReloadAllOnDevice.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;
    Ruvov::Material* ProduceRendererCopy() override { return Clone(); }

    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // The run-time copy a renderer's own material is made from: shares the
    // textures until its first rebuild request, is linked alone.
    ProceduralMaterial* Clone();
    static void ReloadAllOnDevice(bool unload, bool load);

    void ResolveReferences(bool threaded);
    void LinkAlphaSources();
    void RecreateTextures();
    void ReleaseLinkedHandle();
    // Generations run with the substance system; without one nothing happens.
    void RequestRegeneration();

    // The first input of exactly that name, or null.
    SubstanceInput* FindInput(const std::string& name);
    // Stores a value into the named input (unknown names are ignored):
    // enumerations fall back to their first choice, integer kinds round,
    // clamped inputs keep their bounds; a changed value marks the input for
    // the next computation. Fixed size and seed inputs relink the material.
    void SetInputValue(const std::string& name, const SubstanceValue& value);
    // Hands a value for an existing input to the substance system, which
    // applies it now or keeps it for the material's next job.
    void QueueInputValue(const std::string& name, const float values[4]);
    // Queues "$time" at most once per update rate of game time, and asks for new textures.
    void AdvanceTimeInput(float time);
    float GetLastTimeUpdate() const { return m_LastTimeUpdate; }

    // Worker, while the job is current: pushes the values and outputs that
    // changed and runs the kit. 1 when outputs are on their way or the
    // material is broken, 0 when nothing had to be computed.
    int StartComputation(SubstanceJob& job);
    // Worker: fills the image the kit asks for an image input, in the size
    // and pixel format it asks, from the input's texture.
    void ApplyTextureInput(unsigned kitIndex, const ProceduralTextureKit::TextureInput& request);
    // Worker, after the last material of a link batch: drops the images.
    void FreeTextureInputImages();
    void SetAnimationUpdateRate(int milliseconds) { m_AnimationUpdateRate = milliseconds; }

    ProceduralTextureKit::Handle* GetLinkedHandle() const;
    LinkedSubstanceHandle* GetLinkedSubstanceHandle() const { return m_LinkedHandle; }
    void SetLinkedSubstanceHandle(LinkedSubstanceHandle* handle) { m_LinkedHandle = handle; }
    int GetProcessingCacheSize() const { return m_ProcessingCacheSize; }
    void SetProcessingCacheSize(int index) { m_ProcessingCacheSize = index; }
    int GetIdleCacheSize() const { return m_IdleCacheSize; }

    // The worker and the main thread both change flags: each change is atomic.
    std::uint32_t GetFlags() const { return std::atomic_ref<const std::uint32_t>(m_Flags).load(); }
    void SetFlags(std::uint32_t flags) { std::atomic_ref<std::uint32_t>(m_Flags).store(flags); }
    void AddFlags(std::uint32_t mask) { std::atomic_ref<std::uint32_t>(m_Flags).fetch_or(mask); }
    void ClearFlags(std::uint32_t mask) { std::atomic_ref<std::uint32_t>(m_Flags).fetch_and(~mask); }
    void MarkBroken() { AddFlags(kFlagBroken); }
    bool IsBroken() const { return (GetFlags() & kFlagBroken) != 0; }
    int GetLoadingBehavior() const { return m_LoadingBehavior; }
    void SetLoadingBehavior(int behavior) { m_LoadingBehavior = behavior; }
    int GetLoadBatch() const { return m_LoadBatch; }

    SubstanceArchive* GetResolvedPackage() const { return m_ResolvedPackage; }
    void SetSubstancePackage(PPtr<SubstanceArchive> package) { m_SubstancePackage = package; }
    const std::string& GetPrototypeName() const { return m_PrototypeName; }
    void SetPrototypeName(const std::string& name) { m_PrototypeName = name; }
    std::vector<PPtr<ProceduralTexture>>& GetTextures() { return m_Textures; }
    const std::vector<ProceduralTexture*>& GetResolvedTextures() const { return m_ResolvedTextures; }
    std::vector<SubstanceInput>& GetInputs() { return m_Inputs; }
    const std::vector<SubstanceTextureInput>& GetInputImages() const { return m_InputImages; }
    const Hash128& GetHash() const { return m_Hash; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetAnimationUpdateRate() const { return m_AnimationUpdateRate; }

private:
    enum PushPass
    {
        kValuePass = 0,
        kHintPass = 1,
    };
    void PushInputs(bool& changed, PushPass pass, std::set<std::uint32_t>& outputs);
    void PushOutputs(bool& changed, PushPass pass, std::set<std::uint32_t>& outputs, const std::set<std::uint32_t>& cached);

    // The transfer's side effects on the flags and the prototype name.
    template<class TransferFunction> void TransferFlags(TransferFunction& transfer);

    int m_ProcessingCacheSize = 0;
    int m_IdleCacheSize = 4;
    PPtr<SubstanceArchive> m_SubstancePackage;
    SubstanceArchive* m_ResolvedPackage = nullptr;
    LinkedSubstanceHandle* m_LinkedHandle = nullptr;
    std::string m_PrototypeName;
    int m_Width = 9;
    int m_Height = 9;
    bool m_GenerateMipmaps = true;
    std::vector<PPtr<ProceduralTexture>> m_Textures;
    std::vector<ProceduralTexture*> m_ResolvedTextures;
    std::vector<SubstanceInput> m_Inputs;
    Hash128 m_Hash;
    std::vector<SubstanceTextureInput> m_InputImages; // one per image input, in input order
    int m_AnimationUpdateRate = 42;
    float m_LastTimeUpdate = 0.0f;
    alignas(4) std::uint32_t m_Flags = 0;
    int m_LoadingBehavior = kLoadGenerate;
    int m_LoadBatch = 0;
};

template<class TransferFunction> void ProceduralMaterial::TransferFlags(TransferFunction& transfer)
{
    transfer.Transfer(m_Flags, "m_Flags");
    if constexpr (TransferFunction::IsReading())
    {
        m_LoadingBehavior = int(m_Flags & kFlagStoredGenerateAtLoad);
        m_Flags &= ~std::uint32_t(kFlagStoredGenerateAtLoad | kFlagInputsChanged);
    }
    else
        m_Flags &= ~std::uint32_t(kFlagInputsChanged);
    transfer.Transfer(m_LoadingBehavior, "m_LoadingBehavior");
}

template<class TransferFunction> void ProceduralMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_GenerateMipmaps, "m_GenerateMipmaps");
    transfer.Align();
    transfer.Transfer(m_Textures, "m_Textures");
    TransferFlags(transfer);
    transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
    transfer.Transfer(m_Inputs, "m_Inputs");
    transfer.Transfer(m_PrototypeName, "m_PrototypeName");
    transfer.Align();
    if (m_PrototypeName.empty())
        m_PrototypeName = GetName();
    transfer.Transfer(m_AnimationUpdateRate, "m_AnimationUpdateRate");
    transfer.Transfer(m_Hash, "m_Hash");
}
