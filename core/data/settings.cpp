/*
 * Works out the settings in force after a load: settingsAfterLoad copies the current ones, then
 * overwrites each member whose setting putBackByLoad approves with the value from a
 * default-constructed Settings.
 */
#include "core/data/settings.h"

namespace oskaplot {

bool putBackByLoad(Setting setting) {
    // With no default label, a compiler can warn when a new enumerator has no case here. The
    // setting also needs a putBack line below; without one it keeps its current value.
    switch (setting) {
        case Setting::CompLimit:
        case Setting::DualComp:
        case Setting::OverlapMap:
            return false;
        case Setting::ScaleFactor:
        case Setting::TimeLimit:
        case Setting::CupSymbols:
        case Setting::CupPath:
        case Setting::HeadPath:
        case Setting::NewOriginX:
        case Setting::NewOriginY:
            break;
    }
    return true;
}

Settings settingsAfterLoad(const Settings& current) {
    const Settings start;
    Settings after = current;
    const auto putBack = [&](Setting setting, auto Settings::*member) {
        if (putBackByLoad(setting)) after.*member = start.*member;
    };
    putBack(Setting::ScaleFactor, &Settings::inverseScale);
    putBack(Setting::TimeLimit, &Settings::timeLimitDays);
    putBack(Setting::CompLimit, &Settings::compLimitMm);
    putBack(Setting::DualComp, &Settings::dualComp);
    putBack(Setting::OverlapMap, &Settings::overlapMap);
    putBack(Setting::CupSymbols, &Settings::cupSymbols);
    putBack(Setting::CupPath, &Settings::cupPath);
    putBack(Setting::HeadPath, &Settings::headPath);
    putBack(Setting::NewOriginX, &Settings::newOriginX);
    putBack(Setting::NewOriginY, &Settings::newOriginY);
    return after;
}

}  // namespace oskaplot
