// The header captions of the graphics window, as UTF-8 display texts.
#pragma once

#include <string>

#include "core/data/measurement_set.h"

namespace oskaplot {

struct GraphicsHeader {
    std::string patient;    // Label1
    std::string period;     // Label6
    std::string timeLimit;  // Label7
    std::string timeScale;  // Label8
    std::string compLimit;  // Label9
};

// Numbers are joined to the texts in their plain form, without blanks around them.
GraphicsHeader graphicsHeader(const MeasurementSet& set, char decimalSeparator);

}  // namespace oskaplot
