#pragma once
// PreLoadingScreen: the first scene of the game's flow. It starts the
// services SDK wrapper, analytics, the internet verifier, the kit's
// managers, the social-network service and the map initializer, then loads
// "FirstLoadingScene" after at most one 0.1 s pause for the SDK and the
// first internet answer.
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class PreLoadingScreen : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kPauseSeconds = 0.1f;

    PreLoadingScreen();

    Ref<DivivUvozev::AudioClip> bgMusic;
    Ref<DivivUvozev::TextMesh> debugLabel;
    const System::ArrayOf<Ref<System::String>> DEBUG_MSG;
    int32_t debugIndex = 0;
    bool ZOLTReady = false;
    bool InternetCheckDone = false;

    void Awake();
    void Start();
    void Init();
    void OnZoltReady();
    void OnInternetCheckComplete();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PreLoadingScreen>& b);

private:
    Ref<System::Collections::IEnumerator> ContinuePreloading();
    Ref<System::Collections::IEnumerator> UpdateDebugLabel();
};
