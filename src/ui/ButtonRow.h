#pragma once
// The buttons of a panel, a menu page or a screen file, in order: ticked,
// drawn and hovered all together; a click goes to the first active one
// under the pointer.

#include "ui/Widget.h"

#include <cstddef>
#include <memory>
#include <vector>

class Button;

class ButtonRow : public Widget {
public:
    ButtonRow();
    ~ButtonRow() override;

    ButtonRow(const ButtonRow&) = delete;
    ButtonRow& operator=(const ButtonRow&) = delete;

    // Takes the button over, after those there are; returns it.
    Button& add(std::unique_ptr<Button> button);
    // Lets go of every button, the last first.
    void clear();

    // Every button in turn; always true.
    bool tick(DirtyRectList& screen) override;
    // The quietest it can be is its busiest button's quiet.
    uint32_t quietMs() const override;
    bool render(DirtyRectList& screen) override;
    // Every button follows the pointer; true when one is under it.
    bool hover(int x, int y) override;
    // Presses the first active button under the point; whether there was one.
    bool click(int x, int y) override;
    // Every selected button goes back to normal.
    void deselect();
    // The place in the row of the first active button under the point; -1
    // when there is none.
    int indexAt(int x, int y) const;

    size_t size() const { return buttons_.size(); }
    bool empty() const { return buttons_.empty(); }
    Button& at(size_t i) const { return *buttons_[i]; }

private:
    std::vector<std::unique_ptr<Button>> buttons_;
};
