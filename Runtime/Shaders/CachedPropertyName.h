#pragma once
// A property name that code keeps for good, such as "_MainTex" for every
// draw: interned on first use and again after each cleanup of the name
// table (which hands out new values), so it stays right across restarts of
// the shader system. Main thread only, as the table is.
#include "Runtime/Shaders/FastPropertyName.h"

class CachedPropertyName
{
public:
    explicit constexpr CachedPropertyName(const char* text) : m_Text(text) {}
    FastPropertyName Get() const;
    operator FastPropertyName() const { return Get(); }

private:
    const char* m_Text;
    mutable FastPropertyName m_Name;
    mutable uint32_t m_TableGeneration = 0;
};

// Counts the name table's cleanups, from 1.
uint32_t GetFastPropertyNameTableGeneration();
