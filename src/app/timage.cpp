#include "timage.h"

#include "rastercanvas.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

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

void TImage::fitBitmap() {
    setFixedSize(m_canvas.width() * m_zoom, m_canvas.height() * m_zoom);
}

void TImage::setZoom(int zoom) {
    m_zoom = std::clamp(zoom, MinZoom, MaxZoom);
    fitBitmap();
    update();
}

void TImage::setZoomed(QImage zoomed) {
    m_zoomed = std::move(zoomed);
    update();
}

bool TImage::showsZoomed() const {
    return m_zoom > 1 && m_zoomed.size() == QSize(m_canvas.width(), m_canvas.height()) * m_zoom;
}

void TImage::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    if (m_zoom == 1) {
        painter.drawImage(0, 0, m_canvas.image());
        return;
    }
    if (showsZoomed()) {
        painter.drawImage(event->rect(), m_zoomed, event->rect());
        return;
    }
    // Without smooth transformation each pixel becomes a sharp square.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, m_canvas.width() * m_zoom, m_canvas.height() * m_zoom),
                      m_canvas.image());
}

// The screen pixel under the mouse, divided down to the picture pixel it shows; points left of
// or above the picture stay negative.
QPoint TImage::picturePoint(const QMouseEvent *event) const {
    const QPoint p = event->position().toPoint();
    const auto down = [this](int v) { return v >= 0 ? v / m_zoom : -((-v + m_zoom - 1) / m_zoom); };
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
