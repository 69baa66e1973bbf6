/*
 * Registers, stores and limits one friction and bounciness pair. A single Transfer template serves
 * all four archive kinds, so a field added there reaches writing, reading, reference remapping and
 * the type tree together.
 */
#include "Runtime/Physics2D/PhysicsMaterial2D.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"

#include <algorithm>

void PhysicsMaterial2D::RegisterClass() { RegisterObjectClass<PhysicsMaterial2D>("PhysicsMaterial2D", false); }

template<class TransferFunction> void PhysicsMaterial2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(friction, "friction", 0x800);
    transfer.Transfer(bounciness, "bounciness", 0x800);
}

void PhysicsMaterial2D::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void PhysicsMaterial2D::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void PhysicsMaterial2D::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void PhysicsMaterial2D::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void PhysicsMaterial2D::Reset()
{
    Super::Reset();
    friction = 0.4f;
    bounciness = 0.0f;
}

void PhysicsMaterial2D::CheckConsistency()
{
    Super::CheckConsistency();
    // Values inside the range are kept as they are; a stored friction of -1 becomes 0 and one of
    // 200000 becomes 100000.
    friction = std::clamp(friction, 0.0f, kMaxValue);
    bounciness = std::clamp(bounciness, 0.0f, kMaxValue);
}
