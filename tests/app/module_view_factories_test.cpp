// The program's views come from their module, loaded at the first view button: the real module
// of the build opens every view; a missing or broken one is named in a warning, no view opens
// and the main window goes on working.
#include <QPushButton>

#include "app/module_view_factories.h"
#include "app/views_module.h"
#include "tests/e2e/e2e_support.h"

namespace oskaplot::testing {

class ModuleViewFactoriesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyViewOpensFromTheModule();
    void anUnusableModuleIsNamedAndTheWindowGoesOn_data();
    void anUnusableModuleIsNamedAndTheWindowGoesOn();

private:
    // The main window on a copy of the examples, with the views of the module in `directory`.
    void openMainWindow(const QString& directory);

    std::unique_ptr<TemporaryPlaces> places_;
    std::unique_ptr<WindowUnderTest> main_;
};

void ModuleViewFactoriesTest::init() {
    places_ = std::make_unique<TemporaryPlaces>();
    QVERIFY(places_->root.isValid());
    const QString examples = places_->path("data") + QStringLiteral("/examples");
    QVERIFY(copyFiles(QStringLiteral(OSKAPLOT_EXAMPLES_DIR), examples));
    places_->places.examplesDirectory = examples;
}

void ModuleViewFactoriesTest::cleanup() {
    if (main_) {
        for (QWidget* view : visibleViews(main_->window.get())) delete view;
    }
    main_.reset();
    places_.reset();
}

void ModuleViewFactoriesTest::openMainWindow(const QString& directory) {
    main_ = std::make_unique<WindowUnderTest>(places_->places, moduleViewFactories({directory}));
    QVERIFY(QTest::qWaitForWindowExposed(main_->window.get()));
    QVERIFY(main_->clickFile(QStringLiteral("P1.dat")));
    QVERIFY(main_->button("graphicsButton")->isVisible());
}

// The views are the module's own classes, so they are reached by their names and Qt's types.
void ModuleViewFactoriesTest::everyViewOpensFromTheModule() {
    openMainWindow(QStringLiteral(OSKAPLOT_VIEWS_MODULE_DIR));
    if (QTest::currentTestFailed()) return;
    struct View {
        const char* button;
        const char* caption;
        const char* picture;
    };
    // One after the other on the same factories: the first loads the module, the rest use it.
    for (const View& expected :
         {View{"graphicsButton", "OSKAPLOT 2001 - GRAPHICS WINDOW", "xMigrationGraph"},
          View{"pathButton", "KINEPLOT 2001", "plotPicture"},
          View{"tableButton", "OSKAPLOT 2001 - TABLE", "tableSurface"},
          View{"comparabilityButton", "OSKAPLOT 2001 - COMPARABILITY ANALYSIS", "headerSurface"}}) {
        clickOn(main_->button(expected.button));
        const QList<QWidget*> views = visibleViews(main_->window.get());
        QCOMPARE(views.size(), 1);
        QWidget* view = views.front();
        QVERIFY(!main_->window->isVisible());
        QCOMPARE(view->windowTitle(), QLatin1String(expected.caption));
        QVERIFY(QTest::qWaitForWindowExposed(view));
        auto* picture = view->findChild<QWidget*>(QLatin1String(expected.picture));
        QVERIFY2(picture, expected.picture);
        QVERIFY2(hasInk(picture->grab().toImage()), expected.picture);

        QPointer<QWidget> guard(view);
        auto* back = view->findChild<QPushButton*>(QStringLiteral("returnButton"));
        QVERIFY(back);
        clickOn(back);
        QVERIFY(main_->window->isVisible());
        QTRY_VERIFY(guard.isNull());
    }
    QVERIFY2(main_->messages.isEmpty(), qPrintable(main_->messages.value(0).text));
}

void ModuleViewFactoriesTest::anUnusableModuleIsNamedAndTheWindowGoesOn_data() {
    // The module file is a copy of `copiedFrom` or holds `written`; neither: there is none.
    QTest::addColumn<QString>("copiedFrom");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("missing") << QString() << QByteArray();
    QTest::newRow("not a library") << QString() << QByteArray("not a shared library\n");
    // A real library of the program, but another module's: the views' entry is not in it.
    QTest::newRow("without the entry")
        << QStringLiteral(OSKAPLOT_REPORT_MODULE_FILE) << QByteArray();
}

void ModuleViewFactoriesTest::anUnusableModuleIsNamedAndTheWindowGoesOn() {
    QFETCH(QString, copiedFrom);
    QFETCH(QByteArray, written);
    const QString directory = places_->path("program") + QStringLiteral("/<b>modules</b>");
    QVERIFY(QDir().mkpath(directory));
    const QString module = QDir(directory).filePath(QLatin1String(kViewsModuleFile));
    if (!copiedFrom.isEmpty()) QVERIFY(QFile::copy(copiedFrom, module));
    if (!written.isEmpty()) writeFile(module, written);
    openMainWindow(directory);
    if (QTest::currentTestFailed()) return;
    const QString patientOfP1 = main_->label("patientValue")->text();

    // Every press tells why, the first and a later one, of any view.
    for (const char* button : {"graphicsButton", "graphicsButton", "tableButton"}) {
        main_->messages.clear();
        clickOn(main_->button(button));
        QCOMPARE(main_->messages.size(), 1);
        const RecordedMessage& warning = main_->messages.front();
        QCOMPARE(warning.icon, QMessageBox::Warning);
        QCOMPARE(warning.title, main_->window->windowTitle());
        QCOMPARE(warning.format, Qt::PlainText);
        QVERIFY2(warning.text.startsWith(QStringLiteral("The views module cannot be loaded: ")),
                 qPrintable(warning.text));
        QVERIFY2(warning.text.contains(module), qPrintable(warning.text));
        QVERIFY(visibleViews(main_->window.get()).isEmpty());
        QVERIFY(main_->window->isVisible());
    }

    // The window goes on: another file loads, and END ends.
    QVERIFY(main_->clickFile(QStringLiteral("P2.dat")));
    QVERIFY(main_->label("patientValue")->text() != patientOfP1);
    clickOn(main_->button("endButton"));
    QCOMPARE(main_->quitCalls, 1);
}

}  // namespace oskaplot::testing

QTEST_MAIN(oskaplot::testing::ModuleViewFactoriesTest)
#include "module_view_factories_test.moc"
