#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

class QMouseEvent;
class QFont;

namespace rgfa {
class Canvas;
class RasterCanvas;
} // namespace rgfa

//! The picture: shows the session's bitmap from the top-left corner at zoomPercent() of its
//! size, and reports mouse events in picture pixels. Above 100 % it shows the picture drawn
//! again at drawnScale() times its size (setZoomed()), brought to the zoom, or, without one,
//! each pixel enlarged; below, the bitmap made smaller.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(rgfa::RasterCanvas &canvas, QWidget *parent = nullptr);
    ~TImage() override;

    //! Returns the bitmap as drawn so far.
    const QImage &bitmap() const;
    //! Returns the canvas that draws on the bitmap.
    rgfa::Canvas &canvas();
    //! Returns the font the picture's texts are drawn in.
    const QFont &font() const;
    //! Takes the size of the bitmap times the zoom.
    void fitBitmap();
    //! The smallest and largest zoom, in percent of the picture's size.
    static constexpr int MinZoomPercent = 25;
    static constexpr int MaxZoomPercent = 400;
    //! Returns the zoom in percent: 100 shows each picture pixel as one screen pixel.
    int zoomPercent() const { return m_percent; }
    //! Sets the zoom, kept within MinZoomPercent and MaxZoomPercent, and takes the new size.
    void setZoomPercent(int percent);
    //! Returns the whole scale the picture is drawn again at to be shown at the zoom: the
    //! zoom rounded up to whole times the picture's size, 1 at 100 % and below.
    int drawnScale() const { return (m_percent + 99) / 100; }
    //! Takes the picture drawn again at the zoom, shown while its size is the bitmap's times
    //! the zoom; a null image shows the bitmap's pixels enlarged.
    void setZoomed(QImage zoomed);
    //! Returns whether the picture shown is drawn at the zoom rather than enlarged.
    bool showsZoomed() const;

signals:
    void mouseMoved(int x, int y);
    void mousePressed(int x, int y);
    void mouseReleased(int x, int y);
    //! Ctrl and the wheel: one step in (+1) or out (-1).
    void zoomStep(int step);
    //! The picture's menu is asked for at `globalPosition` (a right click, the menu key).
    void menuRequested(const QPoint &globalPosition);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QPoint picturePoint(const QMouseEvent *event) const;

    rgfa::RasterCanvas &m_canvas;
    int m_percent = 100;
    QImage m_zoomed;
};
