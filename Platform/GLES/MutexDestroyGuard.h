#pragma once
// Mesa's software rasteriser (22.3) can destroy one of its fences while the
// rasteriser thread that signalled it last still holds the fence's mutex:
// the main thread reads the fence as done without taking the mutex, drops
// the last reference and frees it, and the late unlock then writes into the
// freed heap block (which glibc notices only at a later free or malloc).
// Every program that links this layer therefore has its own
// pthread_mutex_destroy, exported so that the rasteriser, loaded at run time,
// binds to it as well: destroying a mutex that another thread holds first
// waits until that thread lets it go. A mutex nobody holds, or one the caller
// holds itself, is destroyed at once, as the C library does.

// Destroys so far that had to wait for another thread's unlock.
int CountMutexDestroysThatWaited();
