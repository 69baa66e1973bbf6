#pragma once
// The renderer fields at the head of a derived renderer's stored form: the
// binary visitors go through the renderer's own entry points; a type tree
// is built inside the derived object's root node.
#include "Runtime/Renderers/Renderer.h"

template<class Derived, class TransferFunction> void TransferRendererPart(Derived& renderer, TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        renderer.Renderer::Transfer(transfer);
    else
        renderer.Renderer::VirtualTransfer(transfer);
}
