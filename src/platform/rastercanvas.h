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
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace rgfa {

//! A canvas over a bitmap (QImage, RGB32), drawn with the pixel rules of the Windows GDI:
//! one-pixel lines without antialiasing, boxes whose right and bottom edges stay unpainted and
//! lines that leave their end pixel unpainted. Coordinates may lie anywhere in int range.
//!
//! At a scale above 1 the same geometry is drawn that many times as large, for print: every
//! picture pixel becomes a square of scale by scale bitmap pixels, lines as wide as such a
//! square, shapes and texts smoothed. Texts are measured as at 1, so that every box, curve and
//! label stands where the picture at 1 has it.
class RasterCanvas final : public Canvas {
public:
    //! The largest scale.
    static constexpr int MaxScale = MaxPictureScale;

    //! Makes a white picture of `width` by `height` pixels whose texts are drawn in `font`, on
    //! a bitmap `scale` times as large each way (1 to MaxScale). Throws std::runtime_error
    //! with a sentence when the system gives no memory for the bitmap, as resize() does.
    explicit RasterCanvas(const QFont &font, int width = DefaultPictureSide,
                          int height = DefaultPictureSide, int scale = 1);
    ~RasterCanvas() override;
    RasterCanvas(const RasterCanvas &) = delete;
    RasterCanvas &operator=(const RasterCanvas &) = delete;

    //! Gives the picture a new size in picture pixels; all of it is white afterwards.
    void resize(int width, int height);
    //! Returns the picture's width in picture pixels.
    int width() const { return m_width; }
    //! Returns the picture's height in picture pixels.
    int height() const { return m_height; }
    //! Returns how many bitmap pixels a picture pixel spans each way.
    int scale() const { return m_scale; }
    //! Returns the bitmap as drawn so far. The canvas keeps painting into the same pixels, so
    //! a QImage copied from it changes with later drawing unless taken with QImage::copy().
    const QImage &image() const { return m_image; }

    //! Exchanges the bitmap with `other`, which may be of another size or null, and goes on
    //! painting on the one it takes (a picture drawn on another thread is taken over so).
    void swapImage(QImage &other);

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
    // At a scale above 1: shapes are drawn with picture pixels' centres on the centres of
    // their squares, as the bitmap at 1 lays lines on pixel centres; boxes filled and texts
    // set cover whole squares.
    void shapeTransform();
    void areaTransform();
    QRect safeBounds() const;
    QRect clampedBox(int x1, int y1, int x2, int y2) const;
    // A text with its width, as a label is measured for its box, its curve and its drawing.
    struct MeasuredText {
        QString characters;
        long long advance = 0;
    };
    const MeasuredText &measured(std::string_view text);
    void drawText(int x, int y, const QString &text, long long width);
    long long advanceOf(const QString &text) const;
    double characterAdvance(QChar c);

    QImage m_image;
    int m_width = 0;
    int m_height = 0;
    int m_scale = 1;
    QPainter m_painter;
    QFont m_font;
    QFontMetrics m_metrics;
    QColor m_penColor = Qt::black;
    QColor m_brushColor = Qt::white;
    QColor m_fontColor = Qt::black;
    QPoint m_penPosition;
    // Long texts are converted and measured once while the font stays; the bytes they hold
    // are bounded, so a window redrawing other grammars all day does not keep them all.
    std::unordered_map<std::string, MeasuredText> m_measured;
    std::size_t m_measuredBytes = 0;
    MeasuredText m_shortText;
    // The bytes m_shortText was made from: a diagram measures the same state name again and
    // again, millions of times in a large grammar.
    std::optional<std::string> m_shortBytes;
    std::unordered_map<char16_t, double> m_characterAdvances;
};

} // namespace rgfa
