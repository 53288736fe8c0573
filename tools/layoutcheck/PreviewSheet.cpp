/*
 * Keeps one board, one tileset and one SDL screen alive and reuses them for each cell of each
 * sheet. For a cell, the layout is dealt and rendered to the screen, then averaged down into an
 * in-memory picture, so the copy has to happen before the next cell overwrites the screen.
 * Captions and the chart are painted straight onto that picture, which is encoded as PNG at the
 * end. The constructor stops at the first fault and leaves its message in error_, and write() then
 * refuses to run. Missing fonts are no such fault: the sheets just come out without text.
 */
#include "PreviewSheet.h"

#include "ui/DirtyRectList.h"
#include "files/StructuredStorage.h"
#include "ImageWriter.h"
#include "rules/Journey.h"
#include "screens/Board.h"
#include "screens/Tileset.h"
#include "ui/SpriteManager.h"
#include "files/Diagnostics.h"
#include "files/Format.h"
#include "rules/Random.h"
#include "files/VideoSettings.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

namespace {

// Also the side of the pixel block that copyBoard averages: a 1024 x 600 board becomes 512 x 300.
constexpr int kScale = 2;  // cells show the board at half size
constexpr int kPad = 8;
constexpr int kHeading = 44;
constexpr int kCaption = 50;
// Three columns by two rows make the six cells that write() can place. checkFiles cuts its list
// into groups of the same size, so the two must change together.
constexpr int kColumns = 3;
constexpr int kRows = 2;
constexpr uint32_t kSheetColour = 0x202428;
constexpr uint32_t kTextColour = 0xF0F0F0;
constexpr uint32_t kDimText = 0xB8C0C8;
constexpr uint32_t kBadText = 0xFF6050;
constexpr uint32_t kFreeMark = 0x40E060;

// Colours are packed as 0xRRGGBB. An alpha of 0 keeps `under`, 255 gives `over`; 0 under 255 at
// alpha 128 gives 128.
uint32_t blend(uint32_t under, uint32_t over, unsigned alpha)
{
    auto mix = [&](int shift) {
        const unsigned a = (under >> shift) & 0xFF;
        const unsigned b = (over >> shift) & 0xFF;
        return ((a * (255 - alpha) + b * alpha) / 255) << shift;
    };
    return mix(16) | mix(8) | mix(0);
}

// Clips to the picture, so a rectangle may hang over an edge, and one with no width or height
// paints nothing.
void fillRect(ImageWriter::Picture& picture, int x, int y, int w, int h, uint32_t colour)
{
    for (int yy = std::max(0, y); yy < std::min(picture.height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(picture.width, x + w); ++xx)
            picture.at(xx, yy) = colour;
}

}  // namespace

// `sprites` is built from `bags`, so `bags` has to stay declared before it.
struct PreviewSheet::State {
    std::string data;
    Geometry geometry;
    StructuredStorage bags;
    SpriteManager sprites{bags};
    std::unique_ptr<Tileset> tileset;
    std::unique_ptr<Board> board;
    // Both faces stay null when the font cannot be opened, and text() then draws nothing.
    TTF_Font* font = nullptr;
    TTF_Font* small = nullptr;
    // These record which libraries started, so that the destructor shuts down no more than that.
    bool sdl = false;
    bool ttf = false;

    // Text in `colour`, its top-left corner at x, y; returns its width.
    int text(ImageWriter::Picture& picture, TTF_Font* face, const std::string& line, int x, int y,
             uint32_t colour) const
    {
        if (face == nullptr || line.empty())
            return 0;
        const SDL_Color c = {Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour), 0};
        SDL_Surface* surface = TTF_RenderUTF8_Blended(face, line.c_str(), c);
        if (surface == nullptr)
            return 0;
        // The pixels may be read directly only while the surface is locked.
        SDL_LockSurface(surface);
        for (int sy = 0; sy < surface->h; ++sy)
            for (int sx = 0; sx < surface->w; ++sx) {
                const int px = x + sx;
                const int py = y + sy;
                // Text is cut at the sheet's edge, not at its cell's.
                if (px < 0 || py < 0 || px >= picture.width || py >= picture.height)
                    continue;
                // Rows are `pitch` bytes apart, which can be more than width times pixel size.
                const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + sy * surface->pitch;
                Uint32 value = 0;
                std::memcpy(&value, row + sx * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
                Uint8 r, g, b, a;
                SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
                // The glyph's alpha mixes it with what is already there, so a background must be
                // painted before its text.
                picture.at(px, py) = blend(picture.at(px, py), uint32_t(r) << 16 | uint32_t(g) << 8 | b, a);
            }
        SDL_UnlockSurface(surface);
        const int width = surface->w;
        SDL_FreeSurface(surface);
        return width;
    }

