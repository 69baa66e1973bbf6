#pragma once
// Test support: a script object whose registered methods record what the
// game server client's callbacks receive, and the one-time registration of
// the test image "GameDataTests.dll" that holds it.
#include <string>
#include <vector>

#include "Game/Data/ConnectionManager.h"
#include "Game/Data/UserWrapper.h"

namespace DataTests
{
class ReplyRecorder : public System::Object
{
public:
    std::vector<std::string> texts;
    std::vector<std::string> errors;
    std::vector<Ref<SyncDataObject>> records;
    std::vector<int32_t> numbers;
    std::vector<bool> flags;
    std::vector<std::string> promos;  // "flag|android|ios|image"
    int done = 0;
    std::vector<Ref<UserWrapper>> users;

    void Text(Ref<System::String> text);
    void Error(Ref<System::String> text);
    void Record(Ref<SyncDataObject> record);
    void Number(int32_t value);
    void Flag(bool value);
    void Promo(bool show, Ref<System::String> android, Ref<System::String> ios, Ref<System::String> image);
    void Done() { ++done; }
    void UserSeen(Ref<UserWrapper> user) { users.push_back(user); }

    Ref<ConnectionManager::TextCallback> OnText();
    Ref<ConnectionManager::TextCallback> OnError();
    Ref<ConnectionManager::SyncCallback> OnRecord();
    Ref<System::Action<int32_t>> OnNumber();
    Ref<System::Action<bool>> OnFlag();
    Ref<ConnectionManager::PromoCallback> OnPromo();
    Ref<ConnectionManager::DoneCallback> OnDone();
    // Every callback heard, for waiting.
    size_t Heard() const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ReplyRecorder>& b);
};

void RegisterDataTestImage();
} // namespace DataTests
