#pragma once
// The 2D textures loaded on a loading thread, waiting for the main thread's
// upload. The Texture2D class's start-up makes the queue and its cleanup
// destroys it, so it lives one engine run; loading threads stop before that.
#include <mutex>
#include <vector>

class Texture2D;

struct PendingTextureUploads
{
    std::mutex mutex; // loading threads add while the main thread takes
    std::vector<Texture2D*> textures;
};

void CreatePendingTextureUploads();
void DestroyPendingTextureUploads();
// Null while the Texture2D class is not started.
PendingTextureUploads* GetPendingTextureUploadsIfExist();
