#pragma once
// GCButton: a button of the world map's developer panel. It shows its action
// name and, when tapped, runs that action on the map and the saved progress
// (see Run); an unknown action does nothing.
#include "Game/Map/IMap.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class GCButton : public DivivUvozev::MonoBehaviour
{
public:
    Ref<System::String> action;
    Ref<DivivUvozev::TextMesh> _tm;
    BrenvikRuvov::Map::IMap* _map = nullptr;

    void Start();
    void OnMouseUpAsButton() { Run(); }
    void Update() {}
    // "maxOpenedLevel", "previousLevel", "Map", "finishLevel",
    // "resetGatesPersistency"; "refreshDbSchema", "ConnectToFacebook" and
    // "test" do nothing.
    void Run();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GCButton>& b);

private:
    void FinishLevel();
    void ResetGatesPersistency();
};
