/*
 * Keeps one bottom-first list that drawing and hovering walk forwards and clicking walks
 * backwards, so what is drawn last is offered a press first. The list holds bare pointers and owns
 * no widget: each must outlive its entry or be dropped by a new list().
 */
#include "app/ScreenLayers.h"

#include "files/Diagnostics.h"
#include "ui/Widget.h"

#include <algorithm>

void ScreenLayers::list(std::initializer_list<Layer> layers)
{
    layers_.clear();
    for (const Layer& layer : layers)
        if (layer.widget != nullptr)
            layers_.push_back(layer);
}

bool ScreenLayers::_hovered(const Layer& layer)
{
    return layer.when != Layer::When::Open || layer.widget->active();
}

bool ScreenLayers::render(DirtyRectList& screen, bool boardDealt) const
{
    // The tests run left to right, so a layer that is not due is never asked to render.
    for (const Layer& layer : layers_)
        if (_hovered(layer) && (layer.when != Layer::When::BoardDealt || boardDealt) &&
            !layer.widget->render(screen) && layer.name != nullptr) {
            Diagnostics::print("ERROR: rendering %s\n", layer.name);
            return false;
        }
    return true;
}

bool ScreenLayers::click(int x, int y, Widget*& clicked) const
{
    clicked = nullptr;
    // An open screen or menu is modal: only the open ones take clicks, and
    // a click outside them is swallowed.
    const bool modal = std::any_of(layers_.begin(), layers_.end(),
                                   [](const Layer& layer) { return layer.modal && layer.widget->active(); });
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
        Widget& widget = *layer->widget;
        if ((modal && !layer->modal) || !widget.inside(x, y))
            continue;
        if (widget.click(x, y))
            clicked = &widget;
        // The first widget under the point ends the walk even when its click() returns false:
        // nothing below is tried, and `clicked` stays null.
        return true;
    }
    return modal;
}

void ScreenLayers::hover(int x, int y) const
{
    for (const Layer& layer : layers_)
        if (_hovered(layer))
            layer.widget->hover(x, y);
}
