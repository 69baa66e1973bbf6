#pragma once
// File index translation of one file: a sorted vector of (key, value)
// pairs searched by bisection.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

class FileIndexRemap
{
public:
    // Null when the key is absent.
    const std::int32_t* Find(std::int32_t key) const
    {
        auto it = LowerBound(key);
        return it != m_Pairs.end() && it->first == key ? &it->second : nullptr;
    }
    // Inserts the key when absent, then sets its value.
    void Set(std::int32_t key, std::int32_t value)
    {
        auto it = LowerBound(key);
        if (it != m_Pairs.end() && it->first == key)
            it->second = value;
        else
            m_Pairs.insert(it, {key, value});
    }
    void clear() { m_Pairs.clear(); }
    bool empty() const { return m_Pairs.empty(); }
    std::size_t size() const { return m_Pairs.size(); }

private:
    using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;
    Pairs::const_iterator LowerBound(std::int32_t key) const
    {
        return std::lower_bound(m_Pairs.begin(), m_Pairs.end(), key, [](const auto& p, std::int32_t k) { return p.first < k; });
    }
    Pairs::iterator LowerBound(std::int32_t key)
    {
        return std::lower_bound(m_Pairs.begin(), m_Pairs.end(), key, [](const auto& p, std::int32_t k) { return p.first < k; });
    }

    Pairs m_Pairs;
};
