#include "timage.h"

#include "rastercanvas.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

using namespace rgfa;

TImage::TImage(RasterCanvas &canvas, QWidget *parent) : QWidget(parent), m_canvas(canvas) {
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    // A click on the picture gives it the focus, so that its shortcuts (undo a drag, copy) act.
    setFocusPolicy(Qt::ClickFocus);
    fitBitmap();
}

TImage::~TImage() = default;

Canvas &TImage::canvas() {
    return m_canvas;
}

const QFont &TImage::font() const {
    return m_canvas.font();
}

const QImage &TImage::bitmap() const {
    return m_canvas.image();
}

namespace {

// A side of `side` picture pixels at `percent`, in screen pixels, at least one.
int shownSide(int side, int percent) {
    return std::max(1, static_cast<int>(qint64{side} * percent / 100));
}

} // namespace

void TImage::fitBitmap() {
    setFixedSize(shownSide(m_canvas.width(), m_percent), shownSide(m_canvas.height(), m_percent));
}

void TImage::setZoomPercent(int percent) {
    m_percent = std::clamp(percent, MinZoomPercent, MaxZoomPercent);
    fitBitmap();
    update();
}

void TImage::setZoomed(QImage zoomed) {
    m_zoomed = std::move(zoomed);
    update();
}

bool TImage::showsZoomed() const {
    return m_percent > 100 &&
           m_zoomed.size() == QSize(m_canvas.width(), m_canvas.height()) * drawnScale();
}

void TImage::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    if (m_percent == 100) {
        painter.drawImage(0, 0, m_canvas.image());
        return;
    }
    const QRect shown(0, 0, shownSide(m_canvas.width(), m_percent),
                      shownSide(m_canvas.height(), m_percent));
    if (showsZoomed()) {
        if (m_percent == drawnScale() * 100) {
            painter.drawImage(event->rect(), m_zoomed, event->rect());
            return;
        }
        // Drawn at the next whole scale and brought down to the zoom: lines stay crisp.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(shown, m_zoomed);
        return;
    }
    // Made smaller, the pixels are blended; enlarged, each becomes a sharp square.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_percent < 100);
    painter.drawImage(shown, m_canvas.image());
}

// The screen pixel under the mouse, brought down to the picture pixel it shows; points left of
// or above the picture stay negative.
QPoint TImage::picturePoint(const QMouseEvent *event) const {
    const QPoint p = event->position().toPoint();
    const auto down = [this](int v) {
        const qint64 scaled = qint64{v} * 100;
        return static_cast<int>(scaled >= 0 ? scaled / m_percent
                                            : -((-scaled + m_percent - 1) / m_percent));
    };
    return {down(p.x()), down(p.y())};
}

void TImage::mouseMoveEvent(QMouseEvent *event) {
    const QPoint p = picturePoint(event);
    emit mouseMoved(p.x(), p.y());
}

void TImage::mousePressEvent(QMouseEvent *event) {
    const QPoint p = picturePoint(event);
    emit mousePressed(p.x(), p.y());
}

void TImage::mouseReleaseEvent(QMouseEvent *event) {
    const QPoint p = picturePoint(event);
    emit mouseReleased(p.x(), p.y());
}

void TImage::wheelEvent(QWheelEvent *event) {
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
        event->ignore(); // the scroll area scrolls
        return;
    }
    emit zoomStep(event->angleDelta().y() > 0 ? 1 : -1);
    event->accept();
}

void TImage::contextMenuEvent(QContextMenuEvent *event) {
    emit menuRequested(event->globalPos());
}
