#pragma once
// Telling whether the process that left something behind is still running.
// A process number alone is reused; with the moment the process started it
// names one process for as long as the machine runs.

#include <string>

// When the process started, in the system's clock ticks since boot; 0 when
// there is no such process (or it cannot be told).
unsigned long long ProcessStartTime(long processId);

// Whether the process of that number still runs and is the one that started
// at startTime (0: any process of that number counts).
bool ProcessIsRunning(long processId, unsigned long long startTime);
