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

//! The picture: shows the session's bitmap from the top-left corner, zoom() times as large each
//! way, and reports mouse events in picture pixels. Above 1 it shows the picture drawn again at
//! that size (setZoomed()), or, without one, each pixel as a square of zoom() by zoom().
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
    //! The smallest and largest zoom.
    static constexpr int MinZoom = 1;
    static constexpr int MaxZoom = 4;
    //! Returns how many screen pixels a picture pixel spans across.
    int zoom() const { return m_zoom; }
    //! Sets the zoom, kept within MinZoom and MaxZoom, and takes the new size.
    void setZoom(int zoom);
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
    int m_zoom = MinZoom;
    QImage m_zoomed;
};
