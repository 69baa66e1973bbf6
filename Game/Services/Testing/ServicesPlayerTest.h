#pragma once
// Test support: the engine booted on a small built bundle that carries the
// SDK's build data, its bundle configuration and versions file and a level
// data "Info", with the SDK's recording native fakes installed.
#include <string>

#include "Game/Kit/Testing/KitPlayerTest.h"

class ServicesPlayerTest : public KitPlayerTest
{
protected:
    static constexpr const char* kStartConfig = R"({"global": {"debug": "no", "appId": "classroom"}})";

    bool WriteBundle(const std::string& folder) override;
    // The bundle's one scene, loaded at boot: by default empty.
    virtual std::string FirstScene() const { return R"({"objects": []})"; }
    void SetUp() override;
    void TearDown() override;
    // A file of the bundle's raw streaming assets.
    std::string Raw(const std::string& relative) const { return m_Bundle.Path() + "/Data/Raw/" + relative; }

    TempFolder m_Content;
    std::string m_PreviousBundlePath;
};
