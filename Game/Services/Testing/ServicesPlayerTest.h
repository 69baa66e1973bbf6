#pragma once
// Test support: the engine booted on a small built bundle that carries the
// SDK's build data, its bundle configuration and versions file and a level
// data "Info", with the SDK's recording native fakes installed.
#include <string>
#include <utility>
#include <vector>

#include "Game/Kit/Testing/KitPlayerTest.h"

// The SDK's bundle configuration in the services bundle.
inline constexpr const char* kServicesStartConfig = R"({"global": {"debug": "no", "appId": "classroom"}})";

// A scene of the bundle after the first: its name and its document.
using ServicesScene = std::pair<std::string, std::string>;

// Writes the services bundle's content into contentFolder and builds it
// into bundleFolder, with firstScene (named "Kit") first in the build's
// scene list and moreScenes after it; the builder's output in `output`.
bool WriteServicesBundle(const std::string& contentFolder, const std::string& bundleFolder,
                         const std::string& firstScene, std::string& output,
                         const std::vector<ServicesScene>& moreScenes = {});

class ServicesPlayerTest : public KitPlayerTest
{
protected:
    static constexpr const char* kStartConfig = kServicesStartConfig;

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
