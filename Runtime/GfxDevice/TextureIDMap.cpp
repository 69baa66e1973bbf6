#include "Runtime/GfxDevice/TextureIDMap.h"

#include <memory>
#include <sparsehash/dense_hash_map>

namespace
{
constexpr TextureID kEmptyID = -1;
constexpr TextureID kDeletedID = -2;

// Texture IDs are small, dense integers: they hash to themselves.
struct IdentityHash
{
    size_t operator()(TextureID id) const { return static_cast<size_t>(id); }
};

using Map = google::dense_hash_map<TextureID, TextureHandle, IdentityHash>;

std::unique_ptr<Map> gMap; // destroyed at exit

bool IsUsableID(TextureID id) { return gMap && id != kEmptyID && id != kDeletedID; }
} // namespace

void TextureIDMap::Initialize()
{
    if (gMap)
        return;
    gMap = std::make_unique<Map>();
    gMap->set_empty_key(kEmptyID);
    gMap->set_deleted_key(kDeletedID);
}

bool TextureIDMap::IsInitialized() { return gMap != nullptr; }

bool TextureIDMap::Set(TextureID id, TextureHandle handle)
{
    if (!IsUsableID(id))
        return false;
    (*gMap)[id] = handle;
    return true;
}

TextureHandle TextureIDMap::Query(TextureID id)
{
    if (!IsUsableID(id))
        return 0;
    auto found = gMap->find(id);
    return found != gMap->end() ? found->second : 0;
}

void TextureIDMap::Remove(TextureID id)
{
    if (IsUsableID(id))
        gMap->erase(id);
}
