// The painted folder icons fill their pixmap at every device pixel ratio, so they stay sharp
// and the same size on a high-resolution screen.
#include <QImage>
#include <QTest>

#include "ui/folder_icons.h"

namespace oskaplot {

namespace {

// The smallest rectangle holding every pixel that is not fully transparent.
QRect paintedArea(const QImage& image) {
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) area |= QRect(x, y, 1, 1);
    return area;
}

}  // namespace

class FolderIconsTest : public QObject {
    Q_OBJECT
private slots:
    void fillsThePixmapAtEveryRatio_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("devicePixels");
        QTest::newRow("16 at 1") << 16 << 1.0 << 16;
        QTest::newRow("16 at 2") << 16 << 2.0 << 32;
        QTest::newRow("16 at 1.5") << 16 << 1.5 << 24;
        QTest::newRow("20 at 1.25") << 20 << 1.25 << 25;
    }

    void fillsThePixmapAtEveryRatio() {
        QFETCH(int, size);
        QFETCH(qreal, ratio);
        QFETCH(int, devicePixels);
        for (FolderShape shape : {FolderShape::Closed, FolderShape::Open}) {
            const QPixmap folder = paintFolder(shape, size, ratio);
            QCOMPARE(folder.size(), QSize(devicePixels, devicePixels));
            QCOMPARE(folder.devicePixelRatio(), ratio);
            QCOMPARE(folder.deviceIndependentSize(), QSizeF(devicePixels, devicePixels) / ratio);
            const QImage image = folder.toImage();
            const QRect area = paintedArea(image);
            // Drawn over the whole pixmap, not into the corner a ratio of 1 would fill, and
            // with a transparent border.
            QVERIFY2(area.width() >= devicePixels * 3 / 4 && area.height() >= devicePixels / 2,
                     qPrintable(QStringLiteral("%1x%2").arg(area.width()).arg(area.height())));
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(devicePixels - 1, devicePixels - 1)), 0);
        }
        QVERIFY(paintFolder(FolderShape::Open, size, ratio).toImage() !=
                paintFolder(FolderShape::Closed, size, ratio).toImage());
    }
};

}  // namespace oskaplot

QTEST_MAIN(oskaplot::FolderIconsTest)
#include "folder_icons_test.moc"
