/*
 * Fills level decorations with friends' pictures, from login to sprite. Init either starts the
 * fetch or polls for the login, and the login service's event is another way in; these routes end
 * in the GetFacebookFriendsInformation coroutine. Each of its rounds empties the maps, waits for a
 * friends list and queues FriendsStep on the main thread, which sorts friends by level and
 * requests their pictures. The answers come back later, one by one, through FriendPictureAnswer
 * into _facebookIdsSprite. GetTexturePerLevel joins the two lazily when asked, so callers must
 * expect null until a picture has arrived.
 */
#include "Game/Map/MapFacebookDecorationService.h"

#include "Game/Data/BrenvikFacebook.h"
#include "Game/Data/BrenvikSocial.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Data/Util.h"
#include "Game/Data/ZQUFaceBookService.h"
#include "Game/Kit/KitText.h"
#include "Game/Map/MapDecorationService.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/YieldInstructions.h"
#include "ScriptAPI/Math/Random.h"

#include <algorithm>

namespace BrenvikRuvov::Map
{
namespace
{
Ref<System::String> FriendText(const std::string& text) { return System::String::New(text); }
void FriendLog(const std::string& text) { DivivUvozev::Debug::Log(FriendText(text)); }

// Every byte but letters, digits, '-', '_' and '~' as %XX, so the id stays one path segment.
std::string EncodeFriendSegment(const std::string& id)
{
    // The unsigned char matters for the table index: a byte such as 0xC3 stays 195 and gives
    // "%C3", where a signed char could index below zero. For "a/b" the slash is 0x2F, high half 2
    // and low half 15, so the result is "a%2Fb".
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : id)
    {
        // The dot is not in the plain set, so an id of ".." becomes "%2E%2E".
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '~';
        if (plain)
            out += static_cast<char>(c);
        else
            out += {'%', kHex[c >> 4], kHex[c & 15]};
    }
    return out;
}

template <class Key>
Ref<DivivUvozev::Sprite> FoundSprite(const std::map<Key, Ref<DivivUvozev::Sprite>>& sprites, const Key& key)
{
    // Uses find rather than operator[], so asking for a missing key adds no empty entry. Null
    // therefore means either no entry or a stored null sprite.
    const auto found = sprites.find(key);
    return found != sprites.end() ? found->second : nullptr;
}
} // namespace

// The picture request's answer, bound to the friend it asked for.
class FriendPictureAnswer : public System::Object
{
public:
    Ref<MapFacebookDecorationService> service;
    // The callback receives only the result, so the id has to travel with it. Several requests can
    // be pending at once, and each needs its own answer object or pictures would be filed under
    // the wrong friend.
    std::string facebookId;

    void OnAnswer(Ref<FBResult> result) { service->OnProfilePicture(facebookId, std::move(result)); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FriendPictureAnswer>& b)
    {
        b.Name("BrenvikRuvov.Map", "MapFacebookDecorationService/FriendPictureAnswer")
            .Method<&FriendPictureAnswer::OnAnswer>("OnAnswer");
    }
};

// A pinned sprite wins, so the random draw is not repeated once it has led to a picture and the
// level keeps the same friend until the next session. If the drawn friend's picture has not
// arrived, nothing is pinned and the next call draws again, perhaps another friend.
Ref<DivivUvozev::Sprite> MapFacebookDecorationService::GetTexturePerLevel(int32_t level)
{
    if (Ref<DivivUvozev::Sprite> pinned = FoundSprite(_texturesPerLevel, level); pinned != nullptr)
        return pinned;
    const Ref<System::String> id = UsePlayingFriendtoLevel(level);
    if (id == nullptr)
        return nullptr;
    Ref<DivivUvozev::Sprite> picture = FoundSprite(_facebookIdsSprite, id->ToUTF8());
    if (picture != nullptr)
        UpdateTexturePerLevel(level, picture);
    return picture;
}

// Replaces an earlier pin without asking. The pin lasts until StartSession clears the map.
void MapFacebookDecorationService::UpdateTexturePerLevel(int32_t level, Ref<DivivUvozev::Sprite> sprite)
{
    _texturesPerLevel[level] = std::move(sprite);
}

Ref<DivivUvozev::Sprite> MapFacebookDecorationService::GetTexturePerName(Ref<System::String> name)
{
    // The null test must come before ToUTF8, which needs a real string.
    return name == nullptr ? nullptr : FoundSprite(_texturesPerName, name->ToUTF8());
}

// The only place that fills _texturesPerName. The fetch adds nothing to it but empties it at the
// start of each session, so callers have to store their sprites again afterwards.
void MapFacebookDecorationService::UpdateTexturePerName(Ref<System::String> name, Ref<DivivUvozev::Sprite> sprite)
{
    _texturesPerName[KitText::Of(name)] = std::move(sprite);
}

