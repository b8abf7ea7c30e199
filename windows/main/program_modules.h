// The program's loadable modules: parts that only some runs need (the study report's writer,
// the view windows), loaded at their first use so that their libraries are not mapped and
// linked at every start.
#pragma once

#include <QString>
#include <QStringList>

namespace oskaplot {

// The directories the modules are looked for in, relative to the program's own executable: the
// installed layout's, then the build tree's.
QStringList programModuleDirectories();

// A module's entry point, from the first of `directories` that holds a loadable `fileName`
// with it; the module stays loaded until the program ends. A null entry and what went wrong in
// each directory (naming the path) when there is none.
struct ModuleEntry {
    QFunctionPointer entry = nullptr;
    QString problem;
};
ModuleEntry loadModuleEntry(const QStringList& directories, const char* fileName,
                            const char* entryName);

}  // namespace oskaplot
