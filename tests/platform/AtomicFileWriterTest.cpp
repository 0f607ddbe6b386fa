/*
 * Checks that AtomicFileWriter builds new content apart from its target and puts it in the
 * target's place only on Commit, keeping the target's permissions. It also checks that a failed,
 * abandoned or discarded write leaves the old file and no extra name, and that two writers of one
 * target do not mix. Further cases cover a symbolic link being kept, and devices and pipes being
 * written in place. The fixture gives each test its own folder, and Names shows any temporary a
 * writer left behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/AtomicFileWriter.h"
#include "support/FileSizeLimit.h"

namespace zamrit {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own, removed after it.
class AtomicFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs and tests that share the system's temporary
        // directory apart.
        folder_ = fs::temp_directory_path() / ("zamrit-atomic-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears a folder left by an earlier run that ended with the same process id and test name
        // before its TearDown.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Path(const std::string& name) const { return folder_ / name; }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    // The names in the folder, so that a temporary left behind shows.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order, so sorting lets the result be compared with a
        // literal vector.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

TEST_F(AtomicFileWriterTest, ReplacesTheTargetOnlyWhenCommittedAndKeepsItsPermissions) {
    // The mode is set to 0640 before the writer opens, so the check after Commit shows that the
    // new file took the old file's mode.
    Put(Path("piece.mid"), "old");
    ::chmod(Path("piece.mid").c_str(), 0640);
    {
        AtomicFileWriter file(Path("piece.mid").string());
        ASSERT_TRUE(file.IsOpen());
        EXPECT_TRUE(file.Write(std::string_view("new file")));
        const std::uint8_t header[] = {'N', 'E', 'W'};
        // Goes back to offset 0 and overwrites the first three bytes of "new file", so the
        // committed text is "NEW file".
        EXPECT_TRUE(file.WriteAt(0, header));
        EXPECT_EQ(Read(Path("piece.mid")), "old") << "the target changes only at the commit";
        // The two names are the untouched target and the writer's own file beside it.
        EXPECT_EQ(Names().size(), 2u);
        EXPECT_TRUE(file.Commit());
        EXPECT_TRUE(file.Problem().empty());
    }
    EXPECT_EQ(Read(Path("piece.mid")), "NEW file");
    EXPECT_EQ(Names(), std::vector<std::string>{"piece.mid"});
    EXPECT_EQ(fs::status(Path("piece.mid")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // WriteWhole gives nullopt on success and a problem text otherwise. Here the target did not
    // exist before.
    EXPECT_EQ(AtomicFileWriter::WriteWhole(Path("new.txt").string(), "whole"), std::nullopt);
    EXPECT_EQ(Read(Path("new.txt")), "whole");
}

TEST_F(AtomicFileWriterTest, AFailedOrAbandonedWriteLeavesTheOldFileAndNoTemporary) {
    const std::string old(1000, 'o');
    Put(Path("piece.wav"), old);
    {
        // The disk fills up half way through the new file.
        const testing::FileSizeLimit limit(4096);
        // With the process's file size limit at 4096 bytes, the 10000-byte write fails with the
        // system's "File too large" text, which Problem keeps.
        AtomicFileWriter file(Path("piece.wav").string());
        EXPECT_FALSE(file.Write(std::string(10000, 'n')));
        // After one failed write, later writes and Commit also fail, so a partly written file
        // never replaces the target.
        EXPECT_FALSE(file.Write(std::string_view("more")));
        EXPECT_FALSE(file.Commit());
        EXPECT_EQ(file.Problem(), "File too large");
    }
    EXPECT_EQ(Read(Path("piece.wav")), old);
    EXPECT_EQ(Names(), std::vector<std::string>{"piece.wav"});

    {
        // Goes out of scope without Commit; the check at the end shows its file was removed and
        // the target was not touched.
        AtomicFileWriter abandoned(Path("piece.wav").string());
        abandoned.Write(std::string_view("never committed"));
    }
    {
        AtomicFileWriter discarded(Path("piece.wav").string());
        discarded.Write(std::string_view("given up"));
        discarded.Discard();
        // Once Discard has run, Commit has nothing to put in place and returns false.
        EXPECT_FALSE(discarded.Commit());
    }
    EXPECT_EQ(Read(Path("piece.wav")), old);
    EXPECT_EQ(Names(), std::vector<std::string>{"piece.wav"});
}

TEST_F(AtomicFileWriterTest, TwoWritersOfOneTargetEachKeepTheirOwnFileAndTheLastCommitWins) {
    AtomicFileWriter first(Path("same.wav").string());
    AtomicFileWriter second(Path("same.wav").string());
    // Interleaved blocks of 512 bytes, 100 each, give 51200 bytes per writer. Each result being
    // all one letter shows that the writers never shared a file.
    for (int block = 0; block < 100; ++block) {
        first.Write(std::string(512, 'a'));
        second.Write(std::string(512, 'b'));
    }
    EXPECT_TRUE(first.Commit());
    EXPECT_EQ(Read(Path("same.wav")), std::string(51200, 'a'));
    EXPECT_TRUE(second.Commit());
    EXPECT_EQ(Read(Path("same.wav")), std::string(51200, 'b'));
    EXPECT_EQ(Names(), std::vector<std::string>{"same.wav"});
}

TEST_F(AtomicFileWriterTest, ALinkStaysAndTheFileItNamesIsReplaced) {
    fs::create_directory(Path("real"));
    Put(Path("real/piece.ly"), "old");
    // Writing through link.ly must change real/piece.ly. If the link's own name were replaced,
    // is_symlink would fail.
    fs::create_symlink(Path("real/piece.ly"), Path("link.ly"));
    EXPECT_EQ(AtomicFileWriter::WriteWhole(Path("link.ly").string(), "new"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(Path("link.ly")));
    EXPECT_EQ(Read(Path("real/piece.ly")), "new");
}

TEST_F(AtomicFileWriterTest, TargetsThatCanNotBeWrittenSayWhyAndLeaveNothing) {
    struct Case {
        std::string target;
        std::string problem;
    };
    const std::vector<Case> cases{
        {Path("missing/piece.mid").string(), "No such file or directory"},
        {"", "No such file or directory"},
        {folder_.string(), "Is a directory"},
        // Not a regular file: written in place, and the device's refusal shows.
        {"/dev/full", "No space left on device"},
        // A pipe that nothing reads: refused at once instead of waiting for a reader.
        {Path("pipe").string(), "Broken pipe"},
    };
    // The pipe is made inside the test folder, so the check at 149 expects it as the only name
    // there.
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(AtomicFileWriter::WriteWhole(c.target, "bytes"), c.problem);
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"pipe"});
    // A device that takes the bytes is written in place and stays a device.
    EXPECT_EQ(AtomicFileWriter::WriteWhole("/dev/null", "bytes"), std::nullopt);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // So is a pipe that a program reads, such as the tool's standard output.
    std::string heard;
    // The reader's open of the pipe waits for a writer. Until it is open, WriteWhole finds no
    // reader and returns a problem, so the loop below retries every 10 ms for up to about 5 s.
    std::thread reader([&] { heard = Read(Path("pipe")); });
    // Starts as a problem so that the loop runs at least once.
    std::optional<std::string> problem = std::string("no reader came");
    for (int tries = 0; tries < 500 && problem; ++tries) {
        problem = AtomicFileWriter::WriteWhole(Path("pipe").string(), "through the pipe");
        if (problem) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // heard is set on the reader thread, so it is read only after the join.
    reader.join();
    EXPECT_EQ(problem, std::nullopt);
    EXPECT_EQ(heard, "through the pipe");
}

}  // namespace
}  // namespace zamrit
