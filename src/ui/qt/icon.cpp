/*
 * Draws the program icon and a side picture with QPainter, and writes the same icon as SVG text.
 * DrawIcon and IconSvg both read one IconShapes set of coordinates on a 32-unit grid, so the
 * raster and vector forms share the same numbers. DrawIcon scales that grid to the requested size,
 * and ProgramIcon gathers several sizes into one QIcon.
 */
#include "ui/qt/icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace ui {

namespace {

// The program's icon on a 32-unit grid: a folder and a magnifying glass. The
// pixmaps and the SVG of the desktop install are both drawn from these numbers.
struct IconShapes {
    // The tab spans y 6 to 12 and the body starts at y 9, so the body, drawn after it, leaves only
    // the tab's top 3 units showing.
    QRectF tab{2, 6, 12, 6};
    double tabRadius = 1.5;
    QColor tabColor{0xE0, 0xA1, 0x2B};
    QRectF body{2, 9, 24, 17};
    double bodyRadius = 2;
    QColor bodyColor{0xF6, 0xC3, 0x4A};
    QColor bodyEdge{0xB9, 0x7C, 0x12};
    double bodyEdgeWidth = 1;
    // The handle is drawn before the lens. Its inner end lies about 7.07 units from the lens
    // centre, under the rim (radius 6.5 plus half of 2.2), so the lens covers it.
    QPointF handleFrom{24, 24};
    QPointF handleTo{29.5, 29.5};
    double handleWidth = 3;
    QColor glassColor{0x2F, 0x5D, 0x9E};
    QPointF lensCentre{19, 19};
    double lensRadius = 6.5;
    double lensEdgeWidth = 2.2;
    // Alpha 220 of 255 lets the folder show through the lens. The SVG writes this as fill-opacity
    // 0.862745.
    QColor lensFill{0xD8, 0xEC, 0xFF, 220};
};

// HexRgb gives #RRGGBB without alpha, so IconSvg writes the lens fill's alpha separately.
QString Hex(const QColor& c) {
    return c.name(QColor::HexRgb);
}

// A transparent pixmap of width × height logical pixels for a screen of `ratio`.
QPixmap Canvas(int width, int height, qreal ratio) {
    // Rounding up keeps a fractional ratio from losing a pixel: 24 at ratio 1.25 gives 30 pixels,
    // and 32 at 1.5 gives 48.
    QPixmap pm(qCeil(width * ratio), qCeil(height * ratio));
    pm.setDevicePixelRatio(ratio);
    return pm;
}

}  // namespace

QPixmap DrawIcon(int size, qreal ratio) {
    const IconShapes i;
    QPixmap pm = Canvas(size, size, ratio);
    // A new QPixmap's pixels are uninitialised, so it is cleared before drawing.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // This maps the grid to logical pixels. At size 16 the factor is 0.5, so the 24-unit body
    // becomes 12 pixels wide; the device ratio is handled by the pixmap itself.
    p.scale(size / 32.0, size / 32.0);
    QPainterPath tab;
    tab.addRoundedRect(i.tab, i.tabRadius, i.tabRadius);
    p.fillPath(tab, i.tabColor);
    QPainterPath body;
    body.addRoundedRect(i.body, i.bodyRadius, i.bodyRadius);
    p.fillPath(body, i.bodyColor);
    p.setPen(QPen(i.bodyEdge, i.bodyEdgeWidth));
    // The outline is stroked after the fill, so it stays on top.
    p.drawPath(body);
    p.setPen(QPen(i.glassColor, i.handleWidth, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(i.handleFrom, i.handleTo);
    p.setPen(QPen(i.glassColor, i.lensEdgeWidth));
    p.setBrush(i.lensFill);
    p.drawEllipse(i.lensCentre, i.lensRadius, i.lensRadius);
    return pm;
}

QString IconSvg() {
    const IconShapes i;
    auto n = [](double v) { return QString::number(v); };
    // SVG rx alone gives the same radius on both axes, matching addRoundedRect with equal radii.
    auto rect = [&](const QRectF& r, double radius) {
        return QStringLiteral("x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\"")
            .arg(n(r.x()), n(r.y()), n(r.width()), n(r.height()), n(radius));
    };
    QString svg;
    svg += QStringLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
        "viewBox=\"0 0 32 32\">\n");
    svg +=
        QStringLiteral("  <rect %1 fill=\"%2\"/>\n").arg(rect(i.tab, i.tabRadius), Hex(i.tabColor));
    svg +=
        QStringLiteral("  <rect %1 fill=\"%2\" stroke=\"%3\" stroke-width=\"%4\"/>\n")
            .arg(rect(i.body, i.bodyRadius), Hex(i.bodyColor), Hex(i.bodyEdge), n(i.bodyEdgeWidth));
    svg += QStringLiteral(
               "  <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" "
               "stroke-width=\"%6\" stroke-linecap=\"round\"/>\n")
               .arg(n(i.handleFrom.x()), n(i.handleFrom.y()), n(i.handleTo.x()), n(i.handleTo.y()),
                    Hex(i.glassColor), n(i.handleWidth));
    svg += QStringLiteral(
               "  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" fill-opacity=\"%5\" "
               "stroke=\"%6\" stroke-width=\"%7\"/>\n")
               .arg(n(i.lensCentre.x()), n(i.lensCentre.y()), n(i.lensRadius), Hex(i.lensFill),
                    n(i.lensFill.alphaF()), Hex(i.glassColor), n(i.lensEdgeWidth));
    svg += QStringLiteral("</svg>\n");
    return svg;
}

QIcon ProgramIcon() {
    QIcon icon;
    // Each size is drawn at ratio 1; QIcon picks the closest pixmap for each use.
    for (int s : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(DrawIcon(s));
    return icon;
}

QPixmap DrawSidePicture(int width, int height, qreal ratio) {
    QPixmap pm = Canvas(width, height, ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Three stacked sheets: the files the tool looks after.
    const QColor edge(0x6B, 0x7C, 0x93);
    // Sheets are drawn from the back (i = 2, at 20,12) to the front (i = 0, at 6,4), each one 7
    // units left of and 4 up from the previous. This way the white front sheet covers the others.
    for (int i = 2; i >= 0; --i) {
        QRectF r(6 + i * 7, 4 + i * 4, 22, 26);
        p.setPen(QPen(edge, 1));
        p.setBrush(i == 0 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xE8, 0xEE, 0xF6));
        p.drawRoundedRect(r, 2, 2);
    }
    p.setPen(QPen(QColor(0x9A, 0xA8, 0xBA), 1));
    // The four lines at y 11, 16, 21 and 26, from x 10 to 24, fall inside the front sheet, which
    // spans x 6 to 28 and y 4 to 30.
    for (int k = 0; k < 4; ++k)
        p.drawLine(QPointF(10, 11 + k * 5), QPointF(24, 11 + k * 5));
    return pm;
}

}  // namespace ui