    // Deals the layout as a level start does and draws it on the screen.
    bool drawBoard(const PreviewCell& cell, int variant)
    {
        Diagnostics::Silence quiet;
        const std::string firstBackdrop = std::string("Backgrounds\\") + Journey::backdropFile(0);
        board->loadLayout(*tileset, cell.report->path, cell.backdrop, firstBackdrop);
        // The pool is sized by the number of bricks, so the layout has to be loaded first.
        tileset->buildPool(int(board->bricks().size()));
        tileset->setVariant(variant % Tileset::kVariants);
        board->computeLayoutOffset();
        // The seed depends on the slot alone (20240 for the first, 20245 for the sixth), so a
        // sheet drawn again starts from the same seeds.
        board->random().seed(20240 + uint32_t(variant));
        board->assignTiles(*tileset);
        // Comes after the deal and before copyBoard, which asks each tile whether it is free.
        board->recomputeBlocking();
        SDL_Surface* screen = SDL_GetVideoSurface();
        // Wipes the previous cell's board, since all cells share this screen.
        SDL_FillRect(screen, nullptr, 0);
        DirtyRectList dirty;
        dirty.setWholeScreen();
        // The sprite groups go first so that the board is drawn over them.
        sprites.renderGroups(dirty, 0, 3);
        return board->render(dirty);
    }

    // The board area of the screen, shrunk, at x, y of the sheet; a green
    // mark on every tile that is free before the first move.
    void copyBoard(ImageWriter::Picture& sheet, int x, int y) const
    {
        SDL_Surface* screen = SDL_GetVideoSurface();
        SDL_LockSurface(screen);
        const int bpp = screen->format->BytesPerPixel;
        for (int cy = 0; cy < geometry.boardHeight / kScale; ++cy)
            for (int cx = 0; cx < geometry.boardWidth / kScale; ++cx) {
                unsigned r = 0, g = 0, b = 0;
                for (int dy = 0; dy < kScale; ++dy)
                    for (int dx = 0; dx < kScale; ++dx) {
                        const int sx = cx * kScale + dx;
                        const int sy = cy * kScale + dy;
                        Uint32 value = 0;
                        // A pixel beyond the screen keeps the value 0 instead of being read.
                        if (sx < screen->w && sy < screen->h)
                            std::memcpy(&value,
                                        static_cast<const uint8_t*>(screen->pixels) + sy * screen->pitch + sx * bpp,
                                        size_t(bpp));
                        Uint8 pr, pg, pb;
                        SDL_GetRGB(value, screen->format, &pr, &pg, &pb);
                        r += pr;
                        g += pg;
                        b += pb;
                    }
                // Each channel is the mean of four pixels, rounded down: 255, 255, 0, 0 sum to 510
                // and give 127.
                const unsigned n = kScale * kScale;
                sheet.at(x + cx, y + cy) = (r / n) << 16 | (g / n) << 8 | (b / n);
            }
        SDL_UnlockSurface(screen);
        for (const auto& brick : board->bricks()) {
            if (!brick.tile->free())
                continue;
            const Point p = board->screenPosition(brick.pos);
            // Screen positions are halved like the picture, after a step of 10 pixels into the
            // tile: x 265 lands at 137. The mark itself is 5 sheet pixels wide, as it is painted
            // after the shrinking.
            fillRect(sheet, x + (p.x + 10) / kScale, y + (p.y + 10) / kScale, 5, 5, kFreeMark);
        }
    }

