// The header captions of the graphics window, as UTF-8 display texts.
#pragma once

#include <string>

#include "core/data/measurement_set.h"

namespace oskaplot {

struct GraphicsHeader {
    std::string patient;
    std::string period;
    std::string timeLimit;
    std::string timeScale;
    std::string compLimit;
};

// Numbers are joined to the texts in their plain form, without blanks around them.
GraphicsHeader graphicsHeader(const MeasurementSet& set, char decimalSeparator);

}  // namespace oskaplot
