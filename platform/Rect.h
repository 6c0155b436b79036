// Rectangle arithmetic on RECT (right and bottom exclusive).
#pragma once

#include "platform/Types.h"

void SetRect(RECT* rect, int left, int top, int right, int bottom);
void SetRectEmpty(RECT* rect);
void OffsetRect(RECT* rect, int dx, int dy);
// Moves every edge outward by dx and dy; negative values shrink.
void InflateRect(RECT* rect, int dx, int dy);
BOOL IsRectEmpty(const RECT* rect);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL IntersectRect(RECT* result, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* result, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);
