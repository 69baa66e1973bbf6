/*
 * Plays sound clips by name through one shared audio source, made on first use. PlayOneShotImpl
 * looks for a clip in the last one played, then in the _audioClip cache, then in the resources
 * under "Sounds/", and a loaded clip joins the cache. InstanceSlot holds the shared object, which
 * ResetStatics drops so that the next Instance call builds a new one with a new holder.
 */
#include "Game/Kit/ZQUSoundSourceSc.h"

#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"

namespace
{
using DivivUvozev::AudioClip;
using System::String;
} // namespace

Ref<ZQUSoundSourceSc>& ZQUSoundSourceSc::InstanceSlot()
{
    static Ref<ZQUSoundSourceSc>* instance = new Ref<ZQUSoundSourceSc>;  // never destroyed, like the runtime's objects
    return *instance;
}

void ZQUSoundSourceSc::ResetStatics() { InstanceSlot() = nullptr; }

Ref<ZQUSoundSourceSc> ZQUSoundSourceSc::Instance()
{
    Ref<ZQUSoundSourceSc>& instance = InstanceSlot();
    if (instance.Get() == nullptr)
    {
        instance = MakeRef<ZQUSoundSourceSc>();
        instance->MakeHolder();
    }
    return instance;
}

void ZQUSoundSourceSc::MakeHolder()
{
    Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::New(String::New("SoundSource"));
    _as = holder->AddComponent<DivivUvozev::AudioSource>();
}

void ZQUSoundSourceSc::PlayOneShotImpl(Ref<String> clipName)
{
    if (_as == nullptr)
        MakeHolder();  // a scene load destroyed the holder
    // Repeating the last clip skips both the dictionary and the resource load.
    if (_ac != nullptr && _ac->name()->Equals(clipName.Get()))
    {
        _as->PlayOneShot(_ac);
        return;
    }
    // Cleared before the search, so that a name that is not found plays nothing instead of the
    // previous clip.
    _ac = nullptr;
    Ref<AudioClip> found;
    if (_audioClip->TryGetValue(clipName, found))
        _ac = found;
    else
    {
        Ref<String> path = String::New("Sounds/" + clipName->ToUTF8());
        _ac = DivivUvozev::As<AudioClip>(DivivUvozev::Resources::Load(path));
        // Only a clip that was found is cached, so a missing name is looked up in the resources,
        // and logged, each time it is asked for.
        if (_ac != nullptr)
            _audioClip->Add(clipName, _ac);
        else
            DivivUvozev::Debug::Log(String::New("Audio clip " + path->ToUTF8() + " not found !"));
    }
    if (_ac != nullptr)
        _as->PlayOneShot(_ac);
}

void ZQUSoundSourceSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUSoundSourceSc>& b)
{
    using C = ZQUSoundSourceSc;
    b.Name("", "ZQUSoundSourceSc")
        .Field("_as", &C::_as, ScriptRuntime::kFieldPrivate)
        .Field("_ac", &C::_ac, ScriptRuntime::kFieldPrivate)
        .Field("_audioClip", &C::_audioClip, ScriptRuntime::kFieldPrivate)
        .Method<&C::Instance>("Instance")
        .Method<&C::PlayOneShot>("PlayOneShot")
        .Method<&C::PlayOneShotImpl>("PlayOneShotImpl");
}
