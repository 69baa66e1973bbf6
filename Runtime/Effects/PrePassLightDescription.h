#pragma once
// The light module's answers to the light pre-pass loop: a light's values,
// its keyword, the registered lights' culling masks and the scene's probes.
struct PrePassLightSource;

const PrePassLightSource& GetLightPrePassSource();
