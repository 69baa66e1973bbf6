#pragma once
// Test support: the scenes and prefabs a classroom player-loop test writes
// into its content beside the game's seats (ClassroomSeatsContent.h).
#include <string>

// The first scene: the SDK wrapper, whose level-data service reads the
// packaged level data.
extern const char kClassroomServicesScene[];

// The reading teacher the level data names ("Resources/Prefabs/Teachers/
// Reader"), with an animator when the test plays its clips.
std::string ReaderTeacherPrefab(bool animated = false);

// The room ("Resources/Classroom"): its controller, score, scene builder,
// pause button, background and level text, and what a test adds. Each
// string is a comma-separated list of objects (or components) in the
// room's child order; empty leaves the place out.
struct ClassroomRoom
{
    bool camera = true; // a 768 x 1024 screen over the 1536 x 2048 room
    // The controller's components after its Transform.
    std::string controller = R"({"class": "MonoBehaviour", "script": "GameController"})";
    std::string afterController = {}; // e.g. the hero
    std::string afterScore = {};      // e.g. progress bars
    bool tableMarks = true;           // the scene builder's player table mark prefab
    std::string afterBuilder = {};
    std::string pauseButton = R"({"class": "Transform"})"; // the pause button's components
    std::string afterPauseButton = {};
    std::string tail = {}; // after the level text
};
std::string ClassroomRoomPrefab(const ClassroomRoom& room);

// The hero at the middle of the room's lower part, a trigger the size of
// his chair, as an afterController entry.
extern const char kClassroomHero[];
