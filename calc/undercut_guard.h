#pragma once
// The undercut guard: raises the pressure angle in fixed steps until the
// tooth count exceeds 2 / sin^2(angle).
#include "calc/calc_state.h"

// sin(x) * sin(x), the sine taken once.
long double SinSq(long double x);

// The first member of presAngle, presAngle + step, (presAngle + step) + step,
// ... (each sum rounded to extended) for which teeth > 2 / SinSq(member).
// Gives the step loop's result bit for bit without walking it: the sequence
// is advanced with integer arithmetic and only a few members near the answer
// are tested. Raises the arithmetic error the loop would meet first, and
// instead of running without end raises kTooFewTeethMessage (teeth <= 2) or
// kNoFreeAngleMessage (no member ever passes). `iterations`, when given,
// receives the number of steps the loop would take.
long double NoUndercut(long double presAngle, long double teeth, unsigned long long* iterations = nullptr);

// Reads pressureAngleRadians and teeth, stores the raised angle into pressureAngleRadians.
void NoUndercut(CalcState& state);

// The step loop itself, one test per member and no end for hopeless inputs:
// the reference for tests and benchmarks only.
long double NoUndercutStepLoop(long double presAngle, long double teeth, unsigned long long* iterations = nullptr);
