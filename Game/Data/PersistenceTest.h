#pragma once
// PersistenceTest: a scene behaviour for trying the persistence manager out.
// On start it writes a date record as JSON and reads it back, then runs the
// internet check; when the device is online it starts the manager and
// synchronises. It also offers, uncalled by itself, a coroutine sending one
// analytics event of each kind and the install-attribution request.
#include "Game/Data/Level.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class PersistenceTest : public DivivUvozev::MonoBehaviour
{
public:
    // A record of levels.
    class test : public System::Object
    {
    public:
        System::ArrayOf<Ref<Level>> Levels;
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<test>& b);
    };
    // A record of one date property.
    class foo : public System::Object
    {
    public:
        System::DateTime d() const { return _d; }
        void set_d(System::DateTime value) { _d = value; }
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<foo>& b);

    private:
        System::DateTime _d;
    };

    void Start();
    void Update() {}
    void OnGUI() {}
    // One event of each kind with fixed values, "event sent" after each, 5 s apart.
    Ref<System::Collections::IEnumerator> SendTestEvents();
    // The attribution plug-in set up and asked for the conversion data.
    void ReportAppsFlyer();
    void handleConversionData(Ref<System::String> json);
    // The manager's atomic file write.
    void SaveLocally(Ref<System::Object> obj, Ref<System::String> path);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PersistenceTest>& b);

    // The attribution service's developer key and the product's store identifier.
    Ref<System::String> appsFlyerDevKey = System::String::New("Qw7LpRt2ZxNk4VbHe9JsGm");
    Ref<System::String> appStoreId = System::String::Empty();

private:
    void OnInternetChecked();
};
