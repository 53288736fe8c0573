#pragma once
// The widgets on the screen as layers: drawn bottom first, hovered all
// alike, and clicked top first, an open modal layer taking every click.

#include <initializer_list>
#include <vector>

class DirtyRectList;
class Widget;

class ScreenLayers {
public:
    // One layer of the screen.
    struct Layer {
        enum class When {
            Always,
            BoardDealt,  // drawn once a board is dealt; hovered and clicked always
            Open,        // drawn and hovered while the widget is active
        };
        Widget* widget;
        When when;
        // While it is open, nothing under it takes a click.
        bool modal;
        // Named in the error that gives the frame up when its drawing
        // fails; null for a layer whose failure is passed over.
        const char* name;
    };

    // The layers afresh, bottom first; those without a widget are left out.
    void list(std::initializer_list<Layer> layers);
    // Draws the layers due; false when one whose failure counts did not draw.
    bool render(DirtyRectList& screen, bool boardDealt) const;
    // A press at (x, y), for the topmost layer under it. True when a layer
    // was there, or an open modal layer swallowed it; `clicked` is the
    // widget whose click took it, else null.
    bool click(int x, int y, Widget*& clicked) const;
    void hover(int x, int y) const;

private:
    static bool _hovered(const Layer& layer);

    std::vector<Layer> layers_;
};
