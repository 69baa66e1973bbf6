/*
 * Collects currencies and items in a single list, so entries of different kinds keep the order in
 * which they were added; each call returns the builder for chaining.
 */
#include "Game/Services/DeltaDNA/ProductBuilder.h"

#include <utility>

namespace DeltaDNA
{
ProductBuilder& ProductBuilder::AddRealCurrency(std::string currencyType, int32_t amount)
{
    // The currency type fills the name's place and the type stays empty.
    m_Entries.push_back({Kind::RealCurrency, std::move(currencyType), std::string(), amount});
    return *this;
}

ProductBuilder& ProductBuilder::AddVirtualCurrency(std::string name, std::string type, int32_t amount)
{
    m_Entries.push_back({Kind::VirtualCurrency, std::move(name), std::move(type), amount});
    return *this;
}

ProductBuilder& ProductBuilder::AddItem(std::string name, std::string type, int32_t amount)
{
    m_Entries.push_back({Kind::Item, std::move(name), std::move(type), amount});
    return *this;
}
} // namespace DeltaDNA
