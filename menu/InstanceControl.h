// Single-instance control: one launcher runs per user and display. A copy started while
// one runs asks that one to come back to the user, brings it to the front and ends.
#pragma once

#include <cstdint>
#include <string>

// The error level of the set-up, a set of bits; 0 means success.
inline constexpr std::int32_t InstanceErrorHook = 1;    // this copy cannot receive messages
inline constexpr std::int32_t InstanceErrorMarker = 2;  // the marker could not be created

// False in a copy waiting for the running copy's answer: its main window stays hidden
// unless no answer comes.
extern bool ShowMainForm;

// The unit's start (the whole check, on TheInstancePlatform()) and end (undoes what was done).
void InstanceUnitStart();
void InstanceUnitEnd();

// Hooks this copy's endpoint, then takes the marker or, when a copy holds it, asks that one.
void CheckSingleInstance();

std::int32_t GetInstanceError();
// What the platform said of the failure behind the error level; empty when nothing.
std::string GetInstanceErrorDetail();

// True once the running copy answered this one, which then ends; it stays true after the
// unit's end, for the program's own end.
bool HandedOver();

// The start-up's last step before its event loop: shows the main window, unless this copy
// waits for an answer; then it shows only when none comes.
void ShowMainFormAtStart();
