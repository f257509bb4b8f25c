// planet.dat looked at on every computation: a changed file counts at once
// even when the numbers of the last reading are kept, whether the file was
// just written or has stood unchanged for a while; whatever is not a
// readable regular file within the cap is refused with its reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/ephemeris/planets.h"

namespace xh {
namespace {

std::string OurFile() {
  std::ifstream in(kPlanetDatName, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

PlanetNumbers Parsed(const std::string& bytes) {
  std::istringstream in(bytes);
  PlanetNumbers n{};
  EXPECT_TRUE(ParsePlanetDat(in, "x.dat", n).ok);
  return n;
}

void ExpectSameBits(const PlanetNumbers& a, const PlanetNumbers& b, const char* what) {
  for (std::size_t i = 0; i < a.size(); ++i)
    ASSERT_EQ(std::bit_cast<std::uint64_t>(a[i]), std::bit_cast<std::uint64_t>(b[i]))
        << what << ", number " << i + 1;
}

class PlanetDatReading : public ::testing::Test {
 protected:
  void SetUp() override {
    ours_ = OurFile();
    ASSERT_FALSE(ours_.empty());
    original_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("xh_planet_dat_reading_" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(original_);
    std::filesystem::remove_all(dir_);
  }
  static void Write(const std::string& text) { std::ofstream(kPlanetDatName, std::ios::binary) << text; }
  static PlanetNumbers Read() {
    PlanetNumbers n{};
    const EphemerisStatus s = ReadPlanetDat(n);
    EXPECT_TRUE(s.ok) << s.message;
    return n;
  }
  std::string ours_;
  std::filesystem::path original_, dir_;
};

TEST_F(PlanetDatReading, EveryReadingSeesTheFileAsItIsNow) {
  // The same size with one digit changed, then the file restored, then a
  // fault, then the file again: each reading gives what the bytes say.
  std::string changed = ours_;
  const std::size_t digit = changed.find_first_of("123456789", 100);
  changed[digit] = changed[digit] == '9' ? '8' : '9';
  const PlanetNumbers expectOurs = Parsed(ours_);
  const PlanetNumbers expectChanged = Parsed(changed);

  Write(ours_);
  ExpectSameBits(Read(), expectOurs, "our file");
  ExpectSameBits(Read(), expectOurs, "our file again");
  Write(changed);
  ExpectSameBits(Read(), expectChanged, "one digit changed");
  Write(ours_);
  ExpectSameBits(Read(), expectOurs, "our file restored");
  Write(ours_.substr(0, ours_.size() / 2));
  PlanetNumbers n{};
  const EphemerisStatus s = ReadPlanetDat(n);
  EXPECT_FALSE(s.ok);
  EXPECT_NE(s.message.find("planet.dat 只有"), std::string::npos) << s.message;
  Write(ours_);
  ExpectSameBits(Read(), expectOurs, "our file after a short one");
}

TEST_F(PlanetDatReading, AChangeToAFileLongUnchangedCounts) {
  // A file whose last change lies seconds back is taken by its stamp alone
  // (one stat); writing to it, even the same number of bytes, moves the
  // stamp, and so does putting another file in its place.
  std::string changed = ours_;
  const std::size_t digit = changed.find_first_of("123456789", 100);
  changed[digit] = changed[digit] == '9' ? '8' : '9';
  Write(ours_);
  // The file's last change seconds back: a clock three seconds ahead.
  SetPlanetDatClock([] {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    now.tv_sec += 3;
    return now;
  });
  ExpectSameBits(Read(), Parsed(ours_), "settled file");
  ExpectSameBits(Read(), Parsed(ours_), "settled file by its stamp");
  Write(changed);
  ExpectSameBits(Read(), Parsed(changed), "written in place");
  std::ofstream("other.dat", std::ios::binary) << ours_;
  std::filesystem::rename("other.dat", kPlanetDatName);
  ExpectSameBits(Read(), Parsed(ours_), "another file renamed over it");
  SetPlanetDatClock(nullptr);
}

TEST_F(PlanetDatReading, WhatStandsInPlaceOfTheFileIsToldNotPassedOver) {
  // A pipe (opening it for reading would wait for a writer: the reading
  // must not), a folder, a file that may not be read, a file beyond the
  // cap: each refused with its own reason, and the next place is not taken.
  const auto refused = [](const char* what, const char* reason) {
    PlanetNumbers n{};
    const EphemerisStatus s = ReadPlanetDat(n);
    EXPECT_FALSE(s.ok) << what;
    EXPECT_NE(s.message.find("planet.dat 無法讀取："), std::string::npos) << what << ": " << s.message;
    EXPECT_NE(s.message.find(reason), std::string::npos) << what << ": " << s.message;
  };
  ASSERT_EQ(::mkfifo(kPlanetDatName, 0600), 0);
  refused("pipe", "具名管道");
  std::filesystem::remove(kPlanetDatName);
  std::filesystem::create_directory(kPlanetDatName);
  refused("folder", "目錄");
  std::filesystem::remove(kPlanetDatName);
  Write(ours_ + std::string(1 << 20, '\n'));
  refused("beyond the cap", "檔案太大");
  if (::geteuid() != 0) {  // root reads it all the same
    Write(ours_);
    std::filesystem::permissions(kPlanetDatName, std::filesystem::perms::none);
    refused("not readable", "沒有讀取權限");
  }
}

TEST_F(PlanetDatReading, LongFileWithinTheCapIsRead) {
  // Blank lines before the numbers and text after them: only the numbers
  // count, wherever they stand.
  const std::string longFile = std::string(20000, '\n') + ours_ + "\nnot read\n" +
                               std::string(20000, 'x');
  Write(longFile);
  ExpectSameBits(Read(), Parsed(ours_), "long file");
  Write(std::string(20000, '\n') + "1,2\n");
  PlanetNumbers n{};
  const EphemerisStatus s = ReadPlanetDat(n);
  EXPECT_FALSE(s.ok);
  // "1,2" stands on line 20001, the last line (the file ends with its line break).
  EXPECT_NE(s.message.find("第 20001 行結束"), std::string::npos) << s.message;
}

}  // namespace
}  // namespace xh
