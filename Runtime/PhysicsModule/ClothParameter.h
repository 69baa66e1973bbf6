#pragma once
// The clamping rules of the cloth setters: a value out of range logs its
// error and is replaced by the nearest bound (NaN counts as below).
#include <cstdint>

float ClampClothUnit(float value);        // 0..1
float ClampClothPositive(float value);    // above 0, else 0
float ClampClothStiffness(float value);   // above 0 and at most 1
float ClampClothNonNegative(float value); // 0 or more

// Stores the value and marks the cloth dirty when it changed.
template<class T> void StoreClothParameter(T& field, T value, uint8_t& dirty)
{
    if (field != value)
        dirty = 1;
    field = value;
}
