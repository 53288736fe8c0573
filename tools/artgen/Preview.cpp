// Pictures for people: a contact sheet of the tiles, overlays and shadows,
// and mock-ups of the play screen put together the way the game draws it.
#include "Art.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace art {

namespace {

// Copies `src` onto `dst` at (x, y): pixels equal to `key` are skipped and
// the rest blended with `alpha`.
void blit(Picture& dst, const Picture& src, int x, int y, uint32_t key, double alpha = 1.0, int srcY = 0,
          int height = -1)
{
    // The default height of -1 means everything from srcY to the bottom of the source; a strip of
    // frames passes both values to pick one frame.
    if (height < 0)
        height = src.height - srcY;
    for (int row = 0; row < height; ++row) {
        const int dy = y + row;
        // Clipping is done row by row, so pictures may hang over any edge of the target. The
        // source bound also means an empty picture draws nothing even when the caller gives an
        // explicit frame height.
        if (dy < 0 || dy >= dst.height || srcY + row >= src.height)
            continue;
        for (int col = 0; col < src.width; ++col) {
            const int dx = x + col;
            if (dx < 0 || dx >= dst.width)
                continue;
            const uint32_t p = src.at(col, srcY + row);
            // The match is exact: a pixel one step away from the key colour is drawn.
            if (p == key)
                continue;
            if (alpha >= 1.0) {
                dst.at(dx, dy) = p;
                continue;
            }
            const uint32_t q = dst.at(dx, dy);
            uint32_t out = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const double a = (p >> shift & 0xFF), b = (q >> shift & 0xFF);
                // Each of the three 8-bit channels moves from the old value b towards the new
                // value a, and the 0.5 rounds. With a = 200, b = 100 and alpha 0.75 the result is
                // int(175.5) = 175.
                out |= uint32_t(std::clamp(int(b + (a - b) * alpha + 0.5), 0, 255)) << shift;
            }
            dst.at(dx, dy) = out;
        }
    }
}

