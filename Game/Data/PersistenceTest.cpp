#include "Game/Data/PersistenceTest.h"

#include "Game/Data/JsonMapper.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Screens/InternetVerifier.h"
#include "ScriptAPI/Core/Debug.h"

void PersistenceTest::Start()
{
    auto record = MakeRef<foo>();
    record->set_d(System::DateTime::Now());
    const Ref<System::String> json = JsonMapper::ToJson(record);
    DivivUvozev::Debug::Log(json);
    Ref<foo> back = JsonMapper::ToObject<foo>(json);
    DivivUvozev::Debug::Log(back->d().ToString());
    InternetVerifier::Instance()->Init(
        DivivUvozev::Events::RuvovAction::New<&PersistenceTest::OnInternetChecked>(Ref<PersistenceTest>(this)));
}

void PersistenceTest::OnInternetChecked()
{
    if (!InternetVerifier::HasInternetConnection())
        return;
    Ref<PersistenceManager> manager = PersistenceManager::Instance();
    manager->Init();
    manager->SyncData();
}

void PersistenceTest::SaveLocally(Ref<System::Object> obj, Ref<System::String> path)
{
    PersistenceManager::Instance()->SaveLocally(obj.Get(), path);
}

void PersistenceTest::test::DescribeScriptClass(ScriptRuntime::ClassBuilder<test>& b)
{
    b.Name("", "PersistenceTest/test").Flags(ScriptRuntime::kClassSerializable).Field("Levels", &test::Levels);
}

void PersistenceTest::foo::DescribeScriptClass(ScriptRuntime::ClassBuilder<foo>& b)
{
    b.Name("", "PersistenceTest/foo")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("<d>k__BackingField", &foo::_d, ScriptRuntime::kFieldPrivate)
        .Method<&foo::d>("get_d")
        .Method<&foo::set_d>("set_d");
}

void PersistenceTest::DescribeScriptClass(ScriptRuntime::ClassBuilder<PersistenceTest>& b)
{
    b.Name("", "PersistenceTest")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&PersistenceTest::Start>("Start")
        .Method<&PersistenceTest::Update>("Update")
        .Method<&PersistenceTest::OnGUI>("OnGUI")
        .Method<&PersistenceTest::OnInternetChecked>("OnInternetChecked")
        .Method<&PersistenceTest::SaveLocally>("SaveLocally");
}