bool MapFacebookDecorationService::IsFacebookConnected() { return FB::IsLoggedIn(); }

void MapFacebookDecorationService::Awake()
{
    ZQUSingleton<MapFacebookDecorationService>::Awake();
    Init();
}

void MapFacebookDecorationService::Init()
{
    if (IsFacebookConnected())
        OnFBLogin();
    else
        StartCoroutine(FriendText("WaitForFacebookLoginCoro"));
    // Comes after both branches, so Init ends with no new content announced, whichever was taken.
    _hasNewContent = false;
}

// Every call makes a new delegate for the same object and method. The removal in
// StartFetchFacebookInfo thus relies on delegates being equal by target and method, not by
// identity.
Ref<MapFacebookDecorationService::NewContentHandler> MapFacebookDecorationService::FetchHandler()
{
    return NewContentHandler::New<&MapFacebookDecorationService::StartFetchFacebookInfo>(
        Ref<MapFacebookDecorationService>(this));
}

void MapFacebookDecorationService::OnEnable()
{
    // Without a login service nothing is subscribed, and the fetch depends on the path begun in
    // Init.
    if (Ref<ZQUFaceBookService> login = ZQUFaceBookService::Instance(); login != nullptr)
        login->successfullLoginCompletedEvent += FetchHandler();
}

void MapFacebookDecorationService::StartFetchFacebookInfo()
{
    if (Ref<ZQUFaceBookService> login = ZQUFaceBookService::Instance(); login != nullptr)
        login->successfullLoginCompletedEvent -= FetchHandler();
    // The flag is up from StartSession until FriendsStep has been queued, which includes the whole
    // wait for a friends list. A login event in that span leaves the running session alone.
    if (_isInFetchingSession)
        return;
    // A poll left running would wake up to 30 s later, see the login and call OnFBLogin as well.
    StopCoroutine(FriendText("WaitForFacebookLoginCoro"));
    StopCoroutine(FriendText("GetFacebookFriendsInformation"));
    StartCoroutine(FriendText("GetFacebookFriendsInformation"), PersistenceManager::Instance()->User);
}

void MapFacebookDecorationService::OnFBLogin()
{
    DivivUvozev::Debug::LogWarning(FriendText("MapFacebookDecoration::OnFBLogin !"));
    const Ref<UserWrapper> current = BrenvikSocialServices::BrenvikSocial::CurrentUser();
    FriendLog("MapFacebookDecoration::OnFBLogin " + (current != nullptr ? KitText::Of(current->ToString()) : ""));
    // Tested again because this method can also be called from outside the login poll. A null user
    // may be passed on, since the coroutine uses the player only for its log lines.
    if (FB::IsLoggedIn())
        StartCoroutine(FriendText("GetFacebookFriendsInformation"), current);
}

// The login is tested before the first wait, so a player who is already logged in goes straight
// on. Otherwise a login is noticed up to kLoginPollSeconds late.
Ref<System::Collections::IEnumerator> MapFacebookDecorationService::WaitForFacebookLoginCoro()
{
    const std::string name = KitText::Of(gameObject()->name());
    FriendLog(name + "::WaitForFacebookLoginCoro !");
    while (!IsFacebookConnected())
    {
        FriendLog(name + "::WaitForFacebookLoginCoro ! not FB logged in !");
        co_yield DivivUvozev::WaitForSeconds::New(kLoginPollSeconds);
    }
    FriendLog(name + "::WaitForFacebookLoginCoro ! FB logged in !");
    OnFBLogin();
}

// Clearing these maps together is what makes a refresh take effect. FriendsStep skips ids still in
// _friendsDict, GetProfilePicture skips ids still in _facebookIdsSprite, and a friend who rose
// from level 12 to 15 would otherwise stay listed under 12 too. Pins go as well, so levels have no
// picture until new answers arrive.
void MapFacebookDecorationService::StartSession(const Ref<System::Object>& player)
{
    _isInFetchingSession = true;
    _texturesPerLevel.clear();
    _texturesPerName.clear();
    _friendsDict.clear();
    _PlayingFriendsOnLevelDict.clear();
    _facebookIdsSprite.clear();
    const Ref<UserWrapper> user = DivivUvozev::As<UserWrapper>(player);
    FriendLog("MapFacebookDecoration::GetFacebookFriendsInformation Logged in as: " +
              (user != nullptr ? KitText::Of(user->FirstName()) + " " + KitText::Of(user->LastName()) : " "));
}

