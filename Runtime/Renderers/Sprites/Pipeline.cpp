/*
 * Registers the component class and sends each of the four transfer kinds (write, read, reference
 * remap and type tree) through the same TransferObject call, so that they all agree on what is
 * serialized.
 */
#include "Runtime/Renderers/Sprites/Pipeline.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"

void Pipeline::RegisterClass() { RegisterObjectClass<Pipeline>("Pipeline", false); }

void Pipeline::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void Pipeline::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void Pipeline::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void Pipeline::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
