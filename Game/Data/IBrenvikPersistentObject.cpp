/*
 * Registers the interface and the attribute with the script runtime under their script names; the
 * attribute alone names a base class, System::Attribute.
 */
#include "Game/Data/IBrenvikPersistentObject.h"

namespace BrenvikSocialServices
{
void IBrenvikPersistentObject::Interface::DescribeScriptClass(ScriptRuntime::ClassBuilder<Interface>& b)
{
    b.Name("BrenvikSocialServices", "IBrenvikPersistentObject").Interface();
}

void EntityIdAttribute::DescribeScriptClass(ScriptRuntime::ClassBuilder<EntityIdAttribute>& b)
{
    b.Name("BrenvikSocialServices", "EntityIdAttribute").Base<System::Attribute>();
}
} // namespace BrenvikSocialServices
