#pragma once
// Placed on the root of a tree prefab: before its mesh renderer draws, the
// wind of every wind zone over the renderer's bounds, turned into the
// object's rotation frame, becomes the renderer's only property "_Wind".
// Terrain trees get their wind from the tree renderer instead.
#include "Runtime/Core/Scene/Component.h"

class Tree : public Ruvov::Component
{
public:
    static constexpr int kClassID = 193;
    using Super = Ruvov::Component;

    Tree(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "Tree"; }
    static void RegisterClass();
    // Handles "OnWillRenderObject".
    static void InitializeClass();

    uint32_t CalculateSupportedMessages() override;
    void OnWillRenderObject();
};