bool savePng(const Picture& picture, const std::string& path, std::string& error)
{
    const std::string bytes = ImageWriter::png(picture);
    FILE* file = std::fopen(path.c_str(), "wb");
    // If the open fails, the || stops before fwrite sees a null file; after a short write the file
    // is still open and has to be closed before returning.
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        if (file)
            std::fclose(file);
        error = "cannot write " + path;
        return false;
    }
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here after
    // fwrite has reported success.
    if (std::fclose(file) != 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Cairo draws on its own canvas, so the whole sheet is copied in, written on and copied back. The
// y given is the baseline of the text, not its top.
void label(Picture& sheet, const std::string& text, int x, int y, const Rgb& colour)
{
    Canvas c(sheet.width, sheet.height);
    paintPicture(c.cr(), sheet, 0, 0);
    useFont(c.cr(), Face::Sans, 12);
    cairo_move_to(c.cr(), x, y);
    setColor(c.cr(), colour);
    cairo_show_text(c.cr(), text.c_str());
    sheet = c.opaque();
}

const char* kVariants[3] = {"Gold", "Silver", "Bronze"};

// Must give the same names as tileJob in Tiles.cpp: variant 1, picture 7 becomes
// Tiles/Silver/Tile_Silver_07.png.
std::string tileName(int variant, int picture)
{
    char name[64];
    std::snprintf(name, sizeof name, "Tiles/%s/Tile_%s_%02d.png", kVariants[variant], kVariants[variant], picture);
    return name;
}

// Indexed by shape kind, then 0 for the top piece and 1 for the side piece. The numbers in the
// names don't follow the kind (kind 1 has 05, kind 5 has 01) and must agree with the tables in
// overlayJob.
const char* kShadowFiles[6][2] = {
    {"Drop_NormalTop_00.png", "Drop_NormalSide_00.png"},     {"Drop_SpiralTop_05.png", "Drop_SpiralSide_05.png"},
    {"Drop_CrossGreenTop_03.png", "Drop_CrossGreenSide_03.png"}, {"Drop_CrossOrangeTop_02.png", "Drop_CrossOrangeSide_02.png"},
    {"Drop_CrossRedTop_04.png", "Drop_CrossRedSide_04.png"}, {"Drop_CrossBlueTop_01.png", "Drop_CrossBlueSide_01.png"},
};

// Tiles are indexed by variant and picture, shadows by shape kind. The hover and select pictures
// are vertical strips of kOverlaySize frames: eight glow steps in the first, one frame per shape
// kind in the second.
struct TileArt {
    Picture tiles[3][42];
    Picture shadowTop[6], shadowSide[6];
    Picture hover, hint, select;
};

TileArt loadTileArt(const Output& out)
{
    TileArt art;
    for (int v = 0; v < 3; ++v)
        for (int p = 0; p < 42; ++p)
            art.tiles[v][p] = out.kept(tileName(v, p));
    for (int k = 0; k < 6; ++k) {
        art.shadowTop[k] = out.kept(std::string("Tiles/DropShadow/") + kShadowFiles[k][0]);
        art.shadowSide[k] = out.kept(std::string("Tiles/DropShadow/") + kShadowFiles[k][1]);
    }
    art.hover = out.kept("Tiles/Tile_Hover_00.png");
    art.hint = out.kept("Tiles/Tile_Hint_00.png");
    art.select = out.kept("Tiles/Tile_Select_00.png");
    return art;
}

// Draws one tile with its shadow the way the board does.
void drawShadow(Picture& screen, const TileArt& art, int picture, int sx, int sy)
{
    const int kind = shapeKindOfPicture(picture);
    const ShadowOffset off = shadowOffset(kind);
    const Picture& side = art.shadowSide[kind];
    const Picture& top = art.shadowTop[kind];
    // The side piece starts at the tile's right edge moved by the kind's offset, the same point
    // where drawShadow in Tiles.cpp cuts the whole shadow in two.
    const int x = sx + kTileWidth + off.dx, y = sy + off.dy;
    blit(screen, side, x, y, kKeyPlum, 0.5);
    // The pieces share their right edge, and the top one ends on the row where the side one
    // begins. They never overlap, so no part of one tile's shadow is darkened twice.
    blit(screen, top, x + side.width - top.width, y - top.height, kKeyPlum, 0.5);
}

}  // namespace

