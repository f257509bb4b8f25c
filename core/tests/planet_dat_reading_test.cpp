// planet.dat read on every computation: a changed file counts at once even
// when the bytes of the last reading are kept, and a file too long to be
// held is still read from the file itself.
#include <gtest/gtest.h>
#include <sys/stat.h>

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
    ASSERT_EQ(std::bit_cast<std::uint64_t>(a[i]), std::bit_cast<std::uint64_t>(b[i])) << what << ", number " << i + 1;
}

class PlanetDatReading : public ::testing::Test {
 protected:
  void SetUp() override {
    ours_ = OurFile();
    ASSERT_FALSE(ours_.empty());
    original_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("xh_planet_dat_reading_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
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

TEST_F(PlanetDatReading, APipeOfThatNameIsPassedOver) {
  // Opening a pipe for reading waits for a writer; the reading must not.
  ASSERT_EQ(::mkfifo(kPlanetDatName, 0600), 0);
  PlanetNumbers n{};
  const EphemerisStatus s = ReadPlanetDat(n);
  // Found beside the program, or not at all; never read from the pipe.
  if (!s.ok) {
    EXPECT_NE(s.message.find("找不到 planet.dat"), std::string::npos) << s.message;
  }
}

TEST_F(PlanetDatReading, LongFileReadFromTheFileItself) {
  // Blank lines before the numbers and text after them make the file longer
  // than what is held for the comparison.
  const std::string longFile = std::string(20000, '\n') + ours_ + "\nnot read\n" + std::string(20000, 'x');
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
