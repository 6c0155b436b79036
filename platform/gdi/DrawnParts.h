// What a window has drawn since it was last shown, as a few rectangles: two
// far pieces of one tick (a falling card, a status box) stay apart, so that
// the backend looks at their pixels alone and not at the space between.
#pragma once

#include "platform/Types.h"

#include <array>

class DrawnParts {
public:
    static constexpr int MAX_PARTS = 4;

    // Takes in area (surface pixels; an empty one is ignored).
    void Add(const RECT& area);
    bool Empty() const { return count == 0; }
    // The one rectangle that holds every part (empty when nothing was drawn).
    RECT Bounds() const;
    void Clear() { count = 0; }
    int Count() const { return count; }
    const RECT* begin() const { return parts.data(); }
    const RECT* end() const { return parts.data() + count; }

private:
    // Folds part i into the others while that costs (nearly) no pixels.
    void MergeFrom(int i);
    void Remove(int i);

    std::array<RECT, MAX_PARTS> parts{};
    int count = 0;
};