Ref<System::Collections::IEnumerator> MapFacebookDecorationService::GetFacebookFriendsInformation(
    Ref<System::Object> player)
{
    const Ref<UserWrapper> user = DivivUvozev::As<UserWrapper>(player);
    FriendLog(std::string("MapFacebookDecoration::GetFacebookFriendsInformation:: Started ,fbinfo: ") +
              (_gotFacebookInfo ? "True" : "False"));
    FriendLog("MapFacebookDecoration::GetFacebookFriendsInformation:: player: " +
              (user != nullptr ? KitText::Of(user->ToString()) : std::string()));
    // The flag is static, so a later start returns here even on another instance, until
    // ResetStatics is called.
    if (_gotFacebookInfo)
        co_return;
    // Set before the first co_yield, so a start made while this one is waiting already finds it.
    _gotFacebookInfo = true;
    for (;;)
    {
        StartSession(player);
        for (;;)
        {
            // This list only ends the wait; FriendsStep reads PlayingFriends instead. A player
            // whose friends don't play passes this point, and the step then returns without doing
            // anything.
            const Ref<BrenvikSocialServices::BrenvikFacebook::UserList> friends =
                BrenvikSocialServices::BrenvikFacebook::Friends();
            if (friends != nullptr && friends->Count() > 0)
                break;
            DivivUvozev::Debug::LogWarning(FriendText(std::string("MapFacebookDecoration::GetFacebookFriendsInformation "
                                                                  "IsFacebookLogin:") +
                                                      (FB::IsLoggedIn() ? "True" : "False")));
            co_yield DivivUvozev::WaitForSeconds::New(kFriendsPollSeconds);
        }
        BrenvikSocialServices::BrenvikSocial::QueueOnMainThread(
            BrenvikSocialServices::BrenvikSocial::Action::New<&MapFacebookDecorationService::FriendsStep>(
                Ref<MapFacebookDecorationService>(this)));
        // The step was only queued above, so the flag may drop before the step has run.
        _isInFetchingSession = false;
        co_yield DivivUvozev::WaitForSeconds::New(kRefreshSeconds);
    }
}

void MapFacebookDecorationService::FriendsStep()
{
    const Ref<BrenvikSocialServices::BrenvikFacebook::UserList> friends =
        BrenvikSocialServices::BrenvikFacebook::PlayingFriends();
    if (friends == nullptr || friends->Count() < 1)
        return;
    for (const Ref<User>& mate : *friends)
    {
        if (mate == nullptr)
            continue;
        const Ref<System::String> id = FriendText(KitText::Of(mate->FacebookId()));
        // GetProfilePicture knows only pictures that have arrived, not pending ones, so this test
        // is what keeps a friend listed twice from being requested twice. The first record of an
        // id wins.
        if (_friendsDict.count(id->ToUTF8()) != 0)
            continue;
        _friendsDict[id->ToUTF8()] = mate;
        FriendLog("Friend: " + KitText::Of(mate->FacebookName()) + " " + id->ToUTF8() + " " +
                  std::to_string(mate->MaxLevel()));
        // The friend is listed before the picture is there, so GetTexturePerLevel can draw this id
        // and still return null for a while.
        AddPlayingFriendtoLevel(mate->MaxLevel(), id);
        FriendLog("--------enqueue--------" + id->ToUTF8());
        GetProfilePicture(id);
    }
    // Only the flag is raised here. OnHasNewContent is invoked per picture, in OnProfilePicture.
    _hasNewContent = true;
    if (KitText::Of(DivivUvozev::Application::loadedLevelName()) == "MapScene")
        DivivUvozev::Application::LoadLevel(FriendText("MapScene"));
}

void MapFacebookDecorationService::AddPlayingFriendtoLevel(int32_t level, Ref<System::String> facebookId)
{
    const std::string id = KitText::Of(facebookId);
    FriendLog("MapFacebookDecoration::AddPlayingFriendtoLevel add playing friend " + id + " to level " +
              std::to_string(level));
    // operator[] creates the empty list for a level seen for the first time. Adding an id once
    // keeps a friend from taking up two places in the random draw.
    std::vector<std::string>& onLevel = _PlayingFriendsOnLevelDict[level];
    if (std::find(onLevel.begin(), onLevel.end(), id) == onLevel.end())
        onLevel.push_back(id);
}

Ref<System::String> MapFacebookDecorationService::UsePlayingFriendtoLevel(int32_t level)
{
    const auto found = _PlayingFriendsOnLevelDict.find(level);
    // The empty test guards the draw below: a count of 0 would make the bound -1 and leave no
    // element to index.
    if (found == _PlayingFriendsOnLevelDict.end() || found->second.empty())
        return nullptr;
    // One friend gives Range(0, 0), which yields index 0; three give Range(0, 2), which yields 0
    // or 1.
    const int32_t count = static_cast<int32_t>(found->second.size());
    // The upper bound leaves out the last friend of a longer list, as the map always did.
    const int32_t index = DivivUvozev::Random::Range(0, count - 1);
    const std::string& id = found->second[static_cast<size_t>(index)];
    FriendLog("MapFacebookDecoration::UsePlayingFriendtoLevel " + std::to_string(level) +
              " Selected facebook friend id " + id);
    return FriendText(id);
}

