#pragma once
// The live video textures, in creation order. The video classes' start-up
// makes the list and their cleanup destroys it, so it lives one engine run;
// video textures exist only in between.
#include <vector>

class BaseVideoTexture;

void CreateVideoTextureList();
void DestroyVideoTextureList();
// Null while the video classes are not started.
std::vector<BaseVideoTexture*>* GetVideoTextureListIfExists();
