/*
 * Hands each of the four visitors to TransferObject, so writing, reading, ID remapping and type
 * tree building share one entry point, and registers the class under its type name.
 */
#include "Runtime/Shaders/CGProgram.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"

void CGProgram::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void CGProgram::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void CGProgram::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void CGProgram::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void CGProgram::RegisterClass() { RegisterObjectClass<CGProgram>("CGProgram", false); }
