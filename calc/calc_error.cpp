#include "calc/calc_error.h"
