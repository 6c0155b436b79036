// The JSON of the score server's answers, read into a tree of plain values: a
// small strict reader, so that the game needs no JSON library of its own.
#pragma once

#include <string>
#include <vector>

struct JsonValue {
    enum class Kind { Null, Boolean, Integer, Real, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    long long integer = 0;           // a number without fraction or exponent that fits (Real: any other number)
    std::string text;                // a string's bytes, UTF-8
    std::string key;                 // an object's member: its name
    std::vector<JsonValue> items;    // an array's values
    std::vector<JsonValue> members;  // an object's members, in the text's order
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
