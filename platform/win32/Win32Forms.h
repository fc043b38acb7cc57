// The forms the framework creates through its factories, made with the Windows API.
#pragma once

// The message form and the berth input; the query dialog and the list form are not made yet
// (their factories stay empty, and the launcher never shows them).
void InstallWin32FormFactories();
void RemoveWin32FormFactories();
