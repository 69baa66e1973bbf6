#pragma once
// The OpenGL ES surfaces' shared state of this run of the shell's services
// (a member of ShellServices; ShellServices.cpp defines the accessor).
struct DisplaySurfaceStateGLES;

DisplaySurfaceStateGLES& GetDisplaySurfaceStateGLES();
