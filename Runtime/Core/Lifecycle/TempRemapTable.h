#pragma once
// Source instance ID -> copy instance ID, kept sorted by source, in temporary
// memory. An existing pair is never overwritten.
#include <cstdint>
#include <utility>

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Serialize/GenerateIDFunctor.h"

class TempRemapTable
{
public:
    using Pair = std::pair<int32_t, int32_t>;

    TempRemapTable() : m_Pairs(kMemTempAlloc) {}
    void Reserve(size_t count) { m_Pairs.reserve(count); }
    // False when the key was present already (or memory ran out).
    bool Insert(int32_t source, int32_t copy);
    // The copy of `source`, or 0.
    int32_t Find(int32_t source) const;

    size_t size() const { return m_Pairs.size(); }
    const Pair* begin() const { return m_Pairs.begin(); }
    const Pair* end() const { return m_Pairs.end(); }

private:
    const Pair* LowerBound(int32_t source) const;
    DynamicArray<Pair> m_Pairs;
};

// Redirects references to sources onto their copies; others stay. Meta
// flags are ignored: strong and weak references alike.
class RemapFunctorTempRemapTable : public GenerateIDFunctor
{
public:
    explicit RemapFunctorTempRemapTable(const TempRemapTable& table) : m_Table(table) {}
    int GenerateInstanceID(int oldInstanceID, TransferMetaFlags) override
    {
        const int32_t copy = m_Table.Find(oldInstanceID);
        return copy != 0 ? copy : oldInstanceID;
    }

private:
    const TempRemapTable& m_Table;
};
