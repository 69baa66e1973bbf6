/*
 * Moves the anchors of 2D joints through two native slots and describes the joint classes to the
 * script runtime. Each description names its base, giving the chain Behaviour, Joint2D,
 * AnchoredJoint2D and then the concrete kinds, and this has to agree with the C++ inheritance.
 */
#include "ScriptAPI/Physics2D/Joint2D.h"
#include "ScriptAPI/Physics2D/Physics2DInternalCalls.h"

namespace DivivUvozev
{
namespace
{
// The receiver is the first C++ argument but is absent from the text, as this is an instance
// setter.
InternalCall<void(AnchoredJoint2D*, Vector2*)> s_SetAnchor{
    "DivivUvozev.AnchoredJoint2D::INTERNAL_set_anchor(DivivUvozev.Vector2&)"};
InternalCall<void(AnchoredJoint2D*, Vector2*)> s_SetConnectedAnchor{
    "DivivUvozev.AnchoredJoint2D::INTERNAL_set_connectedAnchor(DivivUvozev.Vector2&)"};

InternalCallSlot* const kJoint2DSlots[] = {&s_SetAnchor, &s_SetConnectedAnchor};
} // namespace

// The slots are private to this file, so this list is how other code reaches them.
InternalCallList Joint2DInternalCalls() { return kJoint2DSlots; }

// The by-value parameter gives the native an address to read, and the setter serves every anchored
// kind.
void AnchoredJoint2D::set_anchor(Vector2 value) { s_SetAnchor(this, &value); }
void AnchoredJoint2D::set_connectedAnchor(Vector2 value) { s_SetConnectedAnchor(this, &value); }

void Joint2D::DescribeScriptClass(ScriptRuntime::ClassBuilder<Joint2D>& b)
{
    b.Name("DivivUvozev", "Joint2D").Base<Behaviour>();
}

void AnchoredJoint2D::DescribeScriptClass(ScriptRuntime::ClassBuilder<AnchoredJoint2D>& b)
{
    b.Name("DivivUvozev", "AnchoredJoint2D").Base<Joint2D>();
}

void DistanceJoint2D::DescribeScriptClass(ScriptRuntime::ClassBuilder<DistanceJoint2D>& b)
{
    b.Name("DivivUvozev", "DistanceJoint2D").Base<AnchoredJoint2D>();
}

void HingeJoint2D::DescribeScriptClass(ScriptRuntime::ClassBuilder<HingeJoint2D>& b)
{
    b.Name("DivivUvozev", "HingeJoint2D").Base<AnchoredJoint2D>();
}

void SliderJoint2D::DescribeScriptClass(ScriptRuntime::ClassBuilder<SliderJoint2D>& b)
{
    b.Name("DivivUvozev", "SliderJoint2D").Base<AnchoredJoint2D>();
}

void SpringJoint2D::DescribeScriptClass(ScriptRuntime::ClassBuilder<SpringJoint2D>& b)
{
    b.Name("DivivUvozev", "SpringJoint2D").Base<AnchoredJoint2D>();
}

void WheelJoint2D::DescribeScriptClass(ScriptRuntime::ClassBuilder<WheelJoint2D>& b)
{
    b.Name("DivivUvozev", "WheelJoint2D").Base<AnchoredJoint2D>();
}
} // namespace DivivUvozev