bool writeContactSheet(const Output& out, const std::string& path, std::string& error)
{
    const TileArt art = loadTileArt(out);
    // 42 pictures in 14 columns fill exactly three rows; changing the column count means changing
    // rowsPerVariant too.
    const int cols = 14, cell = 72, rowsPerVariant = 3;
    const int width = cols * cell + 24;
    // Each variant takes 18 pixels for its label, three rows of 82 and a gap of 6, which is the 3
    // * 82 + 24 = 270 reserved here.
    const int height = 3 * (rowsPerVariant * (cell + 10) + 24) + 2 * (kOverlaySize + 40) + 20;
    Picture sheet(width, height, 0x3A4650);
    // Half the sheet on a light ground to judge the tiles against both.
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            sheet.at(x, y) = 0x8A8470;
    int y = 10;
    for (int v = 0; v < 3; ++v) {
        label(sheet, kVariants[v], 12, y + 12, {1, 1, 1});
        y += 18;
        for (int p = 0; p < 42; ++p) {
            // Picture 16, for example, lands in column 2 of row 1: x = 12 + 144, one row of 82
            // pixels down.
            const int x = 12 + (p % cols) * cell, ty = y + (p / cols) * (cell + 10);
            // The extra 6 pixels leave room for the shadow, which is cast 6 pixels upwards.
            drawShadow(sheet, art, p, x, ty + 6);
            blit(sheet, art.tiles[v][p], x, ty + 6, kKeyRed);
        }
        y += rowsPerVariant * (cell + 10) + 6;
    }
    // Overlays on plain tiles: hover frames, hint and the selection frames.
    label(sheet, "hover 0-7, hint, selection by shape kind 0-5", 12, y + 12, {1, 1, 1});
    y += 20;
    // A suit tile with the plain rectangular face, the outline that the hover and hint overlays
    // are drawn for.
    const int plain = 20;
    for (int f = 0; f < 8; ++f) {
        const int x = 12 + f * (kOverlaySize + 4);
        blit(sheet, art.tiles[0][plain], x, y, kKeyRed);
        blit(sheet, art.hover, x, y, kKeyPlum, 0.5, f * kOverlaySize, kOverlaySize);
    }
    {
        const int x = 12 + 8 * (kOverlaySize + 4);
        blit(sheet, art.tiles[0][plain], x, y, kKeyRed);
        blit(sheet, art.hint, x, y, kKeyPlum, 0.5);
    }
    y += kOverlaySize + 14;
    // One sample picture for each shape kind, so that every selection frame lies on a tile of its
    // own outline: rectangle, round, then the green, orange, red and blue crosses.
    static const int kOfKind[6] = {20, 0, 6, 5, 4, 7};
    for (int k = 0; k < 6; ++k) {
        const int x = 12 + k * (kOverlaySize + 4);
        blit(sheet, art.tiles[0][kOfKind[k]], x, y, kKeyRed);
        blit(sheet, art.select, x, y, kKeyPlum, 0.75, k * kOverlaySize, kOverlaySize);
    }
    return savePng(sheet, path, error);
}

