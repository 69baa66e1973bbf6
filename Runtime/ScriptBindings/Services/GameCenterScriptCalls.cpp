/*
 * Carries native Game Center answers into managed code by looking up script methods by name and
 * parameter count and invoking them through the script runtime. The static calls all end in one
 * invoke helper, which logs a script exception and returns normally, so a failing script member
 * does not stop the native caller. Record builders turn service structs into script value types
 * that are then passed as arguments. Texture building must happen on the main thread, so pictures
 * go through a helper that runs the work there at once or posts it to the run loop.
 */
#include "Runtime/ScriptBindings/Services/GameCenterScriptCalls.h"
#include <cstring>
#include <ctime>
#include "Platform/Application/GameCenterResultQueue.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/CreateTextureFromCode.h"
#include "Runtime/Graphics/LoadMemoryBufferIntoTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Mono/LogScriptingException.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Scripting/ScopedThreadAttach.h"
#include "ScriptAPI/Core/Casts.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "ScriptAPI/Services/GameCenterPlatform.h"

namespace GameCenterScripts
{
namespace
{
constexpr int kARGB32 = 5;

// Matches on name and parameter count only, so of two overloads with the same count the first in
// the class's list wins. Returns null when nothing matches.
const ScriptRuntime::Method* FindMethod(const ScriptRuntime::Class* klass, const char* name, int parameters)
{
    for (const ScriptRuntime::Method& method : klass->methods)
        if (method.name == name && method.ParamCount() == parameters)
            return &method;
    return nullptr;
}

const ScriptRuntime::Class* PlatformClass() { return ScriptRuntime::ClassOf<GC::GameCenterPlatform>(); }

void Invoke(const ScriptRuntime::Method* method, void* target, void** args)
{
    // Callers may pass a failed lookup straight in; the call is then skipped.
    if (!method)
        return;
    Ref<System::Exception> exception;
    ScriptRuntime::Invoke(method, target, args, &exception);
    if (exception.Get())
        LogScriptingException(exception.Get(), 0, nullptr);
}

void InvokeStatic(const char* name, int parameters, void** args)
{
    const ScriptRuntime::Method* method = FindMethod(PlatformClass(), name, parameters);
    if (!method)
        ErrorString(std::string("Game Center answer to a missing script method ") + name);
    Invoke(method, nullptr, args);
}

Ref<System::String> Text(const std::string& text) { return ScriptingStringNew(text.c_str()); }
} // namespace

void Call(const char* method) { InvokeStatic(method, 0, nullptr); }

void Call(const char* method, int32_t value)
{
    // The lookup comes before the argument is built because the parameter's type decides which
    // variable the slot points at. A bool parameter gets the address of a real bool, so a value of
    // 2 arrives as true; otherwise the int's own address is passed.
    const ScriptRuntime::Method* found = FindMethod(PlatformClass(), method, 1);
    bool flag = value != 0;
    void* args[] = {found && found->params[0] == ScriptRuntime::TypeOf<bool>() ? static_cast<void*>(&flag)
                                                                                : static_cast<void*>(&value)};
    if (!found)
        ErrorString(std::string("Game Center answer to a missing script method ") + method);
    Invoke(found, nullptr, args);
}

void Call(const char* method, System::Array* array)
{
    void* args[] = {static_cast<System::Object*>(array)};
    InvokeStatic(method, 1, args);
}

void Call(const char* method, void* record, int32_t number)
{
    // The record pointer goes in as it is, while the number goes in by address; both need to stay
    // valid only until the invoke returns.
    void* args[] = {record, &number};
    InvokeStatic(method, 2, args);
}

void Call(const char* method, DivivUvozev::Texture* texture, int32_t number)
{
    void* args[] = {static_cast<System::Object*>(texture), &number};
    InvokeStatic(method, 2, args);
}

// `argument` follows the runtime's convention: the object pointer itself for a reference type, the
// address of the value for a value type such as the uint32_t given to SetMaxRange.
void CallLeaderboard(GC::GcLeaderboard& board, const char* method, void* argument)
{
    void* args[] = {argument};
    Invoke(FindMethod(board.GetClass(), method, 1), &board, args);
}

void WhenAnswered(std::function<void()> handler)
{
    GetGameCenterService().Answer([handler = std::move(handler)] {
        // The attachment is scoped to this block, so it covers the whole handler and ends after it
        // returns.
        ScopedThreadAttach attach(GetScriptingDomain());
        handler();
    });
}

void Deliver(const char* method, int32_t value)
{
    // The sentinel picks the overload without parameters, so that one value can never be delivered
    // as an argument.
    if (value == kGameCenterNoArgument)
        Call(method);
    else
        Call(method, value);
}

GC::GcUserProfileData UserData(const GameCenterPlayerRecord& player, bool isFriend)
{
    return {Text(player.alias), Text(player.playerID), isFriend ? 1 : 0, nullptr};
}

GC::GcAchievementDescriptionData DescriptionData(const GameCenterDescriptionRecord& d)
{
    return {Text(d.identifier), Text(d.title), nullptr, Text(d.achievedDescription), Text(d.unachievedDescription),
            d.hidden ? 1 : 0, d.maximumPoints};
}

GC::GcAchievementData AchievementData(const GameCenterAchievementRecord& a)
{
    return {Text(a.identifier), a.percentCompleted, a.completed ? 1 : 0, a.hidden ? 1 : 0,
            static_cast<int32_t>(a.lastReportedDate)};
}

GC::GcScoreData ScoreData(const GameCenterScoreRecord& s)
{
    // The script struct takes the 64-bit score as two 32-bit halves, low half first. Going through
    // unsigned keeps the shift free of sign extension: 4294967301 (2^32 + 5) gives low 5 and high
    // 1, and -1 gives -1 in both.
    const uint64_t value = static_cast<uint64_t>(s.value);
    return {Text(s.category),
            static_cast<int32_t>(static_cast<uint32_t>(value)),
            static_cast<int32_t>(static_cast<uint32_t>(value >> 32)),
            static_cast<int32_t>(s.date),
            Text(s.formattedValue),
            Text(s.playerID),
            s.rank};
}

System::ArrayOf<GC::GcScoreData> ScoreArray(const std::vector<GameCenterScoreRecord>& scores)
{
    // Sized up front and filled in the service's order; an empty vector gives an array with no
    // elements.
    auto array = System::ArrayOf<GC::GcScoreData>::New(scores.size());
    for (size_t i = 0; i < scores.size(); ++i)
    {
        const GameCenterScoreRecord& score = scores[i];
        LogPrintf("Nr %d: %s - %s - %s\n", static_cast<int>(i), score.playerID.c_str(), score.formattedValue.c_str(),
                  DateText(score.date).c_str());
        array[i] = ScoreData(score);
    }
    return array;
}

namespace
{
Ref<DivivUvozev::Texture> WrappedTexture(Texture2D* texture)
{
    // Without a device there is nothing to upload to; the pixels stay readable.
    if (IsGfxDeviceCreated())
        texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return Ref<DivivUvozev::Texture>(DivivUvozev::ScriptAs<DivivUvozev::Texture>(GetOrCreateScriptingWrapper(texture)));
}
} // namespace

Ref<DivivUvozev::Texture> BlankTexture(int32_t width, int32_t height)
{
    RUVOV_ASSERT(Thread::CurrentThreadIsMainThread());
    Texture2D* texture = CreateTexture2DFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // On failure the new texture is destroyed here, as no script wrapper refers to it yet, and the
    // caller gets null.
    if (!texture->InitTexture(width, height, kARGB32, 0, 1))
    {
        DestroySingleObject(texture);
        return nullptr;
    }
    return WrappedTexture(texture);
}

Ref<DivivUvozev::Texture> Picture(const std::string& png)
{
    RUVOV_ASSERT(Thread::CurrentThreadIsMainThread());
    if (png.empty())
        return Placeholder();
    // The decoder fills an existing texture, so one is created before it is known whether the
    // bytes decode. If they do not, it is destroyed before the placeholder is made.
    Texture2D* texture = CreateTexture2DFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad);
    if (!DecodePictureIntoTexture(*texture, png.data(), png.size()))
    {
        DestroySingleObject(texture);
        return Placeholder();
    }
    return WrappedTexture(texture);
}

