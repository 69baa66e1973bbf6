#pragma once
// Loader: the first scene's boot. It runs the network test and the SDK's
// start side by side and, once both have finished, offers the session-start
// interstitial, or the shelf when that does not show. It loads no scene.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class Loader : public DivivUvozev::MonoBehaviour
{
public:
    bool didInitializeZOLT = false;
    bool didTestInternet = false;

    void Start();
    // The two starts without the marker and without subscribing.
    void Load();
    void OnDestroy();
    void OnZoltReady();
    void onInternetTestComplete();
    // The end step: the session-start interstitial, else the shelf if loaded.
    static void ShowCampaignOnLoad();
    // The end step without waiting for the join.
    void OnFinishedInitialization();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Loader>& b);

private:
    void RegisterLoadingEvents();
    void UnRegisterLoadingEvents();
    void StartTestAndSdk();
    void SendReadyEventIfReady();
};
