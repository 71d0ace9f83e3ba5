#pragma once
// The class library's process-wide pseudo-random generator: one 32-bit seed that every draw
// advances, so that setting the seed repeats a sequence.
#include <cstdint>

extern uint32_t RandSeed;

// Seeds the generator from the clock.
void Randomize();
// A double in [0, 1).
double Random();
// An integer in [0, Range); 0 when Range is not positive.
int32_t Random(int32_t Range);
