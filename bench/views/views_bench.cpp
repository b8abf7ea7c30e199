// Speed of the views on a 30-radiograph file, headless: the load, each view from its button's
// evaluation to its first complete drawing on screen, and one resize redraw of each view.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <array>
#include <memory>

#include "app/view_factories.h"
#include "bench/synthetic_data_file.h"
#include "core/analysis/evaluation.h"
#include "core/data/load.h"

namespace oskaplot {

namespace {

const std::string& dataFile() {
    static const std::string bytes = bench::syntheticDataFile(30);
    return bytes;
}

LoadResult loadThirty() {
    const ReadFile read = [](const std::string&) { return FileBytes{dataFile(), {}}; };
    return loadDataFile("/bench", "thirty.dat", read);
}

struct View {
    const char* name;
    ViewFactory ViewFactories::*factory;
};

constexpr std::array<View, 4> kViews = {{
    {"graphics", &ViewFactories::graphics},
    {"path", &ViewFactories::path},
    {"table", &ViewFactories::table},
    {"comparability", &ViewFactories::comparability},
}};

// Counts the paint events of one window and its controls.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_)
            ++paints;
        return false;
    }

private:
    QWidget* window_;
};

// Runs the event loop until the window was painted at `size`: the whole window is painted in
// one pass, so the first paint event means the drawing is on screen.
bool processUntilPainted(QWidget* window, QSize size) {
    PaintCounter counter(window);
    for (int pass = 0; pass < 10000; ++pass) {
        QApplication::processEvents();
        if (counter.paints > 0 && window->size() == size) return true;
    }
    return false;
}

class ViewBench {
public:
    ViewBench() {
        LoadResult loaded = loadThirty();
        if (!std::holds_alternative<LoadedFile>(loaded))
            qFatal("the generated data file did not load");
        file_ = std::get<LoadedFile>(std::move(loaded));
        context_.today = "12-22-2026";
    }
    static ViewBench& instance() {
        static ViewBench bench;
        return bench;
    }
    // What a view button does: the evaluation, the factory, then the first show.
    std::unique_ptr<QWidget> open(const View& view) {
        context_.data = evaluate(file_, Settings{});
        std::unique_ptr<QWidget> window((factories_.*view.factory)(context_));
        window->show();
        return window;
    }

private:
    LoadedFile file_;
    ViewContext context_;
    ViewFactories factories_ = allViewFactories();
};

void loadThirtyRadiographs(benchmark::State& state) {
    for (auto _ : state) {
        const LoadResult result = loadThirty();
        benchmark::DoNotOptimize(result.index());
    }
}

void openView(benchmark::State& state) {
    const View& view = kViews[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(view.name);
    for (auto _ : state) {
        std::unique_ptr<QWidget> window = ViewBench::instance().open(view);
        const bool painted = processUntilPainted(window.get(), window->size());
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
        if (!painted) state.SkipWithError("the view was never painted");
    }
}

void resizeView(benchmark::State& state) {
    const View& view = kViews[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(view.name);
    std::unique_ptr<QWidget> window = ViewBench::instance().open(view);
    processUntilPainted(window.get(), window->size());
    const std::array<QSize, 2> sizes = {window->size() * 5 / 4, window->size()};
    std::size_t next = 0;
    for (auto _ : state) {
        const QSize size = sizes[next];
        next = 1 - next;
        window->resize(size);
        if (!processUntilPainted(window.get(), size)) {
            state.SkipWithError("the view was never repainted");
            break;
        }
    }
}

void eachView(benchmark::internal::Benchmark* bench) {
    bench->DenseRange(0, kViews.size() - 1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(loadThirtyRadiographs)->Unit(benchmark::kMicrosecond);
BENCHMARK(openView)->Apply(eachView);
BENCHMARK(resizeView)->Apply(eachView);

}  // namespace

}  // namespace oskaplot

int main(int argc, char** argv) {
    // Headless wherever it runs, so the numbers do not depend on a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
