#pragma once
// A sheet page drawn with Qt's painter: used for the PDF. Millimetres are
// turned into the device's units here, so the page code never sees them.
#include <QPainter>

#include "sheet/canvas.h"

// The Qt font a sheet text is set in on a device of `dotsPerMm`.
QFont SheetFont(const Font& font, double dotsPerMm, const QString& family);

class PainterCanvas : public Canvas {
 public:
  // `painter` is active on a device with `dotsPerMm` device units per mm.
  PainterCanvas(QPainter& painter, double dotsPerMm, QString fontFamily);

  void Line(Point from, Point to, const Pen& pen) override;
  void Polygon(const std::vector<Point>& corners, const Pen& pen) override;
  void Polyline(const std::vector<Point>& points, const Pen& pen, const Tags& tags) override;
  void Circle(Point centre, double radius, const Pen& pen) override;
  void Rectangle(Point topLeft, double width, double height, const Pen& pen) override;
  void Text(Point at, std::string_view text, TextAnchor anchor, const Font& font) override;
  void BeginClip(Point topLeft, double width, double height) override;
  void EndClip() override;

 private:
  QPointF At(Point p) const { return QPointF(p.x * dotsPerMm_, p.y * dotsPerMm_); }
  void Use(const Pen& pen);

  QPainter& painter_;
  double dotsPerMm_;
  QString fontFamily_;
};
