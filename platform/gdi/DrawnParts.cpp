// The merge rule of DrawnParts: pieces that touch or lie close become one, and
// when every slot is taken a new piece joins the part it grows least.
#include "platform/gdi/DrawnParts.h"

#include <algorithm>

namespace {

// A part of its own costs the backend about what this many pixels do (a
// request, a look at its rows); pieces closer than that are shown as one.
constexpr long MERGE_SLACK_PIXELS = 1024;

long Area(const RECT& r)
{
    return static_cast<long>(r.right - r.left) * (r.bottom - r.top);
}

RECT Union(const RECT& a, const RECT& b)
{
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool Contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

// The pixels a union of a and b shows that neither holds (may be negative
// when they overlap).
long Waste(const RECT& a, const RECT& b)
{
    return Area(Union(a, b)) - Area(a) - Area(b);
}

}  // namespace

void DrawnParts::Add(const RECT& area)
{
    if (area.left >= area.right || area.top >= area.bottom) return;
    // Most writes land inside a part already taken (a card's pixels inside
    // its blit): looked at first, newest first.
    for (int i = count - 1; i >= 0; --i) {
        if (Contains(parts[i], area)) return;
    }
    int nearest = -1;
    long least = 0;
    for (int i = 0; i < count; ++i) {
        const long waste = Waste(parts[i], area);
        if (nearest < 0 || waste < least) {
            nearest = i;
            least = waste;
        }
    }
    if (nearest >= 0 && (least <= MERGE_SLACK_PIXELS || count == MAX_PARTS)) {
        parts[nearest] = Union(parts[nearest], area);
        MergeFrom(nearest);
        return;
    }
    parts[count++] = area;
}

void DrawnParts::MergeFrom(int i)
{
    // A grown part may now reach another; folding one in may reach a third.
    for (bool merged = true; merged;) {
        merged = false;
        for (int j = 0; j < count; ++j) {
            if (j == i || Waste(parts[i], parts[j]) > MERGE_SLACK_PIXELS) continue;
            parts[i] = Union(parts[i], parts[j]);
            Remove(j);
            if (j < i) --i;
            merged = true;
            break;
        }
    }
}

void DrawnParts::Remove(int i)
{
    std::copy(parts.begin() + i + 1, parts.begin() + count, parts.begin() + i);
    --count;
}

RECT DrawnParts::Bounds() const
{
    if (count == 0) return RECT{};
    RECT bounds = parts[0];
    for (int i = 1; i < count; ++i) bounds = Union(bounds, parts[i]);
    return bounds;
}
