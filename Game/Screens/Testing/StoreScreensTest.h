#pragma once
// Test support: the services test bundle with the shipped store screens
// (the "Store", "UpgradesStore", "StoreTutorialOverlay" and "NewPowerup"
// prefabs and their art) and a first scene holding the interface canvas
// "Canvas" and an event system; level data written by the test.
#include <string>

#include "Game/Data/UserWrapper.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"

// The first scene: a camera, an event system, and "Canvas" scaled from the
// 1536x2048 reference to the screen's width.
extern const char* const kStoreTestScene;

// Copies the store screens' prefabs, art and the built-in resources from the
// project's content into contentFolder.
void CopyStoreScreens(const std::string& contentFolder);
// Patches the written managers: the interface assembly and the level controller's tag "GameController".
void AddStoreManagers(const std::string& contentFolder);

// The whole bundle: the store screens, the kit's overlay, the scene above
// first (named "Kit", a level to the stores) and again as "MapScene", and the
// services bundle's SDK files; false with the builder's output in `output`.
bool BuildStoreScreensBundle(const std::string& contentFolder, const std::string& bundleFolder, std::string& output);
// After the boot: the script assemblies the screens' classes live in.
void UseStoreAssemblies();
// Replaces the booted bundle's level data; the SDK's level-data service
// reads it afresh.
void UseStoreLevelData(const std::string& bundleFolder, const std::string& plist);

// The level data's "Info" with this "powerUpStore" body and these top-level entries, as plist XML.
std::string StoreLevelDataPlist(const std::string& powerUpStore, const std::string& topLevel = "");
// A powerUpStore node: its unlock "level" and, for levels L 1 to 5, "priceL" = start * L and
// "descriptionL" = the node's name, a space and L.
std::string StorePriceNode(const std::string& node, int32_t start, int32_t unlockLevel = 1);

class StoreScreensTest : public ServicesPlayerTest
{
protected:
    bool WriteBundle(const std::string& folder) override;
    void SetUp() override;

    // Replaces the level data and restarts the SDK wrapper so it reads it.
    void UseLevelData(const std::string& plist);
    // A new player's record (every upgrade at level 1) with these coins, and
    // an open level of `openLevel` (all lower levels finished).
    Ref<UserWrapper> SetPlayer(int32_t coins, int32_t openLevel);
    // Messages logged as errors or exceptions that hold the text.
    size_t MessagesHolding(const std::string& text) const;
};
