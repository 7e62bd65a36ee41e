#pragma once
// Whether the wave tables are built on the x87: the start-up code asks
// detect_coprocessor once, before main, and nothing changes it after. Both
// are defined by the probe that a program links (coprocessor_probe.cpp, or
// coprocessor_absent.cpp, whose answer is always "none").
extern bool x87_in_use;

extern "C" void detect_coprocessor();
