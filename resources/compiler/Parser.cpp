// The resource script's statements:
//   INCLUDE "header.h"
//   MODULE NAME, "description"
//   MENU id BEGIN items END, items being
//       POPUP "text" BEGIN items END | MENUITEM "text", id [, CHECKED | GRAYED] | MENUITEM SEPARATOR
//   DIALOG id, x, y, width, height  [STYLE styles] [CAPTION "text"] [FONT points, "face"]
//       BEGIN CONTROL "text", id, CLASS, styles, x, y, width, height ... END
//   BITMAP id, "file.png"      ICON id, "file.png"
// A number may be written as a name from the platform or an included header;
// styles are numbers joined by "|".
#include "resources/compiler/Script.h"

#include "platform/Menu.h"
#include "resources/compiler/Lexer.h"
#include "resources/compiler/ScriptError.h"
#include "resources/compiler/Symbols.h"

#include <limits>

namespace {

// Builds a Script from the token list by recursive descent, one method for each construct. Run
// reads a statement's keyword and passes it to the matching method, which consumes the rest of the
// statement through the Expect helpers and stores the result in script. The helpers check the
// current token and step past it only if it fits, so an error names the token at fault. INCLUDE
// adds names to symbols, which later numbers may use, so a header must come before the statements
// that need it. The first fault throws a ScriptError and ends the parse.
class Parser {
public:
    // The whole script is split into tokens before any statement is parsed, so a bad character
    // near the end is reported ahead of a grammar fault near the start.
    Parser(const std::string& source, const std::string& folder) : tokens(Tokenize(source)), includeFolder(folder) {}

    Script Run()
    {
        while (Peek().kind != TokenKind::END) {
            // This reference stays valid while the statement is parsed, because tokens does not
            // change after construction. The methods use it to report the line where their
            // statement began.
            const Token& keyword = Peek();
            if (keyword.kind != TokenKind::WORD)
                throw ScriptError(keyword.line, "expected a statement (MENU, DIALOG, BITMAP, ...), found " + Describe(keyword));
            Next();
            if (keyword.text == "INCLUDE")
                Include(keyword);
            else if (keyword.text == "MODULE")
                Module(keyword);
            else if (keyword.text == "MENU")
                Menu(keyword);
            else if (keyword.text == "DIALOG")
                Dialog(keyword);
            else if (keyword.text == "BITMAP")
                Picture(keyword, script.bitmaps, "bitmap");
            else if (keyword.text == "ICON")
                Picture(keyword, script.icons, "icon");
            else
                throw ScriptError(keyword.line, "unknown statement '" + keyword.text + "'");
        }
        return script;
    }

private:
    const Token& Peek() const { return tokens[at]; }
    // Returns the token it steps past, but stays on the last one, END. Peek therefore has a valid
    // token however often Next is called.
    const Token& Next() { return tokens[at < tokens.size() - 1 ? at++ : at]; }
    bool PeekWord(const char* word) const { return Peek().kind == TokenKind::WORD && Peek().text == word; }

