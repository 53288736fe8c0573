/*
 * Collects generated files and their source pictures behind one mutex, and maps picture numbers to
 * shape kinds and shadow offsets. addPng and addJpeg keep the picture under its name, encode it
 * and append the bytes to the file list.
 */
#include "Art.h"

namespace art {

int shapeKindOfPicture(int picture)
{
    if (picture >= 0 && picture <= 3)
        return 1;
    switch (picture) {
    case 4: return 4;
    case 5: return 3;
    case 6: return 2;
    case 7: return 5;
    default: return 0;
    }
}

ShadowOffset shadowOffset(int kind)
{
    static const ShadowOffset offsets[6] = {{-2, 5}, {-11, 15}, {-17, 17}, {-15, 15}, {-17, 17}, {-18, 18}};
    // kind must be 0 to 5, the range shapeKindOfPicture returns, because it is used directly as
    // the index.
    return offsets[kind];
}

void Output::add(Bag bag, const std::string& name, std::string bytes)
{
    std::lock_guard<std::mutex> lock(mutex_);
    files_.push_back({bag, name, std::move(bytes)});
}

void Output::keep(const std::string& name, const Picture& picture)
{
    std::lock_guard<std::mutex> lock(mutex_);
    kept_[name] = picture;
}

Picture Output::kept(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = kept_.find(name);
    // An unknown name gives a default Picture; hasKept tells the two cases apart.
    return found == kept_.end() ? Picture() : found->second;
}

bool Output::hasKept(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return kept_.count(name) != 0;
}

std::vector<Output::File> Output::files() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return files_;
}

void addPng(Output& out, Bag bag, const std::string& name, const Picture& picture)
{
    out.keep(name, picture);
    // Encoding finishes before add takes the lock, so threads can encode at the same time.
    out.add(bag, name, ImageWriter::png(picture));
}

void addJpeg(Output& out, Bag bag, const std::string& name, const Picture& picture, int quality)
{
    out.keep(name, picture);
    out.add(bag, name, ImageWriter::jpeg(picture, quality));
}

}  // namespace art
