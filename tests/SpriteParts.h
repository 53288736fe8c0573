#pragma once
// Bags and a sprite store of a test's own, for the parts that are made
// with them but that the test never asks to load a picture.

#include "files/StructuredStorage.h"
#include "ui/SpriteManager.h"

struct SpriteParts {
    StructuredStorage bags;
    SpriteManager sprites{bags};
};
