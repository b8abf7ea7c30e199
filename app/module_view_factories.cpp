/*
 * Puts off loading the views' module until a view is requested. The four factories share one state
 * object, so whichever is called first triggers the load and the others reuse its outcome, be it
 * the module's factories or a stored message.
 */
#include "app/module_view_factories.h"

#include <QObject>
#include <memory>
#include <optional>

#include "app/views_module.h"
#include "windows/main/program_modules.h"

namespace oskaplot {

namespace {

// What the first request found, shared by the four factories.
struct LoadedViews {
    QStringList directories;
    std::optional<ViewFactories> factories;  // once tried: the module's, empty if it failed
    QString problem;

    const ViewFactories& load() {
        if (factories) return *factories;
        // Set before the attempt, so a failed load still counts as tried and later calls return
        // the empty factories.
        factories.emplace();
        const ModuleEntry loaded =
            loadModuleEntry(directories, kViewsModuleFile, kViewsModuleEntry);
        if (loaded.entry)
            reinterpret_cast<ViewsModuleEntry>(loaded.entry)(*factories);
        else
            problem = QObject::tr("The views module cannot be loaded: %1").arg(loaded.problem);
        return *factories;
    }
};

ViewFactory forwardTo(const std::shared_ptr<LoadedViews>& views, ViewFactory ViewFactories::*view) {
    // The captured pointer keeps the shared state alive as long as one of the factories exists,
    // after moduleViewFactories has returned.
    return [views, view](const ViewContext& context) -> QWidget* {
        const ViewFactory& factory = views->load().*view;
        if (factory) return factory(context);
        if (context.warn) context.warn(views->problem);
        return nullptr;
    };
}

}  // namespace

ViewFactories moduleViewFactories(const QStringList& directories) {
    auto views = std::make_shared<LoadedViews>();
    views->directories = directories;
    return {forwardTo(views, &ViewFactories::graphics), forwardTo(views, &ViewFactories::path),
            forwardTo(views, &ViewFactories::table),
            forwardTo(views, &ViewFactories::comparability)};
}

}  // namespace oskaplot
