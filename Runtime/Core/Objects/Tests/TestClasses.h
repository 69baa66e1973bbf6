#pragma once
#include <array>

// Stand-ins for classes of modules this test binary does not link: real
// registrations under their table rows, so placeholders are replaced.
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"

class TestTagManager : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    static constexpr int kClassID = 78;
    using GlobalGameManager::GlobalGameManager;
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass() { RegisterObjectClass<TestTagManager>("TagManager", false); }
};

class TestRenderSettings : public LevelGameManager
{
public:
    using Super = LevelGameManager;
    static constexpr int kClassID = 104;
    using LevelGameManager::LevelGameManager;
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass() { RegisterObjectClass<TestRenderSettings>("RenderSettings", false); }
};

class TestTextAsset : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 49;
    using NamedObject::NamedObject;
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass() { RegisterObjectClass<TestTextAsset>("TextAsset", false); }
};

// Counts the class callbacks the start-up ran.
struct TestClassCallbackLog
{
    static inline int initializeCalls = 0;
    static inline int postInitializeCalls = 0;
};

inline ObjectTestStartup MakeTestStartup()
{
    ObjectTestStartup startup;
    startup.classes = {
        MakeClassImplementation<TestTagManager>(),
        MakeClassImplementation<TestRenderSettings>(),
        MakeClassImplementation<TestTextAsset>([] { ++TestClassCallbackLog::initializeCalls; },
                                               [] { ++TestClassCallbackLog::postInitializeCalls; }),
    };
    return startup;
}

// Instance IDs of the first two objects the process made (see main.cpp).
std::array<int, 2>& FirstRuntimeInstanceIDs();
