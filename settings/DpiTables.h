#pragma once

#include "settings/Globals.h"

#include <cstdint>

// The DPI steps of the mouse's sensor. A profile's DPI stage stores a step index; these tables
// give each step its DPI (entry × 50) and the register value the mouse expects for it. They start
// all 0 and are rebuilt only by BuildDpiTables. UI thread only.

constexpr int kDpiTableCapacity = 600; // steps of the largest sensor

extern int32_t g_DpiStepTable[kDpiTableCapacity];
extern uint16_t g_DpiRegisterTable[kDpiTableCapacity];
/// Number of valid steps (0 .. count - 1); 0 until a known sensor was built.
extern int g_DpiStepCount;
/// The sensor offers the lift-off setting.
extern bool g_SensorHasLiftOffOption;
/// The sensor takes separate X and Y DPI.
extern bool g_SensorHasSeparateXY;

/// Fills the tables, the step count and both flags for `sensorId`. For an id that is none of the
/// ten known sensors it changes nothing and returns false: the previous tables stay in force, so
/// before any known sensor the count stays 0 and there are no valid steps.
bool BuildDpiTables(uint16_t sensorId = g_SensorId);

// Checked lookups: a step outside 0 .. g_DpiStepCount - 1 (stored steps come from files and from
// the mouse) gives 0, never a read past the table.

/// The number of valid steps; 0 when no sensor is known, so check it before dividing by it.
int DpiStepCount();
/// The step's table entry (DPI / 50), or 0.
int32_t DpiStepValue(int step);
/// The step's DPI, or 0.
int DpiOfStep(int step);
/// The register value the mouse expects for the step, or 0.
uint16_t DpiRegisterOfStep(int step);
