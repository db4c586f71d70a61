#pragma once
// The checked flank again, large, beside the main view.
#include "calc/involute_profile.h"
#include "sheet/gear_view.h"

// The flank with its deviation drawn a 1-2-5 number of times its size.
void DrawFlankDetail(Canvas& canvas, const PageData& d, const Frame& frame, const ProfileCheck& check);
