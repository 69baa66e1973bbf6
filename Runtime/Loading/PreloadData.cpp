/*
 * Registers PreloadData and passes its asset list through each kind of transfer: writing, reading,
 * reference remapping and type trees.
 */
#include "Runtime/Loading/PreloadData.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"

void PreloadData::RegisterClass()
{
    RegisterObjectClass<PreloadData>("PreloadData", false);
}

// One body serves all four overloads below, so the field order, base class first, is the same when
// writing and reading.
template<class TransferFunction> void PreloadData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Assets, "m_Assets");
}

void PreloadData::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void PreloadData::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void PreloadData::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void PreloadData::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
