/*
 * Solves the cubic by finding one real root in closed form, dividing it out and passing the
 * remaining quadratic to SolveQuadratic. That function also takes over when the leading
 * coefficient is near zero. Roots come out unsorted, and a repeated root can be written twice.
 */
#include "Runtime/Particles/SolveCubic.h"

#include <cmath>
#include <numbers>

int SolveQuadratic(float a, float b, float c, float roots[2])
{
    if (std::fabs(a) < 0.00001f)
    {
        if (std::fabs(b) <= 0.00001f)
            return 0;
        roots[0] = -c / b;
        return 1;
    }
    const float discriminant = b * b - 4.0f * a * c;
    if (discriminant < 0.0f)
        return 0;
    const float root = std::sqrt(discriminant);
    roots[0] = (-b + root) / (2.0f * a);
    roots[1] = (-b - root) / (2.0f * a);
    return 2;
}

int SolveCubic(double a, double b, double c, double d, float roots[3])
{
    if (std::fabs(a) < 0.0001)
        return SolveQuadratic(float(b), float(c), float(d), roots);

    // x = y - B/3 turns x³ + B·x² + C·x + D into the depressed cubic.
    const double B = b / a, C = c / a, D = d / a;
    const double q = (3.0 * C - B * B) / 9.0;
    const double r = (9.0 * B * C - 27.0 * D - 2.0 * B * B * B) / 54.0;
    const double discriminant = q * q * q + r * r;
    double x1;
    if (discriminant >= 0.0)
    {
        const double root = std::sqrt(discriminant);
        x1 = std::cbrt(r + root) + std::cbrt(r - root) - B / 3.0;
    }
    else
    {
        // A negative discriminant means q < 0, so both square roots are real. For x³ - 6x² + 11x -
        // 6, q = -1/3 and r = 0, theta is π/2 and x1 is 3.
        const double theta = std::acos(r / std::sqrt(-q * q * q));
        x1 = 2.0 * std::sqrt(-q) * std::cos(theta / 3.0) - B / 3.0;
    }
    roots[0] = float(x1);
    const float fa = float(a), fx = float(x1);
    const float linear = fa * fx + float(b);
    // Synthetic division by (x - x1): the example leaves x² - 3x + 2, which adds 2 and 1.
    return 1 + SolveQuadratic(fa, linear, fx * linear + float(c), roots + 1);
}
