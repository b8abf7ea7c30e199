/*
 * Computes the parts of a cup symbol as points around a centre, from two angles in degrees and a
 * scale taken from the evaluation. The opening line, the dome and the rim all begin with the same
 * stored point, so the three outlines meet there exactly.
 */
#include "core/views/path/cup_symbol.h"

#include <cmath>

namespace oskaplot {

namespace {

// Bounds the arc loops: a normal angle needs 13 or 25 steps, and an absurd one (where adding a
// twelfth of pi no longer changes it) must not loop for ever.
constexpr int kMaxArcPoints = 64;

}  // namespace

CupSymbolScale cupSymbolScale(const Evaluation& data) {
    return {data.settings.inverseScale, data.file.sideOfProsthesis == "left"};
}

CupSymbol cupSymbol(float inclination, float anteversion, PlotPoint centre,
                    const CupSymbolScale& scale) {
    const float s = scale.radius;
    const float x = centre.x, y = centre.y;
    const float a = kDegToRad * inclination;
    const float b = kDegToRad * anteversion;
    const float theta = scale.leftHip ? -a : a;
    const float S = std::sin(theta), C = std::cos(theta);
    // This equals s times the sine of the anteversion: at 30 degrees r is half of s, and near 0
    // the rim flattens onto the opening line.
    const float r = s * std::cos(kPi / 2.0f - b);
    const float step = kPi / 12.0f;

    CupSymbol symbol;
    const PlotPoint openingStart{x + s * C, y - s * S};
    symbol.opening = {openingStart, {x - s * C, y + s * S}};
    symbol.axis = {{x - r * S, y - r * C}, {x + r * S, y + r * C}};

    symbol.dome.push_back(openingStart);
    const float domeEnd = kPi - theta;
    float phi = -theta;
    for (int k = 0; phi <= domeEnd && k < kMaxArcPoints; ++k, phi += step)
        symbol.dome.push_back({x + s * std::cos(phi), y + s * std::sin(phi)});

    symbol.rim.push_back(openingStart);
    // Half a step beyond the full turn keeps the closing 25th point in the loop even when the
    // repeated additions round upwards.
    const float rimEnd = 2.0f * kPi + kPi / 24.0f;
    float psi = 0;
    for (int k = 0; psi <= rimEnd && k < kMaxArcPoints; ++k, psi += step) {
        const float cosPsi = std::cos(psi), sinPsi = std::sin(psi);
        symbol.rim.push_back(
            {x + C * s * cosPsi + S * r * sinPsi, y - S * s * cosPsi + C * r * sinPsi});
    }
    return symbol;
}

}  // namespace oskaplot
