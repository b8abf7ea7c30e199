/*
 * Composes the captions above the graphs from the evaluated file and its settings, converting
 * patient and side texts from Windows-1252 to UTF-8.
 */
#include "core/views/graphics/graphics_header.h"

#include "core/data/numbers.h"
#include "core/data/print_form.h"
#include "core/data/settings_rules.h"
#include "core/data/text_encoding.h"

namespace oskaplot {

GraphicsHeader graphicsHeader(const Evaluation& data, char decimalSeparator) {
    GraphicsHeader header;
    // Kept in the converted form that also goes into the patient caption, so the name matches that
    // part of it byte for byte.
    header.patientName = windows1252ToUtf8(data.file.patientLabel);
    header.patient = "PATIENT: " + header.patientName +
                     " / SIDE OF PROSTHESES: " + windows1252ToUtf8(data.file.sideOfProsthesis);
    header.period =
        "PERIOD OF OBSERVATION: " + std::to_string(data.file.observationMonths) + " months";
    header.timeLimit = "TIME LIMIT: " + timeLimitText(data.settings.timeLimitDays) + " months";
    // Fixed text that has to agree with kTickSpacingDays, the quarter year between the ticks of
    // the graphs.
    header.timeScale = "TIME SCALE: 1 tick = 3 months";
    header.compLimit = "COMP LIMIT: " +
                       singleText(static_cast<float>(data.settings.compLimitMm), decimalSeparator) +
                       " mm";
    return header;
}

}  // namespace oskaplot
