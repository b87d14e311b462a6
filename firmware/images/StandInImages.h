#pragma once

/// Registers the stand-in firmware images as ":/res/BIN/366.bin" and ":/res/BIN/367.bin"
/// (quellix_firmware_images). For tests and the simulated mouse only: they are our own made-up
/// bytes and would break a real mouse. Safe to call more than once.
void InitStandInFirmwareImages();
