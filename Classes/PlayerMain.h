#pragma once
// The player program: reads its command line, sets up the application's
// folders and reports them, boots the bundle, runs its frames and shuts
// down. Exit status 0 on success, 1 when start-up fails or a frame throws,
// 2 for a bad command line.
int RunPlayer(int argc, const char* const* argv);
