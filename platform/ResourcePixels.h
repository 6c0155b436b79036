// The pixels of a resource picture: 0x00RRGGBB values of its own, or (as the
// resource compiler makes them) palette indices packed two a byte, read in
// place from the compiled program and looked up in the palette only when read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

class ResourcePixels {
public:
    ResourcePixels() = default;
    ResourcePixels(std::vector<std::uint32_t> rgb) : rgb(std::move(rgb)) {}
    ResourcePixels(std::initializer_list<std::uint32_t> rgb) : rgb(rgb) {}
    // count pixels as indices into a palette of 16 (which holds an icon's
    // clear pixel where it has one), two a byte (IndexAt); both stay where
    // they are and must outlive the pixels.
    static ResourcePixels Indexed(const char* indices, std::size_t count, const std::uint32_t* palette)
    {
        ResourcePixels pixels;
        pixels.indices = indices;
        pixels.count = count;
        pixels.palette = palette;
        return pixels;
    }

    std::size_t size() const { return indices ? count : rgb.size(); }
    std::uint32_t operator[](std::size_t i) const { return indices ? palette[IndexAt(indices, i)] : rgb[i]; }
    // A pixel to change: indexed pixels become values of their own first.
    std::uint32_t& operator[](std::size_t i)
    {
        if (indices) {
            std::vector<std::uint32_t> values(begin(), end());
            *this = ResourcePixels(std::move(values));
        }
        return rgb[i];
    }
    friend bool operator==(const ResourcePixels& a, const std::vector<std::uint32_t>& b)
    {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < b.size(); ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }
    void assign(std::size_t n, std::uint32_t value)
    {
        *this = ResourcePixels();
        rgb.assign(n, value);
    }
    // The palette indices, null when the pixels are values of their own.
    const char* Indices() const { return indices; }
    const std::uint32_t* Palette() const { return palette; }
    // Pixel i's palette index: the first pixel of each byte's two is its high
    // four bits (half the bytes of one index a byte; the page 2 KB smaller, gzip).
    static int IndexAt(const char* indices, std::size_t i)
    {
        const auto pair = static_cast<unsigned char>(indices[i / 2]);
        return i % 2 == 0 ? pair >> 4 : pair & 0x0F;
    }

    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::uint32_t;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::uint32_t;

        Iterator() = default;
        Iterator(const ResourcePixels* pixels, std::size_t at) : pixels(pixels), at(at) {}
        std::uint32_t operator*() const { return (*pixels)[at]; }
        std::uint32_t operator[](difference_type n) const { return (*pixels)[at + static_cast<std::size_t>(n)]; }
        Iterator& operator++() { return ++at, *this; }
        Iterator operator++(int) { return Iterator(pixels, at++); }
        Iterator& operator--() { return --at, *this; }
        Iterator operator--(int) { return Iterator(pixels, at--); }
        Iterator& operator+=(difference_type n) { return at += static_cast<std::size_t>(n), *this; }
        Iterator& operator-=(difference_type n) { return at -= static_cast<std::size_t>(n), *this; }
        friend Iterator operator+(Iterator i, difference_type n) { return i += n; }
        friend Iterator operator+(difference_type n, Iterator i) { return i += n; }
        friend Iterator operator-(Iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b)
        {
            return static_cast<difference_type>(a.at) - static_cast<difference_type>(b.at);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at == b.at; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.at <=> b.at; }

    private:
        const ResourcePixels* pixels = nullptr;
        std::size_t at = 0;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, size()); }

private:
    std::vector<std::uint32_t> rgb;
    const char* indices = nullptr;
    std::size_t count = 0;
    const std::uint32_t* palette = nullptr;
};
