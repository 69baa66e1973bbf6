#pragma once
// Whether linked GLSL programs may be kept on disk, and where: the folder
// "RuvovShaderCache" in the temporary cache path (one file per program
// variant: the 4-byte binary format, then the driver's binary).

// Refuses the drivers that break with it ("Immersion", "GC1000"), a table
// without the program-binary entry points, a driver with no binary format,
// and a folder that cannot be made. On success the folder exists and
// GetProgramBinaryCacheFolderGLES names it.
bool InitProgramBinaryCacheGLES();
// The folder with its trailing "/"; empty unless the last set-up turned the
// cache on.
const char* GetProgramBinaryCacheFolderGLES();
