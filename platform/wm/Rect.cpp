// Rectangle arithmetic on RECT: right and bottom are exclusive, and a rectangle
// with no area is empty wherever it lies.
#include "platform/Rect.h"

#include <algorithm>

namespace {
// Coordinates are kept in 16 bits: a value outside -32768 to 32767 wraps instead of being clamped,
// so 40000 becomes -25536.
short Short(int v)
{
    return static_cast<short>(v);
}
}  // namespace

void SetRect(RECT* rect, int left, int top, int right, int bottom)
{
    if (!rect) return;
    *rect = RECT{Short(left), Short(top), Short(right), Short(bottom)};
}

void SetRectEmpty(RECT* rect)
{
    SetRect(rect, 0, 0, 0, 0);
}

void OffsetRect(RECT* rect, int dx, int dy)
{
    if (!rect) return;
    SetRect(rect, rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy);
}

void InflateRect(RECT* rect, int dx, int dy)
{
    if (!rect) return;
    SetRect(rect, rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy);
}

BOOL IsRectEmpty(const RECT* rect)
{
    // A null pointer counts as empty, and so do swapped edges, which IntersectRect relies on to
    // detect rectangles that do not meet.
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL PtInRect(const RECT* rect, POINT point)
{
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL IntersectRect(RECT* result, const RECT* a, const RECT* b)
{
    if (!result || !a || !b) return FALSE;
    // Built in a local first, so result may be the same rectangle as a or b. Columns 0 to 10 and 5
    // to 20 meet in 5 to 10; 0 to 5 and 10 to 20 give 10 to 5, which is empty.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(result);
        return FALSE;
    }
    *result = r;
    return TRUE;
}

BOOL UnionRect(RECT* result, const RECT* a, const RECT* b)
{
    if (!result || !a || !b) return FALSE;
    // An empty operand is left out, since its position would otherwise stretch the union.
    if (IsRectEmpty(a)) {
        *result = *b;
    } else if (IsRectEmpty(b)) {
        *result = *a;
    } else {
        *result = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    }
    if (IsRectEmpty(result)) {
        SetRectEmpty(result);
        return FALSE;
    }
    return TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
