// Renders drawings into pictures at build time.
//
//   qv-render-logo SVG OUTDIR
//
// writes the logo pictures of every density, OUTDIR/MAINLOGO_<suffix>.png
// at the sizes of the density table, opaque on white.
//
//   qv-render-logo --icon SVG OUTDIR SIZE...
//
// writes the program's icon at each SIZE, OUTDIR/<SIZE>.png, square, on a
// transparent background: the icon theme's pictures of fixed size.
//
// Exit status 0, 1 when the drawing cannot be read or a picture cannot be
// written, 2 for usage errors.
#include "shell/LogoDensities.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int RenderIcons(const char* drawing, const QString& outDir, char** sizes, int count)
{
    QSvgRenderer svg(QString::fromLocal8Bit(drawing));
    if (!svg.isValid()) {
        std::fprintf(stderr, "qv-render-logo: cannot read the drawing \"%s\"\n", drawing);
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        const int side = std::atoi(sizes[i]);
        if (side < 1 || side > 4096) {
            std::fprintf(stderr, "qv-render-logo: no icon size \"%s\"\n", sizes[i]);
            return 2;
        }
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            svg.render(&painter, QRectF(0, 0, side, side));
        }
        const QString out = outDir + "/" + QString::number(side) + ".png";
        if (!image.save(out, "PNG")) {
            std::fprintf(stderr, "qv-render-logo: cannot write \"%s\"\n", qPrintable(out));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool icons = argc >= 5 && std::strcmp(argv[1], "--icon") == 0;
    if (argc != 3 && !icons) {
        std::fputs("usage: qv-render-logo SVG OUTDIR\n       qv-render-logo --icon SVG OUTDIR SIZE...\n", stderr);
        return 2;
    }
    // The drawing's texts need the font machinery, not a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    if (icons) return RenderIcons(argv[2], QString::fromLocal8Bit(argv[3]), argv + 4, argc - 4);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "qv-render-logo: cannot read the drawing \"%s\"\n", argv[1]);
        return 1;
    }
    for (const qv::TLogoDensity& d : qv::kLogoDensities) {
        // 24-bit pictures: the logo is opaque.
        QImage image(d.Width, d.Height, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                                   QPainter::SmoothPixmapTransform);
            svg.render(&painter, QRectF(0, 0, d.Width, d.Height));
        }
        const QString out =
            QString::fromLocal8Bit(argv[2]) + "/" + QString::fromStdString(qv::LogoResourceName(d)) + ".png";
        if (!image.convertToFormat(QImage::Format_RGB888).save(out, "PNG")) {
            std::fprintf(stderr, "qv-render-logo: cannot write \"%s\"\n", qPrintable(out));
            return 1;
        }
    }
    return 0;
}
