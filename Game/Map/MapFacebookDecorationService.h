#pragma once
// BrenvikRuvov.Map.MapFacebookDecorationService: the map's decorations from
// the player's social-network friends who also play. After the login it
// fetches the friends list, downloads each friend's profile picture and
// pins to a level the picture of one friend whose highest level it is.
// Only the first fetch session of the process runs; it starts over every
// 300 s, and each completed friends step reloads the map scene when that
// is the loaded scene. Everything stays in memory.
#include <map>
#include <string>
#include <vector>

#include "Game/Data/FB.h"
#include "Game/Data/User.h"
#include "Game/Kit/ZQUSingleton.h"
#include "Game/Map/IDecorationService.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Events/RuvovAction.h"

namespace BrenvikRuvov::Map
{
class MapFacebookDecorationService : public ZQUSingleton<MapFacebookDecorationService>, public IDecorationService
{
public:
    using NewContentHandler = DivivUvozev::Events::RuvovAction;

    static constexpr float kLoginPollSeconds = 30.0f;
    static constexpr float kFriendsPollSeconds = 5.0f;
    static constexpr float kRefreshSeconds = 300.0f;

    static inline bool _gotFacebookInfo = false;
    static void ResetStatics() { _gotFacebookInfo = false; }

    DivivUvozev::ScriptEvent<NewContentHandler> OnHasNewContent;
    void add_OnHasNewContent(const Ref<NewContentHandler>& h) { OnHasNewContent += h; }
    void remove_OnHasNewContent(const Ref<NewContentHandler>& h) { OnHasNewContent -= h; }

    bool HasNewContent() const override { return _hasNewContent; }
    void set_HasNewContent(bool value) override { _hasNewContent = value; }
    IDecorationService* GetImplementation() override { return Instance().Get(); }
    Ref<DivivUvozev::Sprite> GetTexturePerLevel(int32_t level) override;
    void UpdateTexturePerLevel(int32_t level, Ref<DivivUvozev::Sprite> sprite) override;
    Ref<DivivUvozev::Sprite> GetTexturePerName(Ref<System::String> name) override;
    void UpdateTexturePerName(Ref<System::String> name, Ref<DivivUvozev::Sprite> sprite) override;

    static bool IsFacebookConnected();
    void Init();
    void OnEnable();
    void OnDisable() {}
    void StartFetchFacebookInfo();
    void OnFBLogin();
    Ref<System::Collections::IEnumerator> WaitForFacebookLoginCoro();
    Ref<System::Collections::IEnumerator> GetFacebookFriendsInformation(Ref<System::Object> player);
    void GetProfilePicture(Ref<System::String> facebookId);
    // The answer of the picture request for one friend.
    void OnProfilePicture(const std::string& facebookId, Ref<FBResult> result);
    void AddPlayingFriendtoLevel(int32_t level, Ref<System::String> facebookId);
    // One friend of the level's list, drawn from 0 to count - 1 (exclusive); null without a list.
    Ref<System::String> UsePlayingFriendtoLevel(int32_t level);

    // The graph path of a friend's picture, the id percent-encoded as one segment.
    static Ref<System::String> PicturePath(const Ref<System::String>& facebookId);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapFacebookDecorationService>& b);
    static void RegisterHelperClasses(ScriptRuntime::Image& image);

protected:
    void Awake() override;

private:
    void StartSession(const Ref<System::Object>& player);
    void FriendsStep();
    Ref<NewContentHandler> FetchHandler();

    std::map<int32_t, Ref<DivivUvozev::Sprite>> _texturesPerLevel;
    std::map<std::string, Ref<DivivUvozev::Sprite>> _texturesPerName;
    std::map<std::string, Ref<User>> _friendsDict;
    std::map<int32_t, std::vector<std::string>> _PlayingFriendsOnLevelDict;
    std::map<std::string, Ref<DivivUvozev::Sprite>> _facebookIdsSprite;
    bool _isInFetchingSession = false;
    bool _hasNewContent = false;
};
} // namespace BrenvikRuvov::Map
