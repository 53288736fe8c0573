#pragma once
// Texts the code sets over a screen, each in a box of its own: placed once
// when the screen opens or its figures change, drawn at every render. A
// text is set in its size when it fits the box's width, else in the next
// smaller one down to kSmallest, and cut short with "…" there if it must;
// it sits in the middle of the box's height, from the left edge, centred
// or ending at the right edge. A text is never drawn outside its box.

#include "platform/Graphics.h"

#include <memory>
#include <string>
#include <vector>

class DirtyRectList;
class TextLabel;

class TextSheet {
public:
    enum class Align { Left, Centre, Right };
    // The smallest size a text is set in to fit.
    static constexpr int kSmallest = 12;
    // Each step down from a text's own size.
    static constexpr int kStep = 2;

    // The texts' font file.
    explicit TextSheet(std::string fontPath);
    ~TextSheet();
    TextSheet(const TextSheet&) = delete;
    TextSheet& operator=(const TextSheet&) = delete;

    // Sets `text` (UTF-8) in `box` (display coordinates) in `size` or
    // smaller, in `ink`. `tag` is the caller's (a row, say) to find it by.
    // False when the font does not open or the text is empty: nothing is
    // added then.
    bool add(const std::string& text, const SDL_Rect& box, Align align, int size, const SDL_Color& ink, int tag = -1);
    void clear();
    bool render(DirtyRectList& screen) const;

    size_t count() const { return texts_.size(); }
    const TextLabel& label(size_t i) const { return *texts_[i].label; }
    const SDL_Rect& box(size_t i) const { return texts_[i].box; }
    int tag(size_t i) const { return texts_[i].tag; }
    // Whether text i is set whole in its own size: not smaller, not cut.
    bool whole(size_t i) const { return texts_[i].whole; }
    // The texts added with `tag`, in the order they were added.
    std::vector<std::string> tagged(int tag) const;
    // Every text, in the order they were added.
    std::vector<std::string> texts() const;

private:
    struct Placed {
        std::unique_ptr<TextLabel> label;
        SDL_Rect box;
        int tag;
        bool whole;
    };
    std::string fontPath_;
    std::vector<Placed> texts_;
};
