// The JSON of the score server's answers, read into a tree of plain values: a
// small strict reader, so that the game needs no JSON library of its own.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct JsonValueMember;

struct JsonValue {
    enum class Kind { Null, Boolean, Integer, Real, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    long long integer = 0;  // a number without fraction or exponent that fits (Real: any other number)
    std::string text;       // a string's bytes, UTF-8
    std::vector<JsonValue> items;
    // In the text's order. A record of its own, not a std::pair: clang checks a
    // pair's members while JsonValue is still incomplete, and refuses it.
    std::vector<JsonValueMember> members;
};

struct JsonValueMember {
    std::string first;  // the key
    JsonValue second;
};

// The whole text as one JSON value (blanks around it allowed); false when it is
// not one: a syntax error, a string that is not UTF-8, or nesting deeper than
// a few dozen levels (a hostile answer must not exhaust the stack).
bool ParseJson(const std::string& text, JsonValue& value);

// An object's member named key (the last, when named twice), else nullptr.
const JsonValue* JsonMember(const JsonValue& object, const char* key);
// The member's string or integer, when it is one.
const std::string* JsonString(const JsonValue& object, const char* key);
const long long* JsonInteger(const JsonValue& object, const char* key);
