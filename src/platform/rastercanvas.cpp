#include "rastercanvas.h"

#include "clipping.h"
#include "drawing/pixels.h"
#include "textcodec.h"

#include <QFontMetricsF>
#include <QPen>
#include <QVarLengthArray>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/mman.h>

namespace rgfa {

namespace {

// Shapes are cut to the picture plus this border before QPainter sees them: its raster
// engine works in fixed point and misbehaves far outside the device. The border is wider
// than any stroke or rounded corner, so what is cut away never shows.
constexpr int Margin = 64;

QColor toQColor(Color c) {
    return QColor(c.red, c.green, c.blue);
}

// Pixels 0..n-1 of a picture n pixels long; int ranges are compared in long long so that no
// sum of two coordinates can overflow.
bool missesRange(long long low, long long high, int size) {
    return high <= 0 || low >= size;
}

struct Mapping {
    void *start;
    std::size_t size;
};

// A white RGB32 image whose pixels are mapped in one call: filled page by page, a fresh
// picture's memory costs a page fault every 4 KiB, a large share of a single render's time.
QImage whiteImage(int width, int height) {
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    const std::size_t size =
        static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(height);
    void *start = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    QImage image;
    if (start != MAP_FAILED) {
        auto mapping = std::make_unique<Mapping>(Mapping{start, size});
        image = QImage(
            static_cast<uchar *>(start), width, height, bytesPerLine, QImage::Format_RGB32,
            [](void *info) {
                const std::unique_ptr<Mapping> m(static_cast<Mapping *>(info));
                munmap(m->start, m->size);
            },
            mapping.get());
        if (image.isNull())
            munmap(start, size);
        else
            mapping.release(); // the image unmaps it when its last copy goes
    }
    // Qt's own allocation would only warn and give a null image, on which every drawing call
    // warns again: a picture that cannot be had is one sentence instead.
    if (image.isNull())
        throw std::runtime_error("A picture of " + std::to_string(width) + " by " +
                                 std::to_string(height) + " pixels needs " +
                                 std::to_string(size / (1024 * 1024)) +
                                 " MiB of memory, which the system does not give.");
    image.fill(Qt::white);
    return image;
}

} // namespace

RasterCanvas::RasterCanvas(const QFont &font, int width, int height, int scale)
    : m_scale(std::clamp(scale, 1, MaxScale)), m_font(font), m_metrics(font) {
    resize(width, height);
}

RasterCanvas::~RasterCanvas() {
    if (m_painter.isActive())
        m_painter.end();
}

void RasterCanvas::resize(int width, int height) {
    if (m_painter.isActive())
        m_painter.end();
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    m_image = whiteImage(m_width * m_scale, m_height * m_scale);
    beginPainting();
}

void RasterCanvas::swapImage(QImage &other) {
    if (m_painter.isActive())
        m_painter.end();
    m_image.swap(other);
    m_width = m_image.width() / m_scale;
    m_height = m_image.height() / m_scale;
    if (!m_image.isNull())
        beginPainting();
}

void RasterCanvas::beginPainting() {
    m_painter.begin(&m_image);
    const bool scaled = m_scale > 1;
    m_painter.setRenderHint(QPainter::Antialiasing, scaled);
    m_painter.setRenderHint(QPainter::TextAntialiasing, scaled);
    if (scaled)
        shapeTransform();
    applyPen();
    m_painter.setBrush(m_brushColor);
    m_painter.setFont(m_font);
}

void RasterCanvas::shapeTransform() {
    QTransform transform;
    transform.scale(m_scale, m_scale);
    transform.translate(0.5, 0.5);
    m_painter.setTransform(transform);
}

void RasterCanvas::areaTransform() {
    m_painter.setTransform(QTransform::fromScale(m_scale, m_scale));
}

void RasterCanvas::setFont(const QFont &font) {
    m_font = font;
    m_metrics = QFontMetrics(font);
    m_painter.setFont(font);
    m_measured.clear();
    m_measuredBytes = 0;
    m_shortBytes.reset();
    m_characterAdvances.clear();
}

const RasterCanvas::MeasuredText &RasterCanvas::measured(std::string_view text) {
    // Short texts (state names, most labels) cost less to measure than to keep.
    constexpr std::size_t LongText = 256;
    constexpr std::size_t KeptBytes = std::size_t{64} << 20;
    if (text.size() < LongText) {
        if (m_shortBytes != text) {
            m_shortText.characters = TextCodec::toText(text);
            m_shortText.advance = advanceOf(m_shortText.characters);
            m_shortBytes = std::string(text);
        }
        return m_shortText;
    }
    const std::string key(text);
    if (const auto known = m_measured.find(key); known != m_measured.end())
        return known->second;
    if (m_measuredBytes + text.size() > KeptBytes) {
        m_measured.clear();
        m_measuredBytes = 0;
    }
    MeasuredText entry;
    entry.characters = TextCodec::toText(text);
    entry.advance = advanceOf(entry.characters);
    m_measuredBytes += text.size();
    return m_measured.emplace(key, std::move(entry)).first->second;
}

void RasterCanvas::setPenColor(Color color) {
    m_penColor = toQColor(color);
    applyPen();
}

void RasterCanvas::applyPen() {
    // Flat caps leave a line's last pixel unpainted, as the GDI's LineTo does. Scaled, the
    // line is one picture pixel wide.
    QPen pen(m_penColor, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(m_scale == 1);
    m_painter.setPen(pen);
}

void RasterCanvas::setBrushColor(Color color) {
    m_brushColor = toQColor(color);
    m_painter.setBrush(m_brushColor);
}

void RasterCanvas::setFontColor(Color color) {
    m_fontColor = toQColor(color);
}

QRect RasterCanvas::safeBounds() const {
    return QRect(-Margin, -Margin, width() + 2 * Margin, height() + 2 * Margin);
}

QRect RasterCanvas::clampedBox(int x1, int y1, int x2, int y2) const {
    const int left = std::clamp(std::min(x1, x2), -Margin, width() + Margin);
    const int right = std::clamp(std::max(x1, x2), -Margin, width() + Margin);
    const int top = std::clamp(std::min(y1, y2), -Margin, height() + Margin);
    const int bottom = std::clamp(std::max(y1, y2), -Margin, height() + Margin);
    return QRect(left, top, right - left, bottom - top);
}

void RasterCanvas::rectangle(int x1, int y1, int x2, int y2) {
    if (x1 == x2 || y1 == y2 || missesRange(std::min(x1, x2), std::max(x1, x2), width()) ||
        missesRange(std::min(y1, y2), std::max(y1, y2), height()))
        return;
    // QPainter's outline of QRect(x, y, w, h) covers x..x+w, one pixel more than the box.
    m_painter.drawRect(clampedBox(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
}

void RasterCanvas::ellipse(int x1, int y1, int x2, int y2) {
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (left == right || top == bottom || missesRange(left, right, width()) ||
        missesRange(top, bottom, height()))
        return;
    const QRect safe = safeBounds();
    if (left >= safe.left() && right <= safe.right() && top >= safe.top() &&
        bottom <= safe.bottom()) {
        m_painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
        return;
    }
    // A huge ellipse: only an almost straight stretch of it can cross the picture.
    const QRectF box(left, top, double(right) - left - 1.0, double(bottom) - top - 1.0);
    const QPolygonF visible = clipPolygon(flattenEllipse(box), QRectF(safe));
    if (visible.size() >= 2)
        m_painter.drawPolygon(visible, Qt::OddEvenFill);
}

void RasterCanvas::roundRect(int x1, int y1, int x2, int y2) {
    if (x1 == x2 || y1 == y2 || missesRange(std::min(x1, x2), std::max(x1, x2), width()) ||
        missesRange(std::min(y1, y2), std::max(y1, y2), height()))
        return;
    m_painter.drawRoundedRect(clampedBox(x1, y1, x2, y2).adjusted(0, 0, -1, -1), 5.0, 5.0);
}

void RasterCanvas::polygon(std::span<const Point> points) {
    if (points.size() < 2)
        return;
    const QRect safe = safeBounds();
    const bool inside = std::all_of(points.begin(), points.end(),
                                    [&](const Point &p) { return safe.contains(p.x, p.y); });
    if (inside) {
        QVarLengthArray<QPoint, 8> corners;
        for (const Point &p : points)
            corners.append(QPoint(p.x, p.y));
        m_painter.drawPolygon(corners.constData(), static_cast<int>(corners.size()),
                              Qt::OddEvenFill);
        return;
    }
    QPolygonF corners;
    corners.reserve(static_cast<qsizetype>(points.size()));
    for (const Point &p : points)
        corners.append(QPointF(p.x, p.y));
    const QPolygonF visible = clipPolygon(corners, QRectF(safe));
    if (visible.size() >= 2)
        m_painter.drawPolygon(visible, Qt::OddEvenFill);
}

void RasterCanvas::moveTo(int x, int y) {
    m_penPosition = QPoint(x, y);
}

void RasterCanvas::lineTo(int x, int y) {
    const QPoint from = m_penPosition;
    const QPoint to(x, y);
    m_penPosition = to;
    if (from == to)
        return;
    const QRect safe = safeBounds();
    if (m_scale > 1) {
        // At 1 a line paints its first pixel whole and not its last; drawn from centre to
        // centre with flat caps it would cover half of each. Half a pixel back along the
        // line, it covers the squares of the same pixels.
        QLineF line(from, to);
        const QPointF back = (line.p2() - line.p1()) / (2.0 * line.length());
        line.translate(-back);
        if (const auto visible = clipLine(line, QRectF(safe)))
            m_painter.drawLine(*visible);
        return;
    }
    if (safe.contains(from) && safe.contains(to)) {
        m_painter.drawLine(from, to);
        return;
    }
    if (const auto visible = clipLine(QLineF(from, to), QRectF(safe)))
        m_painter.drawLine(*visible);
}

void RasterCanvas::textOut(int x, int y, std::string_view text) {
    if (text.empty())
        return;
    const int lineHeight = m_metrics.lineSpacing();
    if (missesRange(y, static_cast<long long>(y) + lineHeight, height()) || x >= width())
        return;
    const MeasuredText &measure = measured(text);
    const QString &characters = measure.characters;
    const long long advance = measure.advance;
    if (static_cast<long long>(x) + advance <= 0)
        return;
    const int right = static_cast<int>(
        std::min<long long>(static_cast<long long>(x) + advance, width() + Margin));
    if (m_scale > 1)
        areaTransform();
    m_painter.fillRect(clampedBox(x, y, right, y + lineHeight), m_brushColor);
    drawText(x, y, characters, advance);
    if (m_scale > 1)
        shapeTransform();
}

void RasterCanvas::drawText(int x, int y, const QString &text, long long width) {
    m_painter.setPen(m_fontColor);
    const int baseline = y + m_metrics.ascent();
    if (x >= -Margin && static_cast<long long>(x) + width <= this->width() + Margin) {
        m_painter.drawText(QPoint(x, baseline), text);
    } else {
        // A text far longer than the picture: draw only the characters that can show.
        double left = x;
        qsizetype first = 0;
        while (first < text.size()) {
            const double next = left + characterAdvance(text[first]);
            if (next >= -Margin)
                break;
            left = next;
            ++first;
        }
        qsizetype last = first;
        for (double right = left; last < text.size() && right < this->width() + Margin; ++last)
            right += characterAdvance(text[last]);
        m_painter.drawText(QPointF(left, baseline), text.mid(first, last - first));
    }
    applyPen();
}

// QFontMetrics adds up advances in 26.6 fixed point, which wraps past about 33 million pixels
// (a label of some millions of characters): a long text is measured in pieces, added up here.
long long RasterCanvas::advanceOf(const QString &text) const {
    constexpr qsizetype Piece = 1 << 14;
    if (text.size() <= Piece)
        return m_metrics.horizontalAdvance(text);
    long long sum = 0;
    for (qsizetype at = 0; at < text.size(); at += Piece)
        sum += m_metrics.horizontalAdvance(text.mid(at, Piece));
    return sum;
}

// The texts are bytes of one code page, so a long text holds few distinct characters.
double RasterCanvas::characterAdvance(QChar c) {
    const auto known = m_characterAdvances.find(c.unicode());
    if (known != m_characterAdvances.end())
        return known->second;
    const double advance = QFontMetricsF(m_font).horizontalAdvance(c);
    m_characterAdvances.emplace(c.unicode(), advance);
    return advance;
}

int RasterCanvas::textWidth(std::string_view text) {
    return clampToInt(measured(text).advance);
}

int RasterCanvas::textHeight(std::string_view) {
    return m_metrics.lineSpacing();
}

} // namespace rgfa