Ref<System::String> MapFacebookDecorationService::PicturePath(const Ref<System::String>& facebookId)
{
    return BrenvikSocialServices::Util::GetPictureURL(FriendText(EncodeFriendSegment(KitText::Of(facebookId))),
                                                      std::nullopt, std::nullopt, nullptr);
}

void MapFacebookDecorationService::GetProfilePicture(Ref<System::String> facebookId)
{
    const std::string id = KitText::Of(facebookId);
    if (_facebookIdsSprite.count(id) != 0)
        return;
    FriendLog("------" + id);
    Ref<FriendPictureAnswer> answer = MakeRef<FriendPictureAnswer>();
    answer->service = Ref<MapFacebookDecorationService>(this);
    answer->facebookId = id;
    FB::API(PicturePath(facebookId), HttpMethod::GET, FB::FacebookDelegate::New<&FriendPictureAnswer::OnAnswer>(answer),
            nullptr);
}

// A null result, an error or a missing texture stores nothing, so GetProfilePicture can ask for
// the same id again.
void MapFacebookDecorationService::OnProfilePicture(const std::string& facebookId, Ref<FBResult> result)
{
    if (result == nullptr)
        return;
    if (result->Error != nullptr)
    {
        FriendLog("MapFacebookDecoration::gotFacebookPic ERROR! @ Fetch Profile Picture " + KitText::Of(result->Error));
        return;
    }
    FriendLog("------" + KitText::Of(FB::UserId()));
    if (result->Texture == nullptr)
        return;
    _facebookIdsSprite[facebookId] = WholeTextureSprite(result->Texture);
    FriendLog("Successfully retrieved friends profile picture. for " + facebookId);
    // The sprite and the flag are set before the event, so a handler that reads either one sees
    // the new state.
    _hasNewContent = true;
    OnHasNewContent.Invoke();
}

void MapFacebookDecorationService::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapFacebookDecorationService>& b)
{
    using S = MapFacebookDecorationService;
    // StartCoroutine and StopCoroutine look the two coroutines up by name, so their names here
    // must match the strings used above. NativeMembers lists the maps that hold Refs;
    // _PlayingFriendsOnLevelDict holds plain strings and is not among them.
    b.Name("BrenvikRuvov.Map", "MapFacebookDecorationService")
        .Base<ZQUSingleton<MapFacebookDecorationService>>()
        .Implements<IDecorationService>()
        .NativeMembers<&S::_texturesPerLevel, &S::_texturesPerName, &S::_friendsDict, &S::_facebookIdsSprite>()
        .Field("_isInFetchingSession", &S::_isInFetchingSession, ScriptRuntime::kFieldPrivate)
        .Field("OnHasNewContent", &S::OnHasNewContent, DivivUvozev::kEventField)
        .StaticField("_gotFacebookInfo", &S::_gotFacebookInfo)
        .Method<&S::Init>("Init")
        .Method<&S::OnEnable>("OnEnable")
        .Method<&S::OnDisable>("OnDisable")
        .Method<&S::StartFetchFacebookInfo>("StartFetchFacebookInfo")
        .Method<&S::OnFBLogin>("OnFBLogin")
        .Method<&S::WaitForFacebookLoginCoro>("WaitForFacebookLoginCoro")
        .Method<&S::GetFacebookFriendsInformation>("GetFacebookFriendsInformation")
        .Method<&S::GetProfilePicture>("GetProfilePicture")
        .Method<&S::AddPlayingFriendtoLevel>("AddPlayingFriendtoLevel")
        .Method<&S::UsePlayingFriendtoLevel>("UsePlayingFriendtoLevel")
        .Method<&S::FriendsStep>("FriendsStep")
        .Method<&S::GetTexturePerLevel>("GetTexturePerLevel")
        .Method<&S::UpdateTexturePerLevel>("UpdateTexturePerLevel")
        .Method<&S::GetTexturePerName>("GetTexturePerName")
        .Method<&S::UpdateTexturePerName>("UpdateTexturePerName");
}

// FriendPictureAnswer is defined only in this source file, so its registration has to be done
// here, where the type is visible.
void MapFacebookDecorationService::RegisterHelperClasses(ScriptRuntime::Image& image)
{
    ScriptRuntime::RegisterClass<FriendPictureAnswer>(image);
}
} // namespace BrenvikRuvov::Map
