#pragma once
// The switches of the stand-in. It is off by default, so the shell finds no
// Metal device and the player stays on OpenGL ES; tests switch it on.
#include "Platform/Metal/MetalCallLog.h"
#include "Platform/Metal/MetalTypes.h"

#include <string>
#include <vector>

// Switching it on starts a run of the stand-in with an empty call record
// (MetalCallLog.h); switching it off ends the run and drops the record. On
// while on keeps the run.
void SetMetalStandInEnabled(bool enabled);
bool IsMetalStandInEnabled();
// The running stand-in's call record; null while it is off.
std::vector<MetalCall>* GetRunningMetalCallLog();

// Draws are rasterised on GL by default; off, they are only recorded.
void SetMetalRasterizationEnabled(bool enabled);
bool IsMetalRasterizationEnabled();

// True the first time in this run that a draw needed `missing`, so the
// stand-in names each missing construct once a run.
bool NoteUnrasterizedMetalDraw(const std::string& missing);

// The settings below belong to the running stand-in: set while it is on, they
// go back to their defaults when it is switched off.
//
// A committed command buffer completes once this many later command
// buffers have been committed (0: at once). Frames stay in flight that long,
// so ring reuse (lag 0) and new buffers (lag 2) can both be driven. Buffers
// still in flight when the run ends are dropped uncompleted.
void SetMetalCompletionLag(int frames);
int GetMetalCompletionLag();
// Completes every committed command buffer now, in commit order.
void CompleteAllMetalCommandBuffers();

// The largest buffer the stand-in allocates; longer requests answer nil.
constexpr NSUInteger kMetalMaxBufferLength = NSUInteger(256) << 20;

// What a don't-care load or store leaves in an attachment, so that a pass
// that should have loaded or stored shows.
constexpr MTLClearColor kMetalDontCareColor{1.0, 0.0, 1.0, 1.0};
constexpr double kMetalDontCareDepth = 0.25;
constexpr int kMetalDontCareStencil = 0x5A;

// What the next library compiles give: a library, an error without one, or
// an error that comes with the library (a warning). The error texts are the
// ones given.
enum class MetalLibraryOutcome
{
    kCompile,
    kFail,
    kWarn,
};
void SetMetalLibraryOutcome(MetalLibraryOutcome outcome, std::string description = {}, std::string reason = {});
MetalLibraryOutcome GetMetalLibraryOutcome();
const std::string& GetMetalLibraryErrorDescription();
const std::string& GetMetalLibraryErrorReason();
