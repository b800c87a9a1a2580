// picture-renderer SVG BASE [ink]: draws the SVG as BASE.png in its own size and as BASE@2x.png in twice
// that, the sizes it is mostly shown at; other sizes are shrunk from the larger. With "ink" the drawing
// is taken to have ink, the colour #232629: BASE has it black, and BASE.light the same drawing with white.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

constexpr char kInk[] = "#232629";

bool Render(QByteArray svg, const char* ink, const QString& base) {
    if (ink)
        svg.replace(kInk, ink);
    QSvgRenderer renderer(svg);
    for (const int scale : {1, 2}) {
        QImage picture(renderer.defaultSize() * scale, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        renderer.render(&painter);
        painter.end();
        if (!renderer.isValid() || !picture.save(base + (scale == 1 ? ".png" : "@2x.png")))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const bool ink = argc == 4 && qstrcmp(argv[3], "ink") == 0;
    if (argc != 3 && !ink) {
        std::fputs("usage: picture-renderer SVG BASE [ink]\n", stderr);
        return 2;
    }
    QFile file(argv[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "picture-renderer: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray svg = file.readAll();
    const QString base = argv[2];
    const bool done = ink ? Render(svg, "#000000", base) && Render(svg, "#ffffff", base + ".light")
                          : Render(svg, nullptr, base);
    if (!done)
        std::fprintf(stderr, "picture-renderer: cannot draw %s\n", argv[1]);
    return done ? 0 : 1;
}
