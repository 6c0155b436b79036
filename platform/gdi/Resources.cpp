// Module instances made from a resource table, and the calls that load a
// module's bitmaps and icons (and the system's arrow cursor).
#include "platform/Resources.h"

#include "platform/gdi/GdiState.h"
#include "platform/gdi/Bitmap.h"

#include <cstdlib>
#include <unordered_map>

using namespace gdi;

namespace {

// Instances are not drawing objects: they live for the whole run, across
// backend changes, because a program makes its instance once at its start.
struct Instances {
    std::unordered_map<std::uintptr_t, const ResourceTable*> tables;
    std::uintptr_t nextId = 1;
};

Instances& Modules()
{
    static Instances instances;
    return instances;
}

constexpr int IDC_ARROW_ID = 32512;
constexpr int LAST_SYSTEM_ID = 32650;  // the system's cursors and icons lie in 32512..32650

// A resource name: MAKEINTRESOURCE(n) or the string "#n".
bool ResourceNumber(LPCSTR name, int& number)
{
    if (!name) return false;
    if (IS_INTRESOURCE(name)) {
        number = RESOURCE_ID(name);
        return true;
    }
    if (name[0] != '#') return false;
    char* end = nullptr;
    long value = std::strtol(name + 1, &end, 10);
    if (end == name + 1 || *end != '\0' || value < 0 || value > 0xFFFF) return false;
    number = static_cast<int>(value);
    return true;
}

const BitmapResource* FindImage(HINSTANCE instance, LPCSTR name, const std::map<int, BitmapResource> ResourceTable::*images)
{
    const ResourceTable* table = GetModuleResources(instance);
    int number = 0;
    if (!table || !ResourceNumber(name, number)) return nullptr;
    auto found = (table->*images).find(number);
    return found == (table->*images).end() ? nullptr : &found->second;
}

HBITMAP MakeBitmap(const BitmapResource& image)
{
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) return nullptr;
    if (image.pixels.Indices()) {
        // Kept as the table's palette indices: no copy of the pixels is made.
        return CreateBitmapFromIndices(image.width, image.height, image.pixels.Indices(), image.pixels.Palette());
    }
    Framebuffer pixels;
    pixels.width = image.width;
    pixels.height = image.height;
    pixels.pixels.reserve(image.pixels.size());
    for (std::uint32_t p : image.pixels) pixels.pixels.push_back(p & 0x00FFFFFF);
    return CreateBitmapFromPixels(std::move(pixels));
}

// The system's own cursors and icons: tokens that stand for them.
void* SystemToken(int number)
{
    State& state = Gdi();
    int key = -number;  // below the stock object indices
    auto found = state.stock.find(key);
    if (found != state.stock.end()) return HandleOf<void*>(found->second);
    std::uintptr_t id = AddObject(CursorObject{number}, true);
    state.stock.emplace(key, id);
    return HandleOf<void*>(id);
}

}  // namespace

HINSTANCE CreateModuleInstance(const ResourceTable* table)
{
    if (!table) return nullptr;
    Instances& modules = Modules();
    for (const auto& [id, known] : modules.tables) {
        if (known == table) return HandleOf<HINSTANCE>(id);
    }
    std::uintptr_t id = modules.nextId++;
    modules.tables.emplace(id, table);
    return HandleOf<HINSTANCE>(id);
}

const ResourceTable* GetModuleResources(HINSTANCE instance)
{
    Instances& modules = Modules();
    auto found = modules.tables.find(IdOf(instance));
    return found == modules.tables.end() ? nullptr : found->second;
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name)
{
    const BitmapResource* image = FindImage(instance, name, &ResourceTable::bitmaps);
    return image ? MakeBitmap(*image) : nullptr;
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name)
{
    int number = 0;
    if (!instance) {
        if (!ResourceNumber(name, number) || number < IDC_ARROW_ID || number > LAST_SYSTEM_ID) return nullptr;
        return static_cast<HICON>(SystemToken(number));
    }
    const BitmapResource* image = FindImage(instance, name, &ResourceTable::icons);
    return image ? reinterpret_cast<HICON>(MakeBitmap(*image)) : nullptr;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    // A module's table holds no cursors; only the system's are known.
    int number = 0;
    if (instance || !ResourceNumber(name, number) || number < IDC_ARROW_ID || number > LAST_SYSTEM_ID) return nullptr;
    return static_cast<HCURSOR>(SystemToken(number));
}
