#include "font/glyph_mouse.h"
#include "app/dispatch.h"
