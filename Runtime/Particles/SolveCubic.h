#pragma once
// Real roots of a·x³ + b·x² + c·x + d. With |a| ≥ 0.0001 one root comes
// from Cardano's formula in double precision and the others from the
// deflated quadratic in float precision; otherwise the quadratic is solved.
// Answers the number of roots written (0 to 3).
int SolveCubic(double a, double b, double c, double d, float roots[3]);

// Real roots of a·x² + b·x + c; linear when |a| < 0.00001, none when also
// |b| ≤ 0.00001 or when the discriminant is negative.
int SolveQuadratic(float a, float b, float c, float roots[2]);
