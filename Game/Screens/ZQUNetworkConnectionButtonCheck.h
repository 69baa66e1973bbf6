#pragma once
// ZQUNetworkConnectionButtonCheck: a button that reacts to a missing internet
// connection, checked at start, on every pause or resume and every
// kCheckFrames frames: HideButton shows and enables it exactly while online;
// Msg shows the "No Internet Connection!" message while offline.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class ZQUNetworkConnectionButtonCheck : public DivivUvozev::MonoBehaviour
{
public:
    enum class eBtnMethodOnNoConnection : int32_t
    {
        HideButton = 0,
        Msg = 1,
    };
    static constexpr int32_t kCheckFrames = 3000;

    eBtnMethodOnNoConnection btnConMeth = eBtnMethodOnNoConnection::HideButton;

    void Start() { CheckAndUpdateState(); }
    void OnApplicationPause(bool) { CheckAndUpdateState(); }
    void Update();
    void CheckAndUpdateState();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUNetworkConnectionButtonCheck>& b);

private:
    int32_t _counter = 0;
};
