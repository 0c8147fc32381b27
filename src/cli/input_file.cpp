/*
 * Reads a whole file or standard input into memory and hands any reason for failure back in the
 * result.
 */
#include "input_file.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <memory>
#include <system_error>

namespace quellstone::cli {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The C library's own reason for the failure it just had, where it gives one.
std::string systemReason() {
  return errno != 0 ? std::generic_category().message(errno) : "the system gave no reason";
}

}  // namespace

InputText readInputFile(const std::string& path, std::istream& standardInput) {
  InputText input;
  if (path == kStandardInput) {
    input.text.assign(std::istreambuf_iterator<char>(standardInput),
                      std::istreambuf_iterator<char>());
    if (standardInput.bad()) input.failure = "standard input could not be read";
    return input;
  }
  // Cleared first because systemReason takes zero to mean no reason, and an older error would
  // otherwise be reported.
  errno = 0;
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    input.failure = systemReason();
    return input;
  }
  std::array<char, 1 << 16> buffer;
  // A short read goes on; zero bytes end the loop, at end of file or on an error alike.
  for (std::size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0;) {
    input.text.append(buffer.data(), read);
  }
  if (std::ferror(file.get())) {
    input.failure = systemReason();
    // Drops what came before the error, so that part of a file never passes for the whole.
    input.text.clear();
  }
  return input;
}

}  // namespace quellstone::cli
