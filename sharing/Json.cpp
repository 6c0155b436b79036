// A strict JSON reader (RFC 8259): recursive descent over the bytes, strings
// checked as UTF-8 and their escapes decoded, integers told from other numbers.
#include "sharing/Json.h"

#include <cstring>

namespace {

constexpr int MOST_DEPTH = 64;
// The magnitude of the most negative integer, one past the most positive.
constexpr unsigned long long MOST_MAGNITUDE = 9'223'372'036'854'775'808ull;

struct Reader {
    const char* at;
    const char* end;
};

void SkipBlanks(Reader& reader)
{
    while (reader.at < reader.end && (*reader.at == ' ' || *reader.at == '\t' || *reader.at == '\n' || *reader.at == '\r')) ++reader.at;
}

bool Take(Reader& reader, const char* word)
{
    const std::size_t length = std::strlen(word);
    if (static_cast<std::size_t>(reader.end - reader.at) < length || std::memcmp(reader.at, word, length) != 0) return false;
    reader.at += length;
    return true;
}

void PutUtf8(std::string& text, unsigned long code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool ReadHex4(Reader& reader, unsigned long& code)
{
    if (reader.end - reader.at < 4) return false;
    code = 0;
    for (int k = 0; k < 4; ++k) {
        const char c = *reader.at++;
        code <<= 4;
        if (c >= '0' && c <= '9')
            code |= static_cast<unsigned long>(c - '0');
        else if (c >= 'a' && c <= 'f')
            code |= static_cast<unsigned long>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            code |= static_cast<unsigned long>(c - 'A' + 10);
        else
            return false;
    }
    return true;
}

// One UTF-8 sequence, well formed (no overlong form, no surrogate, at most U+10FFFF).
bool CopyUtf8(Reader& reader, std::string& text)
{
    const auto lead = static_cast<unsigned char>(*reader.at);
    int more = 0;
    unsigned long code = 0, least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3, code = lead & 0x07, least = 0x10000;
    } else {
        return false;
    }
    if (reader.end - reader.at <= more) return false;
    for (int k = 1; k <= more; ++k) {
        const auto next = static_cast<unsigned char>(reader.at[k]);
        if ((next & 0xC0) != 0x80) return false;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    text.append(reader.at, static_cast<std::size_t>(more + 1));
    reader.at += more + 1;
    return true;
}

bool ReadString(Reader& reader, std::string& text)
{
    ++reader.at;  // the opening quote
    for (;;) {
        if (reader.at == reader.end) return false;
        const auto c = static_cast<unsigned char>(*reader.at);
        if (c == '"') {
            ++reader.at;
            return true;
        }
        if (c < 0x20) return false;
        if (c >= 0x80) {
            if (!CopyUtf8(reader, text)) return false;
            continue;
        }
        ++reader.at;
        if (c != '\\') {
            text += static_cast<char>(c);
            continue;
        }
        if (reader.at == reader.end) return false;
        const char escape = *reader.at++;
        switch (escape) {
        case '"':
            text += '"';
            break;
        case '\\':
            text += '\\';
            break;
        case '/':
            text += '/';
            break;
        case 'b':
            text += '\b';
            break;
        case 'f':
            text += '\f';
            break;
        case 'n':
            text += '\n';
            break;
        case 'r':
            text += '\r';
            break;
        case 't':
            text += '\t';
            break;
        case 'u': {
            unsigned long code = 0;
            if (!ReadHex4(reader, code)) return false;
            // A character past U+FFFF comes as a pair of surrogates; one alone is not text.
            if (code >= 0xDC00 && code <= 0xDFFF) return false;
            if (code >= 0xD800 && code <= 0xDBFF) {
                unsigned long low = 0;
                if (!Take(reader, "\\u") || !ReadHex4(reader, low) || low < 0xDC00 || low > 0xDFFF) return false;
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            PutUtf8(text, code);
            break;
        }
        default:
            return false;
        }
    }
}

bool IsDigit(const Reader& reader)
{
    return reader.at < reader.end && *reader.at >= '0' && *reader.at <= '9';
}

bool ReadNumber(Reader& reader, JsonValue& value)
{
    const char* start = reader.at;
    if (*reader.at == '-') ++reader.at;
    if (!IsDigit(reader)) return false;
    if (*reader.at == '0')
        ++reader.at;  // no leading zeros
    else
        while (IsDigit(reader)) ++reader.at;
    bool whole = true;
    if (reader.at < reader.end && *reader.at == '.') {
        ++reader.at;
        if (!IsDigit(reader)) return false;
        while (IsDigit(reader)) ++reader.at;
        whole = false;
    }
    if (reader.at < reader.end && (*reader.at == 'e' || *reader.at == 'E')) {
        ++reader.at;
        if (reader.at < reader.end && (*reader.at == '+' || *reader.at == '-')) ++reader.at;
        if (!IsDigit(reader)) return false;
        while (IsDigit(reader)) ++reader.at;
        whole = false;
    }
    if (whole) {
        // The digits again, into an integer unless it overflows.
        const char* digit = start + (*start == '-' ? 1 : 0);
        unsigned long long magnitude = 0;
        bool fits = true;
        for (; digit < reader.at && fits; ++digit) {
            const auto next = static_cast<unsigned long long>(*digit - '0');
            fits = magnitude <= (MOST_MAGNITUDE - next) / 10;
            magnitude = magnitude * 10 + next;
        }
        const bool negative = *start == '-';
        if (fits && magnitude <= MOST_MAGNITUDE - (negative ? 0 : 1)) {
            value.kind = JsonValue::Kind::Integer;
            value.integer = negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
            return true;
        }
    }
    // Too large for an integer, or with a fraction or an exponent: its value
    // is never needed (reading it would bring the C library's float parser).
    value.kind = JsonValue::Kind::Real;
    return true;
}

bool ReadValue(Reader& reader, JsonValue& value, int depth)
{
    SkipBlanks(reader);
    if (reader.at == reader.end) return false;
    switch (*reader.at) {
    case 'n':
        return Take(reader, "null");
    case 't':
        value.kind = JsonValue::Kind::Boolean;
        value.boolean = true;
        return Take(reader, "true");
    case 'f':
        value.kind = JsonValue::Kind::Boolean;
        return Take(reader, "false");
    case '"':
        value.kind = JsonValue::Kind::String;
        return ReadString(reader, value.text);
    case '[':
    case '{': {
        if (depth == MOST_DEPTH) return false;
        const bool object = *reader.at == '{';
        const char close = object ? '}' : ']';
        value.kind = object ? JsonValue::Kind::Object : JsonValue::Kind::Array;
        ++reader.at;
        SkipBlanks(reader);
        if (reader.at < reader.end && *reader.at == close) {
            ++reader.at;
            return true;
        }
        for (;;) {
            if (object) {
                SkipBlanks(reader);
                std::string key;
                if (reader.at == reader.end || *reader.at != '"' || !ReadString(reader, key)) return false;
                SkipBlanks(reader);
                if (!Take(reader, ":")) return false;
                value.members.push_back({std::move(key), JsonValue()});
                if (!ReadValue(reader, value.members.back().second, depth + 1)) return false;
            } else {
                value.items.emplace_back();
                if (!ReadValue(reader, value.items.back(), depth + 1)) return false;
            }
            SkipBlanks(reader);
            if (reader.at == reader.end) return false;
            const char next = *reader.at++;
            if (next == close) return true;
            if (next != ',') return false;
        }
    }
    default:
        return ReadNumber(reader, value);
    }
}

}  // namespace

bool ParseJson(const std::string& text, JsonValue& value)
{
    value = JsonValue();
    Reader reader{text.data(), text.data() + text.size()};
    if (!ReadValue(reader, value, 0)) return false;
    SkipBlanks(reader);
    return reader.at == reader.end;
}

const JsonValue* JsonMember(const JsonValue& object, const char* key)
{
    if (object.kind != JsonValue::Kind::Object) return nullptr;
    for (auto member = object.members.rbegin(); member != object.members.rend(); ++member)
        if (member->first == key) return &member->second;
    return nullptr;
}

const std::string* JsonString(const JsonValue& object, const char* key)
{
    const JsonValue* member = JsonMember(object, key);
    return member != nullptr && member->kind == JsonValue::Kind::String ? &member->text : nullptr;
}

const long long* JsonInteger(const JsonValue& object, const char* key)
{
    const JsonValue* member = JsonMember(object, key);
    return member != nullptr && member->kind == JsonValue::Kind::Integer ? &member->integer : nullptr;
}
