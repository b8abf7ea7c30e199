// The header captions of the graphics window, as UTF-8 display texts.
#pragma once

#include <string>

#include "core/analysis/evaluation.h"

namespace oskaplot {

struct GraphicsHeader {
    std::string patient;
    std::string patientName;  // the part of `patient` that gives way in a narrow window
    std::string period;
    std::string timeLimit;
    std::string timeScale;
    std::string compLimit;
};

// Numbers are joined to the texts in their plain form, without blanks around them.
GraphicsHeader graphicsHeader(const Evaluation& data, char decimalSeparator);

}  // namespace oskaplot
