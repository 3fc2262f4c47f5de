#include "elidedlabel.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

namespace {

// A tooltip past this helps nobody, and a longer one takes long to lay out.
constexpr qsizetype MostTooltipCharacters = 10'000;

} // namespace

ElidedLabel::ElidedLabel(int lines, QWidget *parent) : QLabel(parent), m_lines(lines) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
}

void ElidedLabel::setFullText(const QString &text) {
    setText(text);
    // The label's own tooltip is rich text: a tooltip that is plain text stays one line.
    QString tip = text.size() > MostTooltipCharacters
                      ? text.left(MostTooltipCharacters) + QStringLiteral("…")
                      : text;
    setToolTip(tip.isEmpty() ? QString() : wrapped(tip).toHtmlEscaped().replace(u'\n', "<br>"));
    update();
}

QString ElidedLabel::wrapped(const QString &text, int columns) {
    QString out;
    qsizetype lineLength = 0;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        for (qsizetype at = 0; at < word.size(); at += columns) {
            const QString piece = word.mid(at, columns);
            if (lineLength > 0 && lineLength + 1 + piece.size() > columns) {
                out += u'\n';
                lineLength = 0;
            } else if (lineLength > 0) {
                out += u' ';
                ++lineLength;
            }
            out += piece;
            lineLength += piece.size();
        }
    }
    return out;
}

QStringList ElidedLabel::visibleLines(int width) const {
    QStringList lines;
    if (text().isEmpty() || width <= 0)
        return lines;
    // Every character takes a pixel at least, so the lines shown come from this much of the
    // text; laying out the rest of a long text (a label of megabytes) would stall each paint.
    // The part left out keeps the last line elided.
    const QString all = text().left(qsizetype{width} * m_lines + 1);
    const QFontMetrics metrics = fontMetrics();
    QTextLayout layout(all, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int n = 0; n < m_lines; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (n + 1 == m_lines) {
            // The last line takes the rest of the text and ends in "…" when it does not fit.
            lines << metrics.elidedText(all.mid(line.textStart()), Qt::ElideRight, width);
        } else {
            lines << all.mid(line.textStart(), line.textLength()).trimmed();
        }
    }
    layout.endLayout();
    return lines;
}

bool ElidedLabel::isElided() const {
    const QStringList lines = visibleLines(contentsRect().width());
    return !lines.isEmpty() && lines.size() == m_lines && lines.constLast().endsWith(u'…');
}

QSize ElidedLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    return {fontMetrics().averageCharWidth() * 30 + m.left() + m.right(),
            fontMetrics().lineSpacing() * m_lines + m.top() + m.bottom()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    const int spacing = fontMetrics().lineSpacing();
    int y = area.top() + fontMetrics().ascent();
    for (const QString &line : visibleLines(area.width())) {
        painter.drawText(area.left(), y, line);
        y += spacing;
    }
}

void ElidedLabel::changeEvent(QEvent *event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        setFixedHeight(sizeHint().height());
}
