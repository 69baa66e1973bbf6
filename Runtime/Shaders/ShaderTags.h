#pragma once
// Shader tag texts ("Queue" = "Transparent", "LIGHTMODE" = ...) interned into
// one process-wide registry: keys and values share one space of dense IDs
// (0, 1, ... in order of first registration, never reused). Texts compare
// without ASCII case; the first spelling is kept. Main thread only.
#include <map>
#include <string>
#include <string_view>

// Tag-key ID -> tag-value ID of one subshader or pass.
class ShaderTagMap
{
public:
    using Map = std::map<int, int>;

    // The value ID of the key, or -1.
    int Find(int key) const;
    // A later tag with the same key replaces the earlier value.
    void Set(int key, int value) { m_Tags[key] = value; }
    // Adds every pair of other whose key is not present yet.
    void InsertMissing(const ShaderTagMap& other) { m_Tags.insert(other.m_Tags.begin(), other.m_Tags.end()); }

    const Map& GetMap() const { return m_Tags; }
    size_t size() const { return m_Tags.size(); }
    bool empty() const { return m_Tags.empty(); }

private:
    Map m_Tags;
};

namespace ZudadoDor
{
// Registers the text when it is new.
int GetShaderTagID(std::string_view name);
// The registered text, or "<unknown tag>".
std::string GetShaderTagName(int id);
} // namespace ZudadoDor

// Empties the tag registry (IDs already handed out stay unused).
void CleanupShaderTags();

// Engine shutdown: the property names (and built-in name tables), the tags,
// then the keywords. Registered at order 0; running it twice is harmless.
void CleanupShaderNameRegistries();
