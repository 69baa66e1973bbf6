#pragma once
// ScoreSc: the level's score keeper. Each copied chunk scores answerScore
// times a multiplier that grows while the hero copies the same classmate
// and steps back when he changes classmate; seconds left and classmates
// add fixed amounts. Level data may override the six tuning fields.
#include <cstdint>

#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Sdk/Scripts/PropertyListReader.h"

class ScoreSc : public DivivUvozev::MonoBehaviour
{
public:
    float answerScore = 50;
    float sameStudentMultiplier = 0.2f;
    float differentStudentMultiplier = 1;
    float spareTimePerSecond = 1000;
    float scorePerCoin = 250;
    float scorePerMate = 500;
    float _initialAnswerMultiplier = 1;
    float _currentAnswerMultiplier = 1;
    float _currentScore = 0;
    bool _finishedLastChunk = false;
    bool _finishedChunkSinceLastDiffMul = false;

    void Start();
    void Update() {}
    // Reads the six tuning keys of one layer; each keeps its value when absent.
    void UpdateFromXml(Ref<Brenvik::Plugins::ZOLT::PropertyListDictionary> xmlHT);
    void Accumulate();
    void StartingNextChunk(bool increase);
    void StartingNextChunkDiffMate();
    void ResetScoreMultipliers() { _currentAnswerMultiplier = _initialAnswerMultiplier; }
    int32_t GetCurrentChunkScore() const;
    Ref<System::String> GetCurrentScore() const;
    void AccumulateScorePerMate();
    void AccumulateScoreByTimerLeftSecond();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ScoreSc>& b);
};
