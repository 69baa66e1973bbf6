#pragma once
// Test support: builds a content folder into a bundle in this process, with
// the engine and the player's script hooks up as the player has them (the
// game's script images too, when given), and stops the engine afterwards so
// the player can boot the bundle.
#include <string>

void BuildPlayerBundle(const std::string& contentFolder, const std::string& bundleFolder,
                       void (*registerGameImages)() = nullptr);
