/*
 * Owns a list of buttons and passes each call on to them. The order of adding is kept: it is the
 * order of drawing, and where two buttons overlap the one added first is offered the click first.
 */
#include "ui/ButtonRow.h"

#include "ui/Button.h"

#include <algorithm>
#include <utility>

ButtonRow::ButtonRow() = default;

ButtonRow::~ButtonRow()
{
    clear();
}

Button& ButtonRow::add(std::unique_ptr<Button> button)
{
    // Growing the list moves the pointers and not the buttons, so the returned reference holds
    // until clear() destroys the button.
    buttons_.push_back(std::move(button));
    return *buttons_.back();
}

void ButtonRow::clear()
{
    while (!buttons_.empty())
        buttons_.pop_back();
}

bool ButtonRow::tick(DirtyRectList& screen)
{
    for (const auto& button : buttons_)
        button->tick(screen);
    return true;
}

uint32_t ButtonRow::quietMs() const
{
    // An empty row returns this start value; a single button with something due brings the result
    // down to 0.
    uint32_t quiet = kNothingDue;
    for (const auto& button : buttons_)
        quiet = std::min(quiet, button->quietMs());
    return quiet;
}

bool ButtonRow::render(DirtyRectList& screen)
{
    for (const auto& button : buttons_)
        button->render(screen);
    return true;
}

bool ButtonRow::hover(int x, int y)
{
    // Each one is told, so that the one the pointer left lets go of its
    // highlight.
    bool any = false;
    // hover() has to stand left of the ||, or a true value in any would skip the call for the
    // buttons that follow.
    for (const auto& button : buttons_)
        any = button->hover(x, y) || any;
    return any;
}

bool ButtonRow::click(int x, int y)
{
    for (const auto& button : buttons_)
        if (button->click(x, y))
            return true;
    return false;
}

void ButtonRow::deselect()
{
    for (const auto& button : buttons_)
        button->deselect();
}

int ButtonRow::indexAt(int x, int y) const
{
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->inside(x, y))
            return int(i);
    return -1;
}
