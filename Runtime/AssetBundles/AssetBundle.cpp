/*
 * Ties a bundle object to the stream its files came from by holding one reference, and routes the
 * transfer kinds to the shared TransferObject template.
 */
#include "Runtime/AssetBundles/AssetBundle.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/WebStream/WebStream.h"

AssetBundle::AssetBundle(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    SetHideFlags(4);
}

AssetBundle::~AssetBundle()
{
    // Setting null gives back the reference held, if any.
    SetSourceStream(nullptr);
}

void AssetBundle::SetSourceStream(WebStream* stream)
{
    // Retaining first keeps the stream alive when the same one is set again.
    if (stream != nullptr)
        stream->Retain();
    if (m_SourceStream != nullptr)
        m_SourceStream->Release();
    m_SourceStream = stream;
}

void AssetBundle::RegisterClass() { RegisterObjectClass<AssetBundle>("AssetBundle", false); }

void AssetBundle::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void AssetBundle::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void AssetBundle::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void AssetBundle::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
