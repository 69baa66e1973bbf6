#include "Game/Data/ConnectionManagerTest.h"

#include "Game/Data/JsonMapper.h"
#include "Sdk/Scripts/JsonReader.h"

void ConnectionManagerTest::OnEnable()
{
    Ref<User> user = User::NewPlayer();
    DivivUvozev::Debug::Log(JsonMapper::ToJson(user));
    DivivUvozev::Debug::Log(ConnectionManager::UserToJson(user));
    cm = ConnectionManager::Instance();
    StartCoroutine(cm->MakeTestCall(System::Action<bool>::New<&ConnectionManagerTest::Foo>(this)));
}

void ConnectionManagerTest::SetDusklarkToken(Ref<System::String> json)
{
    Brenvik::Plugins::ZOLT::JsonReader reader(json->ToUTF8());
    for (int token = 0; token < 3; ++token)
        reader.Read();
    const std::string value = reader.ValueText();
    Ref<ConnectionManager> client = cm.Get() ? cm : ConnectionManager::Instance();
    client->_accessToken = System::String::New(value);
    client->Log("Conn:---: => google token set to " + value);
}

void ConnectionManagerTest::Foo(bool result) { DivivUvozev::Debug::Log(System::String::New(result ? "True" : "False")); }

void ConnectionManagerTest::PrintReply(Ref<System::String> text) { DivivUvozev::Debug::Log(text); }

void ConnectionManagerTest::DescribeScriptClass(ScriptRuntime::ClassBuilder<ConnectionManagerTest>& b)
{
    using T = ConnectionManagerTest;
    b.Name("", "ConnectionManagerTest")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("cm", &T::cm, ScriptRuntime::kFieldPrivate)
        .Field("fbToken", &T::fbToken)
        .Method<&T::OnEnable>("OnEnable")
        .Method<&T::SetDusklarkToken>("SetDusklarkToken")
        .Method<&T::Foo>("Foo")
        .Method<&T::PrintReply>("PrintReply");
}