// On the main thread `work` has finished when this returns; from another thread it has usually
// not, so whatever it captures must outlive the caller's scope.
void OnMainThread(std::function<void()> work)
{
    if (Thread::CurrentThreadIsMainThread())
        return work();
    // The delayed blocks are the run loop's only entry open to other threads.
    GetMainRunLoop().PostAfter(0, std::move(work));
}

void WithPicture(std::string png, std::function<void(Ref<DivivUvozev::Texture>)> use)
{
    // Both arguments are moved into the closure because it may run after the caller has returned.
    // `use` can receive null if even the placeholder could not be created.
    OnMainThread([png = std::move(png), use = std::move(use)] { use(Picture(png)); });
}

std::string DateText(int64_t secondsSince1970)
{
    const std::time_t seconds = static_cast<std::time_t>(secondsSince1970);
    std::tm utc{};
    // Converted as UTC, which is what makes the literal +0000 in the format true; 86400 gives
    // "1970-01-02 00:00:00 +0000". The _r form writes to the local struct instead of a shared one.
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S +0000", &utc);
    return text;
}

// Null when BlankTexture fails, and bound to the main thread by its assertion.
Ref<DivivUvozev::Texture> Placeholder() { return BlankTexture(76, 76); }
} // namespace GameCenterScripts
