/*
 * Draws a sheet's shapes and texts through a Qt painter, multiplying every millimetre position and
 * size by `dotsPerMm_`, either through `At` or directly. Each shape first calls `Use`, which sets
 * both pen and brush from the sheet's pen, so no shape keeps another's style. Each text sets its
 * own font and pen colour and is measured with the font it is drawn in, so its anchor offset
 * matches the drawn width. Clips nest through the painter's save and restore, so each `BeginClip`
 * must be closed by its own `EndClip`.
 */
#include "sheet/pdf_canvas.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <cmath>

namespace {

QColor ColourOf(const std::string& name) { return QColor(QString::fromStdString(name)); }

}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter, double dotsPerMm, QString fontFamily)
    : painter_(painter), dotsPerMm_(dotsPerMm), fontFamily_(std::move(fontFamily)) {
  painter_.setRenderHint(QPainter::Antialiasing);
}

void PainterCanvas::Use(const Pen& pen) {
  if (pen.stroke == "none") {
    painter_.setPen(Qt::NoPen);
  } else {
    // The width is scaled to device units. A stroke of "none" sets no pen at all.
    QPen qpen(ColourOf(pen.stroke), pen.width * dotsPerMm_);
    qpen.setCapStyle(Qt::FlatCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    if (!pen.dashes.empty()) {
      // Qt measures dashes in pen widths.
      QList<qreal> pattern;
      // A dash of 1.5 mm on a 0.3 mm pen becomes 5 pen widths.
      for (double length : pen.dashes) pattern.append(length / pen.width);
      qpen.setDashPattern(pattern);
    }
    painter_.setPen(qpen);
  }
  // With a fill of "none" the brush is cleared, so polygons, circles and rectangles stay hollow.
  painter_.setBrush(pen.fill == "none" ? QBrush(Qt::NoBrush) : QBrush(ColourOf(pen.fill)));
}

void PainterCanvas::Line(Point from, Point to, const Pen& pen) {
  Use(pen);
  painter_.drawLine(At(from), At(to));
}

void PainterCanvas::Polygon(const std::vector<Point>& corners, const Pen& pen) {
  Use(pen);
  QPolygonF polygon;
  for (const Point& p : corners) polygon << At(p);
  painter_.drawPolygon(polygon);
}

void PainterCanvas::Polyline(const std::vector<Point>& points, const Pen& pen, const Tags&) {
  Use(pen);
  QPolygonF line;
  for (const Point& p : points) line << At(p);
  painter_.drawPolyline(line);
}

void PainterCanvas::Circle(Point centre, double radius, const Pen& pen) {
  Use(pen);
  // Both radii are equal, so the ellipse is a circle whose radius is in device units.
  painter_.drawEllipse(At(centre), radius * dotsPerMm_, radius * dotsPerMm_);
}

void PainterCanvas::Rectangle(Point topLeft, double width, double height, const Pen& pen) {
  Use(pen);
  painter_.drawRect(QRectF(At(topLeft), QSizeF(width * dotsPerMm_, height * dotsPerMm_)));
}

QFont SheetFont(const Font& font, double dotsPerMm, const QString& family) {
  QFont qfont(family);
  // The pixel size is rounded and held at 1 or more. For example, 2.5 mm at 11.8 dots per mm gives
  // 29.5, which rounds to 30.
  qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * dotsPerMm))));
  qfont.setBold(font.bold);
  // Letters as typed: no ligatures ("fl" stays two letters when copied from
  // the PDF) and no kerning, so widths are the page's own measure.
  qfont.setStyleStrategy(QFont::PreferNoShaping);
  qfont.setKerning(false);
  qfont.setHintingPreference(QFont::PreferNoHinting);
  return qfont;
}

void PainterCanvas::Text(Point at, std::string_view text, TextAnchor anchor, const Font& font) {
  const QFont qfont = SheetFont(font, dotsPerMm_, fontFamily_);
  const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // The width is measured on the painter's own device. `Middle` shifts the start left by half of
  // it and `End` by all of it.
  const double width = QFontMetricsF(qfont, painter_.device()).horizontalAdvance(string);
  QPointF origin = At(at);
  if (anchor == TextAnchor::Middle) origin.rx() -= width / 2;
  if (anchor == TextAnchor::End) origin.rx() -= width;
  painter_.setFont(qfont);
  // The text colour replaces the pen that the last shape's `Use` set.
  painter_.setPen(ColourOf(font.colour));
  painter_.drawText(origin, string);
}

void PainterCanvas::BeginClip(Point topLeft, double width, double height) {
  // Saving first lets `EndClip`'s restore drop this clip. `IntersectClip` means a nested clip can
  // only narrow the one around it.
  painter_.save();
  painter_.setClipRect(QRectF(At(topLeft), QSizeF(width * dotsPerMm_, height * dotsPerMm_)), Qt::IntersectClip);
}

void PainterCanvas::EndClip() { painter_.restore(); }
