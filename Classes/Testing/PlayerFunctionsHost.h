#pragma once
// Test support: the application's host for tests that run no controller but
// drive the shell's parts that reach the running application through it
// (ads, movies, plug-ins pausing the engine). It holds the player functions
// those parts use and is the host for its lifetime; nothing else of a host.
#include "Classes/AppShell.h"
#include "Classes/ShellHost.h"

class PlayerFunctionsHost final : public ShellHost
{
public:
    explicit PlayerFunctionsHost(const AppShellPlayerFunctions& functions);
    ~PlayerFunctionsHost();
    PlayerFunctionsHost(const PlayerFunctionsHost&) = delete;
    PlayerFunctionsHost& operator=(const PlayerFunctionsHost&) = delete;

    const AppControllerState& State() const override { return m_State; }
    DisplayConnection* MainDisplay() const override { return nullptr; }
    HeadlessContextGLES* MainContext() const override { return nullptr; }
    int RenderingAPI() const override { return 0; }
    RenderPluginDelegate* GetRenderDelegate() const override { return nullptr; }
    RuvovView* View() const override { return nullptr; }
    const AppShellPlayerFunctions& PlayerFunctions() const override { return m_Functions; }
    void FrameStep(bool) override {}
    void HiddenFrameStep() override {}
    void CallbackGfxInited() override {}
    void CallbackPresent(const void*) override {}
    void CallbackFramerateChange(int) override {}

private:
    AppShellPlayerFunctions m_Functions;
    AppControllerState m_State;
    ShellHostRegistration m_Registration{*this};
};
