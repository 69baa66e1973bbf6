/*
 * Passes four video-player events of the event system on to the game through one service object.
 * Awake subscribes the handlers once the base has settled which object is the instance, each
 * handler raises the matching event of its own, and OnDestroy undoes the subscriptions before the
 * base's own teardown.
 */
#include "Sdk/Scripts/ZoltYouTubeListnerService.h"

#include "ScriptAPI/Core/Debug.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/ZoltListenerSubscription.h"

namespace Brenvik::Plugins::ZOLT
{
void ZoltYouTubeListnerService::OnLoad()
{
    // Logged before the event is raised, so the line stands ahead of whatever the listeners log in
    // response.
    DivivUvozev::Debug::Log(System::String::New("ZoltYouTubeListnerService::OnLoad"));
    onLoad.Invoke();
}

void ZoltYouTubeListnerService::OnError()
{
    DivivUvozev::Debug::Log(System::String::New("ZoltYouTubeListnerService::OnError"));
    onError.Invoke();
}

void ZoltYouTubeListnerService::OnClose()
{
    DivivUvozev::Debug::Log(System::String::New("ZoltYouTubeListnerService::OnClose"));
    onClose.Invoke();
}

void ZoltYouTubeListnerService::Awake()
{
    ZoltSingleton<ZoltYouTubeListnerService>::Awake();
    // Only the instance subscribes; a second object doing so would run its own handlers, and log,
    // for each notice as well.
    if (Instance().Get() != this)
        return;
    using S = ZoltYouTubeListnerService;
    ZoltSubscribe<&S::OnLoad>(&ZoltEventSystem::onYouTubeLoad, this);
    ZoltSubscribe<&S::OnError>(&ZoltEventSystem::onYouTubeError, this);
    ZoltSubscribe<&S::OnClose>(&ZoltEventSystem::onYouTubeClose, this);
    // This handler takes the video id, the path and the success flag, and forwards failed
    // downloads too, so listeners have to check the flag.
    ZoltSubscribe<&S::OnImageDownload>(&ZoltEventSystem::onYouTubeImageDownload, this);
}

void ZoltYouTubeListnerService::OnDestroy()
{
    using S = ZoltYouTubeListnerService;
    // These must mirror the subscriptions in Awake: a handler left behind would still point at
    // this object after its destruction.
    ZoltUnsubscribe<&S::OnLoad>(&ZoltEventSystem::onYouTubeLoad, this);
    ZoltUnsubscribe<&S::OnError>(&ZoltEventSystem::onYouTubeError, this);
    ZoltUnsubscribe<&S::OnClose>(&ZoltEventSystem::onYouTubeClose, this);
    ZoltUnsubscribe<&S::OnImageDownload>(&ZoltEventSystem::onYouTubeImageDownload, this);
    ZoltSingleton<ZoltYouTubeListnerService>::OnDestroy();
}

void ZoltYouTubeListnerService::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltYouTubeListnerService>& b)
{
    using S = ZoltYouTubeListnerService;
    b.Name("Brenvik.Plugins.ZOLT", "ZoltYouTubeListnerService")
        .Base<ZoltSingleton<ZoltYouTubeListnerService>>()
        .Field("onLoad", &S::onLoad, DivivUvozev::kEventField)
        .Field("onError", &S::onError, DivivUvozev::kEventField)
        .Field("onClose", &S::onClose, DivivUvozev::kEventField)
        .Field("onImageDownload", &S::onImageDownload, DivivUvozev::kEventField)
        .Method<&S::OnLoad>("OnLoad")
        .Method<&S::OnError>("OnError")
        .Method<&S::OnClose>("OnClose")
        .Method<&S::OnImageDownload>("OnImageDownload")
        .Method<&S::Name>("Name")
        .Method<&S::Init>("Init");
}
} // namespace Brenvik::Plugins::ZOLT
