// The player's records: read from Records.dat as the start of a game reads
// them and, since the checksum turns away nearly every changed input, read
// once more with the checksum made right, so that what lies behind it is
// reached. What reads is looked up, counted and played on, and written
// again, which must read back the same.
#include "FuzzSupport.h"

#include "files/ByteOrder.h"
#include "files/Checksum.h"
#include "files/PlayerSetup.h"
#include "files/RecordsFile.h"
#include "rules/RecordBook.h"

#include <string>

namespace {

void play(const RecordBook& read)
{
    RecordBook book = read;
    const std::string bytes = RecordsFile::encode(book);
    RecordBook again;
    std::string problem;
    fuzz::require(RecordsFile::decode(bytes, again, problem), "a book read writes a file that reads");
    fuzz::require(again == book, "a book read writes itself back whole");
    book.totals();
    for (int layout = 0; layout < RecordBook::kLayouts; ++layout) {
        book.bestTimeAnyDifficulty(layout);
        book.everCleared(layout);
    }
    // What the game does next with the records: a deal, a clear, a board
    // given up; the book must still write a file that reads.
    const int layout = int(read.totals().played % RecordBook::kLayouts);
    book.started(layout, 1, RecordsFile::kEarliestTime);
    book.cleared(layout, 1, 0, RecordBook::kMostScore, RecordsFile::kEarliestTime);
    book.started(layout, 2, RecordsFile::kEarliestTime);
    book.abandoned(layout, 2);
    fuzz::require(RecordsFile::decode(RecordsFile::encode(book), again, problem) && again == book,
                  "a book played on writes itself back whole");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::writeScratch(PlayerSetup::kRecordsName, data, size);
    RecordBook book;
    std::string problem;
    if (RecordsFile::read(path, book, problem) == RecordsFile::ReadResult::Loaded)
        play(book);
    else
        fuzz::require(book == RecordBook(), "nothing taken from a file that does not read");
    if (size >= 4) {
        std::string sealed(reinterpret_cast<const char*>(data), size - 4);
        ByteOrder::appendLittle(sealed, Checksum::crc32(sealed.data(), sealed.size()), 4);
        RecordBook resealed;
        if (RecordsFile::decode(sealed, resealed, problem))
            play(resealed);
    }
    fuzz::quiet().forget();
    return 0;
}
