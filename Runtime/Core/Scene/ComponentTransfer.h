#pragma once
// The component's serialized form: its game object link, left out when the
// object is copied for cloning.
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Core/Scene/GameObject.h" // the link's instance ID reads the game object
#include "Runtime/Core/Scene/ScenePPtrTransfer.h"

template <class TransferFunction> void Ruvov::Component::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (!transfer.IsCloning())
        TransferCachedPPtr(transfer, m_GameObject, "m_GameObject", 0x10041);
}
