#pragma once
// ZQUSoundSourceSc: plays named one-shot sounds from the resources under
// "Sounds/" on one audio source, the holder object "SoundSource". Found
// clips are cached by name and the last one is tried first; a missing clip
// is looked up and logged again on every request. A scene load destroys the
// holder; the next request makes a new one.
#include "Platform/ScriptRuntime/Dictionary.h"
#include "ScriptAPI/Core/Components.h"

class ZQUSoundSourceSc : public System::Object
{
public:
    using ClipCache = System::Collections::Generic::Dictionary<Ref<System::String>, Ref<DivivUvozev::AudioClip>>;

    Ref<DivivUvozev::AudioSource> _as;
    Ref<DivivUvozev::AudioClip> _ac;
    Ref<ClipCache> _audioClip = MakeRef<ClipCache>();

    static Ref<ZQUSoundSourceSc> Instance();
    static void PlayOneShot(Ref<System::String> clipName) { Instance()->PlayOneShotImpl(std::move(clipName)); }
    // The game image's reset: no instance until the next request.
    static void ResetStatics();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUSoundSourceSc>& b);

private:
    void PlayOneShotImpl(Ref<System::String> clipName);
    void MakeHolder();
    static Ref<ZQUSoundSourceSc>& InstanceSlot();
};
