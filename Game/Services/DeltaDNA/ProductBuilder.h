#pragma once
// ProductBuilder: what a transaction receives or spends, as a list of real
// currency amounts, virtual currency amounts and items, in the order added.
#include <cstdint>
#include <string>
#include <vector>

namespace DeltaDNA
{
class ProductBuilder
{
public:
    enum class Kind
    {
        RealCurrency,
        VirtualCurrency,
        Item,
    };
    struct Entry
    {
        Kind kind;
        std::string name;  // the currency type for real currency
        std::string type;  // empty for real currency
        int32_t amount;
        bool operator==(const Entry&) const = default;
    };

    ProductBuilder& AddRealCurrency(std::string currencyType, int32_t amount);
    ProductBuilder& AddVirtualCurrency(std::string name, std::string type, int32_t amount);
    ProductBuilder& AddItem(std::string name, std::string type, int32_t amount);

    const std::vector<Entry>& Entries() const { return m_Entries; }
    bool operator==(const ProductBuilder&) const = default;

private:
    std::vector<Entry> m_Entries;
};
} // namespace DeltaDNA
