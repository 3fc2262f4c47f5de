#pragma once

#include "drawing/canvas.h"
#include "layout/picturesize.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

namespace rgfa {

//! A canvas over a bitmap (QImage, RGB32), drawn with the pixel rules of the Windows GDI:
//! one-pixel lines without antialiasing, boxes whose right and bottom edges stay unpainted and
//! lines that leave their end pixel unpainted. Coordinates may lie anywhere in int range.
class RasterCanvas final : public Canvas {
public:
    //! Makes a white bitmap of `width` by `height` pixels whose texts are drawn in `font`.
    explicit RasterCanvas(const QFont &font, int width = DefaultPictureSide,
                          int height = DefaultPictureSide);
    ~RasterCanvas() override;
    RasterCanvas(const RasterCanvas &) = delete;
    RasterCanvas &operator=(const RasterCanvas &) = delete;

    //! Gives the bitmap a new size; all of it is white afterwards.
    void resize(int width, int height);
    //! Returns the bitmap's width in pixels.
    int width() const { return m_image.width(); }
    //! Returns the bitmap's height in pixels.
    int height() const { return m_image.height(); }
    //! Returns the bitmap as drawn so far. The canvas keeps painting into the same pixels, so
    //! a QImage copied from it changes with later drawing unless taken with QImage::copy().
    const QImage &image() const { return m_image; }

    //! Sets the font of texts and of their measures.
    void setFont(const QFont &font);
    //! Returns the font of texts.
    const QFont &font() const { return m_font; }

    void setPenColor(Color color) override;
    void setBrushColor(Color color) override;
    void setFontColor(Color color) override;

    void rectangle(int x1, int y1, int x2, int y2) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void roundRect(int x1, int y1, int x2, int y2) override;
    void polygon(std::span<const Point> points) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void textOut(int x, int y, std::string_view text) override;

    int textWidth(std::string_view text) override;
    int textHeight(std::string_view text) override;

private:
    void beginPainting();
    void applyPen();
    QRect safeBounds() const;
    QRect clampedBox(int x1, int y1, int x2, int y2) const;
    void drawText(int x, int y, const QString &text, long long width);
    long long advanceOf(const QString &text) const;

    QImage m_image;
    QPainter m_painter;
    QFont m_font;
    QFontMetrics m_metrics;
    QColor m_penColor = Qt::black;
    QColor m_brushColor = Qt::white;
    QColor m_fontColor = Qt::black;
    QPoint m_penPosition;
};

} // namespace rgfa
