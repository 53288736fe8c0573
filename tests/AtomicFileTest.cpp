// Writing a player's file whole or not at all: two games at once, files
// reached through symbolic links, and failures that say why in plain words.
#include "files/AtomicFile.h"
#include "files/FileSystem.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Puts AtomicFile and its helper FileSystem to work on real files in a ScratchFolder made afresh
// for each case. The cycle under test is open, write, commit: the new bytes go to a temporary file
// beside the target, and the commit puts them in the target's place. Most tests run this cycle and
// then look at three things: the content at the path, the names left in the folder and, after a
// failure, the cause. Forked children act as the second game, reporting through exit codes and a
// pipe because gtest in the parent does not see their checks. The last test covers
// removeLeftovers, which picks files by name.
bool writeWhole(const std::string& path, const std::string& bytes)
{
    AtomicFile out(path);
    return out.open("wb") && out.write(bytes) && out.commit();
}

// Cuts at the last slash, so "/tmp/x/a.dat" gives "/tmp/x". A path without any slash comes back
// unchanged, because substr with npos takes the whole string.
std::string folderOf(const std::string& path)
{
    return path.substr(0, path.rfind('/'));
}

// Compares device and inode instead of text, since one folder can be spelled in several ways, such
// as "saves/../elsewhere" and "elsewhere". If either path cannot be looked up the answer is false.
bool sameFolder(const std::string& a, const std::string& b)
{
    struct stat first, second;
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

TEST(FailureText, SaysInPlainWordsWhyAFileCouldNotBeWritten)
{
    // Error 0 stands for a failure that left no errno and must still give a usable sentence. 99999
    // belongs to no system error and checks the fallback, number included.
    const struct {
        int error;
        const char* words;
    } cases[] = {
        {0, "the file could not be written"},
        {ENOSPC, "the disk is full"},
        {EDQUOT, "the disk is full"},
        {EROFS, "the folder is read-only"},
        {EACCES, "the game may not write there"},
        {EPERM, "the game may not write there"},
        {ENOENT, "the folder is not there"},
        {ENOTDIR, "the folder is not there"},
        // The rarer ones in the system's words, in lower case.
        {EIO, "input/output error"},
        {EFBIG, "file too large"},
        {ELOOP, "too many levels of symbolic links"},
        {99999, "unknown error 99999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileSystem::failureText(c.error), c.words) << "errno " << c.error;
}

// Two games saving one file at the same moment: with one temporary name
// for both, each wrote into the other's copy and the file came out torn.
TEST(AtomicFile, TwoProcessesWritingOneFileLeaveOneOfTheirCopiesWhole)
{
    ScratchFolder folder;
    const std::string path = folder.file("PlayerProfile.dat");
    // Large enough to take many writes each, so that the two interleave.
    const std::string copies[2] = {std::string(256 * 1024, 'a') + "end of a", std::string(384 * 1024, 'b') + "end"};
    // The file must hold one of the two copies before the writers start. Otherwise a read ahead of
    // the first commit would match neither copy and count as torn.
    ASSERT_TRUE(writeWhole(path, copies[0]));
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            // The child leaves through _exit on both ways out, so it never returns into gtest and
            // never runs the destructor of the ScratchFolder it shares with the parent.
            for (int round = 0; round < 40; ++round) {
                if (!writeWhole(path, copies[w]))
                    _exit(1);
            }
            _exit(0);
        }
    }
    int status[2] = {0, 0};
    bool done[2] = {false, false};
    std::string torn;
    while (!done[0] || !done[1]) {
        const std::string now = readFile(path);
        // Only the first torn read is kept, and the loop goes on regardless, so that both children
        // are still waited for.
        if (torn.empty() && now != copies[0] && now != copies[1])
            torn = "a torn file of " + std::to_string(now.size()) + " bytes";
        // WNOHANG makes waitpid return 0 while a writer runs, so reading goes on meanwhile. A
        // finished child can be collected only once; done[w] is tested first because a second
        // waitpid for it would return -1.
        for (int w = 0; w < 2; ++w)
            done[w] = done[w] || waitpid(writers[w], &status[w], WNOHANG) == writers[w];
    }
    EXPECT_EQ(torn, "");
    // A writer killed by a signal fails here as well, not only one that exited with 1 after a
    // failed round.
    for (int w = 0; w < 2; ++w)
        EXPECT_TRUE(WIFEXITED(status[w]) && WEXITSTATUS(status[w]) == 0) << "writer " << w << " failed a write";
    const std::string last = readFile(path);
    EXPECT_TRUE(last == copies[0] || last == copies[1]) << last.size() << " bytes";
}

TEST(AtomicFile, EveryWriterHasATemporaryFileOfItsOwnBesideTheFile)
{
    ScratchFolder folder;
    const std::string path = folder.file("PlayerProfile.dat");
    AtomicFile first(path);
    AtomicFile second(path);
    ASSERT_TRUE(first.open("wb"));
    ASSERT_TRUE(second.open("wb"));
    // Both writers live in one process, so the process number alone could not tell their names
    // apart.
    EXPECT_NE(first.temporaryPath(), second.temporaryPath());
    EXPECT_EQ(folderOf(first.temporaryPath()), folder.path());

    // Another process, while both are open here.
    int pipeEnds[2];
    // Made before the fork so that both processes hold the ends; the child's temporary name can
    // reach the parent no other way.
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        AtomicFile theirs(path);
        const bool ok = theirs.open("wb") && theirs.write("child") && theirs.commit();
        const std::string name = theirs.temporaryPath();
        const bool told = ::write(pipeEnds[1], name.data(), name.size()) == ssize_t(name.size());
        _exit(ok && told ? 0 : 1);
    }
    // The parent's own copy of the write end has to go. While it is open, read never reports the
    // end of the data and the loop below would wait forever.
    close(pipeEnds[1]);
    std::string theirName;
    char piece[256];
    // Reads until the child's end closes. A name of 300 bytes needs at least two turns, as a piece
    // holds 256.
    for (ssize_t got; (got = read(pipeEnds[0], piece, sizeof piece)) > 0;)
        theirName.append(piece, size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(theirName, first.temporaryPath());
    EXPECT_NE(theirName, second.temporaryPath());
    EXPECT_EQ(readFile(path), "child");

    // Each copy here is still whole, and the last to finish is the file.
    ASSERT_TRUE(first.write("first") && first.commit());
    EXPECT_EQ(readFile(path), "first");
    ASSERT_TRUE(second.write("second") && second.commit());
    EXPECT_EQ(readFile(path), "second");
    // Three writers have committed by now, and none of their temporary files may remain.
    EXPECT_EQ(FileSystem::filesIn(folder.path()), std::vector<std::string>{"PlayerProfile.dat"});
}

// PlayerProfile.dat as a link to a file kept elsewhere (a synced folder, a
// second disk): the file there gets the new text, and the link stays.
TEST(AtomicFile, ALinkIsWrittenThroughToItsFileAndStaysALink)
{
    struct Case {
        const char* what;
        const char* link;     // in the scratch folder
        const char* linkText;  // "@" stands for the scratch folder
        const char* file;     // the file the text must reach
        bool fileExists;
    };
    const Case cases[] = {
        {"an absolute link", "PlayerProfile.dat", "@/elsewhere/real.dat", "elsewhere/real.dat", true},
        {"a link beside the folder it names", "PlayerProfile.dat", "elsewhere/real.dat", "elsewhere/real.dat", true},
        {"a link out of its own folder", "saves/PlayerProfile.dat", "../elsewhere/real.dat", "elsewhere/real.dat", true},
        // The second link's text is read from the second link's folder.
        {"a chain of two links", "PlayerProfile.dat", "elsewhere/next.dat", "elsewhere/real.dat", true},
        {"a link to a file not made yet", "PlayerProfile.dat", "elsewhere/new.dat", "elsewhere/new.dat", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        ASSERT_EQ(mkdir(folder.file("elsewhere").c_str(), 0755), 0);
        ASSERT_EQ(mkdir(folder.file("saves").c_str(), 0755), 0);
        // A relative link is resolved from the folder it lies in, so this one means
        // elsewhere/real.dat. Resolving it from the scratch folder would miss the file.
        ASSERT_EQ(symlink("real.dat", folder.file("elsewhere/next.dat").c_str()), 0);
        if (c.fileExists) {
            writeFile(folder.file(c.file), "old");
            // Set with chmod because the mode given at creation is cut by the umask. The check
            // after the commit needs a known value.
            ASSERT_EQ(chmod(folder.file(c.file).c_str(), 0640), 0);
        }
        std::string linkText = c.linkText;
        // "@/elsewhere/real.dat" becomes the scratch path followed by "/elsewhere/real.dat"; the
        // other texts stay relative.
        if (linkText[0] == '@')
            linkText = folder.path() + linkText.substr(1);
        const std::string link = folder.file(c.link);
        ASSERT_EQ(symlink(linkText.c_str(), link.c_str()), 0);

        AtomicFile out(link);
        ASSERT_TRUE(out.open("wb"));
        // The temporary file has to lie beside the real file, not beside the link: a rename works
        // only within one file system, and the link may point to another.
        EXPECT_TRUE(sameFolder(folderOf(out.temporaryPath()), folder.file("elsewhere")))
            << "the temporary file is " << out.temporaryPath();
        ASSERT_TRUE(out.write("new") && out.commit());

        struct stat info;
        // lstat looks at the link itself; stat would follow it and report a regular file even when
        // the link is intact.
        ASSERT_EQ(lstat(link.c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link was replaced by a file";
        // One byte more than expected, because readlink cuts a long text without a word. For
        // "elsewhere/real.dat", 18 characters, a longer text would fill all 19 bytes and fail the
        // comparison.
        std::string text(linkText.size() + 1, '\0');
        EXPECT_EQ(readlink(link.c_str(), &text[0], text.size()), ssize_t(linkText.size()));
        EXPECT_EQ(text.substr(0, linkText.size()), linkText);
        EXPECT_EQ(readFile(folder.file(c.file)), "new");
        if (c.fileExists) {
            ASSERT_EQ(stat(folder.file(c.file).c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0640u) << "the file keeps who may read it";
        }
        for (const std::string& name : FileSystem::filesIn(folder.file("elsewhere")))
            EXPECT_TRUE(name == "real.dat" || name == "next.dat" || name == "new.dat") << name << " is left";
    }
}

// A write that fails keeps the previous file, leaves no temporary one and
// says why.
TEST(AtomicFile, AFailedWriteKeepsThePreviousFileAndItsCause)
{
    struct Case {
        const char* what;
        // Makes what the case needs in the folder; gives the path to write.
        std::function<std::string(const ScratchFolder&)> make;
        rlim_t sizeLimit;  // 0: none
        int error;
        const char* words;
    };
    const Case cases[] = {
        {"a folder that is not there", [](const ScratchFolder& f) { return f.file("gone/scores.dat"); }, 0, ENOENT,
         "the folder is not there"},
        {"a file in place of the folder",
         [](const ScratchFolder& f) {
             writeFile(f.file("plain"), "a file");
             return f.file("plain/scores.dat");
         },
         0, ENOTDIR, "the folder is not there"},
        {"a link into a folder that is not there",
         [](const ScratchFolder& f) {
             // The set-up functions use EXPECT because gtest's ASSERT macros return without a
             // value, which a function returning a string cannot do.
             EXPECT_EQ(symlink("gone/scores.dat", f.file("scores.dat").c_str()), 0);
             return f.file("scores.dat");
         },
         0, ENOENT, "the folder is not there"},
        {"a loop of links",
         [](const ScratchFolder& f) {
             EXPECT_EQ(symlink("b", f.file("a").c_str()), 0);
             EXPECT_EQ(symlink("a", f.file("b").c_str()), 0);
             return f.file("a");
         },
         0, ELOOP, "too many levels of symbolic links"},
        {"a folder in place of the file",
         [](const ScratchFolder& f) {
             EXPECT_EQ(mkdir(f.file("scores.dat").c_str(), 0755), 0);
             writeFile(f.file("scores.dat/inside"), "kept");
             return f.file("scores.dat");
         },
         0, EISDIR, "is a directory"},
        {"a disk with no room left",
         [](const ScratchFolder& f) {
             // The previous table is written here, before the limit of 8 bytes applies. The 100
             // bytes of the new one then go past it, which gives EFBIG.
             writeFile(f.file("scores.dat"), "the previous table");
             return f.file("scores.dat");
         },
         8, EFBIG, "file too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const std::string path = c.make(folder);
        // Listed after the set-up, so the files a case makes for itself are not taken for
        // leftovers.
        const std::vector<std::string> before = FileSystem::filesIn(folder.path());
        const std::string previous = readFile(path);
        // Lives until the end of the turn, so the folder is listed while the object still exists:
        // a failed writer must have removed its temporary file by then, not in its destructor.
        AtomicFile out(path);
        bool written = false;
        {
            FileSizeLimit limit(c.sizeLimit > 0 ? c.sizeLimit : RLIM_INFINITY);
            // The chain stops at the first step that fails, and the cause checked below must be
            // that step's.
            written = out.open("wb") && out.write(std::string(100, 'x')) && out.commit();
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(out.error(), c.error);
        EXPECT_EQ(out.failureText(), c.words);
        EXPECT_EQ(FileSystem::filesIn(folder.path()), before) << "a temporary file is left";
        EXPECT_EQ(readFile(path), previous);
    }
}

}  // namespace

namespace {

TEST(AtomicFileLeftovers, OnlyTheTemporaryFilesOfKilledWritersGo)
{
    ScratchFolder folder;
    // A leftover ends in a dot, digits, a dash, digits and ".new". Each near miss breaks one part:
    // "42.new" has no dash, "x2-0" begins with a letter and "42-" has nothing after the dash.
    const struct {
        const char* name;
        bool leftover;
    } files[] = {
        {"PlayerProfile.dat.4242-0.new", true},
        {"SavedBoard.dat.17-3.new", true},
        {"PlayerProfile.dat", false},
        {"notes.new", false},
        {"PlayerProfile.dat.new", false},
        {"PlayerProfile.dat.42.new", false},
        {"PlayerProfile.dat.x2-0.new", false},
        {"PlayerProfile.dat.42-.new", false},
        {"tessark.lock", false},
    };
    for (const auto& f : files)
        writeFile(folder.file(f.name), "x");
    EXPECT_EQ(AtomicFile::removeLeftovers(folder.path() + "/"), 2);
    // The count of 2 could also come from deleting the wrong two files, so each name is checked by
    // itself.
    for (const auto& f : files)
        EXPECT_EQ(fileExists(folder.file(f.name)), !f.leftover) << f.name;
}

}  // namespace