    void caption(ImageWriter::Picture& sheet, const PreviewCell& cell, int x, int y) const
    {
        const LayoutReport& r = *cell.report;
        text(sheet, font, cell.title, x, y, kTextColour);
        std::string figures;
        // The escapes are the UTF-8 bytes of a middle dot. The space after each one also ends the
        // hex escape, which would otherwise swallow a following hex digit.
        if (r.readOk && r.bricks > 0)
            figures = Format::str("%d layers  \xC2\xB7  %d of %d free at start (%.0f%%)  \xC2\xB7  %s", r.layers,
                                  r.freeAtStart, r.bricks, r.freeShare() * 100.0,
                                  r.solvable ? "can be cleared" : "no removal order");
        // The first problem replaces the figures, even when the layout could be read and measured.
        if (!r.ok())
            figures = r.problems.front();
        text(sheet, small, figures, x, y + 24, r.ok() ? kDimText : kBadText);
    }

    // `levels` must not be empty, as the width is divided by its size. `highlight` holds indices
    // into it.
    void chart(ImageWriter::Picture& sheet, int x, int y, int w, int h, const std::vector<const LayoutReport*>& levels,
               const std::vector<size_t>& highlight) const
    {
        fillRect(sheet, x, y, w, h, 0x14181C);
        text(sheet, font, "The Journey's difficulty", x + 10, y + 6, kTextColour);
        text(sheet, small, "bars: layers (0 to 8)   line: share free at start (0 to 50%)", x + 10, y + 32, kDimText);
        const int top = y + 64;
        const int bottom = y + h - 28;
        const int span = bottom - top;
        // With 65 levels in a 512-pixel cell this is 492 / 65 = 7 pixels a level, of which the bar
        // takes 5.
        const int step = std::max(1, (w - 20) / int(levels.size()));
        int lastX = -1, lastY = -1;
        for (size_t i = 0; i < levels.size(); ++i) {
            const LayoutReport* r = levels[i];
            const bool marked = std::find(highlight.begin(), highlight.end(), i) != highlight.end();
            const int bx = x + 10 + int(i) * step;
            if (i % 5 == 0)
                fillRect(sheet, bx, top, 1, span, 0x303840);
            // A level without a report keeps its column but gets no bar or point, and the line
            // runs on across the gap.
            if (r == nullptr)
                continue;
            const int barHeight = span * std::min(r->layers, 8) / 8;
            fillRect(sheet, bx + 1, bottom - barHeight, step - 2, barHeight, marked ? 0xE0B040 : 0x607080);
            // Half free or more reaches the top. With the default cell the span is 258 pixels, so
            // 16 free of 144 (11%) puts the point 57 above the bottom.
            const int fy = bottom - int(span * std::min(r->freeShare(), 0.5) / 0.5);
            const int fx = bx + step / 2;
            if (lastX >= 0) {
                // A plain line from the previous level's point.
                const int steps = std::max(std::abs(fx - lastX), std::abs(fy - lastY));
                // One dot per pixel along the longer axis leaves no holes in a steep line.
                for (int k = 0; k <= steps; ++k)
                    fillRect(sheet, lastX + (fx - lastX) * k / std::max(1, steps),
                             lastY + (fy - lastY) * k / std::max(1, steps), 2, 2, kFreeMark);
            }
            fillRect(sheet, fx - 2, fy - 2, 5, 5, marked ? 0xFFFFFF : kFreeMark);
            lastX = fx;
            lastY = fy;
        }
        text(sheet, small, "level 1", x + 10, bottom + 4, kDimText);
        text(sheet, small, Format::str("level %d", int(levels.size())), x + w - 70, bottom + 4, kDimText);
    }
};

// Returning early still leaves a complete object, so the destructor runs and cleans up whatever
// had been started.
PreviewSheet::PreviewSheet(const std::string& dataDirectory, const Geometry& geometry) : state_(new State)
{
    state_->data = dataDirectory;
    state_->geometry = geometry;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("cannot start SDL: ") + SDL_GetError();
        return;
    }
    state_->sdl = true;
    // At least as large as the board area, so that copyBoard finds the whole board on it.
    if (SDL_SetVideoMode(std::max(1024, geometry.boardWidth), std::max(768, geometry.boardHeight), 32,
                         SDL_SWSURFACE) == nullptr) {
        error_ = std::string("cannot open a screen: ") + SDL_GetError();
        return;
    }
    StructuredStorage& bags = state_->bags;
    for (const char* bag : {"/ExpansionPack.bag", "/Data.bag"})
        if (Diagnostics::Silence quiet; !bags.init(dataDirectory + bag)) {
            error_ = "cannot open " + dataDirectory + bag + " (build the game's data first)";
            return;
        }
    // A failure here sets no error_, because a sheet without captions is still of use.
    if (TTF_Init() == 0) {
        state_->ttf = true;
        const std::string fontPath = dataDirectory + "/Fonts/times.ttf";
        state_->font = TTF_OpenFont(fontPath.c_str(), 20);
        state_->small = TTF_OpenFont(fontPath.c_str(), 16);
        if (state_->font == nullptr || state_->small == nullptr)
            std::fprintf(stderr, "layoutcheck: no captions: cannot open %s\n", fontPath.c_str());
    }
    state_->tileset = std::make_unique<Tileset>(state_->sprites);
    state_->board = std::make_unique<Board>(0, 0, geometry.boardWidth, geometry.boardHeight, state_->sprites);
    // The board gets a plain pointer, so the tileset has to outlive it.
    state_->board->setTileset(state_->tileset.get());
    state_->board->setDropShadows(true);
    Diagnostics::Silence quiet;
    if (!state_->tileset->load(VideoSettings())) {
        error_ = "the tile pictures are not in the bags of " + dataDirectory;
        return;
    }
    state_->board->loadResources(dataDirectory);
}

