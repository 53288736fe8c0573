// The player's files survive a kill at any moment of saving: a child
// process writes one of two versions of a file again and again and is
// killed (SIGKILL) at a random moment; the file is then always one of the
// two versions, whole. For the profile, the settings file and the
// high-score table.
#include "files/HighScores.h"
#include "files/ProfileFile.h"
#include "files/SettingsFile.h"
#include "files/Diagnostics.h"
#include "files/VideoSettings.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Writer {
    const char* what;
    // Writes version 0 or 1 of the file at the path.
    std::function<bool(const std::string&, int)> write;
};

bool writeProfile(const std::string& path, int version)
{
    ProgressRecord record;
    record.score = version ? 123456 : 7;
    record.stage = version ? 9 : 1;
    record.level = version ? 4 : 0;
    record.reserved = 1;
    return ProfileFile::write(path, record);
}

bool writeSettings(const std::string& path, int version)
{
    VideoSettings video;
    video.dataDirectory = version ? "/a/much/longer/data/folder/than/the/other/one" : "./Data";
    video.width = version ? 1280 : 1024;
    std::string saveGamePath = "./";
    bool effects = version != 0;
    bool music = true;
    SettingsFile::Targets targets{video, saveGamePath, effects, music};
    return SettingsFile::write(path, targets);
}

bool writeScores(const std::string& path, int version)
{
    HighScores::Table table;
    for (int i = 0; i < HighScores::kEntries; ++i) {
        table[size_t(2 * i)] = version ? "Somebody with a long name " + std::to_string(i) : "X";
        table[size_t(2 * i + 1)] = std::to_string((version ? 900000 : 100) - i);
    }
    return HighScores::save(path, table);
}

TEST(KillDuringSave, TheFileIsAlwaysTheOldOrTheNewOneWhole)
{
    const Writer writers[] = {
        {"profile", writeProfile},
        {"settings", writeSettings},
        {"high scores", writeScores},
    };
    std::mt19937 random(20261215);
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.what);
        ScratchFolder folder;
        const std::string path = folder.file("file");
        std::string versions[2];
        {
            Diagnostics::Silence quiet;
            for (int v = 0; v < 2; ++v) {
                ASSERT_TRUE(w.write(path, v));
                versions[v] = contents(path);
            }
        }
        ASSERT_NE(versions[0], versions[1]);
        int killedWhileWriting = 0;
        for (int round = 0; round < 40; ++round) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                Diagnostics::Silence quiet;
                for (int v = 0;; v ^= 1)
                    w.write(path, v);
            }
            usleep(useconds_t(random() % 3000));
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            killedWhileWriting += WIFSIGNALED(status) ? 1 : 0;
            const std::string now = contents(path);
            ASSERT_TRUE(now == versions[0] || now == versions[1])
                << "round " << round << ": " << now.size() << " bytes, neither version";
        }
        EXPECT_EQ(killedWhileWriting, 40);
    }
}

}  // namespace
