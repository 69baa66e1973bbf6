#pragma once
// The GUI side of a behaviour's OnGUI call: each behaviour keeps its own
// control-ID list, and every call runs inside a clip stack and an OnGUI
// bracket of the current GUI state. A call that threw empties the clip
// stack without the balance errors. Installed at engine start, before any
// behaviour joins the GUI list.
void InstallOnGUIDispatch();
void UninstallOnGUIDispatch();
