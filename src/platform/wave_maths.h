#pragma once
// The real arithmetic of the show: double-precision sine, cosine and ceiling,
// with which the wave tables are built once. On the desktop they are the C
// library's (src/pc/host_wave_maths.cpp); the DOS build has no C library and
// computes them itself (src/dos/wave_maths.cpp). Both must round as IEEE double
// arithmetic does: the tables are compared entry by entry.

double sine(double x);
double cosine(double x);
double ceiling(double x);
