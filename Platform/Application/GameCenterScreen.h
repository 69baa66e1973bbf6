#pragma once
// The host's stand-in for the service's own screens: the achievements list
// or a leaderboard, shown over the game until the player closes it, when
// its delegate hears that it finished. Main thread.
#include <cstdint>
#include <functional>
#include <string>
#include "Platform/Application/Views/HostWindow.h"

class GameCenterScreen : public HostViewController
{
public:
    enum class Kind
    {
        Achievements,
        Leaderboard,
    };
    explicit GameCenterScreen(Kind kind) : m_Kind(kind) {}

    Kind GetKind() const { return m_Kind; }
    // A leaderboard screen's board; empty shows the default board.
    std::string category;
    int32_t timeScope = 2;
    // The delegate: told when the player closes the screen.
    std::function<void(GameCenterScreen&)> didFinish;

    uint32_t SupportedInterfaceOrientations() const override { return 2 | 4 | 8 | 16; }
    // The player closes the screen.
    void Close();
    // The screen leaves the window when it is the one presented.
    void Dismiss();

private:
    Kind m_Kind;
};
