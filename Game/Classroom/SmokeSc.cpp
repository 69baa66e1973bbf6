/*
 * Makes a fresh smoke object for each puff and lets that copy run to its own end. The two static
 * entry points choose a sound and share one spawn path, which copies the prefab, finds this script
 * on the copy and hands it the point and the sound. Awake has to fetch the animator before
 * ActivateSmoke runs. The animator's "smoke" flag is set on activation and cleared again by
 * OnSmokeAnimComplete, which then destroys the object.
 */
#include "Game/Classroom/SmokeSc.h"

#include "Platform/ScriptRuntime/Exception.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
// The default case serves poof and any value outside the enum, so the caller gets a usable name
// for every input.
const char* SmokeSoundName(SmokeSc::SmokeAudioNames clip)
{
    switch (clip)
    {
    case SmokeSc::SmokeAudioNames::alienIn: return "alienIn";
    case SmokeSc::SmokeAudioNames::alienOut: return "alienOut";
    default: return "poof";
    }
}

Ref<System::String> SmokeText(const std::string& text) { return System::String::New(text); }
} // namespace

void SmokeSc::Smoke(DivivUvozev::Vector3 pos) { Puff(pos, SmokeAudioNames::poof); }

void SmokeSc::AlienSmoke(DivivUvozev::Vector3 pos, bool poofOut)
{
    Puff(pos, poofOut ? SmokeAudioNames::alienOut : SmokeAudioNames::alienIn);
}

void SmokeSc::Puff(DivivUvozev::Vector3 pos, SmokeAudioNames clip)
{
    // Load gives the shared asset, so a copy is made; destroying the puff later leaves the prefab
    // intact.
    Ref<DivivUvozev::GameObject> smoke = DivivUvozev::As<DivivUvozev::GameObject>(
        DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(SmokeText("Prefabs/fx/SmokePrefab"))));
    Ref<SmokeSc> puff = smoke.Get() ? smoke->GetComponent<SmokeSc>() : nullptr;
    if (!puff.Get())
        ScriptRuntime::ThrowNullReference();
    puff->ActivateSmoke(pos, clip);
}

void SmokeSc::Awake()
{
    // A scene change no longer removes the puff after this, so its removal rests on
    // OnSmokeAnimComplete.
    DontDestroyOnLoad(gameObject());
    _anim = GetComponent<DivivUvozev::Animator>();
}

void SmokeSc::ActivateSmoke(DivivUvozev::Vector3 pos, SmokeAudioNames clip)
{
    Ref<DivivUvozev::AudioSource> source = GetComponent<DivivUvozev::AudioSource>();
    Ref<DivivUvozev::Renderer> shown = renderer();
    // All three parts are checked before anything is played or moved.
    if (!source.Get() || !shown.Get() || !_anim.Get())
        ScriptRuntime::ThrowNullReference();
    Ref<DivivUvozev::AudioClip> sound = DivivUvozev::As<DivivUvozev::AudioClip>(
        DivivUvozev::Resources::Load(SmokeText(std::string("Audio/SmokeSounds/") + SmokeSoundName(clip))));
    // A sound that fails to load is skipped and the smoke still shows.
    if (sound.Get())
        source->PlayOneShot(sound);
    shown->set_enabled(true);
    transform()->set_position(DivivUvozev::Vector3{pos.x, pos.y, pos.z + 1});
    _anim->SetBool(SmokeText("smoke"), true);
}

Ref<System::Collections::IEnumerator> SmokeSc::OnSmokeAnimComplete()
{
    if (_anim.Get())
        _anim->SetBool(SmokeText("smoke"), false);
    if (Ref<DivivUvozev::Renderer> shown = renderer(); shown.Get())
        shown->set_enabled(false);
    // Destruction waits for the end of the frame, so the yield below still runs on a live object.
    Destroy(gameObject());
    co_yield nullptr;
}

void SmokeSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<SmokeSc>& b)
{
    using S = SmokeSc;
    b.Name("", "SmokeSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_anim", &S::_anim, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("_smokeSc", &S::_smokeSc, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("_tmpgo", &S::_tmpgo, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .StaticField("s_smokeTime", &S::s_smokeTime)
        .Method<&S::Smoke>("Smoke")
        .Method<&S::AlienSmoke>("AlienSmoke")
        .Method<&S::Awake>("Awake")
        .Method<&S::ActivateSmoke>("ActivateSmoke")
        .Method<&S::OnSmokeAnimComplete>("OnSmokeAnimComplete");
}
