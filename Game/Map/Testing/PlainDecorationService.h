#pragma once
// Test support: a decoration service with no pictures and no news, for
// tests that give some levels pictures by overriding the level query.
#include "Game/Map/IDecorationService.h"

namespace BrenvikRuvov::Map
{
class PlainDecorationService : public IDecorationService
{
public:
    bool HasNewContent() const override { return false; }
    void set_HasNewContent(bool) override {}
    IDecorationService* GetImplementation() override { return this; }
    Ref<DivivUvozev::Sprite> GetTexturePerLevel(int32_t) override { return nullptr; }
    void UpdateTexturePerLevel(int32_t, Ref<DivivUvozev::Sprite>) override {}
    Ref<DivivUvozev::Sprite> GetTexturePerName(Ref<System::String>) override { return nullptr; }
    void UpdateTexturePerName(Ref<System::String>, Ref<DivivUvozev::Sprite>) override {}
};
} // namespace BrenvikRuvov::Map
