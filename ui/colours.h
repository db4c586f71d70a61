#pragma once
// Colours as the window stores them: 0x00BBGGRR, red in the lowest byte.
// Negative values stand for the desktop's own colours.
#include <QColor>
#include <cstdint>

using TColor = std::int32_t;

inline constexpr TColor clCream = 0x00F0FBFF;
inline constexpr TColor clAqua = 0x00FFFF00;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clBtnFace = -1;     // system button face
inline constexpr TColor clWindowText = -2;  // system window text
inline constexpr TColor clWindow = -3;      // system window background

// The Qt colour for a stored colour; system colours come from the application palette.
QColor ToQColor(TColor colour);
// The stored form of a Qt colour (always a plain 0x00BBGGRR value).
TColor FromQColor(const QColor& colour);
