/*
 * Probes the CPU at start-up and keeps the answer.
 */
#include "engine/processor.h"

#include "platform/cpu.h"

uint8_t detectMmx() {
    return platform::cpuHas64BitSimd() ? 1 : 0;
}

// Reads 0 until its dynamic initialization runs.
uint8_t hasMmx = detectMmx();
