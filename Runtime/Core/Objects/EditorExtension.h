#pragma once
// The base of game objects, components and named objects; adds nothing.
#include "Runtime/Core/Objects/Object.h"

class EditorExtension : public Object
{
public:
    using Super = Object;
    static constexpr int kClassID = 18;

    EditorExtension(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }

    static void RegisterClass();
};
