#pragma once
// What the shell's URL connection reports to a download (the iPhoneWWW it
// was given as udata), on the thread that started it.

// Sets done; the error is "<status>: <text>".
void RuvovWWWOnStatusError(void* udata, int status, const char* text);
// The status is not kept; header text null keeps the previous headers.
void RuvovWWWOnResponse(void* udata, int status, unsigned expectedLength, const char* headerText);
void RuvovWWWOnData(void* udata, int receivedLength, unsigned expectedLength);
void RuvovWWWOnFinished(void* udata);
void RuvovWWWOnFailure(void* udata, const char* error);
void RuvovWWWOnBodySent(void* udata, unsigned totalWritten, unsigned totalExpected);
