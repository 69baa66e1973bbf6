#pragma once
// One post-processing step of a camera: its owner component and the function
// that reads the camera's image (source) and writes the processed one
// (destination; null is the back buffer). Two filters are the same filter
// when owner and function are.
class RenderTexture;
namespace Ruvov
{
class Component;
}

struct ImageFilter
{
    using RenderFunction = void (*)(Ruvov::Component& owner, RenderTexture* source, RenderTexture* destination);

    Ruvov::Component* component = nullptr;
    RenderFunction renderFunction = nullptr;
    bool transformsToLDR = false;
    bool afterOpaque = false;

    bool operator==(const ImageFilter& other) const
    {
        return component == other.component && renderFunction == other.renderFunction;
    }
};

// The component's place in its game object's list; -1 without game object.
int GetComponentIndexInGameObject(const Ruvov::Component& component);
