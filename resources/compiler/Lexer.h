// Splits a resource script into words, numbers, strings and the punctuation
// "," and "|", each with the line it stands on.
#pragma once

#include <string>
#include <vector>

enum class TokenKind { WORD, NUMBER, STRING, COMMA, BAR, END };

struct Token {
    TokenKind kind = TokenKind::END;
    std::string text;  // a word's name, a string's bytes after escapes, the punctuation itself
    long long number = 0;
    int line = 0;
};

// Throws ScriptError on a character or string the syntax does not allow.
std::vector<Token> Tokenize(const std::string& source);

// How a token shows in an error message.
std::string Describe(const Token& token);
