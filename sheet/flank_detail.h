#pragma once
// The checked flank again, large, beside the main view.
#include "calc/involute_profile.h"
#include "sheet/gear_view.h"
#include "sheet/page_layout.h"

// The flank with its deviation drawn a 1-2-5 number of times its size, in
// `block`, laid out: its title above the frame, the words on the deviation
// below it, the circles' names beside their arcs. Below `sapRadius` (0: none)
// the flank is marked as the root fillet region, which the profile rating
// leaves out.
ViewLayout LayOutFlankDetail(const PageData& d, const Box& block, const ProfileCheck& check, long double sapRadius = 0);
