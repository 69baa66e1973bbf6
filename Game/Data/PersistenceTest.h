#pragma once
// PersistenceTest: a scene behaviour for trying the persistence manager out.
// On start it writes a date record as JSON and reads it back, then runs the
// internet check; when the device is online it starts the manager and
// synchronises.
#include "Game/Data/Level.h"
#include "Platform/ScriptRuntime/Array.h"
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
    // The manager's atomic file write.
    void SaveLocally(Ref<System::Object> obj, Ref<System::String> path);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PersistenceTest>& b);

private:
    void OnInternetChecked();
};
