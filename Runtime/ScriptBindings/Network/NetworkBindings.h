#pragma once
// The natives of the download script classes.

void RegisterWWWBindings();
