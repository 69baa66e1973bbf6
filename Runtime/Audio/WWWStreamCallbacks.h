#pragma once
// The kit's file callbacks over a download in progress: the kit opens the
// download itself as a file (its address is the name) and reads it while
// it grows. Called on the kit's threads; the download's partial data is
// touched only between its lock and unlock.
class WWW;

// One open kit file over a download.
struct WWWStreamHandle
{
    WWW* download = nullptr; // not owned: the clip holds the download
    unsigned position = 0;
    unsigned estimatedSize = 0; // fixed at open: (1 / progress) x bytes received
};

int WWWStreamOpen(const char* name, int unicode, unsigned* fileSize, void** handle, void** userData);
int WWWStreamClose(void* handle, void* userData);
int WWWStreamRead(void* handle, void* buffer, unsigned sizeBytes, unsigned* bytesRead, void* userData);
int WWWStreamSeek(void* handle, unsigned position, void* userData);
