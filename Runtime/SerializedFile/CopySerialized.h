#pragma once
// Copies every serialized field of one object into another of the same
// class (and, for classes whose layout varies per object, the same layout),
// then wakes the destination. A mismatch is logged and changes nothing.
class Object;

void CopySerialized(Object& source, Object& destination);
