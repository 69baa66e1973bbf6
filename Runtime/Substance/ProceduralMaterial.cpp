/*
 * Carries a procedural material from its stored references to generated textures. Waking resolves
 * the references into raw pointers, links alpha sources and then hands the material to the
 * substance system, which does the linking and generating. A failed resolve marks the material
 * broken but leaves the object alive. Run-time copies share their source's textures until the
 * first regeneration request gives them clones. The linked handle is counted between materials,
 * and letting go of it marks the inputs to be pushed again.
 */
#include "Runtime/Substance/ProceduralMaterial.h"

#include "Platform/ProceduralTextureKit/Engine.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Substance/LinkedSubstanceHandle.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceArchive.h"
#include "Runtime/Substance/SubstanceSystem.h"

namespace
{
// A reference that does not resolve is cleared. On the loading thread the
// object is looked up thread-safely and taken only when it is a T.
template<class T> T* ResolveMaterialReference(PPtr<T>& reference, bool threaded)
{
    // A null reference is not an error at this level; the caller decides whether the missing
    // object breaks the material.
    if (reference.IsNull())
        return nullptr;
    T* object = nullptr;
    if (threaded)
    {
        Object* found = InstanceIDToObjectThreadSafe(reference.GetInstanceID());
        // The ID may belong to an object of another class, so the type is checked before the cast.
        if (found != nullptr && found->IsDerivedFrom(T::kClassID))
            object = static_cast<T*>(found);
    }
    else
        object = reference;
    // Clearing the reference keeps the stored form and the resolved pointer in agreement.
    if (object == nullptr)
        reference = PPtr<T>();
    return object;
}

void MarkInputsForPush(std::vector<SubstanceInput>& inputs)
{
    for (SubstanceInput& input : inputs)
        input.flags |= kSubstanceInputPushNext;
}

bool IsLoadNothing(int behavior)
{
    return behavior == ProceduralMaterial::kLoadNothing || behavior == ProceduralMaterial::kLoadNothingCached;
}
} // namespace

std::uint32_t CacheSizeToMemoryBudget(int index)
{
    switch (index)
    {
    case 0: return 64u << 20;
    case 1: return 128u << 20;
    case 2: return 256u << 20;
    case 3: return 0;
    // One byte and not zero, because zero means no limit. The idle cache index starts at 4 and so
    // ends up here.
    default: return 1;
    }
}

ProceduralMaterial::ProceduralMaterial(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Material(label, mode)
{
    // The batch is the one current at construction, so it is fixed before any data is read.
    // Without a system it stays 0.
    if (SubstanceSystem* system = GetSubstanceSystem())
        m_LoadBatch = system->GetCurrentLoadBatch();
}

ProceduralMaterial::~ProceduralMaterial()
{
    if (SubstanceSystem* system = GetSubstanceSystem())
    {
        ObjectCreationReleased released;
        // The system has to let go of the material first, while its handle and textures are still
        // intact.
        system->RemoveMaterial(*this);
    }
    ReleaseLinkedHandle();
    // Textures that outlive their owner must not reach it from their own destructor.
    if (InstanceIDToObjectMap* table = GetInstanceIDToObjectMap())
        for (const PPtr<ProceduralTexture>& reference : m_Textures)
        {
            // The table holds only objects that exist, so a texture already destroyed is simply
            // not found. The class is checked before the cast.
            auto it = table->find(reference.GetInstanceID());
            if (!reference.IsNull() && it != table->end() && it->second.object != nullptr &&
                it->second.classID == ProceduralTexture::kClassID)
                static_cast<ProceduralTexture*>(it->second.object)->ForgetOwnerMaterial(this);
        }
}

void ProceduralMaterial::RegisterClass() { RegisterObjectClass<ProceduralMaterial>("ProceduralMaterial", false); }

void ProceduralMaterial::InitializeClass()
{
    Texture::SetReloadFollowUp(Texture::kReloadFollowUpProceduralMaterials, &ProceduralMaterial::ReloadAllOnDevice);
}

void ProceduralMaterial::CleanupClass()
{
    Texture::SetReloadFollowUp(Texture::kReloadFollowUpProceduralMaterials, nullptr);
}

void ProceduralMaterial::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void ProceduralMaterial::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void ProceduralMaterial::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void ProceduralMaterial::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

ProceduralTextureKit::Handle* ProceduralMaterial::GetLinkedHandle() const
{
    return m_LinkedHandle != nullptr ? m_LinkedHandle->handle : nullptr;
}

void ProceduralMaterial::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    ResolveReferences(true);
    LinkAlphaSources();
    // Only these two behaviours ask for linking from the loading thread; the others make no
    // request here.
    if (m_LoadingBehavior == kLoadGenerate || m_LoadingBehavior == kLoadGenerateCached)
        if (SubstanceSystem* system = GetSubstanceSystem())
            system->RequestLinking(*this);
}