    void ExpectWord(const char* word)
    {
        if (!PeekWord(word)) throw ScriptError(Peek().line, std::string("expected ") + word + ", found " + Describe(Peek()));
        Next();
    }
    void ExpectComma()
    {
        if (Peek().kind != TokenKind::COMMA) throw ScriptError(Peek().line, "expected ',', found " + Describe(Peek()));
        Next();
    }
    std::string ExpectString(const char* what)
    {
        if (Peek().kind != TokenKind::STRING)
            throw ScriptError(Peek().line, std::string("expected ") + what + " (a quoted string), found " + Describe(Peek()));
        return Next().text;
    }
    // Accepts a number or a known name and holds both to the same inclusive range, so callers may
    // narrow the result to a smaller type without losing anything.
    long long ExpectNumber(const char* what, long long low, long long high)
    {
        const Token& token = Peek();
        long long value = 0;
        if (token.kind == TokenKind::NUMBER) {
            value = token.number;
        } else if (token.kind == TokenKind::WORD) {
            // Looked up at the moment of reading, so a name from a header included further down is
            // still unknown here.
            auto found = symbols.Find(token.text);
            if (!found) throw ScriptError(token.line, "unknown name '" + token.text + "' for " + what);
            value = *found;
        } else {
            throw ScriptError(token.line, std::string("expected ") + what + ", found " + Describe(token));
        }
        if (value < low || value > high)
            throw ScriptError(
                token.line,
                std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(low) + ".." + std::to_string(high));
        Next();
        return value;
    }
    // Each part fits 32 bits, and so does their union: 0x10 | 0x3 gives 0x13. At least one style
    // must be present, though it may be 0.
    DWORD ExpectStyles()
    {
        long long styles = ExpectNumber("a style", 0, 0xFFFFFFFF);
        while (Peek().kind == TokenKind::BAR) {
            Next();
            styles |= ExpectNumber("a style", 0, 0xFFFFFFFF);
        }
        return static_cast<DWORD>(styles);
    }
    int ExpectResourceId() { return static_cast<int>(ExpectNumber("a resource id", 1, 0xFFFF)); }
    short ExpectCoordinate(const char* what)
    {
        return static_cast<short>(ExpectNumber(what, std::numeric_limits<short>::min(), std::numeric_limits<short>::max()));
    }
    // A template because each kind of resource has its own map type. Ids need to be unique only
    // within a kind: a menu and a bitmap may share one.
    template <typename Map>
    void CheckNew(const Map& map, int id, const Token& keyword, const char* kind)
    {
        if (map.count(id)) throw ScriptError(keyword.line, std::string(kind) + " " + std::to_string(id) + " is defined twice");
    }

    void Include(const Token& keyword)
    {
        // The name is taken relative to the folder given to ParseScript, not to the working
        // directory.
        std::string name = ExpectString("a header's file name");
        if (!symbols.IncludeHeader(includeFolder + "/" + name)) throw ScriptError(keyword.line, "cannot read the header '" + name + "'");
    }

    void Module(const Token& keyword)
    {
        // An empty name means that no MODULE has been read yet. This works because a WORD token
        // has at least one character.
        if (!script.moduleName.empty()) throw ScriptError(keyword.line, "MODULE is given twice");
        if (Peek().kind != TokenKind::WORD) throw ScriptError(Peek().line, "expected the module's name, found " + Describe(Peek()));
        script.moduleName = Next().text;
        ExpectComma();
        script.description = ExpectString("the module's description");
    }

    void Menu(const Token& keyword)
    {
        int id = ExpectResourceId();
        // Checked before the body is read, so the error points at the second definition and the
        // first is not overwritten.
        CheckNew(script.menus, id, keyword, "menu");
        MenuTemplate menu;
        menu.items = MenuItems();
        // Only the menu itself must have items; a pop-up inside it may be empty.
        if (menu.items.empty()) throw ScriptError(keyword.line, "menu " + std::to_string(id) + " has no items");
        script.menus[id] = std::move(menu);
    }

    // Reads one BEGIN ... END block and calls itself for each pop-up, so every level consumes its
    // own END and menus nest to any depth. At the end of the file no word matches, and the last
    // branch throws instead of looping on.
    std::vector<MenuItemTemplate> MenuItems()
    {
        ExpectWord("BEGIN");
        std::vector<MenuItemTemplate> items;
        while (!PeekWord("END")) {
            MenuItemTemplate item;
            if (PeekWord("POPUP")) {
                Next();
                item.text = ExpectString("the pop-up's text");
                item.flags = MF_POPUP;
                item.items = MenuItems();
            } else if (PeekWord("MENUITEM")) {
                Next();
                if (PeekWord("SEPARATOR")) {
                    Next();
                    item.flags = MF_SEPARATOR;
                } else {
                    item.text = ExpectString("the item's text");
                    ExpectComma();
                    // Starts at 0, unlike resource ids, because a command may have that number, as
                    // IDM_ABORT does.
                    item.id = static_cast<UINT>(ExpectNumber("a command id", 0, 0xFFFF));
                    while (Peek().kind == TokenKind::COMMA) {
                        Next();
                        // Flags add up, so an item can be both checked and grayed.
                        item.flags |= MenuFlag();
                    }
                }
            } else {
                throw ScriptError(Peek().line, "expected POPUP, MENUITEM or END, found " + Describe(Peek()));
            }
            items.push_back(std::move(item));
        }
        Next();
        return items;
    }

