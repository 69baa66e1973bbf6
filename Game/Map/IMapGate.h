#pragma once
// BrenvikRuvov.Map.IMapGate: a gate of the world map: the level it guards,
// its number, the keys that can open it (key name to parameters), whether
// it is open now, and its popup.
#include <cstdint>
#include "Game/Map/IMapGateKey.h"

namespace BrenvikRuvov::Map
{
class IMapGate
{
public:
    virtual ~IMapGate() = default;
    virtual int32_t Level() const = 0;
    virtual void set_Level(int32_t value) = 0;
    virtual int32_t Gate() const = 0;
    virtual void set_Gate(int32_t value) = 0;
    virtual bool IsOpen() = 0;
    virtual Ref<KeyDetails> KeyDictParam() const = 0;
    virtual void set_KeyDictParam(Ref<KeyDetails> value) = 0;
    virtual void OpenPopUp() = 0;
    virtual bool ShouldOpenPopUp() = 0;
    // Null when no command is registered under the name.
    virtual IMapGateKey* GetKeyCommand(const Ref<System::String>& keyName) = 0;
    // Null (and an error line) when the gate has no such key.
    virtual Ref<KeyDetails> GetKeyCommandDict(const Ref<System::String>& keyName) = 0;
};
} // namespace BrenvikRuvov::Map