void ProceduralMaterial::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    SubstanceSystem* system = GetSubstanceSystem();
    // After a threaded load the references are already resolved and the linking requested.
    // Otherwise both steps happen here, and any behaviour except the load-nothing pair goes
    // straight to a generation request.
    if ((mode & kDidLoadThreaded) == 0)
    {
        ResolveReferences(false);
        LinkAlphaSources();
        if (!IsLoadNothing(m_LoadingBehavior) && system != nullptr)
            system->RequestGeneration(*this);
    }
    if (system != nullptr)
        system->AddAnimatedMaterial(*this);
}

// Turns stored references into the raw pointers the other methods use. It stops at the first
// failure, so later entries may remain null, and loops over the resolved textures have to test for
// that.
void ProceduralMaterial::ResolveReferences(bool threaded)
{
    if (m_Textures.empty())
    {
        MarkBroken();
        return;
    }
    m_ResolvedPackage = ResolveMaterialReference(m_SubstancePackage, threaded);
    // A material set to load without its package is expected to have none, so only the others
    // count as broken.
    if (m_ResolvedPackage == nullptr && m_LoadingBehavior != kLoadNoPackage)
    {
        MarkBroken();
        return;
    }
    // Counts image inputs only. For inputs float, image, float, image the second image is input 3
    // but takes slot 1.
    std::size_t images = 0;
    for (SubstanceInput& input : m_Inputs)
    {
        if (input.internalType != kSubstanceInputTypeImage)
            continue;
        if (m_InputImages.size() <= images)
            m_InputImages.resize(images + 1);
        m_InputImages[images++].texture = ResolveMaterialReference(input.value.texture, threaded);
    }
    m_ResolvedTextures.resize(m_Textures.size(), nullptr);
    for (std::size_t i = 0; i < m_Textures.size(); ++i)
    {
        m_ResolvedTextures[i] = ResolveMaterialReference(m_Textures[i], threaded);
        if (m_ResolvedTextures[i] == nullptr)
        {
            MarkBroken();
            return;
        }
        m_ResolvedTextures[i]->SetOwnerMaterial(this);
    }
}

// Turns an alpha source given as a texture type into the UID of an output. The first resolved
// texture of that type wins, an alpha UID already set is kept, and without a match it stays 0. It
// needs the resolved textures, so it runs after ResolveReferences.
void ProceduralMaterial::LinkAlphaSources()
{
    for (ProceduralTexture* texture : m_ResolvedTextures)
    {
        if (texture == nullptr || texture->GetAlphaSource() == 0 || texture->GetAlphaUID() != 0)
            continue;
        for (ProceduralTexture* source : m_ResolvedTextures)
            if (source != nullptr && source->GetType() == texture->GetAlphaSource())
            {
                texture->SetAlphaUID(source->GetOutputUID());
                break;
            }
    }
}

void ProceduralMaterial::RecreateTextures()
{
    // Cleared first, so that the next regeneration request takes the ordinary path and does not
    // clone again.
    ClearFlags(kFlagRecreateTextures);
    if (IsWorldPlaying() && m_LoadingBehavior == kLoadNoPackage)
        return;
    for (PPtr<ProceduralTexture>& reference : m_Textures)
    {
        ProceduralTexture* source = reference;
        ProceduralTexture* copy = source != nullptr ? ProceduralTexture::CloneForMaterial(*source, this) : nullptr;
        // A source that is gone leaves a null reference here, and the resolve below then marks the
        // material broken.
        reference = PPtr<ProceduralTexture>(copy);
    }
    // The clones have received no output yet, so every input is pushed again, changed or not.
    MarkInputsForPush(m_Inputs);
    ResolveReferences(false);
    // Set before the linking request, so that the flag is in place when the system handles the
    // material. These behaviours would not generate by themselves.
    if (IsLoadNothing(m_LoadingBehavior))
        AddFlags(kFlagGenerateAfterLink);
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->RequestLinking(*this);
}

