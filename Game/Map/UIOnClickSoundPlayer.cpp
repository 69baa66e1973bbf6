/*
 * Plays a click at the component's position, then holds a flag that makes PlaySound ignore further
 * requests until the ReleaseSoundLock coroutine clears it.
 */
#include "Game/Map/UIOnClickSoundPlayer.h"

#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/YieldInstructions.h"

void UIOnClickSoundPlayer::PlaySound()
{
    // A request during the lock is dropped, not queued: of clicks at 0, 0.1 and 0.4 seconds, the
    // first and third are heard.
    if (_waitForNextSound)
        return;
    Ref<DivivUvozev::AudioClip> clip =
        DivivUvozev::Resources::Load<DivivUvozev::AudioClip>(System::String::New(c_SoundPath));
    DivivUvozev::AudioSource::PlayClipAtPoint(clip, transform()->position());
    _waitForNextSound = true;
    StartCoroutine(ReleaseSoundLock());
}

Ref<System::Collections::IEnumerator> UIOnClickSoundPlayer::ReleaseSoundLock()
{
    co_yield DivivUvozev::WaitForSeconds::New(kLockSeconds);
    _waitForNextSound = false;
}

void UIOnClickSoundPlayer::DescribeScriptClass(ScriptRuntime::ClassBuilder<UIOnClickSoundPlayer>& b)
{
    b.Name("", "UIOnClickSoundPlayer")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&UIOnClickSoundPlayer::PlaySound>("PlaySound")
        .Method<&UIOnClickSoundPlayer::ReleaseSoundLock>("ReleaseSoundLock");
}
