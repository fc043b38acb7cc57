// Showing the first window connects to the session bus for assistive technology, and the
// window waits for it: without a running bus that means trying to start one. A launcher that
// knows it will show its window starts the connection early, on another thread, so that it
// overlaps the rest of start-up.
#pragma once

// Starts connecting; once only. Call after the QApplication is made.
void StartSessionBusWarmUp();
// Waits for the attempt to end; before the QApplication goes. Harmless when none started.
void FinishSessionBusWarmUp();
