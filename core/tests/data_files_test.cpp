// Reading a file only when it is a regular file within its cap, each
// failure with its own reason; writing through a temporary file that keeps
// the old file on any failure, follows links, keeps permissions and fits
// the name limit.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/data_files.h"

namespace xh {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("xh_data_files_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(DataFiles, ReadsARegularFileWithinItsCap) {
  Put(dir_ / "a", "0123456789");
  std::string bytes;
  EXPECT_TRUE(ReadRegularFile(dir_ / "a", 10, bytes).ok());
  EXPECT_EQ(bytes, "0123456789");
  Put(dir_ / "empty", "");
  EXPECT_TRUE(ReadRegularFile(dir_ / "empty", 10, bytes).ok());
  EXPECT_EQ(bytes, "");
}

TEST_F(DataFiles, EachFailureOfAReadHasItsOwnProblemAndReason) {
  Put(dir_ / "big", std::string(11, 'x'));
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  Put(dir_ / "secret", "x");
  fs::permissions(dir_ / "secret", fs::perms::none);
  struct Case {
    fs::path path;
    FileProblem problem;
    const char* reason;
    bool badInput;
  } cases[] = {
      {dir_ / "missing", FileProblem::NotFound, "找不到這個檔案", true},
      {dir_ / "big", FileProblem::TooLarge, "檔案太大 (超過 10 位元組)", true},
      {dir_, FileProblem::NotRegularFile, "這是一個目錄，不是一般檔案", true},
      {dir_ / "fifo", FileProblem::NotRegularFile, "這是具名管道 (FIFO)，不是一般檔案", true},
      {"/dev/zero", FileProblem::NotRegularFile, "這是裝置，不是一般檔案", true},
      {dir_ / "missing" / "x", FileProblem::NotFound, "找不到這個檔案", true},
  };
  for (const Case& c : cases) {
    std::string bytes = "old";
    const FileResult r = ReadRegularFile(c.path, 10, bytes);
    EXPECT_EQ(r.problem, c.problem) << c.path;
    EXPECT_EQ(r.reason, c.reason) << c.path;
    EXPECT_EQ(r.BadInput(), c.badInput) << c.path;
    EXPECT_TRUE(bytes.empty()) << c.path;
  }
  if (::geteuid() != 0) {  // the superuser reads any file
    std::string bytes;
    const FileResult r = ReadRegularFile(dir_ / "secret", 10, bytes);
    EXPECT_EQ(r.problem, FileProblem::NoPermission);
    EXPECT_EQ(r.reason, "沒有讀取權限");
    EXPECT_FALSE(r.BadInput());
  }
}

TEST_F(DataFiles, WriteReplacesTheFileAndKeepsItsPermissions) {
  Put(dir_ / "f", "old");
  fs::permissions(dir_ / "f", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteFileSafely(dir_ / "f", "new").ok());
  EXPECT_EQ(Slurp(dir_ / "f"), "new");
  EXPECT_EQ(fs::status(dir_ / "f").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
      << "no temporary file is left";
}

TEST_F(DataFiles, WriteKeepsTheOwnerOfTheFileReplaced) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another owner needs the superuser";
  Put(dir_ / "f", "old");
  ASSERT_EQ(::chown((dir_ / "f").c_str(), 1234, 5678), 0);
  ASSERT_TRUE(WriteFileSafely(dir_ / "f", "new").ok());
  struct stat st {};
  ASSERT_EQ(::stat((dir_ / "f").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 1234u);
  EXPECT_EQ(st.st_gid, 5678u);
}

TEST_F(DataFiles, WriteThroughASymbolicLinkReplacesItsTarget) {
  fs::create_directories(dir_ / "real");
  Put(dir_ / "real" / "chart", "old");
  fs::create_symlink("real/chart", dir_ / "link");
  fs::create_symlink("link", dir_ / "link2");  // a link to a link
  ASSERT_TRUE(WriteFileSafely(dir_ / "link2", "new").ok());
  EXPECT_TRUE(fs::is_symlink(dir_ / "link2"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
  EXPECT_EQ(Slurp(dir_ / "real" / "chart"), "new");
  // A dangling link creates the file it names.
  fs::create_symlink("real/later", dir_ / "dangling");
  ASSERT_TRUE(WriteFileSafely(dir_ / "dangling", "x").ok());
  EXPECT_EQ(Slurp(dir_ / "real" / "later"), "x");
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling"));
}

TEST_F(DataFiles, WriteRefusesAReadOnlyFileADirectoryAndAMissingFolder) {
  Put(dir_ / "ro", "old");
  fs::permissions(dir_ / "ro", fs::perms::owner_read);
  FileResult r = WriteFileSafely(dir_ / "ro", "new");
  EXPECT_EQ(r.problem, FileProblem::NoPermission);
  EXPECT_EQ(r.reason, "檔案是唯讀的，不能覆寫");
  EXPECT_EQ(Slurp(dir_ / "ro"), "old");

  r = WriteFileSafely(dir_, "new");
  EXPECT_EQ(r.problem, FileProblem::NotRegularFile);
  r = WriteFileSafely(dir_ / "no" / "f", "new");
  EXPECT_EQ(r.problem, FileProblem::NotFound);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// There is no old file to keep in a FIFO or a device: they are written as
// they are. /dev/full stands for a full disk; a FIFO nobody reads is refused
// at once instead of waiting.
TEST_F(DataFiles, FifosAndDevicesAreWrittenAsTheyAre) {
  EXPECT_TRUE(WriteFileSafely("/dev/null", "x").ok());
  const FileResult full = WriteFileSafely("/dev/full", "x");
  EXPECT_EQ(full.problem, FileProblem::SystemError);
  EXPECT_EQ(full.reason.rfind("磁碟已滿", 0), 0u) << full.reason;
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  const FileResult noReader = WriteFileSafely(dir_ / "fifo", "x");
  EXPECT_EQ(noReader.reason, "具名管道沒有讀取的一方");
  fs::create_symlink("/dev/full", dir_ / "link");
  EXPECT_EQ(WriteFileSafely(dir_ / "link", "x").reason.rfind("磁碟已滿", 0), 0u);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
}

TEST_F(DataFiles, NamesUpToTheLimitKeepTheirTemporaryNameWithinIt) {
  for (std::size_t len : {249, 250, 253, 255}) {
    const fs::path p = dir_ / std::string(len, 'n');
    ASSERT_TRUE(WriteFileSafely(p, "a").ok()) << len;
    ASSERT_TRUE(WriteFileSafely(p, "b").ok()) << len;
    EXPECT_EQ(Slurp(p), "b");
  }
  // Chinese names are cut at a character boundary: 85 characters = 255 bytes.
  std::string zh;
  for (int i = 0; i < 85; ++i) zh += "張";
  ASSERT_TRUE(WriteFileSafely(dir_ / zh, "c").ok());
  EXPECT_EQ(Slurp(dir_ / zh), "c");
  EXPECT_EQ(WriteFileSafely(dir_ / std::string(256, 'n'), "x").problem, FileProblem::SystemError);
}

// A full disk: a small tmpfs (mounting needs the superuser).
TEST_F(DataFiles, AFullDiskLeavesTheOldFileAndSaysSo) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs the superuser";
  const fs::path m = dir_ / "small";
  fs::create_directories(m);
  if (::mount("tmpfs", m.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount";
  Put(m / "f", "old");
  const FileResult r = WriteFileSafely(m / "f", std::string(1 << 20, 'x'));
  EXPECT_EQ(r.problem, FileProblem::SystemError);
  EXPECT_EQ(r.reason.rfind("磁碟已滿", 0), 0u) << r.reason;
  EXPECT_FALSE(r.BadInput());
  EXPECT_EQ(Slurp(m / "f"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(m), fs::directory_iterator()), 1);
  ::umount(m.c_str());
}

}  // namespace
}  // namespace xh
