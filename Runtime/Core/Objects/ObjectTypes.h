#pragma once
// Small enums shared by every engine object.

// How an object is created (Object::Produce and every class constructor).
enum ObjectCreationMode
{
    kCreateObjectDefault = 0,           // registration takes the object mutex
    kCreateObjectFromNonMainThread = 1, // loading thread: registered later, when integrated
    kCreateObjectDefaultNoLock = 2,     // the caller already holds the object mutex
};

// The argument of Object::AwakeFromLoad, a bit set.
enum AwakeFromLoadMode
{
    kDefaultAwakeFromLoad = 0,
    kDidLoadFromDisk = 1,
    kDidLoadThreaded = 2,
    kInstantiateOrCreateFromCodeAwakeFromLoad = 4,
    kActivateAwakeFromLoad = 8,
    kAnimationAwakeFromLoad = 16,  // fields changed by an animation
};

// Event kinds of an object's event list.
enum ObjectEventKind
{
    kBecameVisibleEvent = 0,
    kBecameInvisibleEvent = 1,
    kWillDestroyEvent = 2,
    kAnimatorEvent = 3,
};

// Object hide flags: the bits of Object::GetHideFlags.
enum HideFlags
{
    kHideFlagsHideInHierarchy = 1,
    kHideFlagsHideInInspector = 2,
    kHideFlagsDontSave = 4,
    kHideFlagsNotEditable = 8,
    kHideAndDontSave = kHideFlagsHideInHierarchy | kHideFlagsDontSave | kHideFlagsNotEditable, // engine-made objects that are never saved
};

// Class IDs are below this bound; the derivation matrix is this many squared.
constexpr int kMaxClassID = 236;
