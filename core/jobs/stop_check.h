// How a long run learns that it is to stop (a stop signal, a Cancel): it asks between steps.
#pragma once

#include <functional>

namespace oskaplot {

// True once the run is to stop; an empty check never stops.
using StopCheck = std::function<bool()>;

inline bool stopRequested(const StopCheck& stopped) {
    return stopped && stopped();
}

}  // namespace oskaplot
