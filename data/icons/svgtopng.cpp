// Build-time tool: renders the icon's SVG into a square PNG of the given size, so that the
// installed PNGs never drift from the scalable icon.
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool sizeOk = false;
    const int size = arguments.value(2).toInt(&sizeOk);
    if (arguments.size() != 4 || !sizeOk || size < 1 || size > 4096) {
        std::fputs("usage: svgtopng SVG SIZE PNG\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(arguments[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "svgtopng: cannot read the SVG file \"%s\".\n",
                     qPrintable(arguments[1]));
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    QImageWriter writer(arguments[3], "png");
    if (!writer.write(image)) {
        std::fprintf(stderr, "svgtopng: cannot write \"%s\": %s.\n", qPrintable(arguments[3]),
                     qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}
