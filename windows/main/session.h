// What the main window works on: the loaded file, the settings and the user's no-cup-symbol
// marks. The one owner of them; it announces each change, and a view gets an evaluated copy.
#pragma once

#include <QObject>
#include <optional>

#include "core/analysis/evaluation.h"

namespace oskaplot {

class Session : public QObject {
    Q_OBJECT
public:
    explicit Session(QObject* parent = nullptr);

    // Null until a file is loaded completely.
    const LoadedFile* file() const { return file_ ? &*file_ : nullptr; }
    const Settings& settings() const { return settings_; }
    const NoCupSymbolMarks& noCupSymbolMarks() const { return noCupSymbolMarks_; }

    // A completed load: the file replaces the previous one, no radiograph is marked, and the
    // settings that belong to looking at one file go back to their start values.
    void setFile(LoadedFile file);
    void setSettings(const Settings& settings);
    void setNoCupSymbolMarks(const NoCupSymbolMarks& marks);

    // The loaded file evaluated with the settings and marks now; only once a file is loaded.
    Evaluation evaluation() const;

signals:
    void fileChanged();
    void settingsChanged(const Settings& settings);
    void noCupSymbolMarksChanged(const NoCupSymbolMarks& marks);

private:
    std::optional<LoadedFile> file_;
    Settings settings_;
    NoCupSymbolMarks noCupSymbolMarks_;
};

}  // namespace oskaplot
