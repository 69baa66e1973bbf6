/*
 * Counts sessions in the player preferences and decides, when the application resumes, whether a
 * new one begins. Awake and a long enough pause both go through IncrementSession, which saves the
 * number and tells the listeners; only the pause also reloads a scene through RestartSession. Init
 * should come before such a return if a particular scene is to be loaded.
 */
#include "Game/Kit/ZQUSessionMng.h"

#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "ScriptAPI/Core/Application.h"

namespace
{
Ref<System::String> SessionKey() { return System::String::New("currentMktSession"); }
} // namespace

void ZQUSessionMng::Awake()
{
    // The base registers this object as the instance first, so a listener called by
    // IncrementSession can already reach the manager through Instance.
    ZQUSingleton<ZQUSessionMng>::Awake();
    IncrementSession();
}

void ZQUSessionMng::Init(Ref<System::String> resetToLevel) { _resetToLevel = std::move(resetToLevel); }

void ZQUSessionMng::IncrementSession()
{
    // The stored number wins and the field serves only as the default. With 7 stored, 8 is saved
    // and the event carries 7; with nothing stored and the field at 0, the session is 1 and the
    // event carries 0.
    const int32_t n = ZQUPlayerPrefsWrapperSc::GetValue(SessionKey(), _currentMktSession) + 1;
    _currentMktSession = n;
    ZQUPlayerPrefsWrapperSc::SetValue(SessionKey(), n);
    // Raised after the field and the preference are set, so a listener that asks GetSessionNumber
    // gets the new number while its argument is the old one.
    sessionEndedEvent.Invoke(n - 1);
    DivivUvozev::Debug::Log(KitText::Join("New game session:", n));
}

void ZQUSessionMng::RestartSession()
{
    using DivivUvozev::Application;
    // Before any Init there is no scene name: the first scene after the
    // loader, as for an empty name.
    if (_resetToLevel.Get() && !_resetToLevel->ToUTF8().empty())
        Application::LoadLevel(_resetToLevel);
    else
        Application::LoadLevel(1);
}

void ZQUSessionMng::OnApplicationPause(bool pause)
{
    using DivivUvozev::Application;
    DivivUvozev::Debug::Log(KitText::Join("Scene: ", Application::loadedLevelName()));
    if (pause)
    {
        _lastPausedTime = System::DateTime::Now();
        return;
    }
    _lastResumedTime = System::DateTime::Now();
    const double away = (_lastResumedTime - _lastPausedTime).TotalSeconds();
    // Only the sign of EventSecondsFromResume matters; the time away is compared with
    // EventSecondsForRestart. At its default of 3600, 3600 seconds away restarts and 3599 does
    // not.
    if (EventSecondsFromResume < 0)
        return;
    if (away >= static_cast<double>(EventSecondsForRestart) &&
        Application::platform() != DivivUvozev::RuntimePlatform::OSXEditor)
    {
        // The number moves on before the scene load is asked for, so the reloaded scene belongs to
        // the new session.
        IncrementSession();
        RestartSession();
    }
}

void ZQUSessionMng::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUSessionMng>& b)
{
    using M = ZQUSessionMng;
    b.Name("", "ZQUSessionMng")
        .Base<ZQUSingleton<ZQUSessionMng>>()
        .Field("_currentMktSession", &M::_currentMktSession, ScriptRuntime::kFieldPrivate)
        .Field("EventSecondsFromResume", &M::EventSecondsFromResume)
        .Field("EventSecondsForRestart", &M::EventSecondsForRestart)
        .Field("_lastPausedTime", &M::_lastPausedTime, ScriptRuntime::kFieldPrivate)
        .Field("_lastResumedTime", &M::_lastResumedTime, ScriptRuntime::kFieldPrivate)
        .Field("_resetToLevel", &M::_resetToLevel, ScriptRuntime::kFieldPrivate)
        .Method<&M::Awake>("Awake")
        .Method<&M::Init>("Init")
        .Method<&M::GetSessionNumber>("GetSessionNumber")
        .Method<&M::LastVisitedLevel>("get_LastVisitedLevel")
        .Method<&M::set_LastVisitedLevel>("set_LastVisitedLevel")
        .Method<&M::WasLastLevelRevisit>("get_WasLastLevelRevisit")
        .Method<&M::set_WasLastLevelRevisit>("set_WasLastLevelRevisit")
        .Method<&M::IncrementSession>("IncrementSession")
        .Method<&M::RestartSession>("RestartSession")
        .Method<&M::OnApplicationPause>("OnApplicationPause");
}
