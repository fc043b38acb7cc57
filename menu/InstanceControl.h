// Single-instance control: one launcher runs per user and display. A copy started while one
// runs hands over to it before it loads any toolkit (InstanceHandOver in InstancePlatform.h)
// and ends; a copy that goes on to show its window answers the copies started after it.
#pragma once

#include <cstdint>
#include <string>

// The error level of the set-up, a set of bits; 0 means success.
inline constexpr std::int32_t InstanceErrorHook = 1;    // this copy cannot hear later copies
inline constexpr std::int32_t InstanceErrorMarker = 2;  // the marker could not be had

// The unit's start (the whole check, on TheInstancePlatform()) and end (undoes what was done).
void InstanceUnitStart();
void InstanceUnitEnd();

// Starts answering later copies, and reads what this copy's hand-over came to.
void CheckSingleInstance();

std::int32_t GetInstanceError();
// What the platform said of the failure behind the error level; empty when nothing.
std::string GetInstanceErrorDetail();

// The start-up's last step before its event loop: shows the main window.
void ShowMainFormAtStart();
