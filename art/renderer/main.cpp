// picture-renderer SVG PNG [LIGHT_PNG]: draws the SVG as a PNG, four times its own size (twice, when it is
// large), so that it can be shrunk to any size it is shown at. With LIGHT_PNG the drawing is taken to
// have ink, the colour #232629: PNG gets it drawn black, LIGHT_PNG white.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

constexpr char kInk[] = "#232629";
constexpr int kLargeSide = 128;

bool Render(QByteArray svg, const char* ink, const QString& png) {
    if (ink)
        svg.replace(kInk, ink);
    QSvgRenderer renderer(svg);
    const QSize size = renderer.defaultSize();
    QImage picture(size * (std::max(size.width(), size.height()) > kLargeSide ? 2 : 4),
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    return renderer.isValid() && picture.save(png);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fputs("usage: picture-renderer SVG PNG [LIGHT_PNG]\n", stderr);
        return 2;
    }
    QFile file(argv[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "picture-renderer: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray svg = file.readAll();
    const bool done = argc == 3 ? Render(svg, nullptr, argv[2])
                                : Render(svg, "#000000", argv[2]) && Render(svg, "#ffffff", argv[3]);
    if (!done)
        std::fprintf(stderr, "picture-renderer: cannot draw %s\n", argv[1]);
    return done ? 0 : 1;
}
