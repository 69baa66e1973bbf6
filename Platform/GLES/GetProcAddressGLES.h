#pragma once
// Entry point of a GL function by name: first the process image (opened
// once, lazy and local), then EGL. EGL answers for any name, so callers ask
// only for functions of extensions the context lists.

void* GetProcAddressGLES(const char* name);
