#pragma once
// Small searches over objects and game objects: descriptions, tags, the main
// camera, broadcasts to every active game object and component searches up
// and down the hierarchy.
#include <string>
#include <vector>

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Objects/MessageData.h"

class Object;
class Behaviour;
struct MessageIdentifier;
struct ScriptingStringArgument;
namespace Ruvov
{
class Component;
class GameObject;
} // namespace Ruvov

constexpr int kCameraClassID = 20;
constexpr unsigned kMainCameraTag = 5;

// "name (type)"; "null" for no object.
std::string GetObjectDescription(Object* object);

// The tag's number; an undefined tag raises the script exception.
int StringToTagOrRaise(const ScriptingStringArgument& name);
int StringToTagOrRaise(const std::string& name);
// Only active, tagged game objects are searched: tag 0 finds nothing.
Ruvov::GameObject* FindGameObjectWithTag(unsigned tag);
void FindGameObjectsWithTag(unsigned tag, std::vector<Ruvov::GameObject*>& out);
// The first enabled camera on a game object tagged "MainCamera".
Behaviour* FindMainCamera();

// Every game object active now, in ascending instance ID; objects destroyed
// or deactivated by an earlier receiver are passed over.
void SendMessageToEveryone(const MessageIdentifier& message, MessageData data);

// Searches the game object itself first, then up the parent chain.
Ruvov::Component* FindAncestorComponentExactType(Ruvov::GameObject& gameObject, int classID);
// For script behaviours, the first whose script class derives from the script's.
Ruvov::Component* QueryComponentWithScript(Ruvov::GameObject& gameObject, int classID, Object* script);
void GetComponentsInChildren(Ruvov::GameObject& gameObject, bool includeInactive, int classID,
                             DynamicArray<Ruvov::Component*>& out);
void GetComponentsExactTypeInChildren(Ruvov::GameObject& gameObject, int classID, DynamicArray<Ruvov::Component*>& out);
// The object when it is a script behaviour, else null.
Object* CastToMonoBehaviour(Object* object);
