#pragma once
// A level whose objects refer to something their files do not hold (a
// sprite, texture or shader left out of the shared assets) reads those
// references as null. So that such a level does not play on silently, its
// loaded objects are walked once, with what they reach, and each reference
// to an object no file holds is logged in one line naming the missing object
// (its file and local identifier) and the object that refers to it.
class AwakeFromLoadQueue;

// Before the level file is unloaded; answers how many were reported.
int ReportMissingReferences(const AwakeFromLoadQueue& queue);
