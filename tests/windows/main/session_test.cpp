// The session's announcements: each change once, with its new value, and none for a value
// that changes nothing; a loaded file clears the marks and puts back the settings of one file.
#include "windows/main/session.h"

#include <QSignalSpy>
#include <QTest>

namespace oskaplot {

// The spies record signals directly as they are sent, so the counts can be checked without an
// event loop.
class SessionTest : public QObject {
    Q_OBJECT
private slots:
    void settingsAreAnnouncedOnlyWhenTheyChange() {
        Session session;
        QSignalSpy spy(&session, &Session::settingsChanged);
        // Default settings equal those of a new session, so the first call is no change and must
        // stay silent.
        Settings settings;
        session.setSettings(settings);
        QCOMPARE(spy.count(), 0);
        settings.compLimitMm = 1;
        session.setSettings(settings);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<Settings>(), settings);
        QCOMPARE(session.settings(), settings);
    }

    void aLoadedFileClearsTheMarksAndPutsBackItsSettings() {
        Session session;
        QCOMPARE(session.file(), nullptr);
        LoadedFile file;
        file.radiographCount = 3;
        Settings settings;
        settings.compLimitMm = 1;      // an evaluation's choice: stays
        settings.inverseScale = 0.5f;  // belongs to one file: goes back
        session.setSettings(settings);
        NoCupSymbolMarks marks;
        marks[2] = 1;
        session.setNoCupSymbolMarks(marks);
        // The spies are made after the marks and settings are prepared, so they count only what
        // setFile() announces.
        QSignalSpy files(&session, &Session::fileChanged);
        QSignalSpy marksSpy(&session, &Session::noCupSymbolMarksChanged);
        QSignalSpy settingsSpy(&session, &Session::settingsChanged);
        session.setFile(file);
        QCOMPARE(files.count(), 1);
        QCOMPARE(marksSpy.count(), 1);
        // One announcement, because the scale goes back from 0.5 to 1. The kept limit causes none
        // of its own.
        QCOMPARE(settingsSpy.count(), 1);
        QVERIFY(session.file());
        QCOMPARE(session.file()->radiographCount, 3);
        QCOMPARE(session.noCupSymbolMarks(), NoCupSymbolMarks{});
        QCOMPARE(session.settings(), settingsAfterLoad(settings));
        QCOMPARE(session.settings().compLimitMm, 1);
        QCOMPARE(session.settings().inverseScale, 1.0f);
    }

    void theEvaluationIsOfTheFileSettingsAndMarksNow() {
        Session session;
        LoadedFile file;
        file.radiographCount = 2;
        // Index 2 belongs to the second of two radiographs, so these arrays count from 1.
        file.timeDays[2] = 100;
        session.setFile(file);
        NoCupSymbolMarks marks;
        marks[1] = 1;
        session.setNoCupSymbolMarks(marks);
        const Evaluation data = session.evaluation();
        QCOMPARE(data.file.timeDays[2], 100.0f);
        QCOMPARE(data.settings, session.settings());
        QCOMPARE(data.noCupSymbol, marks);
        // Shows that evaluation() also runs the analysis and does not just copy its inputs. The
        // cast gives both sides the same type, as QCOMPARE requires.
        QCOMPARE(data.analysis.headX.segmentStart[1], int16_t(1));
    }
};

}  // namespace oskaplot

// Runs without a GUI application, so the session must not come to need widgets or a display.
QTEST_GUILESS_MAIN(oskaplot::SessionTest)
#include "session_test.moc"
