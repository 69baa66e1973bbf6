#pragma once
// The two float arrays handed to script sample callbacks: 4096 elements for
// PCM reads, DSP length x max(output, input channels) for filters. A request
// of another length gets a fresh array filled from the held one as far as
// both reach; the held array stays.
#include "Runtime/Scripting/ScriptingTypes.h"

class AudioScriptBufferManager
{
public:
    AudioScriptBufferManager(ScriptingClassPtr floatClass, unsigned pcmLength, unsigned dspLength);

    ScriptingArrayRef GetPCMReadArray(unsigned length) { return Get(m_PCMRead, length); }
    ScriptingArrayRef GetDSPFilterArray(unsigned length) { return Get(m_DSPFilter, length); }

private:
    ScriptingArrayRef Get(const ScriptingArrayRef& held, unsigned length);

    ScriptingClassPtr m_FloatClass;
    ScriptingArrayRef m_PCMRead;
    ScriptingArrayRef m_DSPFilter;
};
