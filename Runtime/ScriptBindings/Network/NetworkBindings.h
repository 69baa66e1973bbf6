#pragma once
// The natives of the download script classes.

void RegisterWWWBindings();
// Main thread: releases the requests whose script objects were finalized on
// other threads. Every WWW call runs it; the frame may run it too.
void ProcessPendingWWWReleases();
