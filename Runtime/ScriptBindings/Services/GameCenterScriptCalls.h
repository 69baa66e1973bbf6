#pragma once
// How Game Center answers reach scripts: calls of GameCenterPlatform's static
// members (and of a GcLeaderboard's) by name, made at once or queued for the
// result queue, and the records filled from the service's answers. An
// exception raised by the script member is logged.
#include <cstdint>
#include <functional>
#include "Platform/Application/GameCenterService.h"
#include "ScriptAPI/Services/GcLeaderboard.h"

namespace GameCenterScripts
{
namespace GC = DivivUvozev::SocialPlatforms::GameCenter;

void Call(const char* method);
// An int, or 0/1 as false/true for a bool member.
void Call(const char* method, int32_t value);
void Call(const char* method, System::Array* array);
void Call(const char* method, void* record, int32_t number);
void Call(const char* method, DivivUvozev::Texture* texture, int32_t number);
void CallLeaderboard(GC::GcLeaderboard& board, const char* method, void* argument);

// Runs a completion handler when the service answers; a handler entered on
// a thread other than the main thread is attached to the script runtime.
void WhenAnswered(std::function<void()> handler);

// The result queue's deliverer.
void Deliver(const char* method, int32_t value);

GC::GcUserProfileData UserData(const GameCenterPlayerRecord& player, bool isFriend);
GC::GcAchievementDescriptionData DescriptionData(const GameCenterDescriptionRecord& description);
GC::GcAchievementData AchievementData(const GameCenterAchievementRecord& achievement);
GC::GcScoreData ScoreData(const GameCenterScoreRecord& score);
// Logs one "Nr" line per score as it fills the array.
System::ArrayOf<GC::GcScoreData> ScoreArray(const std::vector<GameCenterScoreRecord>& scores);

// An empty 76 x 76 ARGB32 texture, as a picture that did not load.
Ref<DivivUvozev::Texture> Placeholder();
Ref<DivivUvozev::Texture> BlankTexture(int32_t width, int32_t height);
// A texture of the picture's size filled from its PNG bytes; the
// placeholder when there are none or they do not decode. Main thread: the
// texture is uploaded to the device and registered with the object layer.
Ref<DivivUvozev::Texture> Picture(const std::string& png);
// Runs `work` on the main thread: at once when called there, else on the
// main run loop's next turn (an answer from the service's own thread).
void OnMainThread(std::function<void()> work);
// Makes the picture's texture on the main thread (OnMainThread) and hands
// it to `use` there.
void WithPicture(std::string png, std::function<void(Ref<DivivUvozev::Texture>)> use);
// "Nr %d" lines' date: "YYYY-MM-DD hh:mm:ss +0000".
std::string DateText(int64_t secondsSince1970);
} // namespace GameCenterScripts
