// A picture box: a widget whose drawing is kept in an image and repainted from it, so it
// persists when covered. Windows draw into it through its Canvas; a window can use one as its
// own surface (controls as children on top).
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>
#include <functional>

#include "ui/canvas.h"
#include "ui/user_scale.h"

namespace oskaplot {

// The Canvas backed by a kept QImage; lines, circles and text in user coordinates.
class ImageCanvas : public Canvas {
public:
    ImageCanvas();

    void setScale(double left, double top, double width, double height) override;
    CanvasSize areaSize() const override;
    void clear() override;
    void line(double x1, double y1, double x2, double y2) override;
    void line(double x1, double y1, double x2, double y2, Colour colour) override;
    void circle(double x, double y, double radius) override;
    void setPenWidth(int pixels) override;
    void setPenStyle(PenStyle style) override;
    void printLine(const PrintLine& line) override;
    void polyline(const std::vector<CanvasPoint>& points, Colour colour) override;
    void area(const std::vector<CanvasPoint>& points, Colour fill, double opacity) override;
    void marker(CanvasPoint centre, MarkerShape shape, double size, Colour fill) override;
    void text(CanvasPoint at, const std::string& text, const TextStyle& style) override;
    TextExtent measureText(const std::string& text, const TextStyle& style) const override;

    // Changes the image size; the drawing is cleared (every window redraws after a resize).
    void resize(QSize pixels);
    // The background colour; like a classic picture box, changing it erases the drawing.
    void setBackground(QColor colour);
    void setForeground(QColor colour);  // the drawing colour for lines, circles and text
    void setFont(const QFont& font);
    const QFont& font() const { return font_; }
    QColor background() const { return background_; }
    QColor foreground() const { return foreground_; }

    // Called after every change of the image, so a widget showing it can repaint.
    void setChangedCallback(std::function<void()> changed) { changed_ = std::move(changed); }

    const QImage& image() const { return image_; }
    const UserScale& scale() const { return scale_; }

private:
    void changed() const;

    QImage image_;
    UserScale scale_;
    QColor background_ = Qt::white;
    QColor foreground_ = Qt::black;
    QFont font_;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    int printY_ = 0;  // top of the current print line, pixels
    std::function<void()> changed_;
};

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    Canvas& canvas() { return canvas_; }
    ImageCanvas& imageCanvas() { return canvas_; }

    void setBorder(bool singleLine);  // the standard single-line border
    bool hasBorder() const { return border_; }
    void setBackground(QColor colour);
    void setForeground(QColor colour);
    // The font printed text uses; until it is set, the box's own (inherited) widget font.
    void setCanvasFont(const QFont& font);

signals:
    // The image was resized (and so cleared): the owner redraws.
    void resized();
    // The mouse moved over the bare surface (mouse tracking is on); the event still reaches
    // the parent, so a window using the box as its surface sees the move as well.
    void mouseMoved(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ImageCanvas canvas_;
    bool border_ = false;
    bool ownFont_ = false;  // setCanvasFont was called: no longer follow the widget font
};

}  // namespace oskaplot
