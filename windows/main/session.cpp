/*
 * Holds the file, settings and marks, and emits a signal after each change so that views can fetch
 * the new state.
 */
#include "windows/main/session.h"

#include <utility>

namespace oskaplot {

Session::Session(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("session"));
}

void Session::setFile(LoadedFile file) {
    // File and marks are both replaced before the first signal, so no slot sees the new file with
    // the old marks.
    file_ = std::move(file);
    noCupSymbolMarks_ = {};
    emit fileChanged();
    emit noCupSymbolMarksChanged(noCupSymbolMarks_);
    setSettings(settingsAfterLoad(settings_));
}

void Session::setSettings(const Settings& settings) {
    // An unchanged value emits nothing, which ends a loop between a view and the session.
    if (settings == settings_) return;
    settings_ = settings;
    emit settingsChanged(settings_);
}

void Session::setNoCupSymbolMarks(const NoCupSymbolMarks& marks) {
    if (marks == noCupSymbolMarks_) return;
    noCupSymbolMarks_ = marks;
    emit noCupSymbolMarksChanged(noCupSymbolMarks_);
}

Evaluation Session::evaluation() const {
    return evaluate(file_.value_or(LoadedFile{}), settings_, noCupSymbolMarks_);
}

}  // namespace oskaplot