namespace {

// Rows and columns count half tiles: neighbours are 2 apart, and an odd value puts a tile halfway
// between two others.
struct Brick {
    int layer, row, col;
};

// The board's built-in layout.
std::vector<Brick> builtInLayout()
{
    // The order of the pushes matters, since composeBoard pairs each index with a face and picks
    // tiles by index. The layers add 84, 36, 16 and 4 bricks, 140 in all, before the four single
    // ones.
    std::vector<Brick> b;
    for (int col = 4; col <= 26; col += 2)
        for (int row : {0, 6, 8, 14})
            b.push_back({0, row, col});
    for (int col = 6; col <= 24; col += 2)
        for (int row : {4, 10})
            b.push_back({0, row, col});
    for (int col = 8; col <= 22; col += 2)
        for (int row : {2, 12})
            b.push_back({0, row, col});
    for (int col = 10; col <= 20; col += 2)
        for (int row = 2; row <= 12; row += 2)
            b.push_back({1, row, col});
    for (int col = 12; col <= 18; col += 2)
        for (int row = 4; row <= 10; row += 2)
            b.push_back({2, row, col});
    for (int col = 14; col <= 16; col += 2)
        for (int row = 6; row <= 8; row += 2)
            b.push_back({3, row, col});
    // These four get indices 140 to 143, the ones composeBoard puts its overlays on: the left end,
    // the two at the right end, and the top tile centred over the four of layer 3.
    b.push_back({0, 7, 2});
    b.push_back({0, 7, 28});
    b.push_back({0, 7, 30});
    b.push_back({4, 7, 15});
    return b;
}

// Builds a full 1024 x 768 screen from the back forwards: background, tiles layer by layer, then
// the panel in the lowest 168 rows with its buttons, texts and moons.
Picture composeBoard(const Output& out, const TileArt& art, int stage, int variant, bool overlays)
{
    Picture screen = out.kept(std::string("Backgrounds/") + kStages[stage].file);
    // The positions below assume a screen 1024 wide, so a background of any other width, an empty
    // one included, gives way to a plain ground.
    if (screen.width != 1024)
        screen = Picture(1024, 768, 0x202830);
    std::vector<Brick> bricks = builtInLayout();
    // Faces: the full pool, shuffled by a fixed generator.
    std::vector<int> pool;
    // Pictures 0 to 7 go in once and 8 to 41 four times: 8 + 136 = 144, one face for each brick. A
    // longer layout would read past the end of the pool.
    for (int p = 0; p < 8; ++p)
        pool.push_back(p);
    for (int p = 8; p < 42; ++p)
        for (int k = 0; k < 4; ++k)
            pool.push_back(p);
    // The seed depends on the stage alone, so repeated runs, and different variants of one stage,
    // show the same deal.
    Rng rng(uint64_t(stage) * 31 + 7);
    for (size_t i = pool.size() - 1; i > 0; --i)
        std::swap(pool[i], pool[size_t(rng.next() % (i + 1))]);
    // Layout offset and draw order as the board computes them.
    const int stepX = kTileWidth - 6, stepY = kTileHeight - 6;
    int cmin = 99, cmax = -1, rmin = 99, rmax = -1;
    for (const auto& b : bricks) {
        cmin = std::min(cmin, b.col);
        cmax = std::max(cmax, b.col);
        rmin = std::min(rmin, b.row);
        rmax = std::max(rmax, b.row);
    }
    // Centres the layout in the 1024 x 600 play area. The divisions are on integers, so regrouping
    // the terms can shift the board by a pixel.
    const int a = 1024 - ((1 + cmax - cmin) * stepX) / 2;
    const int ox = a / 2 - (cmin * stepX) / 2;
    const int bb = 600 - ((1 + rmax - rmin) * stepY) / 2;
    const int oy = bb / 2 - (rmin * stepY) / 2;
    std::vector<size_t> order(bricks.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Within a layer, tiles go from the upper right to the lower left. A tile's body sticks out to
    // the left and below its face, so the neighbour on that side has to be drawn later to cover
    // it.
    std::stable_sort(order.begin(), order.end(), [&](size_t l, size_t r) {
        const Brick& x = bricks[l];
        const Brick& y = bricks[r];
        if (x.layer != y.layer)
            return x.layer < y.layer;
        if (x.col - x.row != y.col - y.row)
            return x.col - x.row > y.col - y.row;
        return x.row < y.row;
    });
    auto position = [&](const Brick& b, int& x, int& y) {
        // Two columns move a tile by its width less 6, so neighbours overlap by the depth of the
        // body. Each layer shifts 6 pixels right and 6 up; the tile on layer 4 is moved by 24 each
        // way.
        x = ox + 6 * b.layer - 3 * b.col + (kTileWidth * b.col) / 2;
        y = oy - 6 * b.layer - 3 * b.row + (kTileHeight * b.row) / 2;
    };
    for (int layer = 0; layer <= 4; ++layer) {
        // All shadows of a layer come before its first tile, so they fall on the layers below and
        // never on the faces of neighbours at the same height.
        for (size_t i : order)
            if (bricks[i].layer == layer) {
                int x, y;
                position(bricks[i], x, y);
                drawShadow(screen, art, pool[i], x, y);
            }
        for (size_t i : order)
            if (bricks[i].layer == layer) {
                int x, y;
                position(bricks[i], x, y);
                blit(screen, art.tiles[variant][pool[i]], x, y, kKeyRed);
                if (!overlays)
                    continue;
                // Shows the sixth of the eight hover frames, partway through the glow.
                if (i == 140)
                    blit(screen, art.hover, x, y, kKeyPlum, 0.5, 5 * kOverlaySize, kOverlaySize);
                if (i == 141 || i == 142)
                    blit(screen, art.hint, x, y, kKeyPlum, 0.5);
                if (i == 143) {
                    // The frame must follow the face dealt to this brick, as the shuffle decides
                    // which outline the tile has.
                    const int kind = shapeKindOfPicture(pool[i]);
                    blit(screen, art.select, x, y, kKeyPlum, 0.75, kind * kOverlaySize, kOverlaySize);
                }
            }
    }
    // The panel, its buttons, labels and calendar.
    const Picture panel = out.kept("Backgrounds/Backdrop_Panel_00.png");
    if (panel.width > 0)
        blit(screen, panel, (1024 - panel.width) / 2, 600 + (168 - panel.height) / 2, kKeyPlum);
    struct PanelButton {
        const char* name;
        // Positions count from the panel area's top at row 600; size is the height of one frame in
        // the button's strip.
        int x, y, size;
    };
    const PanelButton buttons[6] = {{"Backdrop_Panel_01.png", 586, 91, 65}, {"Backdrop_Panel_02.png", 643, 91, 65},
                                    {"Backdrop_Panel_03.png", 374, 91, 65}, {"Backdrop_Panel_06.png", 315, 91, 65},
                                    {"Backdrop_Panel_05.png", 987, 131, 37}, {"Backdrop_Panel_07.png", 0, 131, 37}};
    for (int i = 0; i < 6; ++i) {
        const Picture strip = out.kept(std::string("Backgrounds/") + buttons[i].name);
        // Frame 0 is the normal choice; with overlays on, the second button shows its fifth frame
        // instead, starting at row 65 * 4 = 260.
        if (strip.width > 0)
            blit(screen, strip, buttons[i].x, 600 + buttons[i].y, kKeyRed, 1.0,
                 (overlays && i == 1) ? buttons[i].size * 4 : 0, buttons[i].size);
    }
    {
        Canvas c(1024, 768);
        paintPicture(c.cr(), screen, 0, 0);
        useFont(c.cr(), Face::Serif, 18);
        setColor(c.cr(), rgb8(255, 255, 128));
        const char* texts[3] = {"03:27", "118", " 2450"};
        const int xs[3] = {146, 232, 822};
        for (int i = 0; i < 3; ++i) {
            cairo_font_extents_t fe;
            cairo_font_extents(c.cr(), &fe);
            // Cairo places text by its baseline, so adding the ascent makes row 132 of the panel
            // the top of the line.
            cairo_move_to(c.cr(), xs[i], 600 + 132 + fe.ascent);
            cairo_show_text(c.cr(), texts[i]);
        }
        screen = c.opaque();
    }
    const Picture pieces = out.kept("Backgrounds/Backdrop_LevelProgression_00.png");
    const int level = stage % 5;
    // Stages 0, 5 and 10 give level 0 and draw nothing, which also keeps the source row from going
    // negative. Otherwise level 1 uses the first square frame; stage 8 is level 3 and uses the
    // third.
    if (pieces.width > 0 && level > 0)
        blit(screen, pieces, 443, 600 + 27, kKeyPlum, 1.0, (level - 1) * pieces.width, pieces.width);
    const Picture moons = out.kept("Backgrounds/Backdrop_Moon_01.png");
    static const int kMoonPoints[12][2] = {{515, 36}, {540, 49}, {553, 73}, {554, 100}, {541, 125}, {516, 139},
                                           {489, 139}, {464, 125}, {450, 100}, {451, 73}, {464, 48}, {488, 35}};
    // Stage counts from zero, so stage 5 shows six moons, each with its own square frame. The
    // bound of 12 keeps stage 12 within the table.
    if (moons.width > 0)
        for (int i = 0; i < 12 && i <= stage; ++i)
            blit(screen, moons, kMoonPoints[i][0], 600 + kMoonPoints[i][1], kKeyPlum, 1.0, i * moons.width, moons.width);
    const Picture fullMoon = out.kept("Backgrounds/Backdrop_Moon_00.png");
    if (fullMoon.width > 0 && stage == 12)
        blit(screen, fullMoon, 476, 600 + 61, kKeyPlum);
    return screen;
}

}  // namespace

// Every interface picture side by side, keyed ones over a mid grey.
Picture interfaceSheet(const Output& out)
{
    struct Item {
        const char* name;
        // 0xFFFFFFFF lies outside the 24-bit colours, so plain 0xRRGGBB pixels never match it and
        // such a picture is drawn whole.
        uint32_t key;
    };
    const Item items[] = {
        {"Backgrounds/Backdrop_Panel_00.png", kKeyPlum},   {"Backgrounds/Backdrop_Panel_01.png", kKeyRed},
        {"Backgrounds/Backdrop_Panel_02.png", kKeyRed},    {"Backgrounds/Backdrop_Panel_03.png", kKeyRed},
        {"Backgrounds/Backdrop_Panel_06.png", kKeyRed},    {"Backgrounds/Backdrop_Panel_05.png", kKeyRed},
        {"Backgrounds/Backdrop_Panel_07.png", kKeyRed},    {"Backgrounds/Backdrop_Moon_01.png", kKeyPlum},
        {"Backgrounds/Backdrop_Moon_00.png", kKeyPlum},    {"Backgrounds/Backdrop_LevelProgression_00.png", kKeyPlum},
        {"Menu/menubuttons.png", kKeyMagenta},             {"Menu/ButtonLeft.png", kKeyBlack},
        {"Menu/ButtonRight.png", kKeyBlack},               {"Menu/ButtonMiddle.png", kKeyBlack},
        {"Menu/small_back_00.png", kKeyBlack},             {"Menu/small_forward_00.png", kKeyBlack},
        {"Menu/Quit_Button_00.png", kKeyBlack},            {"Menu/Continue.png", kKeyBlack},
        {"Menu/NewGame.png", kKeyBlack},                   {"Menu/Single.png", kKeyBlack},
        {"Menu/Easy.png", kKeyBlack},                      {"Menu/Medium.png", kKeyBlack},
        {"Menu/Hard.png", kKeyBlack},                      {"Splash/Splash_BGSelected_00.png", kKeyBlack},
        {"Splash/Splash_BGLocked_00.jpg", 0xFFFFFFFF},     {"Menu/popupbox_00.png", 0xFFFFFFFF},
    };
    Picture sheet(1600, 1100, 0x6A7078);
    int x = 10, y = 10, rowHeight = 0;
    for (const Item& item : items) {
        const Picture p = out.kept(item.name);
        // An empty picture is left out without leaving a gap.
        if (p.width == 0)
            continue;
        // Pictures fill a row from left to right; one that would cross the right margin starts a
        // new row below the tallest picture so far. Whatever runs past the bottom of the sheet is
        // clipped by blit.
        if (x + p.width > sheet.width - 10) {
            x = 10;
            y += rowHeight + 10;
            rowHeight = 0;
        }
        blit(sheet, p, x, y, item.key);
        x += p.width + 10;
        rowHeight = std::max(rowHeight, p.height);
    }
    return sheet;
}

// Stops at the first picture that can't be written, leaving the earlier ones in place. The folder
// has to exist already, as fopen doesn't create it.
bool writeMockups(const Output& out, const std::string& folder, std::string& error)
{
    if (!savePng(interfaceSheet(out), folder + "/interface-sheet.png", error))
        return false;
    // Loaded once and shared by all the shots, which only read it.
    const TileArt art = loadTileArt(out);
    struct Shot {
        int stage, variant;
        bool overlays;
    };
    // Stages count from zero here but from one in the file names: the first shot becomes
    // board-stage02-Gold.png. Stage 12 is the one value for which composeBoard adds the full moon.
    const Shot shots[4] = {{1, 0, true}, {5, 2, false}, {8, 1, true}, {12, 0, false}};
    for (const Shot& s : shots) {
        char name[64];
        std::snprintf(name, sizeof name, "/board-stage%02d-%s.png", s.stage + 1, kVariants[s.variant]);
        if (!savePng(composeBoard(out, art, s.stage, s.variant, s.overlays), folder + name, error))
            return false;
    }
    return true;
}

}  // namespace art
