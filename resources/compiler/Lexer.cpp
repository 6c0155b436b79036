// The resource script's tokens: "//" comments to the end of the line, words,
// decimal or 0x numbers with an optional minus, and quoted strings with the
// escapes "" \" \\ \n \t \xHH, adjacent strings joining into one.
#include "resources/compiler/Lexer.h"

#include "resources/compiler/ScriptError.h"

#include <cctype>

namespace {

// Turns the script's text into a flat list of tokens for the parser, closed by an END token.
// Tokenize runs one Lexer over the text: Run skips blanks and comments, looks at the next
// character and hands over to the reader for that kind of token. The readers share a position and
// a line counter, and each leaves the position just past what it took. A fault is thrown as a
// ScriptError with its line, so no partial list is returned.
bool IsWordStart(char c)
{
    // The cast matters for bytes 0x80 and above: where char is signed they are negative, and the
    // character functions are undefined for such values.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
// Returns -1 for a character that is no hex digit. ReadNumber uses it for decimal numbers as well
// and refuses digits that are not below the base.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Good for one run, since the position is not reset. It keeps a reference to the text, which must
// outlive it.
class Lexer {
public:
    explicit Lexer(const std::string& text) : source(text) {}

    std::vector<Token> Run()
    {
        std::vector<Token> tokens;
        for (;;) {
            SkipBlanksAndComments();
            if (pos >= source.size()) break;
            char c = source[pos];
            Token token;
            // Noted before reading, so a string joined from several lines carries the line of its
            // first piece.
            token.line = line;
            if (c == ',' || c == '|') {
                token.kind = c == ',' ? TokenKind::COMMA : TokenKind::BAR;
                token.text = std::string(1, c);
                ++pos;
            } else if (c == '"') {
                token.kind = TokenKind::STRING;
                token.text = ReadString();
                // Adjacent strings are one: long texts may be split over lines.
                for (;;) {
                    // Comments may stand between the pieces too. If no further string follows, the
                    // blanks are already skipped and the outer loop goes on from there.
                    SkipBlanksAndComments();
                    if (pos >= source.size() || source[pos] != '"') break;
                    token.text += ReadString();
                }
            } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
                token.kind = TokenKind::NUMBER;
                token.number = ReadNumber(token.text);
            } else if (IsWordStart(c)) {
                token.kind = TokenKind::WORD;
                while (pos < source.size() && IsWordChar(source[pos])) token.text += source[pos++];
            } else {
                throw ScriptError(line, std::string("unexpected character '") + c + "'");
            }
            tokens.push_back(token);
        }
        // A new Token has the kind END. The parser counts on this last token to look ahead without
        // testing for the end of the list.
        Token end;
        end.line = line;
        tokens.push_back(end);
        return tokens;
    }

private:
    void SkipBlanksAndComments()
    {
        // Lines are counted only here. That suffices because no token spans a line break:
        // ReadString throws when it meets one. A single slash ends the loop and is refused in Run.
        while (pos < source.size()) {
            char c = source[pos];
            if (c == '\n') {
                ++line;
                ++pos;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos;
            } else if (c == '/' && pos + 1 < source.size() && source[pos + 1] == '/') {
                while (pos < source.size() && source[pos] != '\n') ++pos;
            } else {
                break;
            }
        }
    }

    // Expects the position on the opening quote and leaves it just after the closing one.
    std::string ReadString()
    {
        int startLine = line;
        ++pos;  // the opening quote
        std::string text;
        for (;;) {
            if (pos >= source.size() || source[pos] == '\n') throw ScriptError(startLine, "string not closed before the end of the line");
            char c = source[pos++];
            if (c == '"') {
                // Two quotes with nothing between them stand for one quote character: "a""b" is
                // a"b, whereas "a" "b" is two pieces that Run joins to ab.
                if (pos < source.size() && source[pos] == '"') {
                    text += '"';
                    ++pos;
                    continue;
                }
                return text;
            }
            if (c != '\\') {
                // Bytes 0x80 and above are Windows-1252 characters, taken as they are.
                text += c;
                continue;
            }
            if (pos >= source.size()) throw ScriptError(line, "string not closed before the end of the file");
            char e = source[pos++];
            switch (e) {
            case '\\':
                text += '\\';
                break;
            case '"':
                text += '"';
                break;
            case 'n':
                text += '\n';
                break;
            case 't':
                text += '\t';
                break;
            case 'x': {
                // Takes exactly two digits, so \x41B is the byte 4 * 16 + 1 = 65 followed by a
                // plain B. The text running out counts as a missing digit.
                int high = pos < source.size() ? HexValue(source[pos]) : -1;
                int low = pos + 1 < source.size() ? HexValue(source[pos + 1]) : -1;
                if (high < 0 || low < 0) throw ScriptError(line, "\\x in a string needs two hex digits");
                int value = high * 16 + low;
                if (value == 0) throw ScriptError(line, "a string cannot hold a zero byte");
                text += static_cast<char>(value);
                pos += 2;
                break;
            }
            default:
                throw ScriptError(line, std::string("unknown escape '\\") + e + "' in a string");
            }
        }
    }

    // Returns the value and puts the number as written, sign and prefix included, into spelling,
    // which Describe later shows in messages.
    long long ReadNumber(std::string& spelling)
    {
        std::size_t start = pos;
        bool negative = source[pos] == '-';
        if (negative) ++pos;
        int base = 10;
        if (pos + 1 < source.size() && source[pos] == '0' && (source[pos + 1] == 'x' || source[pos + 1] == 'X')) {
            base = 16;
            pos += 2;
        }
        long long value = 0;
        std::size_t digits = 0;
        // Reads on over letters and underscores, so that 12ab is refused as a whole instead of
        // splitting into 12 and ab. A bare 0x passes the loop with no digits and fails below.
        while (pos < source.size() && IsWordChar(source[pos])) {
            int d = HexValue(source[pos]);
            if (d < 0 || d >= base) throw ScriptError(line, "malformed number '" + source.substr(start, pos + 1 - start) + "'");
            value = value * base + d;
            // Tested after each digit, so value is at most 32 bits wide before the next
            // multiplication and cannot overflow, however long the number. The limit applies
            // before the sign, so negatives reach down to -0xFFFFFFFF.
            if (value > 0xFFFFFFFFLL) throw ScriptError(line, "number too large");
            ++digits;
            ++pos;
        }
        spelling = source.substr(start, pos - start);
        if (digits == 0) throw ScriptError(line, "malformed number '" + spelling + "'");
        return negative ? -value : value;
    }

    const std::string& source;
    std::size_t pos = 0;
    int line = 1;
};

}  // namespace

std::vector<Token> Tokenize(const std::string& source)
{
    return Lexer(source).Run();
}

std::string Describe(const Token& token)
{
    switch (token.kind) {
    case TokenKind::END:
        return "the end of the file";
    case TokenKind::STRING:
        return "a string";
    case TokenKind::NUMBER:
        return "'" + token.text + "'";
    // Words, commas and bars all show their text. A string's content is left out above, as it may
    // be long or hold line breaks.
    default:
        return "'" + token.text + "'";
    }
}