void ProceduralMaterial::RequestRegeneration()
{
    // A pending rebuild comes first: generating now would write into textures still shared with
    // the source material.
    if ((GetFlags() & kFlagRecreateTextures) != 0)
    {
        RecreateTextures();
        return;
    }
    if (IsWorldPlaying() && m_LoadingBehavior == kLoadNoPackage)
        return;
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->RequestGeneration(*this);
}

void ProceduralMaterial::ReleaseLinkedHandle()
{
    if (m_LinkedHandle != nullptr)
    {
        if (m_LinkedHandle->referenceCount == 1)
        {
            // The handle was opened on the linked data, so it is released before that data is
            // freed.
            if (m_LinkedHandle->handle != nullptr)
                ProceduralTextureKit::HandleRelease(m_LinkedHandle->handle);
            if (m_LinkedHandle->ownsLinkedData)
                FreeInternal(m_LinkedHandle->linkedData, kMemSubstance);
            FreeInternal(m_LinkedHandle, kMemSubstance);
        }
        else
            --m_LinkedHandle->referenceCount;
    }
    m_LinkedHandle = nullptr;
    // A later handle knows none of the values pushed to this one, so all inputs are due again.
    // This happens even when there was no handle.
    MarkInputsForPush(m_Inputs);
}

ProceduralMaterial* ProceduralMaterial::Clone()
{
    auto* copy = static_cast<ProceduralMaterial*>(Object::Produce(kClassID, 0, kMemShader, kCreateObjectDefault));
    if (copy == nullptr)
        return nullptr;
    copy->Reset();
    copy->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    copy->m_SubstancePackage = m_SubstancePackage;
    copy->m_PrototypeName = m_PrototypeName;
    copy->m_Width = m_Width;
    copy->m_Height = m_Height;
    copy->m_Textures = m_Textures;
    copy->m_AnimationUpdateRate = m_AnimationUpdateRate;
    copy->m_Inputs = m_Inputs;
    // Assigned after waking, so a broken mark set while the copy had no textures is overwritten by
    // the source's flags. Source flags 0x24 (animated, constant size and seed) lose 0x20 and gain
    // 0x88, which gives 0x8C.
    copy->m_Flags = (GetFlags() & ~std::uint32_t(kFlagRecreateTextures | kFlagConstantSizeAndSeed | kFlagRuntimeCopy)) |
                    kFlagRecreateTextures | kFlagRuntimeCopy;
    copy->m_LoadingBehavior = m_LoadingBehavior;
    // Resolves again now that package, textures and inputs are filled in. The handle is not
    // copied, so the copy starts unlinked.
    copy->ResolveReferences(false);
    return copy;
}

// Brings procedural textures back after a device reload. Baked or generated uploads have their
// format reset and, when loading, are regenerated.
void ProceduralMaterial::ReloadAllOnDevice(bool unload, bool load)
{
    std::vector<int> materials;
    if (Object::FindAllDerivedObjects(kClassID, &materials, true) == 0)
        return;
    // Outstanding jobs finish first, so that none is working on a texture while its upload state
    // is changed.
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->WaitForLoadBatch(nullptr);
    for (int instanceID : materials)
    {
        // Instance IDs were collected and not pointers, so a material that has since gone comes
        // back null and is skipped.
        auto* material = static_cast<ProceduralMaterial*>(Object::IDToPointer(instanceID));
        if (material == nullptr)
            continue;
        bool regenerate = false;
        for (ProceduralTexture* texture : material->m_ResolvedTextures)
        {
            if (texture == nullptr)
                continue;
            const int state = texture->GetUploadState();
            if (state == ProceduralTexture::kUploadedBakedData || state == ProceduralTexture::kUploadedGenerated)
            {
                texture->ResetUploadedFormat();
                regenerate = regenerate || load;
            }
        }
        // Textures are handled directly when generation will not replace them. A pure unload
        // (true, false) drops them, and a material without its package uploads what it holds. For
        // a reload (true, true) of an ordinary material this is skipped, and the regeneration
        // below supplies the new contents.
        if (material->m_LoadingBehavior == kLoadNoPackage || (unload && !load))
            for (ProceduralTexture* texture : material->m_ResolvedTextures)
            {
                if (texture == nullptr)
                    continue;
                if (unload)
                    texture->UnloadFromGfxDevice(false);
                if (load)
                    texture->UploadToGfxDevice();
            }
        if (regenerate)
            material->RequestRegeneration();
    }
    // Waits for the generations requested above, so the new textures are ready when the reload
    // returns.
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->WaitForLoadBatch(nullptr);
}
