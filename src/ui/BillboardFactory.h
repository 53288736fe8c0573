#pragma once
// Reads the screen description files of the splash screens into
// billboards. A file is read line by line (pieces of at most 511 bytes);
// each line is cut into tokens at blanks, commas, tabs, line ends, '=',
// '<', '>' and '"'. The first token is the keyword: "Sprite", "Button" and
// "Textbox" (any case) define parts, "Splash" and closing tags are passed
// over, a line starting with '#' is a comment. Key-value pairs follow; a
// key counts by its first character only, case included.

#include "rules/Point.h"
#include "ui/Billboard.h"

#include <memory>
#include <string>
#include <vector>

class CommandTarget;
class TextLabel;

class BillboardFactory {
public:
    // The billboard the file at `path` describes, placed at `origin`, its
    // captions drawn with `font`, its buttons talking to `target`; null when
    // the file cannot be read or any definition in it fails.
    static std::unique_ptr<Billboard> createBillboard(const std::string& path, const Point& origin, TextLabel* font,
                                                      CommandTarget* target, const Billboard::Context& context);

    // A line's tokens.
    static std::vector<std::string> tokens(const std::string& line);

    // A definition's values; "c" colours as 0xRRGGBBAA.
    struct Definition {
        Point position;
        Point size;
        std::string name;
        uint32_t colour = 0;
    };
    // Reads the key-value pairs after the keyword; false for a key
    // without its value.
    static bool readPairs(const std::vector<std::string>& tokens, Definition& definition);
    // "RRGGBBAA" as 0xRRGGBBAA; fields that do not read stay 0.
    static uint32_t readColour(const std::string& text);
    // A decimal value as atoi reads it, held to +-kNumberLimit: a damaged
    // file's huge number then still adds to an origin without overflowing.
    static constexpr int kNumberLimit = 1 << 20;
    static int readNumber(const std::string& text);

};
