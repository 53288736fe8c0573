// The helper every file of the game goes through.
#include "files/FileSystem.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// All five levels below the scratch folder are missing at first, so one call has to make each
// parent before its child.
TEST(FileSystem, MakesAFolderWithEveryFolderAboveIt)
{
    ScratchFolder folder;
    const std::string deep = folder.file("home/me/.local/share/tessark");
    EXPECT_TRUE(FileSystem::makeFolders(deep));
    EXPECT_TRUE(FileSystem::isFolder(deep));
    struct stat info;
    ASSERT_EQ(stat(deep.c_str(), &info), 0);
    // The mask drops the file-type bits that st_mode also carries; 0700 leaves read, write and
    // search to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "the player's folder is private";
    EXPECT_TRUE(FileSystem::makeFolders(deep + "/")) << "an existing folder is fine";
    writeFile(folder.file("file"), "x");
    EXPECT_FALSE(FileSystem::makeFolders(folder.file("file/below"))) << "not below a file";
}

}  // namespace
