#pragma once
// The engine resources GUI drawing needs, made on first use and kept by the
// current GUI state (so for the engine run that made it): the 16 x 16 alpha
// clip texture bound globally as "_GUIClipTexture", the blit, clip and
// clip-text materials, the default font and the default skin. They are held
// by instance ID, so a resource destroyed with the engine's objects is
// simply made again on the next request. What is made needs a current GUI
// state; the fonts and the skin are looked up without one, and then not
// remembered (a default font set with no state is dropped).
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rect.h"

class Font;
class Object;
class Texture2D;
namespace Ruvov
{
class Material;
}

Texture2D* GetGUIClipTexture();
// Each makes the clip texture too; null when the shader is missing.
Ruvov::Material* GetBlitMaterial();
Ruvov::Material* GetClipMaterial();
Ruvov::Material* GetClipTextMaterial();

// Maps the local clip rect onto the opaque inner 14 x 14 pixels of the clip
// texture (coordinates 0.0625 to 0.9375) and writes it as the device's
// built-in "_GUIClipTextureMatrix". A width or height of 0 scales by infinity.
Matrix4x4f MakeGUIClipTextureMatrix(const Rectf& localClipRect);
// What the device gets: the matrix above, or for an empty clip one that maps
// every point onto the transparent ring, so no infinity reaches a shader.
Matrix4x4f DeviceGUIClipTextureMatrix(const Rectf& localClipRect);
void SetGUIClipTextureMatrix(const Rectf& localClipRect);

// Null remembers the built-in "Arial.ttf", or nothing when there is none.
void SetDefaultFont(Font* font);
Font* GetDefaultFont();
// The built-in "Arial.ttf", remembered once loaded; null with a log line.
Font* LoadDefaultFont();
// The built-in "VazuDave/VazuDave.guiskin" behaviour asset.
Object* GetDefaultSkin();
