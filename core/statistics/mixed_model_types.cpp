/*
 * Gives fit statuses their words for output and tells whether a list of notes holds one of a given
 * kind.
 */
#include "core/statistics/mixed_model_types.h"

#include <algorithm>

namespace oskaplot {

const char* fitStatusName(FitStatus status) {
    switch (status) {
        case FitStatus::Converged:
            return "converged";
        case FitStatus::Singular:
            return "singular";
        case FitStatus::NotConverged:
            return "not converged";
        case FitStatus::NotFitted:
            return "not fitted";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

bool hasNote(const std::vector<ModelNote>& notes, ModelNoteKind kind) {
    return std::any_of(notes.begin(), notes.end(),
                       [kind](const ModelNote& n) { return n.kind == kind; });
}

}  // namespace oskaplot
