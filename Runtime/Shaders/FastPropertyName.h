#pragma once
// The integer form of a shader property name: interned once in an engine-wide
// table so that lookups compare integers. Values: -1 no name; 0 to 0x3FFFFFFF
// ordinary names: first the engine's own names with fixed values
// (EnginePropertyNames.h), then others in order of first use (never reused);
// the top two bits 01, 10 and 11 tag a built-in vector, matrix or texture
// with its device index.
// Not thread-safe: names are interned from one thread at a time.
#include <cstdint>

struct FastPropertyName
{
    static constexpr uint32_t kBuiltinVectorTag = 0x40000000;
    static constexpr uint32_t kBuiltinMatrixTag = 0x80000000;
    static constexpr uint32_t kBuiltinTexEnvTag = 0xC0000000;
    static constexpr uint32_t kTagMask = 0xC0000000;
    static constexpr uint32_t kIndexMask = 0x3FFFFFFF;

    int index = -1;

    FastPropertyName() = default;
    explicit FastPropertyName(const char* name) { Init(name); }
    static constexpr FastPropertyName FromIndex(int value)
    {
        FastPropertyName name;
        name.index = value;
        return name;
    }

    // A null name gives -1.
    void Init(const char* name);
    // "<noninit>" for -1 and for values no name has.
    const char* GetName() const;

    bool IsValid() const { return index != -1; }
    bool IsBuiltin() const { return IsValid() && (static_cast<uint32_t>(index) & kTagMask) != 0; }
    bool IsBuiltinTexEnv() const
    {
        return IsBuiltin() && (static_cast<uint32_t>(index) & kTagMask) == kBuiltinTexEnvTag;
    }
    friend bool operator==(FastPropertyName a, FastPropertyName b) { return a.index == b.index; }
    friend bool operator<(FastPropertyName a, FastPropertyName b) { return a.index < b.index; }
};

// CRC-32 of the text with the top four bits cleared; animation bindings of
// material properties store it.
uint32_t ComputePropertyNameHash(const char* name);
// The value of the interned name with that hash (the last in name order when
// several match), or -1.
int FindPropertyNameByHash(uint32_t hash);
// Frees the table and the built-in tables at shutdown; values handed out so
// far are not handed out again, except the engine's fixed names, which keep
// theirs.
void CleanupFastPropertyNames();
