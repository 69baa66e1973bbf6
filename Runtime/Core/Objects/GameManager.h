#pragma once
// The three abstract bases of the engine's singleton managers. A manager's
// destruction empties every manager-context slot that holds it.
#include "Runtime/Core/Objects/Object.h"

class GameManager : public Object
{
public:
    using Super = Object;
    static constexpr int kClassID = 9;

    GameManager(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}
    ~GameManager() override;
    int GetClassIDVirtual() const override { return kClassID; }

    virtual void NetworkShutdown() {}
    virtual void NetworkUpdate() {}

    static void RegisterClass();
};

// Loaded once per process from the main data file.
class GlobalGameManager : public GameManager
{
public:
    using Super = GameManager;
    static constexpr int kClassID = 6;

    GlobalGameManager(MemoryLabel label, ObjectCreationMode mode) : GameManager(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    // A manager's name is always its class name.
    const char* GetName() const override { return GetClassName(); }
    static const char* GetTypeString() { return "GlobalGameManager"; }
    // No fields of its own; concrete managers replace these.
    void VirtualTransfer(BinaryWriteTransfer&) override {}
    void VirtualTransfer(BinaryReadTransfer&) override {}
    void VirtualTransfer(PPtrRemapTransfer&) override {}
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    static void RegisterClass();
};

// Belongs to the loaded level; replaced by each level load.
class LevelGameManager : public GameManager
{
public:
    using Super = GameManager;
    static constexpr int kClassID = 3;

    LevelGameManager(MemoryLabel label, ObjectCreationMode mode) : GameManager(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    const char* GetName() const override { return GetClassName(); }
    static const char* GetTypeString() { return "LevelGameManager"; }
    // No fields of its own; concrete managers replace these.
    void VirtualTransfer(BinaryWriteTransfer&) override {}
    void VirtualTransfer(BinaryReadTransfer&) override {}
    void VirtualTransfer(PPtrRemapTransfer&) override {}
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    static void RegisterClass();
};
