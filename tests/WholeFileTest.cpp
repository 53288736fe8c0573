// Reading a file whole: what is not a plain file, or is too large, is
// refused without being read (a pipe with no writer used to hang a reader).
#include "files/WholeFile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace {

TEST(WholeFile, ReadsPlainFilesUpToTheLimitAndRefusesTheRest)
{
    ScratchFolder folder;
    writeFile(folder.file("ten"), "0123456789");
    writeFile(folder.file("empty"), "");
    ASSERT_EQ(mkdir(folder.file("folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(folder.file("pipe").c_str(), 0644), 0);
    using R = WholeFile::Result;
    const struct {
        const char* name;
        size_t limit;
        R result;
        const char* bytes;
    } cases[] = {
        {"ten", 10, R::Read, "0123456789"},
        {"ten", 9, R::TooLarge, ""},
        {"empty", 0, R::Read, ""},
        {"nothing", 10, R::Missing, ""},
        {"folder", 10, R::NotAFile, ""},
        {"pipe", 10, R::NotAFile, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " within " + std::to_string(c.limit));
        std::string bytes = "left over";
        EXPECT_EQ(WholeFile::read(folder.file(c.name), c.limit, bytes), c.result);
        EXPECT_EQ(bytes, c.bytes);
    }
}

}  // namespace