    UINT MenuFlag()
    {
        if (PeekWord("CHECKED")) {
            Next();
            return MF_CHECKED;
        }
        if (PeekWord("GRAYED")) {
            Next();
            return MF_GRAYED;
        }
        throw ScriptError(Peek().line, "expected CHECKED or GRAYED, found " + Describe(Peek()));
    }

    void Dialog(const Token& keyword)
    {
        int id = ExpectResourceId();
        CheckNew(script.dialogs, id, keyword, "dialog");
        DialogTemplate dialog;
        ExpectComma();
        dialog.x = ExpectCoordinate("the dialog's x");
        ExpectComma();
        dialog.y = ExpectCoordinate("the dialog's y");
        ExpectComma();
        dialog.cx = ExpectCoordinate("the dialog's width");
        ExpectComma();
        dialog.cy = ExpectCoordinate("the dialog's height");
        // STYLE, CAPTION and FONT may come in any order or be left out, which keeps the template's
        // defaults. If one is repeated, the last wins. The first other token ends the loop and has
        // to be BEGIN.
        for (bool done = false; !done;) {
            if (PeekWord("STYLE")) {
                Next();
                dialog.style = ExpectStyles();
            } else if (PeekWord("CAPTION")) {
                Next();
                dialog.caption = ExpectString("the caption");
            } else if (PeekWord("FONT")) {
                Next();
                dialog.pointSize = static_cast<int>(ExpectNumber("the font's size", 1, 72));
                ExpectComma();
                dialog.faceName = ExpectString("the font's face name");
            } else {
                done = true;
            }
        }
        ExpectWord("BEGIN");
        // A missing END cannot loop forever: the end of the file is not CONTROL, so ExpectWord
        // throws.
        while (!PeekWord("END")) {
            ExpectWord("CONTROL");
            dialog.items.push_back(Control());
        }
        Next();
        script.dialogs[id] = std::move(dialog);
    }

    DialogItemTemplate Control()
    {
        DialogItemTemplate item;
        item.text = ExpectString("the control's text");
        ExpectComma();
        // Allows -1, the platform's customary id for controls the program does not address, such
        // as fixed labels.
        item.id = static_cast<int>(ExpectNumber("a control id", -1, 0xFFFF));
        ExpectComma();
        const Token& kind = Peek();
        // Class names are bare words in capitals; a quoted or lower-case name is refused.
        if (kind.kind != TokenKind::WORD || (kind.text != "BUTTON" && kind.text != "EDIT" && kind.text != "STATIC"))
            throw ScriptError(kind.line, "expected the control's class BUTTON, EDIT or STATIC, found " + Describe(kind));
        item.className = Next().text;
        ExpectComma();
        item.style = ExpectStyles();
        ExpectComma();
        item.x = ExpectCoordinate("the control's x");
        ExpectComma();
        item.y = ExpectCoordinate("the control's y");
        ExpectComma();
        item.cx = ExpectCoordinate("the control's width");
        ExpectComma();
        item.cy = ExpectCoordinate("the control's height");
        return item;
    }

    // Serves BITMAP and ICON alike, with the caller choosing the map to fill. It only records the
    // file's name; the picture is not opened here.
    void Picture(const Token& keyword, std::map<int, PictureSource>& pictures, const char* kind)
    {
        int id = ExpectResourceId();
        CheckNew(pictures, id, keyword, kind);
        ExpectComma();
        PictureSource source;
        // Taken before ExpectString steps past the name. The loader in Main.cpp uses it to report
        // a missing or unsuitable picture at the line that names it.
        source.line = Peek().line;
        source.path = ExpectString("the picture's file name");
        pictures[id] = source;
    }

    std::vector<Token> tokens;
    std::size_t at = 0;
    std::string includeFolder;
    // One table for the whole script, so names from each included header stay known to all later
    // statements.
    Symbols symbols;
    Script script;
};

}  // namespace

Script ParseScript(const std::string& source, const std::string& folder)
{
    return Parser(source, folder).Run();
}
