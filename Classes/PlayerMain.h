#pragma once
#include <string>
#include <vector>

// The player program: reads its command line, sets up the application's
// folders and reports them, boots the bundle, runs its frames and shuts
// down. Exit status 0 on success, 1 when start-up fails or a frame throws,
// 2 for a bad command line.
int RunPlayer(int argc, const char* const* argv);

// The same with the command line as texts, the program's name first. The
// texts are kept for the life of the process: the engine holds on to them.
int RunPlayer(const std::vector<std::string>& arguments);
