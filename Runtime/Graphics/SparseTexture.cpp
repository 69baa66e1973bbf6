/*
 * Frees the texture's device side when there is one and binds the shared Transfer template to each
 * transfer kind.
 */
#include "Runtime/Graphics/SparseTexture.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"

void SparseTexture::DeleteGfxTexture()
{
    if (!m_Created)
        return;
    // The device can already be gone; then only the flag is cleared, so a repeated call does
    // nothing either way.
    if (GfxDevice* device = GetUncheckedGfxDevice())
        device->DeleteTexture(m_TexID);
    m_Created = false;
}

void SparseTexture::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void SparseTexture::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void SparseTexture::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void SparseTexture::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void SparseTexture::RegisterClass() { RegisterObjectClass<SparseTexture>("SparseTexture", false); }
