#pragma once
// ConnectionManagerTest: a scene behaviour that exercises the game server
// client when enabled: it logs the default user's JSON in both forms and
// runs the connectivity probe. SetDusklarkToken takes the access token from
// the first member of a JSON answer.
#include "Game/Data/ConnectionManager.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class ConnectionManagerTest : public DivivUvozev::MonoBehaviour
{
public:
    Ref<ConnectionManager> cm;
    Ref<System::String> fbToken;

    void OnEnable();
    void SetDusklarkToken(Ref<System::String> json);
    void Foo(bool result);
    void PrintReply(Ref<System::String> text);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ConnectionManagerTest>& b);
};
