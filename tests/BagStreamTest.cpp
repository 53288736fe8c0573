// SDL's view of a bag entry: a stream that reads the bag's shared file in
// place, so the picture and sound libraries never need the entry copied.
#include "files/BagWriter.h"
#include "files/StructuredStorage.h"
#include "platform/BagStream.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

class BagStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BagWriter writer;
        writer.add("Before.DAT", "xyz");
        writer.add("Digits.DAT", "0123456789");
        ASSERT_TRUE(writer.write(folder.file("Data.bag"))) << writer.error();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(storage.init(folder.file("Data.bag")));
        testing::internal::GetCapturedStdout();
    }

    ScratchFolder folder;
    StructuredStorage storage;
};

TEST_F(BagStreamTest, ReadsAndSeeksTheBagInPlaceAndClosingLeavesItOpen)
{
    const DataAccessor digits = storage.findEntry("Digits.DAT");
    ASSERT_TRUE(digits.valid());
    const int start = int(digits.entry->offset);
    SDL_RWops* stream = BagStream::open(digits);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(SDL_RWtell(stream), start) << "opens where the lookup left the bag";

    // Whole objects are counted, as SDL's file streams count them; the
    // part of a third that was there is read all the same.
    char text[12] = {};
    EXPECT_EQ(SDL_RWread(stream, text, 4, 3), 2);
    EXPECT_EQ(std::string(text, 10), "0123456789");
    EXPECT_EQ(SDL_RWread(stream, text, 1, 1), 0) << "the end of the bag";

    EXPECT_EQ(SDL_RWseek(stream, -4, RW_SEEK_END), start + 6);
    EXPECT_EQ(SDL_RWseek(stream, 2, RW_SEEK_CUR), start + 8);
    EXPECT_EQ(SDL_RWseek(stream, -1, RW_SEEK_SET), -1);
    EXPECT_EQ(SDL_RWseek(stream, start + 1, RW_SEEK_SET), start + 1);
    EXPECT_EQ(SDL_RWread(stream, text, 1, 3), 3);
    EXPECT_EQ(std::string(text, 3), "123");
    EXPECT_EQ(SDL_RWwrite(stream, "no", 1, 2), -1) << "a bag is read-only";
    SDL_RWclose(stream);

    // The bag stays open for the next lookup.
    const DataAccessor before = storage.findEntry("Before.DAT");
    ASSERT_TRUE(before.valid());
    char three[3] = {};
    EXPECT_EQ(before.bag->read(three, 3), 3u);
    EXPECT_EQ(std::string(three, 3), "xyz");
}

}  // namespace
