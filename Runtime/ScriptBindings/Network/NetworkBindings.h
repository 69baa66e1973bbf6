#pragma once
// The natives of the download and network-state script classes.
class WWW;
namespace DivivUvozev
{
class WWW;
}

void RegisterWWWBindings();
void RegisterBitStreamBindings();
// Main thread: releases the requests whose script objects were finalized on
// other threads. Every WWW call runs it; the frame may run it too.
void ProcessPendingWWWReleases();
// The native request behind a script WWW, after ProcessPendingWWWReleases;
// raises the null-reference error once the script object is disposed.
::WWW& WWWRequestOf(DivivUvozev::WWW* self);
