// Where the program's data files (planet.dat, atlas.tsv) are looked for, and
// how every file is read and written: a read takes a regular file only, up
// to a stated size; a write goes through a temporary file beside the target
// that is renamed over it, so a failed write leaves the old file as it was.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace xh {

// The places a data file is looked for, in order: its bare name in the
// current directory, then beside the running program, in the install's
// share/xingheng folder, and in the data folder of a build tree.
std::vector<std::filesystem::path> DataFilePlaces(std::string_view name);

// The first of DataFilePlaces(name) that is a regular file; the bare name
// when none is, so that opening it reports the file as missing.
std::filesystem::path FindDataFile(std::string_view name);

// Why a file could not be read or written.
enum class FileProblem {
  None,
  NotFound,        // no such file (or a folder of the path is missing)
  NotRegularFile,  // a directory, device, FIFO or socket
  NoPermission,    // reading or writing it is not allowed; a read-only target
  TooLarge,        // longer than the cap of its kind
  SystemError,     // anything else the system reports (disk full, I/O error)
};

struct FileResult {
  FileProblem problem = FileProblem::None;
  // The reason in Traditional Chinese, with the system's own words after
  // it where the system gave one: "找不到這個檔案 (No such file or
  // directory)". Empty when ok.
  std::string reason;
  bool ok() const { return problem == FileProblem::None; }
  // True for a fault of what the user named (a missing file, a directory, a
  // file too large), false for a fault of the environment (permissions, a
  // full disk, an I/O error).
  bool BadInput() const {
    return problem == FileProblem::NotFound || problem == FileProblem::NotRegularFile ||
           problem == FileProblem::TooLarge;
  }
};

// Reads the whole of the regular file at path into bytes, when it holds at
// most maxBytes. Never blocks on a FIFO and never reads a device or a
// directory; bytes is left empty on failure.
FileResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& bytes);

// Writes bytes as the file at path. A symbolic link is followed and its
// target replaced; an existing file keeps its permissions (and its owner
// where the system allows) and must be writable (a read-only file is
// refused); the data are written to a
// temporary file in the same folder, flushed to the disk and renamed over
// the target, so on any failure the old file stays as it was. An existing
// FIFO or character device (/dev/stdout) is written as it is; a directory,
// socket or block device is refused.
FileResult WriteFileSafely(const std::filesystem::path& path, std::string_view bytes);

// The reason of a failed system call (an errno value) in Traditional Chinese
// with the system's words after it.
std::string SystemErrorText(int err);

}  // namespace xh
