#pragma once
// The store screens' reading of the level data: the power-up price nodes
// ("Defaults" / "Global" / "PowerUpManagement" / "powerUpStore" / node) and
// typed entries of a node. A missing key raises KeyNotFoundException, an
// entry of another kind InvalidCastException, and a negative amount (it
// would pay the player) FormatException; callers let the error end their
// reading there.
#include <string>
#include "Sdk/Scripts/PropertyListReader.h"

namespace StoreLevelData
{
using Dictionary = Brenvik::Plugins::ZOLT::PropertyListDictionary;

// The price node of one power-up in this copy of the level data.
Ref<Dictionary> PowerUpNode(const Ref<Dictionary>& levelData, const char* nodeName);
// A whole number of at least 0.
int32_t Amount(const Ref<Dictionary>& node, const std::string& key);
Ref<System::String> Text(const Ref<Dictionary>& node, const std::string& key);
// a + b for coin balances, held at the 32-bit limits instead of wrapping.
int32_t AddCoins(int32_t a, int32_t b);
} // namespace StoreLevelData