PreviewSheet::~PreviewSheet()
{
    {
        Diagnostics::Silence quiet;
        // Reverse order of construction: the board points to the tileset, and both were built on
        // the sprites, which read from the bags. All are released here because `delete state_`
        // comes after SDL_Quit.
        state_->board.reset();
        state_->tileset.reset();
        state_->sprites.releaseSprites();
        state_->bags.release();
    }
    // Fonts have to be closed before TTF_Quit.
    if (state_->font != nullptr)
        TTF_CloseFont(state_->font);
    if (state_->small != nullptr)
        TTF_CloseFont(state_->small);
    if (state_->ttf)
        TTF_Quit();
    if (state_->sdl)
        SDL_Quit();
    delete state_;
}

// Each cell's report must be non-null. The result is false when the sheet is not ready, the
// encoding is empty or the stream reports an error.
bool PreviewSheet::write(const std::string& pngPath, const std::string& heading, const std::vector<PreviewCell>& cells,
                         const std::vector<const LayoutReport*>& chartLevels, const std::vector<size_t>& highlight)
{
    if (!ready())
        return false;
    const int cellW = state_->geometry.boardWidth / kScale;
    const int cellH = state_->geometry.boardHeight / kScale + kCaption;
    // The defaults give 1568 x 768: three cells of 512 with four gaps of 8, and a heading of 44
    // over two cells of 350 with three gaps.
    ImageWriter::Picture sheet(kColumns * cellW + (kColumns + 1) * kPad, kHeading + kRows * cellH + (kRows + 1) * kPad,
                               kSheetColour);
    state_->text(sheet, state_->font, heading, kPad, 10, kTextColour);
    size_t slot = 0;
    // Cells beyond the sixth are left out. `slot` lives on after the loop to tell the chart which
    // cell comes next.
    for (; slot < cells.size() && slot < size_t(kColumns * kRows); ++slot) {
        const PreviewCell& cell = cells[slot];
        // Slot 4 is column 1 of row 1, which puts it at x 528, y 410 with the default board.
        const int x = kPad + int(slot % kColumns) * (cellW + kPad);
        const int y = kHeading + kPad + int(slot / kColumns) * (cellH + kPad);
        if (cell.report->readOk && cell.report->bricks > 0) {
            state_->drawBoard(cell, int(slot));
            state_->copyBoard(sheet, x, y + kCaption);
        } else {
            // A dark red block stands in for a board that has nothing to draw.
            fillRect(sheet, x, y + kCaption, cellW, cellH - kCaption, 0x401818);
        }
        state_->caption(sheet, cell, x, y + 2);
    }
    // Six cells leave no room, and the chart is then dropped without an error.
    if (!chartLevels.empty() && slot < size_t(kColumns * kRows)) {
        const int x = kPad + int(slot % kColumns) * (cellW + kPad);
        const int y = kHeading + kPad + int(slot / kColumns) * (cellH + kPad);
        state_->chart(sheet, x, y, cellW, cellH, chartLevels, highlight);
    }
    const std::string bytes = ImageWriter::png(sheet);
    std::ofstream out(pngPath, std::ios::binary);
    out << bytes;
    return !bytes.empty() && bool(out);
}
