/*
 * Converts between stored 0x00BBGGRR values and Qt colours; the three system colours are read from
 * the application palette on each call, and any other value is split into its low three bytes.
 */
#include "ui/colours.h"

#include <QApplication>
#include <QPalette>

QColor ToQColor(TColor colour) {
  const QPalette palette = QApplication::palette();
  switch (colour) {
    case clBtnFace:
      return palette.color(QPalette::Button);
    case clWindowText:
      return palette.color(QPalette::WindowText);
    case clWindow:
      return palette.color(QPalette::Base);
    default:
      break;
  }
  // Example: clCream 0x00F0FBFF gives red 0xFF, green 0xFB, blue 0xF0.
  const auto bits = static_cast<std::uint32_t>(colour);
  return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                static_cast<int>((bits >> 16) & 0xFF));
}

TColor FromQColor(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return static_cast<TColor>(static_cast<std::uint32_t>(rgb.red()) | (static_cast<std::uint32_t>(rgb.green()) << 8) |
                             (static_cast<std::uint32_t>(rgb.blue()) << 16));
}
