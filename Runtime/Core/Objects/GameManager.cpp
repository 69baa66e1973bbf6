/*
 * Registers the three manager bases, gives two of them their type-tree transfer and takes a dying
 * manager out of the context table.
 */
#include "Runtime/Core/Objects/GameManager.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"

GameManager::~GameManager()
{
    // The loop does not stop at the first match, so no slot is left pointing at freed memory; a
    // manager held in no slot changes nothing.
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        if (GetManagerPtrFromContext(slot) == this)
            SetManagerPtrInContext(slot, nullptr);
}

void GameManager::RegisterClass() { RegisterObjectClass<GameManager>("GameManager", true); }
void GlobalGameManager::RegisterClass() { RegisterObjectClass<GlobalGameManager>("GlobalGameManager", true); }
void LevelGameManager::RegisterClass() { RegisterObjectClass<LevelGameManager>("LevelGameManager", true); }

void GlobalGameManager::VirtualTransfer(TypeTreeTransfer& transfer) { transfer.Transfer(*this, "Base"); }
void LevelGameManager::VirtualTransfer(TypeTreeTransfer& transfer) { transfer.Transfer(*this, "Base"); }
