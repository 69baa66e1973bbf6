#pragma once
// The capability set-up both OpenGL ES versions share, run with the context
// current before the device exists. The version-specific set-ups
// (DeviceCapsGLES.h) run these first.
#include <string>

struct GraphicsCaps;

// Strings, driver version, video memory, limits, GPU family, debug and
// alpha-test extensions, and the log of the GL strings. Needs the active
// extension table to be set.
void InitSharedCapsGLES(GraphicsCaps& caps);
// The OpenGL ES 2.0 part: loads the 2.0 table, detects multisampling, runs
// InitSharedCapsGLES and decides the program-binary cache.
void InitSharedCapsGLES20(GraphicsCaps& caps);

// Rows both versions fill alike: anisotropic filtering, texture units and
// sizes, BGRA textures and the DXT, PVRTC and ATC formats.
void InitTextureLimitsGLES(GraphicsCaps& caps);
void InitCompressedTextureFormatsGLES(GraphicsCaps& caps);

int GetGLInteger(unsigned name);

// The driver's own text after "OpenGL ES <version> ", else "n/a".
std::string ParseDriverVersionGLES(const char* version);
// The smallest power of two not below the physical memory, divided by 4.
float VideoMemoryMBFromPhysicalMemory(int physicalMemoryMB);
